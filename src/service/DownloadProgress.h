#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace kelvaro {

// How far one download has come: the bytes received and, when the service sent a Content-Length,
// the whole size. The request it belongs to owns it; the widget kit shows it while it lives.
class DownloadProgress : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 received READ received NOTIFY changed)
    Q_PROPERTY(qint64 total READ total NOTIFY changed)
    Q_PROPERTY(bool sized READ sized NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    using QObject::QObject;

    qint64 received() const { return m_received; }
    // -1 while the size is not known.
    qint64 total() const { return m_total; }
    bool sized() const { return m_total > 0; }
    double fraction() const;
    // "120 KB of 480 KB", or only what came when the size is not known.
    QString text() const;

    // What the transport reports: total -1 (or 0) when the answer has no Content-Length.
    void update(qint64 received, qint64 total);

Q_SIGNALS:
    void changed();

private:
    qint64 m_received = 0;
    qint64 m_total = -1;
};

} // namespace kelvaro
