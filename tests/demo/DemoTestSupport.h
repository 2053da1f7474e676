#pragma once

// A demo service on loopback and a plain HTTP client for it, for the service's own tests.
#include "demo/Api.h"
#include "demo/DataSet.h"
#include "demo/DemoService.h"

#include "records/Envelope.h"
#include "records/Records.h"
#include "records/json/Json.h"

#include <QNetworkReply>

#include <gtest/gtest.h>

#include <memory>

namespace kelvaro::demo::testing {

DemoSettings smallCompany();

struct Answer {
    int status = 0; // 0 when no HTTP answer came
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int pieces = 0; // how many reads the body arrived in
};

// POSTs as the app does: JSON body, "Content-Type", optional "AuthToken".
Answer post(const QUrl& url, const QByteArray& body, const QByteArray& token = {});

// A Request as the app's list operations build it: every filter member at its "not filtered" value.
Request appRequest(int start = 0, int count = 0);

template <class T> T decoded(const Answer& a) {
    auto r = json::read<T>(a.body);
    EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : r.error().toString().toStdString()) << "\n"
                        << a.body.left(300).toStdString();
    return r.ok() ? std::move(r).value() : T{};
}

// A running service and a logged-in manager.
class DemoClient {
public:
    void startWith(const DemoSettings& settings);
    // Logs the demo manager in and keeps the token's JSON as the app would send it.
    void logIn();

    Answer call(const QString& routeAndAction, const QByteArray& body = "{}");
    template <class T> Answer call(const QString& routeAndAction, const T& record) {
        return call(routeAndAction, json::write(record, json::Members::All));
    }
    QUrl url(const QString& routeAndAction) const;

    DataSet& data() { return service->api().data(); }

    std::unique_ptr<DemoService> service;
    QByteArray token;
};

class DemoTest : public ::testing::Test, public DemoClient {
protected:
    void SetUp() override { startWith(smallCompany()); }
};

} // namespace kelvaro::demo::testing
