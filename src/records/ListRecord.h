#pragma once

#include <QList>

#include <type_traits>

namespace kelvaro {

// A record that is itself a list of records (Settings, Roles, Questions ...). Its JSON form is a bare
// array of its elements; members a subclass adds (the current element of a picker) are in memory only.
template <class T>
struct ListRecord : QList<T> {
    using element_type = T;
    using QList<T>::QList;
    ListRecord() = default;
    explicit ListRecord(const QList<T>& other) : QList<T>(other) {}
    explicit ListRecord(QList<T>&& other) : QList<T>(std::move(other)) {}
};

template <class T>
concept IsListRecord = requires { typename T::element_type; } &&
                       std::is_base_of_v<ListRecord<typename T::element_type>, T>;

} // namespace kelvaro
