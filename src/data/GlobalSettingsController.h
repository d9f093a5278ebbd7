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

protected:
    void Awake() override;

private:
    const Data::GlobalSettingsData* data_ = nullptr;
};

}  // namespace Brimvale::Controllers
