#pragma once

// The records the service answers with, as the app reads them. The records fuzzer picks one by the
// first byte of its input; the seed maker writes that byte before each demo answer.
#include "records/Envelope.h"
#include "records/Records.h"
#include "records/json/JsonRead.h"
#include "service/FileDownload.h"

#include <boost/mp11/algorithm.hpp>
#include <boost/mp11/list.hpp>

namespace kelvaro::fuzz {

using ServiceAnswers = boost::mp11::mp_list<
    AuthToken, Company, User, bool, Settings, QList<Log>, QList<DashboardListItem>, QList<AnalyticsResult>,
    QList<Checklist>, QList<Evaluation>, RequestResult<QList<ChecklistException>>, Evaluation,
    RequestResult<QList<Job>>, QList<Job>, JobDetail, Log, QList<Tag>, QList<Team>, QList<DeviceUser>,
    RequestResult<QList<User>>, QList<Project>, RequestResult<QList<ProjectGroup>>, QList<CompanyReport>,
    FileDownload, RequestResult<QList<Site>>, Site, Items, RequestResult<QList<Item>>,
    RequestResult<QList<Category>>, QList<TransactionType>, QList<ItemClassification>,
    RequestResult<QList<AnswerItem>>, Result, Device>;

inline constexpr unsigned char AnswerCount = boost::mp11::mp_size<ServiceAnswers>::value;

template <class T> constexpr unsigned char answerIndex() {
    constexpr std::size_t i = boost::mp11::mp_find<ServiceAnswers, T>::value;
    static_assert(i < AnswerCount, "not one of the service's answers");
    return static_cast<unsigned char>(i);
}

} // namespace kelvaro::fuzz
