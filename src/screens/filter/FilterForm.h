#pragma once

#include "FilterPagedPicker.h"
#include "FilterRows.h"
#include "SavedFiltersForm.h"

#include "records/Records.h"
#include "shell/ListModelBase.h"
#include "shell/SceneForm.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kelvaro {

// The filter screen, opened on top of a list screen: a working copy of the shared filter, edited
// row by row and through the pickers, written into Globals as a whole when applied (the screen
// underneath then reloads), discarded by the back button. The rows offered follow the list kind
// (Globals.filterListType). Its saved-filters panel saves the working copy under a name and takes a
// saved one back into it.
class FilterForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QObject* pnlRows READ pnlRows CONSTANT)
    Q_PROPERTY(QString txtDateError READ txtDateError NOTIFY changed)
    Q_PROPERTY(QString picker READ pickerName NOTIFY pickerChanged)
    Q_PROPERTY(QString pickerTitle READ pickerTitle NOTIFY pickerChanged)
    Q_PROPERTY(bool pickerMulti READ pickerMulti NOTIFY pickerChanged)
    Q_PROPERTY(bool pickerSearchable READ pickerSearchable NOTIFY pickerChanged)
    Q_PROPERTY(bool pickerTags READ pickerTags NOTIFY pickerChanged)
    Q_PROPERTY(QObject* pickerList READ pickerList NOTIFY pickerChanged)
    Q_PROPERTY(QString pickerSearch READ pickerSearch NOTIFY pickerChanged)
    // The open paged picker's typed search is on its way (its box shows a mark).
    Q_PROPERTY(bool pickerSearching READ pickerSearching NOTIFY pickerSearchingChanged)
    Q_PROPERTY(int pickerMatchType READ pickerMatchType WRITE setPickerMatchType NOTIFY pickerChanged)
    Q_PROPERTY(bool pnlSearch READ searchShown NOTIFY changed)
    Q_PROPERTY(QObject* pnlSearchTypeList READ searchFields CONSTANT)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY changed)
    Q_PROPERTY(QString inpSearch READ inpSearch NOTIFY changed)
    Q_PROPERTY(kelvaro::SavedFiltersForm* savedFilters READ savedFilters CONSTANT)

