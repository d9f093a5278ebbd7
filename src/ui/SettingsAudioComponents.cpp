/*
 * Enters the settings, audio and service component types into the registry it is given, each under
 * its class name without the namespace. It is one of the group functions RegisterGameComponents
 * calls, and it keeps no state.
 */
#include "ui/SettingsAudioComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/AudioLoopsOnStart.h"
#include "ui/audio/ClickButtonAudio.h"
#include "ui/audio/SoundCues.h"
#include "ui/services/GameServiceScreenViews.h"
#include "ui/services/RateGameView.h"
#include "ui/services/CloudSaveCompareView.h"
#include "ui/services/CloudSaveCompareViewItem.h"
#include "ui/services/ServicesBridge.h"
#include "ui/settings/SettingsController.h"
#include "ui/settings/SettingsView.h"

namespace Brimvale {

void RegisterSettingsAudioComponents(platform::ComponentRegistry& registry) {
    // The two controllers live in the Controllers namespace, the other types here in UI.
    registry.Register<Controllers::SettingsController>("SettingsController");
    registry.Register<Controllers::AudioController>("AudioController");
    registry.Register<UI::AudioLoopsOnStart>("AudioLoopsOnStart");
    registry.Register<UI::ClickButtonAudio>("ClickButtonAudio");
    registry.Register<UI::SoundCues>("SoundCues");
    registry.Register<UI::ServicesBridge>("ServicesBridge");
    registry.Register<UI::SettingsView>("SettingsView");
    registry.Register<UI::RateGameView>("RateGameView");
    // Row and item types are registered beside the views they belong to, because content has to be
    // able to name them as well.
    registry.Register<UI::AchievementsView>("AchievementsView");
    registry.Register<UI::AchievementRowView>("AchievementRowView");
    registry.Register<UI::LeaderboardView>("LeaderboardView");
    registry.Register<UI::ScoreRowView>("ScoreRowView");
    registry.Register<UI::CloudSaveCompareView>("CloudSaveCompareView");
    registry.Register<UI::CloudSaveCompareViewItem>("CloudSaveCompareViewItem");
}

}  // namespace Brimvale
