#pragma once

#include "SavedFilters.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kelvaro {

// The saved-filters panel of the filter screen: the names saved, a name field, save, pick and
// remove, and one message line. It works on the screen's working copy, which the screen attaches:
//
//   savedFilters.Attach(SavedFilters::OfStoredUser(), working, workingLabels,
//                       [this] { return FilterLookups::FromSync(sync); }, [this] { refreshRows(); });
//
// and shows it with `SavedFiltersPanel { form: <this object> }`. Until attached it offers nothing.
class SavedFiltersForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList names READ names NOTIFY changed)
    Q_PROPERTY(QString inpFilterName READ inpFilterName WRITE setInpFilterName NOTIFY changed)
    Q_PROPERTY(QString txtMessage READ txtMessage NOTIFY changed)
    Q_PROPERTY(bool attached READ attached NOTIFY changed)

public:
    explicit SavedFiltersForm(QObject* parent = nullptr) : QObject(parent) {}

    // `working` and `labels` must outlive this form (the screen owns both); `applied` runs after a
    // saved filter was written into them.
    void Attach(SavedFilters store, Request& working, FilterLabels& labels,
                std::function<FilterLookups()> lookups, std::function<void()> applied);

    QStringList names() const { return m_names; }
    QString inpFilterName() const { return m_name; }
    void setInpFilterName(const QString& name);
    QString txtMessage() const { return m_message; }
    bool attached() const { return m_working != nullptr; }

    // Saves the working copy under the name typed.
    Q_INVOKABLE void OnSaveClick();
    // Writes the saved filter into the working copy.
    Q_INVOKABLE void OnApplyClick(const QString& name);
    Q_INVOKABLE void OnRemoveClick(const QString& name);
    // Reads the names again; an unreadable entry is said in the message line.
    Q_INVOKABLE void Refresh();

Q_SIGNALS:
    void changed();

private:
    void say(const QString& message);

    std::optional<SavedFilters> m_store;
    Request* m_working = nullptr;
    FilterLabels* m_labels = nullptr;
    std::function<FilterLookups()> m_lookups;
    std::function<void()> m_applied;
    QStringList m_names;
    QString m_name;
    QString m_message;
};

} // namespace kelvaro
