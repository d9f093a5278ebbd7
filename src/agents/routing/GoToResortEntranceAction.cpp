/*
 * The routine looks up the entrance spot afresh on each pass, makes the first one it finds the
 * client's target and leaves the rest to FollowToService. The client is read again through its Ref
 * after each pause, and the routine ends if it has been destroyed. A local flag keeps the stuck
 * report to one per run.
 */
#include "agents/routing/GoToResortEntranceAction.h"

#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/routing/RoutingUtil.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine GoToEntrance(platform::Ref<ClientAgent> client) {
    bool reported = false;
    for (;;) {
        ClientAgent* agent = client.Get();
        if (agent == nullptr) {
            co_return;
        }
        ProgressableObjective* entrance =
            RoutingUtil::GetProgressableObjective(Brimvale::Data::SectionType::ParkEntrance, false);
        if (entrance != nullptr) {
            // Cleared just when this run made the report, before the client gets its target.
            if (reported) {
                RoutingUtil::ClearStuck(*agent);
            }
            agent->SetProgressableObjective(entrance, false);
            co_await RoutingUtil::FollowToService(client, entrance,
                                                  RoutingUtil::SendDemonWhen::Joined);
            co_return;
        }
        if (!reported) {
            reported = true;
            RoutingUtil::ReportStuck(*agent, "no park entrance");
        }
        co_await platform::WaitForSeconds(1.0);
    }
}

}  // namespace

platform::Routine GoToResortEntranceAction::GetActionEnumerator(ClientAgent& agent) {
    return GoToEntrance(&agent);
}

}  // namespace Modules::Tessel::Actions
