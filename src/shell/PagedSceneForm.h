#pragma once

#include "BusyGuard.h"
#include "KeptPage.h"
#include "ListModelBase.h"
#include "SceneForm.h"
#include "ServicePage.h"

#include "state/Globals.h"

#include <QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace kelvaro {

// What the list screens (jobs, checklists, alerts, sites, stock) share: one paged list model, the
// opening steps of a main screen, the reloads when the filter changes and when the service is back
// under the offline banner, the first page kept for reading offline, and the bar's menu, filter,
// analytics, about and exit buttons. A screen keeps its tabs, panels and what its rows open.
class PagedSceneForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using SceneForm::SceneForm;

    // The list's vertical position: 1 at the top, 0 at the bottom, below 0 pulled past the end,
    // which asks for the next page unless one is loading or there is none.
    Q_INVOKABLE void OnScroll(double verticalPosition);
    // The filter changed (the filter screen applied it, or a tab of this screen): the filter
    // button shows it and the list loads from its first page.
    Q_INVOKABLE void UpdateFilter();
    Q_INVOKABLE void OnFilter();
    Q_INVOKABLE void OnClickMenu();
    Q_INVOKABLE void MenuVisible() { OnClickMenu(); }
    Q_INVOKABLE void OnClickAnalytics();
    // Opened alone, the about screen returns here when it closes.
    Q_INVOKABLE void About();
    Q_INVOKABLE void Exit();

protected:
    // The list the screen pages through, set once in the constructor: its pages come from the
    // screen's loader, and `changed` tells the screen's bindings when it has found nothing.
    template <class T, class Form>
    void pageThrough(RecordListModel<T>& list, QCoro::Task<std::optional<Page<T>>> (Form::*loader)(int),
                     void (Form::*changed)()) {
        m_paged = &list;
        Form* form = static_cast<Form*>(this);
        list.setLoader([form, loader](int start) { return (form->*loader)(start); });
        connect(&list, &ListModelBase::nothingFoundChanged, form, changed);
    }

    // The opening steps of a list screen: the screen it is (for the analytics, stock and about
    // screens' way back), the kind of list the filter screen filters, all dates no longer marked.
    void openList(const QString& scene, FilterListType kind);
    // The main bar over the list: its title, the navigation panel and the filter button's colour.
    void showMainBar(const QString& title);

    // Empties the list and loads its first page again.
    virtual void reloadList() { m_paged->reload(); }
    // What the screen takes from a changed filter before the list reloads.
    virtual void filterChanged() {}
    void ReloadWhenBack() override { reloadList(); }
    void ReloadAfterPending() override { reloadList(); }

    // The key the first page of `area` is kept under for the current user and filter; taken, with
    // the request, before the page is asked for, since the filter may change while it is on its way.
    OfflineKey keptKey(QString area) { return KeptKey(shell(), std::move(area), shell().globals.Request); }
    // A page as the list takes it: the first page kept under `key` for reading offline (and shown
    // from there when the service cannot be reached), every later one as the service answered.
    template <class T>
    std::optional<Page<T>> pageFrom(int start, const OfflineKey& key, const Sync::Page<T>& got) {
        if (start != 0) return PageFrom(got);
        return KeptPageFrom(*this, key, got);
    }
    // The page from `start` that `loading` asks for, as the list takes it. The caller starts the
    // load with StartBannerLoad (without an answer the offline banner tells it) from a request
    // made when the page is asked for, and takes the key at the same time.
    template <class T>
    QCoro::Task<std::optional<Page<T>>> listPage(int start, OfflineKey key, QCoro::Task<Sync::Page<T>> loading) {
        BusyGuard guard(this);
        const Sync::Page<T> got = co_await std::move(loading);
        if (!guard) co_return std::nullopt; // the screen closed meanwhile
        co_return pageFrom(start, key, got);
    }

private:
    ListModelBase* m_paged = nullptr;
    QString m_scene;
};

} // namespace kelvaro
