/*
 * Runs a whole meal as one routine: claim a place, walk, sit, eat, stand up and leave. The claim
 * is the IsBusy flag on the table's place, shared with other clients' runs, so it is set before
 * the first wait and given back by an exit handler. The client, seat and tray are held through
 * handles and tested again after waits, since the scene can change meanwhile. An early return
 * after the claim relies on that handler for the cleanup.
 */
#include "agents/catalogue/UseRestaurantTableAction.h"

#include "agents/ClientAgent.h"
#include "agents/PartialItems.h"
#include "agents/catalogue/ActionSupport.h"
#include "agents/props/RestaurantTable.h"
#include "platform/anim/Animator.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

using Brimvale::Components::AgentItem;
using Brimvale::Components::PartialItems;
using Place = RestaurantTable::Point;

namespace {

// Picks a table first and a place second, so tables with a free place weigh the same: with 1 free
// place at one table and 3 at another, each table has a chance of 1 in 2. Returns null when none
// is free.
Place* ClaimFreePlace(const std::vector<platform::Ref<RestaurantTable>>& tables) {
    std::vector<RestaurantTable*> candidates;
    for (const auto& table : tables) {
        if (table && table->HasFreeAnyPlace()) {
            candidates.push_back(table.Get());
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    RestaurantTable* table = candidates[static_cast<size_t>(
        platform::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
    Place* place = table->GetRandomFreePoint();
    // Marked busy before returning, with no wait since the check, so another run cannot claim the
    // same place.
    place->IsBusy = true;
    return place;
}

// The tray on the table, holding what the client carried.
void LayTray(platform::GameObject& tray, const ClientAgent& client) {
    // Detached with its pose kept, so the tray stays put if its former parent moves.
    tray.transform().SetParent(nullptr, true);
    const AgentItem* carried = client.LastUsedItem();
    auto* food = tray.GetComponent<PartialItems>();
    // Without a carried item that has partial items, the tray shows the food it already had.
    if (food != nullptr && carried != nullptr && carried->partialItems != nullptr) {
        food->SetActiveObjectsFromOtherReference(*carried->partialItems);
    }
    tray.SetActive(true);
}

platform::Tween Hop(ClientAgent& client, const platform::Transform& to) {
    return ActionSupport::Tweens(client).Jump(client.transform(), to.position(),
                                              UseRestaurantTableAction::kHopHeight, 1,
                                              UseRestaurantTableAction::kHopSeconds);
}

platform::Routine Run(platform::Ref<ClientAgent> client,
                      std::vector<platform::Ref<RestaurantTable>> tables, std::string state) {
    Place* claimed = ClaimFreePlace(tables);
    if (claimed == nullptr) {
        co_await platform::NextFrame();
        co_return;
    }
    const platform::Ref<Place> place(claimed);
    // The parent is remembered now, because LayTray detaches the tray later.
    const ActionSupport::WeakTransform trayParent(
        claimed->tableTray != nullptr ? claimed->tableTray->transform().parent() : nullptr);
    const ActionSupport::WeakTransform tray(
        claimed->tableTray != nullptr ? &claimed->tableTray->transform() : nullptr);
    // Captured by reference below, so it must be declared before the handler and outlive it.
    bool trayDown = false;
    // Give back the place (and the tray, if it is down) however the routine ends.
    ActionSupport::OnRoutineExit release([place, tray, trayParent, &trayDown] {
        // A tray that was never laid is left alone.
        if (platform::Transform* plate = tray.Get(); plate != nullptr && trayDown) {
            plate->SetParent(trayParent.Get(), true);
            plate->gameObject().SetActive(false);
        }
        if (Place* at = place.Get()) {
            at->IsBusy = false;
        }
    });

    const ActionSupport::WeakTransform standAt(claimed->destinationTransform);
    const ActionSupport::WeakTransform sitAt(claimed->sitTransform);
    // The place is already claimed here; returning lets the exit handler free it.
    if (standAt.Get() == nullptr || sitAt.Get() == nullptr) {
        co_await platform::NextFrame();
        co_return;
    }
    co_await ActionSupport::WalkAtRest(client, standAt.Get()->position());
    if (!client || sitAt.Get() == nullptr) {
        co_return;
    }
    ActionSupport::ClearPath(*client);
    ActionSupport::SetNavigationEnabled(*client, false);
    ActionSupport::Tweens(*client).Rotate(client->transform(), sitAt.Get()->rotation(),
                                          UseRestaurantTableAction::kHopSeconds,
                                          platform::AxisConstraint::Y);
    // The turn started above takes as long as this hop, so one wait serves both.
    const platform::Tween sitDown = Hop(*client, *sitAt.Get());
    co_await sitDown;
    if (!client) {
        co_return;
    }

    ActionSupport::SetCarryLayerWeight(*client, 0.0f);
    client->SetCurrentActiveItem(AgentItem::ItemType::None);
    if (platform::Transform* plate = tray.Get()) {
        LayTray(plate->gameObject(), *client);
        trayDown = true;
    }
    ActionSupport::CrossFade(*client, state);
    const platform::Ref<platform::Animator> animator(client->ClientAnimator());
    // The start is awaited first, because the crossfade may not have reached the state yet and the
    // second wait could otherwise end too early.
    co_await ActionSupport::WaitForStateToStart(animator, state);
    co_await ActionSupport::WaitForStateToStop(animator, state);
    if (!client || standAt.Get() == nullptr) {
        co_return;
    }
    const platform::Tween standUp = Hop(*client, *standAt.Get());
    co_await standUp;
    if (!client) {
        co_return;
    }

    ActionSupport::SetCarryLayerWeight(*client, 1.0f);
    // Run by hand here, so the table's tray is hidden and the place free before the client shows
    // its own tray.
    release.Run();
    client->SetCurrentActiveItem(AgentItem::ItemType::RestaurantTray);
    ActionSupport::SetNavigationEnabled(*client, true);
    co_await platform::NextFrame();
}

}  // namespace

void UseRestaurantTableAction::Configure(platform::FieldReader& fields) {
    fields.References("restaurantTables", restaurantTables_);
    fields.Field("animatorStateName", animatorStateName_);
}

platform::Routine UseRestaurantTableAction::GetActionEnumerator(ClientAgent& agent) {
    // The stored raw pointers become references that can be tested, so ClaimFreePlace skips tables
    // that have gone.
    return Run(&agent,
               std::vector<platform::Ref<RestaurantTable>>(restaurantTables_.begin(),
                                                           restaurantTables_.end()),
               animatorStateName_);
}

}  // namespace Modules::Tessel::Actions
