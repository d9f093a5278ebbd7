/*
 * Forwards each static call to whatever IGuardPresentation the ServiceLocator holds at that
 * moment. The lookup is repeated on every call and nothing is cached, so an implementation that
 * appears between two calls is used from the next one on.
 */
#include "agents/guards/GuardPresentation.h"

#include "core/ServiceLocator.h"

namespace Brimvale {

bool GuardPresentation::IsAnyViewActive() {
    const IGuardPresentation* presentation = ServiceLocator<IGuardPresentation>::Instance();
    return presentation != nullptr && presentation->IsAnyViewActive();
}

void GuardPresentation::SetGesturesLocked(bool locked) {
    if (IGuardPresentation* presentation = ServiceLocator<IGuardPresentation>::Instance()) {
        presentation->SetGesturesLocked(locked);
    }
}

void GuardPresentation::SetCameraTarget(platform::Transform* target) {
    if (IGuardPresentation* presentation = ServiceLocator<IGuardPresentation>::Instance()) {
        presentation->SetCameraTarget(target);
    }
}

}  // namespace Brimvale
