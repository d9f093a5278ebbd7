/*
 * Counts down a light's burn time and switches its particle effects as it is lit or goes out. The
 * time left and the out flag are separate state: setting the time alone leaves the flag as it is,
 * and the next Burn call settles the difference. Burn ends in SetAsDestroyed, Repair refills the
 * time, and Click merely raises an event for others to act on.
 */
#include "sections/MysticLight.h"

#include "core/EventsController.h"
#include "core/RaycastInputControllerEvent.h"
#include "core/ServiceLocator.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/FieldReader.h"
#include "sections/IScreenVisibility.h"

namespace {

// Effects are optional content, so a null one is skipped here and in Stop.
void Play(platform::ParticleSystem* effect) {
    if (effect != nullptr) {
        effect->Play();
    }
}

void Stop(platform::ParticleSystem* effect) {
    if (effect != nullptr) {
        effect->Stop();
    }
}

}  // namespace

void MysticLight::Configure(platform::FieldReader& fields) {
    fields.Reference("fireParticles", fireParticles_);
    fields.Reference("destroyedParticles", destroyedParticles_);
    fields.Reference("repairEffect", repairEffect_);
    fields.Reference("moneyTextSpawnLocator", moneyTextSpawnLocator_);
    fields.Reference("cannonMeshRenderer", cannonMeshRenderer_);
}

void MysticLight::Click() {
    Brimvale::EventsController::TriggerEvent(
        Brimvale::Controllers::RaycastInputControllerEvent::MysticLightClicked, this);
}

// The fire is not started here: the next Burn call finds time left and the particles idle, and
// plays them.
void MysticLight::Repair() {
    isDestroyed_ = false;
    durabilityTimeProcess_ =
        Brimvale::Controllers::GlobalSettingsController::Current().mysticLightDurabilityTime;
    Play(repairEffect_);
    Stop(destroyedParticles_);
}

void MysticLight::SetAsDestroyed() {
    durabilityTimeProcess_ = 0;
    isDestroyed_ = true;
    Stop(fireParticles_);
    Play(destroyedParticles_);
}

void MysticLight::Burn(float deltaTime) {
    if (durabilityTimeProcess_ > 0) {
        if (fireParticles_ != nullptr && !fireParticles_->IsPlaying()) {
            fireParticles_->Play();
        }
        // May overshoot below zero: 0.01 s left less a 0.016 s frame gives -0.006. The light still
        // counts as burning until the next call, which sets the time to 0.
        durabilityTimeProcess_ -= deltaTime;
    } else if (!isDestroyed_) {
        // The flag lets this run once per burnout; otherwise the out effect would restart on every
        // call.
        SetAsDestroyed();
    }
}

bool MysticLight::IsVisibleAtScreen() const {
    const auto* camera = Brimvale::ServiceLocator<Brimvale::IScreenVisibility>::Instance();
    return camera != nullptr && cannonMeshRenderer_ != nullptr &&
           camera->IsObjectVisible(*cannonMeshRenderer_);
}

const platform::Transform& MysticLight::MoneyTextSpawnLocator() const {
    return moneyTextSpawnLocator_ != nullptr ? *moneyTextSpawnLocator_ : transform();
}
