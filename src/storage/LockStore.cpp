/*
 * Holds what the app lock needs: PIN rules and hashing, the wait after wrong tries, and storage.
 * Settings and wrong tries are local entries named per user, whereas the PIN hash goes to a secret
 * store whose calls take no user. A caller passes the result of HashPin to SavePinHash, and later
 * gives PinHash to VerifyPin with the typed PIN.
 */
#include "LockStore.h"

#include "AdapterLocal.h"
#include "StoreLog.h"
#include "StoreState.h"
#include "SecretStore.h"

#include "records/Guid.h"
#include "records/json/JsonRead.h"

#include <sodium.h>

#include <algorithm>

namespace kelvaro::lock {

namespace {

QString lockEntry(const char* what, const QUuid& user) {
    return AdapterLocal::UserEntryPrefix + QLatin1String(what) + guidText(user);
}

bool sodiumReady() {
    // sodium_init returns 1 when already initialised and -1 on failure, hence the test for >= 0.
    // The result is kept, so a failure lasts for the whole run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QCoro::Task<WriteResult> pinStoreNotOpen() {
    co_return WriteResult::failure(detail::notOpenError());
}

// Argon2id at 7 MiB and five passes, one of the settings the usual guidance holds equal to 19 MiB
// and two: the app's peak stays low on a phone, where libsodium's interactive limits take 64 MiB.
constexpr unsigned long long PinPasses = 5;
constexpr size_t PinMemoryBytes = size_t(7) * 1024 * 1024;

} // namespace

bool ValidPin(const QString& pin) {
    // Only ASCII digits pass; QChar::isDigit would also let in digits of other scripts.
    return pin.size() >= PinMin && pin.size() <= PinMax &&
           std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString HashPin(const QString& pin, HashCost cost) {
    if (!sodiumReady()) return {};
    const QByteArray bytes = pin.toUtf8();
    const bool least = cost == HashCost::Minimal;
    char out[crypto_pwhash_STRBYTES] = {};
    // The output text carries its own random salt and cost. Hashing one PIN twice therefore gives
    // different texts, which only VerifyPin can match, and hashes made at another cost still
    // verify.
    if (crypto_pwhash_str_alg(out, bytes.constData(), quint64(bytes.size()),
                              least ? crypto_pwhash_OPSLIMIT_MIN : PinPasses,
                              least ? crypto_pwhash_MEMLIMIT_MIN : PinMemoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        qCWarning(lcStore) << "the PIN could not be hashed (out of memory)";
        return {};
    }
    return QString::fromLatin1(out);
}

bool VerifyPin(const QString& hash, const QString& pin) {
    // crypto_pwhash_STRBYTES counts the closing zero, so a text of that length or more cannot be a
    // hash from HashPin.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES || !sodiumReady()) return false;
    const QByteArray stored = hash.toLatin1();
    const QByteArray bytes = pin.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

std::chrono::seconds WaitAfter(int wrong) {
    // The first counted try, wrong == FreeTries, shifts by 0 and waits FirstWait; two tries later
    // the shift is 2 and the wait four times that.
    if (wrong < FreeTries) return std::chrono::seconds{0};
    // Capped doubling: the reset comes long before the shift could overflow.
    return FirstWait * (qint64(1) << std::min(wrong - FreeTries, 20));
}

std::optional<LockSettings> LoadSettings(const QUuid& user) {
    return AdapterLocal::LoadKey<LockSettings>(lockEntry("Lock.", user));
}

WriteResult SaveSettings(const QUuid& user, const LockSettings& settings) {
    return AdapterLocal::SaveKey(lockEntry("Lock.", user), settings);
}

WrongTries LoadTries(const QUuid& user) {
    return AdapterLocal::LoadKey<WrongTries>(lockEntry("LockTries.", user)).value_or(WrongTries{});
}

WriteResult SaveTries(const QUuid& user, const WrongTries& tries) {
    return AdapterLocal::SaveKey(lockEntry("LockTries.", user), tries);
}

QString PinHash() {
    const SecretStore* store = detail::pinStore();
    // With no open store the hash is empty, which VerifyPin refuses for every PIN.
    return store ? store->value() : QString();
}

QCoro::Task<WriteResult> SavePinHash(QString hash) {
    SecretStore* store = detail::pinStore();
    return store ? store->save(std::move(hash)) : pinStoreNotOpen();
}

QCoro::Task<WriteResult> RemovePinHash() {
    SecretStore* store = detail::pinStore();
    return store ? store->remove() : pinStoreNotOpen();
}

} // namespace kelvaro::lock
