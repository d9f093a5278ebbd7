#pragma once
// What a player does besides buying while looking at the resort anyway: taps every dark mystic
// light (each tap pays half a minute of earnings) and claims the active quest once it is
// completed. The taps go the way a finger's would - the picking's event for a light, the
// quests view's claim button for a quest - and what they brought in is counted.

#include <cstdint>
#include <string>
#include <vector>

namespace Brimvale::Bot {

class PlayerChores {
public:
    struct QuestClaim {
        double time = 0;   // game seconds since the run began
        std::string name;  // the quest record's
        double money = 0;
        double diamonds = 0;
    };
    struct Tally {
        int64_t lightsRepaired = 0;
        double lightsMoney = 0;
        int64_t questsClaimed = 0;
        double questsMoney = 0;
        double questsDiamonds = 0;
        std::vector<QuestClaim> claims;  // in the order claimed
    };

    // `time`: game seconds since the run began, kept with each claim.
    void Do(double time);
    const Tally& tally() const { return tally_; }

private:
    void RepairDarkLights();
    void ClaimCompletedQuest(double time);

    Tally tally_;
};

}  // namespace Brimvale::Bot
