/*
 * Checks coroutines that a component starts and the engine resumes frame by frame: when each step
 * runs, how waits, children and handles delay it, and what ends it early. A tracer component owns
 * the routines and records each event with the frame it happened in, so one expected trace fixes
 * both order and timing. Tests start routines, advance the engine and compare the trace; frame 0
 * is the time before the first advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;

namespace {

// Writes what happens into a shared trace, so that each test can read the order of events.
struct Tracer : platform::Component {
    std::vector<std::string> trace;
    // An entry is the label, an @ and the frame count, so "a1@1" is step 1 of routine a in frame
    // 1.
    void Note(std::string what) {
        trace.push_back(std::move(what) + "@" + std::to_string(engine().time().frameCount));
    }

    // The name is taken by value so that the suspended coroutine owns its copy; a reference to the
    // caller's temporary would dangle after the first wait. With a count of 2 it notes a0, a1 and
    // a-end in three successive frames.
    Routine Steps(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            Note(name + std::to_string(i));
            co_await NextFrame();
        }
        Note(name + "-end");
    }
    Routine Parent() {
        Note("parent-before");
        // Awaiting another routine runs it as a child, and the parent stays suspended until the
        // child has ended.
        co_await Steps("child", 2);
        Note("parent-after");
    }
    Routine Seconds(double seconds) {
        co_await platform::WaitForSeconds(seconds);
        Note("seconds");
    }
    void Delayed() { Note("delayed"); }
};

class RoutineTest : public ::testing::Test {
protected:
    testsupport::TestEngine world;
    // Each of these members is initialised from the one before it, so their order must stay.
    platform::GameObject& object = world.Create();
    Tracer& tracer = object.AddComponent<Tracer>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndLaterStepsOncePerFrame) {
    tracer.StartRoutine(tracer.Steps("a", 2));
    EXPECT_EQ(tracer.trace, (std::vector<std::string>{"a0@0"}));
    world.Frame();
    world.Frame();
    // One frame more than the routine needs, to show that a finished routine is not resumed.
    world.Frame();
    EXPECT_EQ(tracer.trace, (std::vector<std::string>{"a0@0", "a1@1", "a-end@2"}));
}

TEST_F(RoutineTest, ChildRunsItsFirstStepAtOnceAndParentGoesOnInTheFrameItEnds) {
    tracer.StartRoutine(tracer.Parent());
    world.Frames(3);
    EXPECT_EQ(tracer.trace, (std::vector<std::string>{"parent-before@0", "child0@0", "child1@1",
                                                      "child-end@2", "parent-after@2"}));
}

TEST_F(RoutineTest, PredicatesAreFirstEvaluatedOnTheNextFrame) {
    int evaluations = 0;
    bool open = false;
    // The lambda is kept in a variable because its captures live in the closure and not in the
    // coroutine; the closure has to outlive the routine.
    auto body1 = [&]() -> Routine {
        co_await platform::WaitUntil([&] {
            ++evaluations;
            return open;
        });
        tracer.Note("until");
        co_await platform::WaitWhile([&] { return open; });
        tracer.Note("while");
    };
    tracer.StartRoutine(body1());
    // Starting the routine reaches the wait but does not test the condition yet.
    EXPECT_EQ(evaluations, 0);
    world.Frame();
    EXPECT_EQ(evaluations, 1);
    open = true;
    world.Frame();
    world.Frame();
    open = false;
    world.Frame();
    // The first condition is false in frame 1 and true in frame 2. The second is first tested in
    // frame 3, while open is still true, and lets the routine go on in frame 4.
    EXPECT_EQ(tracer.trace, (std::vector<std::string>{"until@2", "while@4"}));
}

TEST_F(RoutineTest, SecondsFollowScaledTime) {
    tracer.StartRoutine(tracer.Seconds(1.0));
    // Nine frames of 0.1 s make 0.9 s, just short of the wait. The two after that go past 1.0 s
    // clearly, so rounding in the sum does not matter.
    world.Frames(9, 0.1);
    EXPECT_TRUE(tracer.trace.empty());
    world.Frames(2, 0.1);
    ASSERT_EQ(tracer.trace.size(), 1u);

    tracer.trace.clear();
    world.engine().SetTimeScale(0.0f);
    tracer.StartRoutine(tracer.Seconds(0.5));
    world.Frames(20, 0.1);
    EXPECT_TRUE(tracer.trace.empty()) << "no game time passes at time scale 0";
}

TEST_F(RoutineTest, AwaitingAHandleResumesAfterThatRoutineEnds) {
    RoutineHandle worker = tracer.StartRoutine(tracer.Steps("w", 2));
    auto body2 = [&]() -> Routine {
        // Waits for a routine that was started on its own; the waiting one goes on in the same
        // frame in which the worker ends.
        co_await worker;
        tracer.Note("after-worker");
    };
    tracer.StartRoutine(body2());
    world.Frames(3);
    EXPECT_EQ(tracer.trace,
              (std::vector<std::string>{"w0@0", "w1@1", "w-end@2", "after-worker@2"}));
    EXPECT_FALSE(worker.IsRunning());
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    RoutineHandle a = tracer.StartRoutine(tracer.Steps("a", 5));
    RoutineHandle b = tracer.StartRoutine(tracer.Steps("b", 5));
    world.Frame();
    // Stopped between frames 1 and 2, so a1@1 is its last entry, while b runs on to b2@2.
    a.Stop();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    world.Frame();
    tracer.StopAllRoutines();
    world.Frames(3);
    EXPECT_EQ(tracer.trace, (std::vector<std::string>{"a0@0", "b0@0", "a1@1", "b1@1", "b2@2"}));
    EXPECT_EQ(world.engine().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutinesAndTheirChildren) {
    RoutineHandle parent = tracer.StartRoutine(tracer.Parent());
    object.SetActive(false);
    // Holds at once, with no frame in between. The child ends with its parent, so child1 does not
    // appear in the trace.
    EXPECT_FALSE(parent.IsRunning());
    world.Frames(3);
    EXPECT_EQ(tracer.trace, (std::vector<std::string>{"parent-before@0", "child0@0"}));

    // Activating the object again permits new routines but does not revive the ended one.
    object.SetActive(true);
    RoutineHandle again = tracer.StartRoutine(tracer.Steps("x", 5));
    world.engine().Destroy(object);
    world.Frame();
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(world.engine().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnersRoutinesFinishesOnlyItsCurrentStep) {
    auto body3 = [&]() -> Routine {
        tracer.Note("step");
        co_await NextFrame();
        // Stopping does not cut off the step that is running: the code goes on to the next
        // co_await. The child awaited there does not even run its first step.
        tracer.StopAllRoutines();
        tracer.Note("rest-of-step");
        co_await tracer.Steps("never", 1);
        tracer.Note("never-after");
    };
    tracer.StartRoutine(body3());
    world.Frames(3);
    EXPECT_EQ(tracer.trace, (std::vector<std::string>{"step@0", "rest-of-step@1"}));
}

TEST_F(RoutineTest, FirstStepThatDeactivatesItsOwnerEndsTheRoutine) {
    auto body4 = [&]() -> Routine {
        // Runs during the first step, still inside StartRoutine, so the handle that comes back
        // belongs to a routine that has already ended.
        object.SetActive(false);
        co_await NextFrame();
        tracer.Note("never");
    };
    RoutineHandle handle = tracer.StartRoutine(body4());
    world.Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(tracer.trace.empty());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    object.SetActive(false);
    platform::LogCapture log;
    // Steps would note its first entry as soon as its body ran. The empty trace therefore shows
    // that calling it only creates the routine and that the refused start ran nothing.
    EXPECT_FALSE(tracer.StartRoutine(tracer.Steps("a", 1)).IsValid());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "inactive"));
    EXPECT_TRUE(tracer.trace.empty());
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheFrameAndRoutinesAreIndependentPerStart) {
    auto action = [&](std::string name) -> Routine {  // the closure outlives the routines
        co_await platform::EndOfFrame();
        tracer.Note(name);
    };
    tracer.StartRoutine(action("first"));
    tracer.StartRoutine(action("second"));
    // Both routines were started in frame 0 but go on only at the end of frame 1, in the order
    // they were started.
    world.Frame();
    EXPECT_EQ(tracer.trace, (std::vector<std::string>{"first@1", "second@1"}));
}

TEST_F(RoutineTest, DelayedCallsRunOnceAfterTheirTimeAndCanBeCancelled) {
    tracer.Invoke(&Tracer::Delayed, 0.5f);
    EXPECT_TRUE(tracer.IsInvoking(&Tracer::Delayed));
    // Four frames reach 0.4 s, before the delay of 0.5 s; two more reach 0.6 s.
    world.Frames(4, 0.1);
    EXPECT_TRUE(tracer.trace.empty());
    world.Frames(2, 0.1);
    EXPECT_EQ(tracer.trace.size(), 1u);
    // Without an argument it asks whether any delayed call is still pending.
    EXPECT_FALSE(tracer.IsInvoking());

    tracer.Invoke(&Tracer::Delayed, 0.1f);
    // Cancelled before a frame has passed, so the trace keeps the single entry from the first
    // call.
    tracer.CancelInvoke(&Tracer::Delayed);
    world.Frames(5, 0.1);
    EXPECT_EQ(tracer.trace.size(), 1u);
}

}  // namespace


namespace {

TEST_F(RoutineTest, ManyRoutinesEachEndThemselvesAndNoOther) {
    // Enough routines to spread their states over several blocks of the slot map.
    std::vector<RoutineHandle> longOnes;
    for (int i = 0; i < 600; ++i) {
        // Short and long routines are started in turn, so the ones that end lie between ones that
        // must live on.
        tracer.StartRoutine(tracer.Steps("short", 1));
        longOnes.push_back(tracer.StartRoutine(tracer.Steps("long", 100)));
    }
    world.Frames(3);
    // After three frames the 600 short routines have ended, and the long ones, which need 100
    // frames, are all that remains.
    EXPECT_EQ(world.engine().routines().RunningCount(), longOnes.size());
    for (const RoutineHandle& handle : longOnes) {
        EXPECT_TRUE(handle.IsRunning());
    }
}

}  // namespace
