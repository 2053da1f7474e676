#include "RecordStore.h"

#include "SecretStore.h"
#include "StoreLog.h"
#include "StoreState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // The app lock's PIN hash, kept as the token is.
    std::unique_ptr<SecretStore> pin;
};

QString settingsPathIn(const QString& root) {
    return root + QStringLiteral("/local.ini");
}
// A process killed between creating the key-value file's lock and writing its owner into it leaves
// an empty lock, which Qt takes for a live one for 30 s: every write of the next launch would hang
// that long on the main thread. A writer keeps its lock empty only for that instant, so an empty
// lock found when the stores open is a dead one.
void removeDeadSettingsLock(const QString& settingsPath) {
    const QString lock = settingsPath + QStringLiteral(".lock");
    const QFileInfo info(lock);
    if (info.isFile() && info.size() == 0 && QFile::remove(lock))
        qCWarning(lcStore).noquote() << "removed the empty lock" << lock << "left by an interrupted write";
}

QString tokenPathIn(const QString& root) {
    return root + QStringLiteral("/authtoken");
}

QString pinPathIn(const QString& root) {
    return root + QStringLiteral("/applockpin");
}

State& state() {
    static State s;
    return s;
}

// Null before Open() and after Close(): a use then is a fault of the caller, said in the log, and
// touches no folder (an empty data path would otherwise mean the working directory).
State* openState() {
    State& s = state();
    if (!s.settings) {
        qCCritical(lcStore) << "the record store is used while it is not open; nothing is read or written";
        return nullptr;
    }
    return &s;
}

} // namespace

namespace detail {

QSettings* settings() {
    State* s = openState();
    return s ? s->settings.get() : nullptr;
}
void renewSettings() {
    State* s = openState();
    if (!s) return;
    const QString path = s->settings->fileName();
    s->settings.reset();
    s->settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SecretStore* tokenStore() {
    State* s = openState();
    return s ? s->token.get() : nullptr;
}

SecretStore* pinStore() {
    State* s = openState();
    return s ? s->pin.get() : nullptr;
}

QString notOpenError() {
    return QStringLiteral("The device's store is not open");
}

} // namespace detail

WriteResult RecordStore::Open(const StoreOptions& options) {
    Close();
    const QString root = QDir::cleanPath(options.root.isEmpty() ? DefaultRoot() : options.root);
    const QString dataPath = root + QStringLiteral("/data");
    WriteResult result;
    MakePrivatePath(root);
    if (!MakePrivatePath(dataPath)) {
        result = WriteResult::failure(QStringLiteral("Cannot create the data folder %1").arg(dataPath));
        qCWarning(lcStore).noquote() << result.error;
    }

    // Opened even when the folders could not be made: every later write then reports its failure.
    State& s = state();
    s.root = root;
    s.dataPath = dataPath;
    removeDeadSettingsLock(settingsPathIn(root));
    // QSettings rewrites the file keeping its mode, so a file made owner-only stays so.
    if (QFile settingsFile(settingsPathIn(root)); !settingsFile.exists())
        if (!settingsFile.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            qCWarning(lcStore).noquote() << "cannot make" << settingsFile.fileName() << ":"
                                         << settingsFile.errorString();
    s.settings = std::make_unique<QSettings>(settingsPathIn(root), QSettings::IniFormat);
    s.token = std::make_unique<SecretStore>(SecretStore::Options{
        options.keychainService, QString(TokenKey), tokenPathIn(root), options.allowPlaintextTokenFallback});
    // Before the event loop runs: the first screen's launch checks read the token synchronously.
    s.token->readNow();
    s.pin = std::make_unique<SecretStore>(SecretStore::Options{
        options.keychainService, QString(RecordStore::PinKey), pinPathIn(root), options.allowPlaintextTokenFallback,
        QStringLiteral("the app lock's PIN hash")});
    s.pin->readNow();
    qCDebug(lcStore) << "record store open at" << root;
    return result;
}

bool RecordStore::MakePrivatePath(const QString& dir) {
    const QString path = QDir::cleanPath(QDir(dir).absolutePath());
    if (QFileInfo(path).isDir()) return true;
    QStringList missing; // the highest last
    for (QString at = path; !at.isEmpty() && !QFileInfo::exists(at); at = QFileInfo(at).path()) {
        missing.append(at);
        if (QFileInfo(at).path() == at) break;
    }
    for (auto it = missing.crbegin(); it != missing.crend(); ++it) {
        if (!QDir().mkdir(*it, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) &&
            !QFileInfo(*it).isDir())
            return false;
    }
    return QFileInfo(path).isDir();
}

void RecordStore::Close() {
    State& s = state();
    if (s.settings) s.settings->sync();
    s.token.reset();
    s.pin.reset();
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
    const State* s = openState();
    return s ? s->root : QString();
}

QString RecordStore::DataPath() {
    const State* s = openState();
    return s ? s->dataPath : QString();
}

QString RecordStore::SettingsPath() {
    const State* s = openState();
    return s ? settingsPathIn(s->root) : QString();
}

QString RecordStore::TokenFallbackPath() {
    const State* s = openState();
    return s ? tokenPathIn(s->root) : QString();
}

} // namespace kelvaro
