#include "LaunchChecks.h"

#include "AdapterFs.h"
#include "AdapterLocal.h"
#include "UserData.h"

namespace kelvaro {

LaunchCheck RunLaunchChecks() {
    if (AdapterLocal::LoadKey<bool>(QStringLiteral("regsync"))) {
        WipeUserData();
        return {LaunchOutcome::WipeAndRegister, std::nullopt};
    }
    auto user = AdapterLocal::Load<User>();
    if (!user) return {LaunchOutcome::Register, std::nullopt};
    AdapterFs::Save(*user);
    if (!AdapterLocal::Load<AuthToken>()) return {LaunchOutcome::Register, std::move(user)};
    return {LaunchOutcome::Continue, std::move(user)};
}

bool HasLocalRegistration() {
    return AdapterLocal::Load<AuthToken>().has_value();
}

} // namespace kelvaro
