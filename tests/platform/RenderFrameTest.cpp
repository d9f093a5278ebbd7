/*
 * Checks the way from scene objects to the data a frame is drawn from: the primitive meshes, the
 * batches and particles that FrameBuilder collects, and the camera's mapping between world and
 * screen. The fixture holds one engine, a camera looking at the origin and a single frame that
 * Build fills again on each call. Its tests set up a scene, call Build and then read the frame, so
 * a change to the scene shows only after another Build.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/display/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::BatchBlend;
using platform::PrimitiveRenderer;
using platform::PrimitiveShape;
using platform::RenderFrame;
using platform::RenderMaterial;

TEST(PrimitiveMeshTest, EveryMeshFitsTheUnitBoxAndFacesOutwards) {
    // Casting the index to a shape relies on the shapes being numbered from 0 without gaps.
    for (int i = 0; i < platform::kPrimitiveShapeCount; ++i) {
        const auto shape = static_cast<PrimitiveShape>(i);
        const std::string name(platform::PrimitiveShapeName(shape));
        const platform::PrimitiveMesh& mesh = platform::MeshOf(shape);
        ASSERT_FALSE(mesh.indices.empty()) << name;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
        for (const platform::MeshVertex& v : mesh.vertices) {
            // The unit box reaches from -0.5 to 0.5 on each axis; the extra 1e-4 allows for
            // rounding.
            EXPECT_LE(glm::max(glm::max(std::abs(v.position.x), std::abs(v.position.y)),
                               std::abs(v.position.z)),
                      0.5f + 1e-4f)
                << name;
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
        }
        // Each triangle winds counter-clockwise (right-handed) seen from the side its vertex
        // normals point to, so one front-face rule culls every back face.
        // Convex shapes also face away from their centre.
        const bool convex = shape != PrimitiveShape::Torus && shape != PrimitiveShape::Plane;
        // Bad triangles are counted and not asserted one by one, so a mesh wound the wrong way
        // gives one failure per shape.
        int wrong = 0;
        int inward = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const auto& a = mesh.vertices[mesh.indices[t]];
            const auto& b = mesh.vertices[mesh.indices[t + 1]];
            const auto& c = mesh.vertices[mesh.indices[t + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise:
            // (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Its length is twice the triangle's area, so
            // a value near zero means there is no usable direction to test.
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(face) < 1e-7f) {
                continue;  // a pole's sliver
            }
            // The sum of the three normals stands for the side the triangle should face, even
            // where smooth shading makes them differ. A perpendicular face counts as wrong too.
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) {
                ++wrong;
            }
            const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            // The inner wall of a torus rightly faces its centre, which is why this check is
            // limited to convex shapes. The small negative margin tolerates rounding.
            if (convex && glm::dot(face, centroid) < -1e-6f) {
                ++inward;
            }
        }
        EXPECT_EQ(wrong, 0) << name;
        EXPECT_EQ(inward, 0) << name;
    }
}

class FrameBuilderTest : public testing::Test {
protected:
    FrameBuilderTest() {
        // Matches the size handed to FrameBuilder in Build, so the camera and the frame agree on
        // the aspect.
        world.engine().Facility<platform::Screen>().SetSize(100, 200);
        platform::GameObject& eye = world.Create("camera");
        eye.transform().SetPosition({0, 10, -10});
        eye.transform().LookAt(glm::vec3(0));
        camera = &eye.AddComponent<platform::Camera>();
        // The view is 10 units tall and, at an aspect of 100/200, 5 units wide. Props within a
        // unit or so of the origin are in view, while one at x = 500 is far outside.
        camera->SetOrthographicSize(5);
    }

    // Adds an object with one renderer and returns the renderer, so a test can go on to change or
    // disable it. The defaults give an opaque, white, lit box.
    PrimitiveRenderer& Primitive(glm::vec3 at, PrimitiveShape shape = PrimitiveShape::Box,
                                 glm::vec4 color = glm::vec4(1.0f),
                                 RenderMaterial material = RenderMaterial::Lit) {
        platform::GameObject& object = world.Create("prop");
        object.transform().SetPosition(at);
        auto& renderer = object.AddComponent<PrimitiveRenderer>();
        renderer.SetShape(shape);
        renderer.SetColor(color);
        renderer.SetMaterial(material);
        return renderer;
    }

    // Returns the fixture's own frame, the one Count reads. A later Build changes what an earlier
    // returned reference shows.
    const RenderFrame& Build() {
        platform::FrameBuilder::Build(
            world.engine(), world.engine().Facility<platform::RenderWorld>(), frame, {100, 200});
        return frame;
    }

    // Batches sit in one flat array, where each combination of shape, material and blend has its
    // own index.
    size_t Count(PrimitiveShape shape, RenderMaterial material, BatchBlend blend) const {
        return frame.batches[RenderFrame::BatchIndex(shape, material, blend)].instances.size();
    }

    testsupport::TestEngine world;
    platform::Camera* camera = nullptr;
    RenderFrame frame;
};

TEST_F(FrameBuilderTest, VisibleRenderersLandInOneBatchPerShapeAndMaterial) {
    Primitive({0, 0, 0});
    Primitive({1, 0, 0});
    Primitive({0, 0, 1}, PrimitiveShape::Sphere);
    // An alpha below 1 moves the sphere out of the opaque batch into a blended one, so the two
    // spheres need two draws.
    Primitive({0, 1, 0}, PrimitiveShape::Sphere, {1, 1, 1, 0.5f});
    Primitive({0, 1, 0}, PrimitiveShape::Plane, {0, 0, 0, 0.4f}, RenderMaterial::Shadow);
    Primitive({0, 1, 0}, PrimitiveShape::Box, {1, 1, 1, 0.0f});  // invisible: not drawn at all
    Primitive({500, 0, 0});                                      // far off screen
    PrimitiveRenderer& hidden = Primitive({0, 0, 0});
    hidden.SetEnabled(false);
    // Switches off the whole object, where the line above disables only the renderer; neither may
    // be drawn.
    Primitive({0, 0, 0}).gameObject().SetActive(false);

    Build();
    EXPECT_TRUE(frame.drawScene);
    EXPECT_EQ(Count(PrimitiveShape::Box, RenderMaterial::Lit, BatchBlend::Opaque), 2u);
    EXPECT_EQ(Count(PrimitiveShape::Sphere, RenderMaterial::Lit, BatchBlend::Opaque), 1u);
    EXPECT_EQ(Count(PrimitiveShape::Sphere, RenderMaterial::Lit, BatchBlend::Blended), 1u);
    EXPECT_EQ(Count(PrimitiveShape::Plane, RenderMaterial::Shadow, BatchBlend::Blended), 1u);
    // Two boxes, two spheres and the plane. The transparent, disabled and inactive props count
    // neither as visible nor as culled; only the far box is culled.
    EXPECT_EQ(frame.visibleRenderers, 5u);
    EXPECT_EQ(frame.culledRenderers, 1u);
    // One call per batch in use, not per object: opaque boxes, opaque spheres, blended spheres and
    // the shadow plane.
    EXPECT_EQ(frame.SceneDrawCalls(), 4u);

    hidden.SetEnabled(true);
    Build();
    EXPECT_EQ(Count(PrimitiveShape::Box, RenderMaterial::Lit, BatchBlend::Opaque), 3u);
}

TEST_F(FrameBuilderTest, InstancesCarryTheWorldPlacementSizeAndColour) {
    PrimitiveRenderer& renderer =
        Primitive({2, 0, 3}, PrimitiveShape::Cylinder, {0.2f, 0.4f, 0.6f, 1});
    renderer.SetSize({1, 3, 1});
    renderer.SetOffset({0, 1.5f, 0});
    // Scaling by 2 turns the offset (0, 1.5, 0) into (0, 3, 0), which puts the instance at (2, 3,
    // 3).
    renderer.transform().SetLocalScale(glm::vec3(2.0f));
    Build();
    const auto& instances =
        frame
            .batches[RenderFrame::BatchIndex(PrimitiveShape::Cylinder, RenderMaterial::Lit,
                                             BatchBlend::Opaque)]
            .instances;
    ASSERT_EQ(instances.size(), 1u);
    // The offset is in the object's own (scaled) axes.
    EXPECT_NEAR(glm::distance(glm::vec3(instances[0].model[3]), glm::vec3(2, 3, 3)), 0.0f, 1e-5f);
    // The size travels apart from the model matrix and stays unscaled here.
    EXPECT_EQ(glm::vec3(instances[0].size), glm::vec3(1, 3, 1));
    EXPECT_EQ(instances[0].color, glm::vec4(0.2f, 0.4f, 0.6f, 1));
    const platform::Bounds bounds = renderer.WorldBounds();
    // Extents are half sizes with the scale applied: (1, 3, 1) * 2 / 2 is (1, 3, 1) again.
    EXPECT_NEAR(glm::distance(bounds.extents, glm::vec3(1, 3, 1)), 0.0f, 1e-5f);
}

TEST_F(FrameBuilderTest, ASwitchedOffCameraDrawsNoScene) {
    Primitive({0, 0, 0});
    camera->SetEnabled(false);
    Build();
    EXPECT_FALSE(frame.drawScene);
    // The box is in view, so only the disabled camera can bring this to zero.
    EXPECT_EQ(frame.SceneDrawCalls(), 0u);
    camera->SetEnabled(true);
    Build();
    EXPECT_TRUE(frame.drawScene);
    EXPECT_EQ(frame.SceneDrawCalls(), 1u);
}

TEST_F(FrameBuilderTest, ParticlesLiveForTheirLifetimeAfterABurst) {
    world.engine().Facility<platform::AnimationSystem>();
    platform::GameObject& emitter = world.Create("coins");
    auto& particles = emitter.AddComponent<platform::ParticleSystem>();
    particles.SetPlayOnAwake(false);
    particles.SetLoop(false);
    // Emission stops after 0.2 s because looping is off, and each particle then lives 0.5 s. The
    // last ones are therefore gone by about 0.7 s.
    particles.SetDuration(0.2f);
    particles.SetStartLifetime(0.5f);
    platform::ParticleLook look;
    look.burst = 12;
    look.rate = 20;
    particles.SetLook(look);
    // The look is read when the system is enabled; enable it again with the new look.
    emitter.SetActive(false);
    emitter.SetActive(true);

    Build();
    EXPECT_TRUE(frame.additiveParticles.empty()) << "not playing yet";
    particles.Play();
    world.Frame(0.1);
    Build();
    // Three on top of the burst, where 20 * 0.1 is only 2: that is the count for one particle
    // every 0.05 s at 0, 0.05 and 0.1 s, with both ends included.
    EXPECT_EQ(frame.additiveParticles.size(), 12u + 3u) << "the burst and the first 0.1 s at 20/s";
    // Takes the clock to 1.6 s, well past the end of the last particle.
    world.Frames(15, 0.1);
    Build();
    EXPECT_TRUE(frame.additiveParticles.empty()) << "all of them outlived";
}

TEST(CameraTest, ScreenPointsRoundTripWithTheOriginTopLeft) {
    testsupport::TestEngine world;
    world.engine().Facility<platform::Screen>().SetSize(540, 960);
    platform::GameObject& eye = world.Create("camera");
    eye.transform().SetPosition({3, 10, -4});
    eye.transform().SetLocalEulerAngles({52, 20, 0});
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.SetOrthographicSize(16);

    for (const glm::vec3 world_point :
         {glm::vec3(3, 0, 4), glm::vec3(-5, 0, 20), glm::vec3(8, 2, 1)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world_point);
        const platform::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        const glm::vec3 along = world_point - ray.origin;
        // Taking away the part of the vector that runs along the ray leaves the point's distance
        // from the ray. This holds only for a direction of unit length, so the check covers that
        // as well.
        const glm::vec3 offRay = along - ray.direction * glm::dot(along, ray.direction);
        EXPECT_LT(glm::length(offRay), 1e-3f);
    }
    // Higher on the screen is farther up the ground (smaller y is the top).
    const glm::vec3 nearPoint = camera.WorldToScreenPoint({3, 0, 0});
    // Same x and height as the near point but 30 units farther along z, so the comparison is about
    // depth over the ground.
    const glm::vec3 farPoint = camera.WorldToScreenPoint({3, 0, 30});
    EXPECT_LT(farPoint.y, nearPoint.y);
    // The view is as tall as twice the orthographic size, whatever the screen.
    EXPECT_NEAR(camera.aspect(), 540.0f / 960.0f, 1e-6f);
}

}  // namespace
