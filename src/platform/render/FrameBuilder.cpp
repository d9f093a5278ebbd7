/*
 * Refills a RenderFrame for one moment: the main camera's view, mesh instances grouped by shape,
 * material and blend, and particles worked out afresh from their emission's age. Build empties the
 * frame, stops early without a camera, and otherwise adds the primitives, sorts the opaque batches
 * and adds the particles. Sorting relies on each batch holding one top height per instance in the
 * same order. No particle state is kept between frames, because a hash of system, particle index
 * and salt gives back the same random numbers.
 */
#include "platform/render/FrameBuilder.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include "platform/anim/ParticleSystem.h"
#include "platform/display/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"

namespace platform {
namespace {

// Enough for a thick puff; a system asking for more shows its first ones.
constexpr int kMaximumParticlesPerSystem = 256;

// The counter is shared by the whole process and atomic, so two passes get different stamps even
// on different threads.
uint64_t NextStamp() {
    static std::atomic<uint64_t> stamp{0};
    return ++stamp;
}

// Glow and Shadow are blended and Lava is opaque at any alpha. Lit and Unlit go by alpha, and the
// limit of 0.999 keeps a value just under 1 opaque.
BatchBlend BlendOf(RenderMaterial material, float alpha) {
    switch (material) {
        case RenderMaterial::Glow:
        case RenderMaterial::Shadow:
            return BatchBlend::Blended;
        case RenderMaterial::Lava:
            return BatchBlend::Opaque;
        case RenderMaterial::Lit:
        case RenderMaterial::Unlit:
            break;
    }
    return alpha < 0.999f ? BatchBlend::Blended : BatchBlend::Opaque;
}

// A fixed pseudo-random number in [0, 1) for particle `index` of emitter `seed`.
float Hash01(uint64_t seed, uint64_t index, uint64_t salt) {
    uint64_t x = seed * 0x9E3779B97F4A7C15ull ^ (index + 1) * 0xBF58476D1CE4E5B9ull ^
                 salt * 0x94D049BB133111EBull;
    x ^= x >> 31;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    // The 24 bits kept fit a float exactly, so the largest result is (2^24 - 1) / 2^24 and
    // rounding can't reach 1.
    return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

// The key orders by descending height, then by the original index, so equal heights keep their
// order; plain integers sort several times faster than (height, index) pairs.
uint64_t DescendingHeightKey(float top, uint32_t index) {
    uint32_t bits = std::bit_cast<uint32_t>(top);
    // Floats as unsigned integers in ascending order: negatives flip entirely, positives flip sign.
    bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    // Inverting puts the highest first: 2.0 becomes 0x3FFFFFFF and 1.0 becomes 0x407FFFFF in the
    // upper half. The index below makes each key unique, so the unstable std::sort still gives one
    // fixed order.
    return (static_cast<uint64_t>(~bits) << 32) | index;
}

}  // namespace

size_t RenderFrame::SceneDrawCalls() const {
    size_t calls = 0;
    for (const MeshBatch& batch : batches) {
        calls += batch.instances.empty() ? 0 : 1;
    }
    calls += additiveParticles.empty() ? 0 : 1;
    calls += blendedParticles.empty() ? 0 : 1;
    return calls;
}

void RenderFrame::SortOpaqueBatches() {
    for (MeshBatch& batch : batches) {
        if (batch.blend != BatchBlend::Opaque || batch.instances.size() < 2) {
            continue;
        }
        sortKeys_.resize(batch.instances.size());
        for (size_t i = 0; i < sortKeys_.size(); ++i) {
            sortKeys_[i] = DescendingHeightKey(batch.tops[i], static_cast<uint32_t>(i));
        }
        std::sort(sortKeys_.begin(), sortKeys_.end());
        sortedInstances_.resize(sortKeys_.size());
        for (size_t i = 0; i < sortKeys_.size(); ++i) {
            sortedInstances_[i] = batch.instances[static_cast<uint32_t>(sortKeys_[i])];
        }
        // Swapping hands the old storage to the scratch vector for the next batch. The tops are
        // not reordered, so they match the instances by index just until here, and a second sort
        // would need them refilled.
        batch.instances.swap(sortedInstances_);
    }
}

void FrameBuilder::Build(Engine& engine, const RenderWorld& world, RenderFrame& frame,
                         glm::ivec2 framebufferSize) {
    // Each slot gets its key back from its index, which has to mirror RenderFrame::BatchIndex.
    // With five materials, slot 13 is blend 1, material 6 % 5 = 1 and shape 6 / 5 = 1.
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        MeshBatch& batch = frame.batches[i];
        batch.instances.clear();
        batch.tops.clear();
        batch.blend = static_cast<BatchBlend>(i % 2);
        batch.material = static_cast<RenderMaterial>((i / 2) % kRenderMaterialCount);
        batch.shape = static_cast<PrimitiveShape>(i / 2 / kRenderMaterialCount);
    }
    frame.additiveParticles.clear();
    frame.blendedParticles.clear();
    frame.visibleRenderers = 0;
    frame.culledRenderers = 0;
    frame.time = engine.time().unscaledTime;
    frame.light = world.settings() != nullptr ? world.settings()->light() : LightSettings{};

