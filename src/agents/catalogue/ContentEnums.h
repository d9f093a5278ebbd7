#pragma once
// Reads the enumerations the catalogue's content fields name, by their member names; an
// unknown name is a content error naming the field.

#include <string_view>

#include "agents/AgentItems.h"
#include "agents/ClientAgent.h"
#include "agents/ClientAgentParticles.h"
#include "agents/PartialItems.h"
#include "platform/anim/ParticleSystem.h"

namespace platform {
class FieldReader;
}

namespace ContentEnums {

void ReadItemType(platform::FieldReader& fields, std::string_view name,
                  Brimvale::Components::AgentItem::ItemType& value);
void ReadPartialItemGroup(platform::FieldReader& fields, std::string_view name,
                          Brimvale::Components::PartialItemGroup& value);
void ReadParticleType(platform::FieldReader& fields, std::string_view name,
                      Brimvale::Components::ClientAgentParticles::ParticleType& value);
void ReadWalkState(platform::FieldReader& fields, std::string_view name,
                   ClientAgent::WalkAnimationStateType& value);
void ReadStopBehavior(platform::FieldReader& fields, std::string_view name,
                      platform::ParticleSystemStopBehavior& value);

}  // namespace ContentEnums
