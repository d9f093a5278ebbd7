/*
 * Plays a rewarded advert's life as a state machine that the engine ticks in its input phase.
 * Initialize and LoadRewardedAd only move the state on; the next Tick gives the answer through the
 * callbacks, while ShowRewardedAd and PressClose call back at once. The order that leads to a card
 * is Initialize, a tick, LoadRewardedAd, a tick, then ShowRewardedAd with the unit id of the
 * latest load. From there Tick runs the countdown and ends the card in the way chosen when it was
 * shown, back to Idle.
 */
#include "platform/services/HouseAdvertService.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr std::array<std::pair<HouseAdvertOutcome, std::string_view>, 5> kOutcomeNames{{
    {HouseAdvertOutcome::Reward, "reward"},
    {HouseAdvertOutcome::Skip, "skip"},
    {HouseAdvertOutcome::FailLoad, "fail-load"},
    {HouseAdvertOutcome::FailShow, "fail-show"},
    {HouseAdvertOutcome::Unavailable, "unavailable"},
}};

}  // namespace

std::string_view HouseAdvertOutcomeName(HouseAdvertOutcome outcome) {
    for (const auto& [value, name] : kOutcomeNames) {
        if (value == outcome) {
            return name;
        }
    }
    // A value outside the table reads as the default outcome.
    return "reward";
}

// The match is exact, so "Reward" with a capital gives nullopt.
std::optional<HouseAdvertOutcome> HouseAdvertOutcomeFromName(std::string_view name) {
    for (const auto& [value, text] : kOutcomeNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::string_view HouseAdvertService::StateName(State state) {
    switch (state) {
        case State::Uninitialised:
            return "uninitialised";
        case State::Initialising:
            return "initialising";
        case State::Idle:
            return "idle";
        case State::Loading:
            return "loading";
        case State::Ready:
            return "ready";
        case State::Showing:
            return "showing";
    }
    return "idle";
}

HouseAdvertService::HouseAdvertService(Engine& engine) : engine_(engine) {
    engine_.AddSystem(FramePhase::Input, *this);
}

HouseAdvertService::~HouseAdvertService() {
    engine_.RemoveSystem(*this);
}

void HouseAdvertService::SetBehaviour(HouseAdvertBehaviour behaviour) {
    behaviour_ = behaviour;
    const bool noAdverts = behaviour.outcome == HouseAdvertOutcome::FailLoad ||
                           behaviour.outcome == HouseAdvertOutcome::Unavailable;
    // Going back to Loading makes the next tick answer under the new outcome: FailLoad reports a
    // failed load, Unavailable stays silent. A card already showing is not touched.
    if (state_ == State::Ready && noAdverts) {
        state_ = State::Loading;
    }
}

void HouseAdvertService::SetInitializedCallback(std::function<void()> callback) {
    initialized_ = std::move(callback);
}

void HouseAdvertService::Initialize() {
    if (state_ == State::Uninitialised) {
        state_ = State::Initialising;
    }
}

void HouseAdvertService::SetRewardedCallbacks(RewardedAdCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
}

void HouseAdvertService::ClearRewardedCallbacks() {
    callbacks_ = {};
    // The initialisation callback goes too, so nothing set by the former owner is called later.
    initialized_ = nullptr;
}

void HouseAdvertService::LoadRewardedAd(const std::string& unitId) {
    // The id is taken in any state, but only an idle service starts a load.
    unitId_ = unitId;
    // A shown card is its own advert; the next one loads once it is gone.
    if (state_ == State::Idle) {
        state_ = State::Loading;
    }
}

bool HouseAdvertService::IsRewardedAdReady(const std::string& unitId) const {
    return state_ == State::Ready && unitId == unitId_;
}

void HouseAdvertService::ShowRewardedAd(const std::string& unitId) {
    if (!IsRewardedAdReady(unitId)) {
        log::Warning("House advert: no advert is ready for unit {}", unitId);
        Call(callbacks_.displayFailed);
        return;
    }
    state_ = State::Showing;
    // Copied so that a SetBehaviour during the card changes the next advert, not this one.
    showing_ = behaviour_.outcome;
    card_.visible = true;
    card_.feature = shownCount_;
    card_.secondsLeft = behaviour_.delaySeconds;
    // A skipping player closes the card early: its close button is there from the start.
    card_.closeOffered = showing_ == HouseAdvertOutcome::Skip;
    endCardLeft_ = endCardSeconds;
    ++shownCount_;
    Call(callbacks_.displayed);
}

bool HouseAdvertService::PressClose() {
    if (!card_.visible || !card_.closeOffered) {
        return false;
    }
    // Skip offers the button with time still to run and earns nothing; Reward offers it only once
    // the countdown is at 0.
    Close(showing_ == HouseAdvertOutcome::Reward && card_.secondsLeft <= 0);
    return true;
}

void HouseAdvertService::Tick(const FrameTime& time) {
    switch (state_) {
        case State::Initialising:
            state_ = State::Idle;
            Call(initialized_);
            return;
        case State::Loading:
            AnswerLoad();
            return;
        case State::Showing:
            break;
        default:
            return;
    }
    // With 5 seconds and ticks of 0.5, the tenth tick reaches 0 and goes straight on to offer the
    // button; two more use up the end card's second and close with the reward.
    if (card_.secondsLeft > 0) {
        card_.secondsLeft = std::max(0.0f, card_.secondsLeft - time.unscaledDeltaTime);
        if (card_.secondsLeft > 0) {
            return;
        }
    }
    switch (showing_) {
        case HouseAdvertOutcome::Skip:
            Close(false);
            return;
        case HouseAdvertOutcome::FailShow:
            card_ = {};
            state_ = State::Idle;
            Call(callbacks_.displayFailed);
            return;
        default:
            break;
    }
    if (!card_.closeOffered) {
        card_.closeOffered = true;
        return;
    }
    endCardLeft_ -= time.unscaledDeltaTime;
    if (endCardLeft_ <= 0) {
        Close(true);
    }
}

void HouseAdvertService::AnswerLoad() {
    switch (behaviour_.outcome) {
        case HouseAdvertOutcome::Unavailable:
            // No advert to be had: the load never answers.
            return;
        case HouseAdvertOutcome::FailLoad:
            state_ = State::Idle;
            Call(callbacks_.loadFailed);
            return;
        default:
            // Ready is set first, so the loaded callback can show the advert straight away.
            state_ = State::Ready;
            Call(callbacks_.loaded);
            return;
    }
}

void HouseAdvertService::Close(bool rewarded) {
    // The service is idle before any callback runs, so a callback may ask for the next load at
    // once.
    card_ = {};
    state_ = State::Idle;
    // The reward report comes before the close, as the delivery expects.
    if (rewarded) {
        ++rewardedCount_;
        if (callbacks_.rewardReceived) {
            callbacks_.rewardReceived("house", 1);
        }
    }
    Call(callbacks_.hidden);
}

void HouseAdvertService::Call(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace platform
