#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QString>

namespace kelvaro {

// The certificate check of old Android releases: a connection is accepted exactly when the server
// certificate's RSA public key (DER of the key itself, upper-case hex) equals the pinned key.
class AcceptAllCertificatesSignedWithASpecificKeyPublicKey {
public:
    explicit AcceptAllCertificatesSignedWithASpecificKeyPublicKey(QString pinnedKey)
        : PUB_KEY(std::move(pinnedKey)) {}

    bool ValidateCertificate(const QByteArray& certificateData) const;
    bool ValidateCertificate(const QSslCertificate& certificate) const;

    // The public-key text of a certificate: for RSA the DER of the RSAPublicKey structure, else the
    // DER of the whole public-key info; upper-case hexadecimal.
    static QString PublicKeyString(const QSslCertificate& certificate);

    const QString PUB_KEY;
};

// True when the transport must pin on this Android release ("4…" and "5…").
bool PinsCertificates(const QString& androidRelease);

} // namespace kelvaro
