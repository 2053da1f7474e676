/*
 * Stores each user's notice choices and record of told alerts as separate local entries, tests the
 * quiet hours and builds alert keys. Both loads give nothing when an entry is missing, empty or
 * unreadable, and both saves keep only whether the write succeeded.
 */
#include "AlertNotices.h"

#include "AdapterLocal.h"

#include "records/Guid.h"
#include "records/json/JsonRead.h"

namespace kelvaro::notices {

namespace {

QString noticeEntry(const char* what, const QUuid& user) {
    return AdapterLocal::UserEntryPrefix + QLatin1String(what) + guidText(user);
}

} // namespace

bool InQuietHours(const NoticeSettings& s, int minuteOfDay) {
    // Equal ends mean no quiet time, not a whole quiet day. With 1320 to 420 (22:00 to 07:00),
    // minutes 1380 and 360 are quiet, while 420 and 720 are not.
    if (!s.QuietHours || s.QuietFrom == s.QuietTo) return false;
    if (s.QuietFrom < s.QuietTo) return minuteOfDay >= s.QuietFrom && minuteOfDay < s.QuietTo;
    return minuteOfDay >= s.QuietFrom || minuteOfDay < s.QuietTo; // past midnight
}

std::optional<NoticeSettings> LoadSettings(const QUuid& user) {
    return AdapterLocal::LoadKey<NoticeSettings>(noticeEntry("Notices.", user));
}

bool SaveSettings(const QUuid& user, const NoticeSettings& settings) {
    return bool(AdapterLocal::SaveKey(noticeEntry("Notices.", user), settings));
}

std::optional<AlertsTold> LoadTold(const QUuid& user) {
    return AdapterLocal::LoadKey<AlertsTold>(noticeEntry("AlertsTold.", user));
}

bool SaveTold(const QUuid& user, const AlertsTold& told) {
    return bool(AdapterLocal::SaveKey(noticeEntry("AlertsTold.", user), told));
}

QString AlertKey(const ChecklistException& a) {
    return guidText(a.JobID) + QLatin1Char('/') + guidText(a.ChecklistID) + QLatin1Char('/') + a.SectionName +
           QLatin1Char('/') + a.Question + QLatin1Char('/') + QString::number(a.LogDate.utcTicks());
}

} // namespace kelvaro::notices
