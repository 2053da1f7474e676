/*
 * Carries the clicks of the saved-filters panel to the store and turns each result into the
 * message line. Attach comes first: it supplies the store and the working copy, and the click
 * handlers return at once without them. Saving and removing then read the names again, while
 * applying changes the working copy and tells the screen.
 */
#include "SavedFiltersForm.h"

namespace kelvaro {

void SavedFiltersForm::Attach(SavedFilters store, Request& working, FilterLabels& labels,
                              std::function<FilterLookups()> lookups, std::function<void()> applied) {
    m_store = store;
    m_working = &working;
    m_labels = &labels;
    m_lookups = std::move(lookups);
    m_applied = std::move(applied);
    // A message from an earlier attachment goes before Refresh, which writes one only when an
    // entry cannot be read.
    m_message.clear();
    Refresh();
}

void SavedFiltersForm::setInpFilterName(const QString& name) {
    // Equal text ends here, so a field bound both ways does not set off changed() again.
    if (name == m_name) return;
    m_name = name;
    Q_EMIT changed();
}

void SavedFiltersForm::Refresh() {
    if (!m_store) return;
    const SavedFilters::Listing listing = m_store->List();
    m_names = listing.names;
    if (!listing.errors.isEmpty())
        m_message = listing.errors.size() == 1
                        ? listing.errors.first()
                        : QStringLiteral("%1 saved filters cannot be read").arg(listing.errors.size());
    Q_EMIT changed();
}

void SavedFiltersForm::OnSaveClick() {
    if (!attached()) return;
    const WriteResult saved = m_store->Save(m_name, *m_working, *m_labels);
    if (!saved) {
        say(saved.error);
        return;
    }
    // Taken before the field is cleared, for the message below; Save itself was given the text
    // untrimmed.
    const QString name = m_name.trimmed();
    m_name.clear();
    Refresh();
    say(QStringLiteral("Saved \"%1\"").arg(name));
}

void SavedFiltersForm::OnApplyClick(const QString& name) {
    if (!attached()) return;
    // The lookups are asked for at each click rather than kept; without a function the filter is
    // applied with empty ones.
    const SavedFilterApplied applied = m_store->Apply(name, *m_working, *m_labels, m_lookups ? m_lookups() : FilterLookups{});
    if (applied.ok() && m_applied) m_applied();
    const QString message = applied.Message();
    say(message.isEmpty() ? QStringLiteral("Applied \"%1\"").arg(name) : message);
}

void SavedFiltersForm::OnRemoveClick(const QString& name) {
    if (!attached()) return;
    const WriteResult removed = m_store->Remove(name);
    if (!removed) {
        say(removed.error);
        return;
    }
    Refresh();
    say(QStringLiteral("Removed \"%1\"").arg(name));
}

void SavedFiltersForm::say(const QString& message) {
    m_message = message;
    Q_EMIT changed();
}

} // namespace kelvaro
