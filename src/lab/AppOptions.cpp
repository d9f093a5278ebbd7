/*
 * Turns the command line of either app into an AppOptions. ParseAppOptions starts from the default
 * content folder and walks the arguments once, with two small helpers that fetch the argument
 * after a flag as text or as a number. The first argument it cannot use ends the parse with an
 * empty result, so a caller never gets half-read options. ParseSize and ParseNumber accept a text
 * only when it is used up to its last character.
 */
#include "lab/AppOptions.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

namespace Brimvale {
namespace {

std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text refuses trailing characters: "12" passes, while "12s"
    // stops at the s and gives none.
    if (failure != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

const char* AppUsage(AppKind kind) {
    // The headless text leaves out --fixed-step because the parser accepts that flag for the
    // desktop app only.
    return kind == AppKind::Headless
               ? "usage: brimvale-headless [--data-dir DIR] [--seed N] [--script FILE] [--content "
                 "DIR]\n"
                 "                         [--size WxH] [--wall-offset SECONDS]\n"
                 "                         [--boot-offset SECONDS] [--rebooted]\n"
                 "                         [--safe-area LEFT,TOP,RIGHT,BOTTOM]\n"
               : "usage: brimvale [--data-dir DIR] [--seed N] [--script FILE] [--size WxH] "
                 "[--fixed-step]\n"
                 "                [--content DIR] [--wall-offset SECONDS] [--boot-offset SECONDS]\n"
                 "                [--rebooted] [--safe-area LEFT,TOP,RIGHT,BOTTOM]\n";
}

std::optional<glm::ivec2> ParseSize(const std::string& text) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    glm::ivec2 size(0);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto width = std::from_chars(begin, begin + cross, size.x);
    const auto height = std::from_chars(begin + cross + 1, end, size.y);
    // Both numbers must fill their side of the first x. "540x" fails because the height has no
    // digits, and "5x4x3" because the height stops at the second x. A minus sign does parse, so
    // the sign is tested separately.
    if (width.ec != std::errc() || width.ptr != begin + cross || height.ec != std::errc() ||
        height.ptr != end || size.x <= 0 || size.y <= 0) {
        return std::nullopt;
    }
    return size;
}

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, AppKind kind,
                                          const std::string& defaultContent) {
    AppOptions options;
    const char* contentFromEnvironment = std::getenv("BRIMVALE_CONTENT");
    // The lowest to the highest claim is defaultContent, the environment variable, then --content,
    // which overwrites this in the loop.
    options.game.contentRoot =
        contentFromEnvironment != nullptr ? contentFromEnvironment : defaultContent;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Moves i on to the value, so the loop does not read it as a flag. The next argument is
        // taken whatever it looks like, which lets "--wall-offset -60" work.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << flag << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        auto number = [&]() -> std::optional<double> {
            auto text = value();
            auto parsed = text ? ParseNumber(*text) : std::nullopt;
            // A missing value was already reported by value(), so only text that is present but
            // not a number gets this message.
            if (text && !parsed) {
                std::cerr << flag << " needs a number, not \"" << *text << "\"\n";
            }
            return parsed;
        };
        if (flag == "--data-dir" || flag == "--content" || flag == "--script") {
            auto text = value();
            if (!text) {
                return std::nullopt;
            }
            if (flag == "--data-dir") {
                options.game.dataDirectory = *text;
            } else if (flag == "--content") {
                options.game.contentRoot = *text;
            } else {
                options.script = *text;
            }
        } else if (flag == "--seed") {
            auto seed = number();
            // Converting a negative double to an unsigned integer is undefined in general, so it
            // is refused before the cast. A fraction is dropped there: 7.9 gives seed 7.
            if (!seed || *seed < 0) {
                return std::nullopt;
            }
            options.game.seed = static_cast<uint64_t>(*seed);
        } else if (flag == "--wall-offset" || flag == "--boot-offset") {
            // Negative offsets are allowed, unlike a negative seed.
            auto seconds = number();
            if (!seconds) {
                return std::nullopt;
            }
            (flag == "--wall-offset" ? options.wallOffset : options.bootOffset) = *seconds;
        } else if (flag == "--rebooted") {
            options.rebooted = true;
        } else if (flag == "--size") {
            auto text = value();
            options.size = text ? ParseSize(*text) : std::nullopt;
            if (!options.size) {
                // Without text, value() has already printed its message, and a second one would be
                // misleading.
                if (text) {
                    std::cerr << "--size needs WIDTHxHEIGHT in pixels, not \"" << *text << "\"\n";
                }
                return std::nullopt;
            }
        } else if (flag == "--safe-area") {
            auto text = value();
            if (!text) {
                return std::nullopt;
            }
            options.game.safeArea = ParseSafeArea(*text);
            if (!options.game.safeArea) {
                std::cerr << "--safe-area needs four pixel insets \"left,top,right,bottom\", not \""
                          << *text << "\"\n";
                return std::nullopt;
            }
        } else if (flag == "--fixed-step" && kind == AppKind::Desktop) {
            // The app kind is part of the condition, so the headless app falls through to the
            // unknown option message for this flag.
            options.fixedStep = true;
        } else {
            std::cerr << "unknown option " << flag << "\n";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace Brimvale
