#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>

namespace kelvaro {

// A short fixed list of named entries a screen offers: the side menu's screens, the dashboard's
// shortcuts and alert tiles. QML shows them and hands back the name of the one chosen; which entry
// does what is the controller's affair.
class EntryModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { NameRole = Qt::UserRole + 1, TextRole, IconRole, ColorRole, SectionRole, DetailRole };

    struct Entry {
        QString name;   // its control name, and what a choice hands back
        QString text;
        QString icon;   // a Material icon name
        QColor color;
        int section = 0;
        QString detail; // a second text, such as a count
    };

    explicit EntryModel(QList<Entry> entries, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const Entry& at(int i) const { return m_entries.at(i); }
    int size() const { return static_cast<int>(m_entries.size()); }
    // The row of the entry of that name, -1 when there is none.
    int indexOf(const QString& name) const;
    // The whole list anew (a list that changes with what it shows).
    void setEntries(QList<Entry> entries);
    void setColor(int i, const QColor& color);
    void setText(const QString& name, const QString& text);
    void setDetail(const QString& name, const QString& detail);

private:
    void change(int i, QList<int> roles);

    QList<Entry> m_entries;
};

} // namespace kelvaro
