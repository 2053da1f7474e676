/*
 * Compile-time tests that sort types by the JSON form they take, plus the described-member list
 * and the default instance that member-by-member writing relies on.
 */
#pragma once

#include "../DateTime.h"
#include "../ListRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <optional>
#include <type_traits>

namespace kelvaro::json::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsQList : std::false_type {};
template <class T>
struct IsQList<QList<T>> : std::true_type {};

template <class T>
concept Sequence = IsQList<T>::value || IsListRecord<T>;

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

template <class T>
concept DateTimeLike = std::is_same_v<T, DateTimeOffset> || std::is_same_v<T, DateTime>;

// C++ counts bool as integral, so it is excluded here to keep true and false apart from numbers.
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
using MembersOf = boost::describe::describe_members<T, boost::describe::mod_public |
                                                             boost::describe::mod_inherited>;

// The record as its constructor leaves it, for the "default-valued members left out" mode.
template <class T>
const T& defaultOf() {
    // Built once per type, on first use, then shared by later calls, so comparing member after
    // member constructs no further records.
    static const T value{};
    return value;
}

} // namespace kelvaro::json::detail
