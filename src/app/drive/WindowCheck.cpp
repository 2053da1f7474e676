/*
 * Walks three paths through the running app with synthetic taps and key presses, comparing what is
 * shown with what a user should see after each step. Run() registers through the Tour and opens
 * the jobs list, which must be on top for the first path; the other two paths start from the side
 * menu. A step is mostly an input, then quiet() until the app is at rest, then topIs() and an
 * exact list of open scenes. The first mismatch goes to fail(), which reports and pictures it, and
 * the walk ends there. These are coroutines on the app's thread, so the app goes on working during
 * a wait and a form may be gone after it; hence the QPointers.
 */
#include "WindowCheck.h"

#include "demo/DemoService.h"
#include "demo/Faults.h"
#include "records/json/Json.h"
#include "screens/checklists/ChecklistsForm.h"
#include "screens/jobs/JobsForm.h"
#include "screens/sites/SitesForm.h"
#include "screens/stock/ItemsForm.h"
#include "service/AdapterOnlineApi.h"
#include "shell/ManagerForm.h"
#include "shell/SceneForm.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"
#include "Tour.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <algorithm>

namespace kelvaro {

namespace {

// The prefix marks the lines of this walk, since the Tour writes to the same standard output.
void say(const QString& line) {
    Tour::Say(QStringLiteral("window-check: ") + line);
}

// The status alone is not enough, because the walk needs a checklist row to tap next. A job with
// no list at all gives false before the list is dereferenced.
bool started(const Job& job) {
    return job.JobStatus != JobStatus::OperatorNotStarted && job.ChecklistList &&
           !job.ChecklistList->isEmpty();
}

// What a manager types into the stock search, while its answers come slowly.
const QString Typed = QStringLiteral("Ball Valve");
// Used twice in stockSearch(): as the route whose answers are slowed, and as the end of the path
// by which the search's requests are found again.
const QString HoldingsRoute = QStringLiteral("Items/GetStockTotalHoldings");

} // namespace

// The window and the tour are QObjects and cannot be copied, so they are held by reference and
// must outlive this object. With `this` as the context of the connection, the frame counter is
// touched on one thread only and needs no lock.
WindowCheck::WindowCheck(Shell& shell, QQuickWindow& window, demo::DemoService& demo, Tour& registration,
                         const QDir& pictures, QObject* parent)
    : QObject(parent), m_shell(shell), m_window(window), m_demo(demo), m_tour(registration), m_dir(pictures) {
    // Counted here, on the app's thread, whichever thread draws.
    connect(&m_window, &QQuickWindow::frameSwapped, this, [this] { ++m_frames; });
}

// The app counts as busy for three reasons: the spinner, an unfinished network reply, or an open
// form at work.
bool WindowCheck::busy() const {
    if (m_shell.kit.IsSpinnerShown()) return true;
    // Replies are children of their network manager and can stay there for a while after they
    // finish, so finding one is not enough: isFinished() decides.
    const auto replies = m_shell.api().network().findChildren<QNetworkReply*>();
    if (std::any_of(replies.cbegin(), replies.cend(),
                    [](const QNetworkReply* r) { return !r->isFinished(); }))
        return true;
    // Looks at every open scene, not just the top one, as a covered screen may still be loading. A
    // form that is not a SceneForm counts as idle.
    const SceneManager& scenes = m_shell.scenes();
    const QStringList open = scenes.OpenScenes();
    return std::any_of(open.cbegin(), open.cend(), [&](const QString& id) {
        const auto* form = qobject_cast<const SceneForm*>(scenes.Form(id));
        return form && form->busy();
    });
}

// False when no new frame came within five seconds. The count is read before update(), so a frame
// drawn straight away is not missed; without update() a window with nothing to change may draw no
// frame at all.
QCoro::Task<bool> WindowCheck::drawn() {
    const int before = m_frames;
    m_window.update();
    co_return co_await m_tour.waitFor([&] { return m_frames > before; }, 5000);
}

// True once the app is idle with the condition met, and still so after another frame.
QCoro::Task<bool> WindowCheck::quiet(std::function<bool()> condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // busy() is asked first, so the condition is evaluated only while the app is at rest.
    const auto settled = [&] { return !busy() && condition(); };
    while (!deadline.hasExpired()) {
        // Each round gets only the time left: with 20000 ms and 18500 used, the next wait gets
        // 1500. At least 1 ms is passed on, since the deadline can run out between the loop's test
        // and this line.
        const bool holds =
            co_await m_tour.waitFor(settled, int(std::max<qint64>(1, deadline.remainingTime())));
        if (!holds) co_return false;
        // Still so once a frame shows it: nothing started meanwhile.
        const bool frame = co_await drawn();
        // A request started by the new screen itself makes settled() false here, and the loop
        // waits again.
        if (frame && settled()) co_return true;
    }
    // The deadline passed during a confirming frame. That frame has its own five seconds, so the
    // whole call can last longer than timeoutMs.
    co_return false;
}

QCoro::Task<bool> WindowCheck::tap(QQuickItem* item) {
    // The item may be destroyed while the frame is awaited, which the QPointer notices. A null
    // item ends in false too, so callers can hand over the result of find() unchecked.
    const QPointer<QQuickItem> target(item);
    // What a finger would see first: the item drawn where it is.
    const bool frame = co_await drawn();
    co_return frame&& target&& m_tour.clickItem(target);
}

QCoro::Task<bool> WindowCheck::tapRow(QString list, int row) {
    QQuickItem* view = m_tour.find(list);
    QQuickItem* item = nullptr;
    // A list view creates items only for rows in or near its visible part; for other rows, or
    // without the list, item stays null and the tap is refused.
    if (view)
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
    if (!item) co_return false;
    // Only a row wholly in view, as a finger finds it: the list is not scrolled for it.
    const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    // Both rectangles are in window coordinates. In a list from y 100 to 700, a row from 660 to
    // 740 is refused, though part of it could be tapped.
    if (!shown.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())))) co_return false;
    co_return co_await tap(item);
}

