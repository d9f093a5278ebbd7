#pragma once
// What one bot run measured: a sample every ten game seconds, every purchase, every move to a
// further resort, the longest stretches with nothing affordable, and where the income came
// from. Times are game seconds since the run began.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brimvale::Bot {

struct RunRecord {
    // Money that came in during the run, by where it came from.
    struct Income {
        double total = 0;     // everything the wallet earned
        double sections = 0;  // paid by clients for their services
        double lights = 0;    // mystic light repairs
        double quests = 0;    // quest rewards in money
    };
    struct Sample {
        double time = 0;
        double money = 0;
        double totalEarned = 0;
        double earningsPerMinute = 0;       // money that came in over the last minute
        double shownEarningsPerMinute = 0;  // the top bar's figure
        int clientsActive = 0;
        int64_t clientsServed = 0;  // services completed since the run began
        int demonsBusy = 0;
        int resort = 0;  // 1-based
        Income income;   // since the run began
    };
    struct Purchase {
        double time = 0;
        std::string what;  // PurchaseOption::Label
        double price = 0;
        double gainPerSecond = 0;  // what the bot expected it to add to the shown earnings
        int resort = 0;
        bool attraction = false;
    };
    struct ResortChange {
        double time = 0;
        int from = 0;
        int to = 0;
        Income incomeBefore;  // what the run had earned when it moved
    };
    struct QuestClaim {
        double time = 0;
        std::string quest;  // the record's name
        double money = 0;
        double diamonds = 0;
        int resort = 0;
    };
    struct Wait {
        double start = 0;
        double length = 0;
    };
    static constexpr double sampleInterval = 10;

    std::string strategy;
    double requestedSeconds = 0;
    double startGameTime = 0;  // the engine's game time when the run began
    double endTime = 0;
    std::vector<Sample> samples;
    std::vector<Purchase> purchases;
    std::vector<ResortChange> resortChanges;
    std::vector<QuestClaim> questClaims;
    std::optional<double> allAttractionsOwned;  // in the first resort of the run
    Wait longestWait;
    Wait longestWaitBeforeAllAttractions;
    Income income;
    int64_t lightsRepaired = 0;
    int64_t questsClaimed = 0;
    double questsDiamonds = 0;
};

}  // namespace Brimvale::Bot
