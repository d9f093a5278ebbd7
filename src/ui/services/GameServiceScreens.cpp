/*
 * Turns the game service's records into the items and localised texts that the screens draw.
 * Achievements start from the controller's table and are matched to the service's records by id,
 * while scores are numbered in the order the service returns them. The text functions pair a term
 * key with its arguments and leave the translation to whoever shows the result. Nothing is stored
 * between calls, so each call reflects the state of the service and the controller at that moment.
 */
#include "ui/services/GameServiceScreens.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/Culture.h"
#include "core/Extensions.h"
#include "platform/locale/TermKey.h"
#include "platform/time/DateTime.h"
#include "platform/time/Engine.h"
#include "services/GameServicesController.h"

namespace Brimvale::UI {
namespace {

using Controllers::GameServicesController;

const platform::TermKey kUnlockedAt{"Achievements_UnlockedAt"};
const platform::TermKey kLocked{"Achievements_Locked"};
const platform::TermKey kUnlockedCount{"Achievements_Count"};
const platform::TermKey kSignedIn{"GameService_Player"};
const platform::TermKey kSignedOut{"Leaderboard_SignedOut"};
const platform::TermKey kRank{"Leaderboard_Rank"};
const platform::TermKey kCurrentScore{"Leaderboard_CurrentScore"};

// The achievements' titles and descriptions, declared for the content check.
std::vector<std::string> AchievementTermNames() {
    std::vector<std::string> names;
    for (const auto& row : GameServicesController::AchievementRows()) {
        names.push_back(std::string(row.constant) + "_Title");
        names.push_back(std::string(row.constant) + "_Description");
    }
    return names;
}
// Must stay above the keys below: objects in one file are initialised in order of declaration, and
// the keys are built from these names.
const std::vector<std::string> kAchievementTermNames = AchievementTermNames();
const std::vector<platform::TermKey> kAchievementTerms(kAchievementTermNames.begin(),
                                                       kAchievementTermNames.end());

LocalisedText Text(const platform::TermKey& key, std::vector<std::string> arguments = {}) {
    return {std::string(key.term()), std::move(arguments)};
}

// The id a constant has in this build, as the game services controller reports it.
std::string IdOf(std::string_view constant) {
    const GameServicesController* services = GameServicesController::Instance();
    // Without a controller the constant stands in for its id, so callers always have something to
    // look up.
    return services != nullptr ? services->IdOf(constant) : std::string(constant);
}

}  // namespace

// Walks the table and not the records, so every table row gives an item in a steady order. An
// achievement without a record stays locked, and a record whose id is not in the table is ignored.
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
        // Progress is a percentage, and partial progress counts as locked: a record at 99.5 leaves
        // the time at 0 and the text empty.
        if (found != records.end() && found->progress >= 100.0) {
            item.unlocked = true;
            item.unlockedAt = found->unlockedAt;
            item.unlockedText = DateText(found->unlockedAt);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The rank is the position in the service's answer, starting at 1. Nothing is sorted here, so the
// order must already be best first, and equal scores get successive ranks.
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

// Only the unlocked term takes an argument, the date text that Achievements filled in.
LocalisedText GameServiceScreens::StatusText(const AchievementItem& item) {
    return item.unlocked ? Text(kUnlockedAt, {item.unlockedText}) : Text(kLocked);
}

// The arguments go in as unlocked count, then total: three unlocked items out of nine give "3" and
// "9". An empty list gives "0" and "0".
LocalisedText GameServiceScreens::UnlockedSummary(const std::vector<AchievementItem>& items) {
    const auto unlocked = std::count_if(items.begin(), items.end(),
                                        [](const AchievementItem& item) { return item.unlocked; });
    return Text(kUnlockedCount, {std::to_string(unlocked), std::to_string(items.size())});
}

// The player's name is read only when signed in.
LocalisedText GameServiceScreens::PlayerText(const platform::GameService& service) {
    return service.IsSignedIn() ? Text(kSignedIn, {service.PlayerName()}) : Text(kSignedOut);
}

LocalisedText GameServiceScreens::RankText(const ScoreItem& item) {
    return Text(kRank, {std::to_string(item.rank)});
}

// Shows 0 when there is no controller to ask.
LocalisedText GameServiceScreens::CurrentScoreText() {
    const GameServicesController* services = GameServicesController::Instance();
    const double score = services != nullptr ? static_cast<double>(services->Score()) : 0.0;
    return Text(kCurrentScore, {Utils::Extensions::ToGoodString(score, false)});
}

std::string GameServiceScreens::DateText(double unixSeconds) {
    return DateText(platform::DateTime::FromLocalUnix(unixSeconds));
}

// Cultures are compared by name, and every one but German gets the month first. Fields are padded
// to a fixed width: 7 March 2027 at 9:05 reads "07.03.2027 09:05" in German and "03/07/2027 09:05"
// otherwise.
std::string GameServiceScreens::DateText(const platform::DateTime& date) {
    if (Culture::Current().Name() == Culture::GermanGermany().Name()) {
        return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}", date.Day(), date.Month(), date.Year(),
                           date.Hour(), date.Minute());
    }
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", date.Month(), date.Day(), date.Year(),
                       date.Hour(), date.Minute());
}

}  // namespace Brimvale::UI
