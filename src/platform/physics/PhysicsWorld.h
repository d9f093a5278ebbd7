#pragma once
// The colliders of one engine: ray casts against them, and trigger overlaps computed once a frame
// after the routines. Colliders register themselves while enabled on an active object.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/time/Engine.h"

namespace platform {

class Collider;

enum class QueryTriggerInteraction { Collide, Ignore };

class PhysicsWorld final : public FrameSystem, public EngineFacility {
public:
    explicit PhysicsWorld(Engine& engine);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The world of `engine`, made on first use; it lives as long as the engine.
    static PhysicsWorld& Of(Engine& engine);
    // nullptr while no collider of `engine` was ever enabled.
    static PhysicsWorld* Find(const Engine& engine);

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // The nearest hit; ties go to the collider registered first.
    std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
    // Every collider the ray enters, nearest first.
    std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
    // The first hit on the segment from start to end.
    std::optional<RaycastHit> Linecast(
        const glm::vec3& start, const glm::vec3& end, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;

    // In registration order.
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    // Whether the two currently count as overlapping (entered and not yet exited).
    bool AreTouching(const Collider& a, const Collider& b) const;

    void Tick(const FrameTime& time) override;

private:
    friend class Collider;
    struct Pair {
        uint64_t first = 0;  // registration numbers, first < second
        uint64_t second = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        friend bool operator<(const Pair& x, const Pair& y) {
            return x.first != y.first ? x.first < y.first : x.second < y.second;
        }
    };

    void Register(Collider& collider);
    // With notify, the pairs the collider was part of end with exit callbacks.
    void Unregister(Collider& collider, bool notify);
    bool IsRegistered(const Collider* collider, uint64_t sequence) const;
    static Pair MakePair(Collider& x, Collider& y);
    static void Deliver(const Pair& pair, bool enter);

    Engine& engine_;
    std::vector<Collider*> colliders_;
    std::vector<Pair> pairs_;  // sorted; only pairs whose enter has been delivered
    uint64_t nextSequence_ = 1;
};

}  // namespace platform
