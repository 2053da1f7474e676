#pragma once

#include "Sync.h"

#include "platform/PlatformServices.h"
#include "records/Checklists.h"
#include "state/Globals.h"
#include "storage/AlertNotices.h"
#include "storage/AppConfig.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

namespace kelvaro {

class Connectivity;

// Asks the service for new alerts every AlertCheckMinutes while the app runs, for a signed-in user
// who turned notices on, and only while the service is reachable; tells the user of the new ones of
// the chosen priorities through the system's notices (quiet hours hold all but Critical), and counts
// the alerts not yet seen for the side menu and the dashboard. It sends the alerts screen's
// first-page request through a Sync and a filter of its own, so no screen's list or spinner moves.
class AlertWatch : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    // A notice's tag for the alerts list (a group); one alert's notice carries its key.
    static constexpr QLatin1StringView ListTag{"alerts"};

    AlertWatch(AdapterOnlineApi& api, Connectivity& connectivity, PlatformServices& services, WidgetKit& kit,
               Platform& platform, Globals& shared, const AppConfig& config, QObject* parent = nullptr);

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Starts the checks on their timer (none when AlertCheckMinutes is 0).
    void start();
    bool running() const { return m_timer.isActive(); }
    int intervalMinutes() const { return m_config.AlertCheckMinutes; }

    // One check now: false when nothing was asked (off, offline, no user, a check already on its way)
    // or the request failed.
    QCoro::Task<bool> check();

    // The signed-in user's choices; the company's word fills On when the user has not chosen.
    NoticeSettings settings() const;
    bool noticesOn() const;
    bool saveSettings(const NoticeSettings& settings);

    // Alerts received since the list was last opened whose details were not shown, for the
    // signed-in user (kept across runs).
    int unseen();
    // The count the side menu and the dashboard show: 0 while notices are off.
    int unseenShown();
    void listOpened();
    void detailsShown(const ChecklistException& alert);
    // Forgets what this run counted and showed (the user-data wipe, another user).
    void forgetUser();

    // The texts of a notice of these alerts (one, or a group).
    static SystemNotice NoticeOf(const QList<ChecklistException>& alerts);

    // The last notice this run raised, if any.
    const std::optional<SystemNotice>& lastNotice() const { return m_lastNotice; }

    // A notice's activation, as the platform hands it back.
    void activate(const QString& tag);

Q_SIGNALS:
    void unseenChanged();
    void openAlert(const kelvaro::ChecklistException& alert);
    void openList();

private:
    QCoro::Task<Sync::Page<ChecklistException>> askFirstPage();
    void tell(const QList<ChecklistException>& alerts);
    // The unseen alerts of the signed-in user, read again when the user changed.
    std::optional<QUuid> loadUnseen();
    void keepUnseen();

    AdapterOnlineApi& m_api;
    Connectivity& m_connectivity;
    PlatformServices& m_services;
    Globals& m_shared;
    const AppConfig& m_config;
    Globals m_filter; // the request's filter, copied from the shared one at each check
    Sync m_sync;
    QTimer m_timer;
    Clock m_clock;
    std::optional<QDateTime> m_runStart;
    bool m_checking = false;
    QStringList m_unseen;
    std::optional<QUuid> m_unseenOf; // whose m_unseen holds
    QHash<QString, ChecklistException> m_told; // this run's notices, by tag
    std::optional<SystemNotice> m_lastNotice;
};

} // namespace kelvaro
