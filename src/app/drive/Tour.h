#pragma once

#include <QCoroTask>
#include <QDate>
#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QQuickItem;
class QQuickWindow;

namespace kelvaro {

// The PIN the tour turns the app lock on with (the data-at-rest check looks for it in every file).
inline constexpr char TourLockPin[] = "70315862";

class Shell;

// The headless tour: drives the real screens like a user would (typing into the registration
// screen's fields, pressing its buttons), and writes a picture of each screen it passes.
class Tour : public QObject {
    Q_OBJECT

public:
    Tour(Shell& shell, QQuickWindow& window, const QDir& pictures, QString email, QString password,
         QObject* parent = nullptr);

    // Runs to the end; 0 when every step was reached.
    QCoro::Task<int> Run();
    // From the first screen (or the registration screen wherever it stands) to a quiet start menu:
    // the log-in typed and sent, the terms accepted. 0 once there.
    QCoro::Task<int> Register();
    // Pictures of the screens passed (on by default); the picture of a failure is always written.
    void setSnapping(bool on) { m_snapping = on; }
    // How to lose the service and get it back; with it the tour shows the jobs list offline.
    void setServiceCut(std::function<void(bool)> cut) { m_serviceCut = std::move(cut); }
    // How to make the service raise an alert of a priority (1 Critical ... 4 Low); with it the tour
    // turns notices on, shows the count of the new alert and opens it as its notice would.
    void setAlertRaiser(std::function<void(int)> raise) { m_raiseAlert = std::move(raise); }
    // What is wrong with the shown screen (for a screen reader, say), asked at every screen the tour
    // passes; the tour names each finding with its screen and fails at the end when there was one.
    void setScreenCheck(std::function<QStringList()> check) { m_screenCheck = std::move(check); }

    const QStringList& pictures() const { return m_written; }

    // A line to standard output, flushed at once (whoever reads it may be waiting for it).
    static void Say(const QString& line);

    // ---- what the tour's steps use, and other walks over the real screens too ----
    QCoro::Task<bool> waitFor(std::function<bool()> condition, int timeoutMs = 20000);
    // The shown item of that name: in a popup in front, on the top screen, elsewhere in the window.
    QQuickItem* find(const QString& name) const;
    // The first shown item of that name under `item`, through the visual tree.
    static QQuickItem* FindShown(QQuickItem* item, const QString& name);
    bool shown(const QString& name) const;
    // A tap (press and release, sent to the window) in the middle of the item, scrolled into view.
    bool clickItem(QQuickItem* item);
    // Row `row` of the shown list of that name, scrolled to the top of the list; null when none.
    QQuickItem* rowItem(const QString& list, int row);
    // A picture of the window; false (and said) when it could not be written.
    bool save(const QString& path);

private:
    // Waits until the app is idle: no spinner, and the condition holds.
    QCoro::Task<bool> settle(std::function<bool()> condition, int timeoutMs = 20000);
    // Notices on in the settings, an alert raised and checked for, its count and its notice's
    // activation; ends on the alerts list.
    QCoro::Task<bool> noticeStep();
    // The app lock turned on in the settings with TourLockPin, locked from the side menu, a wrong
    // PIN and the right one; ends on the screen it started on, with the lock left on.
    QCoro::Task<bool> lockStep();
    // Opens the viewer on a downloaded report, pictures it and closes it again.
    QCoro::Task<bool> reportStep();
    void ensureVisible(QQuickItem* item);
    bool click(const QString& name);
    // Taps row `row` of the shown list of that name; false when it has no such row.
    bool clickRow(const QString& list, int row);
    int rowCount(const QString& list) const;
    // Analytics over the filter's last 90 days: a table, a job from its row, an answer tapped in
    // filtered mode, a pivot with its bars and a drill-in.
    QCoro::Task<int> analytics();
    // Opens the date picker from that filter row and taps the day in it, month by month as a user
    // would; false when the picker or the day did not show.
    QCoro::Task<bool> pickDate(QString row, QDate day);
    bool type(const QString& name, const QString& text);
    // Clicks a switch of that name unless it is on already.
    bool tick(const QString& name);
    void snap(const QString& name);
    // Says where the tour stopped and writes a picture of what is shown; the exit code.
    int fail(const QString& step);

    Shell& m_shell;
    QQuickWindow& m_window;
    QDir m_dir;
    QString m_email;
    QString m_password;
    QStringList m_written;
    int m_textFaults = 0; // texts told that do not fit their screen
    int m_count = 0;
    bool m_snapping = true;
    std::function<void(bool)> m_serviceCut;
    std::function<void(int)> m_raiseAlert;
    std::function<QStringList()> m_screenCheck;
    QStringList m_findings;
};

} // namespace kelvaro
