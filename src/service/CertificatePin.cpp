#include "CertificatePin.h"

#include <QSslKey>

namespace kelvaro {

namespace {

// Reads one DER tag-length header at p; false when it does not fit in the buffer.
bool derHeader(const QByteArray& der, qsizetype& p, uchar& tag, qsizetype& length) {
    if (p + 2 > der.size()) return false;
    tag = uchar(der[p++]);
    qsizetype len = uchar(der[p++]);
    if (len & 0x80) {
        const int n = int(len & 0x7f);
        if (n == 0 || n > 4 || p + n > der.size()) return false;
        len = 0;
        for (int i = 0; i < n; ++i) len = (len << 8) | uchar(der[p++]);
    }
    if (len > der.size() - p) return false;
    length = len;
    return true;
}

// SubjectPublicKeyInfo ::= SEQUENCE { algorithm SEQUENCE, subjectPublicKey BIT STRING }; the bit
// string of an RSA key holds the RSAPublicKey DER after one byte of unused-bit count.
QByteArray keyFromSubjectPublicKeyInfo(const QByteArray& spki) {
    qsizetype p = 0, len = 0;
    uchar tag = 0;
    if (!derHeader(spki, p, tag, len) || tag != 0x30) return {};
    if (!derHeader(spki, p, tag, len) || tag != 0x30) return {};
    p += len; // algorithm identifier
    if (!derHeader(spki, p, tag, len) || tag != 0x03 || len < 1 || spki[p] != 0) return {};
    return spki.mid(p + 1, len - 1);
}

} // namespace

QString AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PublicKeyString(const QSslCertificate& cert) {
    const QSslKey key = cert.publicKey();
    if (key.isNull()) return QString();
    const QByteArray spki = key.toDer();
    QByteArray der = spki;
    if (key.algorithm() == QSsl::Rsa) {
        const QByteArray rsa = keyFromSubjectPublicKeyInfo(spki);
        if (!rsa.isEmpty()) der = rsa;
    }
    return QString::fromLatin1(der.toHex().toUpper());
}

bool AcceptAllCertificatesSignedWithASpecificKeyPublicKey::ValidateCertificate(const QSslCertificate& cert) const {
    const QString key = PublicKeyString(cert);
    return !key.isEmpty() && key == PUB_KEY;
}

bool AcceptAllCertificatesSignedWithASpecificKeyPublicKey::ValidateCertificate(const QByteArray& data) const {
    const auto certs = QSslCertificate::fromData(data, QSsl::Der);
    return !certs.isEmpty() && ValidateCertificate(certs.first());
}

bool PinsCertificates(const QString& androidRelease) {
    return !androidRelease.isEmpty() &&
           (androidRelease.front() == QLatin1Char('4') || androidRelease.front() == QLatin1Char('5'));
}

} // namespace kelvaro
