#include "RecordStore.h"

#include "SecretStore.h"
#include "StoreLog.h"
#include "StoreState.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace kelvaro {

Q_LOGGING_CATEGORY(lcStore, "kelvaro.store")

namespace {

struct State {
    QString root;
    QString dataPath;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<SecretStore> token;
};

QString settingsPathIn(const QString& root) {
    return root + QStringLiteral("/local.ini");
}
QString tokenPathIn(const QString& root) {
    return root + QStringLiteral("/authtoken");
}

State& state() {
    static State s;
    return s;
}

// Calls before Open() get the default stores rather than a crash.
State& openState() {
    State& s = state();
    if (!s.settings) {
        qCWarning(lcStore) << "record store used before it was opened; opening the default one";
        // Open has logged why; every write to the folders it could not make reports its failure.
        if (const WriteResult opened = RecordStore::Open(StoreOptions{}); !opened)
            qCWarning(lcStore).noquote() << "the default store is not usable:" << opened.error;
    }
    return s;
}

} // namespace

namespace detail {

QSettings& settings() {
    return *openState().settings;
}
void renewSettings() {
    State& s = openState();
    const QString path = s.settings->fileName();
    s.settings.reset();
    s.settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SecretStore& tokenStore() {
    return *openState().token;
}

} // namespace detail

WriteResult RecordStore::Open(const StoreOptions& options) {
    Close();
    const QString root = QDir::cleanPath(options.root.isEmpty() ? DefaultRoot() : options.root);
    const QString dataPath = root + QStringLiteral("/data");
    WriteResult result;
    if (!QDir(root).exists()) {
        if (QDir().mkpath(root))
            QFile::setPermissions(root,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (!QDir().mkpath(dataPath)) {
        result = WriteResult::failure(QStringLiteral("Cannot create the data folder %1").arg(dataPath));
        qCWarning(lcStore).noquote() << result.error;
    }

    // Opened even when the folders could not be made: every later write then reports its failure.
    State& s = state();
    s.root = root;
    s.dataPath = dataPath;
    s.settings = std::make_unique<QSettings>(settingsPathIn(root), QSettings::IniFormat);
    s.token = std::make_unique<SecretStore>(SecretStore::Options{
        options.keychainService, QString(TokenKey), tokenPathIn(root), options.allowPlaintextTokenFallback});
    // Before the event loop runs: the first screen's launch checks read the token synchronously.
    s.token->readNow();
    qCDebug(lcStore) << "record store open at" << root;
    return result;
}

void RecordStore::Close() {
    State& s = state();
    if (s.settings) s.settings->sync();
    s.token.reset();
    s.settings.reset();
    s.root.clear();
    s.dataPath.clear();
}

bool RecordStore::IsOpen() {
    return state().settings != nullptr;
}

QString RecordStore::DefaultRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString RecordStore::Root() {
    return openState().root;
}

QString RecordStore::DataPath() {
    return openState().dataPath;
}

QString RecordStore::SettingsPath() {
    return settingsPathIn(openState().root);
}

QString RecordStore::TokenFallbackPath() {
    return tokenPathIn(openState().root);
}

} // namespace kelvaro
