// The search fields that ask the service, typed into key by key in the main window while the
// answers are slow: every key stays in the field, the field keeps the focus, no modal spinner covers
// the screen, and the last request asks for the whole text. The filter's pickers each keep a search
// text of their own, and the spinner leaves the focus where the user had it.
#include "QmlScreenFixture.h"

#include "demo/Faults.h"
#include "screens/filter/FilterForm.h"
#include "screens/jobs/JobsForm.h"
#include "screens/stock/ItemsForm.h"

// The QML module is imported once for this program, in ScreenQmlTest.cpp.

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class SearchQmlTest : public QmlScreenTest {
protected:
    void SetUp() override {
        QmlScreenTest::SetUp();
        if (HasFatalFailure()) return;
        QObject::connect(&qmlKit, &QmlWidgetKit::spinnerChanged, [this] {
            if (qmlKit.IsSpinnerShown()) spinnerShown = true;
        });
    }

    // The Search of every request to the route since the requests were last cleared.
    QStringList searchesSent(const QString& route) const {
        QStringList out;
        for (const auto& r : service->requests())
            if (r.path.endsWith(QStringLiteral("/api/") + route))
                out.append(json::read<Request>(r.body)->Search);
        return out;
    }
    // Taps the field, then types the text a key at a time, a person's pace apart.
    void typeInto(QQuickItem* field, const QString& text) {
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(field));
        for (const QChar c : text)
            QTest::keyClick(window, char(c.toLatin1()), Qt::NoModifier, 40);
    }
    void tap(QQuickItem* item) { QTest::mouseClick(window, Qt::LeftButton, {}, centre(item)); }

    // The filter screen over a list screen already open, ready.
    FilterForm* openFilter() {
        shell->managerForm().OnFilter();
        auto* filter = qobject_cast<FilterForm*>(shell->scenes().Form(scene::Filter));
        EXPECT_TRUE(filter);
        if (filter) {
            EXPECT_TRUE(waitFor([filter] { return filter->ready() && !filter->busy(); }));
        }
        settle(300);
        return filter;
    }
    // Taps a row of the filter screen and waits for its picker's rows.
    void openPicker(FilterForm* filter, const QString& row, const QString& picker) {
        QQuickItem* entry = findShown(sceneItem(scene::Filter), row);
        ASSERT_TRUE(entry) << row.toStdString();
        tap(entry);
        ASSERT_TRUE(waitFor([&] {
            return filter->pickerName() == picker && !filter->busy() &&
                   filter->pickerRows()->rowCount() > 0 && !filter->pickerRows()->loading();
        }));
        settle(200);
    }
    void closePicker(FilterForm* filter) {
        tap(findShown(sceneItem(scene::Filter), QStringLiteral("btnClosePicker")));
        ASSERT_TRUE(waitFor([&] { return filter->picker() == Picker::None; }));
        settle(200);
    }
    QQuickItem* pickerField() {
        return findShown(sceneItem(scene::Filter), QStringLiteral("inpPickerSearch"));
    }

    bool spinnerShown = false;
};

