/*
 * Picks points between two referenced transforms, whose positions are read at each call, so ends
 * that move are followed.
 */
#include "agents/props/LineLocator.h"

#include <glm/common.hpp>

#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/Transform.h"

void LineLocator::Configure(platform::FieldReader& fields) {
    fields.Reference("p1", p1_);
    fields.Reference("p2", p2_);
}

glm::vec3 LineLocator::GetRandomPoint() const {
    if (p1_ == nullptr || p2_ == nullptr) {
        return transform().position();
    }
    // With ends at x = 2 and x = 6, a draw of 0.25 gives x = 3.
    return glm::mix(p1_->position(), p2_->position(), platform::Random::Shared().Value());
}
