/*
 * Keeps sign-in, achievements and best scores in three JSON files of one directory. The first
 * Activate, which SignIn also calls, loads achievements and boards into memory; after that,
 * reports change the memory and rewrite the whole file when there is news. Reports made before a
 * successful sign-in fail without changing anything. Completions run inside the call itself,
 * before it returns. Two flags remember a file that could not be read or moved away, and block
 * writing over it.
 */
#include "platform/services/LocalGameService.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/log/Log.h"
#include "platform/store/JsonFile.h"
#include "platform/time/Clocks.h"

namespace platform {
namespace {

constexpr const char* kProfile = "profile.json";
constexpr const char* kAchievements = "achievements.json";
constexpr const char* kLeaderboards = "leaderboard.json";

std::string LocalPlayerName() {
    // A variable set to an empty string counts as unset, and the search goes on to the next.
    for (const char* variable : {"USER", "LOGNAME"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "Player";
}

void Finish(const GameService::Completion& done, bool success) {
    // An empty std::function throws when called; this test is what lets callers leave the
    // completion out.
    if (done) {
        done(success);
    }
}

// A file that could not be read and is still in place must not be written over.
bool StillThere(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace

// The clocks are held by address and must outlive the service. Nothing is read from disk yet.
LocalGameService::LocalGameService(std::filesystem::path directory, const Clocks& clocks)
    : directory_(std::move(directory)), clocks_(&clocks) {}

void LocalGameService::Activate() {
    // Loading again would replace what was reported since with what is on disk.
    if (!activated_) {
        activated_ = true;
        Load();
    }
}

void LocalGameService::Load() {
    // Each file on its own: one that cannot be used is set aside and the other still counts.
    const auto read = [](const std::filesystem::path& path, bool& kept, auto&& parse) {
        const std::optional<nlohmann::json> document = JsonFile::Read(path);
        // No document and no file is a fresh start; no document with the file still there means
        // unreadable, so writing is blocked.
        kept = !document && StillThere(path);
        if (!document) {
            return;
        }
        try {
            parse(*document);
        } catch (const nlohmann::json::exception& error) {
            // Once the broken file has been moved away its name is free and writing is allowed; if
            // moving fails, it is not.
            kept = !JsonFile::SetAside(path, error.what());
        }
    };
    read(directory_ / kAchievements, achievementsKept_, [this](const nlohmann::json& document) {
        // Built apart and moved in at the end, so an entry without an id, which throws, leaves no
        // half-filled list.
        std::vector<AchievementRecord> achievements;
        for (const auto& entry : JsonFile::ArrayAt(document, "achievements")) {
            achievements.push_back({entry.at("id").get<std::string>(), entry.value("progress", 0.0),
                                    entry.value("unlockedAt", 0.0)});
        }
        achievements_ = std::move(achievements);
    });
    read(directory_ / kLeaderboards, leaderboardsKept_, [this](const nlohmann::json& document) {
        std::map<std::string, std::vector<ScoreRecord>, std::less<>> boards;
        for (const auto& [id, scores] : JsonFile::ObjectAt(document, "leaderboards").items()) {
            auto& list = boards[id];
            for (const auto& entry : scores) {
                list.push_back({entry.at("score").get<int64_t>(), entry.value("at", 0.0)});
            }
        }
        leaderboards_ = std::move(boards);
    });
}

void LocalGameService::SignIn(Completion done) {
    Activate();
    const std::filesystem::path path = directory_ / kProfile;
    std::optional<nlohmann::json> profile = JsonFile::Read(path);
    if (profile && profile->contains("name") && (*profile)["name"].is_string()) {
        playerName_ = (*profile)["name"].get<std::string>();
        signedIn_ = true;
    } else {
        // Without a usable name a new profile is made from the environment, and sign-in succeeds
        // only if it can be written.
        playerName_ = LocalPlayerName();
        signedIn_ = JsonFile::Write(
            path, {{"name", playerName_}, {"createdAt", clocks_->WallUnixSeconds()}});
    }
    if (signedIn_) {
        log::Info("Signed in to the local game service as {}", playerName_);
    }
    Finish(done, signedIn_);
}

void LocalGameService::ReportProgress(std::string_view achievementId, double progress,
                                      Completion done) {
    if (!signedIn_) {
        Finish(done, false);
        return;
    }
    auto found = std::find_if(achievements_.begin(), achievements_.end(),
                              [&](const AchievementRecord& a) { return a.id == achievementId; });
    if (found == achievements_.end()) {
        // Starting at -1 makes a first report of 0 count as a change, so the achievement gets
        // written.
        achievements_.push_back({std::string(achievementId), -1.0, 0.0});
        found = achievements_.end() - 1;
    }
    const AchievementRecord before = *found;
    // Progress never falls: after 60 a report of 40 leaves 60, and 120 is cut to 100, which sets
    // the unlock time once.
    found->progress = std::max(found->progress, std::clamp(progress, 0.0, 100.0));
    if (found->progress >= 100.0 && found->unlockedAt == 0.0) {
        found->unlockedAt = clocks_->WallUnixSeconds();
    }
    // Every purchase reports every unlocked achievement again: only news is written.
    const bool changed =
        found->progress != before.progress || found->unlockedAt != before.unlockedAt;
    Finish(done, !changed || WriteAchievements());
}

void LocalGameService::ReportScore(int64_t score, std::string_view leaderboardId, Completion done) {
    if (!signedIn_) {
        Finish(done, false);
        return;
    }
    auto& scores = leaderboards_[std::string(leaderboardId)];
    const bool known = std::any_of(scores.begin(), scores.end(),
                                   [score](const ScoreRecord& s) { return s.score == score; });
    // The list is kept best first, so the last is the lowest. If three were kept, with 90, 70 and
    // 50, then 40 is turned away and 60 pushes out 50. A score already listed keeps its first
    // time.
    const bool best = scores.size() < bestScoresKept || score > scores.back().score;
    if (known || !best) {
        Finish(done, true);  // nothing new for the board
        return;
    }
    {
        scores.push_back({score, clocks_->WallUnixSeconds()});
        std::stable_sort(
            scores.begin(), scores.end(),
            [](const ScoreRecord& a, const ScoreRecord& b) { return a.score > b.score; });
        if (scores.size() > bestScoresKept) {
            scores.resize(bestScoresKept);
        }
    }
    Finish(done, WriteLeaderboards());
}

std::vector<ScoreRecord> LocalGameService::BestScores(std::string_view leaderboardId) const {
    // A lookup with find, so asking for an unknown board does not create it.
    const auto found = leaderboards_.find(leaderboardId);
    return found != leaderboards_.end() ? found->second : std::vector<ScoreRecord>{};
}

void LocalGameService::ShowLeaderboardUI() {
    Show(GameServiceScreen::Leaderboard);
}

void LocalGameService::ShowAchievementsUI() {
    Show(GameServiceScreen::Achievements);
}

void LocalGameService::Show(GameServiceScreen screen) {
    // Recorded even when no presenter is set.
    lastScreen_ = screen;
    if (presenter_) {
        presenter_(screen);
    }
}

bool LocalGameService::WriteAchievements() const {
    if (achievementsKept_) {
        return false;  // what is there could not be read: it stays as it is
    }
    nlohmann::json list = nlohmann::json::array();
    for (const AchievementRecord& a : achievements_) {
        list.push_back({{"id", a.id}, {"progress", a.progress}, {"unlockedAt", a.unlockedAt}});
    }
    return JsonFile::Write(directory_ / kAchievements, {{"achievements", std::move(list)}});
}

bool LocalGameService::WriteLeaderboards() const {
    // Same rule as for achievements: the report ends in failure, though the new score stays in
    // memory.
    if (leaderboardsKept_) {
        return false;
    }
    nlohmann::json boards = nlohmann::json::object();
    for (const auto& [id, scores] : leaderboards_) {
        nlohmann::json list = nlohmann::json::array();
        for (const ScoreRecord& s : scores) {
            list.push_back({{"score", s.score}, {"at", s.at}});
        }
        boards[id] = std::move(list);
    }
    return JsonFile::Write(directory_ / kLeaderboards, {{"leaderboards", std::move(boards)}});
}

}  // namespace platform
