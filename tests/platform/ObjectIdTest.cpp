// Object ids: unique in an engine, never reused, and the same in every run of the same scene.

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

// Returns the ids in creation order. The caller compares whole lists from two engines, so every
// run must create the same objects in the same sequence.
std::vector<uint64_t> BuildAndDestroy(testsupport::TestEngine& world) {
    std::vector<uint64_t> ids;
    platform::GameObject& parent = world.Create("parent");
    platform::GameObject& child = world.Create("child");
    child.transform().SetParent(&parent.transform(), false);
    ids.push_back(parent.instanceId());
    ids.push_back(child.instanceId());
    world.engine().Destroy(parent);
    // Lets the destruction finish before the next object is created, which is when a freed id
    // could be handed out again.
    world.Frame();
    ids.push_back(world.Create("after").instanceId());
    return ids;
}

TEST(ObjectId, CountsUpInCreationOrderPerEngineAndIsNeverReused) {
    testsupport::TestEngine first;
    const std::vector<uint64_t> ids = BuildAndDestroy(first);
    EXPECT_LT(ids[0], ids[1]);
    EXPECT_LT(ids[1], ids[2]) << "a destroyed object's id is not handed out again";

    testsupport::TestEngine second;
    // The first engine is still alive here, so equal ids show that the counter belongs to each
    // engine.
    EXPECT_EQ(BuildAndDestroy(second), ids) << "a new engine counts from the start again";
}

}  // namespace