    const Screen& screen = engine.Facility<Screen>();
    frame.view.screenWidth = screen.width();
    frame.view.screenHeight = screen.height();
    frame.view.framebufferWidth = framebufferSize.x;
    frame.view.framebufferHeight = framebufferSize.y;

    const Camera* camera = world.MainCamera();
    frame.drawScene = camera != nullptr;
    // Time, light and screen sizes are already set here, while the batches and particle lists stay
    // empty.
    if (camera == nullptr) {
        return;
    }
    frame.view.view = camera->viewMatrix();
    frame.view.projection = camera->projectionMatrix();
    const Transform& pose = camera->transform();
    frame.cameraPosition = pose.position();
    frame.cameraForward = pose.forward();
    frame.cameraRight = pose.right();
    frame.cameraUp = pose.up();

    const Frustum frustum(frame.view.projection * frame.view.view);
    AddPrimitives(world, frustum, frame);
    frame.SortOpaqueBatches();
    for (const ParticleSystem* system : world.particleSystems()) {
        if (system->HasVisibleParticles()) {
            AddParticles(*system, frustum, frame);
        }
    }
}

void FrameBuilder::AddPrimitives(const RenderWorld& world, const Frustum& frustum,
                                 RenderFrame& frame) {
    const uint64_t stamp = NextStamp();
    for (const PrimitiveRenderer* renderer : world.primitives()) {
        const glm::vec4& color = renderer->Color();
        if (color.a <= 0.0f) {
            continue;
        }
        const glm::mat4& objectToWorld = renderer->transform().WorldMatrixAt(stamp);
        // The test below sums all six values because NaN or infinity in one of them can't cancel
        // out to a finite total, so one check is enough.
        const Bounds bounds = renderer->BoundsUnder(objectToWorld);
        // A broken transform (a scale of infinity, a position of NaN) draws nothing.
        if (!std::isfinite(bounds.center.x + bounds.center.y + bounds.center.z + bounds.extents.x +
                           bounds.extents.y + bounds.extents.z) ||
            !frustum.Intersects(bounds)) {
            ++frame.culledRenderers;
            continue;
        }
        ++frame.visibleRenderers;
        const RenderMaterial material = renderer->Material();
        MeshBatch& batch = frame.batches[RenderFrame::BatchIndex(renderer->Shape(), material,
                                                                 BlendOf(material, color.a))];
        batch.tops.push_back(bounds.center.y + bounds.extents.y);
        MeshInstance& instance = batch.instances.emplace_back();
        // Translating on the right of the matrix applies the offset in the object's own space, so
        // it turns and scales with the object.
        instance.model = glm::translate(objectToWorld, renderer->Offset());
        instance.size = glm::vec4(renderer->Size(), 0.0f);
        instance.color = color;
    }
}

void FrameBuilder::AddParticles(const ParticleSystem& system, const Frustum& frustum,
                                RenderFrame& frame) {
    const ParticleLook& look = system.look();
    const ParticleEmission emission = system.Emission();
    const float lifetime = emission.lifetime;
    if (lifetime <= 0.0f) {
        return;
    }
    const glm::vec3 origin = system.transform().position();
    // Bounds a particle's travel along one axis, plus its size: 1.4 is the top speed factor used
    // below (0.6 + 0.8), and the start scatter is at most the radius each way. With radius 1,
    // speed 2, gravity 10, size 0.5 and lifetime 2 that is 1 + 5.6 + 20 + 0.5 = 27.1.
    const float reach = look.radius + look.speed * 1.4f * lifetime +
                        0.5f * std::abs(look.gravity) * lifetime * lifetime +
                        std::max(look.size, look.endSize);
    if (!frustum.Intersects(Bounds{origin, glm::vec3(reach)})) {
        return;
    }
    auto& into = look.additive ? frame.additiveParticles : frame.blendedParticles;
    const uint64_t seed = system.gameObject().instanceId();
    int emitted = 0;
    auto add = [&](uint64_t index, double born) {
        const double age = emission.age - born;
        if (age < 0.0 || age >= lifetime || emitted >= kMaximumParticlesPerSystem) {
            return;
        }
        ++emitted;
        const auto a = static_cast<float>(age);
        const float t = a / lifetime;
        // A direction on the cap around +y that `spread` opens up to the whole sphere.
        const float cosine = 1.0f - Hash01(seed, index, 1) * look.spread * 2.0f;
        // A spread of 0 gives cosine 1, straight up, and a spread of 1 reaches down towards -1.
        // The clamp keeps the root real when rounding or a larger spread takes the cosine past
        // that.
        const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
        const float around = glm::two_pi<float>() * Hash01(seed, index, 2);
        const glm::vec3 direction(sine * std::cos(around), cosine, sine * std::sin(around));
        const float speed = look.speed * (0.6f + 0.8f * Hash01(seed, index, 3));
        const glm::vec3 start =
            origin + glm::vec3(Hash01(seed, index, 4) - 0.5f, Hash01(seed, index, 5) - 0.5f,
                               Hash01(seed, index, 6) - 0.5f) *
                         (2.0f * look.radius);
        const glm::vec3 position =
            start + direction * speed * a - glm::vec3(0.0f, 0.5f * look.gravity * a * a, 0.0f);
        const float size =
            glm::mix(look.size, look.endSize, t) * (0.75f + 0.5f * Hash01(seed, index, 7));
        into.push_back({glm::vec4(position, size), glm::mix(look.color, look.endColor, t)});
    };
    // Rate: particle k is born k / rate seconds after the emission began, while it emitted.
    if (look.rate > 0.0f) {
        // Older particles are dead, so counting starts at the first one still alive. At age 5.03
        // with rate 10, lifetime 2 and emission still running, k goes from ceil(30.3) = 31 to
        // floor(50.3) = 50. The 1e-9 leaves out a particle due just as emission stops: after 1
        // second the last is 9, not 10.
        const double firstBorn = std::max(0.0, emission.age - lifetime);
        const auto first = static_cast<uint64_t>(std::ceil(firstBorn * look.rate));
        const auto last = static_cast<uint64_t>(std::floor(
            std::min(emission.age, std::max(0.0, emission.emittedFor - 1e-9)) * look.rate));
        for (uint64_t k = first; k <= last && emitted < kMaximumParticlesPerSystem; ++k) {
            add(k, static_cast<double>(k) / look.rate);
        }
    }
    // Bursts: at the start of each cycle of the duration that is still alive.
    if (look.burst > 0) {
        const double cycle = system.loop() && system.duration() > 0.0f ? system.duration() : 0.0;
        const double latest = std::min(emission.age, emission.emittedFor);
        const double newest = cycle > 0.0 ? std::floor(latest / cycle) * cycle : 0.0;
        // Walks back from the newest burst: with cycle 2, age 5, lifetime 3.5 and emission still
        // running, it adds those born at 4 and 2 and stops at 0, whose age is 5.
        for (double born = newest; born >= 0.0 && emission.age - born < lifetime;
             born -= (cycle > 0.0 ? cycle : 1.0)) {
            const auto cycleIndex = static_cast<uint64_t>(cycle > 0.0 ? born / cycle : 0.0);
            for (int i = 0; i < look.burst; ++i) {
                // The offset and the step of 1000 per cycle give bursts other random numbers than
                // rate particles with indices under a million. Both kinds share the cap of 256 and
                // rate particles come first, so a full stream leaves bursts no room.
                add(1000000 + cycleIndex * 1000 + static_cast<uint64_t>(i), born);
            }
            if (cycle <= 0.0) {
                break;
            }
        }
    }
}

}  // namespace platform
