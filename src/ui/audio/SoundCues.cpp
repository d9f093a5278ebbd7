/*
 * Turns game events into sounds. OnEnable subscribes the handlers and OnDisable removes the same
 * set; the handlers choose a sound, volume and pitch and pass them to Play. Play drops everything
 * while levelReady_ is false, which is the case until the scene reports that it is loaded and
 * again from the move to the next resort. Update uses the same flag to count down to the next boat
 * horn.
 */
#include "ui/audio/SoundCues.h"

#include "core/EventsController.h"
#include "core/LevelControllerEvent.h"
#include "core/SceneEvent.h"
#include "economy/EpicUpgradesControllerEvents.h"
#include "economy/GameControllerEvent.h"
#include "meta/BoostersControllerEvents.h"
#include "platform/time/Engine.h"
#include "sections/DemonSpawnerControllerEvent.h"
#include "sections/IProfitableSection.h"
#include "sections/MysticLightsControllerEvent.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"
#include "sections/SectionsControllerEvent.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/GameSounds.h"

namespace Brimvale::UI {
namespace {

using Controllers::AudioController;
using Controllers::MysticLightsControllerEvent;
using Controllers::Gameplay::BoostersControllerEventType;
using Controllers::Gameplay::DemonSpawnerControllerEvent;
using Controllers::Gameplay::EpicUpgradesControllerEventType;
using Controllers::Gameplay::GameControllerEvent;
using Controllers::Gameplay::LevelControllerEvent;
using Controllers::Gameplay::SectionsController;
using Controllers::Gameplay::SectionsControllerEvent;

// Does nothing without an audio controller. It ignores levelReady_, so the handlers go through
// SoundCues::Play instead.
void PlayNow(std::string_view name, float volume, float pitch = 1.0f) {
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlaySound(name, volume, pitch);
    }
}

// The events that raise a level: each plays the upgrade chime.
template <class Action>
void ForEachLevelEvent(Action action) {
    action(SectionsControllerEvent::SectionStandsUpgraded);
    action(SectionsControllerEvent::SectionProcessingUpgraded);
    action(SectionsControllerEvent::LiftsQueueLevelUpgraded);
}

// The events here come from several enum types, so the action has to be generic. Subscribing and
// unsubscribing both walk these lists, which means an event added here is covered on both sides.
template <class Action>
void ForEachOtherLevelEvent(Action action) {
    action(DemonSpawnerControllerEvent::DemonsCountLevelUpgraded);
    action(DemonSpawnerControllerEvent::SinnersLevelUpgraded);
    action(BoostersControllerEventType::BoosterLevelUpgraded);
    action(EpicUpgradesControllerEventType::EpicUpgradeUpgraded);
}

}  // namespace

// Each registration here needs its counterpart in OnDisable, with the same event and handler, or
// the event system would keep a listener for a disabled component.
void SoundCues::OnEnable() {
    using E = EventsController;
    E::RegisterListener(SectionsControllerEvent::SectionBought, this, &SoundCues::OnSectionBought);
    E::RegisterListener(SectionsControllerEvent::SectionProfitUpgraded, this,
                        &SoundCues::OnProfitUpgraded);
    ForEachLevelEvent(
        [this](auto event) { E::RegisterListener(event, this, &SoundCues::OnLevelUpgraded); });
    ForEachOtherLevelEvent(
        [this](auto event) { E::RegisterListener(event, this, &SoundCues::OnLevelUpgraded); });
    E::RegisterListener(MysticLightsControllerEvent::LightRepaired, this,
                        &SoundCues::OnLevelUpgraded);
    E::RegisterListener(SectionsControllerEvent::CurrentSelectedSectionChanged, this,
                        &SoundCues::OnSelectedSectionChanged);
    E::RegisterListener(GameControllerEvent::MoneyValueChanged, this, &SoundCues::OnCounterChanged);
    E::RegisterListener(GameControllerEvent::DiamondsValueChanged, this,
                        &SoundCues::OnCounterChanged);
    E::RegisterListener(LevelControllerEvent::PreLoadLevelScene, this, &SoundCues::OnNextResort);
    E::RegisterListener(SceneEvent::PostEverythingLoaded, this, &SoundCues::OnLevelReady);
}

