#pragma once
// The enumeration moved down to the economy, where the agents can reach it.

#include "economy/EpicUpgradesControllerEvents.h"
