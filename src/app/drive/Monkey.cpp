/*
 * Drives the running window with seeded random input and ends with an exit code that says whether
 * the app held up. Run() registers through the tour, then loops: targets() collects what can be
 * touched, pick() draws one by weight, and tap(), drag() or typeInto() send synthetic Qt events to
 * the window. note() keeps the latest actions in a fixed ring of lines, which fail(), the crash
 * handler and the watchdog thread print. Those globals are shared with signal handlers and other
 * threads, hence the atomics, fixed buffers and mutex, and one run at a time can use them.
 */
#include "Monkey.h"

#include "demo/DemoService.h"
#include "service/AdapterOnlineApi.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "Tour.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include <unistd.h>

namespace kelvaro {

using namespace std::chrono_literals;

namespace {

// What a crash handler or the watchdog thread may still print: plain bytes, written without locks.
constexpr int KeptEvents = 30;
// Includes the closing zero, so a line keeps at most 239 bytes of text.
constexpr int LineBytes = 240;
// Filled by Run() before the crash handler is installed, so a report can name the seed from the
// first event on.
char g_seedLine[96];
char g_events[KeptEvents][LineBytes];
// Counts all events noted, not the filled slots; the slot is this value modulo KeptEvents.
std::atomic<int> g_eventCount{0};

std::atomic<qint64> g_lastFrameMs{0};
// Uses the steady clock, so a change of the system time cannot fake or hide a missed frame
// deadline.
qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// write() may accept only part of the text, so the loop goes on from where it stopped; an error or
// zero ends it, as there is nowhere else to report to. It uses no stdio, whose locks the
// interrupted thread might be holding.
void writeAll(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

// The seed and the last events, oldest first; safe in a signal handler.
void dumpEvents(const char* why) {
    writeAll("monkey: ");
    writeAll(why);
    writeAll("\n");
    writeAll(g_seedLine);
    // With 45 events noted the loop runs from 15 to 44 and reads slots 15 to 29, then 0 to 14,
    // which is oldest first.
    const int count = g_eventCount.load();
    for (int i = std::max(0, count - KeptEvents); i < count; ++i) {
        writeAll("  ");
        writeAll(g_events[i % KeptEvents]);
        writeAll("\n");
    }
}

// Chooses among fixed literals because formatting could allocate inside a signal handler. The last
// case stands for SIGILL only because installCrashHandler() registers exactly these five signals;
// a sixth needs its own name here.
void onCrash(int sig) {
    const char* name = sig == SIGSEGV ? "crashed (SIGSEGV)"
                       : sig == SIGABRT ? "crashed (SIGABRT)"
                       : sig == SIGBUS  ? "crashed (SIGBUS)"
                       : sig == SIGFPE  ? "crashed (SIGFPE)"
                                        : "crashed (SIGILL)";
    dumpEvents(name);
    // SA_RESETHAND gave the default action back: the process dies of the signal, as it would have.
    ::raise(sig);
}

// The alternate stack is static because the system goes on using its address after this function
// returns. It applies to the calling thread, and SA_ONSTACK makes the handler run on it.
void installCrashHandler() {
    static char altStack[64 * 1024]; // a stack overflow still has room to report
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onCrash;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        ::sigaction(sig, &action, nullptr);
}

// QML's script errors, from whatever thread reports them.
std::mutex g_scriptMutex;
QStringList g_scriptErrors;
QtMessageHandler g_previousHandler = nullptr;

// Qt may call this from any thread, hence the lock around the list. The message is passed on after
// the lock is released, so the earlier handler still logs it and does not run under the mutex.
void collectScriptErrors(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("TypeError")) || message.contains(QLatin1String("ReferenceError"))) {
        const std::lock_guard lock(g_scriptMutex);
        g_scriptErrors.append(message);
    }
    if (g_previousHandler) g_previousHandler(type, context, message);
}

// Empties the list while taking it, so an error is reported once.
QStringList takeScriptErrors() {
    const std::lock_guard lock(g_scriptMutex);
    return std::exchange(g_scriptErrors, {});
}

// The window must draw within this long of being asked to; its own thread, so a blocked event loop
// is caught too.
constexpr qint64 FrameDeadlineMs = 5000;
std::atomic<bool> g_watching{false};

// Looks every 100 ms, so a stall is noticed at most about that long after the deadline. It leaves
// through _exit because a normal exit would run cleanup while the main thread may be stuck; code 3
// differs from the 1 that fail() returns.
void watchFrames(std::stop_token stop) {
    while (!stop.stop_requested()) {
        std::this_thread::sleep_for(100ms);
        if (g_watching && nowMs() - g_lastFrameMs.load() > FrameDeadlineMs) {
            dumpEvents("no frame for 5 s");
            ::_exit(3);
        }
    }
}

// A short name for an item: its own objectName, else its type within the nearest named item.
QString describe(const QQuickItem* item) {
    if (!item) return QStringLiteral("nothing");
    if (!item->objectName().isEmpty()) return item->objectName();
    // QML adds a generated suffix to its class names; cutting at the first underscore turns
    // "Row_QMLTYPE_12" into "Row".
    QString text = QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (!p->objectName().isEmpty()) return text + QStringLiteral(" in ") + p->objectName();
    return text;
}

// Events on one screen after which its ways out are tried now and then.
constexpr int StuckEvents = 40;

// Where faults go: whole areas, the busiest single routes, every route at once, report documents.
const QStringList& faultRoutes() {
    static const QStringList routes = {
        QStringLiteral("*"),           QStringLiteral("Jobs"),          QStringLiteral("Dashboard"),
        QStringLiteral("Evaluations"), QStringLiteral("Items"),         QStringLiteral("Sites"),
        QStringLiteral("Users"),       QStringLiteral("Teams"),         QStringLiteral("Tags"),
        QStringLiteral("Companies"),   QStringLiteral("Logs"),          QStringLiteral("Projects"),
        QStringLiteral("Security"),    QStringLiteral("Jobs/GetJobs"),  QStringLiteral("Jobs/GetJobDetails"),
        QStringLiteral("ChecklistsReports"),
    };
    return routes;
}

// Bits of text typed: letters, digits, markup, quotes, accents, other scripts, a surrogate pair.
const QStringList& textPieces() {
    static const QStringList pieces = {
        QStringLiteral("a"),  QStringLiteral("e"),  QStringLiteral("k"),       QStringLiteral("S"),
        QStringLiteral("1"),  QStringLiteral("0"),  QStringLiteral(" "),       QStringLiteral("@"),
        QStringLiteral("."),  QStringLiteral("'"),  QStringLiteral("\""),      QStringLiteral("%"),
        QStringLiteral("&"),  QStringLiteral("<b>"), QStringLiteral("/"),      QStringLiteral("\\"),
        QStringLiteral("é"),  QStringLiteral("ß"),  QStringLiteral("Ж"),       QStringLiteral("日本"),
        QStringLiteral("😀"), QStringLiteral("-"),  QStringLiteral("2016-01-01"),
    };
    return pieces;
}

} // namespace

