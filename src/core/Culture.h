#pragma once
// The culture numbers are written in: the current one follows the game's language setting
// (English (United States) until told otherwise); the invariant one never changes and is the
// one used for texts that are read back, such as saved dates.

#include <locale>
#include <string>
#include <string_view>

namespace Brimvale {

class Culture {
public:
    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

    static const Culture& Invariant();
    // "en-US"
    static const Culture& EnglishUnitedStates();
    // "de-DE"
    static const Culture& GermanGermany();
    // By name ("en-US", "de-DE", "" for the invariant one); nullptr when unknown.
    static const Culture* Find(std::string_view name);

    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    // Back to English (United States).
    static void ResetCurrent();

    const std::string& Name() const { return name_; }
    char GroupSeparator() const { return groupSeparator_; }
    char DecimalSeparator() const { return decimalSeparator_; }
    // A locale whose number punctuation is this culture's (groups of three digits).
    const std::locale& NumberLocale() const { return numberLocale_; }

private:
    Culture(std::string name, char groupSeparator, char decimalSeparator);

    std::string name_;
    char groupSeparator_;
    char decimalSeparator_;
    std::locale numberLocale_;
};

}  // namespace Brimvale
