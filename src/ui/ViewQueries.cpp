/*
 * Looks up the registered IOpenViews on each call and answers false when there is none.
 */
#include "ui/ViewQueries.h"

#include "core/ServiceLocator.h"

namespace Brimvale::UI {

bool ViewQueries::IsAnyViewActive() {
    const IOpenViews* views = ServiceLocator<IOpenViews>::Instance();
    return views != nullptr && views->IsAnyViewActive();
}

}  // namespace Brimvale::UI
