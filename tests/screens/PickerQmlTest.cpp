// The filter's pickers in the main window, worked as a user works them: each lookup picker opened
// from its row, searched where it has a box, a value chosen (ticked and applied for the
// transaction types) and the filter applied, down to the request the list underneath then sends;
// the paged site and item pickers dragged past their first page of 50, in order throughout, shown
// from the top after a search, an item found by its name; the team picker's mark on its choice.
#include "QmlScreenFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "display/Culture.h"
#include "screens/filter/FilterForm.h"
#include "records/json/Json.h"
#include "screens/jobs/JobsForm.h"
#include "screens/stock/ItemsForm.h"

#include <QCollator>

#include <functional>

// The QML module is imported once for this program, in ScreenQmlTest.cpp.

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class PickerQmlTest : public QmlScreenTest {
protected:
    // A company of more than a page of sites and of items.
    demo::DemoSettings serviceSettings() const override {
        auto settings = QmlScreenTest::serviceSettings();
        settings.scale = 1;
        return settings;
    }
    void tapOn(QQuickItem* item) { QTest::mouseClick(window, Qt::LeftButton, {}, centre(item)); }
    QQuickItem* inFilter(const QString& name) { return findShown(sceneItem(scene::Filter), name); }
    FilterForm* filterForm() { return sceneForm<FilterForm>(scene::Filter); }

    // The bodies of the requests to the route since the requests were last cleared.
    QList<Request> sent(const QString& route) const {
        QList<Request> out;
        for (const auto& r : service->requests())
            if (r.path.endsWith(QStringLiteral("/api/") + route)) out.append(*json::read<Request>(r.body));
        return out;
    }

    // A list screen alone, on one of its tabs when given; then the filter, from its button.
    FilterForm* openFilterOver(const QString& screen, const QString& tab = {}) {
        shell->scenes().OpenAlone(screen);
        EXPECT_TRUE(waitFor([&] { return !qmlKit.IsSpinnerShown() && shell->scenes().Top() == screen; }));
        settle(300);
        if (!tab.isEmpty()) {
            QQuickItem* button = findShown(sceneItem(screen), tab);
            EXPECT_TRUE(button) << tab.toStdString();
            if (!button) return nullptr;
            tapOn(button);
            EXPECT_TRUE(waitFor([&] { return !qmlKit.IsSpinnerShown(); }));
            settle(300);
        }
        QQuickItem* button = findShown(window->contentItem(), QStringLiteral("btnFilter"));
        EXPECT_TRUE(button);
        if (!button) return nullptr;
        tapOn(button);
        EXPECT_TRUE(waitFor([&] { return filterForm() && filterForm()->ready() && !filterForm()->busy(); }));
        settle(300);
        return filterForm();
    }
    // Taps a row of the filter and waits for its picker's rows.
    bool openPickerRow(FilterForm* filter, const QString& row, Picker picker) {
        QQuickItem* entry = inFilter(row);
        EXPECT_TRUE(entry) << row.toStdString();
        if (!entry) return false;
        tapOn(entry);
        const bool open = waitFor([&] {
            return filter->picker() == picker && !filter->busy() && filter->pickerRows()->rowCount() > 0 &&
                   !filter->pickerRows()->loading();
        });
        settle(300);
        return open;
    }
    void typeKeys(const QString& text) {
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(inFilter(QStringLiteral("inpPickerSearch"))));
        for (const QChar c : text)
            QTest::keyClick(window, char(c.toLatin1()), Qt::NoModifier, 40);
    }
    // The filter's Apply, and the first request to the route it makes the list send.
    std::optional<Request> applyAndSee(const QString& route) {
        service->clearRequests();
        tapOn(inFilter(QStringLiteral("btnApply")));
        if (!waitFor([&] { return !sent(route).isEmpty() && !qmlKit.IsSpinnerShown(); })) return std::nullopt;
        settle(200);
        return sent(route).first();
    }
    // Drags the picker's list until the page from `start` is asked for (40 drags at most).
    bool dragToPage(QQuickItem* list, const QString& route, int start) {
        const auto asked = [&] {
            for (const Request& r : sent(route))
                if (r.Start == start) return true;
            return false;
        };
        for (int i = 0; i < 40 && !asked(); ++i) {
            dragUp(list, int(list->height() * 0.6));
            settle(120);
        }
        return asked();
    }
};

