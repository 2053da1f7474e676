/*
 * Shows one month as a grid of day cells and turns a click into a date. Moving to another month or
 * setting the selection changes m_month or m_selected, then render() rebuilds the rows and emits
 * rendered(). A result goes through finish(), which hides the calendar, runs the action given to
 * Show and emits dateClicked, while Back() drops that action. Shown calendars sit in one shared
 * list, from which Front() takes the latest. DateSelectForm holds a date and opens the calendar it
 * points to.
 */
#include "CalendarForm.h"

#include "display/Culture.h"
#include "display/UiHelper.h"

#include <QList>
#include <QPointer>

namespace kelvaro {

namespace {

// The cells' names are written and DateClick reads them with this one pattern, so a name handed
// back gives the same date.
const QString CellNamePattern = QStringLiteral("yyyy-MM-dd");

// The calendars shown, the most recent last.
QList<CalendarForm*>& shownCalendars() {
    static QList<CalendarForm*> list;
    return list;
}

int weekdayFromSunday(QDate date) {
    return date.dayOfWeek() % 7; // Qt counts Monday 1 to Sunday 7
}

} // namespace

CalendarForm::CalendarForm(QObject* parent)
    : QObject(parent),
      m_days({
          {"name", [](const CalendarCell& c) { return QVariant(c.date.toString(CellNamePattern)); }},
          {"day", [](const CalendarCell& c) { return QVariant(c.date.day()); }},
          {"inMonth", [](const CalendarCell& c) { return QVariant(c.inMonth); }},
          {"textColor", [this](const CalendarCell& c) { return QVariant(CellColour(c)); }},
          {"txtMessage", [this](const CalendarCell& c) { return QVariant(c.inMonth && c.date == today()); }},
          {"txtSelected", [this](const CalendarCell& c) { return QVariant(c.date == m_selected); }},
      }) {
    // m_days has no rows yet, so setColour() only stores and parses here; the first render() waits
    // until m_month is set.
    setColorDate(QStringLiteral("212121FF"));
    setColorDateWeekend(QStringLiteral("D32F2FFF"));
    setColorDatePrevNextMonth(QStringLiteral("BDBDBDFF"));
    setColorDateWeekendPrevNextMonth(QStringLiteral("EF9A9AFF"));
    setColorSelectedDate(QStringLiteral("FFFFFFFF"));
    m_month = QDate(today().year(), today().month(), 1);
    render();
}

CalendarForm::~CalendarForm() {
    // Front() hands out raw pointers from the list, so a destroyed calendar must not stay in it.
    shownCalendars().removeAll(this);
}

QList<CalendarCell> CalendarForm::MonthCells(QDate month) {
    const QDate first(month.year(), month.month(), 1);
    const QDate next = first.addMonths(1);
    // From 1 to 7, never 0. May 2024 starts on a Wednesday and June on a Saturday: 3 leading days,
    // 31 of the month and 7 - 6 = 1 trailing make 35 cells.
    const int trailing = 7 - weekdayFromSunday(next);
    QList<CalendarCell> cells;
    for (QDate d = first.addDays(-weekdayFromSunday(first)); d < next.addDays(trailing); d = d.addDays(1)) {
        const int weekday = weekdayFromSunday(d);
        cells.append({d, d >= first && d < next, weekday == 0 || weekday == 6});
    }
    return cells;
}

void CalendarForm::Show(QDate selected, DateClicked dateClicked) {
    m_dateClicked = std::move(dateClicked);
    m_monthsShown = false;
    setSelectedDate(selected);
    // Removing first keeps each calendar in the list once and moves one that is shown again to the
    // end.
    shownCalendars().removeAll(this);
    shownCalendars().append(this);
    if (!m_shown) {
        m_shown = true;
        Q_EMIT shownChanged();
    }
}

void CalendarForm::setSelectedDate(QDate date) {
    m_selected = date;
    const QDate shownDay = date.isValid() ? date : today();
    m_month = QDate(shownDay.year(), shownDay.month(), 1);
    render();
}

void CalendarForm::PrevMonthClick() {
    m_month = m_month.addMonths(-1);
    render();
}

void CalendarForm::NextMonthClick() {
    m_month = m_month.addMonths(1);
    render();
}

void CalendarForm::MonthClick() {
    m_monthsShown = !m_monthsShown;
    // The days stay the same, so the rows are not rebuilt; the signal alone refreshes pnlMonths.
    Q_EMIT rendered();
}

void CalendarForm::MonthItemClick(int month) {
    m_monthsShown = false;
    // QDate counts months from 1, so 0 becomes January. A number outside 0 to 11 just closes the
    // chooser.
    if (month >= 0 && month < 12) m_month = QDate(m_month.year(), month + 1, 1);
    render();
}

void CalendarForm::TodayClick() {
    finish(today());
}

void CalendarForm::ClearClick() {
    finish(QDate());
}

void CalendarForm::DateClick(const QString& name) {
    const QDate date = QDate::fromString(name, CellNamePattern);
    if (date.isValid()) finish(date);
}

bool CalendarForm::Back() {
    if (!m_shown) return false;
    m_dateClicked = {};
    hide();
    return true;
}

CalendarForm* CalendarForm::Front() {
    return shownCalendars().isEmpty() ? nullptr : shownCalendars().last();
}

QStringList CalendarForm::headings() const {
    return {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
            QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
}

QStringList CalendarForm::monthNames() const {
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names.append(Culture::current().format(QDate(2000, m, 1), u"MMM"));
    return names;
}

QString CalendarForm::txtMonth() const {
    return Culture::current().format(m_month, u"MMMM");
}

QString CalendarForm::txtYear() const {
    return Culture::current().format(m_month, u"yyyy");
}

QColor CalendarForm::CellColour(const CalendarCell& cell) const {
    // The selected date's colour wins over the others. Otherwise weekend adds 1 and a neighbouring
    // month adds 2, so a Saturday of the next month takes 1 + 2 = 3, the index
    // setColorDateWeekendPrevNextMonth writes.
    if (cell.date == m_selected) return m_parsed[4];
    return m_parsed[(cell.weekend ? 1 : 0) + (cell.inMonth ? 0 : 2)];
}

void CalendarForm::render() {
    m_days.setRows(MonthCells(m_month));
    Q_EMIT rendered();
}

void CalendarForm::finish(QDate date) {
    // The action is taken out before anything is signalled or called, so it runs at most once, and
    // a Show() made from inside it keeps its own new action.
    DateClicked action = std::move(m_dateClicked);
    m_dateClicked = {};
    hide();
    if (action) action(date);
    Q_EMIT dateClicked(date);
}

void CalendarForm::hide() {
    shownCalendars().removeAll(this);
    m_monthsShown = false;
    if (m_shown) {
        m_shown = false;
        Q_EMIT shownChanged();
    }
    Q_EMIT rendered();
}

void CalendarForm::setColour(int which, const QString& text) {
    m_colours[which] = text;
    m_parsed[which] = UiHelper::ColorFromHexString(text);
    if (m_days.rowCount() > 0) render();
}

void DateSelectForm::setDate(QDate date) {
    if (date == m_date) return;
    m_date = date;
    Q_EMIT changed();
}

void DateSelectForm::setDateFormat(const QString& format) {
    m_format = format;
    Q_EMIT changed();
}

void DateSelectForm::setCalendarForm(CalendarForm* calendar) {
    m_calendar = calendar;
    Q_EMIT changed();
}

QString DateSelectForm::text() const {
    return m_date.isValid() ? Culture::current().format(m_date, m_format) : QString();
}

void DateSelectForm::ButtonClick() {
    if (!m_calendar) return;
    // The field may be gone by the time a date is chosen, hence the QPointer. Choosing the date
    // already held emits picked() but not changed(), as setDate() ignores an equal date.
    m_calendar->Show(m_date, [self = QPointer(this)](QDate date) {
        if (!self) return;
        self->CallBack(date);
        Q_EMIT self->picked(date);
    });
}

} // namespace kelvaro
