#include "SceneForm.h"

#include "Shell.h"

namespace kelvaro {

SceneForm::SceneForm(QObject* parent) : QObject(parent) {}

} // namespace kelvaro
