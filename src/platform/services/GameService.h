#pragma once
// The platform game service the game reports to: sign-in, achievements, a leaderboard and the
// service's own screens of them. Completion callbacks come on the main thread with a success
// flag. LocalGameService is the one that works on this machine.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AchievementRecord {
    std::string id;
    double progress = 0;    // percent
    double unlockedAt = 0;  // Unix seconds it reached 100; 0 before
};

struct ScoreRecord {
    int64_t score = 0;
    double at = 0;  // Unix seconds it was first reported
};

enum class GameServiceScreen { Leaderboard, Achievements };

class GameService {
public:
    using Completion = std::function<void(bool success)>;

    virtual ~GameService() = default;

    virtual void Activate() = 0;
    virtual void SignIn(Completion done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void ReportScore(int64_t score, std::string_view leaderboardId, Completion done) = 0;
    virtual void ReportProgress(std::string_view achievementId, double progress,
                                Completion done) = 0;
    // The service's own screens; a service shows them signed out too, in its own way.
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
    // Who draws the screens when the game draws them itself (the local service); a service
    // with screens of its own ignores it.
    using ScreenPresenter = std::function<void(GameServiceScreen)>;
    virtual void SetScreenPresenter(ScreenPresenter presenter) = 0;

    // What those screens show.
    virtual std::string PlayerName() const = 0;
    // In the order they were first reported.
    virtual std::vector<AchievementRecord> Achievements() const = 0;
    // This profile's best scores on the board, best first.
    virtual std::vector<ScoreRecord> BestScores(std::string_view leaderboardId) const = 0;
};

}  // namespace platform
