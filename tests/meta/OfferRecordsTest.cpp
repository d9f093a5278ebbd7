// Saved offer records that lie outside their ranges are restored clamped, with a warning.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "meta/AdCampaignController.h"
#include "meta/SpecialBonusController.h"
#include "meta/SpecialBonusIcon.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using Brimvale::SpecialBonusType;
using Brimvale::Controllers::AdCampaignController;
using Brimvale::Controllers::AdCampaignControllerSaveData;
using Brimvale::Controllers::SpecialBonusController;
using Brimvale::Controllers::SpecialIconsControllerSaveData;

// Every row is restored onto the same campaign component, so each restore also has to overwrite
// whatever the row before it left behind.
TEST(OfferRecords, ADamagedCampaignIsClampedToItsRanges) {
    testsupport::TestEngine world;
    auto& campaign = world.Create("campaign").AddComponent<AdCampaignController>();
    struct Case {
        AdCampaignControllerSaveData saved;
        int count;
        float left, cooldown;
        bool warned;
    };
    // NaN compares false with everything, so a clamp built from plain comparisons can let it
    // through; the last row expects 0 for both times.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first row lies in range and comes back unchanged without a warning. Times of 1e9 are cut
    // to the controller's two limits, while the count of 9 is kept.
    for (const Case& expected : {Case{{3, 7200, true, 600}, 3, 7200, 600, false},
                                 Case{{-4, -10, false, -5}, 0, 0, 0, true},
                                 Case{{9, 1e9f, true, 1e9f},
                                      9,
                                      AdCampaignController::baseMaxTime,
                                      AdCampaignController::rewardCooldown,
                                      true},
                                 Case{{1, nan, false, nan}, 1, 0, 0, true}}) {
        // A fresh capture for each row counts only that row's warnings. The second row has three
        // bad values and still expects one warning, so a restore warns once per record, not once
        // per field.
        platform::LogCapture capture;
        expected.saved.RestoreMemento(campaign);
        EXPECT_EQ(campaign.ShowedAdCount(), expected.count);
        EXPECT_EQ(campaign.CurrentBonusTimeLeft(), expected.left);
        EXPECT_EQ(campaign.TimeToNextReward(), expected.cooldown);
        EXPECT_EQ(capture.Count(platform::LogLevel::Warning), expected.warned ? 1 : 0);
    }
}

TEST(OfferRecords, NegativeUseCountsRestoreAsZeroAndUnknownKindsAreIgnored) {
    testsupport::TestEngine world;
    platform::GameObject& object = world.Create("bonuses");
    // The controller is added while its object is off, and the object is switched on only once the
    // icon exists; the assert below then finds exactly that one icon.
    object.SetActive(false);
    auto& bonuses = object.AddComponent<SpecialBonusController>();
    auto& icon = world.Create("icon").AddComponent<Brimvale::Controllers::SpecialBonusIcon>();
    object.SetActive(true);
    ASSERT_EQ(bonuses.specialIcons().size(), 1u);
    const SpecialBonusType kind = icon.Type();
    // One entry matches the icon with a count of -3, the other names a kind that no icon here has.
    // Together they may log a single warning.
    SpecialIconsControllerSaveData saved{{{kind, -3}, {SpecialBonusType::Vip, 4}}, false};
    platform::LogCapture capture;
    saved.RestoreMemento(bonuses);
    EXPECT_EQ(icon.PlayerUsedCount(), 0);
    EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 1);
    EXPECT_FALSE(bonuses.UsingDragonFirstTime());
}

}  // namespace
