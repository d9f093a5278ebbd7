#pragma once
// Lookups in a table of (member, name) pairs, for the enumerations that content files and the
// console write by name.

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace Brimvale::Data {

// The member's name; empty for a value the table does not hold.
template <class E, std::size_t N>
std::string_view NameOf(const std::pair<E, std::string_view> (&names)[N], E value) {
    for (const auto& [member, name] : names) {
        if (member == value) {
            return name;
        }
    }
    return {};
}

template <class E, std::size_t N>
std::optional<E> ValueOf(const std::pair<E, std::string_view> (&names)[N], std::string_view text) {
    for (const auto& [member, name] : names) {
        if (name == text) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace Brimvale::Data
