/*
 * Holds a wanted rate and an applied one: the setters change the first, and Frame() copies it to
 * the second.
 */
#include "TargetFrameRate.h"

#include "Shell.h"

#include <QJSEngine>

namespace kelvaro {

TargetFrameRate::TargetFrameRate(QObject* parent) : QObject(parent) {
    // The applied rate starts at 0; this brings it to 30 before anyone can read it.
    Frame();
}

void TargetFrameRate::SetMode(FrameRate mode) {
    if (m_target == mode) return;
    m_target = mode;
    Q_EMIT changed();
}

void TargetFrameRate::setMode(int framesPerSecond) {
    switch (framesPerSecond) {
    case 15:
        SetMode(FrameRate::slowed);
        break;
    case 60:
        SetMode(FrameRate::turbo);
        break;
    // Any other number, 20 for example, gives the standard 30.
    default:
        SetMode(FrameRate::standard);
        break;
    }
}

void TargetFrameRate::Frame() {
    if (m_applied == currentTarget()) return;
    m_applied = currentTarget();
    Q_EMIT changed();
}

} // namespace kelvaro