// True means that something opened, not that it was the right screen; callers check that with
// topIs().
QCoro::Task<bool> WindowCheck::openFromRow(int row) {
    SceneManager& scenes = m_shell.scenes();
    const QStringList before = scenes.OpenScenes();
    const bool tapped = co_await tapRow(QStringLiteral("pnlScroll"), row);
    if (!tapped) co_return false;
    // A dialog ends the wait as well, so an error message is noticed at once instead of after the
    // timeout.
    co_return co_await quiet([&] { return scenes.OpenScenes() != before || m_shell.kit.IsDialogShown(); });
}

// The drawer's position runs from 0 (closed) to 1 (fully open). Without a drawer the first wait
// runs out and the result is false.
QCoro::Task<bool> WindowCheck::menuEntry(QString entry) {
    const bool bar = co_await tap(m_tour.find(QStringLiteral("btnMenu")));
    if (!bar) co_return false;
    // Tapped once the drawer has slid in.
    QObject* drawer = m_window.findChild<QObject*>(QStringLiteral("navDrawer"));
    const bool open = co_await m_tour.waitFor(
        [&] { return drawer && drawer->property("position").toReal() >= 1.0 && m_tour.shown(entry); }, 5000);
    if (!open) co_return false;
    const bool tapped = co_await tap(m_tour.find(entry));
    // The screen chosen is tapped once the drawer has slid away from it.
    const bool closed =
        co_await m_tour.waitFor([&] { return drawer && drawer->property("position").toReal() <= 0; }, 5000);
    co_return tapped&& closed;
}

// The names are taken by value because a coroutine keeps its parameters across waits, where a
// reference to a temporary would dangle. Returns null unless the scene is on top and its list has
// rows; each caller casts the form to its own type.
QCoro::Task<QObject*> WindowCheck::fromMenu(QString entry, QString scene) {
    const bool chosen = co_await menuEntry(entry);
    if (!chosen) co_return nullptr;
    SceneManager& scenes = m_shell.scenes();
    // The list model is read through the form's pnlScroll property, so one function serves every
    // screen that has it. While the form or its model is not there yet, this gives 0 and the wait
    // goes on.
    const auto rows = [&] {
        const QObject* form = scenes.Form(scene);
        const auto* list =
            form ? qobject_cast<const QAbstractItemModel*>(form->property("pnlScroll").value<QObject*>())
                 : nullptr;
        return list ? list->rowCount() : 0;
    };
    const bool listed = co_await quiet([&] { return scenes.Top() == scene && rows() > 0; });
    co_return listed ? scenes.Form(scene) : nullptr;
}