// Each lookup picker from its row to the request: open, search (checklists and projects), choose,
// apply; the jobs lists' pickers over the jobs list, the stock ones over the holdings and the
// transactions.
TEST_F(PickerQmlTest, EachLookupPickerIsOpenedSearchedAndChosenDownToTheRequest) {
    struct Case {
        const char* screen;
        const char* tab;
        const char* row;
        Picker picker;
        const char* route;
        std::function<QString(const Request&)> member;
        bool search = false;
    };
    const Case cases[] = {
        {"JobsScene", "", "pnlContentEvaluation", Picker::Checklist, "Jobs/GetJobs",
         [](const Request& r) { return r.EvaluationID; }, true},
        {"JobsScene", "", "pnlContentProject", Picker::Project, "Jobs/GetJobs",
         [](const Request& r) { return r.ProjectID; }, true},
        {"JobsScene", "", "pnlContentProjectGroup", Picker::ProjectGroup, "Jobs/GetJobs",
         [](const Request& r) { return r.ProjectGroupID; }},
        {"ItemsScene", "", "pnlContentItemClassification", Picker::Classification,
         "Items/GetStockTotalHoldings",
         [](const Request& r) { return QString::number(r.ItemClassificationID); }},
        {"ItemsScene", "", "pnlContentItemCategory", Picker::Category, "Items/GetStockTotalHoldings",
         [](const Request& r) { return r.ItemCategoryID; }},
        {"ItemsScene", "tabTransactions", "pnlContentTransactionType", Picker::TransactionType,
         "Items/GetTransactionList",
         [](const Request& r) {
             return r.TransactionType && r.TransactionType->size() == 1
                        ? QString::number(r.TransactionType->first())
                        : QStringLiteral("not one type");
         }},
    };
    window->resize(420, 1300); // every row of the filter in view
    filterAllDates(globals);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        FilterForm* filter = openFilterOver(QString::fromLatin1(c.screen), QString::fromLatin1(c.tab));
        ASSERT_TRUE(filter);
        ASSERT_TRUE(openPickerRow(filter, QString::fromLatin1(c.row), c.picker));
        const int all = filter->pickerRows()->rowCount();
        if (c.search) {
            ASSERT_GT(all, 1);
            // The second value's first word: the rows narrow to the values that hold it.
            const QString typed = filter->pickerRows()->at(1).text.section(QLatin1Char(' '), 0, 0);
            typeKeys(typed);
            settle(200);
            EXPECT_EQ(inFilter(QStringLiteral("inpPickerSearch"))->property("text").toString(), typed);
            ASSERT_GT(filter->pickerRows()->rowCount(), 0);
            for (const PickRow& r : filter->pickerRows()->rows())
                EXPECT_TRUE(r.text.contains(typed, Qt::CaseInsensitive) ||
                            r.detail.contains(typed, Qt::CaseInsensitive))
                    << r.text.toStdString();
        }
        const PickRow chosen = filter->pickerRows()->at(0);
        tapOn(inFilter(QStringLiteral("pick0")));
        if (filter->pickerMulti()) {
            settle(200);
            EXPECT_TRUE(filter->pickerRows()->at(0).on);
            tapOn(inFilter(QStringLiteral("btnApplyPicker")));
        }
        ASSERT_TRUE(waitFor([&] { return filter->picker() == Picker::None; }));
        settle(300);
        EXPECT_EQ(filter->row(QString::fromLatin1(c.row))->text, chosen.text);
        snap(QStringLiteral("picker-chosen-%1").arg(QString::fromLatin1(c.row)));
        const std::optional<Request> request = applyAndSee(QString::fromLatin1(c.route));
        ASSERT_TRUE(request);
        EXPECT_EQ(c.member(*request), chosen.id);
    }

    // The team picker marks the team chosen: every team to begin with.
    FilterForm* filter = openFilterOver(QStringLiteral("JobsScene"));
    ASSERT_TRUE(filter);
    ASSERT_TRUE(openPickerRow(filter, QStringLiteral("pnlContentTeams"), Picker::Team));
    QQuickItem* mark = inFilter(QStringLiteral("icoChosen"));
    ASSERT_TRUE(mark);
    QQuickItem* markedRow = mark->parentItem();
    ASSERT_TRUE(markedRow);
    const int index = markedRow->property("index").toInt();
    EXPECT_EQ(filter->pickerRows()->at(index).text, FilterForm::AllTeams);
    snap(QStringLiteral("picker-team-marked"));
}

