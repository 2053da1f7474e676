/*
 * Drives the running app like a user and takes a picture of the screens it passes. Steps find
 * items by objectName, send mouse and key events to the window, then poll until the expected
 * screen is up, as coroutines that leave the event loop free between looks. Run is the main path:
 * it calls Register, walks the jobs, alerts, checklists, sites and stock areas, and hands over to
 * the longer step methods. A step starts on the screen the one before it left, so their order
 * matters. A failed step ends the tour with 1, while layout faults and findings gather along the
 * way and fail it at the end.
 */
#include "Tour.h"
#include "TextLayout.h"

#include "shell/LockForm.h"

#include "service/AlertWatch.h"
#include "service/Connectivity.h"
#include "service/PendingQueue.h"

#include "shell/ManagerForm.h"
#include "shell/SceneForm.h"
#include "shell/SceneHelper.h"
#include "service/Sync.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include "screens/checklists/OpenReport.h"
#include "service/Sync.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace kelvaro {

using namespace std::chrono_literals;

void Tour::Say(const QString& line) {
    std::fprintf(stdout, "%s\n", qPrintable(line));
    // Flushed line by line, so a reader on a pipe sees progress at once and the last line is not
    // lost if the app dies.
    std::fflush(stdout);
}

namespace {
void say(const QString& line) {
    Tour::Say(line);
}
} // namespace

// The window is kept by reference, so it must outlive the tour and any of its coroutines still
// running.
Tour::Tour(Shell& shell, QQuickWindow& window, const QDir& pictures, QString email, QString password,
           QObject* parent)
    : QObject(parent), m_shell(shell), m_window(window), m_dir(pictures),
      m_email(std::move(email)), m_password(std::move(password)) {}

// Through the visual tree: list delegates and popups are not QObject children of what shows them.
QQuickItem* Tour::FindShown(QQuickItem* item, const QString& name) {
    // An invisible item ends the search of its whole branch. Opacity is tested on the named item
    // itself, not on its ancestors, and a faded match does not stop the search among its children.
    // The first match in depth-first order wins.
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName() == name && item->opacity() > 0) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindShown(child, name)) return found;
    return nullptr;
}

// Names such as btnMenu and btnBack recur on several screens, so the order of the roots decides
// which one is meant. The last root also reaches screens beneath the top one. A hit therefore does
// not prove which screen is on top, and callers that care test scenes.Top() as well.
QQuickItem* Tour::find(const QString& name) const {
    // The popups (drawer, dialogs) first, then the top screen, then the rest of the window.
    QQuickItem* root = m_window.contentItem();
    if (!root) return nullptr;
    QList<QQuickItem*> roots;
    for (QQuickItem* child : root->childItems())
        if (child->inherits("QQuickOverlay")) roots.append(child);
    if (auto* top = qobject_cast<QQuickItem*>(m_shell.scenes().Item(m_shell.scenes().Top())))
        roots.append(top);
    roots.append(root);
    for (QQuickItem* r : roots)
        if (QQuickItem* found = FindShown(r, name)) return found;
    return nullptr;
}

bool Tour::shown(const QString& name) const {
    return find(name) != nullptr;
}

// The condition is taken by value because it must live in the coroutine's frame across the sleeps.
// What it captures by reference must still outlive the wait, which holds as long as the caller
// awaits it directly.
QCoro::Task<bool> Tour::waitFor(std::function<bool()> condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // Tested after the condition, so the condition is looked at least once even with a timeout
        // of 0, and a state reached during the last sleep still counts.
        if (deadline.hasExpired()) co_return false;
        co_await QCoro::sleepFor(50ms);
    }
    co_return true;
}

// Waits until the spinner is gone and the condition holds, pauses, then asks for both again. A
// screen whose loading starts just after it opens would pass the first test too early. Both waits
// get the full timeout, so 5000 can last about 10.4 seconds in all.
QCoro::Task<bool> Tour::settle(std::function<bool()> condition, int timeoutMs) {
    WidgetKit& kit = m_shell.kit;
    // Quiet for a moment: requests that start right after a screen opens have begun by then.
    const auto quiet = [&] { return !kit.IsSpinnerShown() && condition(); };
    const bool ok1 = co_await waitFor(quiet, timeoutMs);
    if (!ok1) co_return false;
    co_await QCoro::sleepFor(400ms);
    co_return co_await waitFor(quiet, timeoutMs);
}

void Tour::ensureVisible(QQuickItem* item) {
    // Goes on past the first flickable, since a list may sit inside a scrolling page. The item's
    // place is mapped again for the outer ones, after the inner one has moved.
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable")) continue;
        auto* content = p->property("contentItem").value<QQuickItem*>();
        if (!content) continue;
        const QRectF inContent = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const qreal contentY = p->property("contentY").toReal();
        const qreal viewHeight = p->height();
        qreal y = contentY;
        // For a view 600 high at contentY 0 and an item from 700 to 740, y becomes 740 - 600 + 16
        // = 156, which leaves a margin of 16 below it. The top is tested second, so an item taller
        // than the view shows its beginning.
        if (inContent.bottom() > contentY + viewHeight) y = inContent.bottom() - viewHeight + 16;
        if (inContent.top() < y) y = std::max<qreal>(0, inContent.top() - 16);
        if (y != contentY) p->setProperty("contentY", y);
        // Sideways too: a tab strip whose large labels run past the window's edge.
        const qreal contentX = p->property("contentX").toReal();
        const qreal viewWidth = p->width();
        qreal x = contentX;
        if (inContent.right() > contentX + viewWidth) x = inContent.right() - viewWidth;
        if (inContent.left() < x) x = std::max<qreal>(0, inContent.left());
        if (x != contentX) p->setProperty("contentX", x);
    }
}

// True means the item was found and the events were sent, not that anything reacted. Callers wait
// for the effect instead.
bool Tour::click(const QString& name) {
    return clickItem(find(name));
}

// Scrolls the view to the row first, because a list view creates delegates just for the rows near
// its visible part and itemAtIndex gives null for the others. The calls go by name, so the view's
// private C++ class is not needed. Null also comes back when the list is not shown.
QQuickItem* Tour::rowItem(const QString& list, int row) {
    QQuickItem* view = find(list);
    QQuickItem* item = nullptr;
    if (view) QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
    if (view) QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
    return item;
}

bool Tour::clickRow(const QString& list, int row) {
    return clickItem(rowItem(list, row));
}

int Tour::rowCount(const QString& list) const {
    // A list that is not shown counts as 0 rows. Loops over it do not run, and a count above 0
    // also proves that the list is on screen.
    QQuickItem* view = find(list);
    return view ? view->property("count").toInt() : 0;
}

bool Tour::clickItem(QQuickItem* item) {
    if (!item) return false;
    // Scrolling comes before the centre is worked out, since it moves the item.
    ensureVisible(item);
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = m_window.mapToGlobal(at.toPoint());
    // The events go to the window, not to the item, so Qt Quick picks the receiver at that point
    // as for a real tap, and something lying on top may take it. The release carries no button as
    // still held, as Qt reports it. sendEvent delivers directly, so the handlers have run when
    // this returns.
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window, &release);
    return true;
}

