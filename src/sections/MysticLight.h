#pragma once
// One brazier of the resort. Lit, it burns for the global settings' mysticLightDurabilityTime
// of game time and then goes out; a tap on a dark one relights it (MysticLightsController pays
// for it). The controller burns its lights each frame once it has restored them.
//
// Content ("MysticLight"): "fireParticles", "destroyedParticles", "repairEffect" (objects with
// a ParticleSystem: burning, out, the moment of repair), "moneyTextSpawnLocator" (object where
// the reward's floating text appears; the light itself when absent), "cannonMeshRenderer"
// (object with the Renderer of the body, for the on-screen test). Its collider sits on the
// picking layer, so a tap on the brazier reaches it.

#include "platform/scene/Component.h"
#include "sections/IClickable.h"

namespace platform {
class ParticleSystem;
class Renderer;
}  // namespace platform

class MysticLight : public platform::Component, public Brimvale::Components::IClickable {
public:
    void Configure(platform::FieldReader& fields) override;

    // A tap on the brazier: raises RaycastInputControllerEvent::MysticLightClicked with this
    // light, as the picking does; MysticLightsController decides what it does.
    void Click();
    // Lit again for the full burn time.
    void Repair();
    // Out at once: no time left, the fire stops and the out effect plays.
    void SetAsDestroyed();
    // Burns `deltaTime` seconds away, or goes out when nothing is left.
    void Burn(float deltaTime);

    // The body is inside the main camera's view; false while there is no camera.
    bool IsVisibleAtScreen() const;
    float DurabilityTimeProcess() const { return durabilityTimeProcess_; }
    void SetDurabilityTimeProcess(float seconds) { durabilityTimeProcess_ = seconds; }
    bool IsDestroyed() const { return isDestroyed_; }
    const platform::Transform& MoneyTextSpawnLocator() const;

private:
    platform::ParticleSystem* fireParticles_ = nullptr;
    platform::ParticleSystem* destroyedParticles_ = nullptr;
    platform::ParticleSystem* repairEffect_ = nullptr;
    platform::Transform* moneyTextSpawnLocator_ = nullptr;
    platform::Renderer* cannonMeshRenderer_ = nullptr;
    float durabilityTimeProcess_ = 0;
    bool isDestroyed_ = false;
};
