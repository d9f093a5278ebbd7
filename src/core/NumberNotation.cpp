#include "core/NumberNotation.h"

#include <array>
#include <atomic>
#include <utility>

namespace Brimvale::Utils {
namespace {

std::atomic<NumberNotation> current{NumberNotation::Suffix};

constexpr std::array<std::pair<NumberNotation, std::string_view>, 3> kNames{{
    {NumberNotation::Suffix, "suffix"},
    {NumberNotation::Scientific, "scientific"},
    {NumberNotation::Letters, "letters"},
}};

}  // namespace

NumberNotation CurrentNumberNotation() {
    return current.load(std::memory_order_acquire);
}

void SetCurrentNumberNotation(NumberNotation notation) {
    current.store(notation, std::memory_order_release);
}

std::string_view NumberNotationName(NumberNotation notation) {
    for (const auto& [value, name] : kNames) {
        if (value == notation) {
            return name;
        }
    }
    return {};
}

std::optional<NumberNotation> NumberNotationFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace Brimvale::Utils
