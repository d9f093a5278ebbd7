#pragma once
// Timeline signals name the receiver's operation to call ("PlayParticles"). A signal reaches
// every receiver on its object, so each receiver belongs on an object of its own: a name the
// receiver does not know is logged as a warning naming the receiver, its object and the name.

#include <string_view>

namespace platform {
class Component;
}

namespace SignalNames {

void WarnUnknown(const platform::Component& receiver, std::string_view receiverType,
                 std::string_view signal);

}  // namespace SignalNames
