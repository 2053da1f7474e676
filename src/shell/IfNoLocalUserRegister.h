#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace kelvaro {

class Shell;

// A component a screen can carry: when its screen opens on a device without a stored token, the
// registration screen opens alone.
class IfNoLocalUserRegister : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit IfNoLocalUserRegister(QObject* parent = nullptr);
    explicit IfNoLocalUserRegister(Shell& shell, QObject* parent = nullptr);

    // Made by QML: the shell bound to its engine.
    void classBegin() override;
    void componentComplete() override;

    // The token check itself; true when registration was opened.
    Q_INVOKABLE bool LocalUserCheck();

private:
    Shell* m_shell = nullptr;
};

} // namespace kelvaro
