#pragma once

// The transport fixture with a Sync over it, a Globals of the test's own, a fixed culture and the
// console lines the operations write.
#include "testing/ServiceFixture.h"

#include "demo/DemoService.h"
#include "records/json/Json.h"
#include "service/Sync.h"
#include "state/Globals.h"

#include <QStringList>

#include <memory>

namespace kelvaro::testing {

class SyncTest : public ServiceTest {
public:
    static QStringList console; // the progress lines written since the test began

protected:
    void SetUp() override;
    void TearDown() override;

    // A new transport and a Sync over it, as a new run would have.
    void newSync();

    // The body of the last request the service received, read as T.
    template <class T> T lastBody() const {
        EXPECT_FALSE(service->requests().isEmpty());
        if (service->requests().isEmpty()) return T{};
        auto read = json::read<T>(service->requests().last().body);
        EXPECT_TRUE(read.ok()) << service->requests().last().body.toStdString();
        return read.ok() ? read.value() : T{};
    }
    // From the (count+1)-th request on, the service answers with this fault ("ROUTE=KIND").
    void failAfter(int count, const QString& fault);
    // Paths of the requests received, in order.
    QStringList paths() const;
    // The filter set to every date the demo company has.
    void allDates() { filterAllDates(globals); }
    // The jobs page from `start` as the jobs screen asks for it, for the filter as it stands.
    Sync::Page<Job> jobsPage(int start = 0) {
        return wait(sync->LoadJobs(start, Sync::JobsRequest(globals.Request)));
    }
    // The rows a page holds; none after a failure or an empty body.
    template <class X> static QList<X> rowsOf(const Sync::Page<X>& page) {
        return page.get() ? page.value->Data.value_or(QList<X>{}) : QList<X>{};
    }
    template <class X> static bool canPaginate(const Sync::Page<X>& page) {
        return page.get() && page.value->CanPaginate;
    }
    // The demo manager's identifier as a filter text.
    QString managerId() const;

    Globals globals;
    std::unique_ptr<Sync> sync;
};

} // namespace kelvaro::testing