// Stands for the back button by way of the Escape key. sendEvent() delivers at once and does not
// take ownership, so the event can live on the stack. Closing may take longer, so callers follow
// up with quiet().
void WindowCheck::backKey() {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_window, &event);
    }
}

QCoro::Task<> WindowCheck::typeKeys(QString text) {
    // One key at a time, to whatever has the focus, each drawn before the next.
    for (const QChar c : text) {
        // Qt's key codes for Latin letters are those of the capitals: "a" goes out as code 0x41
        // with the text "a", and a space as 0x20. The field takes the case from the text, not from
        // the code.
        const int code = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, code, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&m_window, &event);
        }
        // Sampled before and after the frame, since the spinner may show only briefly. The flag
        // only ever goes from false to true here, so the caller resets it before typing.
        m_sawSpinner = m_sawSpinner || m_shell.kit.IsSpinnerShown();
        co_await drawn();
        m_sawSpinner = m_sawSpinner || m_shell.kit.IsSpinnerShown();
    }
}

// Empty when the scene is not open, which makes a comparison with a wanted title fail instead of
// crashing.
QString WindowCheck::title(const QString& scene) const {
    const QObject* form = m_shell.scenes().Form(scene);
    return form ? form->property("txtMainTitle").toString() : QString();
}

// Screens come in two kinds. With ownBar the scene carries its own title and back button and the
// manager's bar must be hidden; otherwise the manager's bar must show the title with its menu and
// filter buttons. An open dialog fails both.
bool WindowCheck::topIs(const QString& scene, const QString& wanted, bool ownBar) const {
    const SceneManager& scenes = m_shell.scenes();
    ManagerForm& manager = m_shell.managerForm();
    if (scenes.Top() != scene || m_shell.kit.IsDialogShown()) return false;
    if (ownBar) {
        // The back button is looked for under this scene's own item, so one belonging to a screen
        // beneath cannot pass for it.
        auto* top = qobject_cast<QQuickItem*>(scenes.Item(scene));
        return !manager.navShown() && title(scene) == wanted &&
               Tour::FindShown(top, QStringLiteral("btnBack"));
    }
    return manager.navShown() && manager.txtMainTitle() == wanted &&
           m_tour.shown(QStringLiteral("btnMenu")) && m_tour.shown(QStringLiteral("btnFilter"));
}

QString WindowCheck::shownState() const {
    const SceneManager& scenes = m_shell.scenes();
    // One arg() call with all the texts replaces them in a single pass, so a "%1" inside a title
    // is not taken for a placeholder.
    return QStringLiteral("open screens: %1; on top \"%2\"%3%4")
        .arg(scenes.OpenScenes().join(QStringLiteral(", ")), title(scenes.Top()),
             m_shell.managerForm().navShown()
                 ? QStringLiteral(" under the main bar \"%1\"").arg(m_shell.managerForm().txtMainTitle())
                 : QString(),
             m_shell.kit.IsDialogShown() ? QStringLiteral("; a dialog") : QString());
}

// Returns false in every case, so that a path can report and end in one statement.
bool WindowCheck::fail(const QString& step, const QString& found) {
    say(QStringLiteral("failed at \"%1\": %2%3")
            .arg(step, found.isEmpty() ? QString() : found + QStringLiteral("; "), shownState()));
    // Runs of other characters become one hyphen: "back from the reports" gives
    // failed-back-from-the-reports.png. A slash in a job reference therefore cannot change the
    // folder.
    QString file = step.toLower();
    file.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    const QString path = m_dir.absoluteFilePath(QStringLiteral("failed-%1.png").arg(file));
    if (m_tour.save(path)) say(QStringLiteral("what was shown: %1").arg(path));
    return false;
}

