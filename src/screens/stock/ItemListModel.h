#pragma once

#include "ItemEntry.h"

#include "shell/ListModelBase.h"

namespace kelvaro {

// Stock lines as one kind of entry shows them; the roles are that entry's texts.
class ItemListModel : public RecordListModel<AnswerItem> {
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        DetailRole,
        DateRole,
        QtyRole,
        UnitRole,
        ClassificationRole,
    };

    explicit ItemListModel(ItemEntry::Kind kind, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    ItemEntry::Kind kind() const { return m_kind; }
    // The rows keep; how they show changes.
    void setKind(ItemEntry::Kind kind);
    // Empties the list and loads its first page as rows of this kind.
    void reloadAs(ItemEntry::Kind kind);

protected:
    void rowsChanging() override { m_cachedRow = -1; }

private:
    ItemEntry::Kind m_kind;
    mutable int m_cachedRow = -1;
    mutable ItemEntry::Content m_cached;
};

} // namespace kelvaro
