#include "UserData.h"

#include "AdapterFs.h"
#include "AdapterLocal.h"

#include "records/Organisation.h"

namespace kelvaro {

WriteResult WipeUserData() {
    const WriteResult token = AdapterLocal::Delete<AuthToken>();
    AdapterFs::DeleteAllFiles();
    return token;
}

} // namespace kelvaro
