// The stock screen: the three tabs and their paging, the search, the details panels, the site map,
// the back key and the filter kinds.
#include "ScreenFixture.h"

#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/Faults.h"
#include "records/json/Json.h"
#include "screens/stock/ItemsForm.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/MapsHelper.h"
#include "shell/SceneHelper.h"
#include "testing/QtPrinters.h"

#include <QAbstractItemModelTester>

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Drives the stock screen against a demo service and checks both what the screen shows and which
// requests the service recorded. The screen tests open it through openItems, call its handlers the
// way a view would, wait with idle until its work has ended, then read the requests back with
// sent. The service keeps a running log, so a test clears it just before the step whose requests
// it counts. Search and filter values sit in the shared globals.Request, so a value left there
// carries over to the next load. Faults added to the service slow down or fail one path until they
// are cleared.
const QString Holdings = QStringLiteral("Items/GetStockTotalHoldings");
const QString SiteHoldings = QStringLiteral("Items/GetSiteHoldings");
const QString Transactions = QStringLiteral("Items/GetTransactionList");

class StockTest : public ScreenTest {
protected:
    // Home is made the current scene before the open, and the first test finds it again in
    // AnalyticsReturnScene. Callers read itemList().at(0) straight after this returns, so the
    // first page of holdings has to be in by then.
    ItemsForm* openItems() {
        allDates();
        globals.currentScene = scene::Home;
        // No model tester on the paged list: it asks for more rows after every change, which a
        // view does only when its last row shows.
        return open<ItemsForm>(scene::Items);
    }
    // The requests to `path` since the last clear, as the service read them.
    QList<Request> sent(const QString& path) const {
        // The path is matched at its end with /api/ in front, so Items/GetSiteHoldings does not
        // pick up Items/GetSiteHoldingsForItem. A matching request must have a body that reads as
        // a Request, since the result is dereferenced directly. The order is that of the service's
        // log, so index 0 is the earliest.
        QList<Request> out;
        for (const auto& r : service->requests())
            if (r.path.endsWith(QStringLiteral("/api/") + path)) out.append(*json::read<Request>(r.body));
        return out;
    }
    // Gives the first row that passes, or -1 when none does. Callers assert the result is at least
    // 0 before they use it as an index, and the paging loop in the site map test takes -1 as its
    // sign to load another page.
    int rowWhere(ItemsForm* form, const std::function<bool(const AnswerItem&)>& pass) {
        for (int i = 0; i < form->itemList().size(); ++i)
            if (pass(form->itemList()[i])) return i;
        return -1;
    }
    static QString role(ItemsForm* form, int row, const QByteArray& name) {
        auto* model = form->pnlScroll();
        return model->data(model->index(row), model->roleNames().key(name)).toString();
    }
};

