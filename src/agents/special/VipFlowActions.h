#pragma once
// The steps of the dragon's VIP delivery (see DragonFlowAction).
//
// Content:
// - "DoSetCanUseDragon": "canUse".
// - "DoSpawnVipClient": "spawnLocator" (a transform under the dragon).
// - "DoFlyDragonAlongPath": "dragonTransform", "angleMultiplier" (1), "flySpeed" (10 units a
//   second), "pathType" ("Incoming" or "Outcoming"); the path is the first DragonPath of that
//   type under this object's parent.
// - "DoStartVipClientBehaviour": "fallDownLocator", "initClientAction", "moneyWorldTextLocator";
//   the client is the first one under this object's parent.

#include <glm/vec3.hpp>

#include "agents/special/DragonFlowAction.h"
#include "agents/special/DragonPath.h"

namespace platform {
class Transform;
}

namespace Modules::Tessel {
class BehaviourAction;
}

class DoSetCanUseDragon : public DragonFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    void Begin() override;

private:
    bool canUse_ = true;
};

class DoSpawnVipClient : public DragonFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    void Begin() override;

private:
    platform::Transform* spawnLocator_ = nullptr;
};

class DoStartVipClientBehaviour : public DragonFlowAction {
public:
    static constexpr float moneyTextSize = 1.8f;

    void Configure(platform::FieldReader& fields) override;
    void Begin() override;

private:
    platform::Transform* fallDownLocator_ = nullptr;
    Modules::Tessel::BehaviourAction* initClientAction_ = nullptr;
    platform::Transform* moneyWorldTextLocator_ = nullptr;
};

class DoFlyDragonAlongPath : public DragonFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    void Begin() override;
    void Step(float deltaTime) override;
    bool Finished() const override { return phase_ == Phase::Done; }

    // The roll, in degrees, for flying along `forward` while the curve turns towards `next`.
    static float BankAngle(const glm::vec3& forward, const glm::vec3& next);

private:
    enum class Phase { WaitFrames, WaitCurve, Flying, Arrived, Done };
    DragonPath* FindPath() const;

    platform::Transform* dragonTransform_ = nullptr;
    float angleMultiplier_ = 1;
    float flySpeed_ = 10;
    DragonPath::PathType pathType_ = DragonPath::PathType::None;
    Phase phase_ = Phase::Done;
    int framesToWait_ = 0;
    DragonPath* path_ = nullptr;
    float distance_ = 0;
};
