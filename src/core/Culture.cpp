/*
 * Holds the fixed set of cultures and the process-wide choice among them. Each culture is a
 * function-local static built on first use, and the current one is an atomic pointer to such an
 * object, where null stands for English (United States).
 */
#include "core/Culture.h"

#include <atomic>
#include <utility>

namespace Brimvale {
namespace {

class Punctuation final : public std::numpunct<char> {
public:
    Punctuation(char group, char decimal) : group_(group), decimal_(decimal) {}

protected:
    char do_thousands_sep() const override { return group_; }
    char do_decimal_point() const override { return decimal_; }
    // The string holds the character with value 3, not the digit, and its last entry repeats:
    // 1234567 is grouped as 1,234,567 with a comma separator.
    std::string do_grouping() const override { return "\3"; }

private:
    char group_;
    char decimal_;
};

std::atomic<const Culture*> current{nullptr};

}  // namespace

// The locale takes ownership of the new facet and deletes it, so no other code may.
Culture::Culture(std::string name, char groupSeparator, char decimalSeparator)
    : name_(std::move(name)),
      groupSeparator_(groupSeparator),
      decimalSeparator_(decimalSeparator),
      numberLocale_(std::locale::classic(), new Punctuation(groupSeparator, decimalSeparator)) {}

const Culture& Culture::Invariant() {
    static const Culture culture("", ',', '.');
    return culture;
}

const Culture& Culture::EnglishUnitedStates() {
    static const Culture culture("en-US", ',', '.');
    return culture;
}

const Culture& Culture::GermanGermany() {
    static const Culture culture("de-DE", '.', ',');
    return culture;
}

const Culture* Culture::Find(std::string_view name) {
    for (const Culture* culture : {&Invariant(), &EnglishUnitedStates(), &GermanGermany()}) {
        if (culture->Name() == name) {
            return culture;
        }
    }
    return nullptr;
}

const Culture& Culture::Current() {
    const Culture* culture = current.load(std::memory_order_acquire);
    return culture != nullptr ? *culture : EnglishUnitedStates();
}

void Culture::SetCurrent(const Culture& culture) {
    // Only the address is kept. The private constructor and deleted copying limit callers to the
    // static instances.
    current.store(&culture, std::memory_order_release);
}

void Culture::ResetCurrent() {
    current.store(nullptr, std::memory_order_release);
}

}  // namespace Brimvale
