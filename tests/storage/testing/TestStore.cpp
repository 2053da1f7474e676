/*
 * Gives store tests a Qt application object for the whole run and a private store to work on.
 * StoreTest cuts off the session bus first and then builds a TempStore, which opens RecordStore on
 * a temporary root and closes it when destroyed. StoreLogCapture installs collect as the message
 * handler, which appends to the file-wide g_messages and passes messages on to the handler it
 * replaced.
 */
#include "TestStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>

#include <memory>

namespace kelvaro::testing {

namespace {

// The keychain's jobs and the stores' waits need a Qt application object.
class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QCoreApplication keeps references to argc and argv, so both must outlive it; hence the
        // statics.
        static int argc = 1;
        static char name[] = "kelvaro-test";
        static char* argv[] = {name, nullptr};
        QStandardPaths::setTestModeEnabled(true);
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};

// GoogleTest takes ownership of the environment and calls its SetUp before the first test runs.
[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && QLatin1String(context.category) == QLatin1String("kelvaro.store"))
        g_messages += message;
    if (g_previous) g_previous(type, context, message);
}

} // namespace

void disconnectSessionBus() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvaro-test-no-bus");
}

TempStore::TempStore(bool allowPlaintextFallback) {
    QStandardPaths::setTestModeEnabled(true);
    EXPECT_TRUE(m_dir.isValid());
    m_options.root = m_dir.path();
    m_options.keychainService =
        QStringLiteral("KelvaroTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_options.allowPlaintextTokenFallback = allowPlaintextFallback;
    reopen();
}

TempStore::~TempStore() {
    // The stores close here, before the members are destroyed and m_dir removes the folder under
    // them.
    RecordStore::Close();
}

void TempStore::reopen() {
    const WriteResult opened = RecordStore::Open(m_options);
    EXPECT_TRUE(opened.ok()) << opened.error.toStdString();
}

void StoreTest::SetUp() {
    disconnectSessionBus();
    m_store = std::make_unique<TempStore>(true);
}

void StoreTest::TearDown() {
    m_store.reset();
}

StoreLogCapture::StoreLogCapture() {
    // The list and the saved handler are shared by the whole process, so captures must not be
    // nested.
    g_messages.clear();
    g_previous = qInstallMessageHandler(collect);
}

StoreLogCapture::~StoreLogCapture() {
    qInstallMessageHandler(g_previous);
}

const QStringList& StoreLogCapture::messages() const {
    return g_messages;
}

bool StoreLogCapture::anyContains(const QString& text) const {
    for (const QString& m : g_messages)
        if (m.contains(text)) return true;
    return false;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed open ends this function but not the calling test, which goes on to its next line.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

} // namespace kelvaro::testing
