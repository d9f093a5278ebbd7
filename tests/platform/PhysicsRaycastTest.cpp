/*
 * Checks ray queries against box and sphere colliders, the rays made from screen points, ray and
 * plane meetings, and the reading of collider fields. Shapes are placed so that hit distances can
 * be worked out by hand from centre and half size, and most checks compare with a small tolerance.
 * The Physics queries take no engine argument; they are expected to find the colliders of the test
 * engine alive at that moment. Tables drive the larger tests, with an empty optional standing for
 * a miss.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Plane.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::BoxCollider;
using platform::LayerMask;
using platform::Physics;
using platform::Ray;
using platform::SphereCollider;

// The failure text prints both vectors after the label, because a bare distance would not show
// which component is off or which table row failed.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class PhysicsRaycastTest : public testing::Test {
protected:
    // With the default size of 2 the faces lie 1 from the centre, so a box at z = 15 is met at 14
    // by a ray from the origin along z.
    BoxCollider& Box(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(2.0f),
                     int layer = 0) {
        platform::GameObject& object = world.Create(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    SphereCollider& Sphere(const char* name, glm::vec3 position, float radius) {
        platform::GameObject& object = world.Create(name);
        object.transform().SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }
    static std::vector<float> Distances(const std::vector<platform::RaycastHit>& hits) {
        std::vector<float> distances;
        for (const auto& hit : hits) {
            distances.push_back(hit.distance);
        }
        return distances;
    }

    testsupport::TestEngine world;
};

// Every row gets its own engine, so a collider from one row cannot be hit in the next.
TEST(PhysicsRaycastShapesTest, RaysHitTurnedAndScaledShapes) {
    struct Case {
        const char* name;
        bool sphere;
        glm::vec3 euler;  // degrees
        glm::vec3 scale;
        glm::vec3 center;
        glm::vec3 size;  // x is the radius of a sphere
        Ray ray;
        std::optional<float> distance;
        glm::vec3 normal;
    };
    // Each component of a unit vector halfway between two axes, about 0.707.
    const float diagonal = std::sqrt(0.5f);
    // Starting at z = -10, a surface at z = -1 is 9 away; the distances below follow from this.
    const Ray alongZ({0, 0, -10}, {0, 0, 1});
    const glm::vec3 one(1.0f);
    // The turned long box lays its length of 4 along z, so its face is 2 before the centre and the
    // distance 8. Stretching gives a depth of 6 and 10 - 3 = 7. The offset centre swings from z =
    // -2 to 2, putting the near face at 1.5 and the hit at 11.5. On the diagonal the start is
    // sqrt(200), about 14.14, from the centre, less the half size 1. A sphere scaled by 1, 3, 1
    // has radius 3, so 7.
    const Case cases[] = {
        {"plain box", false, {}, one, {}, {2, 2, 2}, alongZ, 9.0f, {0, 0, -1}},
        {"long box turned across the ray",
         false,
         {0, 90, 0},
         one,
         {},
         {4, 1, 1},
         alongZ,
         8.0f,
         {0, 0, -1}},
        {"stretched box", false, {}, {1, 1, 6}, {}, {1, 1, 1}, alongZ, 7.0f, {0, 0, -1}},
        {"offset centre turns with the box",
         false,
         {0, 180, 0},
         one,
         {0, 0, -2},
         {1, 1, 1},
         alongZ,
         11.5f,
         {0, 0, -1}},
        {"box met face on along a diagonal",
         false,
         {0, 45, 0},
         one,
         {},
         {2, 2, 2},
         Ray({-10, 0, -10}, {1, 0, 1}),
         std::sqrt(200.0f) - 1.0f,
         {-diagonal, 0, -diagonal}},
        {"ray beside a box", false, {}, one, {3, 0, 0}, {2, 2, 2}, alongZ, std::nullopt, {}},
        {"sphere", true, {}, one, {}, {1, 0, 0}, alongZ, 9.0f, {0, 0, -1}},
        {"sphere takes the largest scale",
         true,
         {},
         {1, 3, 1},
         {},
         {1, 0, 0},
         alongZ,
         7.0f,
         {0, 0, -1}},
        {"sphere with a raised centre",
         true,
         {},
         one,
         {0, 2, 0},
         {1, 0, 0},
         Ray({0, 2, -10}, {0, 0, 1}),
         9.0f,
         {0, 0, -1}},
        {"sphere grazed from above",
         true,
         {},
         one,
         {},
         {1, 0, 0},
         Ray({0, 1.5f, -10}, {0, 0, 1}),
         std::nullopt,
         {}},
        {"ray from inside a sphere", true, {}, one, {}, {20, 0, 0}, alongZ, std::nullopt, {}},
        {"ray from inside a box", false, {}, one, {}, {30, 30, 30}, alongZ, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        testsupport::TestEngine world;
        platform::GameObject& object = world.Create(c.name);
        object.transform().SetLocalEulerAngles(c.euler);
        object.transform().SetLocalScale(c.scale);
        if (c.sphere) {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.SetCenter(c.center);
            sphere.SetRadius(c.size.x);
        } else {
            auto& box = object.AddComponent<BoxCollider>();
            box.SetCenter(c.center);
            box.SetSize(c.size);
        }
        const auto hit = Physics::Raycast(c.ray);
        // Fatal on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.name;
        if (hit) {
            EXPECT_NEAR(hit->distance, *c.distance, 1e-4f) << c.name;
            ExpectNear(hit->normal, c.normal, c.name);
            ExpectNear(hit->point, c.ray.GetPoint(*c.distance), c.name);
            EXPECT_EQ(hit->gameObject, &object) << c.name;
            EXPECT_EQ(hit->collider, object.GetComponent<platform::Collider>()) << c.name;
        }
        // Shortening the reach to just under the hit, 8.99 for a hit at 9, must turn it into a
        // miss. Rows without a hit are asked again with 99.99.
        EXPECT_FALSE(Physics::Raycast(c.ray, c.distance.value_or(100.0f) - 0.01f).has_value())
            << c.name << ": the hit lies beyond maxDistance";
    }
}

// Three unit boxes stand in line on layers 0, 3 and 8, so the name of the first one hit tells
// which colliders the query considered.
TEST_F(PhysicsRaycastTest, MasksAndSwitchedOffCollidersAreSkipped) {
    BoxCollider& near = Box("near", {0, 0, 5}, glm::vec3(1), 0);
    BoxCollider& middle = Box("middle", {0, 0, 10}, glm::vec3(1), 3);
    Box("far", {0, 0, 15}, glm::vec3(1), 8);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    // Turns a miss into "none", so that hits and misses can be compared in the same way.
    auto first = [&](LayerMask mask) {
        const auto hit = Physics::Raycast(ray, Physics::kInfinity, mask);
        return hit ? hit->gameObject->name() : std::string("none");
    };
    EXPECT_EQ(first(LayerMask::Everything()), "near");
    EXPECT_EQ(first(LayerMask::Layer(3)), "middle");
    EXPECT_EQ(first(LayerMask::Of({3, 8})), "middle");
    // Excluding layers 0 and 3 leaves layer 8, where the far box is.
    EXPECT_EQ(first(~LayerMask::Of({0, 3})), "far");
    EXPECT_EQ(first(LayerMask::Nothing()), "none");
    // Layer 40 must match nothing. If the number wrapped round at 32 it would become 8 and hit the
    // far box.
    EXPECT_EQ(first(LayerMask::Layer(40)), "none");

    // Switching off the object and disabling just the collider are separate routes out of the
    // query, and both must take effect without a frame being run.
    near.gameObject().SetActive(false);
    EXPECT_EQ(first(LayerMask::Everything()), "middle");
    middle.SetEnabled(false);
    EXPECT_EQ(first(LayerMask::Everything()), "far");
    EXPECT_EQ(first(LayerMask::Layer(3)), "none");
    near.gameObject().SetActive(true);
    middle.SetEnabled(true);
    EXPECT_EQ(first(LayerMask::Layer(3)), "middle");
    // A layer changed after the collider was switched on counts at once.
    middle.gameObject().SetLayer(8);
    EXPECT_EQ(first(LayerMask::Layer(3)), "none");

    // Placed in front of the near box, so the trigger is the first hit by default and ignoring
    // triggers uncovers the box behind it.
    BoxCollider& trigger = Box("trigger", {0, 0, 2}, glm::vec3(1));
    trigger.SetIsTrigger(true);
    EXPECT_EQ(first(LayerMask::Everything()), "trigger");
    EXPECT_EQ(Physics::Raycast(ray, Physics::kInfinity, LayerMask::Everything(),
                               platform::QueryTriggerInteraction::Ignore)
                  ->gameObject->name(),
              "near");
}

TEST_F(PhysicsRaycastTest, RaycastAllSortsByDistanceAndLinecastStopsAtTheSegmentEnd) {
    // Created out of distance order, so creation order cannot pass for sorting. The box aside
    // spans x from 4 to 6 and is missed by a ray at x = 0.
    Box("far", {0, 0, 15});
    Sphere("near", {0, 0, 5}, 1.0f);
    Box("middle", {0, 0, 10});
    Box("aside", {5, 0, 10});
    EXPECT_EQ(Distances(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})),
              std::vector<float>({4.0f, 9.0f, 14.0f}));
    EXPECT_EQ(Distances(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 10.0f)),
              std::vector<float>({4.0f, 9.0f}));
    // A zero direction yields an empty result instead of a hit at distance 0.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());

    struct Case {
        glm::vec3 start;
        glm::vec3 end;
        std::optional<float> distance;
    };
    // Along z the sphere fills 4 to 6, the middle box 9 to 11 and the far box 14 to 16. From z =
    // 20 the far box is therefore 4 away, and the stretch from 7 to 8.5 lies in a gap.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 3.9f}, std::nullopt},  // ends short of the sphere
        {{0, 0, 0}, {0, 0, 4.0f}, 4.0f},          // ends on its surface
        {{0, 0, 0}, {0, 0, 50.0f}, 4.0f},
        {{0, 0, 20}, {0, 0, 0}, 4.0f},  // from the other side: the far box first
        {{0, 0, 7}, {0, 0, 8.5f}, std::nullopt},
        {{0, 0, 7}, {0, 0, 7}, std::nullopt},  // an empty segment
    };
    for (const Case& c : cases) {
        const auto hit = Physics::Linecast(c.start, c.end);
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.start.z << " -> " << c.end.z;
        if (hit) {
            EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
        }
    }
}

TEST_F(PhysicsRaycastTest, ScreenPointsOfAnOrthographicViewLookingDown) {
    // 10 by 20 world units on a 100 by 200 pixel screen; screen right is world -x, up is +z.
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 10, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    // The near plane is 0.5 below the eye at y = 10, which puts the ray origins at y = 9.5.
    const glm::mat4 projection = glm::ortho(-5.0f, 5.0f, -10.0f, 10.0f, 0.5f, 100.0f);
    const glm::vec2 screen(100, 200);
    struct Case {
        glm::vec2 pixel;
        glm::vec3 origin;
    };
    // Pixel rows count from the bottom. Pixel (75, 150) lies halfway from the centre to the right
    // and top edges, 2.5 and 5 units, which is x = -2.5 and z = 5 in the world.
    const Case cases[] = {
        {{50, 100}, {0, 9.5f, 0}},
        {{0, 0}, {5, 9.5f, -10}},
        {{100, 200}, {-5, 9.5f, 10}},
        {{75, 150}, {-2.5f, 9.5f, 5}},
    };
    for (const Case& c : cases) {
        const Ray ray = platform::ScreenPointToRay(projection * view, c.pixel, screen);
        const std::string what = std::to_string(c.pixel.x) + "," + std::to_string(c.pixel.y);
        ExpectNear(ray.origin, c.origin, what);
        ExpectNear(ray.direction, {0, -1, 0}, what);
    }

    // Picking through the screen: a box on the ground under the upper right quarter.
    Box("kiosk", {-2.5f, 0, 5}, glm::vec3(1));
    const auto picked =
        Physics::Raycast(platform::ScreenPointToRay(projection * view, {75, 150}, screen));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->gameObject->name(), "kiosk");
    // The top of the box is at y = 0.5 and the ray starts at 9.5, hence 9. Pixel (25, 50) is the
    // mirrored point at x = 2.5, z = -5, where nothing stands.
    EXPECT_NEAR(picked->distance, 9.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(platform::ScreenPointToRay(projection * view, {25, 50}, screen))
                     .has_value());

    // Perspective rays start at the near plane and spread from the eye.
    const glm::mat4 perspective = glm::perspective(glm::radians(60.0f), 0.5f, 1.0f, 100.0f);
    const Ray centre = platform::ScreenPointToRay(perspective * view, {50, 100}, screen);
    ExpectNear(centre.origin, {0, 9, 0}, "perspective centre");
    ExpectNear(centre.direction, {0, -1, 0}, "perspective centre");
    const Ray corner = platform::ScreenPointToRay(perspective * view, {100, 200}, screen);
    // A perspective ray lies on the line through the eye, so the direction from the eye to its
    // origin must equal its own direction.
    const glm::vec3 fromEye = glm::normalize(corner.origin - glm::vec3(0, 10, 0));
    ExpectNear(corner.direction, fromEye, "perspective corner");

    // A screen without area and a matrix without an inverse give no usable ray; callers can tell
    // by IsValid.
    EXPECT_FALSE(platform::ScreenPointToRay(projection * view, {1, 1}, {0, 0}).IsValid());
    EXPECT_FALSE(platform::ScreenPointToRay(glm::mat4(0.0f), {1, 1}, screen).IsValid());
}

TEST(PhysicsPlaneTest, RaysMeetPlanesOnlyInFront) {
    const platform::Plane ground({0, 1, 0}, 0.0f);
    // The signed distance is the normal dot the point plus the second argument. This plane thus
    // lies at y = 10 facing down, and the point at y = 4 gets -4 + 10 = 6.
    const platform::Plane top({0, -1, 0}, 10.0f);
    EXPECT_EQ(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0})), 10.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0})).has_value());  // above the horizon
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0})).has_value());  // parallel
    // Climbing 10 along (0, 1, 1) also covers 10 in z, so the distance is sqrt(200), measured in
    // world units although the direction was not given at unit length.
    EXPECT_NEAR(*top.Raycast(Ray({0, 0, 0}, {0, 1, 1})), std::sqrt(200.0f), 1e-4f);
    EXPECT_EQ(top.GetDistanceToPoint({0, 4, 0}), 6.0f);
}

TEST(PhysicsColliderTest, ReadsItsFieldsAndRefusesBadOnes) {
    const nlohmann::json good =
        nlohmann::json::parse(R"({"center": [0, 1, 0], "size": [2, 3, 4], "isTrigger": true})");
    platform::FieldReader reader(good, "scenes/Test.json: object 'shore'");
    // The collider belongs to no game object here, so Configure has to work before it is attached.
    BoxCollider box;
    box.Configure(reader);
    EXPECT_EQ(box.Center(), glm::vec3(0, 1, 0));
    EXPECT_EQ(box.Size(), glm::vec3(2, 3, 4));
    EXPECT_TRUE(box.IsTrigger());

    struct Case {
        bool sphere;
        const char* fields;
        const char* fragment;
    };
    // Each row has a single bad field. The fragment may stand anywhere in the message, which
    // leaves the surrounding text free to change.
    const Case cases[] = {
        {false, R"({"size": [1, -1, 1]})", "field 'size': extents must be finite"},
        {false, R"({"center": [1, 1]})", "field 'center'"},
        {true, R"({"radius": -0.5})", "field 'radius': must be finite and not negative"},
        {true, R"({"isTrigger": "yes"})", "field 'isTrigger': expected a boolean"},
    };
    for (const Case& c : cases) {
        const nlohmann::json fields = nlohmann::json::parse(c.fields);
        platform::FieldReader bad(fields, "scenes/Test.json: object 'shore'");
        try {
            if (c.sphere) {
                SphereCollider().Configure(bad);
            } else {
                BoxCollider().Configure(bad);
            }
            // Reached when Configure did not throw. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "accepted " << c.fields;
        } catch (const platform::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
