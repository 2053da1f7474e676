#include "Appearance.h"

#include "storage/AdapterLocal.h"

#include <QCoreApplication>
#include <QEvent>

namespace kelvaro {

Appearance::Appearance(PlatformServices& services, QObject* parent) : QObject(parent), m_services(services) {
    if (const auto stored = AdapterLocal::LoadKey<QString>(EntryName())) m_choice = FromText(*stored).value_or(System);
    // The platform's palette changes when the system switches between light and dark.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    resolve();
}

std::optional<Appearance::Choice> Appearance::FromText(const QString& text) {
    for (const Choice c : {System, Light, Dark})
        if (text == Text(c)) return c;
    return std::nullopt;
}

QString Appearance::Text(Choice choice) {
    switch (choice) {
    case Light: return QStringLiteral("light");
    case Dark: return QStringLiteral("dark");
    case System: break;
    }
    return QStringLiteral("system");
}

bool Appearance::SetChoice(int choice) {
    if (choice < System || choice > Dark) return false;
    const auto next = static_cast<Choice>(choice);
    if (!AdapterLocal::SaveKey(EntryName(), Text(next))) return false;
    m_choice = next;
    resolve();
    Q_EMIT changed();
    return true;
}

void Appearance::Force(std::optional<Choice> choice) {
    m_forced = choice;
    resolve();
    Q_EMIT changed();
}

void Appearance::SystemChanged() {
    const bool was = m_dark;
    resolve();
    if (was != m_dark) Q_EMIT changed();
}

bool Appearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        SystemChanged();
    return QObject::eventFilter(watched, event);
}

void Appearance::resolve() {
    switch (choice()) {
    case Light: m_dark = false; break;
    case Dark: m_dark = true; break;
    default: m_dark = m_services.SystemIsDark(); break;
    }
}

} // namespace kelvaro
