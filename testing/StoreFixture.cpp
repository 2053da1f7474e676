/*
 * Gives each test its own stores, collects what the category kelvaro.store logs, and reads and
 * writes raw files. A Qt message handler is a plain function, so the collected messages and the
 * handler to restore are file-wide variables. Captures must therefore not overlap, and each new
 * one clears the messages of the one before.
 */
#include "StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelvaro::testing {

namespace {

QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && QLatin1String(context.category) == QLatin1String("kelvaro.store"))
        g_messages += message;
    // Each message goes on to the handler that was there before, so a capture hides nothing from
    // the test's output.
    if (g_previous) g_previous(type, context, message);
}

} // namespace

::testing::AssertionResult succeeded(const WriteResult& result) {
    if (result.ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.error.toStdString();
}

void StoreTest::SetUp() {
    disconnectSessionBus();
    m_store = std::make_unique<TempStore>(true);
    ASSERT_TRUE(succeeded(m_store->opened()));
}

void StoreTest::TearDown() {
    m_store.reset();
}

StoreLogCapture::StoreLogCapture() {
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
    // QFile::open() makes no folders, so the missing ones above the file are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

} // namespace kelvaro::testing
