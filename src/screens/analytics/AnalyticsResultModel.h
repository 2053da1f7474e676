#pragma once

#include "records/Records.h"
#include "shell/ListModelBase.h"

namespace kelvaro {

// The analytics results as the recycling list shows them: the rows Sync received, shared with it
// (no copy), each row's texts made only when the view asks for that row. Table and filtered rows
// are jobs; pivot rows are answers with their job count, share and bar.
class AnalyticsResultModel : public RecordListModel<AnalyticsResult> {
    Q_OBJECT
    Q_PROPERTY(int mode READ mode NOTIFY shapeChanged)

public:
    enum Role {
        SiteRole = Qt::UserRole + 1, // "txtSite"
        JobRole,                     // "txtJob"
        AnswerRole,                  // "txtAnswer"
        ExpectedStartRole,           // "txtExpectedStartDate"
        LastUpdatedRole,             // "txtLastUpdatedDate"
        CountRole,                   // "txtCount"
        ShareRole,                   // "txtShare": the count's per cent of the total
        FillRole,                    // "imgProgress": the bar's fill, 0 to 1
        TappableRole,                // "tappable": the row's tap does something
    };

    explicit AnalyticsResultModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The rows of one download, for the mode and question they answer. Pivot rows are summed
    // here (one row per answer); table rows are not walked.
    void show(AnalyticsType mode, const Question& question, QList<AnalyticsResult> rows);
    void clear() { show(m_mode, m_question, {}); }

    int mode() const { return int(m_mode); }
    qint64 total() const { return m_total; }
    const Question& question() const { return m_question; }

    // The texts of one row as shown.
    QString answerText(int row) const;
    float fill(int row) const;
    QString share(int row) const;
    bool tappable(int row) const;

Q_SIGNALS:
    void shapeChanged();

private:
    AnalyticsType m_mode = AnalyticsType::Table;
    Question m_question;
    qint64 m_total = 0;
};

} // namespace kelvaro