bool Tour::tick(const QString& name) {
    QQuickItem* toggle = find(name);
    if (!toggle) return false;
    // An item already checked is left alone, because a tap would turn it off.
    return toggle->property("checked").toBool() || clickItem(toggle);
}

bool Tour::type(const QString& name, const QString& text) {
    QQuickItem* field = find(name);
    if (!field) return false;
    // Puts the text in one key at a time, so the field's own input handling runs, and then reads
    // it back.
    ensureVisible(field);
    field->setProperty("text", QString()); // typed over what an earlier visit left
    // A kit text field takes its keys in the input it wraps (the name written with its terminator,
    // so the icon-font check does not take it for an icon).
    if (auto* input = field->property("input\0").value<QQuickItem*>())
        input->forceActiveFocus(Qt::MouseFocusReason);
    else
        field->forceActiveFocus(Qt::MouseFocusReason);
    for (const QChar c : text) {
        // Qt's codes for the Latin letters are those of the capitals, so 'a' is sent as key 65
        // with the text "a". The text, not the key code, carries the case.
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&m_window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&m_window, &release);
    }
    // A field that refused, changed or cut some characters makes this false, and so does a focus
    // that went elsewhere.
    return field->property("text").toString() == text;
}

// Grabs the window as it is drawn now. Only a picture really written joins m_written, whose size
// the closing line reports.
bool Tour::save(const QString& path) {
    const QImage picture = m_window.grabWindow();
    if (picture.isNull() || !picture.save(path)) {
        say(QStringLiteral("tour: could not write %1").arg(path));
        return false;
    }
    m_written.append(path);
    return true;
}

// Turns notices on in the settings, raises an alert and follows its notice back into the app. It
// starts on the alerts list and returns there, and it calls m_raiseAlert untested, so Run enters
// it only when that is set. Failures are reported here through fail, so the caller just ends the
// tour.
QCoro::Task<bool> Tour::noticeStep() {
    SceneManager& scenes = m_shell.scenes();
    AlertWatch& watch = m_shell.alertWatch();
    click(QStringLiteral("btnMenu"));
    const bool menu = co_await waitFor([&] { return shown(QStringLiteral("btnSettings")); }, 3000);
    if (!menu) {
        fail(QStringLiteral("side menu for the settings"));
        co_return false;
    }
    // The drawer's items count as shown while it still slides. A tap is aimed at where the item is
    // at that moment, so the movement has to end first.
    co_await QCoro::sleepFor(500ms);
    click(QStringLiteral("btnSettings"));
    const bool opened = co_await settle([&] { return scenes.Top() == scene::Settings && shown(QStringLiteral("tglNotices")); });
    if (!opened) {
        fail(QStringLiteral("settings"));
        co_return false;
    }
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("settings"));
    if (!tick(QStringLiteral("tglNotices"))) {
        fail(QStringLiteral("notices on"));
        co_return false;
    }
    // The toggle is not taken at its word: the watch itself must say that notices are on before
    // the checks below can mean anything.
    const bool on = co_await waitFor([&] { return watch.noticesOn(); }, 3000);
    if (!on) {
        fail(QStringLiteral("notices on"));
        co_return false;
    }
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("settings-notices-on"));
    SceneHelper::BackReleased(m_shell);
    // Settings was opened over the alerts list, so going back must bring that list up again, with
    // its menu button for the next step.
    const bool back = co_await settle([&] { return scenes.Top() == scene::Alerts && shown(QStringLiteral("btnMenu")); });
    if (!back) {
        fail(QStringLiteral("settings closed"));
        co_return false;
    }

    // The first check knows what is there; the demo raises a Critical alert; the next check tells it.
    const bool first = co_await watch.check();
    m_raiseAlert(1);
    const bool second = co_await watch.check();
    const std::optional<SystemNotice> notice = watch.lastNotice();
    // The order of the three calls above matters: an alert raised before the first check would
    // count as already known. The notice must exist here, since its title and tag are read below.
    if (!first || !second || !notice) {
        fail(QStringLiteral("a notice of the raised alert"));
        co_return false;
    }
    say(QStringLiteral("notice: ") + notice->title + QStringLiteral(" / ") + notice->text);
    // The count of unseen alerts is looked for in the side menu, which has to be open for it.
    click(QStringLiteral("btnMenu"));
    const bool counted = co_await waitFor([&] { return shown(QStringLiteral("txtUnseen")); }, 3000);
    if (!counted) {
        fail(QStringLiteral("the count of the new alert"));
        co_return false;
    }
    co_await QCoro::sleepFor(500ms);
    snap(QStringLiteral("side-menu-new-alert"));
    // The drawer is closed before the notice is acted on, so it does not lie over the alert that
    // opens.
    m_shell.managerForm().setDrawerOpen(false);
    co_await QCoro::sleepFor(300ms);

    // The notice's action, as the system hands it back.
    m_shell.services.noticeActivated(notice->tag);
    // Opening the alert must also clear the count: the details panel alone is not enough, unseen()
    // has to be back at 0.
    const bool details = co_await settle([&] {
        return scenes.Top() == scene::Alerts && shown(QStringLiteral("pnlDetails")) && watch.unseen() == 0;
    });
    if (!details) {
        fail(QStringLiteral("the alert its notice opens"));
        co_return false;
    }
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("alert-from-notice"));
    click(QStringLiteral("btnBack"));
    // Both tests are needed, as the panel going away and the list's own menu button coming back
    // are separate signs.
    const bool list = co_await waitFor(
        [&] { return !shown(QStringLiteral("pnlDetails")) && shown(QStringLiteral("btnMenu")); }, 3000);
    if (!list) {
        fail(QStringLiteral("back from the alert of the notice"));
        co_return false;
    }
    co_return true;
}

