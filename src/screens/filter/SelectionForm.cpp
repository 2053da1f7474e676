/*
 * Loads the users, keeps a copy for offline use and hands the one tapped back to the opener.
 * LoadUsers fills userList from the service or, when that cannot be reached, from the kept copy.
 * Its result and each search then go through fill, which sorts the rows on their way into
 * m_entries. userList itself stays whole, so a new search narrows the full list and not the last
 * result.
 */
#include "SelectionForm.h"

#include "display/Culture.h"
#include "display/StringHelper.h"
#include "shell/BusyGuard.h"
#include "shell/KeptPage.h"
#include "records/json/JsonRead.h"
#include "service/Sync.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include <QCollator>

#include <algorithm>

namespace kelvaro {

namespace {

QList<std::pair<QByteArray, RecordListModel<DeviceUser>::Getter>> userEntryRoles() {
    return {{"name", [](const DeviceUser& u) { return u.FirstName; }},
            {"text", [](const DeviceUser& u) { return u.FirstName + QLatin1Char(' ') + u.LastName; }},
            {"initials",
             [](const DeviceUser& u) { return StringHelper::Initials(u.FirstName + QLatin1Char(' ') + u.LastName); }},
            {"userId", [](const DeviceUser& u) { return u.ID.toString(QUuid::WithoutBraces); }}};
}

// `lowered` must be lower case already, as only the name is lowered here. An empty name never
// matches, not even an empty search.
bool holds(const QString& name, const QString& lowered) {
    return !name.isEmpty() && name.toLower().contains(lowered);
}

} // namespace

SelectionForm::SelectionForm(QObject* parent) : SceneForm(parent), m_entries(userEntryRoles(), this) {}

void SelectionForm::OpenedWith(const SceneArgument& with) {
    if (const auto* choose = std::get_if<ChooseUser>(&with)) m_chosen = choose->chosen;
    // One bar, the chooser's own: the jobs list's menu and filter are not for it.
    UseOwnBar();
    // The task is not awaited, so this returns at LoadUsers' first wait and the rows arrive later.
    LoadUsers();
}

QCoro::Task<> SelectionForm::LoadUsers() {
    BusyGuard guard(this);
    Sync& sync = shell().sync();
    sync.lookups.users.Clear();
    // The users are kept for choosing offline (a re-assign waiting to be sent); over a screen's
    // offline banner a failure without an answer says nothing more.
    const OfflineKey key = KeptKey(shell(), QStringLiteral("Users"), QByteArray());
    const Outcome got =
        co_await StartOfflineTold(shell(), OfflineBannerShown(shell()), [&sync] { return sync.LoadUsers(); });
    // The chooser may have been closed during the wait, so no member may be touched before this
    // check.
    if (!guard) co_return;
    // A failure that did reach the service leaves the list empty, as the kept copy is read only
    // when it was unreachable.
    userList.clear();
    if (got.ok() && sync.lookups.users) {
        for (const User& u : *sync.lookups.users) {
            DeviceUser d;
            d.ID = u.ID;
            d.FirstName = u.FirstName;
            d.LastName = u.LastName;
            userList.append(d);
        }
        // Written only when they changed: the chooser opens for every re-assign.
        const QByteArray rows = json::write(userList, json::Members::NonDefault);
        const auto before = OfflineStore::Find(key);
        if (!before || before->payload != rows)
            if (const WriteResult kept = OfflineStore::Keep(key, rows); !kept)
                qWarning().noquote() << "the users are not kept for choosing offline:" << kept.error;
    } else if (got.unreachable()) {
        if (auto kept = OfflineStore::FindRecord<QList<DeviceUser>>(key)) userList = kept->first;
    }
    // Text typed during the wait is in m_search already, so the rows that arrive are narrowed by
    // it too.
    fill(m_search.isEmpty() ? userList : Matching(userList, m_search));
}

// The list comes by value, so sorting leaves the caller's order as it was.
QList<DeviceUser> SelectionForm::Sorted(QList<DeviceUser> users) {
    QCollator collator(Culture::current().locale());
    std::stable_sort(users.begin(), users.end(), [&collator](const DeviceUser& a, const DeviceUser& b) {
        return collator.compare(a.FirstName, b.FirstName) < 0;
    });
    return users;
}

QList<DeviceUser> SelectionForm::Matching(const QList<DeviceUser>& users, const QString& text) {
    const QString lowered = text.toLower();
    QList<DeviceUser> out;
    for (const DeviceUser& u : users)
        if (holds(u.FirstName, lowered) || holds(u.LastName, lowered)) out.append(u);
    return out;
}

void SelectionForm::fill(const QList<DeviceUser>& users) {
    m_entries.setRows(Sorted(users));
}

void SelectionForm::OnSearchOperatorFilterEdit(const QString& value) {
    m_search = value;
    userListFiltered = Matching(userList, value);
    fill(userListFiltered);
    Q_EMIT changed();
}

void SelectionForm::OnUserSelected(int row) {
    if (row < 0 || row >= m_entries.rowCount()) return;
    // The user and the callback are both copied to locals, since closing may destroy this form and
    // its rows. The row counts in the sorted, narrowed list on screen, not in userList.
    const DeviceUser user = m_entries.at(row);
    // Closed first: the opener's answer may open or close screens of its own.
    const auto chosen = m_chosen;
    shell().scenes().Close(scene::Selection);
    if (chosen) chosen(user);
}

void SelectionForm::OnBackButton() {
    shell().scenes().Close(scene::Selection);
}

} // namespace kelvaro
