#pragma once
// The captions and figures the upgrade panels write, from values the registry, the spawner and
// the wallet give. Terms are looked up in the language now shown.

#include <string>
#include <string_view>

namespace platform {
class Localization;
}

namespace Brimvale::UI::PanelTexts {

// "Upgrade<br><sprite=0> 1.5K", or the text of "LevelMax" alone at the maximum.
std::string UpgradeCaption(const platform::Localization& terms, double price, bool atMax);
// A build row's "Buy<br><sprite=0> 250".
std::string BuyCaption(const platform::Localization& terms, double price);
// "3/10"
std::string CountOverMax(int count, int max);
// "Level 25 <sprite=0>x2"
std::string NextBonus(const platform::Localization& terms, int level, int multiplier);
// A single-precision value in the current culture's general format: "12.5", "3,333333".
std::string GeneralNumber(float value);
// "12.5/min"
std::string PerMinute(float value);
// The spawner's "<sprite=3> 12/min" and "<sprite=2> 3/6".
std::string SinnersEntry(float perMinute);
std::string Occupancy(std::string_view occupancy);
// An end of the lift queue bar: "Level 3".
std::string LevelEnd(const platform::Localization& terms, float level);
// The park entrance stand's queue line: "EntranceViewCustomersQueueText" with the waiting
// clients and the customers per minute.
std::string StandQueue(const platform::Localization& terms, int waiting, float perMinute);

// The colour step of a queue bar from waiting / served per minute: 0 low, 1 medium, 2 high.
// A zero rate with clients waiting is high; with none, low.
int LoadStep(double waiting, double perMinute);

}  // namespace Brimvale::UI::PanelTexts
