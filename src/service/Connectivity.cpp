#include "Connectivity.h"

#include <QNetworkInformation>
#include <QPointer>

#include <algorithm>

namespace kelvaro {

Connectivity::Connectivity(AdapterOnlineApi& api, QObject* parent) : QObject(parent), m_api(api) {
    m_retry.setInterval(DefaultRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &Connectivity::probeNow);
    connect(&api, &AdapterOnlineApi::serviceUnreachable, this, &Connectivity::goneOffline);
    connect(&api, &AdapterOnlineApi::serviceAnswered, this, &Connectivity::answered);
}

void Connectivity::goneOffline() {
    // The reachability backend is loaded by the platform when the transport first asks it; it
    // is only followed from here once the service has been lost, so start-up pays nothing.
    if (!m_watchingReachability) {
        if (auto* info = QNetworkInformation::instance()) {
            m_watchingReachability = true;
            connect(info, &QNetworkInformation::reachabilityChanged, this,
                    [this](QNetworkInformation::Reachability r) {
                        if (m_offline && r == QNetworkInformation::Reachability::Online) probeNow();
                    });
        }
    }
    // Lost again just after coming back (the service answers, but not this route): ask less
    // often, so a reload that fails cannot repeat every few seconds.
    if (!m_offline && m_backAt.isValid() && m_backAt.elapsed() < 5000)
        m_retry.setInterval(std::min(m_retry.interval() * 2, 300000));
    m_retry.start();
    if (m_offline) return;
    m_offline = true;
    Q_EMIT offlineChanged();
}

void Connectivity::answered() {
    if (!m_offline) {
        if (m_backAt.isValid() && m_backAt.elapsed() > 60000) m_retry.setInterval(m_baseRetryMs);
        return;
    }
    m_backAt.start();
    m_offline = false;
    m_retry.stop();
    Q_EMIT offlineChanged();
    Q_EMIT back();
}

void Connectivity::probeNow() {
    if (!m_offline || m_probing) return;
    probe();
}

QCoro::Task<> Connectivity::probe() {
    m_probing = true;
    QPointer<Connectivity> self(this);
    // An answer reaches answered() through the transport's signal.
    const bool reached = co_await m_api.Probe();
    Q_UNUSED(reached);
    if (self) self->m_probing = false;
}

} // namespace kelvaro
