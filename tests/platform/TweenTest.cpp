/*
 * Runs tweens inside a test engine and checks what they have written after a known number of
 * frames. Each test starts tweens through the shared `tweens` facility, steps `world`, then reads
 * back the target or the tween's handle. Time moves only when a test steps frames, so expected
 * values can be worked out by hand from duration, ease and elapsed time. The tests cover motion,
 * delay, loops, completing and killing, lifetime of targets and owners, time scale, coroutines
 * that await a tween, and capacity.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "support/TestEngine.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Transform;
using platform::Tween;
using platform::TweenSystem;

constexpr double kFrame = 0.25;  // exact in binary, so tween times land on frame boundaries

// Every component has to differ by less than the tolerance, since glm's epsilonEqual compares with
// a strict less-than. A tolerance of zero would therefore fail even for equal vectors.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

std::string Text(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// Serves two roles: as an AlphaTarget it receives fades, and as a Component it has a lifetime the
// engine can end, so it can also stand as the owner of a tween. It starts at 1, so a fade to 0 has
// the full range to cover.
struct Fader : platform::Component, platform::AlphaTarget {
    float value = 1.0f;
    float alpha() const override { return value; }
    void SetAlpha(float alpha) override { value = alpha; }
};

class TweenTest : public ::testing::Test {
protected:
    // Four of these steps make one second, so `Frames(2)` is halfway through a 1 s tween.
    void Frames(int count) { world.Frames(count, kFrame); }

    // Must stay the first member: the ones below are initialised in declaration order and all draw
    // on it.
    testsupport::TestEngine world;
    TweenSystem& tweens = world.engine().Facility<TweenSystem>();
    platform::GameObject& object = world.Create("mover");
    Transform& transform = object.transform();
};

TEST_F(TweenTest, TransformTweensReachTheirEndValues) {
    struct Case {
        const char* name;
        std::function<Tween(TweenSystem&, Transform&)> start;
        std::function<glm::vec3(const Transform&)> read;
        // Chosen per row to tell the shape of the motion apart from a straight blend to `end`,
        // where the kind of tween allows it.
        glm::vec3 middle;  // after half of the 1 s, linear
        glm::vec3 end;
    };
    const auto position = [](const Transform& t) { return t.position(); };
    const Case cases[] = {
        {"move",
         [](TweenSystem& s, Transform& t) {
             return s.Move(t, {4, 0, -2}, 1.0f);
         },
         position,
         {2, 0, -1},
         {4, 0, -2}},
        {"move y",
         [](TweenSystem& s, Transform& t) { return s.MoveY(t, 3.0f, 1.0f); },
         position,
         {0, 1.5f, 0},
         {0, 3, 0}},
        {"jump",
         [](TweenSystem& s, Transform& t) {
             // Halfway through a single jump of height 0.5 the target is at the top of its arc, so
             // y is 0.5 while x has covered half of 2.
             return s.Jump(t, {2, 0, 0}, 0.5f, 1, 1.0f);
         },
         position,
         {1, 0.5f, 0},
         {2, 0, 0}},
        {"two jumps",
         [](TweenSystem& s, Transform& t) {
             // With two jumps in the same second the halfway point is the landing between them, so
             // y is back at 0.
             return s.Jump(t, {2, 0, 0}, 0.5f, 2, 1.0f);
         },
         position,
         {1, 0, 0},
         {2, 0, 0}},
        {"scale",
         [](TweenSystem& s, Transform& t) {
             return s.Scale(t, {3, 3, 3}, 1.0f);
         },
         [](const Transform& t) { return t.localScale(); },
         {2, 2, 2},
         {3, 3, 3}},
        {"path",
         [](TweenSystem& s, Transform& t) {
             // Progress goes by length, not by waypoint. From the origin the path is 1 + 3 = 4
             // units long, so half is 2 units: one along x, then one along z, giving (1, 0, 1).
             return s.Path(t, {{1, 0, 0}, {1, 0, 3}}, 1.0f, platform::PathType::Linear);
         },
         position,
         {1, 0, 1},
         {1, 0, 3}},
        {"bezier",
         [](TweenSystem& s, Transform& t) {
             // The start position is the first point of the curve, and the list holds two control
             // points and then the end. At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8, so x = (0 +
             // 0 + 6 + 2) / 8 = 1 and y = (0 + 6 + 6 + 0) / 8 = 1.5.
             return s.Path(t, {{0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, 1.0f,
                           platform::PathType::CubicBezier);
         },
         position,
         {1, 1.5f, 0},
         {2, 0, 0}},
        {"spline",
         [](TweenSystem& s, Transform& t) {
             // The curve runs through its waypoints, so with two equal spans the halfway value is
             // the first waypoint itself.
             return s.Path(t, {{1, 0, 0}, {2, 0, 0}}, 1.0f, platform::PathType::CatmullRom);
         },
         position,
         {1, 0, 0},
         {2, 0, 0}},
        {"curve",
         [](TweenSystem& s, Transform& t) {
             // The function is given a distance between 0 and the length of 8, not a 0 to 1
             // fraction; halfway it gets 4.
             return s.Path(
                 t, [](float d) { return glm::vec3(0, 0, d); }, 8.0f, 1.0f);
         },
         position,
         {0, 0, 4},
         {0, 0, 8}},
        {"punch",
         [](TweenSystem& s, Transform& t) {
             // A punch with one swing crosses its starting scale at half time, so middle and end
             // are the same here. That it moves in between is checked by the tests that read a
             // punch off the halfway point.
             return s.PunchScale(t, {0.3f, 0.3f, 0.3f}, 1.0f, 1);
         },
         [](const Transform& t) { return t.localScale(); },
         {1, 1, 1},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // A new object per row starts at the origin with unit scale, so no row depends on where
        // the one before it ended.
        Transform& target = world.Create(c.name).transform();
        // Linear replaces the default ease, so half the time means half the way.
        Tween tween = c.start(tweens, target).SetEase(Ease::Linear);
        Frames(2);
        EXPECT_TRUE(Near(c.read(target), c.middle)) << c.name << " " << Text(c.read(target));
        EXPECT_TRUE(tween.IsPlaying()) << c.name;
        Frames(2);
        EXPECT_TRUE(Near(c.read(target), c.end)) << c.name << " " << Text(c.read(target));
        // A finished tween ends itself unless it was told to stay with `SetAutoKill(false)`, so
        // its handle goes inactive.
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(TweenTest, PunchesAndShakesSwingAwayAndComeBack) {
    transform.SetLocalPosition({1, 2, 3});
    Tween punch = tweens.PunchPosition(transform, {0, 1, 0}, 1.0f, 1, 1.0f).SetEase(Ease::Linear);
    world.Frame(0.125);
    // An eighth of the way in, the punch is already past half its strength of 1 above the start at
    // y = 2.
    EXPECT_GT(transform.localPosition().y, 2.5f);
    world.Frame(0.5);  // at 0.625 s: the back-swing, below the start
    EXPECT_LT(transform.localPosition().y, 2.0f);
    // Brings the total to 1.125 s, past the 1 s duration, so the rest position is checked after
    // the end.
    world.Frames(2, kFrame);
    EXPECT_TRUE(Near(transform.localPosition(), {1, 2, 3}));
    EXPECT_FALSE(punch.IsActive());

    // A second system replays the first one's run: the shakes must match.
    TweenSystem replay(world.engine());
    Transform& first = world.Create("first").transform();
    Transform& second = world.Create("second").transform();
    // Both shakes get identical arguments and are each the first tween of their system, so nothing
    // but the system differs between the two runs.
    tweens.ShakePosition(first, 1.0f, {1, 1, 0}, 10, 90.0f);
    replay.ShakePosition(second, 1.0f, {1, 1, 0}, 10, 90.0f);
    // Four steps of 0.2 s reach 0.8 s, so each sample falls inside the 1 s shake. The step after
    // the loop brings it to its end.
    for (int i = 0; i < 4; ++i) {
        world.Frame(0.2);
        EXPECT_EQ(first.localPosition(), second.localPosition());
        // Without this, two targets that never moved would pass the equality check.
        EXPECT_GT(glm::length(first.localPosition()), 0.01f);
        EXPECT_EQ(first.localPosition().z, 0.0f);  // no strength on z, no shake on z
    }
    world.Frame(0.2);
    EXPECT_TRUE(Near(first.localPosition(), glm::vec3(0.0f))) << Text(first.localPosition());
}

TEST_F(TweenTest, ReducedMotionKeepsPunchesShakesAndEndlessLoopsStill) {
    world.engine().SetReducedMotion(true);
    transform.SetLocalPosition({1, 2, 3});
    Transform& shaken = world.Create("shaken").transform();
    Transform& bobbing = world.Create("bobbing").transform();
    Transform& walking = world.Create("walking").transform();
    bool punchEnded = false;
    // The 0.5 s punch has to finish inside the three 0.2 s frames below, so that its callback can
    // be checked although the scale never changes.
    tweens.PunchScale(transform, glm::vec3(0.5f), 0.5f, 2).OnComplete([&] { punchEnded = true; });
    tweens.ShakePosition(shaken, 1.0f, {1, 1, 1});
    // The endless loop count is what makes this motion count as decoration; the finite move on the
    // next line keeps running under the same setting.
    tweens.LocalMove(bobbing, {0, 1, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    tweens.LocalMove(walking, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);  // not decoration
    for (int i = 0; i < 3; ++i) {
        world.Frame(0.2);
        EXPECT_EQ(transform.localScale(), glm::vec3(1.0f));
        EXPECT_EQ(shaken.localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(bobbing.localPosition(), glm::vec3(0.0f));
    }
    EXPECT_TRUE(punchEnded) << "a still punch still completes";
    // 0.6 s of a 1 s linear move over 4 units gives 2.4.
    EXPECT_TRUE(Near(walking.localPosition(), {2.4f, 0, 0}));

    // The held loop was still alive, so it moves once the setting is off, without being started
    // again.
    world.engine().SetReducedMotion(false);
    world.Frame(0.25);
    EXPECT_GT(bobbing.localPosition().y, 0.1f) << "the loop moves again";
}

TEST_F(TweenTest, TurnsAboutYChangeOnlyTheHeading) {
    transform.SetPosition({0, 0, 0});
    // The target point lies 3 units higher than the object. The Y constraint drops that height,
    // leaving a level look along x.
    tweens.LookAt(transform, {5, 3, 0}, 0.5f, platform::AxisConstraint::Y);
    Frames(2);
    EXPECT_TRUE(Near(transform.forward(), {1, 0, 0})) << Text(transform.forward());

    // With no constraint the height counts, so the object now looks up at 45 degrees. The next
    // turn starts from this pitch.
    tweens.LookAt(transform, {0, 5, 5}, 0.5f);
    Frames(2);
    EXPECT_TRUE(Near(transform.forward(), glm::normalize(glm::vec3(0, 1, 1))))
        << Text(transform.forward());

    // The right-hand factor applies first: a half turn about y, then a 30 degree tilt about x.
    // Taken whole, it would point forward to about (0, 0.5, -0.87).
    const glm::quat tilted = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    tweens.Rotate(transform, tilted, 0.5f, platform::AxisConstraint::Y);
    Frames(2);
    // Level again: neither the 45 degree pitch it started with nor the 30 degree tilt of the goal
    // is left, only the heading.
    EXPECT_NEAR(transform.forward().y, 0.0f, 1e-4f);
    EXPECT_LT(transform.forward().z, -0.8f);
}

TEST_F(TweenTest, InterfaceTargetsAndValuesTween) {
    Fader& fader = object.AddComponent<Fader>();
    // No start value is passed: the fade begins at the fader's current alpha of 1.
    tweens.Fade(fader, 0.0f, 1.0f).SetEase(Ease::Linear);
    float value = 0.0f;
    tweens.Value(10.0f, 20.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    glm::vec3 vector(1.0f);
    // The getter supplies the start value, 1, so halfway to 3 is 2. Both lambdas refer to the
    // local `vector`, which has to outlive the frames stepped below.
    tweens.To([&] { return vector; }, [&](glm::vec3 v) { vector = v; }, glm::vec3(3.0f), 1.0f)
        .SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(fader.value, 0.5f);
    EXPECT_FLOAT_EQ(value, 15.0f);
    EXPECT_TRUE(Near(vector, glm::vec3(2.0f)));
    Frames(2);
    EXPECT_FLOAT_EQ(fader.value, 0.0f);
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_TRUE(Near(vector, glm::vec3(3.0f)));
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreTakenWhenItEnds) {
    int started = 0;
    Tween move =
        tweens.Move(transform, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
            ++started;
        });
    Frames(1);
    transform.SetPosition({2, 0, 0});  // moved by someone else during the delay
    // The 0.5 s delay ends exactly on this frame. The tween starts and takes its start value, but
    // has no time of its own yet, so the target stays at 2.
    Frames(1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Near(transform.position(), {2, 0, 0}));
    Frames(1);
    // Half of the way from 2 to 4. A start value taken at creation would give 2 here, half of the
    // way from 0 to 4.
    EXPECT_TRUE(Near(transform.position(), {3, 0, 0}));
    Frames(1);
    EXPECT_TRUE(Near(transform.position(), {4, 0, 0}));
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // The last entry lies one frame past the end and repeats the final value, which shows that
        // an ended tween writes nothing new.
        std::vector<float> values;  // one per 0.25 s frame
        int steps;
    };
    // On an inner loop boundary Restart already shows the new loop's first value: frame 4 reads 0,
    // not 1. Only the last loop rests on 1, at frame 12. Yoyo turns around instead, so frame 4
    // reads 1 and the two loops end back at 0 on frame 8.
    const Case cases[] = {
        {"restart",
         3,
         LoopType::Restart,
         {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1, 1},
         3},
        {"yoyo", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        // Outside the tweened range, so a tween that never wrote would be noticed on the first
        // frame.
        float value = -1.0f;
        int steps = 0;
        int completions = 0;
        Tween tween = tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completions; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frames(1);
            EXPECT_NEAR(value, c.values[i], 1e-5f) << c.name << " frame " << i + 1;
        }
        // The final loop counts as a step too, so steps equal loops, while completion is reported
        // once for the whole tween.
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }

    Tween forever = tweens.Value(0.0f, 1.0f, 0.5f, [](float) {}).SetLoops(-1, LoopType::Yoyo);
    // Ten seconds are twenty passes of 0.5 s, and the tween is still playing.
    Frames(40);
    EXPECT_TRUE(forever.IsPlaying());
    // An endless tween has no total length, and -1 says so.
    EXPECT_EQ(forever.duration(true), -1.0f);
    forever.Kill();
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, CompletionRunsOnceAndAKeptTweenCanBeReplayed) {
    int completions = 0;
    // No ease is set on purpose of the check after the restart: a linear one-swing punch would be
    // back at its starting scale at 0.25 s of 0.5 s, and the swing could not be seen.
    Tween punch =
        tweens.PunchScale(transform, glm::vec3(0.3f), 0.5f, 1).SetAutoKill(false).OnComplete([&] {
            ++completions;
        });
    // Runs 2.5 s, far past the end, to show that a finished tween that is kept does not complete
    // again on later frames.
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(punch.IsActive());
    EXPECT_TRUE(punch.IsComplete());
    EXPECT_FALSE(punch.IsPlaying());

    punch.Restart();
    Frames(1);
    EXPECT_NE(transform.localScale(), glm::vec3(1.0f));
    // Together with the frame before, 0.75 s since the restart, so the second run has ended and
    // been counted.
    Frames(2);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(Near(transform.localScale(), glm::vec3(1.0f)));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst) {
    for (const bool complete : {false, true}) {
        Transform& target = world.Create().transform();
        int completions = 0;
        int kills = 0;
        Tween move = tweens.Move(target, {4, 0, 0}, 1.0f)
                         .SetEase(Ease::Linear)
                         .OnComplete([&] { ++completions; })
                         .OnKill([&] { ++kills; });
        Frames(1);
        // After one frame the target is at x = 1. A plain kill leaves it there, while a completing
        // kill puts it on 4 and runs OnComplete before the tween ends.
        move.Kill(complete);
        // The second call finds an ended tween and does nothing, so the counts below stay at one
        // kill and at most one completion.
        move.Kill(complete);
        EXPECT_FALSE(move.IsActive());
        // Two more seconds would carry a tween that was still running to the end.
        Frames(8);
        EXPECT_TRUE(Near(target.position(), complete ? glm::vec3(4, 0, 0) : glm::vec3(1, 0, 0)))
            << complete << " " << Text(target.position());
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
    }

    // Completing before the delay has passed still lands on the end values.
    Tween late = tweens.Move(transform, {0, 0, 9}, 1.0f).SetDelay(5.0f);
    late.Complete();
    EXPECT_TRUE(Near(transform.position(), {0, 0, 9}));
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenTest, ADestroyedTargetOrOwnerEndsItsTweensWithoutCallbacks) {
    int callbacks = 0;
    Tween move =
        tweens.Move(transform, {4, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] {
            ++callbacks;
        });
    // This handle is never killed by hand, unlike `move`, so it shows that the system drops tweens
    // of a destroyed target by itself.
    Tween grow = tweens.Scale(transform, glm::vec3(2.0f), 1.0f).OnComplete([&] { ++callbacks; });
    EXPECT_TRUE(tweens.IsTweening(&transform));
    Frames(1);
    world.engine().Destroy(object);
    Frames(1);        // the object goes at the end of this frame
    move.Kill(true);  // gone: completing must not touch it
    EXPECT_FALSE(move.IsActive());
    Frames(1);
    EXPECT_FALSE(grow.IsActive());
    Frames(4);
    // OnKill counts here as well: losing the target ends a tween silently, even where `Kill(true)`
    // was called.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.tweenCount(), 0);

    // An owner other than the target.
    platform::GameObject& walker = world.Create("walker");
    auto& owner = world.Create("owner").AddComponent<Fader>();
    Tween walk = tweens.Move(walker.transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Ties the tween to a second lifetime: the walker stays alive throughout, and only the owner's
    // end can stop the walk.
    walk.SetLink(owner);
    Frames(1);
    world.engine().Destroy(owner);
    // The walk covers 2 units per frame. It is at 2 when the owner is destroyed and reaches 4 in
    // the frame at whose end the owner goes; the other two frames add nothing.
    Frames(3);
    EXPECT_FALSE(walk.IsActive());
    EXPECT_TRUE(Near(walker.transform().position(), {4, 0, 0}));  // it moved in the last frame

    // An interface target that is a component binds its fades to itself.
    auto& fader = world.Create("panel").AddComponent<Fader>();
    Tween fade = tweens.Fade(fader, 0.0f, 1.0f);
    world.engine().Destroy(fader.gameObject());
    Frames(2);
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Stops scaled time entirely. Only the tween with `SetUpdate(true)` still advances, by 0.25
    // per frame.
    world.engine().SetTimeScale(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

// Awaits a tween in a routine and notes the engine's frame number at each stage, so a test can
// check both the order of events and the frame they fall in.
struct Waiter : platform::Component {
    std::vector<std::string> trace;
    // Hands the tween out through `handle` before the first suspension, so the test can kill it
    // while the routine waits. The handle and the system are used through a pointer and a
    // reference, so both must outlive that use.
    platform::Routine AwaitMove(TweenSystem& tweens, Tween* handle) {
        Tween move = tweens.Move(transform(), {1, 0, 0}, 0.5f).OnComplete([this] {
            trace.push_back("complete@" + std::to_string(engine().time().frameCount));
        });
        *handle = move;
        // OnComplete has run by the time the routine goes on, and both happen in the same frame.
        co_await move;
        trace.push_back("resumed@" + std::to_string(engine().time().frameCount));
        co_await move;  // an ended tween goes on at once
        trace.push_back("again@" + std::to_string(engine().time().frameCount));
        co_await platform::NextFrame();
        trace.push_back("next@" + std::to_string(engine().time().frameCount));
    }
};

TEST_F(TweenTest, ARoutineAwaitingATweenResumesInTheFrameItEnds) {
    Waiter& waiter = object.AddComponent<Waiter>();
    Tween move;
    waiter.StartRoutine(waiter.AwaitMove(tweens, &move));
    Frames(4);
    // The 0.5 s move ends on frame 2, and all that follows happens there until `NextFrame` moves
    // the routine on to frame 3.
    EXPECT_EQ(waiter.trace,
              (std::vector<std::string>{"complete@2", "resumed@2", "again@2", "next@3"}));

    // A tween killed between frames releases its waiter at the end of the next one.
    Waiter& other = world.Create().AddComponent<Waiter>();
    Tween second;
    other.StartRoutine(other.AwaitMove(tweens, &second));
    Frames(1);
    second.Kill();
    Frames(1);
    // An assertion rather than an expectation, because indexing an empty vector below would be
    // undefined.
    ASSERT_FALSE(other.trace.empty());
    // Four frames ran for the first waiter, one before the kill and one after it, which makes 6.
    // The first entry is not "complete" because a plain kill skips OnComplete.
    EXPECT_EQ(other.trace[0], "resumed@6");
}

TEST_F(TweenTest, CapacityIsAHintThatGrowsWithOneWarning) {
    // Has to exist before the tweens are made, so that it sees the warnings they cause.
    platform::LogCapture capture;
    tweens.SetCapacity(2, 1);
    std::vector<Tween> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(tweens.Move(transform, glm::vec3(static_cast<float>(i)), 0.5f));
    }
    tweens.CreateSequence();
    tweens.CreateSequence();
    tweens.CreateSequence();
    // Three tweens and two sequences go over their limits, yet each kind warns once.
    EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 2);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Tween capacity of 2 reached"));
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Sequence capacity of 1 reached"));
    EXPECT_EQ(tweens.tweenCount(), 5);
    EXPECT_EQ(tweens.sequenceCount(), 3);
    EXPECT_GE(tweens.tweenCapacity(), 5);
    for (const Tween& tween : made) {
        EXPECT_TRUE(tween.IsPlaying());
    }
    // Returns how many tweens it ended; all five moves share this one transform.
    EXPECT_EQ(tweens.KillTweensOf(&transform), 5);
    Frames(1);
    EXPECT_EQ(tweens.tweenCount(), 0);
    EXPECT_EQ(tweens.sequenceCount(), 0);  // empty sequences complete at once
}

}  // namespace
