/*
 * Derives the checklist answers of a demo job from the job's seed instead of storing them. The
 * job's status and the checklist's slot give a percentage, which decides how many questions have
 * an answer, and a hash of seed, slot and question picks each answer and its remark.
 * answerEvaluation puts these together into the full tree of sections, subsections and answers,
 * attached to the log that checklistLog assigns. No function here keeps state between calls, so
 * text, comment and alert can be asked for separately and still agree, as long as callers pass the
 * same slot and question index.
 */
#include "Answers.h"
#include "Random.h"

namespace kelvaro::demo {

namespace {

// Serves both free-text answers and comments. Entries are picked by hash modulo the list's size,
// so adding or reordering one changes the text of existing demo jobs, and no entry may contain a
// comma.
const QStringList Remarks =
    QString::fromLatin1(
        "All in order,Minor wear noted,Needs cleaning,Replaced on site,Reported to client,Door sticks,"
        "Label faded,Checked with supervisor,Access was limited,Parts ordered")
        .split(QLatin1Char(','));

// Slot 1, question 4 gives key 1005. Keys stay distinct while a template has at most 1000
// questions; beyond that, one slot's keys run into the next slot's.
quint64 answerHash(const DemoJob& job, int slot, int questionRef) {
    return mix(job.seed, quint64(slot) * 1000 + quint64(questionRef) + 1);
}

// The second number sets apart ids that share the first, so each kind of record below uses its own
// range of offsets.
QUuid uuidFrom(quint64 a, quint64 b) {
    return Rng(mix(a, b)).uuid();
}

} // namespace

// Returns 0 to 100. The other functions derive from this figure how far a checklist has got, so
// they must all pass the same slot.
int checklistPercent(const DemoJob& job, int slot) {
    switch (job.job.JobStatus) {
    case JobStatus::All:
    case JobStatus::OperatorNotStarted:
    case JobStatus::Recurring:
        return 0;
    case JobStatus::OperatorInProgress:
    case JobStatus::StartedNotOperatorCompleteMA:
        // Work under way: its first checklist is being filled in; a further one may be done
        // already, or not begun yet.
        if (slot > 0) {
            // Slots after the first split about evenly between done, not begun and partly filled.
            // The offset 700 keeps this draw apart from the percentage draw at 500.
            const quint64 stage = mix(job.seed, 700 + slot) % 3;
            if (stage == 0) return 100;
            if (stage == 1) return 0;
        }
        // Gives 20 to 90, so work under way is never taken for untouched or complete.
        return 20 + int(mix(job.seed, 500 + slot) % 71);
    default:
        // Any status without a case above counts as finished work, including one added later.
        return 100;
    }
}

ChecklistStatus checklistStatus(int percent) {
    if (percent <= 0) return ChecklistStatus::NotStarted;
    if (percent < 100) return ChecklistStatus::InProgress;
    return ChecklistStatus::Completed;
}

// A null string means unanswered, and callers test for it with isNull.
QString answerText(const DataSet& data, const DemoJob& job, int slot, int questionRef) {
    const DemoTemplate& tpl = data.templates[job.templates[slot]];
    const QuestionRef& ref = tpl.questions[questionRef];
    const int total = int(tpl.questions.size());
    // Rounds to the nearest whole question: 12 questions at 45% give (540 + 50) / 100 = 5, so
    // positions 0 to 4 are answered. A very short list can round down to none: 2 questions at 20%
    // give 90 / 100 = 0.
    const int answered = (total * checklistPercent(job, slot) + 50) / 100;
    if (ref.position >= answered) return QString();
    const quint64 h = answerHash(job, slot, questionRef);
    // The roll from 0 to 99 picks the weighted band, as with Boolean's 75% T, 20% F and 5% NA.
    // Values within a band come from higher bits of the same hash.
    const int roll = int(h % 100);
    const Question& q = questionOf(tpl, ref);
    switch (q.QuestionTypeId) {
    case QuestionTypeId::Boolean:
        return roll < 75 ? QStringLiteral("T") : roll < 95 ? QStringLiteral("F") : QStringLiteral("NA");
    case QuestionTypeId::RAG:
        return roll < 60   ? QStringLiteral("G")
               : roll < 85 ? QStringLiteral("A")
               : roll < 97 ? QStringLiteral("R")
                           : QStringLiteral("NA");
    case QuestionTypeId::Rating:
        return QString::number(roll < 5 ? 1 : roll < 15 ? 2 : roll < 40 ? 3 : roll < 75 ? 4 : 5);
    case QuestionTypeId::Option: {
        const auto& options = *q.QuestionOptions;
        // The first options are the common ones.
        const int n = int(options.size());
        // Half the rolls take the first option, the last tenth the final one, and the rest share
        // options 1 to n - 2, which needs at least three options. With n = 5, roll 60 picks from
        // 1, 2 and 3.
        const int pick = roll < 50 ? 0 : roll < 90 ? 1 + int((h >> 8) % quint64(n - 2)) : n - 1;
        return options[pick].Id.toString(QUuid::WithoutBraces);
    }
    case QuestionTypeId::Number:
        // Faults found: mostly none, now and then a few.
        return QString::number(roll < 55 ? 0 : roll < 75 ? 1 : roll < 87 ? 2 : roll < 94 ? 3 : 4 + int((h >> 8) % 6));
    case QuestionTypeId::CalculatedNumber:
        return QString::number(int((h >> 8) % 25));
    case QuestionTypeId::Character:
        return Remarks[int((h >> 8) % quint64(Remarks.size()))];
    case QuestionTypeId::Barcode:
        // The range 100000 to 999999 keeps the number at six digits without padding.
        return QStringLiteral("KV%1").arg(int((h >> 8) % 900000) + 100000);
    case QuestionTypeId::Unit:
        // Two readings in one string, parted by a bar: up to 49.9, then up to 29.9.
        return QStringLiteral("%1|%2").arg(double((h >> 8) % 500) / 10.0).arg(double((h >> 20) % 300) / 10.0);
    case QuestionTypeId::Date: {
        // "N": no date to give (never serviced, not known), which analytics labels N/A.
        if (roll < 6) return QStringLiteral("N");
        const QDate start = job.job.ExpectedStartDate.toQDateTime().date();
        // Counts back 0 to 364 days, so the date is never after the expected start.
        return start.addDays(-int((h >> 8) % 365)).toString(Qt::ISODate);
    }
    case QuestionTypeId::Signature:
        return data.userName(job.operators.value(0, 0));
    case QuestionTypeId::Photo:
        return QStringLiteral("1");
    }
    // A question type without a case reads as unanswered, however far the checklist has got.
    return QString();
}

// About one question in six gets a remark. Whether the question is answered isn't checked here;
// answerEvaluation asks only after it has a text.
QString answerComment(const DemoJob& job, int slot, int questionRef) {
    const quint64 h = answerHash(job, slot, questionRef);
    if ((h >> 40) % 6 != 0) return QString();
    return Remarks[int((h >> 44) % quint64(Remarks.size()))];
}

// Compares against the exact codes answerText writes, so the two must change together. NA never
// raises an alert.
bool raisesAlert(const DemoTemplate& tpl, const QuestionRef& ref, const QString& answer) {
    if (ref.alertPriority == 0 || answer.isNull()) return false;
    const Question& q = questionOf(tpl, ref);
    switch (q.QuestionTypeId) {
    case QuestionTypeId::Boolean:
        return answer == QLatin1String("F");
    case QuestionTypeId::RAG:
        return answer == QLatin1String("R");
    case QuestionTypeId::Rating:
        return answer == QLatin1String("1") || answer == QLatin1String("2");
    case QuestionTypeId::Option:
        // An option raises an alert only if it carries an action text; ids are compared without
        // braces, as answerText writes them.
        for (const QuestionOption& o : *q.QuestionOptions)
            if (!o.ActionText.isEmpty() && o.Id.toString(QUuid::WithoutBraces) == answer) return true;
        return false;
    default:
        return false;
    }
}

// Returns an index into job.logs, or -1 once earlier slots have used up every log.
int checklistLog(const DataSet& data, const DemoJob& job, int slot) {
    // A log carries one checklist: each takes the first free log of its template's log types, else
    // the first free start or update (work that has not reached that log yet), else any free log.
    QList<bool> taken(job.logs.size(), false);
    int chosen = -1;
    // Replays the choices of all earlier slots, since what is free for this one depends on them.
    // If slots 0 and 1 both fit only the second of two logs, slot 0 takes it and slot 1 falls back
    // to the first.
    for (int k = 0; k <= slot; ++k) {
        const auto& types = *data.templates[job.templates[k]].evaluation.LogTypeIds;
        const auto firstFree = [&](auto fits) {
            for (int i = 0; i < job.logs.size(); ++i)
                if (!taken[i] && fits(job.logs[i].LogTypeID)) return i;
            return -1;
        };
        chosen = firstFree([&](int t) { return types.contains(t); });
        if (chosen < 0)
            chosen =
                firstFree([](int t) { return t == int(LogTypeId::Started) || t == int(LogTypeId::Update); });
        if (chosen < 0) chosen = firstFree([](int) { return true; });
        if (chosen >= 0) taken[chosen] = true;
    }
    return chosen;
}

AnswerEvaluation answerEvaluation(const DataSet& data, const DemoJob& job, int slot) {
    const DemoTemplate& tpl = data.templates[job.templates[slot]];
    const int percent = checklistPercent(job, slot);
    const int log = checklistLog(data, job, slot);
    AnswerEvaluation ae;
    ae.Id = uuidFrom(job.seed, 7000 + slot);
    ae.EvaluationId = tpl.evaluation.Id;
    ae.JobId = job.job.Id;
    ae.CompanyId = data.company.ID;
    ae.DeviceId = QStringLiteral("device-%1").arg(job.operators.value(0, 0) + 1);
    // Without a log, the log id, type and dates keep their defaults.
    if (log >= 0) {
        ae.LogId = job.logs[log].ID;
        ae.LogType = LogTypeId(job.logs[log].LogTypeID);
        ae.DateCreated = job.logs[log].DateStarted;
        ae.DateLastUpdated = job.logs[log].LastUpdated;
    }
    // Follows the planned percentage, while sections and subsections below go by the answers
    // actually counted.
    ae.ProgressId = percent >= 100 ? ProgressId::Completed
                    : percent > 0  ? ProgressId::Partial
                                   : ProgressId::NotStarted;
    ae.EmailAddress = data.users[job.operators.value(0, 0)].user.Email;
    ae.App = QStringLiteral("Kelvarowork 4.2");
    AnswerSections sections;
    int answeredTotal = 0;
    for (int s = 0; s < tpl.evaluation.Sections->size(); ++s) {
        const Section& sec = (*tpl.evaluation.Sections)[s];
        AnswerSection as;
        as.Id = uuidFrom(ae.Id.data1, 100 + s);
        as.SectionId = sec.Id;
        as.UploadStatusId = UploadStatusId::Uploaded;
        AnswerSubsections subs;
        for (int ss = 0; ss < sec.Subsections->size(); ++ss) {
            const Subsection& sub = (*sec.Subsections)[ss];
            AnswerSubsection asub;
            // Leaves room for 50 subsections a section: section 1 starts at 1050. The ids hang on
            // ae.Id, which must be set first.
            asub.Id = uuidFrom(ae.Id.data1, 1000 + s * 50 + ss);
            asub.SubsectionId = sub.Id;
            asub.QuestionCount = int(sub.Questions->size());
            Answers answers;
            for (const Question& q : *sub.Questions) {
                // answerText and answerComment take the index into tpl.questions, not the place
                // within this subsection.
                const int qi = tpl.questionIndex.value(q.Id);
                const QString text = answerText(data, job, slot, qi);
                // Unanswered questions leave no record, so the size of the list is the answered
                // count.
                if (text.isNull()) continue;
                Answer a;
                a.Id = uuidFrom(job.seed, 100000 + quint64(slot) * 1000 + qi);
                a.QuestionId = q.Id;
                a.AnswerText = text;
                a.Comment = answerComment(job, slot, qi);
                if (q.QuestionTypeId == QuestionTypeId::Photo) {
                    AnswerImage img;
                    img.Id = uuidFrom(a.Id.data1, 1);
                    img.AnswerId = a.Id;
                    img.ImagePath =
                        QStringLiteral("photos/%1.jpg").arg(img.Id.toString(QUuid::WithoutBraces));
                    img.IncludeInReport = true;
                    img.UploadStatus = UploadStatusId::Uploaded;
                    img.DateTaken = ae.DateLastUpdated;
                    img.Orientation = 1;
                    a.AnswerImages = AnswerImages{img};
                }
                if (q.QuestionOptions) {
                    for (const QuestionOption& o : *q.QuestionOptions) {
                        // Only the chosen option's child questions get answers. They hang under
                        // the parent answer and don't add to the counts.
                        if (o.Id.toString(QUuid::WithoutBraces) != text || !o.ChildQuestions) continue;
                        Answers children;
                        for (const Question& child : *o.ChildQuestions) {
                            Answer c;
                            c.Id = uuidFrom(a.Id.data1, 2);
                            c.QuestionId = child.Id;
                            c.AnswerText = QStringLiteral("Beyond what can be fixed on site");
                            c.ParentId = a.Id;
                            children.append(c);
                        }
                        a.ChildAnswers = children;
                    }
                }
                answers.append(a);
            }
            asub.AnswerCount = int(answers.size());
            // A fraction, not a percentage: 3 of 4 gives 0.75. An empty subsection gives 0 and
            // counts as not started.
            asub.PercComplete = asub.QuestionCount ? float(asub.AnswerCount) / float(asub.QuestionCount) : 0;
            asub.ProgressId = asub.AnswerCount == 0                   ? ProgressId::NotStarted
                              : asub.AnswerCount < asub.QuestionCount ? ProgressId::Partial
                                                                      : ProgressId::Completed;
            asub.PossibleScore = float(asub.QuestionCount);
            // One point for each answered question, whatever the answer says.
            asub.Score = float(asub.AnswerCount);
            as.AnswerCount += asub.AnswerCount;
            as.PossibleAnswerCount += asub.QuestionCount;
            asub.Answers = answers;
            subs.append(asub);
        }
        as.PercComplete = as.PossibleAnswerCount ? float(as.AnswerCount) / float(as.PossibleAnswerCount) : 0;
        as.ProgressId = as.AnswerCount == 0                       ? ProgressId::NotStarted
                        : as.AnswerCount < as.PossibleAnswerCount ? ProgressId::Partial
                                                                  : ProgressId::Completed;
        as.SignedOff = as.ProgressId == ProgressId::Completed;
        as.AnswerSubsections = subs;
        answeredTotal += as.AnswerCount;
        sections.append(as);
    }
    ae.AnswerSections = sections;
    ae.AnswerCount = answeredTotal;
    ae.PossibleAnswerCount = int(tpl.questions.size());
    ae.PercComplete = ae.PossibleAnswerCount ? float(answeredTotal) / float(ae.PossibleAnswerCount) : 0;
    return ae;
}

} // namespace kelvaro::demo
