/*
 * These helpers take a client from a chosen target to the end of its service, around lookups that
 * answer null or false when there is no registry. FollowToService carries the flow: frame by frame
 * it polls StillHeadingFor and IsReady, sends the demon, then watches the spot's busy state. It
 * holds client and spot as Refs and reads them again after a suspension, because either may be
 * destroyed in between.
 */
#include "agents/routing/RoutingUtil.h"

#include <cstdint>

#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/ResortStats.h"
#include "agents/demons/DemonAgent.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"

using Brimvale::Controllers::Gameplay::SectionsController;
using Modules::Tessel::ProgressableObjective;

namespace {

// Reports are filed and cleared under this same id, so both must go through here.
uint64_t StuckId(const ClientAgent& client) {
    return client.gameObject().instanceId();
}

// Whether the client is still on its way to `spot` (or being served there). A client whose
// model was replaced has moved to the new model's spot at its stand: `spot` follows it.
bool StillHeadingFor(ClientAgent& client, platform::Ref<ProgressableObjective>& spot) {
    ProgressableObjective* at = spot.Get();
    if (at == nullptr) {
        return false;
    }
    // Being served counts whatever the client's target is by now, so this test comes before those
    // on the target.
    if (at->IsBusy(client)) {
        return true;
    }
    ProgressableObjective* target = client.ProgressableTarget();
    if (target == at) {
        return true;
    }
    if (target == nullptr) {
        // The spot's before-queue action is still running.
        return client.PotentialProgressableTarget() == at;
    }
    // Both conditions are needed: a new target in the same section while the old spot is still in
    // use is a real change of queue and ends the wait. Writing to spot updates the caller's Ref,
    // so its later checks look at the new spot.
    if (at->IsMarkedUnused() && target->ParentSection() == at->ParentSection()) {
        spot = target;
        return true;
    }
    return false;
}

bool IsReady(ClientAgent& client, ProgressableObjective& spot, RoutingUtil::SendDemonWhen when) {
    // Chosen also accepts the actual target, since the client may have passed from potential to
    // actual between two polls.
    return when == RoutingUtil::SendDemonWhen::Joined
               ? spot.ContainsClientAgent(client)
               : client.PotentialProgressableTarget() == &spot ||
                     client.ProgressableTarget() == &spot;
}

}  // namespace

SectionsController* RoutingUtil::Registry() {
    return SectionsController::Instance();
}

RoutingUtil::Objective* RoutingUtil::AsObjective(
    Modules::Tessel::IProgressableObjective* objective) {
    return dynamic_cast<Objective*>(objective);
}

bool RoutingUtil::IsSectionBought(Brimvale::Data::SectionType type) {
    const SectionsController* registry = Registry();
    const auto* section = registry != nullptr ? registry->GetSectionByType(type) : nullptr;
    return section != nullptr && section->IsBought();
}

RoutingUtil::Objective* RoutingUtil::GetProgressableObjective(Brimvale::Data::SectionType type,
                                                              bool forceRandom) {
    const SectionsController* registry = Registry();
    return registry != nullptr ? AsObjective(registry->GetProgressableObjective(type, forceRandom))
                               : nullptr;
}

void RoutingUtil::SendDemon(ClientAgent& client, bool isExitFromPark) {
    if (DemonAgent* demon = client.ClientDemonAgent()) {
        demon->SetDemonDestinationToClientObjective(client, isExitFromPark);
    }
}

bool RoutingUtil::IsGone(const platform::Ref<ClientAgent>& client) {
    const ClientAgent* agent = client.Get();
    return agent == nullptr || !agent->gameObject().activeInHierarchy();
}

void RoutingUtil::ReportStuck(const ClientAgent& client, const std::string& state) {
    if (Brimvale::ResortStats* stats = Brimvale::ResortStats::Current()) {
        stats->ReportStuck(StuckId(client), "client", state);
    } else {
        // Without stats this warns on each call, so retrying callers keep their own flag to report
        // once.
        platform::log::Warning("Client '{}' is stuck: {}", client.gameObject().name(), state);
    }
}

void RoutingUtil::ClearStuck(const ClientAgent& client) {
    if (Brimvale::ResortStats* stats = Brimvale::ResortStats::Current()) {
        stats->ClearStuck(StuckId(client));
    }
}

platform::Routine RoutingUtil::FollowToService(platform::Ref<ClientAgent> client,
                                               platform::Ref<Objective> spot, SendDemonWhen when) {
    for (;;) {
        co_await platform::NextFrame();
        ClientAgent* agent = client.Get();
        if (agent == nullptr || !StillHeadingFor(*agent, spot)) {
            co_return;
        }
        // The spot is not null here: StillHeadingFor has just returned true, which it does only
        // with a live spot.
        if (IsReady(*agent, *spot.Get(), when)) {
            SendDemon(*agent, false);
            break;
        }
    }
    // Reserved or served there, then free again.
    for (bool served = false;;) {
        co_await platform::NextFrame();
        ClientAgent* agent = client.Get();
        if (agent == nullptr) {
            co_return;
        }
        // Once served is true the heading checks stop, so a new target given during the service
        // does not end the wait. If IsBusy reads false, true, true, false on successive frames,
        // served turns true on the second, the loop ends on the fourth and the routine on the
        // fifth.
        if (!served) {
            if (!StillHeadingFor(*agent, spot)) {
                co_return;
            }
            served = spot.Get()->IsBusy(*agent);
        } else if (Objective* at = spot.Get(); at == nullptr || !at->IsBusy(*agent)) {
            break;
        }
    }
    co_await platform::NextFrame();
}

platform::Routine RoutingUtil::WhileClientPresent(platform::Ref<platform::Component> owner,
                                                  platform::Routine work,
                                                  platform::Ref<ClientAgent> client) {
    platform::Component* host = owner.Get();
    // With no owner or client the work is dropped without being started.
    if (host == nullptr || IsGone(client)) {
        co_return;
    }
    const platform::RoutineHandle running = host->StartRoutine(std::move(work));
    platform::WaitUntil over([running, client] { return !running.IsRunning() || IsGone(client); });
    co_await over;
    // Reached on either outcome; it is what ends the work when the client went first.
    running.Stop();
}
