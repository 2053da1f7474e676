// Child process of InterruptedWritesTest: saves a record file, a list record file, a queue of pending actions, key-value entries
// the app lock's wrong-try count and the token (fallback file) through the app's stores in an endless loop, each round's records
// carrying the round number throughout, and prints the round once it is saved.
// Usage: kelvaro-store-writer ROOT FIRST_ROUND
#include "StoreRounds.h"

#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/LockStore.h"
#include "storage/PendingActions.h"
#include "storage/RecordStore.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <cstdio>

using namespace kelvaro;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvaro-test-no-bus");
    QCoreApplication app(argc, argv);
    if (!RecordStore::Open(rounds::storeOptions(QString::fromLocal8Bit(argv[1])))) return 3;
    for (int round = std::atoi(argv[2]);; ++round) {
        const bool saved = AdapterFs::Save(rounds::company(round)).ok() && AdapterFs::Save(rounds::settings(round)).ok() &&
                           pending::Save(rounds::user(round).ID, rounds::pendingQueue(round)).ok() &&
                           AdapterLocal::Save(rounds::user(round)).ok() &&
                           lock::SaveTries(rounds::user(round).ID, WrongTries{round, round}).ok() &&
                           AdapterLocal::SaveKey(QStringLiteral("regsync"), false).ok() &&
                           QCoro::waitFor(AdapterLocal::SaveToken(rounds::token(round))).ok();
        if (!saved) return 4;
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
