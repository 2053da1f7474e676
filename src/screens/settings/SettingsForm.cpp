/*
 * Shows and edits the alert notices through a working copy, m_settings, which Opened takes from
 * the alert watch. Each setter copies it, changes one part and hands the copy to store, which
 * drops an unchanged copy and replaces m_settings only after a successful save. Opened has to run
 * before a setter, or default values would be saved along with the change.
 */
#include "SettingsForm.h"

#include "service/AlertWatch.h"
#include "service/WidgetKit.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include <QRegularExpression>

#include <algorithm>

namespace kelvaro {

SettingsForm::SettingsForm(QObject* parent) : SceneForm(parent) {}

void SettingsForm::Opened() {
    UseOwnBar();
    m_settings = shell().alertWatch().settings();
    Q_EMIT changed();
}

// QML may read this before the screen has its shell. It answers empty then, and the changed() in
// Opened makes the binding read it again.
QString SettingsForm::txtChecks() const {
    if (!hasShell()) return {};
    const int minutes = shell().alertWatch().intervalMinutes();
    if (minutes <= 0) return QStringLiteral("This installation does not look for new alerts.");
    if (minutes == 1) return QStringLiteral("New alerts are looked for every minute while the app runs.");
    return QStringLiteral("New alerts are looked for every %1 minutes while the app runs.").arg(minutes);
}

void SettingsForm::CloseClick() {
    shell().scenes().Close(sceneId());
}

void SettingsForm::SetNotices(bool on) {
    NoticeSettings s = m_settings;
    s.On = on;
    store(s);
}

void SettingsForm::SetPriority(int code, bool on) {
    // The test against priority(code) also keeps a code from entering the list twice.
    if (code < 1 || code > 4 || priority(code) == on) return;
    NoticeSettings s = m_settings;
    if (on) {
        s.Priorities.append(code);
        // Ticking 3 and then 1 stores 1, 3, so the list does not depend on the order of ticking.
        std::sort(s.Priorities.begin(), s.Priorities.end());
    } else {
        s.Priorities.removeAll(code);
    }
    store(s);
}

void SettingsForm::SetQuietHours(bool on) {
    NoticeSettings s = m_settings;
    s.QuietHours = on;
    store(s);
}

bool SettingsForm::SetQuietFrom(const QString& text) {
    return setQuietTime(&NoticeSettings::QuietFrom, text);
}

bool SettingsForm::SetQuietTo(const QString& text) {
    return setQuietTime(&NoticeSettings::QuietTo, text);
}

// The member pointer picks the end to set, so both ends share one parser. True means the text was
// a valid time; a failed save is reported by store, not here.
bool SettingsForm::setQuietTime(qint32 NoticeSettings::*end, const QString& text) {
    const auto minute = MinuteOfDay(text);
    if (!minute) return false;
    NoticeSettings s = m_settings;
    s.*end = *minute;
    store(s);
    return true;
}

QString SettingsForm::TimeText(int minuteOfDay) {
    return QStringLiteral("%1:%2")
        .arg(minuteOfDay / 60, 2, 10, QLatin1Char('0'))
        .arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
}

std::optional<int> SettingsForm::MinuteOfDay(const QString& text) {
    // The pattern limits the result to 0 to 1439: "7:30" gives 7 * 60 + 30 = 450, while "24:00"
    // and "7:5" give none.
    static const QRegularExpression form(QStringLiteral("^\\s*([01]?\\d|2[0-3]):([0-5]\\d)\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

void SettingsForm::store(const NoticeSettings& next) {
    if (next == m_settings) return;
    AlertWatch& watch = shell().alertWatch();
    if (watch.saveSettings(next)) {
        m_settings = next;
    } else {
        shell().kit.Toast(QStringLiteral("The settings could not be saved."));
        m_settings = watch.settings();
    }
    // Sent after a failed save too, so the controls read the stored values again.
    Q_EMIT changed();
}

} // namespace kelvaro
