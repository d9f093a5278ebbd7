/*
 * Owns the registry, the content and the engine of one small world. Objects are added through
 * Create, and engine time is moved by Frame and Frames, so a test decides exactly how many steps
 * its components see.
 */
#pragma once
// A bare engine with an empty scene, for tests of the engine layer and single components.

#include <filesystem>
#include <memory>

#include "platform/content/ContentLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"

namespace testsupport {

class TestEngine {
public:
    explicit TestEngine(std::filesystem::path contentRoot = BRIMVALE_CONTENT_DIR);

    platform::Engine& engine() { return *engine_; }
    platform::Scene& scene() { return *scene_; }
    platform::ComponentRegistry& registry() { return registry_; }
    platform::SimulatedClocks& clocks() { return *clocks_; }
    platform::GameObject& Create(const char* name = "object") {
        return scene_->CreateGameObject(name);
    }

    void Frame(double seconds = 1.0 / 30.0) { engine_->Step(seconds); }
    void Frames(int count, double seconds = 1.0 / 30.0) {
        for (int i = 0; i < count; ++i) {
            engine_->Step(seconds);
        }
    }

private:
    // The engine is built from the registry and the content, and is declared after them so that it
    // is destroyed first.
    platform::ComponentRegistry registry_;
    platform::ContentLibrary content_;
    // Borrowed: the engine is given ownership of the clocks, so this must not be deleted here.
    platform::SimulatedClocks* clocks_;
    std::unique_ptr<platform::Engine> engine_;
    platform::Scene* scene_;
};

}  // namespace testsupport
