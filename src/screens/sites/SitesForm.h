#pragma once

#include "SiteEntry.h"

#include "display/UiHelper.h"
#include "shell/ListModelBase.h"
#include "shell/PagedSceneForm.h"

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kelvaro {

// The sites screen: the company's sites for the current filter page by page, all of them or those
// without jobs, named with the company's own word for a site. A row opens the site's jobs on top;
// its location button the site's map.
class SitesForm : public kelvaro::PagedSceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtHeader READ txtHeader NOTIFY changed)
    Q_PROPERTY(QString txtSite1 READ txtSite1 NOTIFY changed)
    Q_PROPERTY(QString txtSite2 READ txtSite2 NOTIFY changed)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
    // Each tab's marker colour, in tab order.
    Q_PROPERTY(QVariantList tabColours READ tabColours NOTIFY changed)
    Q_PROPERTY(QObject* pnlScroll READ pnlScroll CONSTANT)
    Q_PROPERTY(bool pnlNoSites READ pnlNoSites NOTIFY changed)

public:
    inline static const QString TabSelectedColour = QStringLiteral("404040FF");
    inline static const QString TabPlainColour = QStringLiteral("FFFFFF00");

    explicit SitesForm(QObject* parent = nullptr);

    void Opened() override;

    QString txtHeader() const { return m_header; }
    QString txtSite1() const { return m_site1; }
    QString txtSite2() const { return m_site2; }
    int selectedTab() const { return m_tab; }
    // The colour of a tab, RRGGBBAA.
    QString TabColour(int tab) const { return tab == m_tab ? TabSelectedColour : TabPlainColour; }
    QVariantList tabColours() const {
        QVariantList out;
        for (int i = 0; i < 2; ++i)
            out.append(UiHelper::ShownColor(TabColour(i)));
        return out;
    }
    RecordListModel<Site>* pnlScroll() { return &m_list; }
    bool pnlNoSites() const { return m_list.nothingFound(); }
    const QList<Site>& siteList() const { return m_list.rows(); }

    Q_INVOKABLE void OnClickAll() { SelectTab(0); }
    Q_INVOKABLE void OnClickNoJobs() { SelectTab(1); }
    Q_INVOKABLE void SelectTab(int tab);

    // The row tap: the site's jobs on top.
    Q_INVOKABLE void OnSiteSelected(int row);
    Q_INVOKABLE void OnMapSelected(const QString& siteId);

    // The list's page loader: the next page of sites.
    QCoro::Task<std::optional<Page<Site>>> LoadSitesPage(int start);
    QCoro::Task<> ShowMap(QUuid siteId);

Q_SIGNALS:
    void changed();

private:
    RecordListModel<Site> m_list;
    QString m_header = QStringLiteral("SITES");
    QString m_site1 = QStringLiteral("All sites");
    QString m_site2 = QStringLiteral("Unscheduled sites");
    int m_tab = 0;
};

} // namespace kelvaro