// Jobs → a job's checklists → their first checklist's reports, then back to the jobs list.
QCoro::Task<bool> WindowCheck::jobsChecklists() {
    SceneManager& scenes = m_shell.scenes();
    const QPointer<JobsForm> jobs = qobject_cast<JobsForm*>(scenes.Form(scene::Jobs));
    if (!jobs) co_return fail(QStringLiteral("jobs list"));
    // A job further down the list, so that the row under the checklists' first row is another job's.
    for (int row = 4; row > 0 && jobs; --row) {
        // Rows 4 down to 1 are tried, never row 0. With three jobs on the list, rows 4 and 3 are
        // past its end, and rows 2 and 1 are looked at.
        if (row >= jobs->jobList().size() || !started(jobs->jobList().at(row))) continue;
        // A copy, because the form's list may be reloaded during the waits below.
        const Job job = jobs->jobList().at(row);
        const QString wanted = QStringLiteral("Checklists for ") + job.Reference;
        const bool opened = co_await openFromRow(row);
        const QPointer<ChecklistsForm> checklists =
            qobject_cast<ChecklistsForm*>(scenes.Form(scene::Checklists));
        // The title is kept as shown after opening. Later checks compare with this exact text, so
        // any change of title while the reports open or close is caught.
        const QString title = this->title(scene::Checklists);
        if (!opened || !checklists || !title.startsWith(wanted) || !topIs(scene::Checklists, title, true) ||
            scenes.OpenScenes() != QStringList{scene::Jobs, scene::Checklists})
            co_return fail(QStringLiteral("the checklists of ") + job.Reference);
        // Only the first checklist counts, as it is the one tapped below.
        if (checklists->pnlScroll()->rowCount() == 0 ||
            checklists->pnlScroll()->at(0).Status == qint32(ChecklistStatus::NotStarted)) {
            // Nothing to report on yet: another job.
            backKey();
            const bool back =
                co_await quiet([&] { return topIs(scene::Jobs, QStringLiteral("JOBS"), false); });
            if (!back) co_return fail(QStringLiteral("back from the checklists of ") + job.Reference);
            continue;
        }
        const bool first = co_await tapRow(QStringLiteral("pnlScroll"), 0);
        if (!first) co_return fail(QStringLiteral("the first checklist"));
        // The wait also ends on wrong outcomes, such as another scene, a changed title or a
        // dialog. The test after it tells them from success.
        const bool reports = co_await quiet([&] {
            return !checklists || checklists->pnlReports() || scenes.Top() != scene::Checklists ||
                   this->title(scene::Checklists) != title || m_shell.kit.IsDialogShown();
        });
        if (!reports || !checklists || !checklists->pnlReports() || !topIs(scene::Checklists, title, true) ||
            scenes.OpenScenes() != QStringList{scene::Jobs, scene::Checklists})
            co_return fail(QStringLiteral("the reports of the first checklist of ") + job.Reference);
        say(QStringLiteral("%1, its first checklist's reports: the title stays").arg(title));
        // Back closes the panel first, then the screen.
        backKey();
        // The scene must survive this first back: if the form went away with its panel, the wait
        // ends too, but topIs() fails.
        const bool panelClosed = co_await quiet([&] { return !checklists || !checklists->pnlReports(); });
        if (!panelClosed || !topIs(scene::Checklists, title, true))
            co_return fail(QStringLiteral("back from the reports"));
        backKey();
        const bool back = co_await quiet([&] { return scenes.Top() == scene::Jobs; });
        if (!back || !topIs(scene::Jobs, QStringLiteral("JOBS"), false) ||
            scenes.OpenScenes() != QStringList{scene::Jobs})
            co_return fail(QStringLiteral("back to the jobs list"));
        say(QStringLiteral("back: the jobs list with its bar"));
        co_return true;
    }
    co_return fail(QStringLiteral("a started job with checklists on the jobs list"));
}

