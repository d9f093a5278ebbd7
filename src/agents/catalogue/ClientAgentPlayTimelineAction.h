#pragma once
// Plays the timeline on this action's object with the client in it (a ride, a show). The
// client may first walk to the start locator; its path is cleared, its navigation switched
// off if asked, and it is attached to the locator, moved onto it over 0.2 s (or onto the mesh
// point nearest it, raised by the agent's base offset) and turned along it. The timeline's
// "agent" tracks are bound to the client; with a spot, the timeline's speed makes it last as
// long as the spot's service (never slower than authored with syncOnlyFaster). When it has
// played, the client is detached, its navigation switched on if asked, the locator put back
// where it was authored (the timeline may move it) and the timeline stopped.
//
// Content ("ClientAgentPlayTimelineAction", beside a PlayableDirector): "startLocator"
// (transform id), "goToStartLocatorBeforePlay" (false), "disableNavigationOnStart" (true),
// "enableNavigationOnFinish" (false), "useClosestPosition" (false),
// "tweenPosToLocatorOnStart" (true), "tweenLookAtLocatorDirectionOnStart" (true),
// "progressableObjective" (id of an object with a ProgressableObjective, optional),
// "syncOnlyFaster" (false). The timeline should not hold at its end ("wrapMode": "None").

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "agents/BehaviourAction.h"

namespace platform {
class PlayableDirector;
}

namespace Modules::Tessel {
class ProgressableObjective;
}

namespace Modules::Tessel::Actions {

class ClientAgentPlayTimelineAction : public BehaviourAction {
public:
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kClosestPositionRadius = 2.0f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    // The speed that fits the timeline into the spot's service: duration ÷ service time;
    // 1 without a spot or service time, and with syncOnlyFaster when that would slow it down.
    static double TimelineSpeed(double timelineDuration, float serviceTime, bool syncOnlyFaster);

    struct Settings {
        bool goToStartLocatorBeforePlay = false;
        bool disableNavigationOnStart = true;
        bool enableNavigationOnFinish = false;
        bool useClosestPosition = false;
        bool tweenPosToLocatorOnStart = true;
        bool tweenLookAtLocatorDirectionOnStart = true;
        bool syncOnlyFaster = false;
    };

protected:
    void Awake() override;

private:
    platform::Transform* startLocator_ = nullptr;
    ProgressableObjective* progressableObjective_ = nullptr;
    Settings settings_;
    glm::vec3 savedPosition_{0.0f};
    glm::quat savedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Modules::Tessel::Actions
