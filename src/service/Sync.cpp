/*
 * Holds the groundwork service operations share: a counted spinner, an operation's first reads and
 * log lines, and the options and request a call starts from. options() copies status as it stands,
 * so an Operation that reads the company status must begin first for its value to count.
 */
#include "Sync.h"

#include "AppLogger.h"

#include "storage/AdapterFs.h"

#include <algorithm>

namespace kelvaro {

Sync::Sync(AdapterOnlineApi& api, WidgetKit& kit, Platform& platform, Globals& globals, QObject* parent)
    : QObject(parent), adapterOnlineApi(api), widgetKit(kit), m_platform(platform), m_globals(globals) {}

Sync::~Sync() = default;

Sync::SpinnerHold::SpinnerHold(Sync* sync, bool shown) : m_sync(shown ? sync : nullptr) {
    if (m_sync) m_sync->setSpinner(+1);
}

Sync::SpinnerHold::~SpinnerHold() {
    if (m_sync) m_sync->setSpinner(-1);
}

// Holds may overlap: with two, the count runs 0, 1, 2, 1, 0 and the kit is called only at the
// first and last change.
void Sync::setSpinner(int delta) {
    const bool wasShown = m_spinnerHolds > 0;
    m_spinnerHolds = std::max(0, m_spinnerHolds + delta);
    const bool shown = m_spinnerHolds > 0;
    if (shown != wasShown) widgetKit.SetSpinnerShown(shown);
}

namespace {

void readFirst(Sync& sync, bool companyStatus, const QString& startLine) {
    if (companyStatus) {
        const auto company = AdapterFs::Load<Company>();
        sync.status = company ? CompanyStatus(company->Status) : CompanyStatus::Default;
        ConsoleLine(startLine);
    } else if (!AdapterFs::Load<User>()) {
        // The user check writes its line only when no user copy is stored.
        ConsoleLine(startLine);
    }
}

} // namespace

// The comma expression runs readFirst() before the spinner hold is built, so the start line is
// written first.
Sync::Operation::Operation(Sync& sync, Reads reads, const QString& startLine, bool spin)
    : m_spinner((readFirst(sync, reads == Reads::CompanyStatus, startLine), &sync), spin) {}

void Sync::Operation::done() {
    ConsoleLine(QStringLiteral("---------- Done -------------"));
}

AdapterOnlineOptions Sync::options(const QString& route, const QString& action) const {
    AdapterOnlineOptions o;
    o.RouteName = route;
    o.RouteAction = action;
    o.CompanyStatus = status;
    o.isUpload = false;
    o.OfflineBannerTells = adapterOnlineApi.OfflineBannerTells();
    o.Quiet = adapterOnlineApi.Quiet();
    return o;
}

// Hands out the one request member, so a second call resets what an earlier reference sees.
Request& Sync::newRequest() {
    request = Request();
    return request;
}

} // namespace kelvaro
