#pragma once

#include <QString>

#include <boost/core/type_name.hpp>
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kelvaro {

// Members of described records, reached by name.
struct ReflectionHelper {
    template <class T>
    using Members =
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

    template <class T, class D>
    using MemberType = std::remove_cvref_t<decltype(std::declval<const T&>().*D::pointer)>;

    // Position of the public member called `name` in the description, or -1.
    template <class T> static constexpr int IndexOf(std::string_view name) {
        int index = 0, found = -1;
        boost::mp11::mp_for_each<Members<T>>([&](auto D) {
            if (found < 0 && std::string_view(D.name) == name) found = index;
            ++index;
        });
        return found;
    }

    // The value of the member `name` of `ob` when it exists and holds a V; nothing otherwise.
    template <class V, class T> static std::optional<V> MiGetValue(std::string_view name, const T& ob) {
        std::optional<V> out;
        boost::mp11::mp_for_each<Members<T>>([&](auto D) {
            if constexpr (std::is_same_v<MemberType<T, decltype(D)>, V>) {
                if (!out && std::string_view(D.name) == name) out = ob.*D.pointer;
            }
        });
        return out;
    }

    // A record type's simple name: its class name without namespaces ("User", "Settings").
    template <class T> static const QString& TypeName() {
        static const QString name = [] {
            const std::string full = boost::core::type_name<T>();
            const size_t colon = full.rfind("::");
            return QString::fromStdString(colon == std::string::npos ? full : full.substr(colon + 2));
        }();
        return name;
    }
};

} // namespace kelvaro
