// The loaders of what the device keeps: the first byte picks a record file of the data directory,
// the key-value file or the token's fallback file, the rest is that file's content. Loading never
// fails for any content: a file that does not read counts as absent, and the launch checks decide.
#include "records/Envelope.h"
#include "records/Records.h"
#include "records/json/Json.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/LaunchChecks.h"
#include "storage/RecordStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace kelvaro;

namespace {

QTemporaryDir* base = nullptr;

template <class T> void loadRecordFile(const QByteArray& bytes) {
    QString path;
    if constexpr (IsListRecord<T>) {
        path = AdapterFs::BuildPathFromType<T>();
    } else {
        path = AdapterFs::BuildPathFromType<T>(QUuid::fromString(u"0b7e1c52-5d2a-4f0e-9a43-6c1d2e3f4a5b"));
    }
    if (!AdapterFs::WriteBytes(path, bytes)) std::abort();
    (void)AdapterFs::Load<T>(path);
    if constexpr (IsListRecord<T>)
        (void)AdapterFs::Load<T>(true);
    else
        (void)AdapterFs::Load<T>();
    AdapterFs::Delete(path);
}

// A fresh root each time: the key-value file is read when the store opens.
void openOn(const QString& file, const QByteArray& bytes) {
    static int n = 0;
    const QString root = base->path() + QStringLiteral("/r%1").arg(++n);
    QDir().mkpath(root);
    QFile f(root + QLatin1Char('/') + file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
    f.close();
    StoreOptions options;
    options.root = root;
    options.keychainService = QStringLiteral("KelvaroFuzz");
    options.allowPlaintextTokenFallback = true;
    (void)RecordStore::Open(options);
    (void)RunLaunchChecks();
    (void)AdapterLocal::Load<Result>(true);
    (void)AdapterLocal::Load<Device>();
    (void)AdapterLocal::EntryNames(QString(AdapterLocal::UserEntryPrefix));
    if (!AdapterLocal::SaveKey(QStringLiteral("regsync"), false)) std::abort();
    RecordStore::Close();
    QDir(root).removeRecursively();
}

void openFixed() {
    StoreOptions options;
    options.root = base->path() + QStringLiteral("/fixed");
    options.keychainService = QStringLiteral("KelvaroFuzz");
    options.allowPlaintextTokenFallback = true;
    if (!RecordStore::Open(options)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // No keychain: the token is the fallback file's, and nothing reaches the desktop's keyring.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvaro-fuzz-no-bus");
    qputenv("QT_LOGGING_RULES", "kelvaro.store.warning=false;kelvaro.store.critical=false");
    QStandardPaths::setTestModeEnabled(true);
    new QCoreApplication(*argc, *argv);
    base = new QTemporaryDir();
    openFixed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 5) {
    case 0: loadRecordFile<Company>(bytes); break;
    case 1: loadRecordFile<User>(bytes); break;
    case 2: loadRecordFile<Settings>(bytes); break;
    case 3: openOn(QStringLiteral("local.ini"), bytes); openFixed(); break;
    case 4: openOn(QStringLiteral("authtoken"), bytes); openFixed(); break;
    }
    return 0;
}
