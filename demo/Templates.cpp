/*
 * Builds the demo's checklist templates from fixed word lists and a seeded generator, and offers
 * access and display names for them. generateTemplates walks template, section, subsection and
 * question, lets makeQuestion fill each question, and records beside the nested tree a flat list
 * of QuestionRef entries with the place of each top-level question. questionOf follows such an
 * entry back into the tree. Choices come from index arithmetic or from one generator stream, so
 * the order of words, loops and random draws shapes the data.
 */
#include "Answers.h"
#include "Random.h"

namespace kelvaro::demo {

namespace {

// Splits at commas without trimming, so a list must have no space after a comma and no entry can
// contain a comma. The text is read as Latin-1.
QStringList words(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(','));
}

// The position in this list is the template index t, which decides description, log types, decimal
// sign, alerts and follow-up questions. A name inserted in the middle shifts these for all later
// templates, and the last name is the one made inactive.
const QStringList TemplateNames = words(
    "Site Safety Inspection,Fire Equipment Check,Vehicle Pre-Trip,Store Opening Audit,HVAC Service,"
    "Electrical Board Inspection,Cleaning Standards,Cold Room Temperature,Security Patrol,First Aid Box,"
    "Generator Service,Roof and Gutters,Plumbing Check,Stock Count,Merchandising Audit,Customer Visit,"
    "Pest Control Visit,Lift Inspection,Water Quality,Waste Management,Signage Check,Emergency Lighting,"
    "PPE Compliance,Ladder Inspection,Forklift Daily Check,Incident Report,Handover Checklist,"
    "Solar Panel Service,Access Control Audit,Garden Maintenance");
const QStringList SectionNames =
    words("General,Exterior,Interior,Equipment,Safety,Documentation,Staff,Sign-off");
const QStringList SubsectionNames =
    words("Overview,Entrance,Main Area,Storage,Plant Room,Records,Checks,Finish");
const QStringList Subjects =
    words("fire extinguisher,emergency exit,first aid kit,main switchboard,loading bay,"
          "cold room,rooftop unit,staff area,security gate,signage,generator,"
          "water heater,CCTV camera,spill kit,alarm panel");

// Types in the order questions take them, so that every template holds every type.
constexpr QuestionTypeId TypeCycle[] = {
    QuestionTypeId::Boolean, QuestionTypeId::RAG,       QuestionTypeId::Option,
    QuestionTypeId::Number,  QuestionTypeId::Character, QuestionTypeId::Rating,
    QuestionTypeId::Date,    QuestionTypeId::Barcode,   QuestionTypeId::Photo,
    QuestionTypeId::Unit,    QuestionTypeId::Signature, QuestionTypeId::CalculatedNumber};

// Picked with an index modulo 3, so that divisor must change if entries are added or removed.
constexpr int UnusualAlertPriorities[] = {int(JobPriorityID::None), 6, AlertWithoutPriority};

// There is no default case, so a compiler that checks switches can report a missing enumerator. A
// value without a case gives the bare subject.
QString questionText(QuestionTypeId type, const QString& subject) {
    switch (type) {
    case QuestionTypeId::Boolean:
        return QStringLiteral("Is the %1 in working order?").arg(subject);
    case QuestionTypeId::Character:
        return QStringLiteral("Describe the state of the %1.").arg(subject);
    case QuestionTypeId::Number:
        return QStringLiteral("How many faults were found on the %1?").arg(subject);
    case QuestionTypeId::RAG:
        return QStringLiteral("Rate the condition of the %1.").arg(subject);
    case QuestionTypeId::Option:
        return QStringLiteral("What action does the %1 need?").arg(subject);
    case QuestionTypeId::Photo:
        return QStringLiteral("Take a photo of the %1.").arg(subject);
    case QuestionTypeId::Barcode:
        return QStringLiteral("Scan the asset code of the %1.").arg(subject);
    case QuestionTypeId::Rating:
        return QStringLiteral("How clean is the %1?").arg(subject);
    case QuestionTypeId::Unit:
        return QStringLiteral("Measure the %1.").arg(subject);
    case QuestionTypeId::Date:
        return QStringLiteral("When was the %1 last serviced?").arg(subject);
    case QuestionTypeId::Signature:
        return QStringLiteral("Sign off the %1 check.").arg(subject);
    case QuestionTypeId::CalculatedNumber:
        return QStringLiteral("Total score for the %1.").arg(subject);
    }
    return subject;
}

// Draws from rng in a fixed order: the question id first, then what the type needs. Adding or
// moving a draw changes the ids and choices made after it. The result has no child questions and
// is not marked notifiable here; generateTemplates adds both where they apply.
Question makeQuestion(Rng& rng, QuestionTypeId type, const QString& subject, const QUuid& subsectionId,
                      const QString& no) {
    Question q;
    q.Id = rng.uuid();
    q.SubsectionId = subsectionId;
    q.No = no;
    // Raises only the first letter: cold room becomes Cold room, and CCTV camera stays as it is.
    q.Summary = subject.left(1).toUpper() + subject.mid(1);
    q.Text = questionText(type, subject);
    q.Help = QStringLiteral("Check the %1 as the procedure describes.").arg(subject);
    q.QuestionTypeId = type;
    q.Active = true;
    q.QuestionReportShort = q.Summary;
    q.QuestionReportFull = q.Text;
    // Only barcode questions make this draw, so a change of types in TypeCycle also shifts the
    // draws that follow.
    if (type == QuestionTypeId::Barcode) q.QuestionSubTypeId = rng.chance(0.5) ? 1 : 2;
    if (type == QuestionTypeId::Unit) {
        QuestionUnit u;
        u.ID = rng.uuid();
        u.Name = QStringLiteral("Area");
        u.NumMeasurements = 2;
        u.MeasurementUnit = QStringLiteral("m");
        u.CalculatedUnit = QStringLiteral("m2");
        u.CaptionOne = QStringLiteral("Length");
        u.CaptionTwo = QStringLiteral("Width");
        u.Factor = 1;
        q.UnitDetails = u;
        q.UnitPrice = float(rng.between(10, 90));
    }
    if (type == QuestionTypeId::Option) {
        const QStringList texts = words("No action,Clean,Repair,Replace,Escalate");
        // n must not exceed the five texts, since texts[i] is read up to n - 1.
        const int n = rng.between(3, 5);
        QuestionOptions options;
        for (int i = 0; i < n; ++i) {
            QuestionOption o;
            o.Id = rng.uuid();
            o.No = i + 1;
            o.Text = texts[i];
            o.AnswerText = texts[i];
            // Scores fall with the index: with three options, No action scores 3, Clean 2 and
            // Repair 1, so Repair is last and gets the action text. Escalate appears only when n
            // is 5.
            o.Score = float(n - i);
            // The last option is the one that needs a manager's attention.
            if (i == n - 1) o.ActionText = QStringLiteral("Raise alert");
            options.append(o);
        }
        q.QuestionOptions = options;
    }
    return q;
}

} // namespace