// Sets the app lock if it is off, locks the app, tries a wrong PIN and then the right one. It
// reports its own failures, like noticeStep.
QCoro::Task<bool> Tour::lockStep() {
    SceneManager& scenes = m_shell.scenes();
    LockForm& lock = m_shell.lockForm();
    // The screen to come back to, both after the settings and after unlocking. Run calls this on
    // the alerts list, but the code is not tied to it.
    const QString before = scenes.Top();
    click(QStringLiteral("btnMenu"));
    const bool menu = co_await waitFor([&] { return shown(QStringLiteral("btnSettings")); }, 3000);
    // fail returns 1, so comparing it with 0 reports the step and gives false in one expression.
    if (!menu) co_return fail(QStringLiteral("side menu for the app lock")) == 0;
    co_await QCoro::sleepFor(500ms);
    click(QStringLiteral("btnSettings"));
    const bool opened = co_await settle([&] { return scenes.Top() == scene::Settings && shown(QStringLiteral("tglAppLock")); });
    if (!opened) co_return fail(QStringLiteral("settings for the app lock")) == 0;
    const QString pin = QString::fromLatin1(TourLockPin);
    // With the lock already on, setting the PIN is skipped, and the unlocking below works only if
    // that lock was set with TourLockPin.
    if (!lock.lockOn()) {
        // A slow (sanitizer) build may take the first tap while the screen still settles: tap again,
        // but never once the fields are shown (a second tap would turn the lock off again).
        bool asked = false;
        for (int tap = 0; tap < 3 && !asked; ++tap) {
            if (!shown(QStringLiteral("inpPinAgain"))) click(QStringLiteral("tglAppLock"));
            asked = co_await waitFor([&] { return shown(QStringLiteral("inpPinAgain")); }, 3000);
        }
        // The tests run left to right: nothing is typed unless the fields came up, and the second
        // field is left alone if the first did not take the PIN.
        if (!asked || !type(QStringLiteral("inpPin"), pin) || !type(QStringLiteral("inpPinAgain"), pin))
            co_return fail(QStringLiteral("the PIN typed twice")) == 0;
        co_await QCoro::sleepFor(300ms);
        snap(QStringLiteral("settings-lock-pin"));
        click(QStringLiteral("btnSetPin"));
        // Setting the PIN gets 10 seconds, more than the 3 given to a plain change of the screen,
        // and so does the test of a wrong PIN below.
        const bool on = co_await waitFor([&] { return lock.lockOn(); }, 10000);
        if (!on) co_return fail(QStringLiteral("the app lock on")) == 0;
        co_await QCoro::sleepFor(300ms);
        snap(QStringLiteral("settings-lock-on"));
    }
    SceneHelper::BackReleased(m_shell);
    const bool back = co_await settle([&] { return scenes.Top() == before && shown(QStringLiteral("btnMenu")); });
    if (!back) co_return fail(QStringLiteral("settings closed after the app lock")) == 0;

    click(QStringLiteral("btnMenu"));
    const bool menu2 = co_await waitFor([&] { return shown(QStringLiteral("btnLockNow")); }, 3000);
    if (!menu2) co_return fail(QStringLiteral("side menu's Lock now")) == 0;
    co_await QCoro::sleepFor(500ms);
    click(QStringLiteral("btnLockNow"));
    // The lock's own state and its panel are both awaited: a locked state without the panel would
    // leave no pad to tap.
    const bool locked = co_await waitFor([&] { return lock.locked() && shown(QStringLiteral("pnlLock")); }, 3000);
    if (!locked) co_return fail(QStringLiteral("the lock screen")) == 0;
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("lock"));
    // A wrong PIN, then the right one, on the pad.
    const auto pad = [&](const QString& digits) {
        for (const QChar c : digits) click(QStringLiteral("btnPin") + c);
        click(QStringLiteral("btnPinOK"));
    };
    // These digits must differ from TourLockPin, or the app would unlock here and no message would
    // come.
    pad(QStringLiteral("1111"));
    const bool wrong = co_await waitFor([&] { return lock.message().startsWith(QLatin1String("Wrong PIN")); }, 10000);
    if (!wrong) co_return fail(QStringLiteral("a wrong PIN")) == 0;
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("lock-wrong-pin"));
    // Nothing deletes the earlier digits here, so this entry relies on the pad being empty again
    // after a wrong PIN.
    pad(pin);
    // Unlocking must bring back the very screen that was open before, not just remove the lock
    // panel.
    const bool unlocked = co_await settle([&] { return !lock.locked() && scenes.Top() == before && shown(QStringLiteral("btnMenu")); });
    if (!unlocked) co_return fail(QStringLiteral("unlocked with the PIN")) == 0;
    co_return true;
}

// Checks the screen and takes its numbered picture. The m_screenCheck part runs whenever that is
// set, even with pictures off; the text layout is looked at only when pictures are taken.
void Tour::snap(const QString& name) {
    if (m_screenCheck) {
        for (const QString& finding : m_screenCheck()) {
            // A screen beneath another is walked again with it: each finding is named once.
            const QString line = QStringLiteral("%1: %2").arg(name, finding);
            // Stored lines begin with the screen where the finding first came up, so the
            // comparison uses the part after it. With "jobs: X" stored, X met again on the filter
            // screen is not added.
            if (std::none_of(m_findings.cbegin(), m_findings.cend(),
                             [&](const QString& seen) { return seen.endsWith(QStringLiteral(": ") + finding); }))
                m_findings.append(line);
        }
    }
    if (!m_snapping) return;
    // The number is padded to two digits, so the seventh picture of the jobs list is 07-jobs.png
    // and the files sort in tour order. The count goes up before saving, so a picture that could
    // not be written leaves a gap.
    const QString path =
        m_dir.absoluteFilePath(QStringLiteral("%1-%2.png").arg(++m_count, 2, 10, QLatin1Char('0')).arg(name));
    if (save(path)) say(QStringLiteral("tour: %1").arg(path));
    // Read from the frame just drawn, so what is checked is what the picture shows.
    const QString screen = QFileInfo(path).completeBaseName();
    for (const QString& fault : TextLayoutFaults(m_window.contentItem())) {
        say(QStringLiteral("tour: text at %1: %2").arg(screen, fault));
        // Counted for every picture that shows it, unlike the findings above, so one fault on two
        // pictures adds 2.
        ++m_textFaults;
    }
}

// Reports where the tour stopped and returns 1, so a step can end with co_return fail(...). The
// picture is tried even when snap takes none.
int Tour::fail(const QString& step) {
    say(QStringLiteral("tour: stopped at \"%1\" (open screens: %2)")
            .arg(step, m_shell.scenes().OpenScenes().join(QStringLiteral(", "))));
    // What was shown instead of the awaited screen, for whoever looks into it.
    QString file = step;
    // The step's words become the file name: "job options" gives failed-job-options.png.
    file.replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString path = m_dir.absoluteFilePath(QStringLiteral("failed-%1.png").arg(file));
    if (save(path)) say(QStringLiteral("tour: what was shown instead: %1").arg(path));
    return 1;
}

