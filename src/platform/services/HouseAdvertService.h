#pragma once
// The local advert service: instead of a network advert it shows the "house advert", a
// full-screen card for one of the game's own features with a countdown, then a close button.
// What each advert does is a behaviour set from outside (a build setting and a console
// command), so every path of the rewarded-advert life can be played on this machine.

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/AdvertService.h"
#include "platform/time/Engine.h"

namespace platform {

enum class HouseAdvertOutcome {
    Reward,       // watched to the end: the reward, then the close button
    Skip,         // the player closes it before the end: no reward
    FailLoad,     // every load fails (the caller retries)
    FailShow,     // loads, then fails while it is shown
    Unavailable,  // no advert ever becomes ready
};

std::string_view HouseAdvertOutcomeName(HouseAdvertOutcome outcome);
std::optional<HouseAdvertOutcome> HouseAdvertOutcomeFromName(std::string_view name);

struct HouseAdvertBehaviour {
    HouseAdvertOutcome outcome = HouseAdvertOutcome::Reward;
    float delaySeconds = 5;  // the countdown, or the time until the skip or the failure
};

// What the full-screen card shows this frame.
struct HouseAdvertCard {
    bool visible = false;
    int feature = 0;        // which of the game's features it presents, counted per show
    float secondsLeft = 0;  // of the countdown
    bool closeOffered = false;
};

class HouseAdvertService : public EngineFacility, public FrameSystem, public IAdvertService {
public:
    // The end card: after the countdown the close button waits this long for a press, then
    // the card closes itself, so unattended runs never hang on it.
    static constexpr float endCardSeconds = 1.0f;

    enum class State { Uninitialised, Initialising, Idle, Loading, Ready, Showing };
    static std::string_view StateName(State state);

    explicit HouseAdvertService(Engine& engine);
    ~HouseAdvertService() override;

    // From the next advert on. A loaded advert that the new behaviour cannot have expires.
    void SetBehaviour(HouseAdvertBehaviour behaviour);
    const HouseAdvertBehaviour& Behaviour() const { return behaviour_; }
    State CurrentState() const { return state_; }
    const HouseAdvertCard& Card() const { return card_; }
    int ShownCount() const { return shownCount_; }
    int RewardedCount() const { return rewardedCount_; }
    // The card's close button; false when it is not offered now.
    bool PressClose();

    void SetInitializedCallback(std::function<void()> callback) override;
    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize() override;
    void SetRewardedCallbacks(RewardedAdCallbacks callbacks) override;
    void ClearRewardedCallbacks() override;
    void LoadRewardedAd(const std::string& unitId) override;
    bool IsRewardedAdReady(const std::string& unitId) const override;
    void ShowRewardedAd(const std::string& unitId) override;

    void Tick(const FrameTime& time) override;

private:
    void AnswerLoad();
    void Close(bool rewarded);
    static void Call(const std::function<void()>& callback);

    Engine& engine_;
    HouseAdvertBehaviour behaviour_;
    State state_ = State::Uninitialised;
    std::function<void()> initialized_;
    RewardedAdCallbacks callbacks_;
    std::string sdkKey_;
    std::string unitId_;
    bool consent_ = false;
    HouseAdvertCard card_;
    HouseAdvertOutcome showing_ = HouseAdvertOutcome::Reward;  // the outcome of the card shown
    float endCardLeft_ = 0;
    int shownCount_ = 0;
    int rewardedCount_ = 0;
};

}  // namespace platform
