/*
 * Registers console commands that drive the game services, scheduled notifications, settings
 * buttons and rating view, and report on them as JSON. A command checks its words first, then
 * performs the requested action, then reads the state for its answer, so a refused command changes
 * nothing and an accepted one reports what followed. Platform services are taken from the host
 * once, at registration, while controllers and views are looked up on each run because they may
 * not be loaded yet. Failed lookups and wrong arguments leave as CommandError.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "lab/console/ViewPress.h"
#include "platform/services/LocalGameService.h"
#include "platform/services/ScheduledNotifications.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"
#include "services/GameServicesController.h"
#include "services/NotificationsController.h"
#include "ui/LocalisedText.h"
#include "ui/audio/ClickButtonAudio.h"
#include "ui/services/GameServiceScreenViews.h"
#include "ui/services/RateGameView.h"
#include "ui/settings/SettingsPresenter.h"
#include "ui/views/CanvasController.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::GameServicesController;
using Controllers::NotificationsController;
using nlohmann::ordered_json;

constexpr const char* kAchievementsUsage = "achievements [show]";
constexpr const char* kLeaderboardUsage = "leaderboard [show]";
constexpr const char* kNotificationsUsage = "notifications [test]";
// The names between the angle brackets repeat the button table in the press-settings command. Add
// or rename a button in both places, since this text is also what an unknown name is answered
// with.
constexpr const char* kPressUsage =
    "press-settings <sounds|notifications|vibrations|leaderboards|achievements|rateus|support|"
    "notation|textSize|reducedMotion|batteryMode|bestValue|language>";
constexpr const char* kRateUsage = "rate [show | press <rate|nothanks|claim|rateandclaim>]";

// Turns a missing controller into a readable error, so the commands below can use the reference
// without a null test of their own.
GameServicesController& GameServices() {
    GameServicesController* services = GameServicesController::Instance();
    if (services == nullptr) {
        throw CommandError("the game services are not loaded yet");
    }
    return *services;
}

// The game service's screen on show ("Achievements", "Leaderboard"), or null.
ordered_json OpenScreen() {
    // A missing view manager answers null instead of throwing: the screen is only one field of a
    // larger answer, which stays useful without it.
    const auto* views = Controllers::Project::CanvasController::Instance();
    if (views == nullptr) {
        return nullptr;
    }
    // The leaderboard is tested first, so it is the one named if both screens are visible. A view
    // that was not found counts as not visible.
    if (const auto* view = views->GetView<UI::LeaderboardView>(); view && view->IsVisible()) {
        return "Leaderboard";
    }
    if (const auto* view = views->GetView<UI::AchievementsView>(); view && view->IsVisible()) {
        return "Achievements";
    }
    return nullptr;
}

UI::RateGameView& RateView() {
    // ViewOfType searches by name and throws when nothing matches, so the pointer given to the
    // cast is never null. The cast yields null only when the view found under that name is of
    // another class.
    auto* view = dynamic_cast<UI::RateGameView*>(&ViewOfType("RateGameView"));
    if (view == nullptr) {
        throw CommandError("there is no rating view");
    }
    return *view;
}

// Gives the term and its arguments separately, not a finished sentence, so a caller can compare
// them without depending on the wording of a language.
ordered_json Text(const UI::LocalisedText& text) {
    return {{"term", text.term}, {"arguments", text.arguments}};
}

}  // namespace

void AddServiceCommands(Console& console) {
    // The handlers keep references to these three objects and run long after this function
    // returns, so the host's objects must outlive the console's use of them.
    platform::Engine& engine = console.host().engine();
    platform::LocalGameService& service = console.host().gameService();
    platform::ScheduledNotifications& notifications = console.host().notifications();

    console.Add("achievements", kAchievementsUsage, [&service](const Arguments& args) {
        Console::ExpectCount(args, 0, 1, kAchievementsUsage);
        GameServicesController& controller = GameServices();
        if (args.size() == 1) {
            // Tested before the click sound and the opening, so a mistyped word has no effect on
            // the game.
            if (args[0] != "show") {
                throw CommandError(std::string("usage: ") + kAchievementsUsage);
            }
            UI::ClickButtonAudio::PlayClickFeedback();
            controller.ShowAchievementsUI();
        }
        // Built on both paths: a bare "achievements" only lists, while "achievements show" opens
        // the screen first and then lists.
        ordered_json list = ordered_json::array();
        for (const auto& item : UI::GameServiceScreens::Achievements(service)) {
            // The entry keeps the same keys whether locked or not. A locked achievement has no
            // meaningful time, so unlockedAt becomes null instead of a number that could be
            // mistaken for one.
            list.push_back({{"achievement", item.constant},
                            {"title", item.title.term},
                            {"section", item.sectionType},
                            {"id", item.id},
                            {"unlocked", item.unlocked},
                            {"unlockedAt", item.unlocked ? ordered_json(item.unlockedAt) : nullptr},
                            {"unlockedText", item.unlockedText}});
        }
        // OpenScreen runs after any ShowAchievementsUI call, so "screen" tells whether the opening
        // has already taken effect. It stays null if neither service screen is visible at this
        // moment.
        return ordered_json{{"signedIn", controller.IsAuthenticated()},
                            {"player", service.PlayerName()},
                            {"achievements", std::move(list)},
                            {"screen", OpenScreen()}};
    });

    console.Add("leaderboard", kLeaderboardUsage, [&service](const Arguments& args) {
        Console::ExpectCount(args, 0, 1, kLeaderboardUsage);
        GameServicesController& controller = GameServices();
        if (args.size() == 1) {
            if (args[0] != "show") {
                throw CommandError(std::string("usage: ") + kLeaderboardUsage);
            }
            UI::ClickButtonAudio::PlayClickFeedback();
            controller.ShowLeaderboardUI();
        }
        // Keeps the order in which BestScores returns the entries; the rank comes from the item
        // and is not counted here.
        ordered_json best = ordered_json::array();
        for (const auto& item : UI::GameServiceScreens::BestScores(service)) {
            best.push_back({{"rank", item.rank},
                            {"score", item.score},
                            {"at", item.at},
                            {"atText", item.atText}});
        }
        // nextReportIn is the full reporting period minus the progress made in it: with a period
        // of 60 and a progress of 45 it would be 15. "score" is the controller's current value,
        // while "best" comes from the local service, so the two can differ.
        return ordered_json{
            {"signedIn", controller.IsAuthenticated()},
            {"player", service.PlayerName()},
            {"leaderboard", controller.IdOf(GameServicesController::leaderboard_top_devils)},
            {"score", controller.Score()},
            {"nextReportIn",
             GameServicesController::sendScoreTime - controller.sendScoreTimeProcess()},
            {"best", std::move(best)},
            {"screen", OpenScreen()}};
    });

    console.Add("notifications", kNotificationsUsage,
                [&engine, &notifications](const Arguments& args) {
                    Console::ExpectCount(args, 0, 1, kNotificationsUsage);
                    if (args.size() == 1) {
                        // The controller is searched for only when an argument is given, so the
                        // plain listing also works before it exists. An unknown word and an absent
                        // controller both end in the usage error.
                        auto* controller = engine.FindFirstObjectByType<NotificationsController>();
                        if (args[0] != "test" || controller == nullptr) {
                            throw CommandError(std::string("usage: ") + kNotificationsUsage);
                        }
                        controller->SendNotification(
                            NotificationsController::NotificationType::DevelopmentNotification);
                    }
                    // Read once, before the loop, so the fireIn values share one reference time
                    // and can be compared with each other. It is also read after a test
                    // notification was sent, so that entry is measured from a later moment.
                    const double now = engine.clocks().WallUnixSeconds();
                    ordered_json scheduled = ordered_json::array();
                    for (const auto& entry : notifications.Scheduled()) {
                        const auto& n = entry.notification;
                        // fireIn is rounded to whole seconds: a fireTime of 1060.0 at 1000.4 gives
                        // 59.6, shown as 60. Once the time has passed it turns negative, so 990.0
                        // at 1000.4 gives -10.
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
        // A presenter made for this one press; no settings view has to be open. The marks below
        // are read from the same object after the handler has run.
        UI::SettingsPresenter settings;
        const std::string& button = args[0];
        using Press = void (UI::SettingsPresenter::*)();
        // Maps a word to the member function run for it. The table is static, so it is built on
        // the first call and reused; it holds no state of a presenter. Matching is exact and
        // case-sensitive: "textSize" is found, "textsize" is not.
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
            {"bestValue", &UI::SettingsPresenter::OnButtonBestValue},
            {"language", &UI::SettingsPresenter::OnButtonLanguage},
        };
        for (const auto& [name, press] : buttons) {
            if (button == name) {
                // Played only after a name has matched, and before the handler, so an unknown
                // button makes no sound.
                UI::ClickButtonAudio::PlayClickFeedback();
                (settings.*press)();
                // The answer carries these three marks for any button, also for ones such as
                // "language" that are not among them.
                const UI::SettingsPresenter::OffMarks marks = settings.Marks();
                return ordered_json{{"pressed", button},
                                    {"marks",
                                     {{"soundsOff", marks.sounds},
                                      {"notificationsOff", marks.notifications},
                                      {"vibrationsOff", marks.vibrations}}}};
            }
        }
        // Reached only when no name matched, because a match returns from inside the loop.
        throw CommandError("no settings button \"" + button + "\"; usage: " + kPressUsage);
    });

    // The rating view's own buttons, pressed as a finger would.
    console.Add("rate", kRateUsage, [&console](const Arguments& args) {
        Console::ExpectCount(args, 0, 2, kRateUsage);
        // Fetched before the words are examined, so all forms of the command fail early without a
        // rating view. The lookup passes through the view manager and throws when there is none,
        // which is why the "show" branch can use the manager's instance without a null test.
        UI::RateGameView& view = RateView();
        if (args.size() == 1 && args[0] == "show") {
            Controllers::Project::CanvasController::Instance()->ChangeViewTo<UI::RateGameView>();
        } else if (args.size() == 2 && args[0] == "press") {
            // Element ids as PressElement expects them. The rate button lies in the panel without
            // a reward, the two claim buttons in the panel with one, and "nothanks" directly under
            // their shared parent.
            static const std::pair<const char*, const char*> buttons[] = {
                {"rate", "RateGameView/Panel/WithoutReward/ButtonRate"},
                {"nothanks", "RateGameView/Panel/ButtonNoThanks"},
                {"claim", "RateGameView/Panel/WithReward/ButtonClaim"},
                {"rateandclaim", "RateGameView/Panel/WithReward/ButtonRateAndClaim"},
            };
            const auto* button =
                std::find_if(std::begin(buttons), std::end(buttons),
                             [&](const auto& entry) { return args[1] == entry.first; });
            if (button == std::end(buttons)) {
                throw CommandError(std::string("usage: ") + kRateUsage);
            }
            // Gives a hint on how to proceed. PressElement still does its own checks on the
            // button, for instance when "claim" is asked for while the other panel is shown.
            if (!view.IsVisible()) {
                throw CommandError("the rating view is hidden; \"rate show\" first");
            }
            // In a window the tap works over the following frames, so the answer below can still
            // show the state before the press. Run a bare "rate" later to see the outcome.
            PressElement(console, button->second);
        } else if (!args.empty()) {
            // No words at all is the valid remaining case: it skips the branches and only reports.
            throw CommandError(std::string("usage: ") + kRateUsage);
        }
        const UI::RateGamePresenter& rate = view.presenter();
        return ordered_json{{"visible", view.IsVisible()},
                            {"reward", rate.ShowsReward()},
                            {"noReward", rate.ShowsNoReward()},
                            {"rewardText", Text(rate.RewardText())}};
    });
}

}  // namespace Brimvale
