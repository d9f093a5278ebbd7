#pragma once
// One thing a player could buy right now from a panel or the build list: which button, the
// price it shows and what it is expected to add to the resort's income.

#include <limits>
#include <string>

#include "data/SectionType.h"

namespace Brimvale::UI {

enum class PurchaseKind {
    BuySection,  // the build list's row, or the lifts' stands button while they are not bought
    Profit,
    Stands,
    Processing,  // stand = the park entrance's stand, -1 for the whole section
    LiftsQueue,
    Demons,
    Sinners,
};

struct PurchaseOption {
    PurchaseKind kind = PurchaseKind::BuySection;
    Data::SectionType section = Data::SectionType::None;  // None for the demon spawner
    int stand = -1;
    double price = 0;
    double gainPerSecond = 0;  // estimated income added, money per second

    // Seconds of added income that repay the price; infinite when it adds nothing.
    double PaybackSeconds() const {
        return gainPerSecond > 0 ? price / gainPerSecond : std::numeric_limits<double>::infinity();
    }
    bool IsUpgrade() const { return kind != PurchaseKind::BuySection; }
    bool BuysAttraction() const;
    // "buy Rakes", "profit Bricks", "processing ParkEntrance 2", "demons", ...
    std::string Label() const;
};

}  // namespace Brimvale::UI