// Sites → a site's jobs → a job's checklists (not the jobs of the site beneath), then back twice.
QCoro::Task<bool> WindowCheck::siteJobChecklists() {
    SceneManager& scenes = m_shell.scenes();
    ManagerForm& manager = m_shell.managerForm();
    QObject* shown = co_await fromMenu(QStringLiteral("btnSites"), scene::Sites);
    const QPointer<SitesForm> sites = qobject_cast<SitesForm*>(shown);
    if (!sites) co_return fail(QStringLiteral("the sites from the side menu"));
    // Remembered as the bar shows it now, to be compared after each return to this screen.
    const QString sitesTitle = manager.txtMainTitle();
    // At most six sites are tried, and the form is tested again each round because waits lie in
    // between.
    for (int siteRow = 0; sites && siteRow < std::min<qsizetype>(6, sites->siteList().size()); ++siteRow) {
        const Site site = sites->siteList().at(siteRow);
        const QString jobsTitle = QStringLiteral("Jobs for ") + site.Name;
        const bool opened = co_await openFromRow(siteRow);
        const QPointer<JobsForm> jobs = qobject_cast<JobsForm*>(scenes.Form(scene::Jobs));
        if (!opened || !jobs || !topIs(scene::Jobs, jobsTitle, true) ||
            scenes.OpenScenes() != QStringList{scene::Sites, scene::Jobs})
            co_return fail(QStringLiteral("the jobs of ") + site.Name);
        // A job below the first, so that the row under it is another site's.
        int jobRow = -1;
        // With ten jobs the search starts at row 3, with two at row 1, and it stops at the first
        // started job found. An empty list starts at -1, so the loop does not run and jobRow stays
        // -1.
        for (int r = std::min<int>(3, int(jobs->jobList().size()) - 1); r >= 0 && jobRow < 0; --r)
            if (started(jobs->jobList().at(r))) jobRow = r;
        // No started job here: back to the sites, whose title and bar must have returned before
        // the next site is tried.
        if (jobRow < 0) {
            backKey();
            const bool back = co_await quiet([&] { return scenes.Top() == scene::Sites; });
            if (!back || !topIs(scene::Sites, sitesTitle, false))
                co_return fail(QStringLiteral("back from the jobs of ") + site.Name);
            continue;
        }
        const Job job = jobs->jobList().at(jobRow);
        const bool checklists = co_await openFromRow(jobRow);
        const QString title = this->title(scene::Checklists);
        // The reference in the title tells the tapped job from any other, and the exact scene list
        // shows that both screens beneath are still open.
        if (!checklists || !title.startsWith(QStringLiteral("Checklists for ") + job.Reference) ||
            !topIs(scene::Checklists, title, true) ||
            scenes.OpenScenes() != QStringList{scene::Sites, scene::Jobs, scene::Checklists})
            co_return fail(QStringLiteral("the checklists of ") + job.Reference + QStringLiteral(" of ") +
                           site.Name);
        say(QStringLiteral("%1 → %2").arg(jobsTitle, title));
        // One back at a time, each waited for, so that the screen in between is checked as well.
        backKey();
        const bool toJobs = co_await quiet([&] { return scenes.Top() == scene::Jobs; });
        if (!toJobs || !topIs(scene::Jobs, jobsTitle, true) ||
            scenes.OpenScenes() != QStringList{scene::Sites, scene::Jobs})
            co_return fail(QStringLiteral("back to the jobs of ") + site.Name);
        backKey();
        const bool toSites = co_await quiet([&] { return scenes.Top() == scene::Sites; });
        if (!toSites || !topIs(scene::Sites, sitesTitle, false) ||
            scenes.OpenScenes() != QStringList{scene::Sites})
            co_return fail(QStringLiteral("back to the sites"));
        say(QStringLiteral("back: %1, then the sites with their bar").arg(jobsTitle));
        co_return true;
    }
    co_return fail(QStringLiteral("a site with a started job"));
}

