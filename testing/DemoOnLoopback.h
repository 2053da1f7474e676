#pragma once

// The demo service started in this process on a free loopback port, and the app pointed at it.
#include "demo/DemoService.h"
#include "storage/WriteResult.h"

#include "records/Records.h"

#include <QString>

#include <memory>

namespace kelvaro::testing {

// Starts the demo service on a free port of 127.0.0.1; null, with the reason in *error, when it
// cannot listen.
std::unique_ptr<demo::DemoService> startDemoService(const demo::DemoSettings& settings,
                                                    QString* error = nullptr);

// Points the current configuration's three service bases at the demo service.
void useDemoService(const demo::DemoService& service);

// Logs the demo manager in on the service side for this device and stores the token, user and
// company as registration would (the stores must be open); the token lands in `token`.
WriteResult registerDemoManager(demo::DemoService& service, const QString& deviceId, AuthToken& token);

} // namespace kelvaro::testing
