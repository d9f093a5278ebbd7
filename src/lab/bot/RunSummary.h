#pragma once
// The balance figures of one run, as the balance report tabulates them. Times are game seconds
// since the run began; none when the run did not get there.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lab/bot/RunRecord.h"

namespace Brimvale::Bot {

struct RunSummary {
    struct AttractionTime {
        std::string section;
        double time = 0;
    };
    static constexpr std::array<int, 4> moneyPerMinuteAt{10, 30, 60, 120};  // game minutes

    std::optional<double> firstAttraction;
    std::optional<double> allAttractions;  // every attraction of the first resort owned
    std::optional<double> secondResort;
    double longestWait = 0;
    double longestWaitBeforeAllAttractions = 0;
    std::array<std::optional<double>, 4> moneyPerMinute;  // at moneyPerMinuteAt
    std::vector<AttractionTime> attractions;              // bought in the first resort, in order
    double questsPerHour = 0;                             // quests claimed per game hour
    // Shares of the run's income (0..1); none when nothing came in.
    std::optional<double> sectionsShare;
    std::optional<double> lightsShare;
    std::optional<double> questsShare;

    static RunSummary Of(const RunRecord& record);
};

}  // namespace Brimvale::Bot
