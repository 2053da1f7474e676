#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace kelvaro {

// A component a screen can carry: when its screen opens on a device without a stored token, the
// registration screen opens alone.
class IfNoLocalUserRegister : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit IfNoLocalUserRegister(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    // The token check itself; true when registration was opened.
    Q_INVOKABLE bool LocalUserCheck();
};

} // namespace kelvaro
