#pragma once

#include "records/Records.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kelvaro {

class Culture;
struct FileDownload;

// The process-wide session state: the one current filter, where the analytics and stock screens
// return to, the company's words and the last report document. No UI, no components; screens hand
// each other what was chosen when one opens another, not here. Nothing of it is stored on the
// device. Globals::instance() is the process's; tests make their own.
struct Globals {
    // ---- the filter ----
    kelvaro::Request Request;  // the current filter and the per-list selectors
    AnalyticsRequest ARequest; // the analytics criterion
    QString FilterUser;        // operator: first name, " ", last name
    QString FilterTeam;        // team name
    std::optional<Team> FilterSelectedTeam;
    std::optional<Team> TeamAll; // the pickers' catch-all team entry, forgotten by a user reset
    QString FilterTags;          // tag names joined by ", ", or "No Tags"
    QString FilterSiteTags;
    QString FilterChecklist;
    QString FilterProject; // the project's DropdownListName
    QString FilterProjectGroup;
    QString FilterClassification;
    QString FilterCategory;
    QString FilterTransactionType; // type names joined by ", "
    QString FilterSite;
    QString FilterSourceSite;
    QString FilterItem;                                             // code, " - ", name
    FilterListType filterListType = static_cast<FilterListType>(0); // none yet

    // ---- the session ----
    QString currentScene;
    QString AnalyticsReturnScene;
    QString SiteName = QStringLiteral(""); // the company's words for a site, a project, an operator
    QString ProjectName = QStringLiteral("");
    QString OperatorName = QStringLiteral("");
    // The report document the last report download received; none otherwise. What a screen is
    // opened for (a job, a site, a detail, a document) is handed to it by the opening call.
    std::shared_ptr<FileDownload> fileChecklistPdf;

    // DateFrom holding exactly this text means no date restriction.
    static constexpr QLatin1StringView AllDatesMarker{"01/01/2016"};

    static Globals& instance();

    // Today's date in the "d" pattern of the culture: the form of the filter's dates.
    static QString Today(const Culture& culture);
    static QString Today();

    // Start-up: the filter's dates today and the date type expected start (Value 1).
    void StartUp(const QString& today);

    // What every list screen calls when it opens, before loading: the all-dates marker in DateFrom
    // (compared as exact text) turns both dates into today.
    void ResetAllDatesMarker(const QString& today);

    // True when the filter differs from its defaults for the current filterListType; this colours
    // the filter buttons. Dates are compared as texts with today.
    bool CheckForChanges(const QString& today) const;
    bool CheckForChanges() const;
    // How many of the filter's conditions differ from their defaults (the dates count as one), for
    // the filter button's spoken name: "Filter, 2 applied".
    int ChangeCount(const QString& today) const;
    int ChangeCount() const;

    // User reset: everything forgotten, as a new run starts (the filter with its labels and team,
    // the hand-overs, the company's words), then the start-up dates: the next user, perhaps of
    // another company, finds nothing of the last one's.
    void UserReset(const QString& today);
};

} // namespace kelvaro