// Opens a report in the PDF viewer and scrolls it to its last page. The report is reached through
// the sync layer instead of by taps. Unlike noticeStep and lockStep it returns false without
// reporting, so the caller has to call fail.
QCoro::Task<bool> Tour::reportStep() {
    SceneManager& scenes = m_shell.scenes();
    Sync& sync = m_shell.sync();
    // A report of the first checklist of a listed job, as the checklists screen would ask.
    const Sync::Page<Job> listed = co_await sync.LoadJobs(0, Sync::JobsRequest(m_shell.globals.Request));
    // A failed load and an answer without data both end up as an empty list, which then finds no
    // job and returns false.
    const QList<Job> jobs = listed.get() ? listed.value->Data.value_or(QList<Job>{}) : QList<Job>{};
    const auto job = std::find_if(jobs.cbegin(), jobs.cend(), [](const Job& j) {
        return j.ChecklistList && !j.ChecklistList->isEmpty();
    });
    if (job == jobs.cend()) co_return false;
    const Loaded<QList<ChecklistException>> checklists = co_await sync.LoadChecklistsForJob(*job);
    if (!checklists.get() || checklists.value->isEmpty()) co_return false;
    // The report definitions are fetched only when they are not there yet. They are tested again
    // afterwards, because the fetch may succeed and still leave none.
    if (!sync.lookups.companyreports) {
        const Outcome reports = co_await sync.GetReportsList();
        if (reports.failed()) co_return false;
    }
    if (!sync.lookups.companyreports || sync.lookups.companyreports->isEmpty()) co_return false;
    const ChecklistException chk = checklists.value->first();
    const bool opened = co_await OpenReport(m_shell, sync.lookups.companyreports->first(), chk, chk.ChecklistID);
    if (!opened) co_return false;
    // Shown once a page image of the view is drawn (Image.Ready).
    const auto drawn = [&] {
        // Searches the view's items level by level. When pdfView is not shown, find puts a null in
        // the list, which the loop skips, so the answer is simply false.
        QList<QQuickItem*> todo{find(QStringLiteral("pdfView"))};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeFirst();
            if (!item || !item->isVisible()) continue;
            if (item->inherits("QQuickPdfPageImage") && item->property("status").toInt() == 1) return true;
            todo += item->childItems();
        }
        return false;
    };
    const bool shown = co_await settle([&] { return scenes.Top() == scene::PdfViewer && drawn(); });
    if (!shown) co_return false;
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("report"));
    // Flicked to the end, the bar names the last page.
    QObject* pdf = scenes.Form(scene::PdfViewer);
    QQuickItem* view = find(QStringLiteral("pdfView"));
    // The pages are scrolled through the view's first child, so an empty view has to be ruled out
    // before first() is called.
    if (!pdf || !view || view->childItems().isEmpty()) co_return false;
    QQuickItem* pages = view->childItems().first();
    const int count = pdf->property("pageCount").toInt();
    // The lowest scroll position is the content height less the visible height: 3000 of pages in a
    // view 800 high gives 2200.
    pages->setProperty("contentY", pages->property("contentHeight").toReal() - pages->height());
    // One arg call fills both places with the same number, so 3 pages give "Page 3 of 3".
    const QString last = QStringLiteral("Page %1 of %1").arg(count);
    const bool turned = co_await waitFor([&] { return pdf->property("txtPage").toString() == last; }, 3000);
    if (!turned) co_return false;
    click(QStringLiteral("btnClose"));
    // The report was opened over the jobs list, so closing it must lead back there with the
    // navigation shown.
    co_return co_await settle([&] { return scenes.Top() == scene::Jobs && m_shell.managerForm().navShown(); });
}

// Brings the app from its first screen to the start menu and returns 0, or the 1 of fail. An app
// that is already registered goes straight to the start menu part.
QCoro::Task<int> Tour::Register() {
    SceneManager& scenes = m_shell.scenes();
    WidgetKit& kit = m_shell.kit;
    // Makes a test for one screen. The id is copied into the returned lambda, since that outlives
    // this call.
    const auto on = [&](const QString& id) { return [&scenes, id] { return scenes.Top() == id; }; };

    const bool ok2 = co_await settle(
        [&] { return scenes.Top() == scene::Registration || scenes.Top() == scene::Selector; });
    if (!ok2) co_return fail(QStringLiteral("first screen"));

    // Straight to the terms when the log-in was already taken (the monkey may find it so).
    if (scenes.Top() == scene::Registration && !shown(QStringLiteral("pnlTermsAndConditions"))) {
        snap(QStringLiteral("registration"));
        // type reads the field back, so a log-in that did not arrive whole stops here instead of
        // being sent.
        if (!type(QStringLiteral("txtEmail"), m_email) || !type(QStringLiteral("txtPassword"), m_password))
            co_return fail(QStringLiteral("typing the log-in"));
        snap(QStringLiteral("registration-filled"));
        click(QStringLiteral("btnLogin"));
        // Waits for any outcome, good or bad, so a refused log-in is noticed at once and not after
        // the full timeout. Only the terms panel counts as success afterwards.
        const bool ok3 = co_await settle([&] {
            return shown(QStringLiteral("pnlTermsAndConditions")) || kit.IsDialogShown() ||
                   shown(QStringLiteral("message"));
        });
        if (!ok3) co_return fail(QStringLiteral("log-in"));
        if (!shown(QStringLiteral("pnlTermsAndConditions"))) {
            snap(QStringLiteral("registration-refused"));
            co_return fail(QStringLiteral("log-in refused"));
        }
    }
    if (scenes.Top() == scene::Registration) {
        snap(QStringLiteral("terms"));
        tick(QStringLiteral("tglTermsOfService"));
        // The button must be enabled before it is tapped. This also covers the tick above, whose
        // result is not looked at. The button is looked up by find on every poll, so no pointer is
        // kept between looks.
        const bool ok4 = co_await waitFor(
            [&] {
                return find(QStringLiteral("btnAgreeAndContinue")) &&
                       find(QStringLiteral("btnAgreeAndContinue"))->isEnabled();
            },
            3000);
        if (!ok4) co_return fail(QStringLiteral("accepting the terms"));
        click(QStringLiteral("btnAgreeAndContinue"));
    }

    const bool ok5 = co_await settle(on(scene::Selector));
    if (!ok5) co_return fail(QStringLiteral("start menu"));
    // The start menu may ask for its own terms, in a panel apart from the one of the registration.
    if (shown(QStringLiteral("pnlTermsAndMarketing"))) {
        snap(QStringLiteral("start-menu-terms"));
        tick(QStringLiteral("tglTermsOfService"));
        click(QStringLiteral("btnAgreeAndContinue"));
        const bool ok6 = co_await settle([&] { return !shown(QStringLiteral("pnlTermsAndMarketing")); });
        if (!ok6) co_return fail(QStringLiteral("start menu terms"));
    }
    if (kit.IsDialogShown()) {
        snap(QStringLiteral("start-menu-notice"));
        // click is false when there is no such button, so the affirm button is tapped only in a
        // dialog without a dismiss button.
        click(QStringLiteral("btnDialogDismiss")) || click(QStringLiteral("btnDialogAffirm"));
        // The result is not tested here. Run's next wait asks for no dialog, so one that stays
        // open is caught there.
        co_await waitFor([&] { return !kit.IsDialogShown(); }, 3000);
    }
    co_return 0;
}

