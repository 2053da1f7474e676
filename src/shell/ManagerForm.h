#pragma once

#include "EntryModel.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kelvaro {

class Shell;

// The root controller, one for the whole run: the side menu (drawer) with its header and entries,
// the navigation panel, the filter button's colour, and the handlers that move between the main
// screens. The drawer, the navigation panel and the menu of the main window bind to it.
class ManagerForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString FirstScene READ FirstScene CONSTANT)
    Q_PROPERTY(bool navEnabled READ navEnabled NOTIFY navChanged)
    Q_PROPERTY(bool navShown READ navShown NOTIFY navChanged)
    Q_PROPERTY(bool drawerOpen READ IsDrawerOpen WRITE setDrawerOpen NOTIFY navChanged)
    Q_PROPERTY(QString txtHeader READ txtHeader NOTIFY navInfoChanged)
    Q_PROPERTY(QString txtSubtitle READ txtSubtitle NOTIFY navInfoChanged)
    Q_PROPERTY(QString txtInitials READ txtInitials NOTIFY navInfoChanged)
    Q_PROPERTY(QString txtSite READ txtSite NOTIFY navInfoChanged)
    Q_PROPERTY(QString txtMainTitle READ txtMainTitle WRITE setMainTitle NOTIFY navInfoChanged)
    Q_PROPERTY(QColor filterButtonColor READ filterButtonColor NOTIFY filterButtonChanged)
    // How many of the filter's conditions are applied, as the filter button says to a reader.
    Q_PROPERTY(int filterChanges READ filterChanges NOTIFY filterButtonChanged)
    Q_PROPERTY(QObject* pnlNavMenu READ menu CONSTANT)

public:
    // Filter button: a filter differs from its defaults, or not.
    inline static const QString FilterChangedColour = QStringLiteral("FF9900FF");
    inline static const QString FilterUnchangedColour = QStringLiteral("FFFFFFFF");
    // Menu highlight.
    inline static const QString MenuSelectedColour = QStringLiteral("006BFF8A");
    inline static const QString MenuPlainColour = QStringLiteral("0000008A");

    explicit ManagerForm(Shell& shell, QObject* parent = nullptr);

    static ManagerForm* create(QQmlEngine*, QJSEngine*);

    // The bootstrap screen's start-up: the filter's dates today and the date type expected start,
    // then FirstScene opened alone.
    void StartUp();

    QString FirstScene() const { return m_firstScene; }
    bool navEnabled() const { return m_navEnabled; }
    bool navShown() const { return m_navShown; }
    bool IsDrawerOpen() const { return m_drawerOpen; }
    void setDrawerOpen(bool open);
    QString txtHeader() const { return m_header; }
    QString txtSubtitle() const { return m_subtitle; }
    QString txtInitials() const;
    QString txtSite() const { return m_site; }
    QString txtMainTitle() const { return m_mainTitle; }
    void setMainTitle(const QString& title);
    QColor filterButtonColor() const { return m_filterButtonColor; }
    int filterChanges() const { return m_filterChanges; }
    EntryModel* menu() { return &m_menu; }
    // The screen the about screen returns to, recorded by About().
    QString AboutReturnScene() const { return m_aboutReturnScene; }

    enum class AboutOpens { OnTop, Alone };
    // Opens aboutScene on top of the open screens (closing it reveals them) or alone (closing it
    // opens returnScene alone), recording returnScene.
    void About(QString returnScene, AboutOpens opens, QString aboutScene = QStringLiteral("AboutScene"));

    Q_INVOKABLE void OnClickMenu();
    Q_INVOKABLE void MenuVisible() { OnClickMenu(); }
    Q_INVOKABLE void HideNav();
    Q_INVOKABLE void ShowNav();
    Q_INVOKABLE void EnableNav(bool Enable);
    Q_INVOKABLE void SetNavInfo(const QString& Name, const QString& Email);
    Q_INVOKABLE void SetupSiteNaming();
    // Colours the shared filter button and, when given, a screen's own (its `color` property).
    Q_INVOKABLE void SetFilterButton(QObject* filterButton = nullptr);
    Q_INVOKABLE bool CheckForChanges() const;
    Q_INVOKABLE void FilterMenuColors(int button);
    // A tap on the menu entry of that name: the drawer closes and the entry's handler runs; an
    // unknown name is a mistake in the code, logged.
    Q_INVOKABLE void MenuEntryChosen(const QString& name);

    Q_INVOKABLE void OnFilter();
    Q_INVOKABLE void OnClickDashboard();
    Q_INVOKABLE void OnClickJobs();
    // The jobs list alone on one of the dashboard's status columns (0 not started ... 4 closed).
    void OpenJobsOnStatus(int column);
    Q_INVOKABLE void OnClickChecklists();
    Q_INVOKABLE void OnClickAlerts();
    Q_INVOKABLE void OnClickSites();
    Q_INVOKABLE void OnClickStartAnalytics();
    Q_INVOKABLE void OnClickStartJobs();
    Q_INVOKABLE void OnClickStartItems();
    Q_INVOKABLE void OnClickAnalytics();
    Q_INVOKABLE void OnClickItems();
    Q_INVOKABLE void OnClickWorkflow();
    Q_INVOKABLE void CloseOpenScenes();
    // The menu's: on top of the current screen, which it returns to.
    Q_INVOKABLE void About();
    Q_INVOKABLE void OnClickSettings();
    // The Alerts entry's count of new alerts not yet seen; none while notices are off.
    void ShowUnseenAlerts();
    // The menu's "Lock now": the lock screen at once (when the lock is on).
    Q_INVOKABLE void LockNow();
    Q_INVOKABLE void Exit();

    // User reset: the confirmation, then the token withdrawn on the service and the user data
    // removed; registration opens once no dialog is shown, unless nothing could be removed (the
    // user has been told).
    Q_INVOKABLE void UserReset();
    Q_INVOKABLE void UserResetProcess();
    QCoro::Task<> ClearAuthTokenServerAndRemoveUserData();
    QCoro::Task<bool> ClearAuthTokenServer();
    // The reset without the server call (the dashboard's and the start menu's, and the launch
    // checks' wipe).
    QCoro::Task<> RemoveUserData();
    // Asks "Are you sure you wish to reset the User?"; YES runs RemoveUserData (no server call).
    void ConfirmUserReset();
    // The reset's warning, naming the changes waiting to send that it would lose.
    QString UserResetText();

    // Waits until no dialog of the widget kit is shown, then opens sceneName alone.
    QCoro::Task<> LoadSceneAfterDismissingAlert(QString sceneName);

Q_SIGNALS:
    void navChanged();
    void navInfoChanged();
    void filterButtonChanged();

private:
    Shell& m_shell;
    EntryModel m_menu;
    QString m_firstScene;
    bool m_navEnabled = false;
    bool m_navShown = false;
    bool m_drawerOpen = false;
    QString m_header;
    QString m_subtitle;
    QString m_site = QStringLiteral("Sites");
    QString m_mainTitle;
    QColor m_filterButtonColor;
    int m_filterChanges = 0;
    QString m_aboutReturnScene;
};

} // namespace kelvaro
