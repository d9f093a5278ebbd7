#pragma once
// What every section offers, whatever its kind: its record, whether it is owned, the purchase.

namespace platform {
class GameObject;
}

namespace Brimvale::Data {
class SectionData;
}

namespace Brimvale::Components {

class ISection {
public:
    virtual ~ISection() = default;

    virtual bool IsBought() const = 0;
    virtual void SetIsBought(bool value) = 0;
    virtual const Data::SectionData* Data() const = 0;
    virtual platform::GameObject& SectionObject() const = 0;
    virtual void Buy() = 0;
};

}  // namespace Brimvale::Components
