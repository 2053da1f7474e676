#pragma once

#include "WriteResult.h"

#include <QCoroTask>
#include <QString>
#include <QUuid>

#include <boost/describe.hpp>

#include <chrono>
#include <optional>

namespace kelvaro {

// A user's app lock: on or off, and the minutes of not being used after which it locks (0: as soon
// as the app is left). Kept per user under the user-data prefix, so the user-data wipe forgets it.
struct LockSettings {
    bool On = false;
    qint32 After = 5;          // minutes: 0, 1, 5 or 15
    bool Biometrics = false;   // Android: unlock with fingerprint or face

    friend bool operator==(const LockSettings&, const LockSettings&) = default;
};
BOOST_DESCRIBE_STRUCT(LockSettings, (), (On, After, Biometrics))

// The wrong PINs entered since the last right one, and when the last came (UTC milliseconds), so
// the wait after it outlives a restart.
struct WrongTries {
    qint32 Count = 0;
    qint64 LastAt = 0;

    friend bool operator==(const WrongTries&, const WrongTries&) = default;
};
BOOST_DESCRIBE_STRUCT(WrongTries, (), (Count, LastAt))

namespace lock {

// The choices of "Lock after", in minutes.
inline constexpr qint32 AfterChoices[] = {0, 1, 5, 15};
inline constexpr int PinMin = 4;
inline constexpr int PinMax = 8;
// Wrong tries that go free; each one past them waits, doubling from FirstWait.
inline constexpr int FreeTries = 5;
inline constexpr std::chrono::seconds FirstWait{30};
// The wrong try that resets the user.
inline constexpr int ResetAfter = 10;

// 4 to 8 digits.
bool ValidPin(const QString& pin);

// What hashing costs. Interactive is libsodium's interactive limits; Minimal its least, for tests.
enum class HashCost { Interactive, Minimal };

// The PIN's Argon2id hash with a salt of its own, in libsodium's string form (which carries the salt
// and the limits); empty when hashing failed (out of memory).
QString HashPin(const QString& pin, HashCost cost = HashCost::Interactive);
// Whether pin matches hash, compared in constant time by libsodium; false for a malformed hash.
bool VerifyPin(const QString& hash, const QString& pin);

// How long a try must wait after `wrong` wrong tries: nothing up to FreeTries, then 30 s, 60 s …
std::chrono::seconds WaitAfter(int wrong);

std::optional<LockSettings> LoadSettings(const QUuid& user);
WriteResult SaveSettings(const QUuid& user, const LockSettings& settings);
// Written (and synced) before the answer of a try is shown: a kill keeps the count.
WrongTries LoadTries(const QUuid& user);
WriteResult SaveTries(const QUuid& user, const WrongTries& tries);

// The PIN's hash, in the secure store beside the token; "" when none is set.
QString PinHash();
[[nodiscard]] QCoro::Task<WriteResult> SavePinHash(QString hash);
[[nodiscard]] QCoro::Task<WriteResult> RemovePinHash();

} // namespace lock

} // namespace kelvaro
