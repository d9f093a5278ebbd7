/*
 * Reports the game's progress to the platform game service and opens that service's screens. Start
 * activates the service and signs in, Update counts frame time towards the next score report, and
 * OnSectionBought walks the achievement table. The progress comes from IGameServiceProgress,
 * looked up at each use, and the service's identifiers from IdOf. The service may be absent: the
 * methods ask Service() for it and stop on null, except SignIn, whose callers have to check first.
 */
#include "services/GameServicesController.h"

#include <exception>

#include "core/ServiceLocator.h"
#include "platform/content/BuildSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/Ref.h"
#include "platform/services/GameService.h"
#include "platform/time/Engine.h"
#include "services/IGameServiceProgress.h"

namespace Brimvale::Controllers {

const std::array<GameServicesController::AchievementRow, 9>&
GameServicesController::AchievementRows() {
    static constexpr std::array<AchievementRow, 9> rows{{
        {"achievement_brick_pain", "Bricks"},
        {"achievement_rakes_pain", "Rakes"},
        {"achievement_tomato_pain", "TomatoThrow"},
        {"achievement_anticipation_pain", "Bow"},
        {"achievement_boiling_pain", "Cauldron"},
        {"achievement_falling_pain", "Portal"},
        {"achievement_running_pain", "HamsterWheel"},
        {"achievement_exercise_pain", "Pushups"},
        {"achievement_lets_sin_some_more", "Lifts"},
    }};
    return rows;
}

platform::GameService* GameServicesController::Service() const {
    return engine().services().gameService;
}

std::string GameServicesController::IdOf(std::string_view constant) const {
    const platform::BuildSettings* build = engine().services().build;
    // A missing build gives an empty string and so ends like an empty setting, with the constant
    // itself. The const reference keeps the conditional's temporary string alive until the return.
    const std::string& id = build != nullptr ? build->Get(constant) : std::string();
    return id.empty() ? std::string(constant) : id;
}

void GameServicesController::Start() {
    platform::GameService* service = Service();
    if (service == nullptr) {
        platform::log::Warning("There is no game service: achievements and scores are not kept");
        return;
    }
    service->Activate();
    SignIn();
}

// Uses Service() without a null check, so call it only once the service has been found. A failed
// answer also clears isAuthenticated_, and the warning is logged even when the controller has
// gone.
void GameServicesController::SignIn() {
    // The answer may come after this controller has gone.
    platform::Ref<GameServicesController> self(this);
    Service()->SignIn([self](bool success) {
        if (GameServicesController* controller = self.Get()) {
            controller->isAuthenticated_ = success;
        }
        if (!success) {
            platform::log::Warning(
                "The game service sign-in failed; it is tried again when its "
                "screens are opened");
        }
    });
}

void GameServicesController::ShowLeaderboardUI() {
    if (platform::GameService* service = Service()) {
        // The service itself is asked, not isAuthenticated_, which holds only the last answer
        // received.
        if (!service->IsSignedIn()) {
            SignIn();
        }
        service->ShowLeaderboardUI();
    }
}

void GameServicesController::ShowAchievementsUI() {
    if (platform::GameService* service = Service()) {
        if (!service->IsSignedIn()) {
            SignIn();
        }
        service->ShowAchievementsUI();
    }
}

void GameServicesController::UpdateAchievementType(std::string_view sectionType,
                                                   std::string_view achievementId) {
    const auto* progress = ServiceLocator<Services::IGameServiceProgress>::Instance();
    platform::GameService* service = Service();
    if (progress == nullptr || service == nullptr || !progress->IsSectionBought(sectionType)) {
        return;
    }
    // Caught here so that one failed row does not stop OnSectionBought from reporting the rest.
    // The empty callback ignores the service's answer; the next purchase reports the row again.
    try {
        service->ReportProgress(achievementId, 100.0, [](bool) {});
    } catch (const std::exception& failure) {
        platform::log::Error("The achievement {} could not be reported: {}", achievementId,
                             failure.what());
    }
}

void GameServicesController::OnSectionBought() {
    for (const AchievementRow& row : AchievementRows()) {
        UpdateAchievementType(row.sectionType, IdOf(row.constant));
    }
}

int64_t GameServicesController::Score() const {
    const auto* progress = ServiceLocator<Services::IGameServiceProgress>::Instance();
    return progress != nullptr ? progress->LeaderboardScore() : 0;
}

void GameServicesController::Update() {
    sendScoreTimeProcess_ += engine().time().deltaTime;
    // The test is strict and the timer restarts from zero, dropping the excess: 29.99 s plus a
    // frame of 0.02 s gives 30.01, so one report and then 0. A single frame of 65 s also gives one
    // report.
    if (sendScoreTimeProcess_ > sendScoreTime) {
        ReportScore();
        sendScoreTimeProcess_ = 0.0f;
    }
}

void GameServicesController::ReportScore() {
    platform::GameService* service = Service();
    // Returns without logging, as Start has already warned and this comes round with every
    // interval.
    if (service == nullptr) {
        return;
    }
    try {
        service->ReportScore(Score(), IdOf(leaderboard_top_devils), [](bool) {});
    } catch (const std::exception& failure) {
        platform::log::Error("The leaderboard score could not be reported: {}", failure.what());
    }
}

}  // namespace Brimvale::Controllers
