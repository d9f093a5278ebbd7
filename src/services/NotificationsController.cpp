/*
 * Schedules the away reminders when the application pauses and cancels them when it resumes.
 * OnApplicationPause asks SendNotification for three types in turn. That method takes the delay
 * from DelayOf and the text set from TextSetOf, picks a title and a description at random,
 * translates both and hands them to the service. Start registers the channel the reminders are
 * sent on. Pauses and resumes count only once PostEverythingLoaded has set isReadyToUse_, which is
 * not cleared again.
 */
#include "services/NotificationsController.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "core/ServiceLocator.h"
#include "platform/content/NameTable.h"
#include "platform/locale/Localization.h"
#include "platform/locale/TermKey.h"
#include "platform/log/Log.h"
#include "platform/services/NotificationService.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"
#include "services/IPlayerSwitches.h"
#include "services/IReminderFacts.h"

namespace Brimvale::Controllers {
namespace {

using Type = NotificationsController::NotificationType;

constexpr double kWithoutManager = 7200;
constexpr double kWithManager = 36000;
constexpr double kDay = 24 * 3600;
constexpr double kDevelopment = 30;
// The campaign's reminder comes this long before its bonus ends.
constexpr double kBeforeCampaignEnds = 30;

// The table's size is part of its type, so a new notification type needs a row here and a larger
// count.
constexpr platform::NameTable<Type, 4> kNames{{{
    {Type::NoMoreOfflineProfits, "NoMoreOfflineProfits"},
    {Type::After24Hours, "After24Hours"},
    {Type::EndOfAdCampaign, "EndOfAdCampaign"},
    {Type::DevelopmentNotification, "DevelopmentNotification"},
}}};

// The term set of the type: titles and texts are "Notification_<set>Title_<n>" and
// "Notification_<set>Description_<n>", n = 1..3.
// Every title and text of the three sets, declared for the content check.
std::vector<std::string> ReminderTermNames() {
    // Three sets, two parts and three numbers give 18 names, from
    // "Notification_NoMoreOfflineProfitsTitle_1" to "Notification_EndOfAdCampaignDescription_3".
    std::vector<std::string> names;
    for (const char* set : {"NoMoreOfflineProfits", "After24Hours", "EndOfAdCampaign"}) {
        for (const char* part : {"Title_", "Description_"}) {
            for (int n = 1; n <= 3; ++n) {
                names.push_back(std::string("Notification_") + set + part + std::to_string(n));
            }
        }
    }
    return names;
}
// Has to stand before kReminderTerms: variables of one source file are initialised from top to
// bottom, and the terms are built from these names.
const std::vector<std::string> kReminderTermNames = ReminderTermNames();
const std::vector<platform::TermKey> kReminderTerms(kReminderTermNames.begin(),
                                                    kReminderTermNames.end());

std::string_view TextSetOf(Type type) {
    switch (type) {
        case Type::NoMoreOfflineProfits:
            return "NoMoreOfflineProfits";
        case Type::EndOfAdCampaign:
            return "EndOfAdCampaign";
        // The development notification has no texts of its own and borrows the 24 hour set. With
        // no default branch, a compiler can warn when a new type is not handled here.
        case Type::After24Hours:
        case Type::DevelopmentNotification:
            break;
    }
    return "After24Hours";
}

}  // namespace

std::string_view NotificationTypeName(NotificationsController::NotificationType type) {
    return kNames.NameOf(type);
}

void NotificationsController::OnEnable() {
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &NotificationsController::OnPostEverythingLoaded);
}

// Removes exactly what OnEnable registered, so the event does not reach a disabled controller.
void NotificationsController::OnDisable() {
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &NotificationsController::OnPostEverythingLoaded);
}

void NotificationsController::Start() {
    platform::NotificationService* service = engine().services().notifications;
    if (service == nullptr) {
        platform::log::Warning("There is no notification service: no reminders are scheduled");
        return;
    }
    service->Initialize();
    service->RegisterChannel({channelId, "Main Channel", "Main Notifications", 3});
    // Clears what an earlier run scheduled; the resume branch cancels nothing until the resort has
    // loaded.
    service->CancelAll();
}

void NotificationsController::OnPostEverythingLoaded() {
    isReadyToUse_ = true;
}

void NotificationsController::OnApplicationPause(bool paused) {
    platform::NotificationService* service = engine().services().notifications;
    if (!isReadyToUse_ || service == nullptr) {
        return;
    }
    // Stands before the switch test, so pending reminders are cancelled on return even if
    // notifications have been switched off.
    if (!paused) {
        service->CancelAll();
        return;
    }
    const auto* switches = ServiceLocator<Services::IPlayerSwitches>::Instance();
    if (switches != nullptr && !switches->NotificationsEnabled()) {
        return;
    }
    SendNotification(Type::NoMoreOfflineProfits);
    SendNotification(Type::After24Hours);
    SendNotification(Type::EndOfAdCampaign);
}

double NotificationsController::DelayOf(NotificationType type) const {
    const double minimum = minimumSecondsToShowNotification;
    switch (type) {
        case Type::NoMoreOfflineProfits: {
            const auto* facts = ServiceLocator<Services::IReminderFacts>::Instance();
            // Without an answerer the level is 0, which gives 7200 seconds; from level 1 it is
            // 36000.
            const int level = facts != nullptr ? facts->OfflineManagerLevel() : 0;
            return std::max(minimum, level <= 0 ? kWithoutManager : kWithManager);
        }
        case Type::After24Hours:
            return kDay;
        case Type::EndOfAdCampaign: {
            const auto* campaign = ServiceLocator<Services::IAdCampaignBonusTime>::Instance();
            const double left = campaign != nullptr ? campaign->CurrentBonusTimeLeft() : 0.0;
            // Written as a negation so that NaN also counts as no campaign. The -1 makes
            // SendNotification skip the type.
            if (!(left > 0.0)) {
                return -1.0;
            }
            // Whole seconds left, less 30, and not below the minimum: 1000.7 left gives 1000 - 30
            // = 970.
            return std::max(minimum, std::trunc(left) - kBeforeCampaignEnds);
        }
        case Type::DevelopmentNotification:
            // Not raised to the 600 second minimum, so a trial does not have to wait ten minutes.
            return kDevelopment;
    }
    return -1.0;
}

bool NotificationsController::SendNotification(NotificationType type) {
    platform::NotificationService* service = engine().services().notifications;
    const double delay = DelayOf(type);
    if (service == nullptr || delay < 0.0) {
        return false;
    }
    const std::string set(TextSetOf(type));
    // Title and description are drawn separately, so title 1 can appear with description 3.
    const std::string title =
        "Notification_" + set + "Title_" + std::to_string(random_.Range(1, 4));
    const std::string text =
        "Notification_" + set + "Description_" + std::to_string(random_.Range(1, 4));
    // The service is given a moment, not a wait, so the delay is added to the wall clock's Unix
    // seconds.
    service->Send({Translate(title), Translate(text), smallIcon, largeIcon,
                   engine().clocks().WallUnixSeconds() + delay, channelId});
    return true;
}

std::string NotificationsController::Translate(const std::string& term) const {
    return engine().Facility<platform::Localization>().Get(term);
}

}  // namespace Brimvale::Controllers
