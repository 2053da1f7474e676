// The watch for new alerts against the demo service: what it asks, what it tells and when, what it
// remembers across runs, and a notice through a notification service on a private D-Bus bus.
#include "testing/FakePlatformServices.h"
#include "testing/ServiceFixture.h"

#include "platform/DesktopPlatformServices.h"
#include "service/AlertWatch.h"
#include "service/Connectivity.h"
#include "storage/AdapterFs.h"
#include "storage/AdapterLocal.h"
#include "storage/UserData.h"

#include "demo/Api.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace kelvaro::testing {

namespace {

// A notification service of the test's own: records what it is sent and can activate a notice.
class TestNoticeService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // What one Notify call carried, as far as the tests look at it. The urgency is 0 when the call
    // has no such hint.
    struct Sent {
        QString summary, body;
        QStringList actions;
        uchar urgency = 0;
    };
    explicit TestNoticeService(QDBusConnection bus) : m_bus(std::move(bus)) {}
    QList<Sent> sent;

    // Plays the user's click on a notice. The signal carries the id first, as an unsigned integer,
    // then the action key, and the id must be one that Notify returned.
    void activate(uint id) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << QStringLiteral("default");
        m_bus.send(signal);
    }

public Q_SLOTS:
    // The parameter types and their order form the D-Bus signature, so the unused ones have to
    // stay or a caller's message would no longer match this slot. The id returned is the number of
    // notices so far: the first gets 1, and 0 is not handed out.
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int) {
        sent.append({summary, body, actions, hints.value(QStringLiteral("urgency")).value<uchar>()});
        return uint(sent.size());
    }

private:
    QDBusConnection m_bus;
};

// A private session bus for this program: started once, before anything asks for the session bus.
QString privateBus() {
    // Both are static so that the daemon outlives the call and later calls get the same address
    // back. The --nofork option keeps the bus as this process's own child, which is what lets the
    // kill at exit reach it.
    static QProcess daemon;
    static QString address;
    if (!address.isEmpty()) return address;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--print-address"), QStringLiteral("--nofork")});
    // An empty address tells the caller that the daemon did not start or printed nothing within
    // five seconds for each wait.
    if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000)) return {};
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    // Qt connects to the session bus once and keeps that connection, so the variable has to be set
    // before its first use.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { daemon.kill(); });
    return address;
}

} // namespace

// The service, the stored entries, the globals, the recorded notices and the clock outlast
// newWatch, while the watch and its connection state do not. What a test still finds after
// newWatch therefore came from storage or from the service, not from the old watch's memory.
class AlertWatchTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        startService(todaysDemoSettings());
        useTestCulture();
        globals.StartUp(Globals::Today());
        registerManager();
        // The clock starts at the real time and then stands still until a test moves it.
        clockNow = QDateTime::currentDateTime();
        newWatch(services);
    }
    void TearDown() override {
        // Open requests are finished first, while the watch that may be waiting for them still
        // exists. The watch then goes before the connectivity object it was built with.
        finishRequests(*api);
        watch.reset();
        connectivity.reset();
        ServiceTest::TearDown();
    }

    // A new transport and watch, as a new run would have.
    void newWatch(PlatformServices& with) {
        // Taken down in reverse order of building: the watch was given references to the
        // connectivity object and the api, and the connectivity object one to the api, which
        // newTransport replaces.
        watch.reset();
        connectivity.reset();
        newTransport();
        connectivity = std::make_unique<Connectivity>(*api);
        watch = std::make_unique<AlertWatch>(*api, *connectivity, with, kit, platform, globals, AppConfig::Current());
        // The function reads the member on each call, so a test moves time by assigning clockNow,
        // with no need to set the clock again.
        watch->setClock([this] { return clockNow; });
    }
    void turnOn(NoticeSettings s = {}) {
        s.On = true;
        ASSERT_TRUE(watch->saveSettings(s));
    }
    bool check() { return wait(watch->check()); }
    int asked() const {
        int n = 0;
        for (const auto& r : service->requests())
            if (r.path.endsWith(QLatin1String("GetChecklistExceptionsWithPaginationFlag"))) ++n;
        return n;
    }
    QStringList titles() const {
        QStringList out;
        for (const SystemNotice& n : services.notices)
            out.append(n.title);
        return out;
    }
    // Needs a registered user, since the loaded record is dereferenced directly. A test that wipes
    // the user's data has to take the id beforehand.
    QUuid manager() const { return AdapterLocal::Load<User>()->ID; }

    Globals globals;
    FakePlatformServices services;
    std::unique_ptr<Connectivity> connectivity;
    std::unique_ptr<AlertWatch> watch;
    QDateTime clockNow;
};

