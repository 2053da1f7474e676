#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <optional>

namespace kelvaro::demo {

// A self-signed certificate for 127.0.0.1 with a fresh RSA key, made with the openssl tool.
struct TlsMaterial {
    QSslCertificate certificate;
    QSslKey privateKey;
    // The pinned-key form: upper-case hexadecimal of the DER RSA public key (PKCS #1).
    QString publicKeyHex;
};

std::optional<TlsMaterial> makeTlsMaterial(QString* error);

} // namespace kelvaro::demo
