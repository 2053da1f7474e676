#pragma once

#include "DataSet.h"

namespace kelvaro::demo {

// Answers are not stored: each is a function of the job's seed and the question, so that a company
// of 100,000 jobs answers analytics without holding millions of answer records.

// How far the job's checklist of templates[slot] is filled in, 0 to 100.
int checklistPercent(const DemoJob& job, int slot);
ChecklistStatus checklistStatus(int percent);

// The answer text to one question; a null text when the question is not answered (yet).
QString answerText(const DataSet& data, const DemoJob& job, int slot, int questionRef);

// A comment the operator left with an answer, or a null text.
QString answerComment(const DemoJob& job, int slot, int questionRef);

// Whether this answer raises an alert (its priority is the question's alertPriority).
bool raisesAlert(const DemoTemplate& tpl, const QuestionRef& ref, const QString& answer);

// The log of the job that carries the checklist of templates[slot]; -1 when the job has no logs.
int checklistLog(const DataSet& data, const DemoJob& job, int slot);

// The filled-in checklist as the job detail's logs carry it.
AnswerEvaluation answerEvaluation(const DataSet& data, const DemoJob& job, int slot);

const Question& questionOf(const DemoTemplate& tpl, const QuestionRef& ref);
QString questionTypeName(QuestionTypeId type);
QString logTypeName(int logType);

} // namespace kelvaro::demo
