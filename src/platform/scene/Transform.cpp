/*
 * Links objects into a tree and converts between local and world poses. The local position,
 * rotation and scale are what is stored; world values are worked out by walking up parent_, and
 * setting one first undoes the parent's part. WorldMatrixAt also keeps a cached matrix for one
 * stamp. SetParent moves the pointer that owns the object from one list to another, so parent_ and
 * the owning list must change together.
 */
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first. With degrees (90, 90, 0), X tips the forward axis (0, 0, 1)
    // to (0, -1, 0), which the turn about Y leaves alone; the opposite order would end at (1, 0,
    // 0).
    localRotation_ = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                     glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                     glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

// A matching stamp returns the cache as it is, so a move made after that shows up with the next
// stamp. worldStamp_ starts at 0, so stamps have to be non-zero. Asking the parent with the same
// stamp fills the caches up to the root.
const glm::mat4& Transform::WorldMatrixAt(uint64_t stamp) const {
    if (worldStamp_ != stamp) {
        // Translation, rotation and scale composed directly: no full matrix products.
        const glm::mat3 rotation = glm::mat3_cast(localRotation_);
        glm::mat4 local(1.0f);
        local[0] = glm::vec4(rotation[0] * localScale_.x, 0.0f);
        local[1] = glm::vec4(rotation[1] * localScale_.y, 0.0f);
        local[2] = glm::vec4(rotation[2] * localScale_.z, 0.0f);
        local[3] = glm::vec4(localPosition_, 1.0f);
        if (parent_ != nullptr) {
            // Both are affine: the bottom row never needs multiplying.
            const glm::mat4& p = parent_->WorldMatrixAt(stamp);
            for (int column = 0; column < 4; ++column) {
                const glm::vec4& l = local[column];
                // l.w is 0 for the three axis columns and 1 for the position, so the parent's
                // translation enters the last column alone. A child at x = 3 under an unrotated
                // parent at x = 10 with scale 2 gets 2 * 3 + 10 = 16.
                worldCache_[column] = p[0] * l.x + p[1] * l.y + p[2] * l.z + p[3] * l.w;
            }
        } else {
            worldCache_ = local;
        }
        worldStamp_ = stamp;
    }
    return worldCache_;
}

glm::vec3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    // Solves world = parent * local for local. Under a parent turned 30 degrees about Y, a world
    // turn of 90 about Y is stored as 60.
    localRotation_ = parent_ != nullptr ? glm::inverse(parent_->rotation()) * world : world;
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and leaves rotation out, so it is inexact for a turned child under
    // an unevenly scaled parent.
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::LookAt(const glm::vec3& worldTarget) {
    const glm::vec3 direction = worldTarget - position();
    // A target at the object's own position gives no direction, and normalizing it would divide by
    // zero.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    glm::vec3 up(0, 1, 0);
    // With up parallel to the direction, the look rotation has no sideways axis. Within about 0.8
    // degrees of straight up or down, Z takes its place.
    if (std::abs(glm::dot(glm::normalize(direction), up)) > 0.9999f) {
        up = glm::vec3(0, 0, 1);
    }
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

Transform& Transform::GetChild(int index) const {
    // A bad index throws std::out_of_range; a negative one becomes a huge size_t and ends the same
    // way.
    return children_.at(static_cast<size_t>(index))->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : gameObject_->scene().roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == gameObject_) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Transform* Transform::Find(std::string_view childName) const {
    for (const auto& child : children_) {
        if (child->name() == childName) {
            return &child->transform();
        }
    }
    return nullptr;
}

// An object counts as its own child, which lets SetParent refuse the object itself as well as its
// descendants.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        log::Error("Cannot parent '{}' under its own descendant '{}'", gameObject_->name(),
                   parent->gameObject().name());
        return;
    }
    // Read before anything is relinked, since these values depend on the old parent_.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    // Owns the object while it is in neither list; erasing the list entry without this would
    // destroy it.
    std::unique_ptr<GameObject> self;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        auto at = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == gameObject_; });
        self = std::move(*at);
        siblings.erase(at);
    } else {
        self = gameObject_->scene().Detach(*gameObject_);
    }

    parent_ = parent;
    if (parent != nullptr) {
        if (&parent->gameObject().scene() != &gameObject_->scene()) {
            gameObject_->SetSceneRecursive(parent->gameObject().scene());
        }
        parent->children_.push_back(std::move(self));
    } else {
        gameObject_->scene().Adopt(std::move(self));
    }

    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->lossyScale() : glm::vec3(1.0f);
        // World scale (2, 6, 2) under a parent scale of (4, 3, 0) gives (0.5, 2, 2): an axis where
        // the parent's scale is zero takes the world number instead of dividing by zero.
        localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    gameObject_->RefreshActive();
}

}  // namespace platform
