#pragma once

#include <QObject>

namespace kelvaro {

class Shell;

// The back key of the main window: Escape on the desktop, Back on Android. Presses are swallowed
// (no control closes itself on a press); each release, not auto-repeated, runs the back rules.
class BackKey : public QObject {
    Q_OBJECT

public:
    BackKey(Shell& shell, QObject* parent = nullptr);

    static bool IsBackKey(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Shell& m_shell;
};

} // namespace kelvaro
