#include "SecretStore.h"

#include "StoreLog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace kelvaro {

namespace {

// Long enough for a person to answer an unlock prompt of the desktop keyring.
constexpr int KeychainWaitMs = 120'000;

struct JobOutcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString errorString;
    QString text;
};

// Starts the job and waits for it in a local event loop. The job deletes itself when it ends, also
// when it outlives the wait.
template <class Job> JobOutcome runJob(Job* job) {
    JobOutcome out;
    if (!QCoreApplication::instance()) {
        delete job;
        out.errorString = QStringLiteral("no application object to run the keychain job");
        return out;
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* j) {
        done = true;
        out.error = j->error();
        out.errorString = j->errorString();
        if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>)
            out.text = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
        loop.quit();
    });
    QTimer::singleShot(KeychainWaitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!done) loop.exec();
    if (!done) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        out.error = QKeychain::OtherError;
        out.errorString = QStringLiteral("the keychain did not answer in time");
    }
    return out;
}

} // namespace

SecretStore::SecretStore(Options options) : m_options(std::move(options)) {}

void SecretStore::load() {
    auto* job = new QKeychain::ReadPasswordJob(m_options.service);
    job->setKey(m_options.key);
    const JobOutcome r = runJob(job);
    m_value.clear();
    if (r.error == QKeychain::NoError) {
        m_keychainSeen = true;
        m_value = r.text;
    } else if (r.error == QKeychain::EntryNotFound) {
        m_keychainSeen = true;
    } else {
        qCInfo(lcStore).noquote() << "keychain not available:" << r.errorString;
    }
    if (m_value.isEmpty() && m_options.allowPlaintextFallback && QFile::exists(m_options.fallbackPath)) {
        QFile file(m_options.fallbackPath);
        if (file.open(QIODevice::ReadOnly)) {
            m_value = QString::fromUtf8(file.readAll());
            if (!m_value.isEmpty()) noteFallbackUse();
        } else {
            qCWarning(lcStore).noquote() << "cannot read" << m_options.fallbackPath << file.errorString();
        }
    }
}

WriteResult SecretStore::write(const QString& text) {
    auto* job = new QKeychain::WritePasswordJob(m_options.service);
    job->setKey(m_options.key);
    job->setTextData(text);
    const JobOutcome r = runJob(job);
    if (r.error == QKeychain::NoError) {
        m_keychainSeen = true;
        m_value = text;
        // A copy left in the fallback file from a time without keychain must not outlive it.
        if (QFile::exists(m_options.fallbackPath) && !QFile::remove(m_options.fallbackPath))
            qCWarning(lcStore).noquote() << "cannot remove" << m_options.fallbackPath;
        return WriteResult::success();
    }
    qCInfo(lcStore).noquote() << "keychain write failed:" << r.errorString;

    if (text.isEmpty()) { // removing: nothing may stay behind in memory or in the fallback file
        m_value.clear();
        if (QFile::exists(m_options.fallbackPath) && !QFile::remove(m_options.fallbackPath))
            return WriteResult::failure(QStringLiteral("Cannot remove %1").arg(m_options.fallbackPath));
        // A keychain that answered earlier may still hold the secret.
        return m_keychainSeen ? WriteResult::failure(QString::fromLatin1(NotAvailable))
                              : WriteResult::success();
    }
    if (!m_options.allowPlaintextFallback) return WriteResult::failure(QString::fromLatin1(NotAvailable));
    return writeFallback(text);
}

WriteResult SecretStore::writeFallback(const QString& text) {
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QSaveFile file(m_options.fallbackPath);
    // The permissions go on the temporary file before any byte is written to it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly) ||
        file.write(text.toUtf8()) < 0 || !file.commit()) {
        qCWarning(lcStore).noquote() << "cannot write" << m_options.fallbackPath << file.errorString();
        return WriteResult::failure(QString::fromLatin1(NotAvailable));
    }
    m_value = text;
    noteFallbackUse();
    return WriteResult::success();
}

void SecretStore::noteFallbackUse() {
    if (m_fallbackNoted) return;
    m_fallbackNoted = true;
    qCWarning(lcStore).noquote() << "Secure storage is not available; the token is kept in"
                                 << m_options.fallbackPath << "(readable only by this user)";
}

} // namespace kelvaro
