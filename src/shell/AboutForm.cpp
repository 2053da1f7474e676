/*
 * Backs the about screen: it builds the company, version and server texts and switches between the
 * about panel and a panel with the last stored error. The two forms point at each other, and
 * linking one links the other. Opening the details reads the stored result and hides the about
 * panel; cancelling shows it again.
 */
#include "AboutForm.h"

#include "ManagerForm.h"
#include "SceneManager.h"
#include "Shell.h"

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
    return QStringLiteral("Server: ") + ServiceUrl::GetServiceUrl();
}

QString AboutForm::txtBundleId() const {
    return QStringLiteral("BId: ") + shell().platform.StoreIdentifier();
}

QObject* AboutForm::errorDetailsForm() const {
    return m_details;
}

void AboutForm::setErrorDetailsForm(QObject* form) {
    auto* details = qobject_cast<ErrorDetailsForm*>(form);
    if (m_details == details) return;
    // Stored before the call back: setAboutForm calls this setter again, which then finds the same
    // pointer and returns instead of recursing without end.
    m_details = details;
    if (m_details) m_details->setAboutForm(this);
    Q_EMIT panelsChanged();
}

void AboutForm::Opened() {
    m_returnScene = shell().managerForm().AboutReturnScene();
}

// True means the step was spent on closing the details; false leaves it to the caller.
bool AboutForm::StepBack() {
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
    // Created on first use, with this form as parent, so Qt deletes it along with the form.
    if (!m_details) setErrorDetailsForm(new ErrorDetailsForm(this));
    m_details->Show();
    setAboutShown(false);
}

void AboutForm::CancelClick() {
    shell().scenes().Close(scene::About);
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
    // With nothing stored, a default Result takes its place.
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