// The paged pickers dragged past their first page: each page takes its places in the list's order
// (sites by name, items by code, the culture's comparison), the rows shown stay in view, and a
// search shows its rows from the top; an item is found by its name, then chosen and applied.
TEST_F(PickerQmlTest, TheSiteAndItemPickersPageByDraggingInOrderAndShowASearchFromTheTop) {
    // Three sites the service sorts after all the others (it compares code units, not the
    // culture's way): they come on the last page and belong far above its place.
    auto& demoSites = service->api().data().sites;
    ASSERT_EQ(demoSites.size(), 120);
    demoSites[5].site.Name = QStringLiteral("Ålborg Works");
    demoSites[17].site.Name = QStringLiteral("Éclair Yard");
    demoSites[40].site.Name = QStringLiteral("Öster Depot");
    const int items = int(service->api().data().items.size());
    ASSERT_GT(items, 50);

    struct Case {
        const char* screen;
        const char* row;
        Picker picker;
        const char* route;
        QList<int> pages;
        int total;
        const char* typed;
        const char* applied;
        std::function<QString(const Request&)> member;
    };
    const Case cases[] = {
        {"JobsScene",
         "pnlContentItem",
         Picker::Item,
         "Items/GetItemsFiltered",
         {50},
         items,
         "Ball Valve",
         "Jobs/GetJobs",
         [](const Request& r) { return r.ItemID; }},
        {"ItemsScene",
         "pnlContentSite",
         Picker::Site,
         "Sites/GetSites",
         {50, 100},
         120,
         "depot",
         "Items/GetStockTotalHoldings",
         [](const Request& r) { return r.SiteID; }},
    };
    window->resize(420, 1300); // every row of the filter in view
    filterAllDates(globals);
    QCollator collator(Culture::current().locale());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString route = QString::fromLatin1(c.route);
        FilterForm* filter = openFilterOver(QString::fromLatin1(c.screen));
        ASSERT_TRUE(filter);
        ASSERT_TRUE(openPickerRow(filter, QString::fromLatin1(c.row), c.picker));
        FilterPagedPicker& paged = filter->paged(c.picker);
        ASSERT_EQ(paged.model()->rowCount(), 50);
        QQuickItem* list = inFilter(QStringLiteral("pnl") + filter->pickerName() + QStringLiteral("List"));
        ASSERT_TRUE(list);
        const auto inOrder = [&] {
            const QList<PickRow>& rows = paged.model()->rows();
            for (qsizetype i = 1; i < rows.size(); ++i) {
                // A site by its name; an item by its code, the text's start.
                const QString a =
                    c.picker == Picker::Site ? rows[i - 1].label : rows[i - 1].text.section(" - ", 0, 0);
                const QString b =
                    c.picker == Picker::Site ? rows[i].label : rows[i].text.section(" - ", 0, 0);
                if (collator.compare(a, b) > 0) {
                    ADD_FAILURE() << "row " << i << ": " << rows[i - 1].text.toStdString() << " before "
                                  << rows[i].text.toStdString();
                    return false;
                }
            }
            return true;
        };
        EXPECT_TRUE(inOrder());

        service->clearRequests();
        for (const int start : c.pages) {
            SCOPED_TRACE(start);
            ASSERT_TRUE(dragToPage(list, route, start));
            ASSERT_TRUE(waitFor([&] { return !paged.syncing() && !paged.model()->loading(); }));
            settle(300);
            EXPECT_TRUE(inOrder());
            // The list stays where it was dragged to, rather than going back to its top.
            EXPECT_FALSE(list->property("atYBeginning").toBool());
        }
        QList<int> starts;
        for (const Request& r : sent(route))
            starts.append(r.Start);
        EXPECT_EQ(starts, c.pages); // one page a pull
        EXPECT_EQ(paged.model()->rowCount(), c.total);
        snap(QStringLiteral("picker-paged-%1").arg(filter->pickerName()));
        if (c.picker == Picker::Site) {
            QStringList names;
            for (const PickRow& r : paged.model()->rows())
                names.append(r.label);
            EXPECT_LT(names.indexOf(QStringLiteral("Ålborg Works")),
                      names.indexOf(QStringLiteral("Éclair Yard")));
            EXPECT_LT(names.indexOf(QStringLiteral("Éclair Yard")), 60); // among the names in E, not last
        }

        // Searched from far down the list: the matching rows from the top.
        service->clearRequests();
        const QString typed = QString::fromLatin1(c.typed);
        typeKeys(typed);
        ASSERT_TRUE(
            waitFor([&] { return !paged.syncing() && !paged.model()->loading() && sent(route).size() > 0; }));
        settle(400);
        ASSERT_GT(paged.model()->rowCount(), 0);
        for (const PickRow& r : paged.model()->rows())
            EXPECT_TRUE(r.text.contains(typed, Qt::CaseInsensitive)) << r.text.toStdString();
        EXPECT_TRUE(list->property("atYBeginning").toBool());
        EXPECT_TRUE(inOrder());
        if (c.picker == Picker::Item) {
            EXPECT_EQ(sent(route).last().SearchFieldType, SearchFieldType::ItemNameAndCode);
            EXPECT_EQ(sent(route).last().Search, typed);
        }
        snap(QStringLiteral("picker-searched-%1").arg(filter->pickerName()));

        const PickRow chosen = paged.model()->at(0);
        tapOn(inFilter(QStringLiteral("pick0")));
        ASSERT_TRUE(waitFor([&] { return filter->picker() == Picker::None; }));
        settle(300);
        EXPECT_EQ(filter->label(c.picker), chosen.label);
        const std::optional<Request> request = applyAndSee(QString::fromLatin1(c.applied));
        ASSERT_TRUE(request);
        EXPECT_EQ(c.member(*request), chosen.id);
    }
}

} // namespace
