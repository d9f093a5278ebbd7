/*
 * Declares the event keys of the cloud save and passes the enum with its full type name to the
 * event macro, so a new event has to be named in both lists.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers {

// CloudSaveController::EventType (the controller aliases it).
enum class CloudSaveControllerEventType : int {
    CloudDataLoaded = 0,
    CloudDataDifferentTimeFound = 1,
    RequestHideCloudButton = 2,
};
BRIMVALE_EVENT_ENUM(CloudSaveControllerEventType,
                    "Brimvale.Controllers.CloudSaveController+EventType", CloudDataLoaded,
                    CloudDataDifferentTimeFound, RequestHideCloudButton)

}  // namespace Brimvale::Controllers
