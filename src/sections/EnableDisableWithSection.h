#pragma once
// Shows its object only while a section is bought (or only while it is not), following the
// registry's load and every purchase. It wakes with its object, so author the object active.
// Besides EverythingLoaded it follows SectionsLoaded, so that it sees the built registry even
// when it woke (and registered) before the registry did.

#include "data/SectionType.h"
#include "platform/scene/Component.h"

namespace Brimvale::Components {

class EnableDisableWithSection : public platform::Component {
public:
    enum class EnableType : int { EnableWhenBought = 0, EnableWhenNotBought = 1 };

    // "sectionType": a SectionType name; "enableType": "EnableWhenBought" | "EnableWhenNotBought".
    void Configure(platform::FieldReader& fields) override;
    void SetSectionType(Data::SectionType type) { sectionType_ = type; }
    void SetEnableType(EnableType type) { enableType_ = type; }

    Data::SectionType GetSectionType() const { return sectionType_; }
    EnableType GetEnableType() const { return enableType_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSectionStateChanged();

    Data::SectionType sectionType_ = Data::SectionType::None;
    EnableType enableType_ = EnableType::EnableWhenBought;
};

}  // namespace Brimvale::Components
