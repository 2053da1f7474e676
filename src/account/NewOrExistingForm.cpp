/*
 * Builds the title from the platform's product name and sends each of the two choices to its own
 * scene through the shell's scene manager.
 */
#include "NewOrExistingForm.h"

#include "shell/SceneManager.h"
#include "shell/Shell.h"

namespace kelvaro {

NewOrExistingForm::NewOrExistingForm(QObject* parent) : SceneForm(parent) {}

QString NewOrExistingForm::txtProductName() const {
    return shell().platform.ProductName() + QStringLiteral(" Registration");
}

void NewOrExistingForm::ExistingUserClicked() {
    shell().scenes().OpenAlone(scene::Registration);
}

void NewOrExistingForm::NewUserClicked() {
    shell().scenes().OpenAlone(scene::User);
}

} // namespace kelvaro
