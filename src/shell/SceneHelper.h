#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kelvaro {

class Shell;

// The back key. Every release first meets the widget kit: nothing while the spinner turns, a
// dialog in front is dismissed, an open drawer is closed. Then the screen in front decides: most
// screens by the common rule (close the top screen, else go to the return screen, else press back
// twice to quit), the others by their own row of the table in BackReleased().
class SceneHelper : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit SceneHelper(QObject* parent = nullptr);
    explicit SceneHelper(Shell& shell, QObject* parent = nullptr);

    // Made by QML: the shell bound to its engine.
    void classBegin() override;
    void componentComplete() override {}

    inline static const QString PressBackAgain = QStringLiteral("Press back again to exit.");

    // The common back rule.
    Q_INVOKABLE void HandleBackButton(const QString& ReturnScene);
    // A toast is on screen above 0.9 opacity.
    Q_INVOKABLE bool ToastIsShowing() const;
    Q_INVOKABLE void Exit();

    // Closes the report viewer; the screen below gets its bar back as it had it. The viewer's
    // close button and the back key both end here.
    static void ClosePdfViewer(Shell& shell);

    // The back key released, whatever screen is in front.
    static void BackReleased(Shell& shell);

private:
    // The kit's part of every back press; true when it used the press.
    static bool kitStep(Shell& shell);
    Shell* m_shell = nullptr;
};

} // namespace kelvaro
