/*
 * Keeps the registered colliders in order of a rising number and answers ray queries by scanning
 * them in that order. Once a frame Tick tests the triggers against the other colliders, compares
 * the overlapping pairs with those of the frame before, and sends exits first and enters after.
 * Callbacks can unregister colliders in the middle of this, so pairs_ is brought up to date before
 * each delivery. Register, Unregister and Tick must keep both colliders_ and pairs_ sorted, since
 * the searches and set operations rely on it.
 */
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/ITriggerListener.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {
namespace {

void Notify(GameObject& object, Collider& other, bool enter) {
    // Collected before the first call, so that a callback adding or removing components does not
    // disturb the loop over them. Both pointers are kept because the state checks belong to
    // Component and the callbacks to ITriggerListener.
    std::vector<std::pair<Component*, ITriggerListener*>> listeners;
    for (const auto& component : object.components()) {
        if (auto* listener = dynamic_cast<ITriggerListener*>(component.get())) {
            listeners.emplace_back(component.get(), listener);
        }
    }
    for (const auto& [component, listener] : listeners) {
        // Checked just before each call, as an earlier listener may have destroyed or disabled
        // this one.
        if (component->IsDestroyed() || !component->enabled()) {
            continue;
        }
        if (enter) {
            listener->OnTriggerEnter(other);
        } else {
            listener->OnTriggerExit(other);
        }
    }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Of(Engine& engine) { return engine.Facility<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find(const Engine& engine) { return engine.FindFacility<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) { engine.AddSystem(FramePhase::AfterRoutines, *this); }

// Clears the back-pointers so that colliders outliving the world do not point at it; no exit
// callbacks are sent.
PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveSystem(*this);
    for (Collider* collider : colliders_) {
        collider->world_ = nullptr;
    }
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.world_ != nullptr) {
        return;
    }
    collider.world_ = this;
    // Numbers are not reused: a collider that registers again gets a higher one and moves to the
    // end of the order.
    collider.sequence_ = nextSequence_++;
    colliders_.push_back(&collider);
}

// The collider leaves colliders_ and pairs_ before any callback runs. A nested call for the same
// collider therefore stops at the first check, and no pair ends twice.
void PhysicsWorld::Unregister(Collider& collider, bool notify) {
    if (collider.world_ != this) {
        return;
    }
    collider.world_ = nullptr;
    std::erase(colliders_, &collider);
    // A separate list, because the exit callbacks may themselves change pairs_.
    std::vector<Pair> ended;
    std::erase_if(pairs_, [&](const Pair& pair) {
        const bool involved = pair.a == &collider || pair.b == &collider;
        if (involved) {
            ended.push_back(pair);
        }
        return involved;
    });
    if (!notify) {
        return;
    }
    for (const Pair& pair : ended) {
        Deliver(pair, false);
    }
}

// Binary search by number, valid because Register appends rising numbers and erasing keeps the
// order. The given pointer is only compared, never dereferenced, so it may be stale.
bool PhysicsWorld::IsRegistered(const Collider* collider, uint64_t sequence) const {
    const auto at = std::lower_bound(
        colliders_.begin(), colliders_.end(), sequence,
        [](const Collider* entry, uint64_t wanted) { return entry->sequence_ < wanted; });
    return at != colliders_.end() && *at == collider;
}

// Ordering by number gives two colliders the same key whichever of them is the trigger.
PhysicsWorld::Pair PhysicsWorld::MakePair(Collider& x, Collider& y) {
    return x.sequence_ < y.sequence_ ? Pair{x.sequence_, y.sequence_, &x, &y}
                                     : Pair{y.sequence_, x.sequence_, &y, &x};
}

void PhysicsWorld::Deliver(const Pair& pair, bool enter) {
    // Callbacks may switch colliders off; references notice if one is destroyed meanwhile.
    const Ref<Collider> a(pair.a);
    const Ref<Collider> b(pair.b);
    if (!a || !b) {
        return;
    }
    // The trigger's own object hears first.
    const bool triggerFirst = a->IsTrigger() || !b->IsTrigger();
    // With a wall numbered 2 and a trigger numbered 5, a is the wall and b the trigger, so b's
    // object is told first. If both or neither are triggers, the earlier one goes first.
    const Ref<Collider>& first = triggerFirst ? a : b;
    const Ref<Collider>& second = triggerFirst ? b : a;
    Notify(first->gameObject(), *second, enter);
    if (first && second) {
        Notify(second->gameObject(), *first, enter);
    }
}

// Reads the recorded pairs, not the current geometry, so movement since the last Tick does not
// show. The order of the arguments does not matter.
bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& pair) {
        return (pair.a == &a && pair.b == &b) || (pair.a == &b && pair.b == &a);
    });
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                QueryTriggerInteraction triggers) const {
    std::optional<RaycastHit> nearest;
    if (!ray.IsValid()) {
        return nearest;
    }
    for (const Collider* collider : colliders_) {
        if (!mask.Contains(collider->gameObject().layer()) ||
            (collider->IsTrigger() && triggers == QueryTriggerInteraction::Ignore)) {
            continue;
        }
        auto hit = collider->Raycast(ray, maxDistance);
        // The strict comparison settles ties: for distances 4, 2.5 and 2.5 the second collider
        // stays.
        if (hit && (!nearest || hit->distance < nearest->distance)) {
            nearest = hit;
        }
    }
    return nearest;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> hits;
    if (!ray.IsValid()) {
        return hits;
    }
    for (const Collider* collider : colliders_) {
        if (!mask.Contains(collider->gameObject().layer()) ||
            (collider->IsTrigger() && triggers == QueryTriggerInteraction::Ignore)) {
            continue;
        }
        if (auto hit = collider->Raycast(ray, maxDistance)) {
            hits.push_back(*hit);
        }
    }
    // Stable, so hits at equal distance keep registration order, in line with Raycast.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance;
    });
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end,
                                                 LayerMask mask,
                                                 QueryTriggerInteraction triggers) const {
    // Ray normalises the direction, so the length serves as the distance limit: from (0,0,0) to
    // (0,3,4) it is 5. Coinciding or non-finite points give no hit.
    const float length = glm::distance(start, end);
    if (!std::isfinite(length) || length <= 0.0f) {
        return std::nullopt;
    }
    return Raycast(Ray(start, end - start), length, mask, triggers);
}

