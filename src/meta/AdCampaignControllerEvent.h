/*
 * Declares the event AdCampaignController raises when an advert is counted or the count resets.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers {

enum class AdCampaignControllerEvent : int {
    ShowedAdCountChanged = 0,
};
BRIMVALE_EVENT_ENUM(AdCampaignControllerEvent, "Brimvale.Controllers.AdCampaignControllerEvent",
                    ShowedAdCountChanged)

}  // namespace Brimvale::Controllers
