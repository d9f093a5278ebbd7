#pragma once
// What the achievements and leaderboard screens show, for the views that will draw them: the
// game service's achievements in table order with their unlock times, and this profile's best
// scores. Which screen is open is what the game service last asked for (it asks when the
// settings' buttons are pressed).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GameService.h"
#include "platform/time/DateTime.h"
#include "ui/LocalisedText.h"

namespace Brimvale::UI {

class GameServiceScreens {
public:
    struct AchievementItem {
        std::string constant;       // "achievement_brick_pain"
        std::string sectionType;    // "Bricks"
        std::string id;             // the service's id
        LocalisedText title;        // "<constant>_Title"
        LocalisedText description;  // "<constant>_Description"
        bool unlocked = false;
        double unlockedAt = 0;     // Unix seconds
        std::string unlockedText;  // the local date and time in the current culture; "" locked
    };
    struct ScoreItem {
        int rank = 0;
        int64_t score = 0;
        std::string scoreText;
        double at = 0;
        std::string atText;
    };

    void Open(platform::GameServiceScreen screen) { open_ = screen; }
    void Close() { open_.reset(); }
    std::optional<platform::GameServiceScreen> openScreen() const { return open_; }

    static std::vector<AchievementItem> Achievements(const platform::GameService& service);
    static std::vector<ScoreItem> BestScores(const platform::GameService& service);
    // "05/17/2027 14:03" (en-US) or "17.05.2027 14:03" (de-DE), in local time.
    static std::string DateText(double unixSeconds);
    static std::string DateText(const platform::DateTime& local);

private:
    std::optional<platform::GameServiceScreen> open_;
};

}  // namespace Brimvale::UI
