#include "AccessCheck.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

namespace kelvaro::access {

namespace {

// Roles a reader offers to press, toggle or edit.
bool accessActionRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

bool accessHasPress(QAccessibleInterface& iface) {
    QAccessibleActionInterface* actions = iface.actionInterface();
    if (!actions) return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction()) ||
           names.contains(QAccessibleActionInterface::toggleAction());
}

// What a reader says for the item: a password field keeps its name to itself and is announced by
// its description.
QString accessSpoken(QAccessibleInterface& iface) {
    QString name = iface.text(QAccessible::Name);
    if (!name.isEmpty() || !iface.state().passwordEdit) return name;
    if (QString description = iface.text(QAccessible::Description); !description.isEmpty())
        return description;
    // Else the name the screen gave it, which Qt keeps back from text().
    if (QObject* object = iface.object())
        for (QObject* child : object->children())
            if (child->inherits("QQuickAccessibleAttached")) return child->property("name").toString();
    return name;
}

// A combo box's face is a text field of its own; the reader acts on the combo box.
bool accessInComboBox(QAccessibleInterface& iface) {
    auto* item = qobject_cast<QQuickItem*>(iface.object());
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
        if (up->inherits("QQuickComboBox")) return true;
    return false;
}

bool accessActionable(QAccessibleInterface& iface) {
    // A read-only field (a combo box's face, say) is read, not edited.
    if (iface.role() == QAccessible::EditableText && (iface.state().readOnly || accessInComboBox(iface)))
        return false;
    return accessActionRole(iface.role()) || iface.state().editable || accessHasPress(iface);
}

// Depth first in the order a reader moves through them; hidden subtrees are not read.
void accessVisit(QAccessibleInterface* iface, const std::function<void(QAccessibleInterface&)>& visit,
                 int depth = 0) {
    if (!iface || !iface->isValid() || depth > 200) return;
    if (iface->state().invisible) return;
    visit(*iface);
    for (int i = 0; i < iface->childCount(); ++i) accessVisit(iface->child(i), visit, depth + 1);
}

void accessWalk(QQuickWindow& window, const std::function<void(QAccessibleInterface&)>& visit) {
    // Controls take their roles and press actions when a reader turns accessibility on.
    QAccessible::setActive(true);
    accessVisit(QAccessible::queryAccessibleInterface(&window), visit);
}

QString accessRoleText(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button: return QStringLiteral("Button");
    case QAccessible::CheckBox: return QStringLiteral("CheckBox");
    case QAccessible::RadioButton: return QStringLiteral("RadioButton");
    case QAccessible::PageTab: return QStringLiteral("PageTab");
    case QAccessible::EditableText: return QStringLiteral("EditableText");
    case QAccessible::ComboBox: return QStringLiteral("ComboBox");
    case QAccessible::Link: return QStringLiteral("Link");
    case QAccessible::MenuItem: return QStringLiteral("MenuItem");
    case QAccessible::Slider: return QStringLiteral("Slider");
    case QAccessible::ListItem: return QStringLiteral("ListItem");
    case QAccessible::StaticText: return QStringLiteral("StaticText");
    case QAccessible::Heading: return QStringLiteral("Heading");
    case QAccessible::NoRole: return QStringLiteral("NoRole");
    case QAccessible::Client: return QStringLiteral("Client");
    default: return QStringLiteral("role 0x%1").arg(int(role), 0, 16);
    }
}

QString accessDescribe(QAccessibleInterface& iface) {
    QString line = accessRoleText(iface.role()) + QStringLiteral(" \"") + accessSpoken(iface) +
                   QLatin1Char('"');
    if (QObject* object = iface.object()) {
        QString where = object->objectName();
        if (where.isEmpty()) where = QString::fromLatin1(object->metaObject()->className());
        line += QStringLiteral(" (") + where + QLatin1Char(')');
    }
    return line;
}

// A row of a list: the delegate of a list view, or an item of one up to two levels inside it.
bool accessInListRow(QAccessibleInterface& iface) {
    auto* item = qobject_cast<QQuickItem*>(iface.object());
    for (int level = 0; item && level < 3; ++level, item = item->parentItem()) {
        QQuickItem* content = item->parentItem();
        if (content && content->parentItem() && content->parentItem()->inherits("QQuickItemView")) return true;
    }
    return false;
}

// A row reads as one sentence: the texts inside it are said by its name, not again one by one.
void accessRowPieces(QAccessibleInterface& row, QStringList& problems, int depth = 0) {
    for (int i = 0; i < row.childCount() && depth < 20; ++i) {
        QAccessibleInterface* child = row.child(i);
        if (!child || !child->isValid() || child->state().invisible) continue;
        // A reader reads a text by its name, or by the text it shows where it has none.
        QString said = child->text(QAccessible::Name);
        if (said.isEmpty() && child->object()) said = child->object()->property("text").toString();
        if (child->role() == QAccessible::StaticText && !said.isEmpty())
            problems.append(accessDescribe(row) + QStringLiteral(": reads in pieces, its text \"") + said +
                            QStringLiteral("\" is read apart"));
        else if (!accessActionable(*child)) accessRowPieces(*child, problems, depth + 1);
    }
}

} // namespace

QStringList Problems(QQuickWindow& window) {
    QStringList problems;
    accessWalk(window, [&](QAccessibleInterface& iface) {
        if (iface.role() == QAccessible::ListItem && accessInListRow(iface)) accessRowPieces(iface, problems);
        if (!accessActionable(iface)) return;
        // An item of no area is not on the screen yet (a panel still opening): nothing to tap or read.
        if (auto* item = qobject_cast<QQuickItem*>(iface.object());
            item && (item->width() <= 0 || item->height() <= 0))
            return;
        const QAccessible::Role role = iface.role();
        if (role == QAccessible::NoRole || role == QAccessible::Client)
            problems.append(accessDescribe(iface) + QStringLiteral(": acts without a role"));
        if (accessSpoken(iface).trimmed().isEmpty())
            problems.append(accessDescribe(iface) + QStringLiteral(": no name"));
        // The item's own size is where a tap lands, whatever is drawn inside it.
        if (auto* item = qobject_cast<QQuickItem*>(iface.object())) {
            if (item->width() + 0.5 < MinTarget || item->height() + 0.5 < MinTarget)
                problems.append(accessDescribe(iface) + QStringLiteral(": %1×%2, smaller than 48×48")
                                                            .arg(qRound(item->width()))
                                                            .arg(qRound(item->height())));
        }
    });
    return problems;
}

bool Press(QQuickWindow& window, const QString& name) {
    // The last match in reading order is the one in front: a popup, or the top screen.
    QAccessibleInterface* target = nullptr;
    accessWalk(window, [&](QAccessibleInterface& iface) {
        if (accessSpoken(iface) == name && accessHasPress(iface)) target = &iface;
    });
    if (!target) return false;
    QAccessibleActionInterface* actions = target->actionInterface();
    const QStringList names = actions->actionNames();
    actions->doAction(names.contains(QAccessibleActionInterface::pressAction())
                          ? QAccessibleActionInterface::pressAction()
                          : QAccessibleActionInterface::toggleAction());
    return true;
}

QStringList Names(QQuickWindow& window) {
    QStringList names;
    accessWalk(window, [&](QAccessibleInterface& iface) {
        const QString name = accessSpoken(iface);
        if (!name.isEmpty()) names.append(name);
    });
    return names;
}

} // namespace kelvaro::access
