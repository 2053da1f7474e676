// The app run through every screen (the headless tour against the demo) with the most verbose log,
// its token in a real keychain: afterwards neither the token's key, the log-in's password nor the app
// lock's PIN is in any file it left or in anything it logged, and everything it made under its
// storage root is the user's alone. The report documents it opened and the rows kept for reading offline are in the
// data directory and nowhere else, and the user-data wipe leaves nothing of either.
#include "app/drive/Tour.h"
#include "demo/DemoSettings.h"
#include "records/Records.h"
#include "storage/AdapterLocal.h"
#include "storage/LockStore.h"
#include "storage/RecordStore.h"
#include "storage/ReportLibrary.h"
#include "storage/UserData.h"

#include <QCoroTask>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

using namespace kelvaro;

namespace {

struct Secret {
    std::string name;
    QByteArray bytes;
};

// A secret as it is and Base64-encoded, the form the app stores the token's key in.
QList<Secret> forms(const std::string& name, const QByteArray& secret) {
    return {{name, secret}, {name + " (Base64)", secret.toBase64()}};
}

// The name of the first secret found in `bytes` (never the secret itself), or an empty text.
std::string found(const QByteArray& bytes, const QList<Secret>& secrets) {
    for (const Secret& s : secrets)
        if (s.bytes.size() >= 6 && bytes.contains(s.bytes))
            return s.name;
    return {};
}

TEST(DataAtRest, NoSecretInTheFilesOrTheLogAndEverythingIsTheUsersAlone) {
    if (qEnvironmentVariableIsEmpty("KELVARO_TEST_KEYRING"))
        GTEST_SKIP() << "needs the private keyring of tests/storage/with-secret-service.sh";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("root"));
    const QString keychain = QStringLiteral("KelvaroAtRest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString configPath = dir.filePath(QStringLiteral("config.json"));
    {
        QFile config(configPath);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral(R"({"LogLevel": "Verbose", "KeychainService": "%1"})").arg(keychain).toUtf8());
    }

