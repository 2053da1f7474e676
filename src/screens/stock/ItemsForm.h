#pragma once

#include "ItemListModel.h"

#include "display/UiHelper.h"
#include "records/Requests.h"
#include "shell/PagedSceneForm.h"

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kelvaro {

// The stock screen: three tabs over one list of stock lines (holdings, site holdings,
// transactions), each with its filter kind, page by page; a search box; a details panel per kind
// (a holding's lists the sites that hold the item) and a site's map where the site has a position.
class ItemsForm : public kelvaro::PagedSceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtHeader READ txtHeader NOTIFY changed)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
    // Each tab's marker colour, in tab order.
    Q_PROPERTY(QVariantList tabColours READ tabColours NOTIFY changed)
    Q_PROPERTY(QObject* pnlScroll READ pnlScroll CONSTANT)
    Q_PROPERTY(bool pnlNoTransactions READ pnlNoTransactions NOTIFY changed)
    Q_PROPERTY(QString inpSearch READ inpSearch NOTIFY changed)
    // A typed search is on its way (or waits for the page before it): the field's own mark, since
    // a search shows no spinner over the screen.
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    // ---- the details panels: which one shows, and the line it shows ----
    Q_PROPERTY(bool pnlTransactionDetails READ pnlTransactionDetails NOTIFY detailsChanged)
    Q_PROPERTY(bool pnlHoldingDetails READ pnlHoldingDetails NOTIFY detailsChanged)
    Q_PROPERTY(bool pnlSiteHoldingDetails READ pnlSiteHoldingDetails NOTIFY detailsChanged)
    Q_PROPERTY(QString txtItemName READ txtItemName NOTIFY detailsChanged)
    Q_PROPERTY(QString txtItemCode READ txtItemCode NOTIFY detailsChanged)
    Q_PROPERTY(QString txtSupplierCode READ txtSupplierCode NOTIFY detailsChanged)
    Q_PROPERTY(QString txtClassification READ txtClassification NOTIFY detailsChanged)
    Q_PROPERTY(QString txtCategory READ txtCategory NOTIFY detailsChanged)
    Q_PROPERTY(QString txtUnitPrice READ txtUnitPrice NOTIFY detailsChanged)
    Q_PROPERTY(QString txtTransaction READ txtTransaction NOTIFY detailsChanged)
    Q_PROPERTY(QString txtDate READ txtDate NOTIFY detailsChanged)
    Q_PROPERTY(QString txtOperator READ txtOperator NOTIFY detailsChanged)
    Q_PROPERTY(bool pnlSourceSite READ pnlSourceSite NOTIFY detailsChanged)
    Q_PROPERTY(QString txtSourceSite READ txtSourceSite NOTIFY detailsChanged)
    Q_PROPERTY(QString txtDestinationCaption READ txtDestinationCaption NOTIFY detailsChanged)
    Q_PROPERTY(QString txtDestinationSite READ txtDestinationSite NOTIFY detailsChanged)
    Q_PROPERTY(QString txtSite READ txtSite NOTIFY detailsChanged)
    Q_PROPERTY(QString txtQty READ txtQty NOTIFY detailsChanged)
    Q_PROPERTY(QString txtUnit READ txtUnit NOTIFY detailsChanged)
    Q_PROPERTY(QString txtOrdered READ txtOrdered NOTIFY detailsChanged)
    Q_PROPERTY(QObject* pnlHoldingSites READ pnlHoldingSites CONSTANT)
    Q_PROPERTY(bool holdingSitesLoading READ holdingSitesLoading NOTIFY detailsChanged)
    Q_PROPERTY(bool holdingSitesFailed READ holdingSitesFailed NOTIFY detailsChanged)
    Q_PROPERTY(bool btnSiteMap READ btnSiteMap NOTIFY detailsChanged)

