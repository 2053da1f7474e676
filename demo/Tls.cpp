/*
 * Makes a fresh key pair and certificate by running the openssl tool twice, then loads the results
 * into Qt objects. The first run writes the key and the certificate, and the second needs that key
 * to write the public key. A failure comes back as nullopt, with a reason in error if the caller
 * passed a pointer.
 */
#include "Tls.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace kelvaro::demo {

namespace {

bool runOpenssl(const QStringList& args, QString* error) {
    QProcess p;
    // Puts stderr into the stream that readAll returns, so the error text holds openssl's own
    // messages.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForStarted(5000)) {
        if (error) *error = QStringLiteral("the openssl tool could not be started");
        return false;
    }
    // Gives openssl end of input, so it does not sit waiting for any.
    p.closeWriteChannel();
    // The wait must come first, as the exit values mean something only once the process has ended.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(p.readAll()).trimmed();
        return false;
    }
    return true;
}

// Returns an empty array on failure, which the null and empty checks in makeTlsMaterial catch.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

std::optional<TlsMaterial> makeTlsMaterial(QString* error) {
    // The key never leaves this process: the files live in a private directory removed at return.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        if (error) *error = QStringLiteral("no temporary directory for the key pair");
        return std::nullopt;
    }
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString pub = dir.filePath(QStringLiteral("pub.der"));
    // -nodes leaves the key without a passphrase, so QSslKey can load it without one.
    if (!runOpenssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                     QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                     QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("30"),
                     QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                     QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")},
                    error))
        return std::nullopt;
    if (!runOpenssl({QStringLiteral("rsa"), QStringLiteral("-in"), key, QStringLiteral("-RSAPublicKey_out"),
                     QStringLiteral("-outform"), QStringLiteral("DER"), QStringLiteral("-out"), pub},
                    error))
        return std::nullopt;
    TlsMaterial m;
    // All files must be read before dir goes out of scope and removes them.
    m.certificate = QSslCertificate(readAll(cert), QSsl::Pem);
    m.privateKey = QSslKey(readAll(key), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
    m.publicKeyHex = QString::fromLatin1(readAll(pub).toHex().toUpper());
    if (m.certificate.isNull() || m.privateKey.isNull() || m.publicKeyHex.isEmpty()) {
        if (error) *error = QStringLiteral("the key pair made by openssl could not be read");
        return std::nullopt;
    }
    return m;
}

} // namespace kelvaro::demo
