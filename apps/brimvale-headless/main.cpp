// The game without a window: a fixed 1/30 s frame, a seeded random source and a line console
// on standard input (or a script). Answers go to standard output, one JSON line each; the log
// goes to standard error.

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "platform/content/ContentError.h"
#include "platform/log/Log.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"

namespace {

constexpr const char* kUsage =
    "usage: brimvale-headless [--data-dir DIR] [--seed N] [--script FILE] [--content DIR]\n"
    "                         [--wall-offset SECONDS] [--boot-offset SECONDS] [--rebooted]\n"
    "                         [--safe-area LEFT,TOP,RIGHT,BOTTOM]\n";

struct Options {
    Brimvale::GameOptions game;
    std::string script;
    double wallOffset = 0;
    double bootOffset = 0;
    bool rebooted = false;
};

std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    const char* contentFromEnvironment = std::getenv("BRIMVALE_CONTENT");
    options.game.contentRoot =
        contentFromEnvironment != nullptr ? contentFromEnvironment : BRIMVALE_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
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
            if (text && !parsed) {
                std::cerr << flag << " needs a number, not \"" << *text << "\"\n";
            }
            return parsed;
        };
        if (flag == "--data-dir") {
            auto text = value();
            if (!text)
                return std::nullopt;
            options.game.dataDirectory = *text;
        } else if (flag == "--content") {
            auto text = value();
            if (!text)
                return std::nullopt;
            options.game.contentRoot = *text;
        } else if (flag == "--script") {
            auto text = value();
            if (!text)
                return std::nullopt;
            options.script = *text;
        } else if (flag == "--seed") {
            auto seed = number();
            if (!seed || *seed < 0)
                return std::nullopt;
            options.game.seed = static_cast<uint64_t>(*seed);
        } else if (flag == "--wall-offset") {
            auto seconds = number();
            if (!seconds)
                return std::nullopt;
            options.wallOffset = *seconds;
        } else if (flag == "--boot-offset") {
            auto seconds = number();
            if (!seconds)
                return std::nullopt;
            options.bootOffset = *seconds;
        } else if (flag == "--safe-area") {
            auto text = value();
            if (!text)
                return std::nullopt;
            options.game.safeArea = Brimvale::ParseSafeArea(*text);
            if (!options.game.safeArea) {
                std::cerr << "--safe-area needs four pixel insets \"left,top,right,bottom\", not \""
                          << *text << "\"\n";
                return std::nullopt;
            }
        } else if (flag == "--rebooted") {
            options.rebooted = true;
        } else {
            std::cerr << "unknown option " << flag << "\n";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    std::ifstream scriptFile;
    if (!options->script.empty()) {
        scriptFile.open(options->script);
        if (!scriptFile) {
            std::cerr << "cannot read the script " << options->script << "\n";
            return 2;
        }
    }
    std::istream& input = options->script.empty() ? std::cin : scriptFile;

    std::unique_ptr<Brimvale::GameHost> host;
    try {
        auto clocks =
            std::make_unique<platform::SimulatedClocks>(platform::SimulatedClocks::FromDevice(
                options->wallOffset, options->bootOffset, options->rebooted));
        host = std::make_unique<Brimvale::GameHost>(options->game, std::move(clocks));
    } catch (const platform::ContentError& error) {
        platform::log::Error("The game content is broken: {}", error.what());
        return 1;
    }
    if (!host->Boot()) {
        return 1;
    }
    Brimvale::Console console(*host);
    Brimvale::AddAllCommands(console);

    // The game may quit itself (the exit confirmation's yes).
    for (std::string line; !console.quitRequested() && !host->engine().quitRequested() &&
                           std::getline(input, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(" \t") == std::string::npos ||
            line[line.find_first_not_of(" \t")] == '#') {
            continue;
        }
        std::cout << console.Execute(line) << std::endl;
    }
    if (!console.quitRequested()) {
        // The end of the input closes the game like a quit.
        console.Execute("quit");
    }
    return 0;
}
