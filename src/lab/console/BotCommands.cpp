// The balance lab: `bot <strategy> <game-seconds>` lets a bot player play the resort through
// the panels' own operations, stepping every frame (with `--through-ui`, by tapping and
// pressing the real screens); `report <file.json|file.svg>` writes what
// the last run measured, as data or as a chart.

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "lab/GameHost.h"
#include "lab/bot/BotStrategy.h"
#include "lab/bot/PlayerBot.h"
#include "lab/bot/ReportJsonWriter.h"
#include "lab/bot/ReportSvgWriter.h"
#include "lab/bot/RunRecord.h"
#include "lab/bot/RunSummary.h"
#include "lab/console/Console.h"
#include "lab/console/ProgressLine.h"
#include "lab/console/ScreenPresses.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using nlohmann::ordered_json;

constexpr const char* kBotUsage = "bot <greedy|thrifty|idle> <game-seconds> [--through-ui]";
constexpr const char* kReportUsage = "report <file.json|file.svg>";
// One run plays at most ten game days.
constexpr double kLongestRun = 10 * 24 * 3600.0;

// The last run's record, shared by the two commands.
struct BotSession {
    // Empty until a first run has ended. A run that throws leaves the previous record in place,
    // since the assignment happens only after Play returns.
    std::optional<Bot::RunRecord> lastRun;
};

// Checks the option, the strategy name and the length before the bot is built, so a mistyped
// command plays no frame and keeps the last record.
ordered_json RunBot(Console& console, BotSession& session, const Arguments& arguments) {
    Console::ExpectCount(arguments, 2, 3, kBotUsage);
    if (arguments.size() == 3 && arguments[2] != "--through-ui") {
        throw CommandError("unknown option \"" + arguments[2] + "\"; usage: " + kBotUsage);
    }
    platform::Engine& engine = console.host().engine();
    std::unique_ptr<Bot::BotStrategy> strategy = Bot::BotStrategy::Create(arguments[0]);
    if (strategy == nullptr) {
        throw CommandError("unknown bot \"" + arguments[0] + "\"; usage: " + kBotUsage);
    }
    const double seconds = Console::NonNegativeNumber(arguments, 1, "the game seconds");
    // Zero passes the non-negative check above, so it is turned away here. The upper limit comes
    // to 864000 seconds and is itself allowed.
    if (seconds <= 0 || seconds > kLongestRun) {
        throw CommandError("the game seconds must be above 0 and at most ten days");
    }
    // The bot takes over the strategy, so `strategy` is empty from here on.
    Bot::PlayerBot bot(engine, std::move(strategy));
    ScreenPresses screens(console, engine, GameHost::headlessFrame);
    // Three arguments can only mean --through-ui, as any other third word was refused above. The
    // presser refers to `screens` without owning it, so `screens` has to live until Play returns.
    if (arguments.size() == 3) {
        bot.SetPresser(
            [&screens](const UI::PurchaseOption& option) { return screens.Press(option); });
    }
    ProgressLine progress("bot " + arguments[0], seconds, "game seconds");
    // The progress callback holds a reference to `progress`, which therefore has to outlive the
    // call as well.
    session.lastRun = bot.Play(seconds, GameHost::headlessFrame,
                               [&progress](double played) { progress.Advance(played); });
    const Bot::RunRecord& run = *session.lastRun;
    // back() needs at least one sample; RunRecorder::Finish takes one when the run has none, and
    // its last sample stands for the end of the run.
    const Bot::RunRecord::Sample& last = run.samples.back();
    // Seconds are rounded to the millisecond to hide the clock's summing error: 600.0004 is
    // reported as 600.
    return {{"bot", run.strategy},
            {"seconds", std::round(run.endTime * 1000.0) / 1000.0},
            {"purchases", run.purchases.size()},
            {"resortChanges", run.resortChanges.size()},
            {"resort", last.resort},
            {"money", last.money},
            {"totalEarned", last.totalEarned},
            {"summary", Bot::ReportJsonWriter::SummaryJson(Bot::RunSummary::Of(run))}};
}

ordered_json WriteReport(const BotSession& session, const Arguments& arguments) {
    Console::ExpectCount(arguments, 1, 1, kReportUsage);
    const std::filesystem::path path = arguments[0];
    // The extension includes its dot and is compared with case, so "run.JSON" is refused. A file
    // named just ".json" is refused too, because std::filesystem sees no extension in it.
    const std::string extension = path.extension().string();
    if (extension != ".json" && extension != ".svg") {
        throw CommandError("the report file must end in .json or .svg, not \"" +
                           path.filename().string() + "\"");
    }
    if (!session.lastRun) {
        throw CommandError("there is no bot run to report yet; run: " + std::string(kBotUsage));
    }
    std::string error;
    // Only two extensions get this far, so anything but .json means the chart. A new format needs
    // a branch here as well as in the check above.
    const bool written = extension == ".json"
                             ? Bot::ReportJsonWriter::Write(*session.lastRun, path, &error)
                             : Bot::ReportSvgWriter::Write(*session.lastRun, path, &error);
    if (!written) {
        throw CommandError("the report could not be written to " + path.string() + ": " + error);
    }
    return {{"report", path.string()},
            {"format", extension.substr(1)},
            {"samples", session.lastRun->samples.size()},
            {"purchases", session.lastRun->purchases.size()}};
}

}  // namespace

void AddBotCommands(Console& console) {
    // Both commands hold a share of the session, which keeps it alive after this function returns
    // and lets `report` see what `bot` stored. The console is only referred to and must outlive
    // its commands.
    auto session = std::make_shared<BotSession>();
    console.Add("bot", kBotUsage, [&console, session](const Arguments& arguments) {
        return RunBot(console, *session, arguments);
    });
    console.Add("report", kReportUsage,
                [session](const Arguments& arguments) { return WriteReport(*session, arguments); });
}

}  // namespace Brimvale
