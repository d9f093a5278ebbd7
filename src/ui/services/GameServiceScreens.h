#pragma once
// What the achievements and leaderboard screens show, for the views that draw them: the game
// service's achievements in table order with their unlock times, and this profile's best
// scores. The game service opens the screens (the settings' buttons ask it to).

#include <cstdint>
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

    static std::vector<AchievementItem> Achievements(const platform::GameService& service);
    static std::vector<ScoreItem> BestScores(const platform::GameService& service);
    // "05/17/2027 14:03" (en-US) or "17.05.2027 14:03" (de-DE), in local time.
    static std::string DateText(double unixSeconds);
    static std::string DateText(const platform::DateTime& local);

    // "Unlocked <date>" or "Locked".
    static LocalisedText StatusText(const AchievementItem& item);
    // "3 of 9 unlocked".
    static LocalisedText UnlockedSummary(const std::vector<AchievementItem>& items);
    // "Signed in as <player>" or "Not signed in".
    static LocalisedText PlayerText(const platform::GameService& service);
    // "#1".
    static LocalisedText RankText(const ScoreItem& item);
    // "Your score now: 20": what the next report sends.
    static LocalisedText CurrentScoreText();
};

}  // namespace Brimvale::UI
