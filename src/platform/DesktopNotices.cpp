/*
 * Sends notices to the desktop's notification service over D-Bus and reports which one the user
 * activated. The service's reply gives each accepted notice an id, under which its tag is kept;
 * ActionInvoked looks the tag up and NotificationClosed drops it. Calls and signals need a running
 * event loop, since the reply is handled after Notify has returned.
 */
#include "DesktopNotices.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

namespace kelvaro {

namespace {
Q_LOGGING_CATEGORY(lcNotices, "kelvaro.notices", QtInfoMsg)

const QString NoticesService = QStringLiteral("org.freedesktop.Notifications");
const QString NoticesPath = QStringLiteral("/org/freedesktop/Notifications");
const QString NoticesInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

DesktopNotices::DesktopNotices(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus)) {}

// True means that the call was sent. A later refusal by the service is only logged.
bool DesktopNotices::Notify(const SystemNotice& notice) {
    if (!m_bus.isConnected()) {
        qCInfo(lcNotices) << "no session bus: notice not shown" << notice.title;
        return false;
    }
    if (!m_listening) {
        // Only this connection's result is kept, so a failed one is tried again with the next
        // notice.
        m_listening = m_bus.connect(NoticesService, NoticesPath, NoticesInterface, QStringLiteral("ActionInvoked"),
                                    this, SLOT(actionInvoked(uint, QString)));
        m_bus.connect(NoticesService, NoticesPath, NoticesInterface, QStringLiteral("NotificationClosed"), this,
                      SLOT(closed(uint, uint)));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(NoticesService, NoticesPath, NoticesInterface,
                                                       QStringLiteral("Notify"));
    QVariantMap hints;
    // 2 is "critical": shown until the user acts, through do-not-disturb where the server allows.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(notice.urgent ? 2 : 1)));
    hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("kelvarolead"));
    // Order and types form the call's D-Bus signature, hence the explicit uint and int. 0 replaces
    // no earlier notice, "default" is the key of a click on the notice itself, and -1 leaves the
    // duration to the service.
    call << QCoreApplication::applicationName() << uint(0) << QStringLiteral("dialog-warning") << notice.title
         << notice.text << QStringList{QStringLiteral("default"), QStringLiteral("Open")} << hints << int(-1);
    // Asked beforehand because a failure of the asynchronous call would come too late for the
    // return value.
    if (!m_bus.interface() || !m_bus.interface()->isServiceRegistered(NoticesService).value()) {
        qCInfo(lcNotices) << "no notification service: notice not shown" << notice.title;
        return false;
    }
    // Not waited for: the UI goes on while the service answers with the notice's id.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
    // The tag is copied into the lambda, as the caller's notice may be gone when the reply comes.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, tag = notice.tag](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            qCInfo(lcNotices) << "notice refused:" << reply.error().message();
        else
            m_tags.insert(reply.value(), tag);
        // Deleted later, since the watcher is still emitting its signal here.
        w->deleteLater();
    });
    return true;
}

// The signal also arrives for notices of other programs, so the id decides. The entry stays until
// the service reports the notice closed.
void DesktopNotices::actionInvoked(uint id, const QString& actionKey) {
    const auto it = m_tags.constFind(id);
    if (it == m_tags.constEnd()) return; // another program's notice
    qCInfo(lcNotices) << "notice activated:" << actionKey << *it;
    // A copy: what the activation does may change the notices held.
    if (activated) activated(QString(*it));
}

// Keeps the table from growing; an id that is not held is ignored.
void DesktopNotices::closed(uint id, uint) {
    m_tags.remove(id);
}

} // namespace kelvaro
