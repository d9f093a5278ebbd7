/*
 * Each frame reads the seconds left of two bonuses and shows, hides and labels their items to
 * match, writing to the object or the text only when something differs.
 */
#include "ui/hud/LeftView.h"

#include "core/TimeUtil.h"
#include "meta/SpecialBonusController.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Brimvale::UI {

void LeftView::Configure(platform::FieldReader& fields) {
    fields.Reference("fastProgressItem", fastProgressItem_.object);
    fields.Reference("fastProgressTime", fastProgressItem_.timeText);
    fields.Reference("instantEntryItem", instantEntryItem_.object);
    fields.Reference("instantEntryTime", instantEntryItem_.timeText);
}

void LeftView::Update() {
    // Without a controller both bonuses count as having 0 seconds left, which hides their items.
    const auto* bonuses = Controllers::SpecialBonusController::Instance();
    ShowItem(fastProgressItem_, bonuses != nullptr ? bonuses->FastProgressTime() : 0.0f);
    ShowItem(instantEntryItem_, bonuses != nullptr ? bonuses->InstantEntryTime() : 0.0f);
}

void LeftView::ShowItem(const Item& item, float secondsLeft) {
    const bool running = secondsLeft > 0;
    if (item.object != nullptr && item.object->activeSelf() != running) {
        item.object->SetActive(running);
    }
    // A hidden item keeps its last text; the call that shows it again also rewrites it.
    if (running && item.timeText != nullptr) {
        std::string text = Utils::TimeUtil::GetMinutesAndSecondsFormat(secondsLeft);
        if (item.timeText->text() != text) {
            item.timeText->SetText(std::move(text));
        }
    }
}

}  // namespace Brimvale::UI
