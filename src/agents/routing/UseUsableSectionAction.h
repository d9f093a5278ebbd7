#pragma once
// Uses a random queue-less spot of the first section of a type that offers them, then
// completes after one frame. No section kind of this game offers such spots, so it only logs.
//
// Content ("UseUsableSectionAction"): "sectionType" (a section type's name).

#include "agents/BehaviourAction.h"
#include "data/SectionType.h"

namespace Modules::Tessel::Actions {

class UseUsableSectionAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    Brimvale::Data::SectionType SectionType() const { return sectionType_; }

private:
    Brimvale::Data::SectionType sectionType_ = Brimvale::Data::SectionType::None;
};

}  // namespace Modules::Tessel::Actions
