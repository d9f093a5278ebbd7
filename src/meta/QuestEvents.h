/*
 * Declares the events by which the quest chain tells listeners that a quest has reached its
 * objective and that a reward has been claimed.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale {

enum class QuestEvent : int {
    QuestCompleted = 0,  // payload: the quest
};
BRIMVALE_EVENT_ENUM(QuestEvent, "QuestEvent", QuestCompleted)

}  // namespace Brimvale

namespace Brimvale::Controllers::Gameplay {

enum class QuestsControllerEvent : int {
    QuestClaimed = 0,
};
BRIMVALE_EVENT_ENUM(QuestsControllerEvent, "Brimvale.Controllers.Gameplay.QuestsControllerEvent",
                    QuestClaimed)

}  // namespace Brimvale::Controllers::Gameplay
