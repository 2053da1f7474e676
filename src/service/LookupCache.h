#pragma once

#include "records/Envelope.h"
#include "records/Records.h"

#include <QList>
#include <QString>

#include <optional>

namespace kelvaro {

// One lookup list as the cache keeps it: none until its download succeeded, and whether it is the
// company's whole list. Only a whole list may say what no longer exists; a list emptied for a
// download on its way, cut short by a failure or answered for a search is not whole. It reads like
// the optional it holds.
template <class L> class Lookup {
public:
    explicit operator bool() const { return m_rows.has_value(); }
    bool has_value() const { return m_rows.has_value(); }
    const L& operator*() const { return *m_rows; }
    L& operator*() { return *m_rows; }
    const L* operator->() const { return &*m_rows; }
    L* operator->() { return &*m_rows; }
    L value_or(L other) const { return m_rows.value_or(std::move(other)); }
    const std::optional<L>& rows() const { return m_rows; }

    bool complete() const { return m_rows.has_value() && m_complete; }

    // The list an answer brought: whole, or only part of the company's.
    void Set(std::optional<L> rows, bool whole) {
        m_rows = std::move(rows);
        m_complete = whole && m_rows.has_value();
    }
    // An empty list while a download is on its way (the lists the service is asked for again).
    void EmptyFirst() { Set(L{}, false); }
    void Clear() { Set(std::nullopt, false); }

protected:
    std::optional<L> m_rows;
    bool m_complete = false;
};

// A list the filter's pickers page in (sites, stock items): pages are appended without repeats;
// the list is whole once the pages of no search run without a gap from the first to the last.
template <class L> class PagedLookup : public Lookup<L> {
public:
    bool loadMore = true;  // CanPaginate of the last page
    QString search;        // the text the pages held were asked for (empty: no search)

    // A page asked from `start` for `text`.
    template <class X> void AddPage(int start, const QString& text, const RequestResult<QList<X>>& page) {
        const bool empty = !this->m_rows || this->m_rows->isEmpty();
        if (empty)
            m_unbroken = start == 0;
        else if (text != search)
            m_unbroken = false; // pages of two texts
        else
            m_unbroken = m_unbroken && start <= this->m_rows->size();
        if (!this->m_rows) this->m_rows = L{};
        if (page.Data)
            for (const X& x : *page.Data)
                if (!holds(x.ID)) this->m_rows->append(x);
        loadMore = page.CanPaginate;
        search = text;
        this->m_complete = m_unbroken && text.isEmpty() && !loadMore;
    }
    // The whole list in one answer (`whole`: the service said there is no more).
    void SetAll(std::optional<L> rows, bool whole) {
        this->Set(std::move(rows), whole);
        search.clear();
        m_unbroken = whole;
    }
    // Dropped for a fresh first page (a search typed, or a cache of another text's pages).
    void Drop() {
        this->EmptyFirst();
        m_unbroken = false;
    }
    void Clear() {
        Lookup<L>::Clear();
        loadMore = true;
        search.clear();
        m_unbroken = false;
    }

private:
    template <class Id> bool holds(const Id& id) const {
        for (const auto& y : *this->m_rows)
            if (y.ID == id) return true;
        return false;
    }
    bool m_unbroken = false; // the pages held run from the first without a gap
};

// What the filter screens and the saved filters share across screens for the signed-in user: the
// company's lookup lists and the pickers' site and item pages. One per Sync; a user reset and the
// user-data wipe clear it whole, so the next user sees nothing of the last.
class LookupCache {
public:
    Lookup<QList<Tag>> tags; // general and site tags
    Lookup<QList<Team>> teams;
    Lookup<QList<User>> users;
    Lookup<QList<Evaluation>> evaluations; // the checklist templates
    Lookup<QList<Project>> projects;
    Lookup<ProjectGroups> projectgroupslist;
    Lookup<QList<ItemClassification>> itemclassifications;
    Lookup<QList<Category>> categories;
    Lookup<QList<TransactionType>> transactiontypes;
    Lookup<QList<CompanyReport>> companyreports;
    PagedLookup<QList<Site>> filterSites; // shared by the site and the source-site picker
    PagedLookup<Items> itemlist;

    void Clear() { *this = LookupCache(); }
};

} // namespace kelvaro
