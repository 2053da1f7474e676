#pragma once

#include "SceneArgument.h"
#include "SceneHost.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace kelvaro {

class Shell;

// Screen identifiers.
namespace scene {
inline const QString Registration = QStringLiteral("ExistingRegistrationScene");
inline const QString User = QStringLiteral("UserScene");
inline const QString NewOrExisting = QStringLiteral("NewOrExistingScene");
inline const QString Selector = QStringLiteral("SelectorScene");
inline const QString Home = QStringLiteral("HomeScene");
inline const QString Jobs = QStringLiteral("JobsScene");
inline const QString Checklists = QStringLiteral("ChecklistsScene");
inline const QString Alerts = QStringLiteral("AlertsScene");
inline const QString Sites = QStringLiteral("SitesScene");
inline const QString Analytics = QStringLiteral("AnalyticsScene");
inline const QString Items = QStringLiteral("ItemsScene");
inline const QString Filter = QStringLiteral("FilterScene");
inline const QString Selection = QStringLiteral("SelectionScene");
inline const QString Detail = QStringLiteral("DetailScene");
inline const QString PdfViewer = QStringLiteral("PDFViewer");
inline const QString ChecklistList = QStringLiteral("ChecklistList");
inline const QString About = QStringLiteral("AboutScene");
inline const QString Settings = QStringLiteral("SettingsScene");
inline const QString Assessment = QStringLiteral("Assessment");
inline const QString ImagesForm = QStringLiteral("ImagesForm");
inline const QString Pending = QStringLiteral("PendingScene");

// Every screen identifier the app knows; any other name is a mistake in the code.
bool IsKnown(const QString& id);
} // namespace scene

// The screen toolkit: screens opened alone (every open screen closes and the new one replaces
// them) or on top (added over the open ones, later closed by identifier), in the order opened.
// Only the screen in front takes input. A screen covered by another gets back, when it is in
// front again, the main bar and its title as it had them and its place as the current screen,
// whatever the screens above did to them.
class SceneManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList openScenes READ OpenScenes NOTIFY scenesChanged)
    Q_PROPERTY(QString top READ Top NOTIFY scenesChanged)

public:
    explicit SceneManager(Shell& shell, QObject* parent = nullptr);
    ~SceneManager() override;

    void setHost(SceneHost* host) { m_host = host; }

    Q_INVOKABLE void OpenAlone(const QString& id);
    // An identifier already open is closed first, so each screen is open at most once.
    Q_INVOKABLE void OpenOnTop(const QString& id);
    // The same, for a screen opened for something: `with` is handed to its opening steps.
    void OpenAlone(const QString& id, SceneArgument with);
    void OpenOnTop(const QString& id, SceneArgument with);
    Q_INVOKABLE void Close(const QString& id);
    Q_INVOKABLE bool IsOpen(const QString& id) const;

    QStringList OpenScenes() const;
    QString Top() const;
    SceneForm* Form(const QString& id) const;
    QObject* Item(const QString& id) const;

    // Closes every screen at once, without waiting for the event loop (shutting down).
    void CloseAllNow();

Q_SIGNALS:
    void scenesChanged();
    void sceneOpened(const QString& id);

private:
    bool refuseUnknown(const QString& id) const;
    // What a screen showed around it when another was opened over it.
    struct Covered {
        bool mainBar = false;
        QString mainTitle;
        QString currentScene;
    };
    struct Open {
        QString id;
        SceneInstance instance;
        std::optional<Covered> covered;
    };
    void open(const QString& id, const SceneArgument& with);
    void closeAt(qsizetype index);
    // Closes the screen at index; the one that comes in front gets back what it showed.
    void remove(qsizetype index);
    void restack();

    Shell& m_shell;
    SceneHost* m_host = nullptr;
    FormSceneHost m_bare; // until a host is set
    QList<Open> m_open;
};

} // namespace kelvaro
