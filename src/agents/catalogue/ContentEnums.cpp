/*
 * Maps the words used in content to enumerators, with one table for each enumeration. Every reader
 * hands its table to FieldReader::Enum together with the field name and the caller's variable,
 * which receives the result. The quoted names are what content is written against, so changing one
 * breaks the content that uses it, and a new enumerator cannot be chosen from content until it has
 * a row here.
 */
#include "agents/catalogue/ContentEnums.h"

#include "platform/scene/FieldReader.h"

namespace ContentEnums {

using Brimvale::Components::AgentItem;
using Brimvale::Components::ClientAgentParticles;
using Brimvale::Components::PartialItemGroup;

// "None" is an accepted word here, so content can ask for no item explicitly.
void ReadItemType(platform::FieldReader& fields, std::string_view name,
                  AgentItem::ItemType& value) {
    using T = AgentItem::ItemType;
    fields.Enum(name, value,
                {{"None", T::None},
                 {"Cup", T::Cup},
                 {"ShopGloves", T::ShopGloves},
                 {"RestaurantTray", T::RestaurantTray},
                 {"ShopGoogle", T::ShopGoogle},
                 {"ShopJacket", T::ShopJacket},
                 {"ShopPants", T::ShopPants}});
}

// The rows stop at Group6, so "Group7" counts as an unknown name.
void ReadPartialItemGroup(platform::FieldReader& fields, std::string_view name,
                          PartialItemGroup& value) {
    using G = PartialItemGroup;
    fields.Enum(name, value,
                {{"None", G::None},
                 {"Group1", G::Group1},
                 {"Group2", G::Group2},
                 {"Group3", G::Group3},
                 {"Group4", G::Group4},
                 {"Group5", G::Group5},
                 {"Group6", G::Group6}});
}

// This table has no "None" row, so a field read through it cannot name an absence of particles.
void ReadParticleType(platform::FieldReader& fields, std::string_view name,
                      ClientAgentParticles::ParticleType& value) {
    using P = ClientAgentParticles::ParticleType;
    fields.Enum(name, value,
                {{"Pay", P::Pay},
                 {"CryEmojiParticles", P::CryEmojiParticles},
                 {"CryEmojiParticles2", P::CryEmojiParticles2},
                 {"BricksRunParticles", P::BricksRunParticles},
                 {"EmojiStars", P::EmojiStars},
                 {"EmojiTeeth", P::EmojiTeeth},
                 {"StarsOverHead", P::StarsOverHead}});
}

// ClientAgentSetAnimatorWalkStateAction reads its "walkStateType" field through this, with None as
// its starting value.
void ReadWalkState(platform::FieldReader& fields, std::string_view name,
                   ClientAgent::WalkAnimationStateType& value) {
    using W = ClientAgent::WalkAnimationStateType;
    fields.Enum(name, value,
                {{"None", W::None},
                 {"WalkDefault", W::WalkDefault},
                 {"WalkWithSkisOnLegs", W::WalkWithSkisOnLegs},
                 {"WalkWithSkisOnHands", W::WalkWithSkisOnHands},
                 {"WalkCrawling", W::WalkCrawling}});
}

// Only these two spellings are accepted, and there is no "None" row.
void ReadStopBehavior(platform::FieldReader& fields, std::string_view name,
                      platform::ParticleSystemStopBehavior& value) {
    using B = platform::ParticleSystemStopBehavior;
    fields.Enum(
        name, value,
        {{"StopEmittingAndClear", B::StopEmittingAndClear}, {"StopEmitting", B::StopEmitting}});
}

}  // namespace ContentEnums
