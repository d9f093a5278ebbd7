#pragma once
// The names of an enumeration's members, for settings, saves and the console:
//
//   constexpr NameTable<Colour, 2> kColourNames{{{Colour::Red, "red"}, {Colour::Blue, "blue"}}};
//   kColourNames.NameOf(Colour::Red);     // "red"
//   kColourNames.FromName("blue");        // Colour::Blue

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

template <class E, std::size_t N>
struct NameTable {
    std::array<std::pair<E, std::string_view>, N> entries;

    // Empty for a value that no entry names.
    constexpr std::string_view NameOf(E value) const {
        for (const auto& [member, name] : entries) {
            if (member == value) {
                return name;
            }
        }
        return {};
    }

    // Exact, case included.
    constexpr std::optional<E> FromName(std::string_view name) const {
        for (const auto& [member, text] : entries) {
            if (text == name) {
                return member;
            }
        }
        return std::nullopt;
    }
};

}  // namespace platform
