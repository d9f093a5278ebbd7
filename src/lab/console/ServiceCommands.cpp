#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>

#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "platform/services/LocalGameService.h"
#include "platform/services/ScheduledNotifications.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"
#include "services/GameServicesController.h"
#include "services/NotificationsController.h"
#include "ui/LocalisedText.h"
#include "ui/audio/ClickButtonAudio.h"
#include "ui/services/RateGamePresenter.h"
#include "ui/services/ServicesBridge.h"
#include "ui/settings/SettingsPresenter.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::GameServicesController;
using Controllers::NotificationsController;
using nlohmann::ordered_json;

constexpr const char* kAchievementsUsage = "achievements [show]";
constexpr const char* kLeaderboardUsage = "leaderboard [show]";
constexpr const char* kNotificationsUsage = "notifications [test]";
constexpr const char* kPressUsage =
    "press-settings <sounds|notifications|vibrations|leaderboards|achievements|rateus|support|"
    "notation|textSize|reducedMotion|batteryMode|language>";
constexpr const char* kRateUsage = "rate [show | press <rate|nothanks|claim|rateandclaim>]";

GameServicesController& GameServices() {
    GameServicesController* services = GameServicesController::Instance();
    if (services == nullptr) {
        throw CommandError("the game services are not loaded yet");
    }
    return *services;
}

UI::GameServiceScreens* Screens(platform::Engine& engine) {
    auto* bridge = engine.FindFirstObjectByType<UI::ServicesBridge>();
    return bridge != nullptr ? &bridge->screens() : nullptr;
}

const char* ScreenName(platform::GameServiceScreen screen) {
    return screen == platform::GameServiceScreen::Leaderboard ? "Leaderboard" : "Achievements";
}

ordered_json OpenScreen(platform::Engine& engine) {
    const UI::GameServiceScreens* screens = Screens(engine);
    if (screens == nullptr || !screens->openScreen()) {
        return nullptr;
    }
    return ScreenName(*screens->openScreen());
}

ordered_json Text(const UI::LocalisedText& text) {
    return {{"term", text.term}, {"arguments", text.arguments}};
}

}  // namespace

