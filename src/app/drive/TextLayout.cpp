/*
 * Walks a Qt Quick item tree from a root and lists the texts whose drawn lines spill, collide or
 * are cut. Walk::visit carries the still visible rectangle and the opacity down the tree and hands
 * texts to take, which notes overflow and cut button labels at once and stores the painted
 * rectangle. Overlaps need the whole set of texts, so faults compares the stored pairs after the
 * walk. Rectangles are compared in scene coordinates, whatever item they came from.
 */
#include "TextLayout.h"

#include "shell/QmlSingletons.h"

#include <QFont>
#include <QQuickItem>
#include <QRectF>

#include <vector>

namespace kelvaro {

namespace {

// Half a pixel either way is rounding, not a fault.
constexpr qreal Slack = 1.5;
// Texts further apart in the tree than this belong to different rows or screens: a screen shown on
// top of another covers it, it does not collide with it.
constexpr int KinDepth = 4;

struct ShownText {
    QQuickItem* item;
    QRectF painted; // in the scene, cut to what the clipping ancestors let show
};

bool isText(const QQuickItem* item) {
    return item->inherits("QQuickText");
}

bool isIcon(const QQuickItem* item) {
    const QVariant font = item->property("font");
    return font.isValid() && font.value<QFont>().family() == QmlIcons::family();
}

QString describe(const QQuickItem* item) {
    QString name = item->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(item->metaObject()->className());
    if (isText(item)) {
        QString text = item->property("text").toString().simplified();
        // Past 32 characters, 31 are kept and the ellipsis makes the 32nd.
        if (text.size() > 32) text = text.left(31) + QChar(0x2026);
        name += QStringLiteral(" \"%1\"").arg(text);
    }
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (!up->objectName().isEmpty()) return name + QStringLiteral(" in ") + up->objectName();
    return name;
}

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The painted lines in the item's own coordinates, placed by its padding and alignment.
QRectF paintedRect(const QQuickItem* text) {
    const qreal w = text->property("paintedWidth").toReal();
    const qreal h = text->property("paintedHeight").toReal();
    const qreal left = text->property("leftPadding").toReal();
    const qreal right = text->property("rightPadding").toReal();
    const qreal top = text->property("topPadding").toReal();
    const qreal bottom = text->property("bottomPadding").toReal();
    const qreal roomW = text->width() - left - right;
    const qreal roomH = text->height() - top - bottom;
    const int h_align = text->property("effectiveHorizontalAlignment").toInt();
    const int v_align = text->property("verticalAlignment").toInt();
    qreal x = left;
    if (h_align & Qt::AlignRight)
        x += roomW - w;
    else if (h_align & Qt::AlignHCenter)
        x += (roomW - w) / 2;
    qreal y = top;
    if (v_align & Qt::AlignBottom)
        y += roomH - h;
    else if (v_align & Qt::AlignVCenter)
        y += (roomH - h) / 2;
    QRectF r(x, y, w, h);
    if (text->clip()) r &= QRectF(0, 0, text->width(), text->height());
    return r;
}

bool outside(const QRectF& inner, const QRectF& outer) {
    // With a Slack of 1.5, a right edge at 101 against a parent ending at 100 passes, and one at
    // 102 does not.
    return inner.left() < outer.left() - Slack || inner.top() < outer.top() - Slack ||
           inner.right() > outer.right() + Slack || inner.bottom() > outer.bottom() + Slack;
}

class Walk {
public:
    explicit Walk(QQuickItem* root) : m_window(sceneRect(root)) {}

    void visit(QQuickItem* item, const QRectF& shown, qreal opacity) {
        if (!item->isVisible()) return;
        // Opacity multiplies down the tree: 0.5 inside 0.5 is drawn at 0.25.
        opacity *= item->opacity();
        if (opacity <= 0.01) return;
        QRectF room = shown;
        // An item that does not clip lets its children draw past its edges, so its own size must
        // not narrow the room or end the walk.
        if (item->clip()) room &= sceneRect(item);
        if (room.isEmpty()) return;
        if (isText(item) && !isIcon(item)) take(item, room);
        for (QQuickItem* child : item->childItems())
            visit(child, room, opacity);
    }

    QStringList faults() {
        for (size_t i = 0; i < m_texts.size(); ++i)
            for (size_t j = i + 1; j < m_texts.size(); ++j) {
                // The shared area must exceed Slack both ways, so lines that merely touch pass.
                // The overlaps join m_faults, so a second call would list them again.
                const QRectF both = m_texts[i].painted & m_texts[j].painted;
                if (both.width() > Slack && both.height() > Slack && kin(m_texts[i].item, m_texts[j].item))
                    m_faults.append(QStringLiteral("%1 drawn over %2")
                                        .arg(describe(m_texts[i].item), describe(m_texts[j].item)));
            }
        return m_faults;
    }

    QRectF window() const { return m_window; }

private:
    void take(QQuickItem* text, const QRectF& room) {
        if (text->property("text").toString().trimmed().isEmpty()) return;
        // Cut to the room before the tests, so a line scrolled out of a clipping list counts
        // neither as overflow nor as a collision.
        const QRectF painted = text->mapRectToScene(paintedRect(text)) & room;
        if (painted.isEmpty()) return;
        if (QQuickItem* parent = text->parentItem(); parent && outside(painted, sceneRect(parent)))
            m_faults.append(QStringLiteral("%1 overflows its parent %2 (%3 px wide, %4 high; the text %5 by %6)")
                                .arg(describe(text), describe(parent))
                                .arg(qRound(parent->width()))
                                .arg(qRound(parent->height()))
                                .arg(qRound(painted.width()))
                                .arg(qRound(painted.height())));
        if (text->property("truncated").toBool() && inButton(text))
            m_faults.append(QStringLiteral("%1 is a cut button label").arg(describe(text)));
        m_texts.push_back({text, painted});
    }

    // A button's own label; tabs may elide theirs at a word.
    static bool inButton(const QQuickItem* text) {
        // Looks at the parent and the grandparent. A tab button is an abstract button too, hence
        // the second test.
        const QQuickItem* up = text->parentItem();
        for (int i = 0; up && i < 2; ++i, up = up->parentItem())
            if (up->inherits("QQuickAbstractButton")) return !up->inherits("QQuickTabButton");
        return false;
    }

    // Close enough in the tree to share a row, a bar or a panel.
    static bool kin(const QQuickItem* a, const QQuickItem* b) {
        // Climbs from both texts, at most KinDepth parents each, to their nearest common ancestor.
        // Two labels each two levels below one row meet at depth 2 and are kin; a meeting point
        // five levels above either is not reached. When one text holds the other, the meeting
        // point is that text itself, and the pair is not compared.
        int da = 0;
        for (const QQuickItem* x = a; x && da <= KinDepth; x = x->parentItem(), ++da) {
            int db = 0;
            for (const QQuickItem* y = b; y && db <= KinDepth; y = y->parentItem(), ++db)
                if (x == y) return x != a && x != b;
        }
        return false;
    }

    QRectF m_window;
    std::vector<ShownText> m_texts;
    QStringList m_faults;
};

} // namespace

QStringList TextLayoutFaults(QQuickItem* root) {
    if (!root) return {};
    Walk walk(root);
    walk.visit(root, walk.window(), 1.0);
    return walk.faults();
}

} // namespace kelvaro
