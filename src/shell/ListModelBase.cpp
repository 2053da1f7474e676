#include "ListModelBase.h"

namespace kelvaro {

ListModelBase::ListModelBase(QObject* parent) : QAbstractListModel(parent) {}

void ListModelBase::setLoadMore(bool more) {
    if (m_loadMore == more) return;
    m_loadMore = more;
    Q_EMIT pagingChanged();
}

void ListModelBase::PulledPastEnd() {
    if (!m_loadMore || !m_scrollLoad) return;
    m_scrollLoad = false;
    Q_EMIT pagingChanged();
    Q_EMIT nextPageWanted(rowCount());
}

void ListModelBase::LoadEnded() {
    if (m_scrollLoad) return;
    m_scrollLoad = true;
    Q_EMIT pagingChanged();
}

} // namespace kelvaro
