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
    // The running game's settings; the record's defaults while no controller holds any.
    static const Data::GlobalSettingsData& Settings();
    void SetData(const Data::GlobalSettingsData* data) { data_ = data; }

protected:
    void Awake() override;

private:
    const Data::GlobalSettingsData* data_ = nullptr;
};

}  // namespace Brimvale::Controllers
