#pragma once

#include "AdapterOnlineApi.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace kelvaro {

// Whether the service can be reached, as the transport's exchanges last found. After an exchange
// got no answer it is offline, and stays so until an exchange gets an answer again; meanwhile it
// asks the service on a timer and whenever the system's reachability says the network is back
// (QNetworkInformation, where a backend exists). Screens showing kept rows reload on back().
class Connectivity : public QObject {
    Q_OBJECT

public:
    static constexpr int DefaultRetryMs = 15000;

    explicit Connectivity(AdapterOnlineApi& api, QObject* parent = nullptr);

    bool offline() const { return m_offline; }
    void setRetryInterval(int ms) {
        m_baseRetryMs = ms;
        m_retry.setInterval(ms);
    }
    int retryInterval() const { return m_retry.interval(); }
    // Asks the service now, unless a probe is already on its way (a tap that needs the service).
    void probeNow();

Q_SIGNALS:
    void offlineChanged();
    // The service answered again after being unreachable.
    void back();

private:
    void goneOffline();
    void answered();
    QCoro::Task<> probe();

    AdapterOnlineApi& m_api;
    QTimer m_retry;
    bool m_offline = false;
    bool m_probing = false;
    bool m_watchingReachability = false;
    int m_baseRetryMs = DefaultRetryMs;
    QElapsedTimer m_backAt;
};

} // namespace kelvaro
