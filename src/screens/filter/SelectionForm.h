#pragma once

#include "records/Organisation.h"
#include "shell/ListModelBase.h"
#include "shell/SceneForm.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kelvaro {

// The user chooser on top of the screen that opened it: every user of the company, sorted by first
// name and narrowed by a search box; the user tapped is handed back to the opener (ChooseUser).
class SelectionForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* pnlOperatorList READ pnlOperatorList CONSTANT)
    Q_PROPERTY(QString inpSearch READ inpSearch WRITE OnSearchOperatorFilterEdit NOTIFY changed)

public:
    explicit SelectionForm(QObject* parent = nullptr);

    void OpenedWith(const SceneArgument& with) override;

    RecordListModel<DeviceUser>* pnlOperatorList() { return &m_entries; }
    QString inpSearch() const { return m_search; }

    QList<DeviceUser> userList;
    QList<DeviceUser> userListFiltered;

    // The users ordered by first name with the culture's comparison, equal names in their order.
    static QList<DeviceUser> Sorted(QList<DeviceUser> users);
    // The users whose first or last name, lower-cased, holds the text lower-cased.
    static QList<DeviceUser> Matching(const QList<DeviceUser>& users, const QString& text);

    Q_INVOKABLE void OnSearchOperatorFilterEdit(const QString& value);
    Q_INVOKABLE void OnBackButton();
    // An entry tapped: handed to the opener, and the chooser closes.
    Q_INVOKABLE void OnUserSelected(int row);

    QCoro::Task<> LoadUsers();


Q_SIGNALS:
    void changed();

private:
    void fill(const QList<DeviceUser>& users);

    RecordListModel<DeviceUser> m_entries;
    QString m_search;
    std::function<void(const DeviceUser&)> m_chosen;
};

} // namespace kelvaro
