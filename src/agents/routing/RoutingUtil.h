#pragma once
// What the routing actions share: the registry lookups they need as agent types, sending the
// client's demon after it, following a client until it has been served at a spot, and the
// report of clients that find nowhere to go.

#include <string>

#include "data/SectionType.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

class ClientAgent;

namespace platform {
class Component;
}

namespace Modules::Tessel {
class IProgressableObjective;
class ProgressableObjective;
}  // namespace Modules::Tessel

namespace Brimvale::Controllers::Gameplay {
class SectionsController;
}

class RoutingUtil {
public:
    using Objective = Modules::Tessel::ProgressableObjective;

    static Brimvale::Controllers::Gameplay::SectionsController* Registry();
    static Objective* AsObjective(Modules::Tessel::IProgressableObjective* objective);
    // A section of the type exists in the registry and is bought.
    static bool IsSectionBought(Brimvale::Data::SectionType type);
    // The spot of the type with the fewest clients (random with forceRandom); null without one.
    static Objective* GetProgressableObjective(Brimvale::Data::SectionType type, bool forceRandom);

    // Sends the client's demon after it; nothing for a client without a demon.
    static void SendDemon(ClientAgent& client, bool isExitFromPark);

    // Destroyed, or released to its pool.
    static bool IsGone(const platform::Ref<ClientAgent>& client);

    // The client found no target: logged once and counted as stuck until cleared.
    static void ReportStuck(const ClientAgent& client, const std::string& state);
    static void ClearStuck(const ClientAgent& client);

    enum class SendDemonWhen { Chosen, Joined };
    // Sends the demon once the client has chosen the spot (or joined its queue), then ends one
    // frame after the client has been served there. A client whose model is replaced while it
    // waits is followed to its new spot; one that leaves the spot otherwise (a queue change, a
    // new target) ends the wait at once.
    static platform::Routine FollowToService(platform::Ref<ClientAgent> client,
                                             platform::Ref<Objective> spot, SendDemonWhen when);

    // Runs `work` on `owner` and ends when it has ended or when the client is gone, stopping it
    // then: navigation waits never end for a walker that was released.
    static platform::Routine WhileClientPresent(platform::Ref<platform::Component> owner,
                                                platform::Routine work,
                                                platform::Ref<ClientAgent> client);
};