public:
    inline static const QString TabSelectedColour = QStringLiteral("006BFF8A");
    inline static const QString TabPlainColour = QStringLiteral("0000008A");

    explicit ItemsForm(QObject* parent = nullptr);

    void Opened() override;
    // The back key closes an open details panel first.
    bool StepBack() override;

    QString txtHeader() const { return m_header; }
    int selectedTab() const { return m_tab; }
    // The colour of a tab, RRGGBBAA.
    QString TabColour(int tab) const { return tab == m_tab ? TabSelectedColour : TabPlainColour; }
    QVariantList tabColours() const {
        QVariantList out;
        for (int i = 0; i < 3; ++i)
            out.append(UiHelper::ShownColor(TabColour(i)));
        return out;
    }
    ItemListModel* pnlScroll() { return &m_list; }
    bool pnlNoTransactions() const { return m_list.nothingFound(); }
    QString inpSearch() const { return m_searchWanted; }
    bool searching() const { return m_searchLoads > 0 || m_searchWaiting; }
    const QList<AnswerItem>& itemList() const { return m_list.rows(); }

    bool pnlTransactionDetails() const { return m_details == ItemType::Transaction; }
    bool pnlHoldingDetails() const { return m_details == ItemType::Holding; }
    bool pnlSiteHoldingDetails() const { return m_details == ItemType::Site; }
    QString txtItemName() const { return m_line.ItemName; }
    QString txtItemCode() const { return m_line.Code; }
    QString txtSupplierCode() const { return m_line.SupplierCode; }
    QString txtClassification() const { return m_line.ItemClassificationName; }
    QString txtCategory() const { return m_line.CategoryName; }
    QString txtUnitPrice() const;
    QString txtTransaction() const { return m_line.TransactionTypeName; }
    QString txtDate() const;
    QString txtOperator() const { return m_line.OperatorName; }
    bool pnlSourceSite() const { return !m_line.SourceSiteName.isEmpty(); }
    QString txtSourceSite() const { return m_line.SourceSiteName; }
    QString txtDestinationCaption() const {
        return pnlSourceSite() ? QStringLiteral("Destination Site") : QStringLiteral("Site");
    }
    QString txtDestinationSite() const { return m_line.SiteName; }
    QString txtSite() const { return m_line.SiteName; }
    QString txtQty() const;
    QString txtUnit() const { return m_line.PricePerName; }
    QString txtOrdered() const;
    ItemListModel* pnlHoldingSites() { return &m_holdingSites; }
    bool holdingSitesLoading() const { return m_holdingSitesLoading; }
    bool holdingSitesFailed() const { return m_holdingSitesFailed; }
    bool btnSiteMap() const { return m_mapSite.has_value(); }

    ItemType itemsType = ItemType::Holding;

    // ---- tabs ----
    Q_INVOKABLE void OnClickHoldings() { SelectTab(0); }
    Q_INVOKABLE void OnClickSites() { SelectTab(1); }
    Q_INVOKABLE void OnClickTransactions() { SelectTab(2); }
    Q_INVOKABLE void SelectTab(int tab);

    // The typed text. A search runs at a time: texts typed while it runs wait, and only the last
    // of them is asked for when it ends; an answer to a text already replaced is not shown. A
    // search's first page is asked for without the spinner, so the field keeps the focus.
    Q_INVOKABLE void OnSearchFilterEdit(const QString& text);
    // The list's vertical position: below 0 when pulled past the end.

    // ---- rows and details ----
    Q_INVOKABLE void OnTransactionSelected(int row);
    Q_INVOKABLE void OnHoldingSelected(int row);
    Q_INVOKABLE void OnSiteHoldingSelected(int row);
    Q_INVOKABLE void CloseDetails();
    // The site of the open site holding on the map, when it has a position.
    Q_INVOKABLE void OnClickSiteMap();
    Q_INVOKABLE void OnMapSelected(const QString& siteId);

    // The list's page loader: the current tab's page from start.
    QCoro::Task<std::optional<Page<AnswerItem>>> LoadItemsPage(int start);
    // The routines the handlers start, for callers that wait for them.
    QCoro::Task<> ShowHoldingSites(AnswerItem holding);
    QCoro::Task<> FindSitePosition(QUuid siteId);
    QCoro::Task<> ShowMap(QUuid siteId);

Q_SIGNALS:
    void changed();
    void detailsChanged();
    void searchingChanged();

protected:
    void reloadList() override { reloadItems(false); }
    // A filter applied: the search field shows its text.
    void filterChanged() override;

private:
    void showDetails(ItemType kind, const AnswerItem& line);
    void applySearch();
    void searchEnded();
    void reloadItems(bool typedSearch);
    void countSearchLoad(int delta);

    ItemListModel m_list;
    ItemListModel m_holdingSites;
    QString m_header = QStringLiteral("HOLDINGS");
    int m_tab = 0;
    std::optional<ItemType> m_details;
    AnswerItem m_line;
    bool m_holdingSitesLoading = false;
    bool m_holdingSitesFailed = false;
    std::optional<QUuid> m_mapSite; // the open site holding's site, once known to have a position
    QString m_searchWanted;          // the last text typed
    bool m_searchWaiting = false;    // typed while a page loaded; asked for when it ends
    bool m_typedSearch = false;      // the list was last reloaded for a typed text
    int m_searchLoads = 0;           // first pages of a typed text on their way
};

} // namespace kelvaro
