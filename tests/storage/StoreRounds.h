#pragma once

// The records InterruptedWritesTest's writer saves in round n: every member that can carry the
// round does, and one long text, so that a file holding parts of two rounds, or part of one, is seen.
#include "records/Records.h"
#include "storage/PendingActions.h"
#include "storage/RecordStore.h"

#include <optional>

namespace kelvaro::rounds {

inline StoreOptions storeOptions(const QString& root) {
    StoreOptions o;
    o.root = root;
    o.keychainService = QStringLiteral("KelvaroInterruptedWrites");
    o.allowPlaintextTokenFallback = true;
    return o;
}

inline QString mark(int round) { return QStringLiteral("round %1").arg(round); }
inline QString bulk(int round) { return mark(round).repeated(2000); }
inline const QUuid companyId{QUuid::fromString(u"5d0c3a41-7b2e-4c9a-8f61-2e4b9d7a1c30")};

inline Company company(int round) {
    Company c;
    c.ID = companyId;
    c.Name = mark(round);
    c.CompanySiteName = bulk(round);
    c.OperatorName = mark(round);
    return c;
}

inline Settings settings(int round) {
    Settings s;
    s.append(Setting{QStringLiteral("Round"), mark(round)});
    for (int i = 0; i < 50; ++i) s.append(Setting{QStringLiteral("S%1").arg(i), bulk(round).left(200)});
    return s;
}

inline User user(int round) {
    User u;
    u.ID = QUuid::fromString(u"0e6f0b5a-3c1d-4a7e-9b28-61d5c4f3a2e1");
    u.CompanyID = companyId;
    u.FirstName = mark(round);
    u.LastName = bulk(round);
    u.Email = mark(round);
    return u;
}

inline AuthToken token(int round) {
    AuthToken t;
    t.UserID = user(round).ID;
    t.PublicKey = mark(round);
    t.Username = bulk(round).left(500);
    t.DeviceID = QStringLiteral("device-1");
    return t;
}

// A queue of two pending actions, the second a re-assign with the round in its notes.
inline QList<PendingAction> pendingQueue(int round) {
    PendingAction back;
    back.Key = QUuid::fromString(u"7a1e2c3d-4b5f-4a6e-8d9c-0b1a2f3e4d5c");
    back.Kind = qint32(PendingKind::SendBack);
    back.Job.Id = companyId;
    back.Job.Reference = mark(round);
    PendingAction again = back;
    again.Key = QUuid::fromString(u"8b2f3d4e-5c6a-4b7f-9e0d-1c2b3a4f5e6d");
    again.Kind = qint32(PendingKind::Reassign);
    again.Job.Comments = bulk(round);
    again.UserName = mark(round);
    return {back, again};
}

// The round a record was saved in, when it is whole: nothing for a record whose members do not
// all carry the round that `marked` (one of its texts) names.
template <class T> std::optional<int> wholeRound(const T& value, const QString& marked, T (*make)(int)) {
    bool ok = false;
    const int r = marked.mid(6).toInt(&ok);
    if (!ok || !(value == make(r))) return std::nullopt;
    return r;
}
inline std::optional<int> roundOf(const Company& c) { return wholeRound(c, c.Name, company); }
inline std::optional<int> roundOf(const Settings& s) {
    return s.isEmpty() ? std::nullopt : wholeRound(s, s.first().Value, settings);
}
inline std::optional<int> roundOf(const User& u) { return wholeRound(u, u.Email, user); }
inline std::optional<int> roundOf(const QList<PendingAction>& q) {
    return q.isEmpty() ? std::nullopt : wholeRound(q, q.first().Job.Reference, pendingQueue);
}
inline std::optional<int> roundOf(const AuthToken& t) { return wholeRound(t, t.PublicKey, token); }

} // namespace kelvaro::rounds
