#pragma once
// One special bonus offer: its record, configured on the icon that the right-hand bar shows,
// and the icon's own timers and use count.

#include <cstdint>
#include <memory>

#include "agents/SpecialBonusType.h"
#include "platform/scene/Component.h"

namespace Brimvale::Controllers {

// The record of one kind of offer. Defaults are those of a new record.
class SpecialBonusItemData {
public:
    virtual ~SpecialBonusItemData() = default;

    SpecialBonusType type = SpecialBonusType::None;
    float showTimeRangeMin = 100;  // seconds from hiding until the icon may show again
    float showTimeRangeMax = 180;
    float visibleIdleTime = 60;    // seconds an unanswered icon stays
    float bonusValue = 1;          // FastProgress: the speed factor of services
    float bonusDurationTime = -1;  // FastProgress, InstantEntrance: seconds it lasts

    // With the HellsGate or FasterPunishment epic bonus for the two timed kinds.
    float GetBonusDurationTime() const;
};

class SpecialBonusItemDataVip : public SpecialBonusItemData {
public:
    float moneySecondsReward = 300;  // the reward in seconds of the resort's earnings

    // The resort's earnings a second x moneySecondsReward x (1 + the VVIP bonus).
    double GetReward() const;
};

// Configured fields: "bonusType" (the record's type), "showTimeRange" [min, max],
// "visibleIdleTime", "bonusValue", "bonusDurationTime" and, for the Vip kind, "moneySecondsReward".
class SpecialBonusIcon : public platform::Component {
public:
    SpecialBonusIcon();
    ~SpecialBonusIcon() override;

    void Configure(platform::FieldReader& fields) override;

    const SpecialBonusItemData& specialIconData() const { return *data_; }
    SpecialBonusType Type() const { return data_->type; }
    float IdleTime() const { return idleTime_; }
    void SetIdleTime(float value) { idleTime_ = value; }
    float TimeToShow() const { return timeToShow_; }
    void SetTimeToShow(float value) { timeToShow_ = value; }
    int32_t PlayerUsedCount() const { return playerUsedCount_; }
    void SetPlayerUsedCount(int32_t value) { playerUsedCount_ = value; }

    bool IsVisible() const { return visible_; }
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }

private:
    std::unique_ptr<SpecialBonusItemData> data_;
    float idleTime_ = 0;
    float timeToShow_ = 0;
    int32_t playerUsedCount_ = 0;
    bool visible_ = false;
};

}  // namespace Brimvale::Controllers
