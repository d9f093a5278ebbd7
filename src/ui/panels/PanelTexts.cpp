/*
 * Turns prices, levels, rates and counts into the strings the panels display, joining localized
 * terms with formatted numbers and inline <br> and <sprite=n> markup. The functions keep no state,
 * so a caller must ask again after a language change. LoadStep is the exception in kind: it
 * returns a colour step, not a text.
 */
#include "ui/panels/PanelTexts.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>

#include "core/Culture.h"
#include "core/Extensions.h"
#include "platform/locale/Localization.h"

namespace Brimvale::UI::PanelTexts {
namespace {

using Utils::Extensions;

// The thresholds are single-precision constants compared in double precision.
constexpr float highLoad = 0.9f;
constexpr float mediumLoad = 0.6f;

}  // namespace

std::string UpgradeCaption(const platform::Localization& terms, double price, bool atMax) {
    if (atMax) {
        return terms.Get("LevelMax");
    }
    return fmt::format("{}<br>{}", terms.Get("Upgrade"), Extensions::ToMoneyString(price, 1.0f));
}

std::string BuyCaption(const platform::Localization& terms, double price) {
    return fmt::format("{}<br>{}", terms.Get("Buy"), Extensions::ToMoneyString(price, 1.0f));
}

std::string CountOverMax(int count, int max) {
    return fmt::format("{}/{}", count, max);
}

std::string NextBonus(const platform::Localization& terms, int level, int multiplier) {
    return fmt::format("{} {} {}x{}", terms.Get("Level"), level, "<sprite=0>", multiplier);
}

// Keeps seven significant digits and drops trailing zeros, so 12.5f gives "12.5", while 12345678
// turns to exponent form, "1.234568e+07". fmt writes a point whatever the locale, which is why the
// culture's separator is put in afterwards.
std::string GeneralNumber(float value) {
    std::string text = fmt::format("{:.7g}", value);
    const char separator = Culture::Current().DecimalSeparator();
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

std::string PerMinute(float value) {
    return GeneralNumber(value) + "/min";
}

std::string SinnersEntry(float perMinute) {
    return "<sprite=3> " + PerMinute(perMinute);
}

std::string Occupancy(std::string_view occupancy) {
    return "<sprite=2> " + std::string(occupancy);
}

std::string LevelEnd(const platform::Localization& terms, float level) {
    return fmt::format("{} {:.0f}", terms.Get("Level"), level);
}

std::string StandQueue(const platform::Localization& terms, int waiting, float perMinute) {
    const std::array<std::string, 2> arguments{Extensions::ToGoodString(waiting),
                                               Extensions::ToGoodString(perMinute)};
    return terms.Format("EntranceViewCustomersQueueText", arguments);
}

int LoadStep(double waiting, double perMinute) {
    if (perMinute == 0) {
        return waiting > 0 ? 2 : 0;
    }
    const double ratio = waiting / perMinute;
    if (ratio > static_cast<double>(highLoad)) {
        return 2;
    }
    return ratio > static_cast<double>(mediumLoad) ? 1 : 0;
}

}  // namespace Brimvale::UI::PanelTexts
