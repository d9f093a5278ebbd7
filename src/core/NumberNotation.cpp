/*
 * Holds the one process-wide number notation that amount formatting reads, and maps notations to
 * and from their names through a single table, so both directions agree.
 */
#include "core/NumberNotation.h"

#include <atomic>

#include "platform/content/NameTable.h"

namespace Brimvale::Utils {
namespace {

// Atomic, so a thread that formats while another switches the notation sees either the old or the
// new value.
std::atomic<NumberNotation> current{NumberNotation::Suffix};

constexpr platform::NameTable<NumberNotation, 3> kNames{{{
    {NumberNotation::Suffix, "suffix"},
    {NumberNotation::Scientific, "scientific"},
    {NumberNotation::Letters, "letters"},
}}};

}  // namespace

NumberNotation CurrentNumberNotation() {
    return current.load(std::memory_order_acquire);
}

void SetCurrentNumberNotation(NumberNotation notation) {
    current.store(notation, std::memory_order_release);
}

std::string_view NumberNotationName(NumberNotation notation) {
    return kNames.NameOf(notation);
}

std::optional<NumberNotation> NumberNotationFromName(std::string_view name) {
    return kNames.FromName(name);
}

}  // namespace Brimvale::Utils