void AddServiceCommands(Console& console) {
    platform::Engine& engine = console.host().engine();
    platform::LocalGameService& service = console.host().gameService();
    platform::ScheduledNotifications& notifications = console.host().notifications();

    console.Add("achievements", kAchievementsUsage, [&engine, &service](const Arguments& args) {
        Console::ExpectCount(args, 0, 1, kAchievementsUsage);
        GameServicesController& controller = GameServices();
        if (args.size() == 1) {
            if (args[0] != "show") {
                throw CommandError(std::string("usage: ") + kAchievementsUsage);
            }
            UI::ClickButtonAudio::PlayClickFeedback();
            controller.ShowAchievementsUI();
        }
        ordered_json list = ordered_json::array();
        for (const auto& item : UI::GameServiceScreens::Achievements(service)) {
            list.push_back({{"achievement", item.constant},
                            {"title", item.title.term},
                            {"section", item.sectionType},
                            {"id", item.id},
                            {"unlocked", item.unlocked},
                            {"unlockedAt", item.unlocked ? ordered_json(item.unlockedAt) : nullptr},
                            {"unlockedText", item.unlockedText}});
        }
        return ordered_json{{"signedIn", controller.IsAuthenticated()},
                            {"player", service.PlayerName()},
                            {"achievements", std::move(list)},
                            {"screen", OpenScreen(engine)}};
    });

    console.Add("leaderboard", kLeaderboardUsage, [&engine, &service](const Arguments& args) {
        Console::ExpectCount(args, 0, 1, kLeaderboardUsage);
        GameServicesController& controller = GameServices();
        if (args.size() == 1) {
            if (args[0] != "show") {
                throw CommandError(std::string("usage: ") + kLeaderboardUsage);
            }
            UI::ClickButtonAudio::PlayClickFeedback();
            controller.ShowLeaderboardUI();
        }
        ordered_json best = ordered_json::array();
        for (const auto& item : UI::GameServiceScreens::BestScores(service)) {
            best.push_back({{"rank", item.rank},
                            {"score", item.score},
                            {"at", item.at},
                            {"atText", item.atText}});
        }
        return ordered_json{
            {"signedIn", controller.IsAuthenticated()},
            {"player", service.PlayerName()},
            {"leaderboard", controller.IdOf(GameServicesController::leaderboard_top_devils)},
            {"score", controller.Score()},
            {"nextReportIn",
             GameServicesController::sendScoreTime - controller.sendScoreTimeProcess()},
            {"best", std::move(best)},
            {"screen", OpenScreen(engine)}};
    });

    console.Add("notifications", kNotificationsUsage,
                [&engine, &notifications](const Arguments& args) {
                    Console::ExpectCount(args, 0, 1, kNotificationsUsage);
                    if (args.size() == 1) {
                        auto* controller = engine.FindFirstObjectByType<NotificationsController>();
                        if (args[0] != "test" || controller == nullptr) {
                            throw CommandError(std::string("usage: ") + kNotificationsUsage);
                        }
                        controller->SendNotification(
                            NotificationsController::NotificationType::DevelopmentNotification);
                    }
                    const double now = engine.clocks().WallUnixSeconds();
                    ordered_json scheduled = ordered_json::array();
                    for (const auto& entry : notifications.Scheduled()) {
                        const auto& n = entry.notification;
                        scheduled.push_back({{"id", entry.id},
                                             {"title", n.title},
                                             {"text", n.text},
                                             {"channel", n.channel},
                                             {"fireTime", n.fireTime},
                                             {"fireIn", std::round(n.fireTime - now)},
                                             {"delivered", entry.delivered}});
                    }
                    return ordered_json{{"scheduled", std::move(scheduled)}};
                });

    console.Add("press-settings", kPressUsage, [](const Arguments& args) {
        Console::ExpectCount(args, 1, 1, kPressUsage);
        UI::SettingsPresenter settings;
        const std::string& button = args[0];
        using Press = void (UI::SettingsPresenter::*)();
        static const std::pair<const char*, Press> buttons[] = {
            {"sounds", &UI::SettingsPresenter::OnButtonSounds},
            {"notifications", &UI::SettingsPresenter::OnButtonNotifications},
            {"vibrations", &UI::SettingsPresenter::OnButtonVibrations},
            {"leaderboards", &UI::SettingsPresenter::OnButtonLeaderboards},
            {"achievements", &UI::SettingsPresenter::OnButtonAchievements},
            {"rateus", &UI::SettingsPresenter::OnButtonRateUs},
            {"support", &UI::SettingsPresenter::OnButtonSupport},
            {"notation", &UI::SettingsPresenter::OnButtonNotation},
            {"textSize", &UI::SettingsPresenter::OnButtonTextSize},
            {"reducedMotion", &UI::SettingsPresenter::OnButtonReducedMotion},
            {"batteryMode", &UI::SettingsPresenter::OnButtonBatteryMode},
            {"language", &UI::SettingsPresenter::OnButtonLanguage},
        };
        for (const auto& [name, press] : buttons) {
            if (button == name) {
                UI::ClickButtonAudio::PlayClickFeedback();
                (settings.*press)();
                const UI::SettingsPresenter::OffMarks marks = settings.Marks();
                return ordered_json{{"pressed", button},
                                    {"marks",
                                     {{"soundsOff", marks.sounds},
                                      {"notificationsOff", marks.notifications},
                                      {"vibrationsOff", marks.vibrations}}}};
            }
        }
        throw CommandError("no settings button \"" + button + "\"; usage: " + kPressUsage);
    });

    auto rate = std::make_shared<UI::RateGamePresenter>();
    console.Add("rate", kRateUsage, [rate](const Arguments& args) {
        Console::ExpectCount(args, 0, 2, kRateUsage);
        if (args.size() == 1 && args[0] == "show") {
            rate->Show();
        } else if (args.size() == 2 && args[0] == "press") {
            using Press = void (UI::RateGamePresenter::*)();
            static const std::pair<const char*, Press> buttons[] = {
                {"rate", &UI::RateGamePresenter::OnButtonRate},
                {"nothanks", &UI::RateGamePresenter::OnButtonNoThanks},
                {"claim", &UI::RateGamePresenter::OnButtonClaim},
                {"rateandclaim", &UI::RateGamePresenter::OnButtonRateAndClaim},
            };
            bool pressed = false;
            for (const auto& [name, press] : buttons) {
                if (args[1] == name) {
                    if (!rate->IsVisible()) {
                        throw CommandError("the rating view is hidden; \"rate show\" first");
                    }
                    UI::ClickButtonAudio::PlayClickFeedback();
                    ((*rate).*press)();
                    pressed = true;
                }
            }
            if (!pressed) {
                throw CommandError(std::string("usage: ") + kRateUsage);
            }
        } else if (!args.empty()) {
            throw CommandError(std::string("usage: ") + kRateUsage);
        }
        return ordered_json{{"visible", rate->IsVisible()},
                            {"reward", rate->ShowsReward()},
                            {"noReward", rate->ShowsNoReward()},
                            {"rewardText", Text(rate->RewardText())}};
    });
}

}  // namespace Brimvale
