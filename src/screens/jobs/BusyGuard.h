#pragma once

#include <QPointer>

namespace kelvaro {

// Counts a controller's running routines for as long as it lives: made at a routine's start, it
// marks the controller busy until the routine ends, even when the controller is gone by then.
// T has incrementBusy() and decrementBusy().
template <class T> class BusyGuard {
public:
    explicit BusyGuard(T* form) : m_form(form) { form->incrementBusy(); }
    ~BusyGuard() {
        if (m_form) m_form->decrementBusy();
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // False once the controller has been destroyed (its screen closed).
    explicit operator bool() const { return !m_form.isNull(); }

private:
    QPointer<T> m_form;
};

} // namespace kelvaro
