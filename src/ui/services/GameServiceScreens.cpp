#include "ui/services/GameServiceScreens.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Culture.h"
#include "core/Extensions.h"
#include "platform/time/DateTime.h"
#include "platform/time/Engine.h"
#include "services/GameServicesController.h"

namespace Brimvale::UI {
namespace {

using Controllers::GameServicesController;

// The id a constant has in this build, as the game services controller reports it.
std::string IdOf(std::string_view constant) {
    const GameServicesController* services = GameServicesController::Instance();
    return services != nullptr ? services->IdOf(constant) : std::string(constant);
}

}  // namespace

std::vector<GameServiceScreens::AchievementItem> GameServiceScreens::Achievements(
    const platform::GameService& service) {
    const std::vector<platform::AchievementRecord> records = service.Achievements();
    std::vector<AchievementItem> items;
    for (const auto& row : GameServicesController::AchievementRows()) {
        AchievementItem item;
        item.constant = row.constant;
        item.sectionType = row.sectionType;
        item.id = IdOf(row.constant);
        item.title = {item.constant + "_Title", {}};
        item.description = {item.constant + "_Description", {}};
        const auto found = std::find_if(records.begin(), records.end(),
                                        [&](const auto& record) { return record.id == item.id; });
        if (found != records.end() && found->progress >= 100.0) {
            item.unlocked = true;
            item.unlockedAt = found->unlockedAt;
            item.unlockedText = DateText(found->unlockedAt);
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<GameServiceScreens::ScoreItem> GameServiceScreens::BestScores(
    const platform::GameService& service) {
    std::vector<ScoreItem> items;
    int rank = 0;
    for (const platform::ScoreRecord& record :
         service.BestScores(IdOf(GameServicesController::leaderboard_top_devils))) {
        items.push_back({++rank, record.score,
                         Utils::Extensions::ToGoodString(static_cast<double>(record.score), false),
                         record.at, DateText(record.at)});
    }
    return items;
}

std::string GameServiceScreens::DateText(double unixSeconds) {
    return DateText(platform::DateTime::FromLocalUnix(unixSeconds));
}

std::string GameServiceScreens::DateText(const platform::DateTime& date) {
    if (Culture::Current().Name() == Culture::GermanGermany().Name()) {
        return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}", date.Day(), date.Month(), date.Year(),
                           date.Hour(), date.Minute());
    }
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", date.Month(), date.Day(), date.Year(),
                       date.Hour(), date.Minute());
}

}  // namespace Brimvale::UI
