// The watch for new alerts: the check on its timer, the notices and the unseen count.
#include "AlertWatch.h"

#include "Connectivity.h"

#include "display/Priority.h"
#include "records/json/JsonRead.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"

#include <QLoggingCategory>
#include <QTimeZone>

#include <algorithm>

namespace kelvaro {

namespace {
Q_LOGGING_CATEGORY(lcWatch, "kelvaro.alerts", QtInfoMsg)

std::optional<QUuid> signedInUser() {
    const auto user = AdapterLocal::Load<User>();
    if (!user || user->ID.isNull()) return std::nullopt;
    return user->ID;
}

// The first row with the matching name decides, and only "true" in any case or "1" means on. No
// stored settings, or no such row, means off.
bool companySaysOn() {
    const auto settings = AdapterFs::Load<Settings>();
    if (!settings) return false;
    for (const Setting& s : *settings)
        if (s.IdSetting == QLatin1String(notices::CompanySetting))
            return s.Value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.Value == QLatin1String("1");
    return false;
}

QString alertLine(const ChecklistException& a) {
    return PriorityName(a.PriorityID) + QStringLiteral(": ") + a.Question + QStringLiteral(" — ") + a.SiteName;
}

} // namespace

AlertWatch::AlertWatch(AdapterOnlineApi& api, Connectivity& connectivity, PlatformServices& services,
                       WidgetKit& kit, Platform& platform, Globals& shared, const AppConfig& config,
                       QObject* parent)
    : QObject(parent), m_api(api), m_connectivity(connectivity), m_services(services), m_shared(shared),
      m_config(config), m_sync(api, kit, platform, m_filter), m_clock([] { return QDateTime::currentDateTime(); }) {
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
    m_services.noticeActivated = [this](const QString& tag) { activate(tag); };
}

void AlertWatch::start() {
    if (!m_runStart) m_runStart = m_clock();
    if (m_config.AlertCheckMinutes <= 0) return;
    m_timer.start(m_config.AlertCheckMinutes * 60 * 1000);
}

NoticeSettings AlertWatch::settings() const {
    const auto user = signedInUser();
    NoticeSettings s = user ? notices::LoadSettings(*user).value_or(NoticeSettings{}) : NoticeSettings{};
    // A user's explicit false is a value too, so the company's word cannot override it.
    if (!s.On) s.On = companySaysOn();
    return s;
}

bool AlertWatch::noticesOn() const {
    return m_config.AlertCheckMinutes > 0 && settings().On.value_or(false);
}

bool AlertWatch::saveSettings(const NoticeSettings& s) {
    const auto user = signedInUser();
    if (!user || !notices::SaveSettings(*user, s)) return false;
    // The counts show only while notices are on.
    Q_EMIT unseenChanged();
    return true;
}

QCoro::Task<Sync::Page<ChecklistException>> AlertWatch::askFirstPage() {
    // The alerts screen's first page: the shared filter on the "all" tab, from the first row.
    m_filter.Request = m_shared.Request;
    m_filter.Request.Status = 0;
    const Request request = Sync::ChecklistExceptionsRequest(m_filter.Request);
    const auto company = AdapterFs::Load<Company>();
    m_sync.status = company ? CompanyStatus(company->Status) : CompanyStatus::Default;
    // A QCoro task starts at once, so the download runs up to its first suspension inside this
    // lambda, under the hold. The hold ends when the lambda returns, before the co_await below,
    // and so does not span the wait for the answer.
    auto asked = [this, &request] {
        // Unreachable is no news for a check in the background: no alert, nothing shown.
        const AdapterOnlineApi::OfflineBannerHold quiet(m_api, true);
        return m_sync.DownloadChecklistExceptions(false, 0, request);
    }();
    Sync::Page<ChecklistException> page = co_await std::move(asked);
    co_return page;
}

QCoro::Task<bool> AlertWatch::check() {
    // m_checking stays set across the co_await below, so a timer tick during a slow request
    // returns here instead of sending a second one.
    if (m_checking || m_connectivity.offline() || !noticesOn()) co_return false;
    const auto user = signedInUser();
    if (!user) co_return false;
    if (!m_runStart) m_runStart = m_clock();
    m_checking = true;
    const Sync::Page<ChecklistException> page = co_await askFirstPage();
    m_checking = false;
    const auto* got = page.get();
    if (!got) co_return false;
    // Another user may have signed in while the request was on its way.
    if (signedInUser() != user) co_return false;

    const QList<ChecklistException> rows = got->Data.value_or(QList<ChecklistException>{});
    const std::optional<AlertsTold> before = notices::LoadTold(*user);
    // Without a stored record this check only sets the baseline: the keys on the page become known
    // and nothing is fresh. After that an alert must be both unknown and logged at or after Since,
    // so a row older than Since that moves onto the first page raises nothing.
    AlertsTold told = before.value_or(AlertsTold{DateTimeOffset::fromQDateTime(*m_runStart), {}, {}});
    QList<ChecklistException> fresh;
    QList<QString> known;
    for (const ChecklistException& a : rows) {
        const QString key = notices::AlertKey(a);
        known.append(key);
        // The first answer for a user is what was there already.
        if (before && !told.Known.contains(key) && a.LogDate.utcTicks() >= told.Since.utcTicks()) fresh.append(a);
    }
    told.Known = known;
    // Brings m_unseen to this user before the appends; otherwise the save below could put another
    // user's keys into this record.
    loadUnseen();
    for (const ChecklistException& a : fresh)
        m_unseen.append(notices::AlertKey(a));
    told.Unseen = m_unseen;
    if (!fresh.isEmpty()) Q_EMIT unseenChanged();

    const NoticeSettings s = settings();
    const QTime time = m_clock().time();
    // The time is passed as minutes since midnight: 22:30 gives 22 * 60 + 30 = 1350.
    const bool quiet = notices::InQuietHours(s, time.hour() * 60 + time.minute());
    QList<ChecklistException> now;
    for (const ChecklistException& a : fresh) {
        // An alert of a priority not chosen still counts as unseen, because m_unseen was extended
        // above. A missing priority is looked up as 0.
        if (!s.Priorities.contains(a.PriorityID.value_or(0))) continue;
        if (quiet && a.PriorityID != qint32(JobPriorityID::Critical))
            told.Held.append(a);
        else
            now.append(a);
    }
    if (!quiet && !told.Held.isEmpty()) {
        // The quiet hours are over: what they held is told with what came now, as one notice.
        now = told.Held + now;
        told.Held.clear();
    }
    // Saved before the notice goes up, so if the app dies in between, the next run does not tell
    // the same alerts again.
    notices::SaveTold(*user, told);
    if (!now.isEmpty()) tell(now);
    co_return true;
}

// One alert is spelled out; more become a list of at most three lines and a remainder. Five alerts
// give the title "5 new alerts", three lines and "and 2 more". A single Critical alert makes the
// whole notice urgent.
SystemNotice AlertWatch::NoticeOf(const QList<ChecklistException>& alerts) {
    SystemNotice n;
    n.urgent = std::any_of(alerts.cbegin(), alerts.cend(), [](const ChecklistException& a) {
        return a.PriorityID == qint32(JobPriorityID::Critical);
    });
    if (alerts.size() == 1) {
        const ChecklistException& a = alerts.first();
        n.tag = notices::AlertKey(a);
        n.title = PriorityName(a.PriorityID) + QStringLiteral(": ") + a.Question;
        n.text = a.SiteName + QStringLiteral(" — ") + a.Answer;
        return n;
    }
    n.tag = ListTag;
    n.title = QStringLiteral("%1 new alerts").arg(alerts.size());
    QStringList lines;
    for (qsizetype i = 0; i < std::min<qsizetype>(alerts.size(), 3); ++i)
        lines.append(alertLine(alerts[i]));
    if (alerts.size() > 3) lines.append(QStringLiteral("and %1 more").arg(alerts.size() - 3));
    n.text = lines.join(QLatin1Char('\n'));
    return n;
}

void AlertWatch::tell(const QList<ChecklistException>& alerts) {
    const SystemNotice n = NoticeOf(alerts);
    // A group goes out under ListTag and is not entered here, so activate opens the list for it.
    if (alerts.size() == 1) m_told.insert(n.tag, alerts.first());
    m_lastNotice = n;
    qCInfo(lcWatch) << "notice:" << n.title;
    if (!m_services.Notify(n)) qCInfo(lcWatch) << "the system showed no notice";
}

void AlertWatch::activate(const QString& tag) {
    // A notice from before a user reset opens nothing of that user's.
    if (!signedInUser()) return;
    // A tag from an earlier run also misses, as m_told lives only in memory, and falls back to the
    // list.
    const auto it = m_told.constFind(tag);
    if (it != m_told.constEnd()) {
        Q_EMIT openAlert(*it);
        return;
    }
    Q_EMIT openList();
}

std::optional<QUuid> AlertWatch::loadUnseen() {
    const auto user = signedInUser();
    // The store is read only when the user changed. With nobody signed in both sides are empty,
    // and so is m_unseen.
    if (user == m_unseenOf) return user;
    m_unseenOf = user;
    const auto told = user ? notices::LoadTold(*user) : std::nullopt;
    m_unseen = told ? told->Unseen : QStringList{};
    return user;
}

void AlertWatch::keepUnseen() {
    if (!m_unseenOf) return;
    std::optional<AlertsTold> told = notices::LoadTold(*m_unseenOf);
    // With no record there is nothing to update. Creating one here would take away the next
    // check's baseline, which depends on finding none.
    if (!told) return;
    told->Unseen = m_unseen;
    notices::SaveTold(*m_unseenOf, *told);
}

int AlertWatch::unseen() {
    loadUnseen();
    return int(m_unseen.size());
}

int AlertWatch::unseenShown() {
    return noticesOn() ? unseen() : 0;
}

void AlertWatch::listOpened() {
    loadUnseen();
    if (m_unseen.isEmpty()) return;
    m_unseen.clear();
    keepUnseen();
    Q_EMIT unseenChanged();
}

void AlertWatch::detailsShown(const ChecklistException& alert) {
    loadUnseen();
    // removeAll returns the number removed, so showing an alert that was already seen writes and
    // signals nothing.
    if (m_unseen.removeAll(notices::AlertKey(alert)) == 0) return;
    keepUnseen();
    Q_EMIT unseenChanged();
}

// Clears memory only and leaves the stored record alone. With m_unseenOf reset, the next
// loadUnseen reads the store again for whoever is signed in.
void AlertWatch::forgetUser() {
    m_told.clear();
    m_lastNotice.reset();
    m_unseen.clear();
    m_unseenOf.reset();
    Q_EMIT unseenChanged();
}

} // namespace kelvaro
