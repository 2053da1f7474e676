/*
 * Runs the about screen and its error details panel, which take turns: ViewLastErrorDetailsClick
 * shows the panel and hides the about part, and the panel's CancelClick reverses that. Opened
 * records the return scene and whether the main bar showed, and the screen's CancelClick relies on
 * both. The two forms hold plain pointers to each other, and setting the link from either side
 * completes the other.
 */
#include "AboutForm.h"

#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include "records/Envelope.h"
#include "service/ServiceUrl.h"
#include "storage/AdapterLocal.h"

namespace kelvaro {

AboutForm::AboutForm(QObject* parent) : SceneForm(parent) {}

QString AboutForm::txtCompany() const {
    return shell().platform.CompanyName().toUpper();
}

QString AboutForm::txtVersion() const {
    return QStringLiteral("Version: ") + shell().platform.AppVersion();
}

QString AboutForm::txtEngineVersion() const {
    return QStringLiteral("Engine version: ") + shell().platform.EngineVersion();
}

QString AboutForm::txtServer() const {
    return QStringLiteral("Server: ") + ServiceUrl::GetServiceUrl(shell().config);
}

QString AboutForm::txtBundleId() const {
    return QStringLiteral("BId: ") + shell().platform.StoreIdentifier();
}

QObject* AboutForm::errorDetailsForm() const {
    return m_details;
}

void AboutForm::setErrorDetailsForm(QObject* form) {
    auto* details = qobject_cast<ErrorDetailsForm*>(form);
    // Ends the mutual calls between the two setters. m_details is assigned before setAboutForm
    // runs, so when that calls back here with the same panel, this test stops it.
    if (m_details == details) return;
    m_details = details;
    if (m_details) m_details->setAboutForm(this);
    Q_EMIT panelsChanged();
}

void AboutForm::Opened() {
    ManagerForm& manager = shell().managerForm();
    m_returnScene = manager.AboutReturnScene();
    // One bar, the screen's own: the main bar and its filter button go while it is open.
    m_navWasShown = manager.navShown();
    UseOwnBar();
}

bool AboutForm::StepBack() {
    // False means no panel was open to close, so the back step has not been used up.
    if (!m_details || !m_details->shown()) return false;
    m_details->CancelClick();
    return true;
}

void AboutForm::setAboutShown(bool shown) {
    if (m_aboutShown == shown) return;
    m_aboutShown = shown;
    Q_EMIT panelsChanged();
}

void AboutForm::ViewLastErrorDetailsClick() {
    // Created only when no panel has been linked yet; as a child of this form it is deleted with
    // it.
    if (!m_details) setErrorDetailsForm(new ErrorDetailsForm(this));
    m_details->Show();
    setAboutShown(false);
}

void AboutForm::CancelClick() {
    Shell& shell = this->shell();
    SceneManager& scenes = shell.scenes();
    // Opened alone there is nothing below to reveal: the screen it came from opens again, with
    // the main bar as it was. On top, closing gives the screen below its bar back.
    if (scenes.OpenScenes() == QStringList{sceneId()}) {
        if (m_navWasShown) shell.managerForm().ShowNav();
        scenes.OpenAlone(m_returnScene.isEmpty() ? scene::Home : m_returnScene);
    } else {
        scenes.Close(sceneId());
    }
}

ErrorDetailsForm::ErrorDetailsForm(QObject* parent) : QObject(parent) {}

void ErrorDetailsForm::setAboutForm(QObject* form) {
    auto* about = qobject_cast<AboutForm*>(form);
    if (m_about == about) return;
    m_about = about;
    if (m_about) m_about->setErrorDetailsForm(this);
    Q_EMIT changed();
}

void ErrorDetailsForm::Show() {
    // The texts are copied at this moment, so a failure stored later appears only after the next
    // Show.
    const Result last = AdapterLocal::Load<Result>(true).value_or(Result());
    m_description = last.Description;
    m_fullDescription = last.FullDescription;
    m_shown = true;
    Q_EMIT changed();
}

void ErrorDetailsForm::CancelClick() {
    if (m_about) m_about->setAboutShown(true);
    m_shown = false;
    Q_EMIT changed();
}

} // namespace kelvaro
