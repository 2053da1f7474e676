#pragma once

#include "shell/SceneForm.h"

#include <QString>

namespace kelvaro {

// The about screen: who made the app, its versions, the service it talks to, and the last
// communication error the transport recorded.
class AboutForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtCompany READ txtCompany CONSTANT)
    Q_PROPERTY(QString txtVersion READ txtVersion CONSTANT)
    Q_PROPERTY(QString txtEngineVersion READ txtEngineVersion CONSTANT)
    Q_PROPERTY(QString txtServer READ txtServer CONSTANT)
    Q_PROPERTY(QString txtBundleId READ txtBundleId CONSTANT)
    Q_PROPERTY(bool pnlAbout READ aboutShown NOTIFY panelsChanged)
    Q_PROPERTY(QString ReturnScene READ ReturnScene CONSTANT)
    Q_PROPERTY(QObject* errorDetailsForm READ errorDetailsForm WRITE setErrorDetailsForm NOTIFY panelsChanged)

public:
    explicit AboutForm(QObject* parent = nullptr);

    QString txtCompany() const;
    QString txtVersion() const;
    QString txtEngineVersion() const;
    QString txtServer() const;
    QString txtBundleId() const;
    bool aboutShown() const { return m_aboutShown; }
    QString ReturnScene() const { return m_returnScene; }
    QObject* errorDetailsForm() const;
    void setErrorDetailsForm(QObject* form);

    void Opened() override;
    bool StepBack() override;

    Q_INVOKABLE void ViewLastErrorDetailsClick();
    // Closes the screen: back to the screens below, or, opened alone, to ReturnScene opened alone.
    Q_INVOKABLE void CancelClick();
    bool LeaveOnBack() override {
        CancelClick();
        return true;
    }
    void setAboutShown(bool shown);

Q_SIGNALS:
    void panelsChanged();

private:
    QString m_returnScene;
    bool m_navWasShown = false; // the main bar showed when the screen opened (alone)
    bool m_aboutShown = true;
    class ErrorDetailsForm* m_details = nullptr;
};

// The error details panel of the about screen: the stored "Result".
class ErrorDetailsForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* aboutForm READ aboutForm WRITE setAboutForm NOTIFY changed)
    Q_PROPERTY(bool pnlErrorDetails READ shown NOTIFY changed)
    Q_PROPERTY(QString txtDescription READ txtDescription NOTIFY changed)
    Q_PROPERTY(QString txtFullDescription READ txtFullDescription NOTIFY changed)

public:
    explicit ErrorDetailsForm(QObject* parent = nullptr);

    QObject* aboutForm() const { return m_about; }
    void setAboutForm(QObject* form);
    bool shown() const { return m_shown; }
    QString txtDescription() const { return m_description; }
    QString txtFullDescription() const { return m_fullDescription; }

    // Loads the last stored failure (an empty one when none) and shows it.
    void Show();
    Q_INVOKABLE void CancelClick();

Q_SIGNALS:
    void changed();

private:
    AboutForm* m_about = nullptr;
    bool m_shown = false;
    QString m_description;
    QString m_fullDescription;
};

} // namespace kelvaro