TEST_F(AlertWatchTest, ACriticalAlertIsToldOnceAcrossARestartAndNoneOlderThanTheFirstRun) {
    // The first check after turning on sets the starting point: alerts that exist by then are
    // taken as known and are neither told nor counted.
    turnOn();
    ASSERT_TRUE(check());
    EXPECT_TRUE(services.notices.isEmpty()) << "the demo's alerts were there before the first run";
    EXPECT_EQ(watch->unseen(), 0);

    service->raiseAlert(1);
    ASSERT_TRUE(check());
    ASSERT_EQ(services.notices.size(), 1);
    const SystemNotice& n = services.notices.first();
    EXPECT_EQ(n.title, QStringLiteral("Critical: Raised alert 1"));
    EXPECT_TRUE(n.text.endsWith(QStringLiteral(" — No"))) << n.text.toStdString();
    EXPECT_TRUE(n.urgent);
    EXPECT_EQ(watch->unseen(), 1);

    ASSERT_TRUE(check());
    newWatch(services);
    ASSERT_TRUE(check());
    EXPECT_EQ(services.notices.size(), 1) << "told again: " << titles().join(',').toStdString();
    // Four checks made four requests, the one after the restart included. The silence of the last
    // two thus comes from remembering what was told, not from leaving the question out.
    EXPECT_EQ(asked(), 4);
}

