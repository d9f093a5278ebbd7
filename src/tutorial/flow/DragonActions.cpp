/*
 * Carries out the steps of a dragon delivery as coroutines: setting whether the dragon can be
 * used, showing the landing place, hanging a client under a locator, flying a curve and dropping
 * the client. The steps share no fields. The client passes from spawn to drop through the scene:
 * it is parented to the spawn locator and later looked up under the parent of the drop action's
 * object. The spawn therefore has to run first, and its locator must lie below that parent. A step
 * that finds no controller, client or path does nothing or ends early, so a sequencer goes on to
 * the next.
 */
#include "tutorial/flow/DragonActions.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "agents/BehaviourAction.h"
#include "agents/ClientAgent.h"
#include "agents/SpecialBonusQueries.h"
#include "agents/clients/ClientsController.h"
#include "agents/special/VipController.h"
#include "core/ServiceLocator.h"
#include "economy/GameController.h"
#include "meta/SpecialBonusController.h"
#include "platform/anim/Animator.h"
#include "platform/curve/CurvePathComponent.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Engine.h"
#include "tutorial/flow/ICameraDirector.h"

namespace TesselModules::FlowActions {

using Brimvale::Controllers::SpecialBonusController;
using Brimvale::Controllers::Gameplay::ClientsController;
using Brimvale::Controllers::Gameplay::GameController;

namespace {

// How far ahead the curve's turn is read for the bank.
constexpr float kBankLookAhead = 0.2f;

}  // namespace

// ---- DoSetCanUseDragon -----------------------------------------------------------------------

void DoSetCanUseDragon::Configure(platform::FieldReader& fields) {
    fields.Field("canUse", canUse_);
}

platform::Routine DoSetCanUseDragon::GetActionEnumerator() {
    if (VipController* vip = VipController::Instance()) {
        vip->SetCanUseDragon(canUse_);
    }
    // The co_return is what makes this function a coroutine, as nothing in it waits. A sequencer
    // still gives such a step a frame of its own.
    co_return;
}

// ---- DoShowDragonPlaceFirstTime --------------------------------------------------------------

void DoShowDragonPlaceFirstTime::Configure(platform::FieldReader& fields) {
    fields.Reference("target", target_);
}

platform::Routine DoShowDragonPlaceFirstTime::GetActionEnumerator() {
    SpecialBonusController* bonuses = SpecialBonusController::Instance();
    ICameraDirector* camera = Brimvale::ServiceLocator<ICameraDirector>::Instance();
    // The flag is tested together with the target and the camera, so it is cleared only when a
    // move has really been asked for.
    if (target_ != nullptr && bonuses != nullptr && bonuses->UsingDragonFirstTime() &&
        camera != nullptr) {
        camera->DoMoveCameraOneTime(target_, moveSeconds);
        bonuses->SetUsingDragonFirstTime(false);
    }
    // Waits one frame, not moveSeconds, so the next action can start while the camera is still
    // moving.
    co_await platform::NextFrame();
}

// ---- DoSpawnVipClient ------------------------------------------------------------------------

void DoSpawnVipClient::Configure(platform::FieldReader& fields) {
    fields.Reference("spawnLocator", spawnLocator_);
}

// Gets a client from the VIP templates, switches off what would move it by itself, then parents it
// to the locator so that it follows the dragon. DoStartVipClientBehaviour undoes the switches, so
// anything more disabled here has to be enabled again there.
platform::Routine DoSpawnVipClient::GetActionEnumerator() {
    ClientsController* clients = ClientsController::Instance();
    if (clients == nullptr || spawnLocator_ == nullptr) {
        platform::log::Warning("The dragon has no clients controller or spawn locator: no VIP");
        co_return;
    }
    ClientAgent* client = clients->SpawnClient(spawnLocator_->position(), spawnLocator_->rotation(),
                                               ClientsController::TemplateSpawnGroup::VipTemplates);
    if (client == nullptr) {
        co_return;
    }
    // Carried: no walking and no behaviour of its own until it is dropped.
    if (platform::NavMeshAgent* navigation = client->NavigationAgent()) {
        navigation->SetEnabled(false);
    }
    client->SetEnabled(false);
    client->SetShadowEnabled(false);
    client->gameObject().SetName("VIP");
    client->transform().SetParent(spawnLocator_, true);
    client->SetIsVipClient(true);
    if (platform::Animator* animator = client->ClientAnimator()) {
        animator->Play("Hang");
    }
    client->Set(false);
    // Zero offset and identity rotation (glm takes w first) put the client exactly on the locator,
    // whatever offset it had after the parenting.
    client->transform().SetLocalPosition(glm::vec3(0.0f));
    client->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// ---- DoStartVipClientBehaviour ---------------------------------------------------------------

void DoStartVipClientBehaviour::Configure(platform::FieldReader& fields) {
    fields.Reference("fallDownLocator", fallDownLocator_);
    fields.Reference("initClientAction", initClientAction_);
    fields.Reference("moneyWorldTextLocator", moneyWorldTextLocator_);
}

// Takes over the client DoSpawnVipClient has hung up: wakes it, detaches it, puts it on the
// ground, then starts its behaviour and pays. The behaviour starts only after the placing, so it
// begins from the landing spot. Without a client nothing is paid.
platform::Routine DoStartVipClientBehaviour::GetActionEnumerator() {
    platform::Transform* parent = transform().parent();
    ClientAgent* client = parent != nullptr
                              ? parent->gameObject().GetComponentInChildren<ClientAgent>(true)
                              : nullptr;
    if (client == nullptr) {
        platform::log::Warning("The dragon carries no VIP client to drop");
        co_return;
    }
    client->SetEnabled(true);
    client->ForceSetEntranceAsPreviousProgressable();
    if (platform::NavMeshAgent* navigation = client->NavigationAgent()) {
        navigation->SetEnabled(true);
    }
    // Detached before it is placed, so the dragon's further flight no longer carries it along.
    client->transform().SetParent(nullptr, true);
    // Without a landing locator the client stays where it was let go and still gets its behaviour
    // and reward.
    if (fallDownLocator_ != nullptr) {
        client->transform().SetPositionAndRotation(fallDownLocator_->position(),
                                                   fallDownLocator_->rotation());
        if (platform::NavMeshAgent* navigation = client->NavigationAgent()) {
            // The agent keeps a position of its own on the navigation mesh, so it is warped to the
            // same spot as the transform. It must already be enabled here.
            navigation->Warp(fallDownLocator_->position());
        }
    }
    client->SetShadowEnabled(true);
    Modules::Tessel::BehaviourAction::StartAction(*client, initClientAction_);
    if (GameController* wallet = GameController::Instance()) {
        // The floating text falls back to the client's position, which is read after the drop and
        // so is the landing spot.
        const glm::vec3 where = moneyWorldTextLocator_ != nullptr
                                    ? moneyWorldTextLocator_->position()
                                    : client->transform().position();
        wallet->AddMoneyWithCreateWorldCanvasText(
            where, Brimvale::SpecialBonusQueries::GetVipReward(), moneyTextSize);
    }
}

// ---- DoFlyDragonAlongPath --------------------------------------------------------------------

void DoFlyDragonAlongPath::Configure(platform::FieldReader& fields) {
    fields.Reference("dragonTransform", dragonTransform_);
    fields.Field("angleMultiplier", angleMultiplier_);
    fields.Field("flySpeed", flySpeed_);
    // Content that leaves out pathType keeps "None" and ends in the failing branch, so the field
    // is mandatory. The comparison is case-sensitive.
    std::string type = "None";
    fields.Field("pathType", type);
    if (type == "Incoming") {
        pathType_ = DragonPath::PathType::Incoming;
    } else if (type == "Outcoming") {
        pathType_ = DragonPath::PathType::Outcoming;
    } else {
        fields.Fail("pathType", "expected Incoming or Outcoming, not \"" + type + "\"");
    }
}

// Searches everything below the parent of this action's object, so an incoming and an outgoing
// path can lie side by side there. Of several with the same type the first one found wins, and
// null means no parent or no match.
DragonPath* DoFlyDragonAlongPath::FindPath() const {
    platform::Transform* parent = transform().parent();
    if (parent == nullptr) {
        return nullptr;
    }
    for (DragonPath* path : parent->gameObject().GetComponentsInChildren<DragonPath>(true)) {
        if (path->type() == pathType_) {
            return path;
        }
    }
    return nullptr;
}

float DoFlyDragonAlongPath::BankAngle(const glm::vec3& forward, const glm::vec3& next) {
    // Rounding can push the dot product of two unit vectors slightly above 1, and acos would then
    // give NaN. Both arguments are expected to have unit length.
    const float cosine = std::clamp(glm::dot(forward, next), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // The cross product's vertical part gives the turn its sign. From forward (0,0,1) to next
    // (1,0,0) it is -1, so the result is -90 degrees; towards (-1,0,0) it is +90. A straight
    // course gives 0.
    return glm::dot(glm::cross(next, forward), glm::vec3(0, 1, 0)) >= 0 ? angle : -angle;
}

void DoFlyDragonAlongPath::FlyTo(const glm::vec3& position, const glm::vec3& forward,
                                 const glm::vec3& next, float deltaTime) {
    if (dragonTransform_ == nullptr) {
        return;
    }
    dragonTransform_->SetPosition(position);
    // A zero direction has no look rotation, so the dragon is moved but keeps its last rotation.
    if (glm::dot(forward, forward) <= 0) {
        return;
    }
    const float bank = BankAngle(forward, next) * angleMultiplier_;
    const glm::quat look = glm::quatLookAtLH(forward, glm::vec3(0, 1, 0));
    // Multiplying on the right applies the roll about the dragon's own forward axis, after it has
    // been turned to face along the curve.
    glm::quat target = look * glm::angleAxis(glm::radians(bank), glm::vec3(0, 0, 1));
    // The short way round.
    if (glm::dot(dragonTransform_->rotation(), target) < 0) {
        target = -target;
    }
    // The rotation follows with a lag: at speed 10 and a frame of 0.02 s it covers 0.2 of the way
    // to the target. From 0.1 s on the clamp makes it reach the target at once, and glm's
    // quaternion lerp accepts no factor outside 0 to 1.
    const float blend = std::clamp(deltaTime * flySpeed_, 0.0f, 1.0f);
    // A linear blend of two quaternions is shorter than unit length, hence the normalising.
    dragonTransform_->SetRotation(
        glm::normalize(glm::lerp(dragonTransform_->rotation(), target, blend)));
}

platform::Routine DoFlyDragonAlongPath::GetActionEnumerator() {
    co_await platform::EndOfFrame();
    co_await platform::EndOfFrame();
    DragonPath* path = FindPath();
    if (path == nullptr) {
        // Nothing to fly along: end, so the sequence goes on and frees the dragon.
        platform::log::Warning("'{}' finds no dragon path of its type beside it",
                               gameObject().name());
        co_return;
    }
    // The path may not have its curve yet. The reference taken below is used for the whole flight,
    // so the path and its curve must outlive this routine.
    if (path->Curve() == nullptr) {
        co_await platform::WaitWhile([path] { return path->Curve() == nullptr; });
    }
    const platform::CurvePathComponent& curve = *path->Curve();
    const float length = curve.TotalLength();
    float distance = 0;
    // Each pass places the dragon first and advances afterwards. With length 5, speed 10 and
    // frames of 0.25 s it is placed at 0 and 2.5; the distance then becomes 5 and the loop ends. A
    // curve of zero length is placed once. On any other curve flySpeed has to be positive for the
    // flight to end.
    while (true) {
        const float deltaTime = engine().time().deltaTime;
        const float wrapped = length > 0 ? std::fmod(distance, length) : 0.0f;
        const glm::vec3 position = curve.PointAtDistance(wrapped);
        const glm::vec3 forward = curve.DirectionAtDistance(std::min(distance, length));
        // Near the end the look-ahead is held at the curve's length, so the bank fades out instead
        // of reading past the end.
        const glm::vec3 next =
            curve.DirectionAtDistance(std::min(distance + kBankLookAhead, length));
        distance += flySpeed_ * deltaTime;
        FlyTo(position, forward, next, deltaTime);
        if (distance >= length) {
            break;
        }
        co_await platform::NextFrame();
    }
    co_await platform::NextFrame();
}

}  // namespace TesselModules::FlowActions
