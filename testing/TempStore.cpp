/*
 * Opens the record store in a fresh temporary folder and can put a registration into it. The
 * constructor keeps its options, so reopen() comes back to the same root and keychain service.
 */
#include "TempStore.h"

#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"

#include <QCoroTask>
#include <QStandardPaths>
#include <QUuid>

namespace kelvaro::testing {

void disconnectSessionBus() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvaro-test-no-bus");
}

TempStore::TempStore(bool allowPlaintextFallback) {
    QStandardPaths::setTestModeEnabled(true);
    m_options.root = m_dir.path();
    m_options.keychainService =
        QStringLiteral("KelvaroTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_options.allowPlaintextTokenFallback = allowPlaintextFallback;
    // Without a valid folder the store is not opened, and opened() gives the folder's error
    // instead.
    m_opened = m_dir.isValid() ? RecordStore::Open(m_options)
                               : WriteResult::failure(QStringLiteral("no temporary folder: ") + m_dir.errorString());
}

TempStore::~TempStore() {
    // Closing comes first, because m_dir removes the folder when the members are destroyed after
    // this body.
    close();
}

WriteResult TempStore::reopen() {
    m_opened = RecordStore::Open(m_options);
    return m_opened;
}

void TempStore::close() {
    RecordStore::Close();
}

WriteResult storeRegistration(const AuthToken& token, const User& user, const Company& company) {
    if (WriteResult r = QCoro::waitFor(AdapterLocal::SaveToken(token)); !r) return r;
    if (WriteResult r = AdapterLocal::Save(user); !r) return r;
    return AdapterFs::Save(company);
}

} // namespace kelvaro::testing
