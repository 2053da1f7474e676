#pragma once

#include "records/Checklists.h"
#include "records/DateTime.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <boost/describe.hpp>

#include <optional>

namespace kelvaro {

// A user's choices for the notices of new alerts. Kept per user under the user-data prefix, so the
// user-data wipe forgets them.
struct NoticeSettings {
    std::optional<bool> On;                  // none: as the company's settings say (off when they say nothing)
    QList<qint32> Priorities{1, 2};          // JobPriorityID codes that notify: Critical and High
    bool QuietHours = false;
    qint32 QuietFrom = 22 * 60;              // minutes into the day
    qint32 QuietTo = 7 * 60;

    friend bool operator==(const NoticeSettings&, const NoticeSettings&) = default;
};
BOOST_DESCRIBE_STRUCT(NoticeSettings, (), (On, Priorities, QuietHours, QuietFrom, QuietTo))

// What the watch has told a user of: when it first ran for them (nothing older is news), the alerts
// of the last answer (those are known, whatever their times say: the service's clock and the
// device's may differ), the alerts held back by quiet hours, and the new alerts not yet seen
// (the count on the way into the alerts).
struct AlertsTold {
    DateTimeOffset Since;
    QList<QString> Known;
    QList<ChecklistException> Held;
    QList<QString> Unseen;

    friend bool operator==(const AlertsTold&, const AlertsTold&) = default;
};
BOOST_DESCRIBE_STRUCT(AlertsTold, (), (Since, Known, Held, Unseen))

namespace notices {

// Whether minuteOfDay falls inside the quiet hours from..to, which may run past midnight.
bool InQuietHours(const NoticeSettings& s, int minuteOfDay);

// The company setting that turns notices on for users who have not chosen: "true" or "1".
inline constexpr char CompanySetting[] = "ManagerAppAlertNotices";

std::optional<NoticeSettings> LoadSettings(const QUuid& user);
bool SaveSettings(const QUuid& user, const NoticeSettings& settings);
std::optional<AlertsTold> LoadTold(const QUuid& user);
bool SaveTold(const QUuid& user, const AlertsTold& told);

// One alert's identity among the alerts the service lists.
QString AlertKey(const ChecklistException& alert);

} // namespace notices

} // namespace kelvaro