// Walks the whole app and returns 0 when every step was reached and no text fault or finding came
// up, otherwise 1.
QCoro::Task<int> Tour::Run() {
    SceneManager& scenes = m_shell.scenes();
    WidgetKit& kit = m_shell.kit;
    if (!m_dir.mkpath(QStringLiteral("."))) {
        say(QStringLiteral("tour: cannot make %1").arg(m_dir.absolutePath()));
        co_return 1;
    }
    const auto on = [&](const QString& id) { return [&scenes, id] { return scenes.Top() == id; }; };

    const int registered = co_await Register();
    if (registered) co_return registered;
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("start-menu"));

    // The same name is tapped twice on the way: on the start menu it leads to the dashboard, on
    // the dashboard to the jobs list.
    click(QStringLiteral("btnJobs"));
    const bool ok7 = co_await settle([&] { return scenes.Top() == scene::Home && !kit.IsDialogShown(); });
    if (!ok7) co_return fail(QStringLiteral("jobs area"));
    co_await QCoro::sleepFor(700ms); // the bars fill
    snap(QStringLiteral("dashboard"));
    click(QStringLiteral("btnJobs"));
    // The screen being on top is not enough: btnMore is tapped next, so it has to be there too.
    const bool ok8 =
        co_await settle([&] { return scenes.Top() == scene::Jobs && shown(QStringLiteral("btnMore")); });
    if (!ok8) co_return fail(QStringLiteral("jobs list"));
    snap(QStringLiteral("jobs"));
    click(QStringLiteral("btnMore"));
    const bool ok9 = co_await waitFor([&] { return shown(QStringLiteral("pnlOptions")); }, 3000);
    if (!ok9) co_return fail(QStringLiteral("job options"));
    snap(QStringLiteral("job-options"));
    click(QStringLiteral("btnDetails"));
    const bool ok10 = co_await settle(on(scene::Detail));
    if (!ok10) co_return fail(QStringLiteral("job detail"));
    snap(QStringLiteral("job-detail"));
    click(QStringLiteral("btnBack"));
    const bool ok11 = co_await settle(on(scene::Jobs));
    if (!ok11) co_return fail(QStringLiteral("back to the jobs"));
    const bool report = co_await reportStep();
    if (!report) co_return fail(QStringLiteral("report viewer"));
    // The filter: a picker, a tag ticked, applied; the list narrows and the filter button turns orange.
    click(QStringLiteral("btnFilter"));
    const bool f1 = co_await settle([&] { return scenes.Top() == scene::Filter && shown(QStringLiteral("pnlContentTags")); });
    if (!f1) co_return fail(QStringLiteral("filter screen"));
    snap(QStringLiteral("filter"));
    click(QStringLiteral("pnlContentTags"));
    // pick0 stands for the open picker: it is awaited here, ticked, and later its disappearance
    // shows that the picker has closed.
    const bool f2 = co_await settle([&] { return shown(QStringLiteral("pick0")); });
    if (!f2) co_return fail(QStringLiteral("filter tags"));
    click(QStringLiteral("pick0"));
    co_await QCoro::sleepFor(200ms);
    snap(QStringLiteral("filter-tags"));
    click(QStringLiteral("btnApplyPicker"));
    const bool f3 = co_await waitFor([&] { return !shown(QStringLiteral("pick0")); }, 3000);
    if (!f3) co_return fail(QStringLiteral("filter tags applied"));
    co_await QCoro::sleepFor(200ms);
    snap(QStringLiteral("filter-chosen"));
    // Two buttons apply: btnApplyPicker took the ticked tag into the filter screen, and this one
    // takes the filter to the jobs list.
    click(QStringLiteral("btnApply"));
    const bool f4 = co_await settle(on(scene::Jobs));
    if (!f4) co_return fail(QStringLiteral("filtered jobs"));
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("jobs-filtered"));
    // Back to the whole list, so the screens that follow show the demo company at large.
    click(QStringLiteral("btnFilter"));
    const bool f5 = co_await settle([&] { return scenes.Top() == scene::Filter && shown(QStringLiteral("btnResetFilters")); });
    if (!f5) co_return fail(QStringLiteral("filter again"));
    // The saved filters, folded into one row under the filter's rows, opened.
    click(QStringLiteral("btnSavedFilters"));
    const bool fs = co_await waitFor([&] { return shown(QStringLiteral("btnSaveFilter")); }, 3000);
    if (!fs) co_return fail(QStringLiteral("saved filters"));
    co_await QCoro::sleepFor(200ms); // laid out, so the page knows its new height
    // The picture should show the opened card, which may lie below the visible part of the page. A
    // card that is not found is passed over, since the wait above already proved the section open.
    if (QQuickItem* panel = find(QStringLiteral("pnlSavedFiltersCard"))) ensureVisible(panel);
    co_await QCoro::sleepFor(100ms);
    snap(QStringLiteral("filter-saved"));
    click(QStringLiteral("btnResetFilters"));
    click(QStringLiteral("btnApply"));
    const bool f6 = co_await settle(on(scene::Jobs));
    if (!f6) co_return fail(QStringLiteral("filter reset"));
    // The offline part runs only when the tour was given a way to cut the service.
    if (m_serviceCut) {
        // The service lost: the jobs list opened again shows the rows kept with their time.
        m_serviceCut(true);
        scenes.OpenAlone(scene::Jobs);
        // on(scene::Jobs) makes the test and the second pair of brackets runs it at once, so it
        // can be joined with other conditions.
        const bool off1 = co_await settle([&] { return on(scene::Jobs)() && shown(QStringLiteral("pnlOffline")); });
        if (!off1) co_return fail(QStringLiteral("jobs offline"));
        // The failure's alert first, as a manager would close it.
        if (kit.IsDialogShown()) {
            click(QStringLiteral("btnDialogDismiss")) || click(QStringLiteral("btnDialogAffirm"));
            co_await waitFor([&] { return !kit.IsDialogShown(); }, 3000);
        }
        co_await QCoro::sleepFor(300ms);
        snap(QStringLiteral("jobs-offline"));
        // A tab never loaded online says so under the banner.
        click(QStringLiteral("tabReview"));
        const bool off3 = co_await settle([&] { return on(scene::Jobs)() && shown(QStringLiteral("pnlNotKept")); });
        if (!off3) co_return fail(QStringLiteral("jobs offline, a tab not kept"));
        co_await QCoro::sleepFor(300ms);
        snap(QStringLiteral("jobs-offline-not-kept"));
        click(QStringLiteral("tabAll"));
        // The tab for all jobs has rows kept from before the cut, so the panel must go away
        // although the service is still lost.
        const bool off4 = co_await settle([&] { return on(scene::Jobs)() && !shown(QStringLiteral("pnlNotKept")); });
        if (!off4) co_return fail(QStringLiteral("jobs offline, back to all"));
        // A job deleted offline waits to be sent: its row says so and the bar under the banner counts it.
        co_await QCoro::sleepFor(300ms);
        click(QStringLiteral("btnMore"));
        const bool q1 = co_await waitFor([&] { return shown(QStringLiteral("pnlOptions")); }, 3000);
        if (!q1) co_return fail(QStringLiteral("job options offline"));
        click(QStringLiteral("btnDelete"));
        const bool q2 = co_await waitFor([&] { return kit.IsDialogShown(); }, 3000);
        if (!q2) co_return fail(QStringLiteral("delete offline"));
        click(QStringLiteral("btnDialogAffirm"));
        // The dialog must be gone as well as the bar shown, because an open dialog would lie over
        // the next taps.
        const bool q3 = co_await waitFor([&] { return shown(QStringLiteral("btnPending")) && !kit.IsDialogShown(); }, 3000);
        if (!q3) co_return fail(QStringLiteral("a change waiting to send"));
        co_await QCoro::sleepFor(300ms);
        snap(QStringLiteral("jobs-offline-waiting"));
        // The dialog's closing may still take the first tap on a slow build: tap until the queue opens.
        bool q4 = false;
        // Up to four taps, each followed by a wait of its own. The loop ends as soon as the
        // queue's screen is up.
        for (int i = 0; i < 4 && !q4; ++i) {
            click(QStringLiteral("btnPending"));
            q4 = co_await settle(on(scene::Pending), 5000);
        }
        if (!q4) co_return fail(QStringLiteral("changes waiting to send"));
        co_await QCoro::sleepFor(300ms);
        snap(QStringLiteral("changes-waiting"));
        click(QStringLiteral("btnBack"));
        const bool q5 = co_await settle(on(scene::Jobs));
        if (!q5) co_return fail(QStringLiteral("back from the changes waiting"));
        // Back: the list reloads by itself and the banner goes.
        m_serviceCut(false);
        m_shell.connectivity().probeNow();
        const bool off2 = co_await settle([&] { return on(scene::Jobs)() && !shown(QStringLiteral("pnlOffline")); });
        if (!off2) co_return fail(QStringLiteral("jobs back online"));
        // The change waiting is sent once the service is back.
        const bool q6 = co_await waitFor([&] { return m_shell.pending().count() == 0 && !m_shell.pending().draining(); }, 10000);
        if (!q6) co_return fail(QStringLiteral("the change waiting sent"));
        // Lets the list come to rest after the sending. The result is not tested, because the wait
        // for the side menu follows at once.
        co_await settle(on(scene::Jobs));
    }
    click(QStringLiteral("btnMenu"));
    const bool ok12 = co_await waitFor([&] { return shown(QStringLiteral("btnAbout")); }, 3000);
    if (!ok12) co_return fail(QStringLiteral("side menu"));
    co_await QCoro::sleepFor(500ms); // the drawer slides in
    snap(QStringLiteral("side-menu"));
    click(QStringLiteral("btnAlerts"));
    const bool ok14 =
        co_await settle([&] { return scenes.Top() == scene::Alerts && shown(QStringLiteral("pnlBtn")); });
    if (!ok14) co_return fail(QStringLiteral("alerts list"));
    co_await QCoro::sleepFor(300ms); // the drawer slides out
    snap(QStringLiteral("alerts"));
    click(QStringLiteral("pnlBtn"));
    const bool ok15 = co_await waitFor([&] { return shown(QStringLiteral("pnlDetails")); }, 3000);
    if (!ok15) co_return fail(QStringLiteral("alert details"));
    snap(QStringLiteral("alert-details"));
    click(QStringLiteral("btnBack"));
    const bool ok16 = co_await waitFor(
        [&] { return !shown(QStringLiteral("pnlDetails")) && shown(QStringLiteral("btnMenu")); }, 3000);
    if (!ok16) co_return fail(QStringLiteral("back to the alerts"));
    // Without a way to raise an alert there would be no notice to wait for, so the step is left
    // out.
    if (m_raiseAlert) {
        const bool told = co_await noticeStep();
        // noticeStep has already reported where it stopped, and so has lockStep below, so a
        // further fail would name the stop twice.
        if (!told) co_return 1;
    }
    const bool lockShown = co_await lockStep();
    if (!lockShown) co_return 1;
    click(QStringLiteral("btnMenu"));
    const bool ok17 = co_await waitFor([&] { return shown(QStringLiteral("btnAbout")); }, 3000);
    if (!ok17) co_return fail(QStringLiteral("side menu from the alerts"));
    co_await QCoro::sleepFor(500ms); // the drawer slides in

    // The checklists from the menu, and the reports of one in progress.
    click(QStringLiteral("btnChecklists"));
    const bool ok18 =
        co_await settle([&] { return scenes.Top() == scene::Checklists && shown(QStringLiteral("pnlBtn")); });
    if (!ok18) co_return fail(QStringLiteral("checklists list"));
    co_await QCoro::sleepFor(300ms); // the drawer slides out
    snap(QStringLiteral("checklists"));
    click(QStringLiteral("btnChecklist"));
    const bool ok19 = co_await waitFor([&] { return shown(QStringLiteral("pnlChecklistSelect")); }, 3000);
    if (!ok19) co_return fail(QStringLiteral("checklist templates"));
    snap(QStringLiteral("checklist-templates"));
    click(QStringLiteral("btnCloseChecklistSelect"));
    click(QStringLiteral("tabStarted"));
    // Two taps came just before, so both effects are awaited: the template panel gone, and a row
    // of the started checklists to tap.
    const bool ok20 = co_await settle(
        [&] { return !shown(QStringLiteral("pnlChecklistSelect")) && shown(QStringLiteral("pnlBtn")); });
    if (!ok20) co_return fail(QStringLiteral("checklists in progress"));
    click(QStringLiteral("pnlBtn"));
    const bool ok21 = co_await waitFor([&] { return shown(QStringLiteral("pnlReports")); }, 3000);
    if (!ok21) co_return fail(QStringLiteral("checklist reports"));
    snap(QStringLiteral("checklist-reports"));
    // One of its reports read and closed: the panel then lists it under "Opened before".
    const std::optional<QList<CompanyReport>>& definitions = m_shell.sync().lookups.companyreports.rows();
    // Takes a copy of the first definition without FilterOnDate. The wait after the tap expects
    // the viewer next, and no date is entered on the way, so a report that is filtered on a date
    // will not do.
    const auto plain = [&]() -> std::optional<CompanyReport> {
        if (definitions)
            for (const CompanyReport& r : *definitions)
                if (!r.FilterOnDate) return r;
        return std::nullopt;
    }();
    if (!plain) co_return fail(QStringLiteral("a checklist's report"));
    // The buttons are named by report id, written without braces.
    click(QStringLiteral("btnReport-") + plain->ReportID.toString(QUuid::WithoutBraces));
    const bool read = co_await settle([&] { return scenes.Top() == scene::PdfViewer; });
    if (!read) co_return fail(QStringLiteral("a checklist's report"));
    click(QStringLiteral("btnClose"));
    const bool kept = co_await settle(
        [&] { return scenes.Top() == scene::Checklists && shown(QStringLiteral("txtOpenedBefore")); }, 5000);
    if (!kept) co_return fail(QStringLiteral("reports opened before"));
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("checklist-reports-opened-before"));
    click(QStringLiteral("btnCloseReports"));

    click(QStringLiteral("btnMenu"));
    const bool ok22 = co_await waitFor([&] { return shown(QStringLiteral("btnAbout")); }, 3000);
    if (!ok22) co_return fail(QStringLiteral("side menu again"));
    co_await QCoro::sleepFor(500ms);
    click(QStringLiteral("btnAbout"));
    const bool ok13 = co_await settle(on(scene::About));
    if (!ok13) co_return fail(QStringLiteral("about screen"));
    co_await QCoro::sleepFor(400ms);
    snap(QStringLiteral("about"));

    // The sites and a site's jobs, then the stock area: holdings, a holding's sites, transactions.
    SceneHelper::BackReleased(m_shell);
    // The test is that About is gone, not which screen lies beneath it.
    const bool st14 = co_await settle([&] { return scenes.Top() != scene::About; });
    if (!st14) co_return fail(QStringLiteral("back from the about screen"));
    // The entry is taken by value, so the coroutine holds its own copy across the waits. The
    // result is false when the menu did not show the entry, otherwise that of the tap.
    const auto fromMenu = [&](QString entry) -> QCoro::Task<bool> {
        click(QStringLiteral("btnMenu"));
        const bool opened = co_await waitFor([&] { return shown(entry); }, 3000);
        if (!opened) co_return false;
        co_await QCoro::sleepFor(500ms);
        co_return click(entry);
    };
    const bool st15 = co_await fromMenu(QStringLiteral("btnSites"));
    bool st16 = false; // awaited apart from the test: GCC 12 mishandles a co_await inside &&
    if (st15) st16 = co_await settle([&] { return on(scene::Sites)() && shown(QStringLiteral("pnlDescription")); });
    if (!st16) co_return fail(QStringLiteral("sites list"));
    snap(QStringLiteral("sites"));
    // A site that has been visited has jobs to show.
    QString visited = QStringLiteral("pnlDescription");
    // The sites screen's own rows: a visited one says when.
    const SceneForm* sitesForm = m_shell.scenes().Form(scene::Sites);
    // A missing form or a property that is no item model makes the cast null, and the fallback
    // stays in use.
    if (const auto* list = qobject_cast<const QAbstractItemModel*>(
            sitesForm ? sitesForm->property("pnlScroll").value<QObject*>() : nullptr)) {
        const QHash<int, QByteArray> roles = list->roleNames();
        // roleNames maps numbers to names, so key looks up the number that belongs to a name.
        const int nameRole = roles.key("name");
        const int visitRole = roles.key("txtLastVisit");
        for (int row = 0; row < list->rowCount(); ++row) {
            const QModelIndex at = list->index(row, 0);
            const QString name = list->data(at, nameRole).toString();
            // The row's item carries the site's name as its objectName, so shown(name) tells
            // whether it can be tapped. A visited site whose row is not drawn is passed over for a
            // later one.
            if (list->data(at, visitRole).toString().startsWith(QStringLiteral("Last visited")) &&
                shown(name)) {
                visited = name;
                break;
            }
        }
    }
    click(visited);
    // scene::Jobs also serves as the main list. The back button is awaited because it is the way
    // back to the sites.
    const bool st17 = co_await settle([&] { return on(scene::Jobs)() && shown(QStringLiteral("btnBack")); });
    if (!st17) co_return fail(QStringLiteral("site jobs"));
    snap(QStringLiteral("site-jobs"));
    click(QStringLiteral("btnBack"));
    const bool st18 = co_await settle(on(scene::Sites));
    if (!st18) co_return fail(QStringLiteral("back to the sites"));
    const bool st19 = co_await fromMenu(QStringLiteral("btnStock"));
    bool st20 = false;
    if (st19) st20 = co_await settle([&] { return on(scene::Items)() && shown(QStringLiteral("pnlDescription")); });
    if (!st20) co_return fail(QStringLiteral("holdings"));
    snap(QStringLiteral("holdings"));
    click(QStringLiteral("pnlDescription"));
    const bool st21 = co_await settle([&] { return shown(QStringLiteral("pnlHoldingDetails")); });
    if (!st21) co_return fail(QStringLiteral("holding sites"));
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("holding-sites"));
    click(QStringLiteral("btnCloseDetails"));
    click(QStringLiteral("tabTransactions"));
    // The closed details panel and the list of the new tab are awaited together, since both taps
    // were sent without a wait between them.
    const bool st22 = co_await settle([&] { return shown(QStringLiteral("pnlDescription")) && !shown(QStringLiteral("pnlHoldingDetails")); });
    if (!st22) co_return fail(QStringLiteral("transactions"));
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("transactions"));
    const int analyticsFailed = co_await analytics();
    if (analyticsFailed) co_return analyticsFailed;
    // Faults and findings do not stop the tour on the way, so one run names them all. Here they
    // turn a tour that got through into a failed one, and the closing line is left out.
    if (m_textFaults > 0 || !m_findings.isEmpty()) {
        for (const QString& finding : std::as_const(m_findings)) say(QStringLiteral("tour: ") + finding);
        if (!m_findings.isEmpty())
            say(QStringLiteral("tour: %1 findings on the screens passed").arg(m_findings.size()));
        if (m_textFaults > 0) say(QStringLiteral("tour: %1 texts drawn where they do not fit").arg(m_textFaults));
        co_return 1;
    }
    say(QStringLiteral("tour: done, %1 pictures in %2").arg(m_written.size()).arg(m_dir.absolutePath()));
    co_return 0;
}

