/*
 * Turns the byte counts given to update() into a fraction and a text for display, and signals
 * changed() only when a count differs.
 */
#include "DownloadProgress.h"

#include <QLocale>

#include <algorithm>

namespace kelvaro {

double DownloadProgress::fraction() const {
    if (!sized()) return 0;
    return std::clamp(double(m_received) / double(m_total), 0.0, 1.0);
}

QString DownloadProgress::text() const {
    const QLocale locale;
    const auto size = [&](qint64 bytes) {
        return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    };
    return sized() ? size(m_received) + QStringLiteral(" of ") + size(m_total) : size(m_received);
}

void DownloadProgress::update(qint64 received, qint64 total) {
    // Folding 0 into -1 keeps a switch between the two from signalling a change.
    const qint64 t = total > 0 ? total : -1;
    if (received == m_received && t == m_total) return;
    m_received = received;
    m_total = t;
    Q_EMIT changed();
}

} // namespace kelvaro