// Reports success, so the caller goes on as if the link had been opened.
bool MonkeyServices::OpenURL(const QString&) {
    return true;
}

bool MonkeyServices::Share(const QString&, const QString&, const QString&, const QString&) {
    return true;
}

void MonkeyServices::SetStatusBar(bool, quint32) {}

void MonkeyServices::Quit() {}

// The references are kept, not copied, so the objects behind them must outlive the monkey. The
// seed starts the generator and is also stored for the report.
Monkey::Monkey(Shell& shell, QQuickWindow& window, demo::DemoService& demo, MonkeyPlatform& device,
               Tour& registration, quint32 seed, int events, QObject* parent)
    : QObject(parent), m_shell(shell), m_window(window), m_demo(demo), m_device(device), m_registration(registration),
      m_seed(seed), m_events(events), m_random(seed) {}

// Run() leaves the watch flag set when it fails, so it is cleared here too. The message handler is
// put back only if Run() had replaced one.
Monkey::~Monkey() {
    g_watching = false;
    if (g_previousHandler) qInstallMessageHandler(g_previousHandler);
}

// Walks the item tree and carries the visible rectangle down with it. An item that is hidden,
// disabled or nearly transparent drops out with all its children. The pointers in the result are
// plain ones and hold only until the app handles further events.
QList<Monkey::Target> Monkey::targets() const {
    QList<Target> out;
    const SceneManager& scenes = m_shell.scenes();
    auto* top = qobject_cast<QQuickItem*>(scenes.Item(scenes.Top()));
    QQuickItem* host = top ? top->parentItem() : nullptr;
    const std::function<void(QQuickItem*, QRectF)> walk = [&](QQuickItem* item, QRectF clip) {
        if (!item->isVisible() || item->opacity() < 0.01 || !item->isEnabled()) return;
        // Quitting is no more than a no-op here, but leaving it alone keeps the run on the screens.
        if (item->objectName() == QLatin1String("btnExit")) return;
        // Only the visible part counts: a row at y 90 to 140 in a list clipped at 100 yields 90 to
        // 100, so a tap cannot land outside the list.
        const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) & clip;
        if (item->clip()) {
            if (shown.isEmpty()) return;
            clip = shown;
        }
        // Too small an item is no target itself, but its children are still visited, since QML
        // lets children draw outside their parent.
        if (shown.width() >= 4 && shown.height() >= 4) {
            // The order matters: text inputs and flickables accept the left button as well and
            // would otherwise count as buttons. A read-only text or a flickable that is not
            // interactive is left out altogether. The types are matched by class name because Qt
            // keeps these classes in private headers.
            if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
                if (!item->property("readOnly").toBool()) out.append({item, shown, Kind::Text});
            } else if (item->inherits("QQuickFlickable")) {
                if (item->property("interactive").toBool()) out.append({item, shown, Kind::Scroller});
            } else if (item->acceptedMouseButtons() & Qt::LeftButton) {
                out.append({item, shown, Kind::Button});
            }
        }
        // Of the screens, only the top one: those under it show nothing a user could tap.
        if (item == host) {
            if (top) walk(top, clip);
            return;
        }
        for (QQuickItem* child : item->childItems())
            walk(child, clip);
    };
    QQuickItem* root = m_window.contentItem();
    if (!root) return out;
    const QRectF all(QPointF(0, 0), m_window.size());
    // A modal popup in front (dialog, side menu, sheet) takes every tap: only its items count.
    QQuickItem* front = nullptr;
    // The modal flag is read from the item's QObject parent, the popup itself, and not from its
    // parent item. When several modal popups are open, the last in child order is taken.
    for (QQuickItem* child : root->childItems()) {
        if (!child->inherits("QQuickOverlay")) continue;
        for (QQuickItem* popup : child->childItems())
            if (popup->isVisible() && popup->parent() && popup->parent()->property("modal").toBool()) front = popup;
    }
    if (front) {
        walk(front, all);
        return out;
    }
    walk(root, all);
    return out;
}

