#pragma once
// Hosts the routines flow actions start with Play, so that they keep running whatever becomes
// of the objects that hold the actions. It has no behaviour of its own.

#include "core/ServiceSingleton.h"

namespace TesselModules::FlowActions {

class FlowActionsController final : public Brimvale::ServiceSingleton<FlowActionsController> {};

}  // namespace TesselModules::FlowActions
