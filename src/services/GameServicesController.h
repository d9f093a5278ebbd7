#pragma once
// Connects the game to the platform game service: signs the player in at start, unlocks the
// achievement of each section type once that section is bought (re-reporting the others), and
// reports the leaderboard score every 30 seconds, signed in or not. The settings' leaderboard
// and achievements buttons open the service's screens. The service's identifiers are build
// settings under the constant names below (content/build.json).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ServiceSingleton.h"

namespace platform {
class GameService;
}

namespace Brimvale::Controllers {

class GameServicesController : public ServiceSingleton<GameServicesController> {
public:
    struct AchievementRow {
        std::string_view constant;
        std::string_view sectionType;  // as the data files name it
    };
    static constexpr float sendScoreTime = 30.0f;
    static constexpr std::string_view leaderboard_top_devils = "leaderboard_top_devils";
    // In the order they are reported on every purchase.
    static const std::array<AchievementRow, 9>& AchievementRows();

    bool IsAuthenticated() const { return isAuthenticated_; }
    // A sign-in first when signed out, then the screen at once.
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    // 100 % for the achievement when the registry's section of that type exists and is bought.
    void UpdateAchievementType(std::string_view sectionType, std::string_view achievementId);
    // Every purchase of a section; the services bridge forwards SectionBought.
    void OnSectionBought();
    // The score the next report sends.
    int64_t Score() const;
    // The service's id for a constant: its build setting, the constant itself without one.
    std::string IdOf(std::string_view constant) const;
    float sendScoreTimeProcess() const { return sendScoreTimeProcess_; }

protected:
    void Start() override;
    void Update() override;

private:
    platform::GameService* Service() const;
    void SignIn();
    void ReportScore();

    bool isAuthenticated_ = false;
    float sendScoreTimeProcess_ = 0.0f;
};

}  // namespace Brimvale::Controllers
