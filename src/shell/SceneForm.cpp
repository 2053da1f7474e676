#include "SceneForm.h"

#include "Shell.h"

namespace kelvaro {

SceneForm::SceneForm(QObject* parent) : QObject(parent), m_shell(&Shell::current()) {}

} // namespace kelvaro
