#pragma once

#include "ListModelBase.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kelvaro {

// One cell of the day grid.
struct CalendarCell {
    QDate date;
    bool inMonth = false; // of the month shown, not a neighbour's
    bool weekend = false; // Saturday or Sunday
};

// The month calendar behind a date field: a grid of whole weeks from Sunday with the neighbouring
// months' days around the month shown, a month chooser, today and no date. It finishes with a date
// (the null date for "no date") handed to the caller of Show; the back key hides it with no result.
class CalendarForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QObject* pnlDays READ pnlDays CONSTANT)
    Q_PROPERTY(QStringList headings READ headings CONSTANT)
    Q_PROPERTY(QStringList monthNames READ monthNames CONSTANT)
    Q_PROPERTY(QString txtMonth READ txtMonth NOTIFY rendered)
    Q_PROPERTY(QString txtYear READ txtYear NOTIFY rendered)
    Q_PROPERTY(bool pnlMonths READ pnlMonths NOTIFY rendered)
    Q_PROPERTY(QDate selectedDate READ selectedDate WRITE setSelectedDate NOTIFY rendered)
    Q_PROPERTY(QDate DisplayMonth READ displayMonth NOTIFY rendered)
    // Text colours as RRGGBBAA texts, parsed once here.
    Q_PROPERTY(QString ColorDate READ colorDate WRITE setColorDate NOTIFY rendered)
    Q_PROPERTY(QString ColorDateWeekend READ colorDateWeekend WRITE setColorDateWeekend NOTIFY rendered)
    Q_PROPERTY(QString ColorDatePrevNextMonth READ colorDatePrevNextMonth WRITE setColorDatePrevNextMonth
                   NOTIFY rendered)
    Q_PROPERTY(QString ColorDateWeekendPrevNextMonth READ colorDateWeekendPrevNextMonth WRITE
                   setColorDateWeekendPrevNextMonth NOTIFY rendered)
    Q_PROPERTY(QString ColorSelectedDate READ colorSelectedDate WRITE setColorSelectedDate NOTIFY rendered)

public:
    using DateClicked = std::function<void(QDate)>;

    explicit CalendarForm(QObject* parent = nullptr);
    ~CalendarForm() override;

    // The cells of the month holding `month`: from the Sunday on or before its first day to the
    // Saturday after its last day (a whole week of the next month when that starts on a Sunday).
    static QList<CalendarCell> MonthCells(QDate month);

    // Opens the calendar on `selected` (null: no date, the month of today shown).
    void Show(QDate selected, DateClicked dateClicked);
    Q_INVOKABLE void show(QDate selected) { Show(selected, {}); }

    Q_INVOKABLE void PrevMonthClick();
    Q_INVOKABLE void NextMonthClick();
    Q_INVOKABLE void MonthClick();                  // shows or hides the month chooser
    Q_INVOKABLE void MonthItemClick(int month);     // 0-based, of the year shown
    Q_INVOKABLE void TodayClick();
    Q_INVOKABLE void ClearClick();
    Q_INVOKABLE void DateClick(const QString& name); // a cell's name, "yyyy-MM-dd"
    // The back key: hides the calendar without a result. False when it was not shown.
    Q_INVOKABLE bool Back();

    // The calendar shown most recently, if one is shown: the back key closes it first.
    static CalendarForm* Front();

    bool shown() const { return m_shown; }
    RecordListModel<CalendarCell>* pnlDays() { return &m_days; }
    QStringList headings() const;
    QStringList monthNames() const;
    QString txtMonth() const;
    QString txtYear() const;
    bool pnlMonths() const { return m_monthsShown; }
    QDate selectedDate() const { return m_selected; }
    void setSelectedDate(QDate date);
    QDate displayMonth() const { return m_month; }

    // Today, for the marks and the today button; the clock's date unless a test sets it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    QString colorDate() const { return m_colours[0]; }
    QString colorDateWeekend() const { return m_colours[1]; }
    QString colorDatePrevNextMonth() const { return m_colours[2]; }
    QString colorDateWeekendPrevNextMonth() const { return m_colours[3]; }
    QString colorSelectedDate() const { return m_colours[4]; }
    void setColorDate(const QString& c) { setColour(0, c); }
    void setColorDateWeekend(const QString& c) { setColour(1, c); }
    void setColorDatePrevNextMonth(const QString& c) { setColour(2, c); }
    void setColorDateWeekendPrevNextMonth(const QString& c) { setColour(3, c); }
    void setColorSelectedDate(const QString& c) { setColour(4, c); }

    // The text colour of a cell, with the selected date given.
    QColor CellColour(const CalendarCell& cell) const;

Q_SIGNALS:
    void shownChanged();
    void rendered();
    // Every result, also the ones handed to Show's action.
    void dateClicked(QDate date);

private:
    void render();
    void finish(QDate date);
    void hide();
    void setColour(int which, const QString& text);

    RecordListModel<CalendarCell> m_days;
    QDate m_selected;
    QDate m_month;
    bool m_shown = false;
    bool m_monthsShown = false;
    DateClicked m_dateClicked;
    QString m_colours[5];
    QColor m_parsed[5];
};

// The date field: shows its date in DateFormat, or its placeholder when there is none (the null
// date); pressed, it opens its calendar on that date and takes the result.
class DateSelectForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDate Date READ date WRITE setDate NOTIFY changed)
    Q_PROPERTY(QString DateFormat READ dateFormat WRITE setDateFormat NOTIFY changed)
    Q_PROPERTY(CalendarForm* calendarForm READ calendarForm WRITE setCalendarForm NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool placeholderShown READ placeholderShown NOTIFY changed)

public:
    explicit DateSelectForm(QObject* parent = nullptr) : QObject(parent) {}

    QDate date() const { return m_date; }
    void setDate(QDate date);
    QString dateFormat() const { return m_format; }
    void setDateFormat(const QString& format);
    CalendarForm* calendarForm() const { return m_calendar; }
    void setCalendarForm(CalendarForm* calendar);
    QString text() const;
    bool placeholderShown() const { return !m_date.isValid(); }

    Q_INVOKABLE void ButtonClick();
    Q_INVOKABLE void CallBack(QDate date) { setDate(date); }

Q_SIGNALS:
    void changed();
    // The user chose a date (or no date) on the calendar.
    void picked(QDate date);

private:
    QDate m_date;
    QString m_format = QStringLiteral("dd/MM/yyyy");
    CalendarForm* m_calendar = nullptr;
};

} // namespace kelvaro
