#pragma once
// The dragon's VIP delivery, as flow actions a sequencer chains in content: lock the dragon,
// hang a VIP client under it, fly the incoming curve, drop the client with its reward, fly out,
// free the dragon. The first time in the player's game the camera is shown where it lands.
//
//   {"type": "DoSetCanUseDragon", "canUse": false}
//   {"type": "DoShowDragonPlaceFirstTime", "target": "dropSpot"}
//   {"type": "DoSpawnVipClient", "spawnLocator": "hangPoint"}
//   {"type": "DoFlyDragonAlongPath", "dragonTransform": "dragonBody", "angleMultiplier": 1,
//    "flySpeed": 10, "pathType": "Incoming"}
//   {"type": "DoStartVipClientBehaviour", "fallDownLocator": "dropSpot",
//    "initClientAction": "vipArrival", "moneyWorldTextLocator": "moneyText"}
//
// The flight takes the first DragonPath of its type under this object's parent; the drop takes
// the first client under it.

#include <glm/vec3.hpp>

#include "agents/special/DragonPath.h"
#include "tutorial/flow/BaseFlowAction.h"

namespace platform {
class Transform;
}

namespace Modules::Tessel {
class BehaviourAction;
}

namespace TesselModules::FlowActions {

// Sets whether the dragon can be used; ends at once.
class DoSetCanUseDragon final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    bool canUse_ = true;
};

// Moves the camera once to the dragon's landing place, the first time in the player's game
// (the flag is saved with the special bonuses). Without a camera the flag stays for later.
class DoShowDragonPlaceFirstTime final : public BaseFlowAction {
public:
    static constexpr float moveSeconds = 0.5f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::Transform* target_ = nullptr;
};

// Hangs a new VIP client, carried and without behaviour, under the locator; ends at once.
class DoSpawnVipClient final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::Transform* spawnLocator_ = nullptr;
};

// Drops the carried client on its feet as one that has passed the entrance, starts its
// behaviour and pays the VIP reward as floating money; ends at once.
class DoStartVipClientBehaviour final : public BaseFlowAction {
public:
    static constexpr float moneyTextSize = 1.8f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::Transform* fallDownLocator_ = nullptr;
    Modules::Tessel::BehaviourAction* initClientAction_ = nullptr;
    platform::Transform* moneyWorldTextLocator_ = nullptr;
};

// Flies the dragon along its curve at `flySpeed`, banking into the turns; ends the frame after
// it has reached the curve's end.
class DoFlyDragonAlongPath final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

    // The roll, in degrees, for flying along `forward` while the curve turns towards `next`.
    static float BankAngle(const glm::vec3& forward, const glm::vec3& next);

private:
    DragonPath* FindPath() const;
    void FlyTo(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& next,
               float deltaTime);

    platform::Transform* dragonTransform_ = nullptr;
    float angleMultiplier_ = 1;
    float flySpeed_ = 10;
    DragonPath::PathType pathType_ = DragonPath::PathType::None;
};

}  // namespace TesselModules::FlowActions
