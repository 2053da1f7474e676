/*
 * Declares, for a fixed set of types, that the JSON read and write templates are instantiated
 * elsewhere, so including code links to them instead of generating its own copy. The types sit in
 * four lists, one per area, each taking a macro X to apply to its entries. The combined list feeds
 * the extern declarations at the end, while a source file expands one area's list with an empty
 * EXTERN argument to produce the definitions. Those lines name read, write and writeTo, so the
 * templates must already be declared when the end of this header is reached.
 */
#pragma once

// The records the app, the demo service and the tests read and write, each compiled once in the
// records library (RecordForms*.cpp, which compile side by side) instead of in every file that reads
// or writes one: the reader is a deep template over simdjson, and instantiating it for a paged
// answer costs seconds. A type missing here is read where JsonRead.h is included (else the link
// names it); it is written wherever it is used.
#include "JsonTypes.h"

#include "../Envelope.h"
#include "../Records.h"

#include <QByteArray>

#include <string>
#include <string_view>

// X(T) for each record form, by the area whose file compiles it.
#define KELVARO_JSON_FORMS_ACCOUNT(X)                                                                   \
    X(bool)                                                                                             \
    X(QString)                                                                                          \
    X(std::optional<QString>)                                                                           \
    X(kelvaro::User)                                                                                    \
    X(std::optional<kelvaro::User>)                                                                     \
    X(kelvaro::AuthToken)                                                                               \
    X(kelvaro::Company)                                                                                 \
    X(kelvaro::Device)                                                                                  \
    X(kelvaro::Login)                                                                                   \
    X(kelvaro::Result)                                                                                  \
    X(kelvaro::Setting)                                                                                 \
    X(kelvaro::Settings)                                                                                \
    X(QList<kelvaro::Setting>)                                                                          \
    X(QList<kelvaro::DeviceUser>)                                                                       \
    X(QList<kelvaro::Team>)                                                                             \
    X(QList<kelvaro::Tag>)                                                                              \
    X(QList<kelvaro::CompanyReport>)                                                                    \
    X(kelvaro::RequestResult<QList<kelvaro::User>>)

// Entries match by exact type: Job, QList<Job> and RequestResult<QList<Job>> are three separate
// instantiations, and listing one does not cover the others. A new way of wrapping a listed record
// therefore needs its own entry. Keep the backslash on every line but the last, and put no //
// comment between entries, since the backslash would join the next entry to the comment.
#define KELVARO_JSON_FORMS_JOBS(X)                                                                      \
    X(kelvaro::Request)                                                                                 \
    X(kelvaro::Job)                                                                                     \
    X(QList<kelvaro::Job>)                                                                              \
    X(kelvaro::RequestResult<QList<kelvaro::Job>>)                                                      \
    X(kelvaro::JobDetail)                                                                               \
    X(kelvaro::RequestResult<QList<kelvaro::JobDetail>>)                                                \
    X(kelvaro::Log)                                                                                     \
    X(QList<kelvaro::Log>)                                                                              \
    X(QList<kelvaro::DashboardListItem>)                                                                \
    X(kelvaro::MapStudyCoordinate)

// RecordFormsChecklists.cpp expands this list into definitions, so an entry added here is compiled
// there without touching that file. Put a type in one area's list only: a second list would define
// the same instantiation again in another source file, and an explicit instantiation may be
// defined just once in a program.
#define KELVARO_JSON_FORMS_CHECKLISTS(X)                                                                \
    X(QList<kelvaro::Checklist>)                                                                        \
    X(QList<kelvaro::ChecklistException>)                                                               \
    X(kelvaro::RequestResult<QList<kelvaro::ChecklistException>>)                                       \
    X(kelvaro::Evaluation)                                                                              \
    X(QList<kelvaro::Evaluation>)                                                                       \
    X(kelvaro::Questions)                                                                               \
    X(kelvaro::Answer)                                                                                  \
    X(kelvaro::AnswerImage)                                                                             \
    X(kelvaro::AnalyticsResult)                                                                         \
    X(QList<kelvaro::AnalyticsResult>)

// Some records appear here only inside a wrapper: Item is listed as RequestResult<QList<Item>>, so
// reading a bare Item or a QList<Item> is not covered by that entry. Items is a type of its own,
// not a list form of Item.
#define KELVARO_JSON_FORMS_STOCK(X)                                                                     \
    X(kelvaro::Site)                                                                                    \
    X(QList<kelvaro::Site>)                                                                             \
    X(kelvaro::RequestResult<QList<kelvaro::Site>>)                                                     \
    X(kelvaro::Items)                                                                                   \
    X(kelvaro::RequestResult<QList<kelvaro::Item>>)                                                     \
    X(QList<kelvaro::AnswerItem>)                                                                       \
    X(kelvaro::RequestResult<QList<kelvaro::AnswerItem>>)                                               \
    X(QList<kelvaro::Project>)                                                                          \
    X(kelvaro::RequestResult<QList<kelvaro::ProjectGroup>>)                                             \
    X(kelvaro::RequestResult<QList<kelvaro::Category>>)                                                 \
    X(QList<kelvaro::TransactionType>)                                                                  \
    X(QList<kelvaro::ItemClassification>)

// The union of the area lists, used for the extern declarations. A new area needs both a line here
// and a source file that expands its list into definitions. With the line alone, callers are told
// the code exists elsewhere and the link fails; with the source file alone, callers are not told
// and instantiate their own copies.
#define KELVARO_JSON_FORMS(X)                                                                           \
    KELVARO_JSON_FORMS_ACCOUNT(X)                                                                       \
    KELVARO_JSON_FORMS_JOBS(X)                                                                          \
    KELVARO_JSON_FORMS_CHECKLISTS(X)                                                                    \
    KELVARO_JSON_FORMS_STOCK(X)

// `extern` here; the same lines without it in RecordForms*.cpp.
#define KELVARO_JSON_FORM_INSTANCE(EXTERN, ...)                                                         \
    EXTERN template kelvaro::json::Result<__VA_ARGS__> kelvaro::json::read<__VA_ARGS__>(const QByteArray&); \
    EXTERN template kelvaro::json::Result<__VA_ARGS__> kelvaro::json::read<__VA_ARGS__>(std::string_view);  \
    EXTERN template QByteArray kelvaro::json::write<__VA_ARGS__>(const __VA_ARGS__&, kelvaro::json::Members); \
    EXTERN template void kelvaro::json::writeTo<__VA_ARGS__>(std::string&, const __VA_ARGS__&,          \
                                                             kelvaro::json::Members);

// Variadic so that a type containing commas, such as a template with two arguments, would still
// arrive whole. The name is passed to the list without parentheses, so it expands only once X is
// applied to an entry.
#define KELVARO_JSON_FORM_EXTERN(...) KELVARO_JSON_FORM_INSTANCE(extern, __VA_ARGS__)
// Each entry becomes four declarations: read from a QByteArray, read from a string_view, write and
// writeTo. X(kelvaro::Answer), for example, yields those four for Answer. The definitions may
// follow in the same source file, but the language does not allow them to come before these extern
// lines.
KELVARO_JSON_FORMS(KELVARO_JSON_FORM_EXTERN)
#undef KELVARO_JSON_FORM_EXTERN