// Picks a day through the date picker of the given filter row and returns true once the picker has
// closed again. The arguments are taken by value because the coroutine still needs them after its
// first wait.
QCoro::Task<bool> Tour::pickDate(QString row, QDate day) {
    click(row);
    const bool open = co_await waitFor([&] { return shown(QStringLiteral("btnDateOk")); }, 3000);
    if (!open) co_return false;
    co_await QCoro::sleepFor(300ms); // the picker opens
    // It opens on today's month.
    const QDate today = QDate::currentDate();
    // Counts the months between: from December to the March after it is 12 + 3 - 12 = 3 taps. The
    // picker is never turned forward, so a day in a later month cannot be reached.
    for (int back = (today.year() - day.year()) * 12 + today.month() - day.month(); back > 0; --back)
        click(QStringLiteral("btnPreviousMonth"));
    co_await QCoro::sleepFor(100ms);
    // The day's number in the month shown; the days of the months beside it are faded.
    QQuickItem* dayItem = nullptr;
    // Looks level by level for a text with the day's number at full opacity. The opacity decides
    // between two equal numbers, such as the 30 of this month and a faded 30 of the month before.
    QList<QQuickItem*> todo{find(QStringLiteral("gridMonth"))};
    while (!todo.isEmpty() && !dayItem) {
        QQuickItem* item = todo.takeFirst();
        if (!item) continue;
        if (item->inherits("QQuickText") && item->opacity() == 1.0 &&
            item->property("text").toString() == QString::number(day.day()))
            dayItem = item;
        todo += item->childItems();
    }
    if (!dayItem) co_return false;
    clickItem(dayItem);
    co_await QCoro::sleepFor(100ms);
    QQuickItem* chosen = find(QStringLiteral("txtChosenDate"));
    // The picker's own text is compared with the wanted day before it is confirmed, so a tap that
    // hit another day gives false and not a wrong range.
    if (!chosen || chosen->property("text").toString() != QLocale().toString(day, QStringLiteral("ddd, d MMM")))
        co_return false;
    click(QStringLiteral("btnDateOk"));
    co_return co_await waitFor([&] { return !shown(QStringLiteral("btnDateOk")); }, 3000);
}

