#pragma once

#include "shell/SceneForm.h"

#include <QString>

namespace kelvaro {

// The chooser between a manager who already has a log-in and a new one.
class NewOrExistingForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtProductName READ txtProductName CONSTANT)

public:
    explicit NewOrExistingForm(QObject* parent = nullptr);

    QString txtProductName() const;

    Q_INVOKABLE void ExistingUserClicked();
    Q_INVOKABLE void NewUserClicked();
};

} // namespace kelvaro
