#pragma once

#include <QCoroTask>
#include <QDir>
#include <QObject>
#include <QString>

#include <functional>

class QQuickItem;
class QQuickWindow;

namespace kelvaro {

class Shell;
class Tour;

namespace demo {
class DemoService;
}

// The real-window check: paths a manager takes by hand, walked with taps and keys sent to the
// app's own window (as the monkey sends them), each checked for where it ends. A job's checklists
// from the jobs list, their first checklist's reports and back; a site's job and its checklists,
// and back; the whole words "Ball Valve" typed into the stock search while its answers are slow.
// It stops at the first path that goes astray, with a picture of what was shown.
class WindowCheck : public QObject {
public:
    // registration: the tour that registers with the demo log-in.
    WindowCheck(Shell& shell, QQuickWindow& window, demo::DemoService& demo, Tour& registration,
                const QDir& pictures, QObject* parent = nullptr);

    // The exit code: 0 when every path ended where it should.
    QCoro::Task<int> Run();

private:
    QCoro::Task<bool> jobsChecklists();
    QCoro::Task<bool> siteJobChecklists();
    QCoro::Task<bool> stockSearch();

    // Until nothing runs (no spinner, no request on its way, no screen busy), the condition holds
    // and a frame has been drawn that shows it.
    QCoro::Task<bool> quiet(std::function<bool()> condition, int timeoutMs = 20000);
    QCoro::Task<bool> drawn();
    QCoro::Task<bool> tap(QQuickItem* item);
    QCoro::Task<bool> tapRow(QString list, int row);
    // Taps a row of the top screen's list; true once a screen (or a dialog) has opened and all is
    // quiet again.
    QCoro::Task<bool> openFromRow(int row);
    // The side menu opened from the bar and one of its entries tapped.
    QCoro::Task<bool> menuEntry(QString entry);
    // That screen of the side menu, opened by its entry: its controller once its list shows rows.
    QCoro::Task<QObject*> fromMenu(QString entry, QString scene);
    void backKey();
    QCoro::Task<> typeKeys(QString text);
    bool busy() const;
    // The screen on top, no dialog in front, with one bar: the main bar with that title and its
    // menu and filter buttons, or (ownBar) the screen's own with that title and its back button.
    bool topIs(const QString& scene, const QString& title, bool ownBar) const;
    QString title(const QString& scene) const;
    QString shownState() const;
    // Says where the check went astray, what it found and what was shown, with a picture; false.
    bool fail(const QString& step, const QString& found = QString());

    Shell& m_shell;
    QQuickWindow& m_window;
    demo::DemoService& m_demo;
    Tour& m_tour;
    QDir m_dir;
    int m_frames = 0;
    bool m_sawSpinner = false;
};

} // namespace kelvaro
