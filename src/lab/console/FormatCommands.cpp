#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

#include "core/Culture.h"
#include "core/Extensions.h"
#include "core/GameLanguage.h"
#include "core/TimeUtil.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"

namespace Brimvale {

void AddFormatCommands(Console& console);

namespace {

using Arguments = Console::Arguments;
using nlohmann::ordered_json;
using Utils::Extensions;
using Utils::TimeUtil;

constexpr const char* kFormatUsage =
    "format <number|number-full|money|diamonds|percent|time|minsec> <x> "
    "[subtract-one|full-seconds]";

// The option word a kind accepts after its number, or nullptr when it takes none.
const char* OptionOf(const std::string& kind) {
    if (kind == "percent") {
        return "subtract-one";
    }
    if (kind == "time") {
        return "full-seconds";
    }
    return nullptr;
}

std::string Format(const std::string& kind, double x, bool option) {
    if (kind == "number") {
        return Extensions::ToGoodString(x, false);
    }
    if (kind == "number-full") {
        return Extensions::ToGoodString(x, true);
    }
    if (kind == "money") {
        return Extensions::ToMoneyString(x);
    }
    if (kind == "diamonds") {
        return Extensions::ToDiamondString(x);
    }
    if (kind == "percent") {
        if (std::fabs(x) > std::numeric_limits<float>::max()) {
            throw CommandError("a percent factor must fit a 32-bit float");
        }
        return Extensions::ToPercentString(static_cast<float>(x), option);
    }
    if (kind == "time") {
        return TimeUtil::GetTimeFormat(x, option);
    }
    if (kind == "minsec") {
        return TimeUtil::GetMinutesAndSecondsFormat(x);
    }
    throw CommandError(std::string("usage: ") + kFormatUsage);
}

}  // namespace

void AddFormatCommands(Console& console) {
    console.Add("format", kFormatUsage, [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 2, 3, kFormatUsage);
        const std::string& kind = arguments[0];
        const double x = Console::Number(arguments, 1, "the number");
        bool option = false;
        if (arguments.size() == 3) {
            const char* accepted = OptionOf(kind);
            if (accepted == nullptr || arguments[2] != accepted) {
                throw CommandError(std::string("usage: ") + kFormatUsage);
            }
            option = true;
        }
        return ordered_json{{"text", Format(kind, x, option)}};
    });
    // Texts on screen and number formats switch together, live.
    console.Add("locale", "locale <en-US|de-DE>", [&console](const Arguments& arguments) {
        Console::ExpectCount(arguments, 1, 1, "locale <en-US|de-DE>");
        const std::string& name = arguments[0];
        if (name != "en-US" && name != "de-DE") {
            throw CommandError("unknown locale \"" + name + "\"; use en-US or de-DE");
        }
        if (!ApplyGameLanguage(console.host().engine(), name.substr(0, 2))) {
            throw CommandError("there is no term table for \"" + name + "\"");
        }
        return ordered_json{{"locale", Culture::Current().Name()}};
    });
}

}  // namespace Brimvale
