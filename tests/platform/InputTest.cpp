/*
 * Exercises the path from raw pointer, wheel and key events to gestures and device queries. Events
 * go into Input directly, through a source polled during a frame, or from the injector. Sinks get
 * the first say on a press, and what they decline reaches the pan, pinch and tap recognisers.
 * Those report when the gestures are dispatched, either by hand or as part of a frame, and
 * recorders turn the reports into text for comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "support/TestEngine.h"

namespace {

using platform::GestureState;
using platform::PointerEvent;
using platform::PointerPhase;

// Every report a recogniser makes, as "state x,y dx,dy".
struct Recorder {
    std::vector<std::string> reports;
    void Attach(platform::Gesture& gesture) {
        // The callback keeps a pointer to this recorder, so the recorder must stay where it is
        // while the gesture can still report.
        gesture.StateUpdated = [this](const platform::Gesture& g) {
            // Indexed by the state's numeric value, so the order must match the enum.
            static const char* names[] = {"possible", "began", "executing", "ended"};
            auto text = [](glm::vec2 v) {
                return std::to_string(std::lround(v.x)) + "," + std::to_string(std::lround(v.y));
            };
            reports.push_back(std::string(names[static_cast<int>(g.State())]) + " " +
                              text(g.Focus()) + " " + text(g.DeltaFocus()));
        };
    }
};

// A sink that takes presses on the left half of the screen.
struct LeftHalfSink : platform::IPointerSink {
    std::vector<PointerPhase> seen;
    bool OnPointer(const PointerEvent& event) override {
        // Noted before the decision, so declined events are recorded as well.
        seen.push_back(event.phase);
        return event.position.x < 100.0f;
    }
    bool IsOver(glm::vec2 position) const override { return position.x < 100.0f; }
};

// Registers one recogniser of each kind, each with its own recorder, so a test can also check
// which ones stayed silent.
class InputTest : public testing::Test {
protected:
    InputTest() : input(world.engine().Facility<platform::Input>()) {
        input.gestures().AddGesture(pan);
        input.gestures().AddGesture(pinch);
        input.gestures().AddGesture(tap);
        pans.Attach(pan);
        pinches.Attach(pinch);
        taps.Attach(tap);
    }
    // Runs before any member is destroyed, so Input drops its links to the gestures while both
    // sides still exist.
    ~InputTest() override {
        input.gestures().RemoveGesture(pan);
        input.gestures().RemoveGesture(pinch);
        input.gestures().RemoveGesture(tap);
    }
    // Feeds the events as one frame's worth and lets the recognisers report.
    void Frame(std::initializer_list<PointerEvent> events) {
        // The events wait here until a PendingSource polls them, so a test must add one before
        // calling this.
        pending = events;
        world.Frame();
    }
    void Pointer(int id, PointerPhase phase, glm::vec2 at) {
        input.FeedPointer({id, phase, at, world.engine().time().unscaledTime});
    }

    // Comes before input, which is a reference to a facility of this engine and is initialised
    // from it.
    testsupport::TestEngine world;
    platform::Input& input;
    platform::PanGesture pan;
    platform::ScaleGesture pinch;
    platform::TapGesture tap;
    Recorder pans, pinches, taps;
    std::vector<PointerEvent> pending;
};

// Feeds a test's events from inside the input phase, as a window's event pump would.
struct PendingSource : platform::IInputSource {
    // Points at the fixture's list and must be set before the source is added.
    std::vector<PointerEvent>* events;
    void Poll(platform::Input& input) override {
        for (const PointerEvent& event : *events) {
            input.FeedPointer(event);
        }
        // Without this the same events would be fed again in the next frame.
        events->clear();
    }
};

TEST_F(InputTest, APanBeginsWherePressedAndReportsEachFramesMovement) {
    PendingSource source;
    source.events = &pending;
    input.AddSource(source);
    Frame({{0, PointerPhase::Down, {100, 100}}});
    Frame({{0, PointerPhase::Move, {104, 100}}});  // within the threshold: nothing yet
    Frame({{0, PointerPhase::Move, {130, 90}}, {0, PointerPhase::Move, {140, 80}}});
    Frame({{0, PointerPhase::Move, {150, 80}}});
    Frame({{0, PointerPhase::Up, {150, 80}}});
    input.RemoveSource(source);
    // The pan begins at the press point, not where the threshold was crossed. The two moves of one
    // frame merge into one report, from 100,100 to 140,80, so no movement is lost.
    const std::vector<std::string> expected = {"began 100,100 0,0", "executing 140,80 40,-20",
                                               "executing 150,80 10,0", "ended 150,80 0,0"};
    EXPECT_EQ(pans.reports, expected);
    EXPECT_TRUE(taps.reports.empty()) << "a drag is no tap";
    EXPECT_TRUE(pinches.reports.empty());
}

TEST_F(InputTest, TapsNeedAShortStillPress) {
    struct Case {
        const char* what;
        double held;
        glm::vec2 release;
        bool tapped;
    };
    // The wobble of about 11 pixels still counts as a tap, while 40 pixels does not.
    const Case cases[] = {
        {"quick and still", 0.1, {50, 50}, true},
        {"held too long", 0.8, {50, 50}, false},
        {"moved too far", 0.1, {90, 50}, false},
        {"a small wobble", 0.1, {60, 55}, true},
    };
    for (const Case& c : cases) {
        taps.reports.clear();
        // The events carry their own times, so the hold is measured from these and no frames have
        // to pass.
        input.FeedPointer({0, PointerPhase::Down, {50, 50}, 10.0});
        input.FeedPointer({0, PointerPhase::Move, c.release, 10.0 + c.held / 2});
        input.FeedPointer({0, PointerPhase::Up, c.release, 10.0 + c.held});
        input.gestures().Dispatch();
        EXPECT_EQ(taps.reports.size(), c.tapped ? 1u : 0u) << c.what;
        if (c.tapped && !taps.reports.empty()) {
            // Finding the word at position 0 is a starts-with test.
            EXPECT_EQ(taps.reports[0].rfind("ended", 0), 0u) << c.what;
        }
    }
}

TEST_F(InputTest, APinchReportsTheChangeOfTheFingersSpread) {
    input.FeedPointer({1, PointerPhase::Down, {100, 300}});
    input.FeedPointer({2, PointerPhase::Down, {300, 300}});
    input.gestures().Dispatch();
    input.FeedPointer({1, PointerPhase::Move, {50, 300}});
    input.FeedPointer({2, PointerPhase::Move, {350, 300}});
    input.gestures().Dispatch();
    // The spread grows from 200 to 300 pixels: a multiplier of 1.5 and a change of 100, which is
    // reported as x. The midpoint stays at 200,300.
    EXPECT_FLOAT_EQ(pinch.ScaleMultiplier(), 1.5f);
    // Lifting one finger is enough to end the pinch.
    input.FeedPointer({1, PointerPhase::Up, {50, 300}});
    input.gestures().Dispatch();
    const std::vector<std::string> expected = {"began 200,300 0,0", "executing 200,300 100,0",
                                               "ended 200,300 0,0"};
    EXPECT_EQ(pinches.reports, expected);
    EXPECT_TRUE(pans.reports.empty()) << "two fingers never pan";

    // One wheel click is a whole pinch whose spread changes by one step; back out is negative.
    pinches.reports.clear();
    input.FeedWheel({20, 40}, -2);
    input.gestures().Dispatch();
    // Two steps back shrink the spread by 20 pixels, ten for each, around the wheel's position.
    const std::vector<std::string> wheel = {"began 20,40 0,0", "executing 20,40 -20,0",
                                            "ended 20,40 0,0"};
    EXPECT_EQ(pinches.reports, wheel);
    EXPECT_LT(pinch.ScaleMultiplier(), 1.0f);
}

TEST_F(InputTest, ACtrlDragPinchesInsteadOfPanning) {
    // The flag marks Ctrl as held and is passed with the press alone; the later events show that
    // the press decides for the whole drag.
    input.FeedPointer({0, PointerPhase::Down, {100, 500}}, true);
    input.gestures().Dispatch();
    input.FeedPointer({0, PointerPhase::Move, {100, 440}});
    input.gestures().Dispatch();
    input.FeedPointer({0, PointerPhase::Up, {100, 440}});
    input.gestures().Dispatch();
    ASSERT_EQ(pinches.reports.size(), 3u);
    // Screen y grows downwards, so going from 500 to 440 counts as +60, and the focus stays at the
    // press point.
    EXPECT_EQ(pinches.reports[1], "executing 100,500 60,0") << "dragging up spreads";
    EXPECT_TRUE(pans.reports.empty());
}

TEST_F(InputTest, ASinkThatTakesAPressOwnsThatPointerUntilItGoesUp) {
    LeftHalfSink sink;
    input.AddSink(sink);
    input.FeedPointer({0, PointerPhase::Down, {50, 50}});
    input.FeedPointer({0, PointerPhase::Move, {150, 50}});
    input.FeedPointer({0, PointerPhase::Up, {150, 50}});
    input.gestures().Dispatch();
    // The sink returns false for the move and release at x = 150 but receives them all the same,
    // because it took the press.
    EXPECT_EQ(sink.seen.size(), 3u);
    EXPECT_TRUE(pans.reports.empty() && taps.reports.empty()) << "the world never saw it";
    EXPECT_TRUE(input.gestures().pointers().empty());

    // A press the sink declines goes to the world; the sink is still offered it.
    sink.seen.clear();
    input.FeedPointer({0, PointerPhase::Down, {150, 50}, 1.0});
    input.FeedPointer({0, PointerPhase::Up, {150, 50}, 1.1});
    input.gestures().Dispatch();
    // Being offered a declined pointer covers its release too, not just the press.
    EXPECT_EQ(sink.seen.size(), 2u);
    EXPECT_EQ(taps.reports.size(), 1u);
    EXPECT_TRUE(input.SinksUnderPointer().empty()) << "the pointer is on the right half";
    // No button is down here; hovering alone updates which sinks lie under the pointer.
    input.FeedPointer({0, PointerPhase::Move, {20, 50}});
    EXPECT_EQ(input.SinksUnderPointer().size(), 1u);
    input.RemoveSink(sink);
}

TEST_F(InputTest, DeviceEdgesLastOneFrame) {
    PendingSource source;
    source.events = &pending;
    input.AddSource(source);
    // Pointer 0 answers the mouse button queries, while pointer 1 further down appears as a touch.
    Frame({{0, PointerPhase::Down, {10, 10}}});
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_FALSE(input.GetMouseButtonUp());
    Frame({{0, PointerPhase::Move, {20, 10}}});
    EXPECT_FALSE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());
    Frame({{0, PointerPhase::Up, {20, 10}}});
    EXPECT_TRUE(input.GetMouseButtonUp());
    Frame({{1, PointerPhase::Down, {5, 5}}});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, platform::TouchPhase::Began);
    Frame({});
    // A held finger without events in a frame is reported as stationary.
    EXPECT_EQ(input.touches()[0].phase, platform::TouchPhase::Stationary);
    Frame({{1, PointerPhase::Up, {5, 5}}});
    // A lifted finger stays listed for one frame, so that game code can see it end.
    EXPECT_EQ(input.touches()[0].phase, platform::TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(input.touchCount(), 0);
    input.RemoveSource(source);

    input.FeedKey(platform::Key::Escape, true);
    // A key fed outside a frame is visible at once and loses its edge in the next frame. The
    // pointer events above come from a source inside the frame, so their edges can be read after
    // it.
    EXPECT_TRUE(input.GetKeyDown(platform::Key::Escape));
    world.Frame();
    EXPECT_FALSE(input.GetKeyDown(platform::Key::Escape)) << "held, not pressed again";
    EXPECT_TRUE(input.GetKey(platform::Key::Escape));
}

TEST_F(InputTest, TheHeadlessInjectorPlaysQueuedGesturesOneAfterAnother) {
    platform::InputInjector& injector = input.injector();
    injector.Tap({40, 40});
    // Queued behind the tap; neither plays until frames run.
    injector.Drag({100, 100}, {200, 100}, 0.1);
    EXPECT_TRUE(injector.Busy());
    for (int i = 0; i < 12; ++i) {
        world.Frame();
    }
    EXPECT_FALSE(injector.Busy());
    // Still one, so the drag was not taken for a second tap.
    EXPECT_EQ(taps.reports.size(), 1u);
    ASSERT_FALSE(pans.reports.empty());
    EXPECT_EQ(pans.reports.front(), "began 100,100 0,0");
    EXPECT_EQ(pans.reports.back(), "ended 200,100 0,0");

    injector.Pinch({300, 300}, 2.0f, 0.1);
    injector.PressKey(platform::Key::Escape);
    bool escaped = false;
    for (int i = 0; i < 12; ++i) {
        world.Frame();
        // The edge lasts a single frame, so it has to be looked for after each one.
        escaped = escaped || input.GetKeyDown(platform::Key::Escape);
    }
    int spread = 0;
    for (const std::string& report : pinches.reports) {
        if (report.rfind("executing", 0) == 0) {
            // Takes the text after the last space, such as "33,0"; stoi stops at the comma and
            // returns the change in spread.
            spread += std::stoi(report.substr(report.rfind(' ') + 1));  // rounded per report
        }
    }
    EXPECT_NEAR(spread, 200, 2) << "200 px apart to 400 px apart";
    EXPECT_TRUE(escaped);
}

}  // namespace
