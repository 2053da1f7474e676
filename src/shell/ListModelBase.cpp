/*
 * Tracks the state of a paged list. fetchMore() and reload() mark it as loading before they call
 * loadPage(), and the page reports back through pageEnded() with the generation it was started
 * for.
 */
#include "ListModelBase.h"

namespace kelvaro {

ListModelBase::ListModelBase(QObject* parent) : QAbstractListModel(parent) {}

bool ListModelBase::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && hasLoader() && m_filled && !m_loading && !m_atEnd;
}

void ListModelBase::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    setLoading(true);
    updateState();
    loadPage(rowCount(), m_generation);
}

void ListModelBase::reload() {
    if (!hasLoader()) return;
    ++m_generation;
    m_filled = true;
    // These flags change before the rows go, since clearing them may call updateState(), which
    // could otherwise report nothing found in mid-reload.
    m_answered = false;
    setAtEnd(false);
    setLoading(true);
    clearRows();
    updateState();
    loadPage(0, m_generation);
}

void ListModelBase::pageEnded(quint64 generation, std::optional<bool> canPaginate) {
    if (!isCurrent(generation)) return;
    // A failed page leaves m_answered alone, so a first page that fails shows an empty list
    // without nothingFound.
    if (canPaginate) {
        setAtEnd(!*canPaginate);
        m_answered = true;
    }
    setLoading(false);
    updateState();
}

void ListModelBase::rowsReplaced(bool atEnd) {
    ++m_generation;
    m_filled = true;
    m_answered = true;
    setAtEnd(atEnd);
    setLoading(false);
    updateState();
}

void ListModelBase::updateState() {
    const int rows = rowCount();
    // Compared with the count last reported: replacing 5 rows by 5 others emits no countChanged().
    if (rows != m_count) {
        m_count = rows;
        Q_EMIT countChanged();
    }
    const bool nothing = m_answered && !m_loading && rows == 0;
    if (nothing == m_nothingFound) return;
    m_nothingFound = nothing;
    Q_EMIT nothingFoundChanged();
}

void ListModelBase::setLoading(bool loading) {
    if (m_loading == loading) return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void ListModelBase::setAtEnd(bool atEnd) {
    if (m_atEnd == atEnd) return;
    m_atEnd = atEnd;
    Q_EMIT atEndChanged();
}

} // namespace kelvaro
