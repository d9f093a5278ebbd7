/*
 * Events that tell listeners how a rewarded advert request is going, from its start through
 * showing to a reward, a close or no advert in time.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers::Project {

enum class AdsControllerEvent : int {
    RewardedAdStarting = 0,
    RewardedAdShowing = 1,
    RewardedAdCompleted = 2,
    RewardedAdSkipped = 3,
    RewardedAdNotAvailable = 4,
    RewardedFailedToLoad = 5,
};
BRIMVALE_EVENT_ENUM(AdsControllerEvent, "Brimvale.Controllers.Project.AdsControllerEvent",
                    RewardedAdStarting, RewardedAdShowing, RewardedAdCompleted, RewardedAdSkipped,
                    RewardedAdNotAvailable, RewardedFailedToLoad)

}  // namespace Brimvale::Controllers::Project