    // A umask that lets everyone read: what the app makes must not depend on it.
    const mode_t umaskBefore = ::umask(022);
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kelvaro.*=true"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(KELVARO_APP),
              {QStringLiteral("--demo"), QStringLiteral("--config"), configPath, QStringLiteral("--data-dir"), root,
               QStringLiteral("--tour"), dir.filePath(QStringLiteral("tour"))});
    ::umask(umaskBefore);
    ASSERT_TRUE(app.waitForStarted());
    // The whole tour: over two minutes in a sanitizer build on two cores.
    ASSERT_TRUE(app.waitForFinished(330000));
    const QByteArray out = app.readAllStandardOutput();
    const QByteArray log = app.readAllStandardError(); // the Qt message handler's output
    ASSERT_EQ(app.exitCode(), 0) << out.toStdString() << log.toStdString();
    ASSERT_TRUE(out.contains("tour: done")) << out.toStdString();
    EXPECT_TRUE(log.contains("kelvaro.http")) << "nothing was logged verbosely: " << log.left(2000).toStdString();

    // Every file and folder under the root, as the app left them.
    QMap<QString, QByteArray> files;
    QStringList notPrivate;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const auto checkMode = [&](const QString& path) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        if (st.st_mode & 077) notPrivate.append(path.mid(dir.path().size()) + QStringLiteral(" ") +
                                                QString::number(st.st_mode & 0777, 8));
    };
    checkMode(root);
    while (it.hasNext()) {
        const QString path = it.next();
        checkMode(path);
        if (QFileInfo(path).isFile()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            files.insert(path, f.readAll());
        }
    }
    EXPECT_TRUE(notPrivate.isEmpty()) << "not the user's alone: " << notPrivate.join(", ").toStdString();
    EXPECT_TRUE(files.contains(root + QStringLiteral("/local.ini")));
    EXPECT_FALSE(files.contains(root + QStringLiteral("/authtoken"))) << "the token left the keychain";
    // The rows kept for reading offline (the tour shows the jobs offline) are in the data
    // directory and nowhere else.
    const QString keptFolder = root + QStringLiteral("/data/Offline/");
    int keptRows = 0;
    for (auto f = files.begin(); f != files.end(); ++f)
        if (f.value().startsWith("kelvaro-kept ")) {
            ++keptRows;
            EXPECT_TRUE(f.key().startsWith(keptFolder)) << "kept outside the data directory: " << f.key().toStdString();
        }
    EXPECT_GT(keptRows, 0) << "no rows were kept for reading offline";

    // The token the tour registered with, as the keychain holds it.
    StoreOptions options;
    options.root = root;
    options.keychainService = keychain;
    ASSERT_TRUE(RecordStore::Open(options).ok());
    const std::optional<AuthToken> token = AdapterLocal::Load<AuthToken>();
    // The tour leaves the app lock on with its PIN: only the hash is kept, in the keychain.
    const QString pinHash = lock::PinHash();
    RecordStore::Close();
    EXPECT_FALSE(pinHash.isEmpty()) << "the tour left no app lock on";
    EXPECT_FALSE(pinHash.contains(QLatin1String(TourLockPin)));
    EXPECT_FALSE(files.contains(root + QStringLiteral("/applockpin"))) << "the PIN's hash left the keychain";
    ASSERT_TRUE(token && !token->PublicKey.isEmpty()) << "no token in the keychain";

    // The key as the service issued it, and as stored.
    QList<Secret> secrets = forms("the token's key", QByteArray::fromBase64(token->PublicKey.toUtf8()));
    secrets.append(forms("the password", demo::DemoSettings().password.toUtf8()));
    const QString pin = QString::fromLatin1(TourLockPin);
    secrets.append({"the app lock's PIN", pin.toUtf8()});
    secrets.append({"the app lock's PIN (UTF-16)",
                    QByteArray(reinterpret_cast<const char*>(pin.utf16()), pin.size() * 2)});
    for (auto f = files.begin(); f != files.end(); ++f)
        EXPECT_EQ(found(f.value(), secrets), "") << "in " << f.key().toStdString();
    EXPECT_EQ(found(log, secrets), "") << "in the log";

    // The reports the tour opened are kept in the library, under hashed names, and no PDF lies
    // anywhere but in the data directory.
    const QString data = root + QStringLiteral("/data/");
    const QString library = data + QStringLiteral("ReportLibrary/");
    const QRegularExpression kept(QStringLiteral("^[0-9a-f]{32}/[0-9a-f]{32}\\.(pdf|json)$"));
    int keptFiles = 0;
    for (auto f = files.begin(); f != files.end(); ++f) {
        if (f.key().startsWith(library)) {
            EXPECT_TRUE(kept.match(f.key().mid(library.size())).hasMatch()) << f.key().toStdString();
            ++keptFiles;
        }
        if (f.value().startsWith("%PDF-")) {
            EXPECT_TRUE(f.key().startsWith(data)) << f.key().toStdString();
        }
    }
    EXPECT_GE(keptFiles, 2) << "no report kept";

    // The wipe that a user reset runs takes the whole library and the kept rows.
    ASSERT_TRUE(RecordStore::Open(options).ok());
    const UserDataWipe wipe = QCoro::waitFor(WipeUserData());
    RecordStore::Close();
    EXPECT_EQ(wipe.outcome, UserDataWipe::Outcome::Wiped) << wipe.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(library)) << "the library outlived the wipe";
    EXPECT_TRUE(QDir(keptFolder).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "kept rows outlived the wipe";
    QDirIterator left(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (left.hasNext()) {
        const QString path = left.next();
        QFile f(path);
        EXPECT_FALSE(f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-") << "a document outlived the wipe: "
                                                                            << path.toStdString();
    }
}

} // namespace