// Needs templates to be empty at the start, since templateIndex stores t as the position in that
// list. company must be filled in before, as its ID is copied into each template.
void DataSet::generateTemplates() {
    Rng rng = Rng(m_settings.seed).derive(6);
    for (int t = 0; t < TemplateNames.size(); ++t) {
        DemoTemplate dt;
        Evaluation& e = dt.evaluation;
        e.Id = rng.uuid();
        e.Name = TemplateNames[t];
        e.Description =
            t % 3 == 2 ? QString() : QStringLiteral("The %1 of the company").arg(TemplateNames[t].toLower());
        e.StartDate = *DateTime::fromParts(2016, 1, 1);
        e.EndDate = *DateTime::fromParts(2030, 12, 31);
        e.Active = t != TemplateNames.size() - 1;
        e.CompanyId = company.ID;
        e.Version = QStringLiteral("1.%1").arg(rng.between(0, 9));
        // Most templates are done when work starts; some at completion; some at either.
        e.LogTypeIds = t % 3 == 0 ? QList<qint32>{5} : t % 3 == 1 ? QList<qint32>{16} : QList<qint32>{5, 16};
        // Every multiple of four is even, so a template that operators can create is also
        // geolocated.
        e.Geolocate = t % 2 == 0;
        e.OperatorCreateable = t % 4 == 0;
        Sections sections;
        // Counts questions over the whole template and is not reset per section, so types,
        // subjects and priorities keep cycling across section borders.
        int position = 0;
        const int sectionCount = rng.between(2, 4);
        // A comma as the decimal sign in some templates' numbers, as operators type them.
        const QChar sep = t % 7 == 3 ? QLatin1Char(',') : QLatin1Char('.');
        for (int s = 0; s < sectionCount; ++s) {
            Section sec;
            sec.Id = rng.uuid();
            // Each template starts at another word and takes the next ones in turn: t = 7 gives
            // Sign-off, then General. Since the indexes are consecutive, up to eight sections have
            // different names.
            sec.Name = SectionNames[(s + t) % SectionNames.size()];
            sec.IconCode = QStringLiteral("assignment");
            sec.Active = true;
            sec.EvaluationId = e.Id;
            Subsections subs;
            // The first section has one subsection and makes no draw for it, as the conditional
            // skips rng.between.
            const int subCount = s == 0 ? 1 : rng.between(1, 3);
            for (int ss = 0; ss < subCount; ++ss) {
                Subsection sub;
                sub.Id = rng.uuid();
                // Section index 2 with subsection index 1 gives 2 * 10 + 1 + 1 = 22. Numbers stay
                // unique in a template as long as a section has at most ten subsections.
                sub.No = s * 10 + ss + 1;
                sub.Name = SubsectionNames[(ss + s + t) % SubsectionNames.size()];
                sub.SectionId = sec.Id;
                Questions questions;
                const int qCount = rng.between(3, 6);
                for (int q = 0; q < qCount; ++q) {
                    // The cycle has 12 entries, so position 12 is Boolean again and position 13 is
                    // RAG.
                    const QuestionTypeId type = TypeCycle[position % std::size(TypeCycle)];
                    // With 15 subjects and steps of 5, template 0 reads the indexes 0, 5, 10 and
                    // then 0 again, so it takes fire extinguisher, cold room and generator in
                    // turn. t moves the starting point.
                    const QString& subject = Subjects[(position * 5 + t) % Subjects.size()];
                    // The second question of subsection 11 is 11,2 when t = 3 and 11.2 when t = 4,
                    // so No has to stay text and cannot be parsed with one fixed decimal sign.
                    const QString no = QString::number(sub.No) + sep + QString::number(q + 1);
                    Question question = makeQuestion(rng, type, subject, sub.Id, no);
                    // questions.size() is read before the append below, so it is the index this
                    // question is about to take. The final 0 means no alert, and forEachAlert
                    // skips such questions.
                    QuestionRef ref{s, ss, int(questions.size()), position, 0};
                    if (type == QuestionTypeId::Boolean || type == QuestionTypeId::RAG ||
                        type == QuestionTypeId::Option || type == QuestionTypeId::Rating) {
                        question.Notifiable = true;
                        // Gives 1 to 4: position 2 in template 0 gives 3. The test below can
                        // replace it. In template 4, positions 0 to 11 satisfy (0 + 4) % 5 == 4,
                        // so position 0 takes entry 4 % 3 = 1 of UnusualAlertPriorities, position
                        // 1 entry 2 and position 2 entry 0.
                        ref.alertPriority = 1 + (position + t) % 4;
                        // Every fifth run of the question types raises alerts of None, of a code
                        // no client knows, or of no priority at all.
                        if ((position / int(std::size(TypeCycle)) + t) % 5 == 4)
                            ref.alertPriority = UnusualAlertPriorities[(position + t) % 3];
                    }
                    // Some options open a follow-up question.
                    if (type == QuestionTypeId::Option && t % 5 == 0) {
                        // Taken by reference so that the child lands in the question itself. This
                        // has to happen before questions.append, which stores a copy.
                        auto& opt = (*question.QuestionOptions)[question.QuestionOptions->size() - 1];
                        // In template 0 the option question at position 2 has the number 1.3, so
                        // its child is 1.3.1. The child gets no QuestionRef and no index entry, so
                        // it is found only through its option.
                        Question child = makeQuestion(rng, QuestionTypeId::Character, subject, sub.Id,
                                                      no + sep + QStringLiteral("1"));
                        child.Text = QStringLiteral("Why must the %1 be escalated?").arg(subject);
                        child.ParentOption = opt.Id;
                        opt.ChildQuestions = Questions{child};
                    }
                    // Must come before the append: size() is then the position that ref takes in
                    // dt.questions.
                    dt.questionIndex.insert(question.Id, int(dt.questions.size()));
                    dt.questions.append(ref);
                    questions.append(question);
                    ++position;
                }
                // Each level is copied into its parent once it is complete, innermost first. A
                // later change to the local list would not reach the tree.
                sub.Questions = questions;
                subs.append(sub);
            }
            sec.Subsections = subs;
            sections.append(sec);
        }
        e.Sections = sections;
        templateIndex.insert(e.Id, t);
        templates.append(dt);
    }
}

