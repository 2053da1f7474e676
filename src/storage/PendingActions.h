#pragma once

#include "WriteResult.h"

#include "records/DateTime.h"
#include "records/Jobs.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <boost/describe.hpp>

namespace kelvaro {

// A job action taken while the service could not be reached, waiting to be sent.
enum class PendingKind : qint32 { Reassign = 0, SendBack = 1, Delete = 2 };

struct PendingAction {
    QUuid Key;               // this action's own identity in the queue
    qint32 Kind = 0;         // PendingKind
    kelvaro::Job Job;        // the job as the manager saw it when acting (a re-assign's notes in its comments)
    QUuid UserId;            // re-assign: the chosen user
    QString UserName;        // re-assign: the chosen user's name as the chooser showed it
    DateTimeOffset QueuedAt;
    // The request may have reached the service: the job is read before anything is sent again.
    bool Sending = false;
    // The user chose to send it although the job changed since.
    bool Confirmed = false;
    // Why it waits for the user (a question, or a failure the service answered); empty: it goes
    // with the next sending.
    QString Held;

    PendingKind kind() const { return PendingKind(Kind); }
    friend bool operator==(const PendingAction&, const PendingAction&) = default;
};
BOOST_DESCRIBE_STRUCT(PendingAction, (), (Key, Kind, Job, UserId, UserName, QueuedAt, Sending, Confirmed, Held))

// The queue of one user's pending actions, oldest first: one file a user under the data
// directory's "Pending" folder (so the user-data wipe takes it), replaced atomically at each change
// and readable by this user alone. Passwords never reach it.
namespace pending {

QString PathOf(const QUuid& user);
// Empty when nothing waits. A file that does not read is set aside (logged, renamed with
// ".unreadable"), never overwritten, and the queue starts empty.
QList<PendingAction> Load(const QUuid& user);
WriteResult Save(const QUuid& user, QList<PendingAction> actions);

} // namespace pending

} // namespace kelvaro
