#include "SecretStore.h"

#include "StoreLog.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <chrono>

namespace kelvaro {

struct SecretStore::Held {
    QString value;
    bool keychainSeen = false;  // the keychain answered at least once since the store opened
    bool fallbackNoted = false; // the use of the fallback file is logged once
};

namespace {

// Long enough for a person to answer an unlock prompt of the desktop keyring.
constexpr std::chrono::milliseconds KeychainWait{120'000};

struct JobOutcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString errorString;
    QString text;
};

// Runs the job and waits for it without blocking. A job that outlives the wait deletes itself
// when it ends.
template <class Job> QCoro::Task<JobOutcome> runJob(Job* job) {
    JobOutcome out;
    if (!QCoreApplication::instance()) {
        delete job;
        out.errorString = QStringLiteral("no application object to run the keychain job");
        co_return out;
    }
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // Started from the event loop, once the wait below listens: a job may end inside start().
    QTimer::singleShot(0, job, [job] { job->start(); });
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, KeychainWait);
    if (!finished) {
        job->setAutoDelete(true);
        out.errorString = QStringLiteral("the keychain did not answer in time");
        co_return out;
    }
    out.error = job->error();
    out.errorString = job->errorString();
    if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>) out.text = job->textData();
    job->deleteLater();
    co_return out;
}

void noteFallbackUse(SecretStore::Options const& options, bool& noted) {
    if (noted) return;
    noted = true;
    qCWarning(lcStore).noquote() << "Secure storage is not available;" << options.what << "is kept in"
                                 << options.fallbackPath << "(readable only by this user)";
}

bool removeFallbackFile(const QString& path) {
    if (!QFile::exists(path) || QFile::remove(path)) return true;
    qCWarning(lcStore).noquote() << "cannot remove" << path;
    return false;
}

WriteResult writeFallback(const SecretStore::Options& options, const QString& text) {
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QSaveFile file(options.fallbackPath);
    // The permissions go on the temporary file before any byte is written to it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly) || file.write(text.toUtf8()) < 0 ||
        !file.commit()) {
        qCWarning(lcStore).noquote() << "cannot write" << options.fallbackPath << file.errorString();
        return WriteResult::failure(QString::fromLatin1(SecretStore::NotAvailable));
    }
    return WriteResult::success();
}

// The coroutines take what they use by value: the store may close while the keychain works.
QCoro::Task<QString> readSecret(SecretStore::Options options, std::shared_ptr<SecretStore::Held> held) {
    auto* job = new QKeychain::ReadPasswordJob(options.service);
    job->setKey(options.key);
    const JobOutcome r = co_await runJob(job);
    QString value;
    if (r.error == QKeychain::NoError) {
        held->keychainSeen = true;
        value = r.text;
    } else if (r.error == QKeychain::EntryNotFound) {
        held->keychainSeen = true;
    } else {
        qCInfo(lcStore).noquote() << "keychain not available:" << r.errorString;
    }
    if (value.isEmpty() && options.allowPlaintextFallback && QFile::exists(options.fallbackPath)) {
        QFile file(options.fallbackPath);
        if (file.open(QIODevice::ReadOnly)) {
            value = QString::fromUtf8(file.readAll());
            if (!value.isEmpty()) noteFallbackUse(options, held->fallbackNoted);
        } else {
            qCWarning(lcStore).noquote() << "cannot read" << options.fallbackPath << file.errorString();
        }
    }
    held->value = value;
    co_return value;
}

QCoro::Task<WriteResult> writeSecret(SecretStore::Options options, std::shared_ptr<SecretStore::Held> held,
                                     QString text) {
    auto* job = new QKeychain::WritePasswordJob(options.service);
    job->setKey(options.key);
    job->setTextData(text);
    const JobOutcome r = co_await runJob(job);
    if (r.error == QKeychain::NoError) {
        held->keychainSeen = true;
        held->value = text;
        // A copy left in the fallback file from a time without keychain must not outlive it.
        removeFallbackFile(options.fallbackPath);
        co_return WriteResult::success();
    }
    qCInfo(lcStore).noquote() << "keychain write failed:" << r.errorString;

    if (text.isEmpty()) { // removing: nothing may stay behind in the fallback file
        if (!removeFallbackFile(options.fallbackPath))
            co_return WriteResult::failure(QStringLiteral("Cannot remove %1").arg(options.fallbackPath));
        // A keychain that answered earlier may still hold the secret.
        if (held->keychainSeen) co_return WriteResult::failure(QString::fromLatin1(SecretStore::NotAvailable));
        held->value.clear();
        co_return WriteResult::success();
    }
    if (!options.allowPlaintextFallback)
        co_return WriteResult::failure(QString::fromLatin1(SecretStore::NotAvailable));
    const WriteResult written = writeFallback(options, text);
    if (written) {
        held->value = text;
        noteFallbackUse(options, held->fallbackNoted);
    }
    co_return written;
}

} // namespace

SecretStore::SecretStore(Options options) : m_options(std::move(options)), m_held(std::make_shared<Held>()) {}

SecretStore::~SecretStore() = default;

QCoro::Task<QString> SecretStore::read() {
    return readSecret(m_options, m_held);
}

void SecretStore::readNow() {
    QCoro::waitFor(read());
}

const QString& SecretStore::value() const {
    return m_held->value;
}

QCoro::Task<WriteResult> SecretStore::save(QString text) {
    if (text.isEmpty()) return remove();
    return writeSecret(m_options, m_held, std::move(text));
}

QCoro::Task<WriteResult> SecretStore::remove() {
    return writeSecret(m_options, m_held, QString());
}

} // namespace kelvaro