// "Ball Valve" typed into the stock search while every answer is slow: the field keeps the focus and
// every key, no spinner covers the screen, and the service is asked for the whole words.
QCoro::Task<bool> WindowCheck::stockSearch() {
    QObject* shown = co_await fromMenu(QStringLiteral("btnStock"), scene::Items);
    const QPointer<ItemsForm> items = qobject_cast<ItemsForm*>(shown);
    if (!items) co_return fail(QStringLiteral("the stock from the side menu"));
    const QPointer<QQuickItem> field = m_tour.find(QStringLiteral("inpSearch"));
    if (!field) co_return fail(QStringLiteral("the stock search field"));
    const bool tapped = co_await tap(field);
    const auto focused = [&] { return field && field->hasActiveFocus(); };
    const auto inField = [&] { return field ? field->property("text").toString() : QString(); };
    const bool focus = co_await m_tour.waitFor(focused, 3000);
    if (!tapped || !focus) co_return fail(QStringLiteral("the stock search field"));

    // Added only now, after fromMenu() has waited for the first list, so that opening the screen
    // is not slowed.
    m_demo.addFault(*demo::parseFault(HoldingsRoute + QStringLiteral("=slow")));
    m_sawSpinner = false;
    co_await typeKeys(Typed);
    // Cleared before anything is compared, so a failure below does not leave the fault in place.
    m_demo.clearFaults();
    // Checked without quiet(), because this is about the state during typing, before the search
    // has come to rest.
    if (inField() != Typed || !focused() || m_sawSpinner)
        co_return fail(QStringLiteral("typing into the stock search"),
                       QStringLiteral("typed \"%1\", the field holds \"%2\"%3%4")
                           .arg(Typed, inField(),
                                focused() ? QString() : QStringLiteral(" without the focus"),
                                m_sawSpinner ? QStringLiteral(", the spinner showed") : QString()));
    const bool answered = co_await quiet([&] { return items && !items->pnlScroll()->loading(); });
    QString asked;
    // Each matching request overwrites the text, so the last one counts. Earlier requests for part
    // of the words, such as "Ball", are allowed.
    for (const auto& r : m_demo.requests())
        if (r.path.endsWith(QStringLiteral("/api/") + HoldingsRoute))
            if (const auto body = json::read<Request>(r.body)) asked = body->Search;
    // all_of() is true for an empty list, so an empty answer has to be ruled out separately.
    const bool rowsMatch = items && !items->itemList().isEmpty() &&
                           std::all_of(items->itemList().cbegin(), items->itemList().cend(),
                                       [](const AnswerItem& a) { return a.ItemName.startsWith(Typed); });
    if (!answered || asked != Typed || !rowsMatch || inField() != Typed || !focused())
        co_return fail(QStringLiteral("the answer to the stock search"),
                       QStringLiteral("the last request asked for \"%1\", the field holds \"%2\"")
                           .arg(asked, inField()));
    say(QStringLiteral("\"%1\" typed into the stock search: asked for whole, kept in the field").arg(Typed));
    co_return true;
}

// The result is an exit code: 0 when all three paths held, the registration's own code when that
// failed, otherwise 1.
QCoro::Task<int> WindowCheck::Run() {
    SceneManager& scenes = m_shell.scenes();
    // Makes the picture folder itself, parents included, and succeeds if it exists already. It
    // comes first because fail() saves its pictures there.
    if (!m_dir.mkpath(QStringLiteral("."))) {
        say(QStringLiteral("cannot make %1").arg(m_dir.absolutePath()));
        co_return 1;
    }
    // Keys go where the window's focus is, as on a phone with the app in front.
    m_window.requestActivate();
    const int registered = co_await m_tour.Register();
    if (registered) co_return registered;
    // The start menu's jobs area, then the dashboard's jobs.
    for (const QString& screen : {scene::Home, scene::Jobs}) {
        // Both screens have a button of this name, so the same tap leads first to the dashboard
        // and then on to the jobs list.
        const bool tapped = co_await tap(m_tour.find(QStringLiteral("btnJobs")));
        const bool there = co_await quiet([&] { return scenes.Top() == screen; });
        if (!tapped || !there) {
            fail(QStringLiteral("opening ") + screen);
            co_return 1;
        }
    }
    const bool jobs = co_await jobsChecklists();
    if (!jobs) co_return 1;
    const bool sites = co_await siteJobChecklists();
    if (!sites) co_return 1;
    const bool stock = co_await stockSearch();
    if (!stock) co_return 1;
    say(QStringLiteral("done, 3 paths"));
    co_return 0;
}

} // namespace kelvaro
