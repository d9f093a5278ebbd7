/*
 * Moves a push-ups box between containers in the client's model and its own base pose. Attaching
 * gathers the containers with the given name and parents the box to each in turn; detaching has
 * the box reset itself. Neither does anything to a box that is gone.
 */
#include "agents/catalogue/SetPushupBoxParentAction.h"

#include "agents/ClientAgent.h"
#include "agents/props/PushupsBox.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Modules::Tessel::Actions {

namespace {

// Depth first in hierarchy order, inactive objects included.
void CollectNamed(platform::Transform& at, const std::string& name,
                  std::vector<platform::Transform*>& found) {
    for (int i = 0; i < at.childCount(); ++i) {
        platform::Transform& child = at.GetChild(i);
        if (child.gameObject().name() == name) {
            found.push_back(&child);
        }
        // The search goes on below a match too: a container nested in another of the same name is
        // found after it, so the inner one ends up holding the box.
        CollectNamed(child, name, found);
    }
}

void AttachToContainers(PushupsBox& box, const ClientAgent& client, const std::string& name) {
    platform::Transform* model =
        client.transform().Find(SetPushupBoxParentAction::characterRendererName);
    // Without the model child the box keeps its present parent, as it does when no container
    // matches.
    if (model == nullptr) {
        return;
    }
    std::vector<platform::Transform*> containers;
    CollectNamed(*model, name, containers);
    // Collected first: re-parenting while walking would change the walk.
    for (platform::Transform* container : containers) {
        // Each call replaces the parent set before it; passing true keeps the world pose, so the
        // box does not jump.
        box.transform().SetParent(container, true);
    }
}

platform::Routine Run(platform::Ref<ClientAgent> client, platform::Ref<PushupsBox> box,
                      bool unparent, std::string containerName) {
    if (unparent) {
        if (box) {
            box->ResetTransformToBase();
        }
        // This path has no wait, so the routine ends in its first step, with or without a box.
        co_return;
    }
    if (box) {
        AttachToContainers(*box, *client, containerName);
    }
    co_await platform::NextFrame();
}

}  // namespace

void SetPushupBoxParentAction::Configure(platform::FieldReader& fields) {
    fields.Reference("box", box_);
    fields.Field("unparent", unparent_);
    fields.Field("backpackContainerName", backpackContainerName_);
}

platform::Routine SetPushupBoxParentAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, box_, unparent_, backpackContainerName_);
}

}  // namespace Modules::Tessel::Actions
