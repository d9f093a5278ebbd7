#pragma once
// Sits the client down to eat at a free place of one of the tables. With every place taken it
// ends after one frame and changes nothing. Otherwise it claims a random free place of a random
// table with one, walks there at rest, hops onto the seat (height 0.5, 0.2 s) facing along
// it, puts its tray down (the table's tray takes the food of the client's last item), plays
// the eating state until it has played through, hops back, picks up a RestaurantTray and frees
// the place; then one frame. A client taken away meanwhile frees the place and the tray too.
//
// Content ("UseRestaurantTableAction"): "restaurantTables" (ids of objects with a
// RestaurantTable), "animatorStateName" (the eating state; it needs a way out).

#include <string>
#include <vector>

#include "agents/BehaviourAction.h"

class RestaurantTable;

namespace Modules::Tessel::Actions {

class UseRestaurantTableAction : public BehaviourAction {
public:
    static constexpr float kHopHeight = 0.5f;
    static constexpr float kHopSeconds = 0.2f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    std::vector<RestaurantTable*> restaurantTables_;
    std::string animatorStateName_;
};

}  // namespace Modules::Tessel::Actions
