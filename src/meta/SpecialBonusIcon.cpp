/*
 * Fills one offer's record from configured fields and works out the values that depend on the
 * player's progress. Timed durations and the Vip reward are computed whenever they are asked for,
 * from the record and the current epic upgrade bonus, so an upgrade counts without configuring the
 * icon again. Configure settles the record's class first, because the shared fields are then read
 * into whichever record the icon owns.
 */
#include "meta/SpecialBonusIcon.h"

#include <string>
#include <vector>

#include "core/ServiceLocator.h"
#include "data/EpicUpgradeType.h"
#include "economy/ProgressionQueries.h"
#include "platform/scene/FieldReader.h"

namespace Brimvale::Controllers {
namespace {

// Without an upgrade service the bonus is 0, which leaves both the added seconds and the 1 + bonus
// factor below neutral.
float EpicBonus(Data::EpicUpgradeType type) {
    const auto* epic = ServiceLocator<Gameplay::IEpicUpgradeBonuses>::Instance();
    return epic != nullptr ? epic->GetCurrentBonusValueByType(type) : 0.0f;
}

}  // namespace

float SpecialBonusItemData::GetBonusDurationTime() const {
    switch (type) {
        case SpecialBonusType::FastProgress:
            return bonusDurationTime + EpicBonus(Data::EpicUpgradeType::FasterPunishment);
        case SpecialBonusType::InstantEntrance:
            return bonusDurationTime + EpicBonus(Data::EpicUpgradeType::HellsGate);
        default:
            return bonusDurationTime;
    }
}

// Earnings of 10 a second, 300 reward seconds and a bonus of 0.5 give 10 x 300 x 1.5 = 4500.
// Without an earnings service the reward is 0.
double SpecialBonusItemDataVip::GetReward() const {
    const auto* earnings = ServiceLocator<Gameplay::IResortEarnings>::Instance();
    const double perSecond =
        earnings != nullptr ? earnings->GetResortMoneyEarningsPerSecond() : 0.0;
    return perSecond * moneySecondsReward * (1.0 + EpicBonus(Data::EpicUpgradeType::VVIP));
}

SpecialBonusIcon::SpecialBonusIcon() : data_(std::make_unique<SpecialBonusItemData>()) {}

SpecialBonusIcon::~SpecialBonusIcon() = default;

void SpecialBonusIcon::Configure(platform::FieldReader& fields) {
    std::string typeName;
    fields.Field("bonusType", typeName);
    const std::optional<SpecialBonusType> type = SpecialBonusTypeFromName(typeName);
    if (!type || *type == SpecialBonusType::None) {
        fields.Fail("bonusType", "expected Meteor, Vip, InstantEntrance or FastProgress, not \"" +
                                     typeName + "\"");
    }
    // The Vip record has to replace the base record before the shared fields are read, or their
    // values would be lost with the old one.
    if (*type == SpecialBonusType::Vip) {
        auto vip = std::make_unique<SpecialBonusItemDataVip>();
        fields.Field("moneySecondsReward", vip->moneySecondsReward);
        data_ = std::move(vip);
    }
    data_->type = *type;
    std::vector<float> range{data_->showTimeRangeMin, data_->showTimeRangeMax};
    fields.Field("showTimeRange", range);
    // The size is tested first, so that both elements exist when they are compared.
    if (range.size() != 2 || range[0] > range[1] || range[0] < 0) {
        fields.Fail("showTimeRange", "expected [min, max] with 0 <= min <= max");
    }
    data_->showTimeRangeMin = range[0];
    data_->showTimeRangeMax = range[1];
    fields.Field("visibleIdleTime", data_->visibleIdleTime);
    fields.Field("bonusValue", data_->bonusValue);
    fields.Field("bonusDurationTime", data_->bonusDurationTime);
}

}  // namespace Brimvale::Controllers
