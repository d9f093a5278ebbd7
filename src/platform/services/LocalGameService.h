#pragma once
// A game service kept on this machine: a local profile, its achievements with their unlock
// times and its best leaderboard scores, in <data directory>/gameservice/ (profile.json,
// achievements.json, leaderboard.json, each written atomically). The screens are drawn by the
// game: a screen presenter, installed by the interface, is told which one to show.
//
// A file that cannot be read is moved aside (".unreadable") and logged, never overwritten.

#include <filesystem>
#include <map>
#include <optional>

#include "platform/services/GameService.h"

namespace platform {

class Clocks;

class LocalGameService final : public GameService {
public:
    static constexpr size_t bestScoresKept = 10;

    LocalGameService(std::filesystem::path directory, const Clocks& clocks);

    void Activate() override;
    void SignIn(Completion done) override;
    bool IsSignedIn() const override { return signedIn_; }
    // Signed out, a report fails and nothing is kept.
    void ReportScore(int64_t score, std::string_view leaderboardId, Completion done) override;
    void ReportProgress(std::string_view achievementId, double progress, Completion done) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;

    std::string PlayerName() const override { return playerName_; }
    std::vector<AchievementRecord> Achievements() const override { return achievements_; }
    std::vector<ScoreRecord> BestScores(std::string_view leaderboardId) const override;

    void SetScreenPresenter(ScreenPresenter presenter) override {
        presenter_ = std::move(presenter);
    }
    // The screen asked for last; none before.
    std::optional<GameServiceScreen> lastRequestedScreen() const { return lastScreen_; }
    const std::filesystem::path& directory() const { return directory_; }

private:
    void Load();
    void Show(GameServiceScreen screen);
    bool WriteAchievements() const;
    bool WriteLeaderboards() const;

    std::filesystem::path directory_;
    const Clocks* clocks_;
    bool activated_ = false;
    bool signedIn_ = false;
    bool achievementsKept_ = false;  // unreadable and still in place: never written over
    bool leaderboardsKept_ = false;
    std::string playerName_;
    std::vector<AchievementRecord> achievements_;
    std::map<std::string, std::vector<ScoreRecord>, std::less<>> leaderboards_;
    ScreenPresenter presenter_;
    std::optional<GameServiceScreen> lastScreen_;
};

}  // namespace platform