void SoundCues::OnDisable() {
    using E = EventsController;
    E::UnregisterListener(SectionsControllerEvent::SectionBought, this,
                          &SoundCues::OnSectionBought);
    E::UnregisterListener(SectionsControllerEvent::SectionProfitUpgraded, this,
                          &SoundCues::OnProfitUpgraded);
    ForEachLevelEvent(
        [this](auto event) { E::UnregisterListener(event, this, &SoundCues::OnLevelUpgraded); });
    ForEachOtherLevelEvent(
        [this](auto event) { E::UnregisterListener(event, this, &SoundCues::OnLevelUpgraded); });
    E::UnregisterListener(MysticLightsControllerEvent::LightRepaired, this,
                          &SoundCues::OnLevelUpgraded);
    E::UnregisterListener(SectionsControllerEvent::CurrentSelectedSectionChanged, this,
                          &SoundCues::OnSelectedSectionChanged);
    E::UnregisterListener(GameControllerEvent::MoneyValueChanged, this,
                          &SoundCues::OnCounterChanged);
    E::UnregisterListener(GameControllerEvent::DiamondsValueChanged, this,
                          &SoundCues::OnCounterChanged);
    E::UnregisterListener(LevelControllerEvent::PreLoadLevelScene, this, &SoundCues::OnNextResort);
    E::UnregisterListener(SceneEvent::PostEverythingLoaded, this, &SoundCues::OnLevelReady);
}

void SoundCues::Play(std::string_view name, float volume, float pitch) const {
    // A resort that builds itself (a new game buys its first sections) makes no sound.
    if (levelReady_) {
        PlayNow(name, volume, pitch);
    }
}

void SoundCues::Update() {
    if (!levelReady_) {
        return;
    }
    // Unscaled time keeps the horn's pace independent of the game's time scale.
    hornIn_ -= engine().time().unscaledDeltaTime;
    if (hornIn_ <= 0.0) {
        Play(Audio::GameSounds::boatHorn, random_.Range(0.25f, 0.4f), random_.Range(0.95f, 1.05f));
        // A new wait of 40 to 80 s is drawn after each horn.
        hornIn_ = random_.Range(hornMinimumSeconds, hornMaximumSeconds);
    }
}

void SoundCues::OnLevelReady() {
    levelReady_ = true;
    // The first horn comes sooner than later ones, after 10 to 40 s.
    hornIn_ = random_.Range(hornMinimumSeconds * 0.25f, hornMinimumSeconds);
}

void SoundCues::OnSectionBought() {
    Play(Audio::GameSounds::purchase, 0.8f);
}

void SoundCues::OnProfitUpgraded(const std::any& payload) {
    // The pointer form of any_cast gives null instead of throwing when the payload is of another
    // type. The type must match exactly: a payload stored as a pointer to a derived section is not
    // found and gets the plain chime, as does a section without profit.
    const auto* const* section = std::any_cast<Components::SectionBase*>(&payload);
    const auto* profitable = section != nullptr
                                 ? dynamic_cast<const Components::IProfitableSection*>(*section)
                                 : nullptr;
    if (profitable == nullptr) {
        Play(Audio::GameSounds::upgrade, 0.6f);
        return;
    }
    const int level = profitable->ProfitLevel();
    const int previous = SectionsController::GetPreviousBonusProfitLevelNumber(profitable);
    const int next = SectionsController::GetNextBonusProfitLevelNumber(profitable);
    // The level just reached is itself a bonus level, so the milestone sound replaces the chime.
    if (previous == level) {
        Play(Audio::GameSounds::milestone, 0.8f);
        return;
    }
    // Progress is the share of the way from the last bonus level to the next. With previous 10,
    // next 25 and level 16 it is 6 / 15 = 0.4, and the chime plays at pitch 1.16. The conditions
    // avoid a division by zero and give the base pitch when either bound is unusable.
    const float progress =
        next > previous && previous >= 0
            ? static_cast<float>(level - previous) / static_cast<float>(next - previous)
            : 0.0f;
    Play(Audio::GameSounds::upgrade, 0.6f, 1.0f + 0.4f * progress);
}

void SoundCues::OnLevelUpgraded() {
    Play(Audio::GameSounds::upgrade, 0.6f);
}

void SoundCues::OnSelectedSectionChanged() {
    const SectionsController* sections = SectionsController::Instance();
    // The event also arrives when the selection is cleared; with no section selected there is
    // nothing to open.
    if (sections != nullptr && sections->CurrentSelectedSection() != nullptr) {
        Play(Audio::GameSounds::sectionOpen, 0.5f);
    }
}

void SoundCues::OnCounterChanged(bool punch) {
    // The counter punches when flying coins land on it.
    const double now = engine().realtimeSinceStartup();
    // A negative lastCoins_ means that no coins have landed yet. After a sound at 5.00 s, a punch
    // at 5.08 s is dropped and one at 5.13 s plays. Dropped punches do not move lastCoins_, so a
    // steady stream still sounds at intervals instead of being held silent.
    if (punch && (lastCoins_ < 0.0 || now - lastCoins_ >= coinsInterval)) {
        lastCoins_ = now;
        Play(Audio::GameSounds::coinsLand, 0.5f, random_.Range(0.95f, 1.08f));
    }
}

void SoundCues::OnNextResort() {
    // The fanfare must come before the flag is cleared, as Play would otherwise drop it.
    Play(Audio::GameSounds::prestigeFanfare, 0.9f);
    levelReady_ = false;
}

}  // namespace Brimvale::UI
