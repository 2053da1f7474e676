#pragma once

#include "PlatformServices.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <functional>

namespace kelvaro {

// Notices through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications): Notify with a default action, and its ActionInvoked and
// NotificationClosed signals to learn which notice the user activated.
class DesktopNotices : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotices(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // False when no notification service is on the bus (the notice is not shown).
    bool Notify(const SystemNotice& notice);

    std::function<void(const QString& tag)> activated;

private Q_SLOTS:
    void actionInvoked(uint id, const QString& actionKey);
    void closed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    bool m_listening = false;
    QHash<uint, QString> m_tags; // the shown notices' tags by the service's id
};

} // namespace kelvaro
