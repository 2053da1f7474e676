/*
 * Builds the buttons of a job's options panel from the job's site and status and the user's roles.
 * The list is positional: JobsForm::OnOptionClicked uses a button's index both as its row and as
 * its JobOptions::Button value, so a button added or moved here needs the same change in the enum.
 */
#include "JobOptions.h"

namespace kelvaro {

QList<OptionButton> JobOptions::For(const Job& job, const std::optional<User>& usr) {
    // Without a stored user this is false for each role, which leaves only the details and, for a
    // job with a site, the map enabled.
    const auto has = [&usr](const QUuid& role) { return usr && usr->HasRole(role); };
    const JobStatus s = job.JobStatus;
    const bool map = !job.SiteID.isNull();
    const bool reassign =
        has(RoleId::JobReassign) && (s == JobStatus::OperatorNotStarted ||
                                     s == JobStatus::OperatorInProgress || s == JobStatus::OperatorReview);
    const bool sendBack = has(RoleId::JobSendBackToOperator) && s == JobStatus::OperatorSignedOff;
    const bool del = has(RoleId::JobDeleteAndUndelete);
    const auto colour = [](bool on) { return on ? EnabledColour : DisabledColour; };
    return {
        {QStringLiteral("btnMap"), QStringLiteral("Show on map"), QStringLiteral("place"), map, colour(map)},
        {QStringLiteral("btnDetails"), QStringLiteral("Job details"), QStringLiteral("description"), true,
         EnabledColour},
        {QStringLiteral("btnReassign"), QStringLiteral("Re-assign"), QStringLiteral("person_add"), reassign,
         colour(reassign)},
        {QStringLiteral("btnSendJobBack"), QStringLiteral("Send back to operator"), QStringLiteral("reply"),
         sendBack, colour(sendBack)},
        {QStringLiteral("btnDelete"), QStringLiteral("Delete job"), QStringLiteral("delete"), del,
         del ? DeleteEnabledColour : DeleteDisabledColour},
    };
}

} // namespace kelvaro
