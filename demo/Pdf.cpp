/*
 * Builds one checklist report as an A4 PDF in memory. checklistPdf finds the job, then the
 * template that its slot points to, and walks that template's sections, subsections and questions,
 * sending each piece of text through Pages, which tracks the vertical position and breaks pages.
 * Stored answers pass through answerLabel, which turns codes into words. Once the painter and
 * writer are gone, the creation date inside the finished bytes is overwritten in place.
 */
#include "Pdf.h"
#include "Answers.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kelvaro::demo {

namespace {

// Writes lines top to bottom, starting a new page when one is full.
class Pages {
public:
    // Painting begins and the page area is measured here, once, so page size, resolution and
    // margins must be set on the writer before a Pages is made. The writer is held by reference
    // and must outlive this object.
    explicit Pages(QPdfWriter& writer) : m_writer(writer), m_painter(&writer) {
        m_width = m_painter.viewport().width();
        m_height = m_painter.viewport().height();
    }

    void line(const QString& text, int pointSize = 10, bool bold = false, int indent = 0) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(pointSize);
        font.setBold(bold);
        m_painter.setFont(font);
        const QRect box(indent, 0, m_width - indent, m_height);
        // Measures the wrapped text first, because the page break has to be decided on its real
        // height and not on one line's height.
        const QRect need = m_painter.boundingRect(box, Qt::TextWordWrap, text);
        if (m_y + need.height() > m_height) {
            m_writer.newPage();
            m_y = 0;
        }
        m_painter.drawText(QRect(indent, m_y, m_width - indent, need.height()), Qt::TextWordWrap, text);
        // The spacing is a quarter of the text's own height, so larger type gets more room: a 40
        // pixel heading moves the position down by 50. The page test above leaves this spacing
        // out.
        m_y += need.height() + need.height() / 4;
    }
    // Leaves about 26 pixels on the A4 page set up below (roughly 1576 usable pixels at 150 dpi).
    // It does not check for the page end; the next line() does.
    void gap() { m_y += m_height / 60; }

private:
    QPdfWriter& m_writer;
    QPainter m_painter;
    int m_width = 0, m_height = 0, m_y = 0;
};

// A null answer means unanswered, while an empty one goes through the switch and becomes, for
// example, N/A for a Boolean. A Unit answer "2|3" reads "2 x 3 m". An option Id that matches none
// of the question's options is printed as stored. Option questions must have their QuestionOptions
// set, since the pointer or optional is dereferenced unchecked.
QString answerLabel(const Question& q, const QString& answer) {
    if (answer.isNull()) return QStringLiteral("(not answered)");
    switch (q.QuestionTypeId) {
    case QuestionTypeId::Boolean:
        return answer == QLatin1String("T")   ? QStringLiteral("Yes")
               : answer == QLatin1String("F") ? QStringLiteral("No")
                                              : QStringLiteral("N/A");
    case QuestionTypeId::RAG:
        return answer == QLatin1String("R")   ? QStringLiteral("Red")
               : answer == QLatin1String("A") ? QStringLiteral("Amber")
               : answer == QLatin1String("G") ? QStringLiteral("Green")
                                              : QStringLiteral("N/A");
    case QuestionTypeId::Option:
        for (const QuestionOption& o : *q.QuestionOptions)
            if (o.Id.toString(QUuid::WithoutBraces) == answer) return o.Text;
        return answer;
    case QuestionTypeId::Rating:
        return answer + QStringLiteral(" of 5");
    case QuestionTypeId::Unit:
        return QString(answer).replace(QLatin1Char('|'), QStringLiteral(" x ")) + QStringLiteral(" m");
    case QuestionTypeId::Photo:
        return QStringLiteral("1 photo");
    default:
        return answer;
    }
}

