/*
 * Builds interface trees inside a test engine and finds their elements and components by path.
 * Build remembers each root it makes, At searches those roots, and Get and CanvasRect go through
 * At, so a tree has to be built before anything is looked up. A wrong path or a missing component
 * throws with the path in its message.
 */
#pragma once
// An engine with the toolkit's components and a tree built from a JSON description, for the
// toolkit's tests: `world.Build(R"({...})")`, then look elements up by path.

#include <nlohmann/json.hpp>

#include <string>

#include "platform/display/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace testsupport {

class UiTestWorld {
public:
    UiTestWorld() { platform::ui::RegisterUiComponents(test.registry()); }

    platform::GameObject& Build(const std::string& json) {
        platform::SceneBuilder builder(test.engine(), test.scene(), "test.json");
        platform::GameObject& root = builder.Build(nlohmann::json::parse(json), nullptr);
        builder.Finish();
        // These pointers do not own the objects, so a built root must stay alive as long as paths
        // are looked up.
        roots.push_back(&root);
        return root;
    }
    // "Root/Child/Grandchild", the first part naming a built root.
    platform::GameObject& At(const std::string& path) {
        // Roots are searched in the order they were built; if two hold the same path, the earlier
        // one wins.
        for (platform::GameObject* root : roots) {
            if (platform::GameObject* found = platform::ui::UiQuery::Find(*root, path)) {
                return *found;
            }
        }
        throw std::runtime_error("no element " + path);
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = At(path).GetComponent<T>();
        if (component == nullptr) {
            throw std::runtime_error("no such component on " + path);
        }
        return *component;
    }
    platform::ui::Rect CanvasRect(const std::string& path) {
        // Brings the layout up to date first, so changes made since the last frame show in the
        // rectangle.
        ui().Update();
        return Get<platform::ui::RectTransform>(path).CanvasRect();
    }
    void SetScreen(int width, int height) {
        test.engine().Facility<platform::Screen>().SetSize(width, height);
    }
    platform::ui::UiSystem& ui() { return test.engine().Facility<platform::ui::UiSystem>(); }
    void Frame() { test.Frame(); }

    TestEngine test;
    std::vector<platform::GameObject*> roots;
};

}  // namespace testsupport
