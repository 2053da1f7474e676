#pragma once

#include "platform/PlatformServices.h"

#include <QObject>
#include <QString>

#include <optional>

namespace kelvaro {

// The theme the app is drawn in: light, dark, or the system's (the default). The choice is the
// device's, not a user's (a user reset keeps it); `dark` is what Theme.qml draws with, and a change
// of the choice or of the system's look reaches every binding at once.
class Appearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(int choice READ choice NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)

public:
    enum Choice { System = 0, Light = 1, Dark = 2 };
    Q_ENUM(Choice)

    explicit Appearance(PlatformServices& services, QObject* parent = nullptr);

    int choice() const { return m_forced.value_or(static_cast<Choice>(m_choice)); }
    bool dark() const { return m_dark; }

    // Stores the choice on the device; false (the stored one kept) when it could not be written.
    Q_INVOKABLE bool SetChoice(int choice);
    // For this run only, nothing stored: the tour's `--theme`, the contrast test.
    void Force(std::optional<Choice> choice);
    // The system's look may have changed (a palette or uiMode change).
    void SystemChanged();

    // For an engine no shell has bound: always light, nothing read from the system.
    static Appearance* unbound();

    static QString EntryName() { return QStringLiteral("Appearance"); }
    // system, light or dark, as the option and the stored entry spell them; none for anything else.
    static std::optional<Choice> FromText(const QString& text);
    static QString Text(Choice choice);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resolve();

    PlatformServices& m_services;
    int m_choice = System;
    std::optional<Choice> m_forced;
    bool m_dark = false;
};

} // namespace kelvaro