TEST_F(AlertWatchTest, OnlyTheChosenPrioritiesNotifyAndSeveralAreGrouped) {
    // The number in a title is the alert's place among those raised, not among those told. Raising
    // 3 and then 2 tells just the second, hence "High: Raised alert 2". One match is named, while
    // several are replaced by a count.
    const struct {
        QList<qint32> chosen;
        QList<int> raised;
        QStringList told;
    } cases[] = {
        {{1, 2}, {4}, {}},                                 // Low does not by default
        {{1, 2}, {3, 2}, {QStringLiteral("High: Raised alert 2")}},
        {{1, 2}, {1, 2, 1}, {QStringLiteral("3 new alerts")}},
        {{4}, {1, 4}, {QStringLiteral("Low: Raised alert 2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raised.size());
        // Each case starts over as a first run. Clearing the raised alerts starts their numbering
        // again, and removing the stored entries forgets what the last case told. The new watch
        // comes after that so it holds nothing from before.
        service->api().data().raisedAlerts.clear();
        ASSERT_TRUE(AdapterLocal::RemoveEntries(AdapterLocal::UserEntryPrefix));
        services.notices.clear();
        clockNow = QDateTime::currentDateTime();
        newWatch(services);
        NoticeSettings s;
        s.Priorities = c.chosen;
        turnOn(s);
        // Sets the starting point before anything is raised. Without it the alerts below would be
        // part of the first check and pass as already known.
        ASSERT_TRUE(check());
        for (int p : c.raised)
            service->raiseAlert(p);
        ASSERT_TRUE(check());
        EXPECT_EQ(titles(), c.told);
        EXPECT_EQ(watch->unseen(), c.raised.size()) << "every new alert counts, told or not";
    }
}

TEST_F(AlertWatchTest, QuietHoursHoldHighLetCriticalThroughThenSummarise) {
    NoticeSettings s;
    s.QuietHours = true;
    // Minutes since midnight: 1320 to 420. The start is larger than the end, so the quiet time
    // runs across midnight.
    s.QuietFrom = 22 * 60;
    s.QuietTo = 7 * 60;
    turnOn(s);
    ASSERT_TRUE(check());
    const QDate today = QDate::currentDate();
    clockNow = QDateTime(today, QTime(23, 30));
    service->raiseAlert(2);
    service->raiseAlert(1);
    service->raiseAlert(2);
    ASSERT_TRUE(check());
    // The critical alert was the second of three raised, hence its number. The two high ones are
    // held back.
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Critical: Raised alert 2")});

    // 06:59 is minute 419, the last one inside. At 07:00, minute 420, the quiet time is over, so
    // the end itself no longer belongs to it.
    clockNow = QDateTime(today, QTime(6, 59));
    ASSERT_TRUE(check());
    EXPECT_EQ(services.notices.size(), 1) << "still quiet";

    // A restart inside the quiet hours keeps what they hold.
    newWatch(services);
    clockNow = QDateTime(today, QTime(7, 0));
    ASSERT_TRUE(check());
    ASSERT_EQ(services.notices.size(), 2);
    // The summary covers the two high alerts alone, as the critical one was already told, and so
    // it is not urgent. The check after it adds nothing, which shows that the held alerts were let
    // go once told.
    EXPECT_EQ(services.notices[1].title, QStringLiteral("2 new alerts"));
    EXPECT_FALSE(services.notices[1].urgent);
    ASSERT_TRUE(check());
    EXPECT_EQ(services.notices.size(), 2);
}

TEST_F(AlertWatchTest, NothingIsAskedWhenOffOfflineOrWithoutAUser) {
    // A check answers false when it does not ask the service. Here no settings are saved yet; the
    // next step saves an explicit off, and the last one is on but offline.
    EXPECT_FALSE(check()) << "off by default";
    NoticeSettings off;
    off.On = false;
    ASSERT_TRUE(watch->saveSettings(off));
    EXPECT_FALSE(check()) << "the user's choice wins";
    EXPECT_EQ(asked(), 0);

    turnOn();
    Q_EMIT api->serviceUnreachable();
    ASSERT_TRUE(connectivity->offline());
    EXPECT_FALSE(check());
    EXPECT_EQ(asked(), 0);
}

TEST_F(AlertWatchTest, TheWipeForgetsTheSettingsAndWhatWasTold) {
    turnOn();
    ASSERT_TRUE(check());
    // Shows that there is something to forget, so that its absence after the wipe means it was
    // removed.
    ASSERT_TRUE(notices::LoadTold(manager()));
    // Read before the wipe, because manager() loads the user record and the wipe takes it away.
    const QUuid user = manager();
    const UserDataWipe wiped = wait(WipeUserData());
    ASSERT_TRUE(wiped.registrationMayOpen());
    EXPECT_FALSE(notices::LoadSettings(user));
    EXPECT_FALSE(notices::LoadTold(user));
}

TEST_F(AlertWatchTest, TheUnseenCountIsKeptAcrossARestartAndClearsAsAlertsAreSeen) {
    turnOn();
    ASSERT_TRUE(check());
    service->raiseAlert(1);
    // A low alert is not notified by default, yet it counts as unseen just like the critical one.
    service->raiseAlert(4);
    ASSERT_TRUE(check());
    EXPECT_EQ(watch->unseenShown(), 2);

    newWatch(services);
    EXPECT_EQ(watch->unseen(), 2) << "the count survives a restart";
    // The spy belongs to this watch object, so it is made after the restart that created it.
    QSignalSpy changed(watch.get(), &AlertWatch::unseenChanged);
    ChecklistException first = service->api().data().raisedAlerts.first();
    watch->detailsShown(first);
    EXPECT_EQ(watch->unseen(), 1);
    EXPECT_EQ(changed.size(), 1);
    watch->detailsShown(first);
    EXPECT_EQ(changed.size(), 1) << "seen once";

    newWatch(services);
    EXPECT_EQ(watch->unseen(), 1);
    NoticeSettings off = watch->settings();
    off.On = false;
    ASSERT_TRUE(watch->saveSettings(off));
    // The stored count is still 1 here. Turning notices off hides it from unseenShown without
    // clearing it; opening the list is what brings it to 0, and the restart after that shows the 0
    // was saved.
    EXPECT_EQ(watch->unseenShown(), 0) << "no count while notices are off";
    watch->listOpened();
    newWatch(services);
    EXPECT_EQ(watch->unseen(), 0);
}

TEST_F(AlertWatchTest, AfterAUserResetNoCountShowsAndAnOldNoticeOpensNoAlert) {
    turnOn();
    ASSERT_TRUE(check());
    service->raiseAlert(1);
    ASSERT_TRUE(check());
    ASSERT_EQ(watch->unseen(), 1);
    ASSERT_EQ(services.notices.size(), 1);
    // The wipe as the user reset runs it: the user forgotten, then registered again.
    const UserDataWipe wiped = wait(WipeUserData());
    ASSERT_TRUE(wiped.registrationMayOpen());
    // The same watch goes on after the wipe, so what it holds in memory has to be dropped as well.
    // Otherwise the old count would show for the user registered next.
    watch->forgetUser();
    registerManager();
    EXPECT_EQ(watch->unseen(), 0);
    QSignalSpy opened(watch.get(), &AlertWatch::openAlert);
    watch->activate(services.notices.first().tag);
    EXPECT_TRUE(opened.isEmpty()) << "an alert told before the reset is not opened";
}

TEST_F(AlertWatchTest, TheTimerRunsOnlyWithAnInterval) {
    for (int minutes : {0, 1, 5}) {
        // Set before newWatch, because the watch is handed the current configuration when it is
        // built. An interval of 0 means that start leaves the timer off.
        setConfig([minutes](AppConfig& c) { c.AlertCheckMinutes = minutes; });
        newWatch(services);
        watch->start();
        EXPECT_EQ(watch->running(), minutes > 0) << minutes;
    }
}

TEST_F(AlertWatchTest, ANoticeOnTheBusOpensItsAlertWhenActivated) {
    const QString address = privateBus();
    ASSERT_FALSE(address.isEmpty()) << "dbus-daemon did not start";
    // A connection of its own for the receiving side, apart from the one the program uses to send,
    // so that the notice really crosses the bus.
    QDBusConnection serverBus = QDBusConnection::connectToBus(address, QStringLiteral("kelvaro-test-notices"));
    ASSERT_TRUE(serverBus.isConnected());
    TestNoticeService server(serverBus);
    // The object is exported before the name is taken, so whoever finds the name also finds the
    // object. Both come before the desktop services are created.
    ASSERT_TRUE(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

    DesktopPlatformServices desktop;
    newWatch(desktop);
    turnOn();
    ASSERT_TRUE(check());
    service->raiseAlert(1);
    ASSERT_TRUE(check());
    // The call arrives through this thread's event loop, so the wait has to keep it running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.sent.isEmpty(); }, 5000));
    ASSERT_EQ(server.sent.size(), 1);
    EXPECT_EQ(server.sent[0].summary, QStringLiteral("Critical: Raised alert 1"));
    // By the notification standard the "default" action is the one a click on the notice itself
    // invokes, and urgency 2 is critical.
    EXPECT_TRUE(server.sent[0].actions.contains(QStringLiteral("default")));
    EXPECT_EQ(server.sent[0].urgency, 2);

    QSignalSpy opened(watch.get(), &AlertWatch::openAlert);
    // This server numbers its notices from 1, so the single one sent has id 1.
    server.activate(1);
    ASSERT_TRUE(opened.wait(5000) || !opened.isEmpty());
    EXPECT_EQ(opened.first().first().value<ChecklistException>().Question, QStringLiteral("Raised alert 1"));
    serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
}

} // namespace kelvaro::testing

#include "AlertWatchTest.moc"
