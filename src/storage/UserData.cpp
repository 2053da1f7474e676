#include "UserData.h"

#include "AdapterFs.h"
#include "AdapterLocal.h"
#include "LockStore.h"
#include "ReportLibrary.h"
#include "StoreLog.h"

namespace kelvaro {

namespace {

const QString RegSync = QStringLiteral("regsync");

// "regsync" true, written only when it is not already.
WriteResult markWipeAtLaunch() {
    if (AdapterLocal::LoadKey<bool>(RegSync)) return WriteResult::success();
    return AdapterLocal::SaveKey(RegSync, true);
}

} // namespace

QCoro::Task<UserDataWipe> WipeUserData() {
    const WriteResult token = co_await AdapterLocal::DeleteToken();
    if (!token) {
        if (const WriteResult marked = markWipeAtLaunch(); !marked) {
            qCWarning(lcStore).noquote() << "user data kept: the token stayed and the next launch could not be "
                                            "told to wipe:"
                                         << marked.error;
            co_return UserDataWipe{UserDataWipe::Outcome::NotWiped, token.error};
        }
    }
    // The lock's settings go with the user's entries; a PIN hash left behind locks nothing then, and
    // the next PIN set replaces it.
    if (const WriteResult pin = co_await lock::RemovePinHash(); !pin)
        qCWarning(lcStore).noquote() << "the app lock's PIN hash stayed after the wipe:" << pin.error;
    WriteResult files = AdapterFs::DeleteAllFiles();
    // The library's folders are named from the user's ID: they go with the files.
    if (WriteResult library = ReportLibrary::RemoveFolders(); files && !library) files = std::move(library);
    if (WriteResult entries = AdapterLocal::RemoveEntries(AdapterLocal::UserEntryPrefix); files && !entries)
        files = std::move(entries);
    if (token && files) co_return UserDataWipe{UserDataWipe::Outcome::Wiped, {}};
    if (token) {
        // The token is gone, so the next launch registers; the flag makes it clear the leftovers too.
        if (const WriteResult marked = markWipeAtLaunch(); !marked)
            qCWarning(lcStore).noquote() << "files left behind after the wipe, and the next launch could not "
                                            "be told to wipe again:"
                                         << marked.error;
        co_return UserDataWipe{UserDataWipe::Outcome::Unfinished, files.error};
    }
    qCWarning(lcStore).noquote() << "the token stayed after the wipe; the next launch wipes again:" << token.error;
    co_return UserDataWipe{UserDataWipe::Outcome::Unfinished, token.error};
}

} // namespace kelvaro