// Draws one target of the given kind in proportion to its weight, or returns null without drawing
// when there is none. The result points into the given list, which must stay alive while it is
// used.
const Monkey::Target* Monkey::pick(const QList<Target>& all, Kind kind) {
    // The screens' own buttons ("btn…") weigh most, their named panels next: a tap on an anonymous
    // item inside a row seldom does more than the row's own.
    // A name never tapped before weighs three times more, so that a run reaches further.
    const auto weight = [this](const Target& t) {
        // A "btn" name weighs 12 until it is tapped and 4 afterwards, another name 6 and then 2,
        // an anonymous item 1. The lookup works because describe(), whose text tap() stores,
        // returns the objectName of a named item.
        const QString& name = t.item->objectName();
        const int base = name.startsWith(QLatin1String("btn")) ? 4 : name.isEmpty() ? 1 : 2;
        return name.isEmpty() || m_tapped.contains(name) ? base : 3 * base;
    };
    int total = 0;
    for (const Target& t : all)
        if (t.kind == kind) total += weight(t);
    if (total == 0) return nullptr;
    // With weights 12, 1 and 6 the draw is from 0 to 18. A draw of 14 falls to 2, then 1, then -5,
    // so the third target is returned.
    int at = m_random.bounded(total);
    for (const Target& t : all) {
        if (t.kind != kind) continue;
        at -= weight(t);
        if (at < 0) return &t;
    }
    return nullptr;
}

