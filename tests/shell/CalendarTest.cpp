// The month calendar and the date field: the grid of whole weeks from Sunday, the marks and
// colours, moving between months, and the results (a day, today, no date, or none on back); then
// the same through the QML component, offscreen.
#include "shell/CalendarForm.h"

#include "display/Culture.h"
#include "testing/QmlWindow.h"
#include "testing/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(KelvaroleadPlugin)

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

QStringList cellNames(const CalendarForm& form) {
    auto& days = *const_cast<CalendarForm&>(form).pnlDays();
    QStringList names;
    for (int row = 0; row < days.rowCount(); ++row)
        names.append(days.data(days.index(row), Qt::UserRole + 1).toString());
    return names;
}

QVariant cellRole(CalendarForm& form, const QString& name, const QByteArray& role) {
    auto& days = *form.pnlDays();
    const int r = days.roleNames().key(role);
    for (int row = 0; row < days.rowCount(); ++row)
        if (days.data(days.index(row), Qt::UserRole + 1).toString() == name) return days.data(days.index(row), r);
    return {};
}

TEST(Calendar, WeeksRunFromSundayWithTheNeighbouringMonthsDays) {
    struct Case {
        QDate month;
        QString first, last; // of the grid
        int cells;
    };
    const Case cases[] = {
        // Starts on a Friday of a leap year: the last five days of February lead, April's first six trail.
        {QDate(2024, 3, 13), "2024-02-25", "2024-04-06", 42},
        // Starts on a Sunday (no leading days) and ends on a Saturday (a whole week of March after it).
        {QDate(2015, 2, 1), "2015-02-01", "2015-03-07", 35},
        // Ends on a Saturday: December starts on a Sunday and gives seven days.
        {QDate(2024, 11, 30), "2024-10-27", "2024-12-07", 42},
        // Across the year's end.
        {QDate(2022, 12, 5), "2022-11-27", "2023-01-07", 42},
    };
    for (const Case& c : cases) {
        const QList<CalendarCell> cells = CalendarForm::MonthCells(c.month);
        ASSERT_EQ(cells.size(), c.cells) << c.month.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(cells.first().date.toString(Qt::ISODate), c.first) << c.month.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(cells.last().date.toString(Qt::ISODate), c.last) << c.month.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(cells.first().date.dayOfWeek(), Qt::Sunday);
        int inMonth = 0;
        for (const CalendarCell& cell : cells) {
            inMonth += cell.inMonth;
            EXPECT_EQ(cell.inMonth, cell.date.month() == c.month.month()) << cell.date.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(cell.weekend, cell.date.dayOfWeek() >= Qt::Saturday) << cell.date.toString(Qt::ISODate).toStdString();
        }
        EXPECT_EQ(inMonth, c.month.daysInMonth());
    }
}

class CalendarFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        Culture::setCurrent(Culture(QLocale(QLocale::English, QLocale::UnitedKingdom)));
        form.today = [] { return QDate(2024, 3, 13); }; // a Wednesday
    }
    CalendarForm form;
    QAbstractItemModelTester tester{form.pnlDays(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(CalendarFormTest, OpensOnTheSelectedMonthOrTodaysAndMovesWithoutGatheringCells) {
    form.Show(QDate(), {});
    EXPECT_TRUE(form.shown());
    EXPECT_EQ(form.displayMonth(), QDate(2024, 3, 1));
    EXPECT_EQ(form.txtMonth(), QStringLiteral("March"));
    EXPECT_EQ(form.txtYear(), QStringLiteral("2024"));
    const QStringList march = cellNames(form);
    ASSERT_EQ(march.size(), 42);

    form.NextMonthClick();
    EXPECT_EQ(form.txtMonth(), QStringLiteral("April"));
    EXPECT_EQ(cellNames(form).first(), QStringLiteral("2024-03-31"));
    form.PrevMonthClick();
    EXPECT_EQ(cellNames(form), march);

    // The month chooser shows a month of the year shown and goes away.
    form.MonthClick();
    EXPECT_TRUE(form.pnlMonths());
    EXPECT_EQ(form.monthNames().size(), 12);
    EXPECT_EQ(form.monthNames().at(8), QStringLiteral("Sept"));
    form.MonthItemClick(1);
    EXPECT_FALSE(form.pnlMonths());
    EXPECT_EQ(form.displayMonth(), QDate(2024, 2, 1));
    EXPECT_EQ(cellNames(form).size(), 35);

    form.Show(QDate(2019, 12, 31), {});
    EXPECT_EQ(form.displayMonth(), QDate(2019, 12, 1));
    EXPECT_EQ(form.headings(), (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
}

TEST_F(CalendarFormTest, TodayAndTheSelectionAreMarkedAndCellsTakeTheirColours) {
    form.setColorDate(QStringLiteral("111111FF"));
    form.setColorDateWeekend(QStringLiteral("222222FF"));
    form.setColorDatePrevNextMonth(QStringLiteral("333333FF"));
    form.setColorDateWeekendPrevNextMonth(QStringLiteral("444444FF"));
    form.setColorSelectedDate(QStringLiteral("555555FF"));
    form.Show(QDate(2024, 3, 5), {});
    const auto colour = [&](const char* name) { return cellRole(form, name, "textColor").value<QColor>().name(); };
    EXPECT_EQ(colour("2024-03-14"), QStringLiteral("#111111")); // Thursday
    EXPECT_EQ(colour("2024-03-16"), QStringLiteral("#222222")); // Saturday
    EXPECT_EQ(colour("2024-02-26"), QStringLiteral("#333333")); // Monday of February
    EXPECT_EQ(colour("2024-04-06"), QStringLiteral("#444444")); // Saturday of April
    EXPECT_EQ(colour("2024-03-05"), QStringLiteral("#555555")); // the selection
    EXPECT_TRUE(cellRole(form, "2024-03-05", "txtSelected").toBool());
    EXPECT_FALSE(cellRole(form, "2024-03-06", "txtSelected").toBool());
    EXPECT_TRUE(cellRole(form, "2024-03-13", "txtMessage").toBool());
    EXPECT_FALSE(cellRole(form, "2024-03-12", "txtMessage").toBool());

    // Today shown as a neighbour's day carries no mark; the selection does.
    form.Show(QDate(2024, 4, 2), {});
    form.PrevMonthClick();
    form.PrevMonthClick();
    EXPECT_FALSE(cellRole(form, "2024-03-13", "txtMessage").toBool());
    form.NextMonthClick();
    form.NextMonthClick();
    EXPECT_TRUE(cellRole(form, "2024-04-02", "txtSelected").toBool());
}

TEST_F(CalendarFormTest, ItFinishesWithADayTodayOrNoDateAndBackGivesNothing) {
    std::optional<QDate> result;
    const auto open = [&](QDate selected) {
        result.reset();
        form.Show(selected, [&](QDate d) { result = d; });
    };

    // A neighbouring month's day is the result as it is, without switching months first.
    open(QDate(2024, 3, 20));
    form.DateClick(QStringLiteral("2024-04-03"));
    EXPECT_EQ(result, QDate(2024, 4, 3));
    EXPECT_FALSE(form.shown());

    open(QDate(2024, 3, 20));
    form.TodayClick();
    EXPECT_EQ(result, QDate(2024, 3, 13));

    open(QDate(2024, 3, 20));
    form.ClearClick();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->isValid());

    open(QDate(2024, 3, 20));
    EXPECT_EQ(CalendarForm::Front(), &form);
    EXPECT_TRUE(form.Back());
    EXPECT_FALSE(result);
    EXPECT_FALSE(form.shown());
    EXPECT_EQ(CalendarForm::Front(), nullptr);
    EXPECT_FALSE(form.Back());
    form.DateClick(QStringLiteral("not a date"));
    EXPECT_FALSE(result);
}

TEST_F(CalendarFormTest, TheDateFieldShowsItsPlaceholderUntilADateIsChosen) {
    DateSelectForm field;
    field.setCalendarForm(&form);
    EXPECT_TRUE(field.placeholderShown());
    EXPECT_EQ(field.text(), QString());

    field.ButtonClick();
    ASSERT_TRUE(form.shown());
    EXPECT_EQ(form.displayMonth(), QDate(2024, 3, 1));
    form.TodayClick();
    EXPECT_FALSE(field.placeholderShown());
    EXPECT_EQ(field.text(), QStringLiteral("13/03/2024"));

    field.ButtonClick();
    EXPECT_EQ(form.selectedDate(), QDate(2024, 3, 13));
    form.ClearClick();
    EXPECT_TRUE(field.placeholderShown());

    field.setDateFormat(QStringLiteral("d MMM yyyy"));
    field.CallBack(QDate(2024, 1, 2));
    EXPECT_EQ(field.text(), QStringLiteral("2 Jan 2024"));
}

// The component as a screen file places it: pressing the field opens the calendar, pressing a cell
// there puts its date in the field, and clear brings the placeholder back.
TEST(DateSelectQml, PressingTheFieldAndADayFillsItAndClearEmptiesIt) {
    Culture::setCurrent(Culture(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    const QmlWindow qml(R"(
        import QtQuick
        import QtQuick.Controls
        import Kelvarolead
        ApplicationWindow {
            width: 390; height: 780; visible: true
            DateSelect { objectName: "field"; x: 16; y: 16; width: 300; placeholder: "Any day" }
        })");
    ASSERT_TRUE(qml.window) << qml.error.toStdString();
    QQuickItem* field = qml.find(QStringLiteral("field"));
    ASSERT_TRUE(field);
    auto* select = field->property("form").value<DateSelectForm*>();
    auto* calendar = field->property("calendar").value<CalendarForm*>();
    ASSERT_TRUE(select && calendar);
    const QDate today = QDate::currentDate();
    calendar->today = [today] { return today; };

    const auto shownText = [&](const char* name) {
        QQuickItem* label = field->findChild<QQuickItem*>(QLatin1String(name));
        return label && label->isVisible() ? label->property("text").toString() : QString();
    };

    EXPECT_EQ(shownText("PlaceholderComponent"), QStringLiteral("Any day"));
    ASSERT_TRUE(qml.press(field));
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->shown() && qml.find(QStringLiteral("pnlDays")); }, 2000));
    QTest::qWait(400); // the popup's opening transition
    qml.picture(QStringLiteral("calendar"));
    const QDate first(today.year(), today.month(), 1);
    ASSERT_TRUE(qml.press(first.toString(Qt::ISODate)));
    EXPECT_FALSE(calendar->shown());
    EXPECT_EQ(select->date(), first);
    EXPECT_EQ(shownText("TextComponent"), first.toString(QStringLiteral("dd/MM/yyyy")));

    QTest::qWait(400); // the popup's closing transition
    ASSERT_TRUE(qml.press(field));
    ASSERT_TRUE(calendar->shown());
    QTest::qWait(400);
    ASSERT_TRUE(qml.press(QStringLiteral("btnClear")));
    EXPECT_FALSE(calendar->shown());
    EXPECT_TRUE(select->placeholderShown());
    EXPECT_EQ(shownText("PlaceholderComponent"), QStringLiteral("Any day"));
    EXPECT_TRUE(qml.warnings.isEmpty()) << qml.warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
