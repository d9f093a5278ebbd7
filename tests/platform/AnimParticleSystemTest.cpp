/*
 * Checks how long a ParticleSystem counts as playing, stepping an engine in quarter-second frames,
 * and how its settings are validated. Playing and emitting are separate states: start delay and
 * lingering particles count as playing although nothing is emitted. Play and Stop act on the
 * component itself and, unless told otherwise, on the systems of active child objects, while
 * activating or deactivating an object starts or clears its system. The last test needs no engine,
 * because it only configures a bare component from JSON and reads the error thrown.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/content/ContentError.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TestEngine.h"

namespace {

using platform::ParticleSystem;
using platform::ParticleSystemStopBehavior;

class AnimParticleSystemTest : public ::testing::Test {
protected:
    // Returns a stopped, one-shot system for a test to start itself. The default lifetime of 0
    // leaves no particles behind, so playing then ends together with the duration.
    ParticleSystem& Add(platform::GameObject& object, float duration, float delay,
                        float lifetime = 0.0f) {
        auto& particles = object.AddComponent<ParticleSystem>();
        // This only affects later activations; the Stop below deals with the play that adding the
        // component may already have caused.
        particles.SetPlayOnAwake(false);
        particles.SetLoop(false);
        particles.SetDuration(duration);
        particles.SetStartDelay(delay);
        particles.SetStartLifetime(lifetime);
        // Added to an active object it has already played on awake.
        particles.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        return particles;
    }
    void Frames(int count) { world.Frames(count, 0.25); }

    testsupport::TestEngine world;
    platform::AnimationSystem& animation = world.engine().Facility<platform::AnimationSystem>();
    platform::GameObject& effect = world.Create("effect");
};

TEST_F(AnimParticleSystemTest, PlaysOverItsDelayAndDuration) {
    ParticleSystem& particles = Add(effect, 1.0f, 0.5f);
    EXPECT_FALSE(particles.IsPlaying());
    particles.Play();
    EXPECT_TRUE(particles.IsPlaying());
    // Two frames use up exactly the 0.5 s delay, during which time() stays at 0. The next three
    // count as 0.75 s of the duration, and one more completes the full second.
    Frames(2);
    EXPECT_TRUE(particles.IsPlaying());  // still in its start delay
    EXPECT_FLOAT_EQ(particles.time(), 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(particles.time(), 0.75f);
    EXPECT_TRUE(particles.IsPlaying());
    Frames(1);
    EXPECT_FALSE(particles.IsPlaying());

    particles.SetLoop(true);
    particles.Play();
    // Ten seconds is ten times the duration, so only looping can keep it playing.
    Frames(40);
    EXPECT_TRUE(particles.IsPlaying());
}

TEST_F(AnimParticleSystemTest, StopBehavioursDecideWhetherParticlesLinger) {
    struct Case {
        ParticleSystemStopBehavior behavior;
        bool playingAfterStop;
    };
    // Both behaviours end emission at once. They differ in the particles already out, which live
    // for 0.5 s: StopEmitting keeps the system playing until they are gone, StopEmittingAndClear
    // removes them immediately.
    for (const Case& c : {Case{ParticleSystemStopBehavior::StopEmitting, true},
                          Case{ParticleSystemStopBehavior::StopEmittingAndClear, false}}) {
        ParticleSystem& particles = Add(world.Create(), 5.0f, 0.0f, 0.5f);
        particles.Play();
        Frames(1);
        particles.Stop(true, c.behavior);
        EXPECT_FALSE(particles.IsEmitting());
        EXPECT_EQ(particles.IsPlaying(), c.playingAfterStop);
        // Two frames equal the 0.5 s lifetime, so by now the lingering particles have expired too.
        Frames(2);
        EXPECT_FALSE(particles.IsPlaying());
    }

    // Stopped during its delay it has nothing to leave behind.
    ParticleSystem& delayed = Add(world.Create(), 5.0f, 1.0f, 0.5f);
    delayed.Play();
    Frames(1);
    delayed.Stop();
    EXPECT_FALSE(delayed.IsPlaying());
}

TEST_F(AnimParticleSystemTest, ChildrenFollowUnlessLeftOut) {
    ParticleSystem& root = Add(effect, 1.0f, 0.0f);
    platform::GameObject& spark = world.Create("spark");
    spark.transform().SetParent(&effect.transform());
    ParticleSystem& child = Add(spark, 1.0f, 0.0f);
    platform::GameObject& hidden = world.Create("hidden");
    hidden.transform().SetParent(&effect.transform());
    ParticleSystem& inactive = Add(hidden, 1.0f, 0.0f);
    // Deactivated after its system was added, so that the root's Play has an inactive child to
    // pass over.
    hidden.SetActive(false);

    root.Play(false);
    EXPECT_TRUE(root.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    // The root is playing already, but the call still goes down to the children.
    root.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_FALSE(inactive.IsPlaying());
    // The first argument says whether children are included, so here the child plays on.
    root.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    // The root has stopped by now, yet Stop still reaches the child. With a lifetime of 0 the
    // child has nothing to linger for and ends at once.
    root.Stop();
    EXPECT_FALSE(child.IsPlaying());

    // Play on awake: on every activation; deactivation clears.
    child.SetPlayOnAwake(true);
    spark.SetActive(false);
    spark.SetActive(true);
    EXPECT_TRUE(child.IsPlaying());
    spark.SetActive(false);
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(AnimParticleSystemTest, ReducedMotionEmitsFewerParticlesForTheSameTime) {
    ParticleSystem& particles = Add(effect, 1.0f, 0.0f);
    EXPECT_EQ(particles.emissionScale(), 1.0f);
    world.engine().SetReducedMotion(true);
    particles.Play();
    EXPECT_EQ(particles.emissionScale(), ParticleSystem::reducedMotionEmission);
    // 0.75 s of a 1 s effect: fewer particles must not shorten the time it counts as playing.
    Frames(3);
    EXPECT_TRUE(particles.IsPlaying()) << "the effect keeps its length";
}

}  // namespace

namespace {

TEST(ParticleLookTest, BadLookFieldsFailNamingTheField) {
    struct Case {
        const char* fields;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"rate": -1})", "field 'rate': must be a number of 0 or more"},
        {R"({"spread": 1.5})", "field 'spread': must be between 0 and 1"},
        {R"({"burst": 5000})", "field 'burst': must be between 0 and 1000"},
        {R"({"color": "gold"})", "field 'color': 'gold' is not a colour"},
    };
    // Each text breaks one field, and the expected fragment names that field and its rule.
    // ADD_FAILURE is reached only when Configure accepts the text, and it does not end the loop,
    // so one accepted case does not hide the others.
    for (const Case& c : cases) {
        const nlohmann::json fields = nlohmann::json::parse(c.fields);
        platform::FieldReader reader(fields, "templates/Client.json: object 'pay'");
        ParticleSystem particles;
        try {
            particles.Configure(reader);
            ADD_FAILURE() << "accepted " << c.fields;
        } catch (const platform::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