public:
    // A date range may span at most this many days.
    static constexpr double MaxRangeDays = 90.0;
    inline static const QString Blue = QStringLiteral("0075FFFF");
    inline static const QString Grey = QStringLiteral("0000008A");
    inline static const QString AllTeams = QStringLiteral("All Teams");
    inline static const QString NoTags = QStringLiteral("No Tags");
    inline static const QString RangeTitle = QStringLiteral("Date range limit reached!");
    inline static const QString RangeMessage =
        QStringLiteral("Please select a date range that is within a period of 90 days.");
    inline static const QString EndBeforeStart = QStringLiteral("End date cannot be set to after the start date");

    explicit FilterForm(QObject* parent = nullptr);

    void Opened() override;
    bool StepBack() override;

    // ---- the working copy: the filter's members in a Request, the row labels beside them ----
    // `work` and `labels` hold the whole filter (what a saved filter keeps); the members below
    // them follow it.
    Request work;
    FilterLabels labels;
    bool DateExpectedStart = true;              // work.Value is kept the same
    QString textsearch;                         // work.Search as applied
    std::optional<QString> textsearchfieldtype; // none until a search is applied or reset here
    QList<SearchFieldType> searchfieldtypeList;
    std::optional<Team>& selectedTeam = labels.FilterSelectedTeam; // whose users the operator picker lists
    QList<Team> teamList;
    // The label of the row behind a picker (not Picker::None).
    QString& label(Picker p);
    const QString& label(Picker p) const;

    bool ready() const { return m_ready; }
    RecordListModel<FilterRow>* pnlRows() { return &m_rows; }
    const FilterRow* row(const QString& name) const;
    QString txtDateError() const { return m_dateError; }
    Picker picker() const { return m_picker; }
    QString pickerName() const;
    QString pickerTitle() const;
    bool pickerMulti() const;
    bool pickerSearchable() const;
    bool pickerTags() const { return m_picker == Picker::Tags || m_picker == Picker::SiteTags; }
    RecordListModel<PickRow>* pickerRows();
    QObject* pickerList() { return pickerRows(); }
    QString pickerSearch() const;
    bool pickerSearching() const;
    int pickerMatchType() const { return m_matchType; }
    void setPickerMatchType(int type);
    bool searchShown() const { return m_searchShown; }
    RecordListModel<PickRow>* searchFields() { return &m_searchFields; }
    QString searchHint() const { return m_searchHint; }
    QString inpSearch() const { return m_inpSearch; }
    FilterPagedPicker& paged(Picker p);
    SavedFiltersForm* savedFilters() { return &m_savedFilters; }

    // True when any non-empty text, lower-cased, holds the filter text lower-cased.
    static bool FilterMatchesStrings(const QString& filter, const QStringList& texts);
    // A search field's name as shown: a blank before every capital ("ItemCode" → " Item Code").
    static QString Spaced(SearchFieldType field);
    static QString NameOf(SearchFieldType field);

    // ---- the screen's handlers ----
    Q_INVOKABLE void OnFilter();
    Q_INVOKABLE void OnResetFilters();
    Q_INVOKABLE void OnBackButton();
    Q_INVOKABLE void OnClickOverdue(bool switchOn);
    Q_INVOKABLE void OnClickPending(bool switchOn);
    Q_INVOKABLE void OnDateSelectorClick(bool ExpectedStart);
    Q_INVOKABLE void OnClickAllDates(bool switchOn);
    Q_INVOKABLE void onStartDateClick();
    Q_INVOKABLE void onEndDateClick();
    // What the date picker hands back (also the tests' way in).
    void StartDateChosen(QDate date);
    void EndDateChosen(QDate date);
    Q_INVOKABLE void OnResetStartDate();
    Q_INVOKABLE void OnResetEndDate();
    Q_INVOKABLE void OnClickSearch();
    Q_INVOKABLE void OnSearchFieldChosen(int row);
    Q_INVOKABLE void OnApplySearch(const QString& text);
    Q_INVOKABLE void OnClickCloseSearch();
    Q_INVOKABLE void OnResetSearch();
    // A row tapped or its reset button, by the row's name.
    Q_INVOKABLE void OnClickRow(const QString& name);
    Q_INVOKABLE void OnResetRow(const QString& name);
    Q_INVOKABLE void LoadSync() { load(); }

    // ---- the pickers (FilterPickers.cpp) ----
    QCoro::Task<> OpenPicker(Picker p);
    Q_INVOKABLE void ClosePicker();
    void ResetPicker(Picker p);
    // An entry tapped: single choice picks it and closes; multi-choice ticks or unticks it.
    Q_INVOKABLE void OnPickRow(int row);
    // Multi-choice: the ticked entries become the selection.
    Q_INVOKABLE void OnApplyPicker();
    Q_INVOKABLE void OnSearchPicker(const QString& text);

Q_SIGNALS:
    void changed();
    void pickerChanged();
    void pickerSearchingChanged();

private:
    QCoro::Task<> load();
    void copyFromGlobals();
    void followWorkingCopy();
    void savedFilterTaken();
    void refreshRows();
    QList<FilterRow> buildRows() const;
    void setDateError(const QString& text);
    bool dateChosenTooFar(const QString& other, QDate chosen, bool chosenIsStart);
    void refreshSearchFields();
    void setSearchHint(SearchFieldType field);
    void resetOperator();
    std::optional<Team> allTeamsEntry() const;
    void fillLookup(const QString& search);
    void applyMulti();
    void showPicker(Picker p);
    Picker pickerOfRow(const QString& name) const;

    bool m_ready = false;
    RecordListModel<FilterRow> m_rows;
    RecordListModel<PickRow> m_lookup;
    RecordListModel<PickRow> m_searchFields;
    FilterPagedPicker m_sites;
    FilterPagedPicker m_sourceSites;
    FilterPagedPicker m_items;
    QString m_dateError;
    Picker m_picker = Picker::None;
    QString m_lookupSearch;
    int m_matchType = 0;
    bool m_searchShown = false;
    QString m_searchHint;
    QString m_inpSearch;
    SavedFiltersForm m_savedFilters; // last: it points into the working copy, so it goes first
};

} // namespace kelvaro
