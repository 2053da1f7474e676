#pragma once

#include <QString>
#include <QStringList>

class QQuickWindow;

namespace kelvaro {

// What a screen reader finds in a window: every item it can act on (pressed, toggled, edited)
// must say what it is and what it does, and be big enough to touch.
namespace access {

// Smallest side of a touch target, in device-independent pixels (Material's 48 dp).
inline constexpr double MinTarget = 48;

// One line per actionable item shown in the window without a role or a name, or smaller than
// the touch target: "<role> \"<name>\" (<objectName>): <what is wrong>". Empty when all is well.
// Turns the app's accessibility on first, as a screen reader would.
QStringList Problems(QQuickWindow& window);

// Performs the press action of the shown item of that accessible name; false when there is none.
bool Press(QQuickWindow& window, const QString& name);

// Every accessible name shown in the window, in reading order: what a reader can move through.
QStringList Names(QQuickWindow& window);

} // namespace access
} // namespace kelvaro
