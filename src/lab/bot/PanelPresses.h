#pragma once
// Presses the buttons a player would: each purchase pays and orders exactly as its upgrade
// panel, build-list row or the resort view does (the price shown, checked with HasMoney; the
// registry's or the spawner's operation; RemoveMoney in the panel's order). Sections are looked
// up again at each press, so nothing is held across frames.

#include <optional>

#include "lab/bot/PurchaseOption.h"

namespace Brimvale::Bot {

class PanelPresses {
public:
    // False, and nothing changes, when the button would not be interactable now.
    static bool Press(const PurchaseOption& option);
    // The resort view's move button (the view opens on the next resort and its button is
    // pressed): enabled while the wallet holds the next resort's price, which is not taken (the
    // move resets the money). False when there is no next resort, the price is not held or
    // the game has no resort view.
    static bool MoveToNextResort();
    // The next resort's price, or none in the last resort (or before the resorts are known).
    static std::optional<double> NextResortPrice();
};

}  // namespace Brimvale::Bot
