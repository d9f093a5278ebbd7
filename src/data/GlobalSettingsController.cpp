/*
 * Resolves the settings record named in the controller's configuration and gives callers settings
 * even when there is none.
 */
#include "data/GlobalSettingsController.h"

#include "data/DataLibrary.h"
#include "data/GlobalSettingsData.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"

namespace Brimvale::Controllers {

void GlobalSettingsController::Configure(platform::FieldReader& fields) {
    Data::DataLibrary::ReadField(fields, "data", data_);
}

const Data::GlobalSettingsData& GlobalSettingsController::Settings() {
    // Built once and kept, so the returned reference stays valid; a reference taken while the
    // defaults apply does not switch to a record set later.
    static const Data::GlobalSettingsData defaults;
    const GlobalSettingsController* controller = Instance();
    return controller != nullptr && controller->data() != nullptr ? *controller->data() : defaults;
}

void GlobalSettingsController::Awake() {
    if (data_ == nullptr) {
        platform::log::Error("GlobalSettingsController has no data");
    }
}

}  // namespace Brimvale::Controllers