QString dateText(const DateTimeOffset& t) {
    return t.isNoDate() ? QStringLiteral("-") : t.toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

QByteArray checklistPdf(const DataSet& data, int job, int slot, const CompanyReport& report,
                        std::optional<QDate> from, std::optional<QDate> to) {
    const DemoJob& dj = data.jobs[job];
    // The slot is a position in the job's own template list, whose entry is in turn an index into
    // data.templates; job and slot must both be in range.
    const DemoTemplate& tpl = data.templates[dj.templates[slot]];
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(150);
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(report.ReportName + QStringLiteral(" - ") + tpl.evaluation.Name);
        writer.setCreator(data.company.Name);
        // A fixed metadata packet: the default one carries a fresh identifier and the clock.
        writer.setDocumentXmpMetadata(QByteArray(
            "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'/>"
            "<?xpacket end='w'?>"));
        Pages pages(writer);
        pages.line(data.company.Name, 16, true);
        pages.line(report.ReportName, 13, true);
        if (report.FilterOnDate) {
            const QString f =
                from ? from->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("the start");
            const QString t = to ? to->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("today");
            pages.line(QStringLiteral("Reporting period: %1 to %2").arg(f, t));
        }
        pages.gap();
        pages.line(tpl.evaluation.Name, 12, true);
        pages.line(QStringLiteral("Job: %1    Order: %2").arg(dj.job.Reference, dj.job.OrderNumber));
        pages.line(QStringLiteral("%1: %2").arg(data.company.CompanySiteName,
                                                dj.site >= 0 ? dj.job.SiteName
                                                             : QStringLiteral("No Site Allocated")));
        // Names the first operator; a job without operators falls back to user 0.
        pages.line(
            QStringLiteral("%1: %2").arg(data.company.OperatorName, data.userName(dj.operators.value(0, 0))));
        pages.line(QStringLiteral("Planned start: %1    Last updated: %2")
                       .arg(dateText(dj.job.ExpectedStartDate), dateText(dj.job.LastUpdated)));
        pages.line(QStringLiteral("Completed: %1%").arg(checklistPercent(dj, slot)));
        // Comments are printed just for reports whose name starts with "Full", case included, so
        // renaming a report can drop them.
        const bool full = report.ReportName.startsWith(QLatin1String("Full"));
        for (int s = 0; s < tpl.evaluation.Sections->size(); ++s) {
            const Section& sec = (*tpl.evaluation.Sections)[s];
            pages.gap();
            pages.line(sec.Name, 12, true);
            for (const Subsection& sub : *sec.Subsections) {
                pages.line(sub.Name, 10, true, 20);
                for (const Question& q : *sub.Questions) {
                    const int qi = tpl.questionIndex.value(q.Id);
                    const QString answer = answerText(data, dj, slot, qi);
                    // Passing both texts to one arg call fills the markers in a single pass, so a
                    // "%1" or "%2" typed in a question stays as it is.
                    pages.line(QStringLiteral("%1  %2").arg(q.No, q.Text), 10, false, 40);
                    pages.line(answerLabel(q, answer), 10, true, 80);
                    const QString comment = answerComment(dj, slot, qi);
                    if (full && !answer.isNull() && !comment.isNull())
                        pages.line(QStringLiteral("Comment: ") + comment, 9, false, 80);
                }
            }
        }
    }
    // Read after the block above, because leaving it ends the painter and then the writer, which
    // completes the document in the buffer.
    QByteArray pdf = buffer.data();
    // The writer stamps the document with the clock; the service's own day stands in for it, so that
    // the same company gives the same document.
    const qsizetype at = pdf.indexOf("/CreationDate (D:");
    if (at >= 0) {
        // 17 is the length of the marker searched for, so start is the first digit of the year.
        const qsizetype start = at + 17;
        const qsizetype end = pdf.indexOf(')', start);
        if (end > start) {
            QByteArray stamp =
                data.settings().today.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "000000";
            // The new stamp must be exactly as long as the old one, since a PDF's cross-reference
            // table stores byte offsets. The 14 digits are padded with zeros or cut: a 21
            // character original gets seven extra zeros.
            stamp = stamp.leftJustified(end - start, '0', true);
            pdf.replace(start, end - start, stamp);
        }
    }
    return pdf;
}

} // namespace kelvaro::demo