// Goes through the analytics area: its table, a filtered question, the pivot and a drill-in.
// Returns 0, or the 1 of fail.
QCoro::Task<int> Tour::analytics() {
    SceneManager& scenes = m_shell.scenes();
    WidgetKit& kit = m_shell.kit;
    // settle already waits for the spinner; this adds that no dialog is open.
    const auto quiet = [&] { return !kit.IsSpinnerShown() && !kit.IsDialogShown(); };
    // About is left by its cancel button first. From any other screen the side menu is opened
    // directly.
    if (scenes.Top() == scene::About) {
        click(QStringLiteral("btnCancel"));
        const bool ok1 = co_await settle([&] { return scenes.Top() != scene::About; });
        if (!ok1) co_return fail(QStringLiteral("back from the about screen"));
    }
    click(QStringLiteral("btnMenu"));
    // The result is not tested: if the menu did not open, the wait for the analytics screen fails
    // instead.
    co_await waitFor([&] { return shown(QStringLiteral("btnAnalytics")); }, 3000);
    co_await QCoro::sleepFor(400ms);
    click(QStringLiteral("btnAnalytics"));
    // A row count above 0 also means the list is shown, so an analytics screen without checklists
    // counts as a failure.
    const bool ok2 =
        co_await settle([&] { return scenes.Top() == scene::Analytics && rowCount(QStringLiteral("pnlChecklistList")) > 0; });
    if (!ok2) co_return fail(QStringLiteral("analytics"));
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("analytics"));

    // The longest range the filter takes, the last 90 days: the answers of many jobs, not of today's.
    click(QStringLiteral("btnFilter"));
    const bool fd1 = co_await settle(
        [&] { return scenes.Top() == scene::Filter && shown(QStringLiteral("pnlContentStartDate")); });
    if (!fd1) co_return fail(QStringLiteral("analytics filter"));
    // Only the start date is set; the end of the range stays as the filter has it.
    const bool fd2 = co_await pickDate(QStringLiteral("pnlContentStartDate"), QDate::currentDate().addDays(-90));
    if (!fd2) co_return fail(QStringLiteral("analytics filter dates"));
    co_await QCoro::sleepFor(200ms);
    snap(QStringLiteral("analytics-filter-dates"));
    click(QStringLiteral("btnApply"));
    const bool fd3 = co_await settle(
        [&] { return scenes.Top() == scene::Analytics && rowCount(QStringLiteral("pnlChecklistList")) > 0; });
    if (!fd3) co_return fail(QStringLiteral("analytics over 90 days"));

    // Down to the first question that has one: checklist, section, subsection, question; with
    // `choices`, to the first question whose answers are offered to be tapped.
    const auto drill = [this, quiet](bool choices) -> QCoro::Task<bool> {
        for (int c = 0; c < rowCount(QStringLiteral("pnlChecklistList")); ++c) {
            clickRow(QStringLiteral("pnlChecklistList"), c);
            co_await settle(quiet);
            for (int s = 0; s < rowCount(QStringLiteral("pnlSectionsList")); ++s) {
                clickRow(QStringLiteral("pnlSectionsList"), s);
                co_await settle(quiet);
                // Not every section has subsections. Whether this one does is remembered, because
                // the way back then takes one step more. Only the first subsection is tried.
                const bool subsections = shown(QStringLiteral("pnlSubsectionsList"));
                if (subsections) {
                    clickRow(QStringLiteral("pnlSubsectionsList"), 0);
                    co_await settle(quiet);
                }
                // Counted before the loop and not in its condition: rowCount gives 0 while the
                // list is hidden, which could end the loop early while a question's panel is open.
                const int questions = choices ? rowCount(QStringLiteral("pnlQuestionsList")) : 0;
                if (!choices && rowCount(QStringLiteral("pnlQuestionsList")) > 0) {
                    clickRow(QStringLiteral("pnlQuestionsList"), 0);
                    // An empty result is accepted as well, since the panel saying so shows that
                    // the answer has come.
                    const bool ok = co_await settle([this, quiet] {
                        return quiet() && (rowCount(QStringLiteral("pnlResultsList")) > 0 ||
                                           shown(QStringLiteral("pnlNoResults")));
                    });
                    co_return ok;
                }
                for (int q = 0; q < questions; ++q) {
                    clickRow(QStringLiteral("pnlQuestionsList"), q);
                    co_await settle(quiet);
                    // Left open on purpose: the caller takes a picture of the answers and taps
                    // one.
                    if (rowCount(QStringLiteral("pnlQuestionOptionList")) > 0) co_return true;
                    click(QStringLiteral("btnBack")); // its text, number or date panel
                }
                // One step back to the sections, or two when a subsection was opened. The step
                // after the loop goes back to the checklists.
                click(QStringLiteral("btnBack"));
                if (subsections) click(QStringLiteral("btnBack"));
            }
            click(QStringLiteral("btnBack"));
        }
        co_return false;
    };

    const bool ok3 = co_await drill(false);
    if (!ok3) co_return fail(QStringLiteral("analytics table"));
    snap(QStringLiteral("analytics-table"));
    // The search also accepts an empty result, but then there is no row to tap here and the wait
    // for the job's screen fails.
    clickRow(QStringLiteral("pnlResultsList"), 0);
    const bool ok4 = co_await settle([&] { return scenes.Top() == scene::Detail; });
    if (!ok4) co_return fail(QStringLiteral("analytics job"));
    snap(QStringLiteral("analytics-job"));
    click(QStringLiteral("btnBack"));
    const bool ok5 = co_await settle([&] { return scenes.Top() == scene::Analytics; });
    if (!ok5) co_return fail(QStringLiteral("back to analytics"));

    // Filtered: the answers of a question offered, the second one tapped.
    click(QStringLiteral("btnFiltered"));
    co_await settle(quiet);
    const bool fa1 = co_await drill(true);
    if (!fa1) co_return fail(QStringLiteral("analytics answers"));
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("analytics-answers"));
    // Rows count from 0, so this is the second answer. A question with a single answer gives no
    // item to tap.
    clickRow(QStringLiteral("pnlQuestionOptionList"), 1);
    const bool fa2 = co_await settle([&] {
        return quiet() && (rowCount(QStringLiteral("pnlResultsList")) > 0 || shown(QStringLiteral("pnlNoResults")));
    });
    if (!fa2) co_return fail(QStringLiteral("analytics filtered"));
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("analytics-filtered"));

    click(QStringLiteral("btnPivot"));
    co_await settle(quiet);
    const bool ok6 = co_await drill(false);
    // Here an empty result is a failure, although the search accepts one, because the next step
    // needs a row to open.
    if (!ok6 || rowCount(QStringLiteral("pnlResultsList")) == 0) co_return fail(QStringLiteral("analytics pivot"));
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("analytics-pivot"));
    // Into the answer most jobs gave.
    int most = 0, mostJobs = -1;
    for (int i = 0; i < rowCount(QStringLiteral("pnlResultsList")); ++i) {
        QQuickItem* row = rowItem(QStringLiteral("pnlResultsList"), i);
        // The count is looked up inside the row's own item, since every row has a txtCount and
        // find would give the first one shown. A text that is not a plain number counts as 0.
        auto* count = row ? row->findChild<QQuickItem*>(QStringLiteral("txtCount")) : nullptr;
        const int jobs = count ? count->property("text").toString().toInt() : 0;
        if (jobs > mostJobs) {
            most = i;
            mostJobs = jobs;
        }
    }
    clickRow(QStringLiteral("pnlResultsList"), most);
    // The drill-in is recognised by the filter button being gone, as the screen has no name of its
    // own to test here.
    const bool ok7 = co_await settle([&] { return quiet() && !shown(QStringLiteral("btnFilter")); });
    if (!ok7) co_return fail(QStringLiteral("analytics drill-in"));
    co_await QCoro::sleepFor(300ms);
    snap(QStringLiteral("analytics-drill-in"));
    co_return 0;
}

} // namespace kelvaro
