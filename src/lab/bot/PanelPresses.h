#pragma once
// Presses the buttons a player would, through the panels' own presenters
// (ui/panels/UpgradePanelPresenter): each purchase is checked, ordered and charged exactly as
// its upgrade panel or build-list row does it. Sections are looked up again at each press, so
// nothing is held across frames. The resort view's move stays here until that view exists.

#include <optional>

#include "ui/bestvalue/PurchaseOption.h"

namespace Brimvale::Bot {

using UI::PurchaseKind;
using UI::PurchaseOption;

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
