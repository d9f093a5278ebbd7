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
    // Shares of an income (0..1); none when nothing came in.
    struct IncomeShare {
        std::optional<double> sections;
        std::optional<double> lights;
        std::optional<double> quests;

        static IncomeShare Of(const RunRecord::Income& income);
    };
    static constexpr std::array<int, 4> moneyPerMinuteAt{10, 30, 60, 120};  // game minutes

    std::optional<double> firstAttraction;
    std::optional<double> allAttractions;  // every attraction of the first resort owned
    std::optional<double> secondResort;
    std::optional<double> thirdResort;
    double longestWait = 0;
    double longestWaitBeforeAllAttractions = 0;
    std::array<std::optional<double>, 4> moneyPerMinute;  // at moneyPerMinuteAt
    std::vector<AttractionTime> attractions;              // bought in the first resort, in order
    // The longest time from one of those purchases to the next; none with fewer than two.
    std::optional<double> longestAttractionGap;
    double questsPerHour = 0;            // quests claimed per game hour
    IncomeShare incomeShare;             // of the whole run
    IncomeShare firstResortIncomeShare;  // of what came in before the first move

    static RunSummary Of(const RunRecord& record);
};

}  // namespace Brimvale::Bot