TEST_F(SearchQmlTest, TheStockSearchKeepsEveryKeyTypedWhileItsAnswersAreSlow) {
    window->resize(390, 780);
    filterAllDates(globals);
    auto* items = openScene<ItemsForm>(scene::Items);
    ASSERT_TRUE(items);
    QQuickItem* field = findShown(sceneItem(scene::Items), QStringLiteral("inpSearch"));
    ASSERT_TRUE(field);

    const QString route = QStringLiteral("Items/GetStockTotalHoldings");
    service->addFault(*demo::parseFault(route + QStringLiteral("=slow")));
    service->clearRequests();
    spinnerShown = false;
    typeInto(field, QStringLiteral("Ball Valve"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Ball Valve"));
    EXPECT_TRUE(field->hasActiveFocus());
    // The first text's answer is still on its way: the field says so, the screen stays usable.
    EXPECT_TRUE(items->pnlScroll()->loading());
    EXPECT_TRUE(findShown(sceneItem(scene::Items), QStringLiteral("icoSearching")));
    EXPECT_FALSE(spinnerShown);
    snap(QStringLiteral("stock-searching"));

    service->clearFaults();
    ASSERT_TRUE(waitFor([&] { return !items->busy() && !items->pnlScroll()->loading(); }));
    settle(200);
    const QStringList sent = searchesSent(route);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last(), QStringLiteral("Ball Valve"));
    EXPECT_EQ(sent.size(), 2)
        << sent.join(QLatin1Char('|')).toStdString(); // the first key's, then the whole text
    ASSERT_GT(items->itemList().size(), 0);
    for (const AnswerItem& a : items->itemList())
        EXPECT_TRUE(a.ItemName.startsWith(QStringLiteral("Ball Valve"))) << a.ItemName.toStdString();
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Ball Valve"));
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_FALSE(findShown(sceneItem(scene::Items), QStringLiteral("icoSearching")));
    EXPECT_FALSE(spinnerShown);
}

// The filter's paged pickers, each searched on the service: the item picker of the jobs filter and
// the site picker of the stock filter.
TEST_F(SearchQmlTest, ThePagedPickersKeepEveryKeyTypedWhileTheirAnswersAreSlow) {
    struct Case {
        const char* screen;
        const char* row;
        const char* picker;
        const char* route;
        const char* typed;
    };
    const Case cases[] = {
        {"JobsScene", "pnlContentItem", "Item", "Items/GetItemsFiltered", "it002"}, // searched by code
        {"ItemsScene", "pnlContentSite", "Site", "Sites/GetSites", "depot"},
    };
    window->resize(420, 1300); // every row of the filter in view
    filterAllDates(globals);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker);
        const QString screen = QString::fromLatin1(c.screen), route = QString::fromLatin1(c.route),
                      typed = QString::fromLatin1(c.typed);
        shell->scenes().OpenAlone(screen);
        ASSERT_TRUE(waitFor([&] { return !qmlKit.IsSpinnerShown() && shell->scenes().Top() == screen; }));
        FilterForm* filter = openFilter();
        ASSERT_TRUE(filter);
        openPicker(filter, QString::fromLatin1(c.row), QString::fromLatin1(c.picker));
        QQuickItem* field = pickerField();
        ASSERT_TRUE(field);

        service->addFault(*demo::parseFault(route + QStringLiteral("=slow")));
        service->clearRequests();
        spinnerShown = false;
        typeInto(field, typed);
        EXPECT_EQ(field->property("text").toString(), typed);
        EXPECT_TRUE(field->hasActiveFocus());
        EXPECT_TRUE(filter->pickerRows()->loading() || filter->paged(filter->picker()).syncing());
        EXPECT_TRUE(findShown(sceneItem(scene::Filter), QStringLiteral("icoPickerSearching")));
        EXPECT_FALSE(spinnerShown);
        snap(QStringLiteral("picker-searching-%1").arg(QString::fromLatin1(c.picker)));

        service->clearFaults();
        FilterPagedPicker& paged = filter->paged(filter->picker());
        ASSERT_TRUE(waitFor([&] { return !paged.syncing() && !paged.model()->loading(); }));
        settle(200);
        const QStringList sent = searchesSent(route);
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.last(), typed);
        ASSERT_GT(paged.model()->rowCount(), 0);
        for (const PickRow& r : paged.model()->rows())
            EXPECT_TRUE(r.text.contains(typed, Qt::CaseInsensitive)) << r.text.toStdString();
        EXPECT_EQ(field->property("text").toString(), typed);
        EXPECT_TRUE(field->hasActiveFocus());
        EXPECT_FALSE(spinnerShown);
        filter->OnBackButton();
        settle(200);
    }
}

