#pragma once

#include "platform/Platform.h"
#include "platform/PlatformServices.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QObject>
#include <QPointF>
#include <QRandomGenerator>
#include <QRectF>
#include <QString>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

namespace kelvaro {

class Shell;
class Tour;

namespace demo {
class DemoService;
}

// What the app hands to the system, kept inside during a monkey run: no browser, dialler or PDF
// reader is started, and quitting (the Exit entry, back twice on the last screen) leaves the app up.
class MonkeyServices : public PlatformServices {
public:
    bool OpenURL(const QString& url) override;
    bool Share(const QString& subject, const QString& text, const QString& title,
               const QString& filePath) override;
    void SetStatusBar(bool translucent, quint32 navigationBarArgb) override;
    void Quit() override;
};

// The device as the app sees it during a monkey run: the real one, except that the monkey can report
// the network off.
class MonkeyPlatform : public Platform {
public:
    explicit MonkeyPlatform(const Platform& device) : m_device(device) {}

    bool networkOff = false;

    QString DeviceUniqueIdentifier() const override { return m_device.DeviceUniqueIdentifier(); }
    QString DeviceModel() const override { return m_device.DeviceModel(); }
    QString OperatingSystem() const override { return m_device.OperatingSystem(); }
    QString AndroidRelease() const override { return m_device.AndroidRelease(); }
    QString PlatformName() const override { return m_device.PlatformName(); }
    bool IsNetworkReachable() const override { return !networkOff && m_device.IsNetworkReachable(); }
    QString AppVersion() const override { return m_device.AppVersion(); }
    QString ProductName() const override { return m_device.ProductName(); }
    QString CompanyName() const override { return m_device.CompanyName(); }
    QString StoreIdentifier() const override { return m_device.StoreIdentifier(); }
    QString EngineVersion() const override { return m_device.EngineVersion(); }

private:
    const Platform& m_device;
};

// The seeded monkey: random taps, drags, flicks, text and back keys on whatever screen shows, with
// the demo's faults switched on and off at random. The same seed gives the same choices; what they
// meet still depends on timing (answers, animations), so a run is repeatable in kind, not to the frame.
// It fails on a QML TypeError or ReferenceError, and (from its own thread) when no frame comes for 5 s;
// a crash prints the seed and the last events before the process dies of it.
class Monkey : public QObject {
public:
    // registration: the tour that registers with the demo log-in whenever the registration screen shows.
    Monkey(Shell& shell, QQuickWindow& window, demo::DemoService& demo, MonkeyPlatform& device,
           Tour& registration, quint32 seed, int events, QObject* parent = nullptr);
    ~Monkey() override;

    // The exit code: 0 when every event was sent and nothing went wrong.
    QCoro::Task<int> Run();

private:
    enum class Kind { Button, Scroller, Text };
    struct Target {
        QQuickItem* item;
        QRectF rect; // the part of it inside the window and its clipping parents, in window coordinates
        Kind kind;
    };

    QList<Target> targets() const;
    const Target* pick(const QList<Target>& all, Kind kind);
    // A button that leaves the screen or its panel (back, apply, cancel, close, the side menu).
    const Target* wayOut(const QList<Target>& all);
    QPointF pointIn(const QRectF& rect);

    void tap(QPointF at, const QString& what);
    QCoro::Task<> drag(const Target& target, bool flick);
    QCoro::Task<> typeInto(const Target& target);
    QCoro::Task<> settle();
    void backKey();
    void switchFaults();

    void mouse(int type, QPointF at, Qt::MouseButtons buttons);
    void key(int type, int code, const QString& text);
    // One line of what was sent, kept for the report of a failure.
    void note(const QString& what);
    int fail(const QString& why);

    Shell& m_shell;
    QQuickWindow& m_window;
    demo::DemoService& m_demo;
    MonkeyPlatform& m_device;
    Tour& m_registration;
    const quint32 m_seed;
    const int m_events;
    QRandomGenerator m_random;
    QElapsedTimer m_clock;
    int m_event = 0;
    int m_faultSwitches = 0;
    int m_registrations = 0;
    QStringList m_activeFaults;
    QMap<QString, int> m_seen; // events sent to each top screen
    QSet<QString> m_tapped;    // the names tapped so far
};

} // namespace kelvaro
