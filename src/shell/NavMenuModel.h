#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>

namespace kelvaro {

// The drawer's entries, in order: Dashboard, Jobs, Checklists, Alerts, Sites, then the further
// entries. Each has a name (its control name), a text, a Material icon and the colour of both.
class NavMenuModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { NameRole = Qt::UserRole + 1, TextRole, IconRole, ColorRole, SectionRole };

    struct Entry {
        QString name;
        QString text;
        QString icon;
        QColor color;
        int section = 0; // 0: the screens, 1: the further entries
    };

    explicit NavMenuModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const Entry& at(int i) const { return m_entries.at(i); }
    int size() const { return static_cast<int>(m_entries.size()); }
    void setColor(int i, const QColor& color);
    void setText(int i, const QString& text);

private:
    QList<Entry> m_entries;
};

} // namespace kelvaro
