#pragma once

#include "SceneForm.h"

#include <QPointer>

namespace kelvaro {

// Counts a screen's running routines for as long as it lives: made at a routine's start, it marks
// the screen's controller busy until the routine ends, on every way out, even when the controller
// is gone by then.
class BusyGuard {
public:
    explicit BusyGuard(SceneForm* form) : m_form(form) { form->incrementBusy(); }
    ~BusyGuard() {
        if (m_form) m_form->decrementBusy();
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // False once the controller has been destroyed (its screen closed).
    explicit operator bool() const { return !m_form.isNull(); }

private:
    QPointer<SceneForm> m_form;
};

} // namespace kelvaro