// Holdings is already loaded when the loop begins, yet selecting tab 0 must still send one request
// from row 0. Selecting a tab therefore reloads it even when it is the one showing.
TEST_F(StockTest, EachTabLoadsItsFirstPageThenOnePagePerPull) {
    struct Case {
        int tab;
        QString path;
        FilterListType kind;
        QString header;
    };
    const QList<Case> cases = {{0, Holdings, FilterListType::Holding, "HOLDINGS"},
                               {1, SiteHoldings, FilterListType::Site, "SITE HOLDINGS"},
                               {2, Transactions, FilterListType::Transaction, "TRANSACTIONS"}};
    auto* items = openItems();
    ASSERT_TRUE(items);
    EXPECT_EQ(globals.AnalyticsReturnScene, scene::Home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        service->clearRequests();
        items->SelectTab(c.tab);
        ASSERT_TRUE(idle(items));
        EXPECT_EQ(globals.filterListType, c.kind);
        EXPECT_EQ(items->txtHeader(), c.header);
        EXPECT_EQ(items->tabColours()[c.tab].value<QColor>(), QColor(0x00, 0x6B, 0xFF, 0x8A));
        // The next tab stands for those not selected, wrapping from 2 to 0. Its alpha is the same
        // 0x8A as the selected tab's, so the two differ by colour and not by opacity.
        EXPECT_EQ(items->tabColours()[(c.tab + 1) % 3].value<QColor>(), QColor(0, 0, 0, 0x8A));
        ASSERT_EQ(sent(c.path).size(), 1);
        EXPECT_EQ(sent(c.path)[0].Start, 0);
        EXPECT_EQ(sent(c.path)[0].Count, 20);
        ASSERT_EQ(items->pnlScroll()->rowCount(), 20);

        // A negative position is a pull past the end and a positive one is not. Of these three
        // calls just the -0.1 asks for a page: 0.3 is still inside the list, and -0.3 comes while
        // that page is loading and is dropped. That makes two requests in all, the second starting
        // at row 20.
        items->OnScroll(0.3); // not past the end
        items->OnScroll(-0.1);
        items->OnScroll(-0.3); // the same pull while the page loads
        ASSERT_TRUE(idle(items));
        ASSERT_EQ(sent(c.path).size(), 2);
        EXPECT_EQ(sent(c.path)[1].Start, 20);
        // The second page may be shorter than 20 rows, depending on the demo data, so the check
        // asks for growth and not for exactly 40.
        EXPECT_GT(items->pnlScroll()->rowCount(), 20);
        // Two matching requests were counted above, so a total of two shows that neither the tab
        // change nor the pulls called another endpoint.
        EXPECT_EQ(paths().size(), 2) << paths().join(' ').toStdString();
    }
}

