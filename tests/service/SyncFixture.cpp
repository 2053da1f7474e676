/*
 * Gives a test its own demo service with a Sync client over it, and ways to see what passed
 * between them. SetUp starts the service, the culture and the Globals before newSync builds the
 * client, and TearDown undoes the steps in reverse. A message handler diverts one logging category
 * into the static console list and passes other messages to the handler it replaced.
 */
#include "SyncFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"

#include <QLoggingCategory>

namespace kelvaro::testing {

QStringList SyncTest::console;

namespace {

QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && qstrcmp(context.category, "kelvaro.console") == 0) {
        SyncTest::console.append(message);
        return;
    }
    if (g_previous) g_previous(type, context, message);
}

} // namespace

void SyncTest::SetUp() {
    ServiceTest::SetUp();
    startService(todaysDemoSettings());
    useTestCulture();
    globals.StartUp(Globals::Today());
    console.clear();
    g_previous = qInstallMessageHandler(capture);
    newSync();
}

void SyncTest::TearDown() {
    qInstallMessageHandler(g_previous);
    sync.reset();
    ServiceTest::TearDown();
}

void SyncTest::newSync() {
    sync.reset();
    newTransport();
    sync = std::make_unique<Sync>(*api, kit, platform, globals);
}

void SyncTest::failAfter(int count, const QString& fault) {
    auto seen = std::make_shared<int>(0);
    const auto parsed = *demo::parseFault(fault);
    QObject::connect(service.get(), &demo::DemoService::requestReceived, service.get(),
                     [this, seen, count, parsed](const demo::RecordedRequest&) {
                         // With a count of 2 the fault is added once, as the third request
                         // arrives. The counter is shared because Qt keeps its own copy of the
                         // lambda.
                         if (++*seen == count + 1) service->addFault(parsed);
                     });
}

QStringList SyncTest::paths() const {
    QStringList out;
    for (const auto& r : service->requests())
        out.append(r.path);
    return out;
}

QString SyncTest::managerId() const {
    return service->api().data().users[0].user.ID.toString(QUuid::WithoutBraces);
}

} // namespace kelvaro::testing
