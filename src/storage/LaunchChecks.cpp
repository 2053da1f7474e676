/*
 * Picks the launch outcome by reading the local entries in a fixed order, each early return
 * skipping the later steps.
 */
#include "LaunchChecks.h"

#include "AdapterFs.h"
#include "AdapterLocal.h"
#include "StoreLog.h"

namespace kelvaro {

LaunchCheck RunLaunchChecks() {
    if (AdapterLocal::LoadKey<bool>(QStringLiteral("regsync"))) return {LaunchOutcome::WipeAndRegister, std::nullopt};
    auto user = AdapterLocal::Load<User>();
    if (!user) return {LaunchOutcome::Register, std::nullopt};
    // A failed copy is only logged and does not change the outcome. It comes before the token
    // check, so a user without a token is copied too.
    if (const WriteResult copied = AdapterFs::Save(*user); !copied)
        qCWarning(lcStore).noquote() << "the user copy of this launch is not stored, so operations that "
                                        "check for a stored user will not run:"
                                     << copied.error;
    if (!AdapterLocal::Load<AuthToken>()) return {LaunchOutcome::Register, std::move(user)};
    return {LaunchOutcome::Continue, std::move(user)};
}

bool HasLocalRegistration() {
    return AdapterLocal::Load<AuthToken>().has_value();
}

} // namespace kelvaro
