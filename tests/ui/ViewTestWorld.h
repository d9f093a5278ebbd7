#pragma once
// The game's component types on a bare engine with tweens, and a scene built from JSON, for
// tests of views and flow actions. Views of the tests' own types join the registry.

#include <nlohmann/json.hpp>

#include <string>

#include "core/EventsController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiQuery.h"
#include "support/TestEngine.h"
#include "ui/GameComponents.h"

namespace testsupport {

class ViewTestWorld {
public:
    ViewTestWorld() {
        Brimvale::EventsController::Reset();
        Brimvale::RegisterGameComponents(test.registry());
        test.engine().Facility<platform::TweenSystem>();
    }
    ~ViewTestWorld() { Brimvale::EventsController::Reset(); }

    platform::GameObject& Build(const std::string& json) {
        platform::SceneBuilder builder(test.engine(), test.scene(), "test.json");
        platform::GameObject& root = builder.Build(nlohmann::json::parse(json), nullptr);
        builder.Finish();
        return root;
    }
    platform::GameObject& At(platform::GameObject& root, const std::string& path) {
        platform::GameObject* found = platform::ui::UiQuery::Find(root, path);
        if (found == nullptr) {
            throw std::runtime_error("no object " + path);
        }
        return *found;
    }
    void Frames(int count) { test.Frames(count); }
    void Seconds(double seconds) { test.Frames(static_cast<int>(seconds * 30.0 + 0.5)); }
    int64_t frame() { return test.engine().time().frameCount; }

    TestEngine test;
};

}  // namespace testsupport
