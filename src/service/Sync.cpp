#include "Sync.h"

#include "AppLogger.h"

#include "storage/AdapterFs.h"

namespace kelvaro {

Sync::Sync(AdapterOnlineApi& api, WidgetKit& kit, Platform& platform, Globals& globals, QObject* parent)
    : QObject(parent), adapterOnlineApi(api), widgetKit(kit), m_platform(platform), m_globals(globals) {
    m_globals.Sync = this;
}

Sync::~Sync() {
    if (m_globals.Sync == this) m_globals.Sync = nullptr;
}

void Sync::begin(Reads reads, const QString& startLine) {
    if (reads == Reads::CompanyStatus) {
        const auto company = AdapterFs::Load<Company>();
        status = company ? CompanyStatus(company->Status) : CompanyStatus::Default;
        ConsoleLine(startLine);
    } else if (!AdapterFs::Load<User>()) {
        // The user check writes its line only when no user copy is stored.
        ConsoleLine(startLine);
    }
    showSpinner(true);
}

void Sync::end() {
    showSpinner(false);
    if (!failed()) ConsoleLine(QStringLiteral("---------- Done -------------"));
}

void Sync::showSpinner(bool shown) {
    widgetKit.SetSpinnerShown(shown);
}

AdapterOnlineOptions Sync::options(const QString& route, const QString& action) const {
    AdapterOnlineOptions o;
    o.RouteName = route;
    o.RouteAction = action;
    o.CompanyStatus = status;
    o.isUpload = false;
    return o;
}

Request& Sync::newRequest() {
    request = Request();
    return request;
}

} // namespace kelvaro