TEST_F(StockTest, EntriesShowTheirKindsTextsInTheCulturesForms) {
    // This one line is altered step by step and turned into an entry again after each change, so
    // the order of the statements matters: a field set or emptied here stays that way for the
    // checks below it.
    AnswerItem line;
    line.ID = QUuid::createUuid();
    line.Code = QStringLiteral("PAINT-5");
    line.ItemName = QStringLiteral("White paint");
    line.ItemClassificationName = QStringLiteral("consumable");
    line.PricePerName = QStringLiteral("litre");
    line.Quantity = 1250.5;
    line.SiteName = QStringLiteral("North Depot");
    line.TransactionTypeName = QStringLiteral("Transfer");
    // Day 5 and month 3 differ, so a swapped order shows up: 05/03/2024 in the British form,
    // 3/5/2024 in the American one. The time must come out as the 14:30 given here, not shifted to
    // the machine's own zone.
    line.Date = *DateTimeOffset::fromParts(2024, 3, 5, 14, 30, 0, 0, 120);
    const Culture& gb = Culture::current();
    using K = ItemEntry::Kind;
    const auto t = ItemEntry::For(K::Transaction, line, gb);
    EXPECT_EQ(t.txtTitle, QStringLiteral("Transfer"));
    EXPECT_EQ(t.txtDate, QStringLiteral("05/03/2024, 14:30"));
    EXPECT_EQ(t.txtDetail, QStringLiteral("North Depot"));
    EXPECT_EQ(t.txtQty, QStringLiteral("1,250.5"));
    EXPECT_EQ(t.txtUnit, QStringLiteral("litre"));
    // The classification is cut to its first letter in upper case, so "consumable" gives "C". The
    // empty name further down must give an empty text, which guards the case where there is no
    // first letter to take.
    EXPECT_EQ(t.txtClassification, QStringLiteral("C"));
    line.SourceSiteName = QStringLiteral("Main Store");
    // With a source site the detail names both ends of the move, source first. Without one, as a
    // few lines above, it is the site's name alone.
    EXPECT_EQ(ItemEntry::For(K::Transaction, line, gb).txtDetail, QStringLiteral("Main Store → North Depot"));
    EXPECT_EQ(ItemEntry::For(K::Holding, line, gb).txtTitle, QStringLiteral("White paint"));
    EXPECT_EQ(ItemEntry::For(K::SiteHolding, line, gb).txtSubtitle, QStringLiteral("PAINT-5 · White paint"));
    EXPECT_EQ(ItemEntry::For(K::HoldingSite, line, gb).txtTitle, QStringLiteral("North Depot"));
    line.ItemClassificationName = QStringLiteral("");
    line.Date.reset();
    EXPECT_EQ(ItemEntry::For(K::Transaction, line, gb).txtClassification, QStringLiteral(""));
    EXPECT_EQ(ItemEntry::For(K::Transaction, line, gb).txtDate, QStringLiteral(""));
    // The culture is passed in, so no global locale has to change. German swaps the two
    // separators, and the same 1250.5 that read 1,250.5 above becomes 1.250,5.
    EXPECT_EQ(ItemEntry::For(K::Holding, line, Culture(QLocale(QLocale::German, QLocale::Germany))).txtQty,
              QStringLiteral("1.250,5"));
    EXPECT_EQ(ItemEntry::TransactionDateText(line, Culture(QLocale(QLocale::English, QLocale::UnitedStates))),
              QStringLiteral(""));
    // The date was reset for the empty-text checks and has to be put back before the American form
    // can be tested. That form uses the 12-hour clock, so 14:30 reads 2:30 PM.
    line.Date = *DateTimeOffset::fromParts(2024, 3, 5, 14, 30, 0, 0, 120);
    EXPECT_EQ(ItemEntry::TransactionDateText(line, Culture(QLocale(QLocale::English, QLocale::UnitedStates))),
              QStringLiteral("3/5/2024, 2:30 PM"));

    // The list shows the kind chosen; a change of kind keeps the rows.
    ItemListModel model(K::Holding);
    // Attached before setRows so that it sees the rows arrive as well as the change of kind. In
    // Fatal mode a model that breaks Qt's signalling rules aborts the test program at once.
    QAbstractItemModelTester watch(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows({line});
    EXPECT_EQ(model.data(model.index(0), ItemListModel::TitleRole).toString(), line.ItemName);
    model.setKind(K::SiteHolding);
    EXPECT_EQ(model.data(model.index(0), ItemListModel::TitleRole).toString(), line.SiteName);
}

TEST_F(StockTest, TheSearchNarrowsAndTheLastTextWinsOverASlowAnswer) {
    auto* items = openItems();
    ASSERT_TRUE(items);
    // Taken as a copy, because the searches below replace the rows it came from.
    const AnswerItem first = items->itemList().at(0);
    const QString code = first.Code;
    // The test types one letter, then two, then the whole code. With fewer than three characters
    // two of those texts would be equal, and the request checks could not tell them apart.
    ASSERT_GE(code.size(), 3);

    service->addFault(*demo::parseFault(Holdings + QStringLiteral("=slow")));
    service->clearRequests();
    items->OnSearchFilterEdit(code.left(1));
    ASSERT_TRUE(items->pnlScroll()->loading());
    // The first request must have reached the service before typing goes on. Otherwise the later
    // texts could take its place, and there would be no slow answer to overtake.
    ASSERT_TRUE(waitFor([&] { return sent(Holdings).size() == 1; }));
    // Typed on while the first search is on its way: nothing is sent yet.
    items->OnSearchFilterEdit(code.left(2));
    items->OnSearchFilterEdit(code);
    EXPECT_EQ(sent(Holdings).size(), 1);
    // Lifted while just the first search has been sent, so the second one is answered without the
    // delay.
    service->clearFaults();
    // Both conditions are needed: the service logs a request before its answer is back, so a count
    // of 2 alone does not mean that the new rows are in.
    ASSERT_TRUE(waitFor([&] { return sent(Holdings).size() == 2 && !items->busy(); }));
    const QList<Request> asked = sent(Holdings);
    // Three texts were typed but two were asked for. The two-letter text was replaced by the full
    // code while the first answer was pending, so it was not sent.
    EXPECT_EQ(asked[0].Search, code.left(1));
    EXPECT_EQ(asked[1].Search, code);
    EXPECT_EQ(asked[1].Start, 0);
    EXPECT_EQ(globals.Request.Search, code);
    EXPECT_EQ(globals.Request.SearchFieldType, SearchFieldType::ItemCode);
    ASSERT_GT(items->itemList().size(), 0);
    // A row may match by name as well as by code. Rows left over from the one-letter search would
    // fail here wherever they lack the full code, which is how a late first answer would be
    // noticed.
    for (const AnswerItem& a : items->itemList())
        EXPECT_TRUE(a.Code.contains(code, Qt::CaseInsensitive) || a.ItemName.contains(code, Qt::CaseInsensitive))
            << a.Code.toStdString();
    EXPECT_EQ(items->inpSearch(), code);

    // A text nothing matches shows the empty panel.
    items->OnSearchFilterEdit(QStringLiteral("no such item zz"));
    ASSERT_TRUE(idle(items));
    EXPECT_TRUE(items->pnlNoTransactions());
}

TEST_F(StockTest, AHoldingsDetailsListTheSitesHoldingItAndBackClosesThemFirst) {
    auto* items = openItems();
    ASSERT_TRUE(items);
    // There must be a further page of holdings, or the pull made later in this test would have
    // nothing to ask for.
    ASSERT_FALSE(items->pnlScroll()->atEnd());
    const AnswerItem holding = items->itemList().at(0);
    service->clearRequests();
    items->OnHoldingSelected(0);
    // These checks come before the wait on purpose: the panel is filled from the row already held,
    // and just the list of sites has to be fetched.
    EXPECT_TRUE(items->pnlHoldingDetails());
    EXPECT_EQ(items->txtItemName(), holding.ItemName);
    EXPECT_EQ(items->txtItemCode(), holding.Code);
    EXPECT_EQ(items->txtQty(), Culture::current().quantity(holding.Quantity));
    ASSERT_TRUE(idle(items));
    ASSERT_EQ(sent(QStringLiteral("Items/GetSiteHoldingsForItem")).size(), 1);
    EXPECT_EQ(sent(QStringLiteral("Items/GetSiteHoldingsForItem"))[0].Search, holding.Code);
    auto* sites = items->pnlHoldingSites();
    QAbstractItemModelTester watch(sites, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_GT(sites->rowCount(), 0);
    double held = 0;
    for (const AnswerItem& a : sites->rows()) {
        EXPECT_EQ(a.Code, holding.Code);
        EXPECT_FALSE(a.SiteName.isEmpty());
        held += a.Quantity;
    }
    EXPECT_DOUBLE_EQ(held, holding.Quantity); // the total is the sum over the sites
    EXPECT_EQ(sites->data(sites->index(0), ItemListModel::TitleRole).toString(), sites->at(0).SiteName);
    EXPECT_FALSE(items->holdingSitesFailed());

    // The sites' own last page does not end the holdings list.
    items->OnScroll(-0.1);
    ASSERT_TRUE(idle(items));
    // The log was last cleared before the details opened, so the single holdings request is the
    // pull's own. Opening the details must not reload the list.
    EXPECT_EQ(sent(Holdings).size(), 1);

    // Back closes the details, then does nothing more.
    items->OnHoldingSelected(0);
    ASSERT_TRUE(idle(items));
    SceneHelper::BackReleased(*shell);
    EXPECT_FALSE(items->pnlHoldingDetails());
    EXPECT_TRUE(scenes().IsOpen(scene::Items));
    SceneHelper::BackReleased(*shell);
    EXPECT_EQ(scenes().Top(), scene::Items);
}

TEST_F(StockTest, TransactionAndSiteHoldingDetailsAndTheSiteMap) {
    auto* items = openItems();
    ASSERT_TRUE(items);
    items->OnClickTransactions();
    ASSERT_TRUE(idle(items));
    // A transaction without a source site has one place to show, so its source panel is hidden and
    // the other is captioned just "Site".
    const int plain = rowWhere(items, [](const AnswerItem& a) { return a.SourceSiteName.isEmpty(); });
    ASSERT_GE(plain, 0);
    items->OnTransactionSelected(plain);
    EXPECT_TRUE(items->pnlTransactionDetails());
    EXPECT_FALSE(items->pnlSourceSite());
    EXPECT_EQ(items->txtDestinationCaption(), QStringLiteral("Site"));
    EXPECT_EQ(items->txtDate(), ItemEntry::TransactionDateText(items->itemList()[plain], Culture::current()));
    EXPECT_EQ(items->txtOperator(), items->itemList()[plain].OperatorName);
    // Another tab's handler does nothing on this tab.
    items->OnHoldingSelected(0);
    EXPECT_TRUE(items->pnlTransactionDetails());
    items->CloseDetails();

    // Site holdings: the map shows once the site is known to have a position.
    items->OnClickSites();
    ASSERT_TRUE(idle(items));
    const auto& data = service->api().data();
    // Looks the row's site up in the demo data to learn whether it has a position. A site missing
    // from the index gives -1 and fails for both values of want, so such a row is picked neither
    // as having a map nor as lacking one.
    const auto placed = [&](const AnswerItem& a, bool want) {
        const int s = data.siteIndex.value(QUuid::fromString(a.SiteID), -1);
        return s >= 0 && JobDetail::HasCoords(data.sites[s].site.Address) == want;
    };
    // Far enough into the list to meet a site without a position.
    for (int i = 0; i < 6 && rowWhere(items, [&](const AnswerItem& a) { return placed(a, false); }) < 0; ++i) {
        items->OnScroll(-1);
        ASSERT_TRUE(idle(items));
    }
    const int withMap = rowWhere(items, [&](const AnswerItem& a) { return placed(a, true); });
    const int withoutMap = rowWhere(items, [&](const AnswerItem& a) { return placed(a, false); });
    ASSERT_GE(withMap, 0);
    ASSERT_GE(withoutMap, 0);
    items->OnSiteHoldingSelected(withoutMap);
    ASSERT_TRUE(idle(items));
    EXPECT_TRUE(items->pnlSiteHoldingDetails());
    EXPECT_EQ(items->txtSite(), items->itemList()[withoutMap].SiteName);
    EXPECT_FALSE(items->btnSiteMap());
    // Calls the map handler directly, although its button is hidden, to show that the handler
    // itself opens nothing for a site without a position.
    items->OnMapSelected(items->itemList()[withoutMap].SiteID);
    ASSERT_TRUE(idle(items));
    EXPECT_TRUE(services.openedUrls.isEmpty());

    items->OnSiteHoldingSelected(withMap);
    ASSERT_TRUE(idle(items));
    ASSERT_TRUE(items->btnSiteMap());
    items->OnClickSiteMap();
    ASSERT_TRUE(idle(items));
    ASSERT_EQ(services.openedUrls.size(), 1);
    // Following Address, Coords and Geometry without checks relies on withMap, which was chosen
    // through HasCoords.
    const Coordinate& at =
        *data.sites[data.siteIndex[QUuid::fromString(items->itemList()[withMap].SiteID)]].site.Address->Coords->Geometry;
    // Latitude comes before longitude. NumberText writes both numbers here so that the expected
    // digits are formed independently of the machine's locale settings chosen in this test.
    EXPECT_TRUE(services.openedUrls[0].endsWith(MapsHelper::NumberText(at.latitude) + QLatin1Char(',') +
                                                MapsHelper::NumberText(at.longitude)));
}

TEST_F(StockTest, AFailedPageKeepsTheRowsShown) {
    auto* items = openItems();
    ASSERT_TRUE(items);
    const QList<AnswerItem> before = items->itemList();
    service->addFault(*demo::parseFault(Holdings + QStringLiteral("=500")));
    items->OnScroll(-0.1);
    ASSERT_TRUE(idle(items));
    EXPECT_EQ(items->itemList(), before);
    EXPECT_FALSE(items->pnlNoTransactions());
    // A failed page must not be taken for the last one, or the list would count as finished and
    // the next pull would ask for nothing.
    EXPECT_FALSE(items->pnlScroll()->atEnd());
    EXPECT_EQ(kit.dialogs.last().title, QStringLiteral("Connection to Servers"));
    // Pulled again once the service is back: the same page, from the same row.
    service->clearFaults();
    service->clearRequests();
    items->OnScroll(-0.1);
    ASSERT_TRUE(idle(items));
    ASSERT_EQ(sent(Holdings).size(), 1);
    // The start row follows the 20 rows held, not the number of pulls, so the failed attempt skips
    // nothing. The new page is then added behind the rows kept from before.
    EXPECT_EQ(sent(Holdings)[0].Start, 20);
    EXPECT_EQ(items->itemList().mid(0, 20), before);
}

TEST_F(StockTest, EachTabsFilterKindOpensTheFilterAndItsFilterReachesTheRequest) {
    const auto& data = service->api().data();
    // Written without braces, because the request and the answer rows carry their ids as plain
    // strings and are compared with these as text.
    const QString site = data.sites[1].site.ID.toString(QUuid::WithoutBraces);
    const QString category = data.categories[0].ID.toString(QUuid::WithoutBraces);
    struct Case {
        int tab;
        QString path;
        FilterListType kind;
    };
    const QList<Case> cases = {{0, Holdings, FilterListType::Holding},
                               {1, SiteHoldings, FilterListType::Site},
                               {2, Transactions, FilterListType::Transaction}};
    auto* items = openItems();
    ASSERT_TRUE(items);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        items->SelectTab(c.tab);
        ASSERT_TRUE(idle(items));
        items->OnFilter();
        EXPECT_TRUE(scenes().IsOpen(scene::Filter));
        EXPECT_EQ(globals.filterListType, c.kind);
        // What the filter screen applies, then its call to the screen underneath.
        globals.Request.SiteID = site;
        globals.Request.ItemCategoryID = category;
        globals.Request.ItemClassificationID = 2;
        globals.Request.TransactionType = QList<qint32>{3};
        scenes().Close(scene::Filter);
        service->clearRequests();
        items->UpdateFilter(); // with a page of rows held: from the first row again
        // Checked before the wait: the old rows go at once, so rows that do not fit the new filter
        // are not shown while the answer is on its way.
        EXPECT_EQ(items->pnlScroll()->rowCount(), 0);
        ASSERT_TRUE(idle(items));
        ASSERT_EQ(sent(c.path).size(), 1);
        const Request r = sent(c.path)[0];
        EXPECT_EQ(r.Start, 0);
        EXPECT_EQ(r.SiteID, site);
        EXPECT_EQ(r.ItemCategoryID, category);
        EXPECT_EQ(r.ItemClassificationID, 2);
        // The type is set for all three tabs, but it is expected back just from the transactions
        // request.
        if (c.kind == FilterListType::Transaction) EXPECT_EQ(r.TransactionType, QList<qint32>{3});
        for (const AnswerItem& a : items->itemList()) {
            EXPECT_EQ(a.CategoryID, category);
            EXPECT_EQ(a.ItemClassificationID, 2);
            // A holding row is a total over several sites, so its SiteID is not compared with the
            // filter.
            if (c.kind != FilterListType::Holding) EXPECT_EQ(a.SiteID, site);
        }
        // The filter lives in the shared request and would otherwise narrow the next tab's first
        // load. TransactionType is optional, so it is reset to absent and not set to an empty
        // list.
        globals.Request.SiteID = QStringLiteral("");
        globals.Request.ItemCategoryID = QStringLiteral("");
        globals.Request.ItemClassificationID = 0;
        globals.Request.TransactionType.reset();
    }
}

} // namespace