// ref must come from the same template, as its three indexes are used as they are, and the lists
// on the way must be set, as generateTemplates does. The result points into tpl and is valid only
// while tpl lives and its lists do not change.
const Question& questionOf(const DemoTemplate& tpl, const QuestionRef& ref) {
    return (*(*(*tpl.evaluation.Sections)[ref.section].Subsections)[ref.subsection].Questions)[ref.question];
}

// alerts shows this text as the question type of a row. A value without a case gives an empty
// string.
QString questionTypeName(QuestionTypeId type) {
    switch (type) {
    case QuestionTypeId::Boolean:
        return QStringLiteral("Boolean");
    case QuestionTypeId::Character:
        return QStringLiteral("Character");
    case QuestionTypeId::Number:
        return QStringLiteral("Number");
    case QuestionTypeId::RAG:
        return QStringLiteral("RAG");
    case QuestionTypeId::Option:
        return QStringLiteral("Option");
    case QuestionTypeId::Photo:
        return QStringLiteral("Photo");
    case QuestionTypeId::Barcode:
        return QStringLiteral("Barcode");
    case QuestionTypeId::Rating:
        return QStringLiteral("Rating");
    case QuestionTypeId::Unit:
        return QStringLiteral("Unit");
    case QuestionTypeId::Date:
        return QStringLiteral("Date");
    case QuestionTypeId::Signature:
        return QStringLiteral("Signature");
    case QuestionTypeId::CalculatedNumber:
        return QStringLiteral("CalculatedNumber");
    }
    return QString();
}

// A number without a case comes back as its digits, so the caller still has a text to show.
QString logTypeName(int logType) {
    switch (LogTypeId(logType)) {
    case LogTypeId::All:
        return QStringLiteral("All");
    case LogTypeId::PopTracker:
        return QStringLiteral("PopTracker");
    case LogTypeId::Started:
        return QStringLiteral("Started");
    case LogTypeId::Stopped:
        return QStringLiteral("Stopped");
    case LogTypeId::Collect:
        return QStringLiteral("Collect");
    case LogTypeId::DropOff:
        return QStringLiteral("DropOff");
    case LogTypeId::DisplayNotFound:
        return QStringLiteral("DisplayNotFound");
    case LogTypeId::TravelStart:
        return QStringLiteral("TravelStart");
    case LogTypeId::TravelStop:
        return QStringLiteral("TravelStop");
    case LogTypeId::Update:
        return QStringLiteral("Update");
    case LogTypeId::Completed:
        return QStringLiteral("Completed");
    }
    return QString::number(logType);
}

} // namespace kelvaro::demo