// Matches by prefix, so longer names that begin this way count too, and each match is equally
// likely. Null means that no such button shows, and Run() then sends the back key.
const Monkey::Target* Monkey::wayOut(const QList<Target>& all) {
    static const QStringList prefixes = {QStringLiteral("btnBack"), QStringLiteral("btnApply"),
                                         QStringLiteral("btnCancel"), QStringLiteral("btnClose"),
                                         QStringLiteral("btnMenu")};
    QList<const Target*> found;
    for (const Target& t : all) {
        const QString& name = t.item->objectName();
        if (t.kind == Kind::Button &&
            std::any_of(prefixes.cbegin(), prefixes.cend(), [&](const QString& p) { return name.startsWith(p); }))
            found.append(&t);
    }
    return found.isEmpty() ? nullptr : found[m_random.bounded(int(found.size()))];
}

QPointF Monkey::pointIn(const QRectF& rect) {
    return {rect.left() + m_random.bounded(rect.width()), rect.top() + m_random.bounded(rect.height())};
}

// The buttons argument is the state after the event: the left button while pressed or moving, none
// on release. The timestamp comes from m_clock, which Run() must have started, because Qt Quick
// measures double taps and flick speed by it.
void Monkey::mouse(int type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(QEvent::Type(type), at, at, m_window.mapToGlobal(at), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    event.setTimestamp(quint64(m_clock.elapsed()));
    QCoreApplication::sendEvent(&m_window, &event);
}

// Keys go to the window, which hands them to the item with active focus; typeInto() therefore sets
// the focus first.
void Monkey::key(int type, int code, const QString& text) {
    QKeyEvent event(QEvent::Type(type), code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&m_window, &event);
}

// The tap is noted before it is sent, so if handling it crashes the app, the report already names
// it.
void Monkey::tap(QPointF at, const QString& what) {
    m_tapped.insert(what);
    note(QStringLiteral("tap %1 at (%2,%3)").arg(what).arg(int(at.x())).arg(int(at.y())));
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
}

QCoro::Task<> Monkey::drag(const Target& target, bool flick) {
    const QPointF from = pointIn(target.rect);
    // Four gestures in five are vertical. A flick covers 40 to 439 pixels and a drag 40 to 289, in
    // either direction, and the end point may lie outside the window.
    const bool vertical = m_random.bounded(5) != 0;
    const qreal distance = (m_random.bounded(2) ? 1 : -1) * (40 + m_random.bounded(flick ? 400 : 250));
    const QPointF to = from + (vertical ? QPointF(0, distance) : QPointF(distance, 0));
    note(QStringLiteral("%1 %2 from (%3,%4) to (%5,%6)")
             .arg(flick ? QStringLiteral("flick") : QStringLiteral("drag"), describe(target.item))
             .arg(int(from.x())).arg(int(from.y())).arg(int(to.x())).arg(int(to.y())));
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    const int steps = flick ? 3 : 5;
    for (int i = 1; i <= steps; ++i) {
        // Waiting between moves lets the event loop run and spreads the timestamps: a flick makes
        // three moves 5 ms apart, a drag five moves 8 ms apart, so the flick is the faster
        // gesture.
        co_await QCoro::sleepFor(flick ? 5ms : 8ms);
        mouse(QEvent::MouseMove, from + (to - from) * (qreal(i) / steps), Qt::LeftButton);
    }
    mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

QCoro::Task<> Monkey::typeInto(const Target& target) {
    // The tap or a later key may close the screen and destroy the field, so it is held by a
    // pointer that turns null. describe() accepts null and answers "nothing".
    QPointer<QQuickItem> field(target.item);
    tap(target.rect.center(), describe(target.item));
    co_await QCoro::sleepFor(5ms);
    if (!field || !field->isVisible()) co_return;
    field->forceActiveFocus(Qt::MouseFocusReason);
    QString typed;
    const int count = 1 + m_random.bounded(8);
    for (int i = 0; i < count; ++i) {
        const int r = m_random.bounded(10);
        if (r == 0) {
            typed += QStringLiteral("⌫");
            key(QEvent::KeyPress, Qt::Key_Backspace, {});
            key(QEvent::KeyRelease, Qt::Key_Backspace, {});
        } else if (r == 1 && i == count - 1) {
            typed += QStringLiteral("⏎");
            key(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
            key(QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
        } else {
            const QString& piece = textPieces()[m_random.bounded(int(textPieces().size()))];
            typed += piece;
            for (const QChar c : piece) {
                // A character beyond 16 bits is sent as one key event that carries both
                // surrogates, so its second half is skipped here.
                if (c.isLowSurrogate()) continue;
                const QString one = c.isHighSurrogate() ? piece.mid(piece.indexOf(c), 2) : QString(c);
                // Qt's key codes for A to Z equal the capital letters' ASCII values, so "k" gives
                // the code of "K". Other characters get code 0 and are carried by the text alone.
                const int code = c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode() : 0;
                key(QEvent::KeyPress, code, one);
                key(QEvent::KeyRelease, code, one);
            }
        }
    }
    note(QStringLiteral("typed \"%1\" into %2").arg(typed, describe(field)));
}

void Monkey::backKey() {
    note(QStringLiteral("back key"));
    key(QEvent::KeyPress, Qt::Key_Escape, {});
    key(QEvent::KeyRelease, Qt::Key_Escape, {});
}

// Adds one more fault or clears them all. With one or two active, clearing has an even chance;
// with three it is certain, so no more than three add up. Otherwise the network goes off one time
// in eight, if it is still on, and counts as one of the three.
void Monkey::switchFaults() {
    ++m_faultSwitches;
    if (!m_activeFaults.isEmpty() && (m_activeFaults.size() >= 3 || m_random.bounded(2) == 0)) {
        m_demo.clearFaults();
        m_device.networkOff = false;
        m_activeFaults.clear();
        note(QStringLiteral("faults off"));
        return;
    }
    if (!m_device.networkOff && m_random.bounded(8) == 0) {
        m_device.networkOff = true;
        m_activeFaults.append(QStringLiteral("network off"));
        note(QStringLiteral("faults on: %1").arg(m_activeFaults.join(QStringLiteral(", "))));
        return;
    }
    demo::Fault fault;
    fault.route = faultRoutes()[m_random.bounded(int(faultRoutes().size()))];
    // The document kinds only mean something for a report document.
    const int kinds = fault.route == QLatin1String("ChecklistsReports") ? int(demo::FaultKind::BrokenPdf) + 1
                                                                       : int(demo::FaultKind::Unsized) + 1;
    fault.kind = demo::FaultKind(m_random.bounded(kinds));
    m_demo.addFault(fault);
    m_activeFaults.append(fault.route + QLatin1Char('=') + demo::faultKindName(fault.kind));
    note(QStringLiteral("faults on: %1").arg(m_activeFaults.join(QStringLiteral(", "))));
}

void Monkey::note(const QString& what) {
    // The text and the screen name are filled in by one arg() call, so a typed "%3" inside the
    // text is not taken for a placeholder.
    const QByteArray line = QStringLiteral("#%1 %2 [%3]").arg(m_event).arg(what, m_shell.scenes().Top()).toUtf8();
    static const bool tracing = qEnvironmentVariableIsSet("KELVARO_MONKEY_TRACE");
    if (tracing) Tour::Say(QStringLiteral("monkey: ") + QString::fromUtf8(line));
    const int slot = g_eventCount.load() % KeptEvents;
    std::strncpy(g_events[slot], line.constData(), LineBytes - 1);
    g_events[slot][LineBytes - 1] = '\0';
    // The count goes up only after the line is complete, so a dump does not count a line that is
    // still being written.
    ++g_eventCount;
}

// Prints the seed and the kept events, and returns the 1 that Run() passes on as exit code.
int Monkey::fail(const QString& why) {
    dumpEvents(qPrintable(QStringLiteral("failed after event %1: %2").arg(m_event).arg(why)));
    return 1;
}

// The run ends with the last requests answered, so no routine is left waiting on one when the
// app quits (a routine suspended at exit is never freed, which the leak checker reports).
QCoro::Task<> Monkey::settle() {
    QElapsedTimer waited;
    waited.start();
    // Qt makes replies children of their network manager, so the search finds requests started by
    // any part of the app that shares it.
    const auto inFlight = [this] {
        const auto replies = m_shell.api().network().findChildren<QNetworkReply*>();
        return std::any_of(replies.cbegin(), replies.cend(), [](const QNetworkReply* r) { return !r->isFinished(); });
    };
    while (inFlight() && waited.elapsed() < 60000) co_await QCoro::sleepFor(20ms);
    // Gives the routines woken by the last replies time to finish. The wait before this is capped
    // at 60 seconds, so a reply that never ends cannot hold up the exit.
    co_await QCoro::sleepFor(200ms);
}

QCoro::Task<int> Monkey::Run() {
    std::snprintf(g_seedLine, sizeof g_seedLine, "monkey: seed %u (rerun with --monkey %u --events %d)\n", m_seed,
                  m_seed, m_events);
    Tour::Say(QStringLiteral("monkey: seed %1, %2 events").arg(m_seed).arg(m_events));
    installCrashHandler();
    g_previousHandler = qInstallMessageHandler(collectScriptErrors);

    // A frame is asked for every quarter second, so a window that still draws shows one well in time.
    g_lastFrameMs = nowMs();
    // The scene graph may emit this signal on its render thread. The direct connection stamps the
    // time there at once instead of queueing it for the main thread, which is why the stamp is
    // atomic.
    connect(&m_window, &QQuickWindow::frameSwapped, this, [] { g_lastFrameMs = nowMs(); }, Qt::DirectConnection);
    QTimer heartbeat;
    connect(&heartbeat, &QTimer::timeout, &m_window, &QQuickWindow::update);
    heartbeat.start(250);
    // Set only after the first stamp above, because the initial 0 would look like a frame missed
    // long ago.
    g_watching = true;
    // Leaving Run() by any return destroys this thread object, which asks the loop to stop and
    // joins it; that can take up to one 100 ms sleep.
    std::jthread watchdog(watchFrames);

    SceneManager& scenes = m_shell.scenes();
    m_clock.start();
    int failedRegistrations = 0;
    bool started = false;
    QString lastScreen;
    int sameScreen = 0;
    while (m_event < m_events) {
        // The first screen, and the registration screen whenever it shows (after a user reset): log
        // in as the tour does, with the faults off so that it gets through.
        if (!started || scenes.Top() == scene::Registration) {
            started = true;
            m_demo.clearFaults();
            m_device.networkOff = false;
            m_activeFaults.clear();
            note(QStringLiteral("registering"));
            // A failed attempt does not end the run: one random event follows, and registration is
            // tried again if its screen still shows. A success in between resets the count of
            // failures.
            const int registered = co_await m_registration.Register();
            if (registered == 0) {
                ++m_registrations;
                failedRegistrations = 0;
            } else if (++failedRegistrations == 3) {
                co_return fail(QStringLiteral("the registration failed three times in a row"));
            }
        }
        ++m_event;
        const QString top = scenes.Top();
        ++m_seen[top];
        sameScreen = top == lastScreen ? sameScreen + 1 : 0;
        lastScreen = top;
        // Collected afresh for each event, since the last one may have moved or destroyed items.
        const QList<Target> all = targets();
        const int r = m_random.bounded(100);
        const Target* target = nullptr;
        // A screen that random taps seldom leave (the filter's many rows) is left now and then
        // through its own way out, so that a run sees the other screens too.
        if (sameScreen > StuckEvents && r < 20) {
            if ((target = wayOut(all)))
                tap(pointIn(target->rect), target->item->objectName());
            else
                backKey();
        } else if (r < 52 && (target = pick(all, Kind::Button))) {
            tap(pointIn(target->rect), describe(target->item));
        } else if (r < 66 && (target = pick(all, Kind::Scroller))) {
            co_await drag(*target, false);
        } else if (r < 76 && (target = pick(all, Kind::Scroller))) {
            co_await drag(*target, true);
        } else if (r < 86 && (target = pick(all, Kind::Text))) {
            co_await typeInto(*target);
        } else if (r < 94) {
            backKey();
        } else {
            const QPointF at(m_random.bounded(m_window.width()), m_random.bounded(m_window.height()));
            if (m_random.bounded(2) == 0) {
                tap(at, QStringLiteral("anywhere"));
            } else {
                tap(at, QStringLiteral("twice anywhere"));
                // The second press follows 40 ms later at the same point, close enough to be taken
                // for a double tap.
                co_await QCoro::sleepFor(40ms);
                mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
                mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
            }
        }
        if (m_random.bounded(100) < 3) switchFaults();
        // The pause of 1 to 5 ms hands control to the event loop, so animations, answers and
        // script handlers can run before the errors are read.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1 + m_random.bounded(5)));

        const QStringList errors = takeScriptErrors();
        if (!errors.isEmpty()) co_return fail(QStringLiteral("QML script error: ") + errors.join(QStringLiteral("; ")));
        if (m_event % 1000 == 0)
            Tour::Say(QStringLiteral("monkey: %1 events, %2 s").arg(m_event).arg(double(m_clock.elapsed()) / 1000.0, 0, 'f', 1));
    }
    // Drawing is no longer timed while the last requests are awaited.
    g_watching = false;
    m_demo.clearFaults();
    m_device.networkOff = false;
    // Taken before settle(), so the rate covers the events and not the waiting: 6000 events in 40
    // s give 150 per second.
    const double seconds = double(m_clock.elapsed()) / 1000.0;
    co_await settle();
    Tour::Say(QStringLiteral("monkey: done, %1 events in %2 s (%3 events/s), %4 fault switches, %5 registrations")
            .arg(m_events)
            .arg(seconds, 0, 'f', 1)
            .arg(m_events / seconds, 0, 'f', 0)
            .arg(m_faultSwitches)
            .arg(m_registrations));
    QStringList seen;
    for (auto it = m_seen.cbegin(); it != m_seen.cend(); ++it)
        seen.append(QStringLiteral("%1 %2").arg(it.key().isEmpty() ? QStringLiteral("(none)") : it.key()).arg(it.value()));
    Tour::Say(QStringLiteral("monkey: events by screen: ") + seen.join(QStringLiteral(", ")));
    co_return 0;
}

} // namespace kelvaro
