#pragma once
// Hands out the game's global settings record.

#include "core/ServiceSingleton.h"

namespace Brimvale::Data {
class GlobalSettingsData;
}

namespace Brimvale::Controllers {

class GlobalSettingsController : public ServiceSingleton<GlobalSettingsController> {
public:
    void Configure(platform::FieldReader& fields) override;

    const Data::GlobalSettingsData* data() const { return data_; }
    void SetData(const Data::GlobalSettingsData* data) { data_ = data; }
    // The running game's settings; a new record's defaults without a controller or record.
    static const Data::GlobalSettingsData& Current();

protected:
    void Awake() override;

private:
    const Data::GlobalSettingsData* data_ = nullptr;
};

}  // namespace Brimvale::Controllers
