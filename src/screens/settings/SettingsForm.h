#pragma once

#include "shell/SceneForm.h"

#include "storage/AlertNotices.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kelvaro {

// The settings screen, opened on top from the side menu: the notices of new alerts (on or off,
// the priorities that notify, quiet hours). Every change is stored for the signed-in user at once,
// so closing the screen loses nothing.
class SettingsForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool tglNotices READ tglNotices NOTIFY changed)
    Q_PROPERTY(bool tglCritical READ tglCritical NOTIFY changed)
    Q_PROPERTY(bool tglHigh READ tglHigh NOTIFY changed)
    Q_PROPERTY(bool tglMedium READ tglMedium NOTIFY changed)
    Q_PROPERTY(bool tglLow READ tglLow NOTIFY changed)
    Q_PROPERTY(bool tglQuietHours READ tglQuietHours NOTIFY changed)
    Q_PROPERTY(QString txtQuietFrom READ txtQuietFrom NOTIFY changed)
    Q_PROPERTY(QString txtQuietTo READ txtQuietTo NOTIFY changed)
    Q_PROPERTY(QString txtChecks READ txtChecks NOTIFY changed)

public:
    explicit SettingsForm(QObject* parent = nullptr);

    void Opened() override;

    bool tglNotices() const { return m_settings.On.value_or(false); }
    bool tglCritical() const { return priority(1); }
    bool tglHigh() const { return priority(2); }
    bool tglMedium() const { return priority(3); }
    bool tglLow() const { return priority(4); }
    bool tglQuietHours() const { return m_settings.QuietHours; }
    QString txtQuietFrom() const { return TimeText(m_settings.QuietFrom); }
    QString txtQuietTo() const { return TimeText(m_settings.QuietTo); }
    // How often the app asks for new alerts, or that this installation never asks.
    QString txtChecks() const;
    const NoticeSettings& settings() const { return m_settings; }

    // Closes the screen; the one below gets its bar back.
    Q_INVOKABLE void CloseClick();
    Q_INVOKABLE void SetNotices(bool on);
    // A JobPriorityID code (1 Critical ... 4 Low) ticked or not.
    Q_INVOKABLE void SetPriority(int code, bool on);
    Q_INVOKABLE void SetQuietHours(bool on);
    // A time of day typed as "22:00" (or "7:30"); false, with nothing stored, for anything else.
    Q_INVOKABLE bool SetQuietFrom(const QString& text);
    Q_INVOKABLE bool SetQuietTo(const QString& text);

    // "07:00" for 420 minutes into the day; the minute of "7:00", or none.
    static QString TimeText(int minuteOfDay);
    static std::optional<int> MinuteOfDay(const QString& text);

Q_SIGNALS:
    void changed();

private:
    bool priority(int code) const { return m_settings.Priorities.contains(code); }
    // Stores the changed settings; when that fails the user is told and the stored ones show.
    void store(const NoticeSettings& next);
    bool setQuietTime(qint32 NoticeSettings::*end, const QString& text);

    NoticeSettings m_settings;
};

} // namespace kelvaro
