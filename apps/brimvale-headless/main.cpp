// The game without a window: a fixed 1/30 s frame, a seeded random source and a line console
// on standard input (or a script). Answers go to standard output, one JSON line each; the log
// goes to standard error.

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "lab/AppOptions.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "platform/content/ContentError.h"
#include "platform/display/Screen.h"
#include "platform/log/Log.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"

int main(int argc, char** argv) {
    using Brimvale::AppKind;
    const std::optional<Brimvale::AppOptions> options =
        Brimvale::ParseAppOptions(argc, argv, AppKind::Headless, BRIMVALE_CONTENT_DIR);
    if (!options) {
        std::cerr << Brimvale::AppUsage(AppKind::Headless);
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
    if (options->size) {
        host->engine().Facility<platform::Screen>().SetSize(options->size->x, options->size->y);
    }
    if (!host->Boot()) {
        return 1;
    }
    Brimvale::Console console(*host);
    Brimvale::AddAllCommands(console);

    // The game may quit itself (the exit confirmation's yes).
    for (std::string line; !console.quitRequested() && !host->engine().quitRequested() &&
                           std::getline(input, line);) {
        if (Brimvale::Console::IsCommand(line)) {
            std::cout << console.Execute(line) << std::endl;
        }
    }
    if (!console.quitRequested()) {
        // The end of the input closes the game like a quit.
        console.Execute("quit");
    }
    return 0;
}