void PhysicsWorld::Tick(const FrameTime& /*time*/) {
    const size_t count = colliders_.size();
    const bool anyTrigger = std::any_of(colliders_.begin(), colliders_.end(),
                                        [](const Collider* c) { return c->IsTrigger(); });
    // Remaining pairs must still be processed without any trigger: when the last trigger turns
    // solid, its pairs have yet to exit.
    if (!anyTrigger && pairs_.empty()) {
        return;
    }
    std::vector<CollisionShape> shapes;
    std::vector<Bounds> bounds;
    shapes.reserve(count);
    bounds.reserve(count);
    for (const Collider* collider : colliders_) {
        shapes.push_back(collider->WorldShape());
        bounds.push_back(BoundsOf(shapes.back()));
    }
    std::vector<Pair> current;
    for (size_t i = 0; i < count; ++i) {
        Collider& trigger = *colliders_[i];
        if (!trigger.IsTrigger()) {
            continue;
        }
        // Starts at 0 rather than i + 1, because a solid registered before the trigger must be met
        // too. With triggers at 0 and 2 and a solid at 1, the candidates are 0-1, 0-2 and 2-1.
        for (size_t j = 0; j < count; ++j) {
            Collider& other = *colliders_[j];
            // Two triggers make one pair, met from the earlier one's side.
            if (j == i || &other.gameObject() == &trigger.gameObject() ||
                (other.IsTrigger() && j < i)) {
                continue;
            }
            // The cheap bounds test spares most of the exact shape tests.
            if (bounds[i].Intersects(bounds[j]) && Overlaps(shapes[i], shapes[j])) {
                current.push_back(MakePair(trigger, other));
            }
        }
    }
    // The set operations need both lists sorted. With pairs_ holding 1-2 and 1-3 and current
    // holding 1-3 and 2-3, 1-2 exits, 1-3 is kept and 2-3 enters.
    std::sort(current.begin(), current.end());

    std::vector<Pair> exits;
    std::vector<Pair> kept;
    std::vector<Pair> enters;
    std::set_difference(pairs_.begin(), pairs_.end(), current.begin(), current.end(),
                        std::back_inserter(exits));
    std::set_intersection(pairs_.begin(), pairs_.end(), current.begin(), current.end(),
                          std::back_inserter(kept));
    std::set_difference(current.begin(), current.end(), pairs_.begin(), pairs_.end(),
                        std::back_inserter(enters));
    // Ended pairs are gone before their callbacks run, so AreTouching already answers false there.
    pairs_ = std::move(kept);
    for (const Pair& pair : exits) {
        Deliver(pair, false);
    }
    for (const Pair& pair : enters) {
        // An earlier callback may have switched one of them off.
        if (!IsRegistered(pair.a, pair.first) || !IsRegistered(pair.b, pair.second)) {
            continue;
        }
        // Inserted in order for the next Tick, and before delivery, so that a callback switching a
        // collider off gets the matching exit. Pairs still waiting are absent and cause no exit
        // without an enter.
        pairs_.insert(std::upper_bound(pairs_.begin(), pairs_.end(), pair), pair);
        Deliver(pair, true);
    }
}

}  // namespace platform
