// The paged list model over a page loader that the test answers by hand: one page at a time, a
// failed page, a reload while a page is on its way, the date headers and the mirrored list.
#include "shell/ListModelBase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <coroutine>
#include <memory>

using namespace kelvaro;

namespace {

using Rows = RecordListModel<QString>;

// The pages asked for, each waiting until the test answers it.
class Pages {
public:
    struct Asked {
        int start = 0;
        std::coroutine_handle<> waiting;
        std::optional<Page<QString>> answer;
    };

    Rows::Loader loader() {
        return [this](int start) {
            auto asked = std::make_shared<Asked>();
            asked->start = start;
            m_asked.append(asked);
            return wait(asked);
        };
    }
    QList<int> starts() const {
        QList<int> out;
        for (const auto& a : m_asked)
            out.append(a->start);
        return out;
    }
    // Answers the i-th request with these rows, or as failed when none.
    void answer(int i, std::optional<Page<QString>> page) {
        const auto asked = m_asked.at(i);
        asked->answer = std::move(page);
        std::exchange(asked->waiting, {}).resume();
    }

private:
    struct Gate {
        Asked* asked;
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> h) { asked->waiting = h; }
        void await_resume() const {}
    };
    static QCoro::Task<std::optional<Page<QString>>> wait(std::shared_ptr<Asked> asked) {
        co_await Gate{asked.get()};
        co_return asked->answer;
    }

    QList<std::shared_ptr<Asked>> m_asked;
};

Page<QString> page(int first, int n, bool more) {
    Page<QString> p;
    for (int i = first; i < first + n; ++i)
        p.rows.append(QStringLiteral("row %1").arg(i));
    p.CanPaginate = more;
    return p;
}

class ListModelTest : public ::testing::Test {
protected:
    ListModelTest() : model({{"label", [](const QString& s) { return QVariant(s); }}}) {
        model.setLoader(pages.loader());
    }
    Pages pages;
    Rows model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ListModelTest, OnePageAtATimeAndAFailedPageKeepsTheRows) {
    EXPECT_FALSE(model.canFetchMore({})); // nothing asked before the first load
    model.reload();
    EXPECT_TRUE(model.loading());
    EXPECT_FALSE(model.nothingFound());
    EXPECT_FALSE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(pages.starts(), QList<int>{0});

    pages.answer(0, page(0, 3, true));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_FALSE(model.loading());
    EXPECT_FALSE(model.atEnd());

    model.fetchMore({});
    model.loadMore(); // refused: that page is loading
    EXPECT_EQ(pages.starts(), (QList<int>{0, 3}));
    QSignalSpy atEnd(&model, &ListModelBase::atEndChanged);
    pages.answer(1, std::nullopt);
    EXPECT_EQ(model.rows(), page(0, 3, true).rows);
    EXPECT_FALSE(model.loading());
    EXPECT_FALSE(model.atEnd());
    EXPECT_EQ(atEnd.count(), 0);
    EXPECT_TRUE(model.canFetchMore({}));

    model.loadMore(); // asked again from the same row
    pages.answer(2, page(3, 2, false));
    EXPECT_EQ(pages.starts(), (QList<int>{0, 3, 3}));
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(4), Qt::UserRole + 1), QStringLiteral("row 4"));
    EXPECT_TRUE(model.atEnd());
    EXPECT_FALSE(model.canFetchMore({}));
    model.loadMore();
    EXPECT_EQ(pages.starts().size(), 3);
}

TEST_F(ListModelTest, AReloadDropsThePagesOfTheListThatWas) {
    model.reload();
    pages.answer(0, page(0, 3, true));
    model.loadMore(); // #1, from 3
    model.reload();   // #2, a new tab: the list empties at once
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.loading());
    EXPECT_EQ(pages.starts(), (QList<int>{0, 3, 0}));

    pages.answer(1, page(100, 2, false));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.loading()); // still the new list's first page
    EXPECT_FALSE(model.atEnd());

    pages.answer(2, page(10, 2, true));
    EXPECT_EQ(model.rows(), page(10, 2, true).rows);
    EXPECT_FALSE(model.loading());

    // Rows set as a whole drop a page on its way too, and a failure of the list that was changes nothing.
    model.loadMore();  // #3
    model.reload();    // #4
    model.setRows({QStringLiteral("set")});
    pages.answer(3, page(200, 1, true));
    pages.answer(4, std::nullopt);
    EXPECT_EQ(model.rows(), QList<QString>{QStringLiteral("set")});
    EXPECT_TRUE(model.atEnd());
    EXPECT_FALSE(model.loading());
}

TEST_F(ListModelTest, NothingFoundOnlyWhenEmptyAndNotLoading) {
    EXPECT_FALSE(model.nothingFound());
    model.reload();
    EXPECT_FALSE(model.nothingFound());
    pages.answer(0, page(0, 0, false));
    EXPECT_TRUE(model.nothingFound());
    model.reload();
    EXPECT_FALSE(model.nothingFound());
    pages.answer(1, std::nullopt); // a first page that fails found nothing: no answer came
    EXPECT_FALSE(model.nothingFound());
    EXPECT_EQ(model.rowCount(), 0);
    model.reload();
    pages.answer(2, page(0, 1, false));
    EXPECT_FALSE(model.nothingFound());
    model.removeRowsIf([](const QString&) { return true; });
    EXPECT_TRUE(model.nothingFound());
}

// A list kept in order grows by inserting the new rows at their places: the rows held are neither
// moved nor made again (a view keeps its place), each run of new rows is one insertion; rows that
// are not all there in their order are replaced whole.
TEST_F(ListModelTest, GrowingToAnOrderedListInsertsOnlyTheNewRows) {
    model.setRows({"b", "d", "f"});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QPersistentModelIndex d = model.index(1);
    model.growTo({"a", "b", "c", "c2", "d", "f", "g", "h"});
    EXPECT_EQ(model.rows(), (QList<QString>{"a", "b", "c", "c2", "d", "f", "g", "h"}));
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(inserted.count(), 3); // "a", then "c" and "c2", then "g" and "h"
    EXPECT_EQ(inserted[0].at(1).toInt(), 0);
    EXPECT_EQ(inserted[1].at(1).toInt(), 2);
    EXPECT_EQ(inserted[1].at(2).toInt(), 3);
    EXPECT_EQ(inserted[2].at(1).toInt(), 6);
    EXPECT_EQ(d.row(), 4); // the row shown is the same row, further down

    model.growTo(model.rows()); // nothing new
    EXPECT_EQ(inserted.count(), 3);
    model.growTo({"h", "a"}); // not the rows held in their order
    EXPECT_EQ(model.rows(), (QList<QString>{"h", "a"}));
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(ListModelTest, AModelGoneWhileItsPageLoadsIsLeftAlone) {
    auto gone = std::make_unique<Rows>();
    gone->setLoader(pages.loader());
    gone->reload();
    gone.reset();
    pages.answer(0, page(0, 2, true));
    EXPECT_EQ(pages.starts(), QList<int>{0});
}

} // namespace
