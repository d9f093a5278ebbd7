#pragma once
// The two points of a lift that a riding client uses: where it boards and where the ride ends.

#include "platform/scene/Component.h"

namespace Brimvale::Components {

class BeltLift : public platform::Component {
public:
    // "useLocator", "endLocator": object ids.
    void Configure(platform::FieldReader& fields) override;

    platform::Transform* UseLocator() const { return useLocator_; }
    platform::Transform* EndLocator() const { return endLocator_; }

private:
    platform::Transform* useLocator_ = nullptr;
    platform::Transform* endLocator_ = nullptr;
};

}  // namespace Brimvale::Components
