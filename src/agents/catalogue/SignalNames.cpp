/*
 * Logs one warning for a signal name that a receiver's OnSignal did not match, copying both string
 * views into strings for the formatter.
 */
#include "agents/catalogue/SignalNames.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace SignalNames {

void WarnUnknown(const platform::Component& receiver, std::string_view receiverType,
                 std::string_view signal) {
    platform::log::Warning("{} on '{}' has no operation '{}' for a timeline signal",
                           std::string(receiverType), receiver.gameObject().name(),
                           std::string(signal));
}

}  // namespace SignalNames