// What is typed into one picker stays with it: the next picker opens with an empty box over its
// whole list, and so does the same picker opened again.
TEST_F(SearchQmlTest, EachPickerOpensWithAnEmptySearchOverItsWholeList) {
    window->resize(420, 1300);
    filterAllDates(globals);
    openScene<JobsForm>(scene::Jobs);
    FilterForm* filter = openFilter();
    ASSERT_TRUE(filter);

    openPicker(filter, QStringLiteral("pnlContentItem"), QStringLiteral("Item"));
    const int allItems = filter->pickerRows()->rowCount();
    typeInto(pickerField(), QStringLiteral("Ball"));
    FilterPagedPicker& items = filter->paged(Picker::Item);
    ASSERT_TRUE(waitFor([&] { return !items.syncing() && !items.model()->loading(); }));
    ASSERT_LT(items.model()->rowCount(), allItems);
    closePicker(filter);

    openPicker(filter, QStringLiteral("pnlContentEvaluation"), QStringLiteral("Checklist"));
    EXPECT_EQ(pickerField()->property("text").toString(), QString());
    EXPECT_EQ(filter->pickerRows()->rowCount(), sync().lookups.evaluations->size());
    typeInto(pickerField(), QStringLiteral("Fire"));
    EXPECT_EQ(pickerField()->property("text").toString(), QStringLiteral("Fire"));
    const int fire = filter->pickerRows()->rowCount();
    EXPECT_LT(fire, sync().lookups.evaluations->size());
    for (const PickRow& r : filter->pickerRows()->rows())
        EXPECT_TRUE(r.text.contains(QStringLiteral("fire"), Qt::CaseInsensitive) ||
                    r.detail.contains(QStringLiteral("fire"), Qt::CaseInsensitive))
            << r.text.toStdString();
    closePicker(filter);

    openPicker(filter, QStringLiteral("pnlContentProject"), QStringLiteral("Project"));
    EXPECT_EQ(pickerField()->property("text").toString(), QString());
    EXPECT_EQ(filter->pickerRows()->rowCount(), sync().lookups.projects->size());
    closePicker(filter);

    // The item picker again: its box empty, its rows those of no search.
    service->clearRequests();
    openPicker(filter, QStringLiteral("pnlContentItem"), QStringLiteral("Item"));
    EXPECT_EQ(pickerField()->property("text").toString(), QString());
    EXPECT_EQ(filter->pickerRows()->rowCount(), allItems);
    const QStringList sent = searchesSent(QStringLiteral("Items/GetItemsFiltered"));
    EXPECT_EQ(sent, QStringList{QString()});
}

// The spinner keeps keys from the screen under it, but not from a field the user is typing in, and
// once it goes the focus is where it was.
TEST_F(SearchQmlTest, TheSpinnerLeavesTheFocusWhereTheUserHadIt) {
    window->resize(390, 780);
    auto* items = openScene<ItemsForm>(scene::Items);
    ASSERT_TRUE(items);
    QQuickItem* field = findShown(sceneItem(scene::Items), QStringLiteral("inpSearch"));
    QQuickItem* list = findShown(sceneItem(scene::Items), QStringLiteral("pnlScroll"));
    ASSERT_TRUE(field && list);
    QQuickItem* spinner = window->findChild<QQuickItem*>(QStringLiteral("pnlSpinner"));
    ASSERT_TRUE(spinner);

    for (QQuickItem* focused : {field, list}) {
        const bool typing = focused == field;
        SCOPED_TRACE(typing ? "a field" : "a list");
        focused->forceActiveFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(focused->hasActiveFocus());
        qmlKit.SetSpinnerShown(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(spinner->isVisible());
        EXPECT_EQ(focused->hasActiveFocus(), typing);
        EXPECT_EQ(spinner->hasActiveFocus(), !typing);
        qmlKit.SetSpinnerShown(false);
        QCoreApplication::processEvents();
        EXPECT_FALSE(spinner->isVisible());
        EXPECT_TRUE(focused->hasActiveFocus());
    }
}

} // namespace
