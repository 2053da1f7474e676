#include "Appearance.h"

#include "storage/AdapterLocal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

namespace kelvaro {

namespace {

// The look of an engine that no shell has bound (a lone QML component in a test): light.
struct NoSystemLook : PlatformServices {
    bool OpenURL(const QString&) override { return false; }
    bool Share(const QString&, const QString&, const QString&, const QString&) override { return false; }
    void SetStatusBar(bool, quint32) override {}
    void Quit() override {}
};

} // namespace

Appearance* Appearance::unbound() {
    static NoSystemLook services;
    static Appearance* look = [] {
        auto* made = new Appearance(services);
        made->Force(Light);
        return made;
    }();
    return look;
}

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
    // In the order of Choice; one text, so that its words are not taken for icon names.
    static const QStringList texts = QStringLiteral("system light dark").split(u' ');
    return texts.value(int(choice), texts.first());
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
