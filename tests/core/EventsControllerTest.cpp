/*
 * Exercises the static event bus, where a listener is an object with a member function, filed
 * under an enumeration value, and raising that value calls its listeners with an optional payload.
 * The bus tests register small receivers, raise events and compare a shared journal, whose order
 * shows the order of the calls. The bus is state of the whole program, so the fixture resets it
 * around each test. Further cases change the bus, raise again or throw from inside a handler; the
 * last ones use single records directly and check the text ids of the enumerations.
 */
#include "core/EventsController.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/BoatAgentEvent.h"
#include "agents/BusAgentEvent.h"
#include "agents/ClientAgentEvent.h"
#include "agents/ProgressableStateEvent.h"
#include "agents/SpecialBonusEvent.h"
#include "agents/VipControllerEvent.h"
#include "core/LevelControllerEvent.h"
#include "core/RaycastInputControllerEvent.h"
#include "core/SaveControllerEvent.h"
#include "core/SceneControllerEvent.h"
#include "core/SceneEvent.h"
#include "core/TimeControllerEvent.h"
#include "core/UILoadingSceneViewEvent.h"
#include "economy/EpicUpgradesControllerEvents.h"
#include "economy/GameControllerEvent.h"
#include "meta/AdCampaignControllerEvent.h"
#include "meta/BoostersControllerEvents.h"
#include "meta/QuestEvents.h"
#include "platform/log/Log.h"
#include "sections/DemonSpawnerControllerEvent.h"
#include "sections/MysticLightsControllerEvent.h"
#include "sections/SectionsControllerEvent.h"
#include "services/AdsControllerEvent.h"
#include "services/CloudSaveControllerEvents.h"
#include "services/VibrationsControllerEvents.h"
#include "tutorial/TutorialControllerEvents.h"
#include "ui/BaseViewEvent.h"
#include "ui/InputControllerEvents.h"
#include "ui/SettingsControllerEvents.h"

namespace {

using Brimvale::EventKey;
using Brimvale::EventsController;
using Brimvale::SceneEvent;
using Brimvale::Controllers::Gameplay::GameControllerEvent;
using Brimvale::Controllers::Gameplay::SectionsControllerEvent;

namespace testevents {
// Two names for the value 0, to show that the bus goes by value and not by member name.
enum class AliasedEvent : int { First = 0, SameAsFirst = 0, Second = 1 };
// Both aliases are listed, so the registration has to accept two members with one value.
BRIMVALE_EVENT_ENUM(AliasedEvent, "Tests.AliasedEvent", First, SameAsFirst, Second)
}  // namespace testevents

// Appends "<name>:<event>" to a shared journal for every call.
struct Recorder {
    std::string name;
    // Not owned. Recorders that share one journal leave their calls in a single sequence, which is
    // how order between receivers is checked.
    std::vector<std::string>* journal;

    void OnMoney() { journal->push_back(name + ":money"); }
    void OnDiamonds() { journal->push_back(name + ":diamonds"); }
    void OnAny(const std::any& payload) {
        // Tells a raise without a payload, which arrives as an empty std::any, from one that
        // carries something.
        journal->push_back(name + ":" + (payload.has_value() ? "value" : "empty"));
    }
};

class EventsControllerTest : public testing::Test {
protected:
    // Clears what an earlier test in the same program may have left on the bus.
    void SetUp() override { EventsController::Reset(); }
    // Receivers are locals of the test bodies and are gone by now; emptying the bus keeps a later
    // test from calling them.
    void TearDown() override { EventsController::Reset(); }

    // The recorder points into the fixture, so it must not outlive the test.
    Recorder Make(std::string name) { return Recorder{std::move(name), &journal}; }

    std::vector<std::string> journal;
};

// Raising an event that was never registered does not create a record, so its payload is not kept
// and the lookup gives null.
TEST_F(EventsControllerTest, RaiseWithoutRecordKeepsNothing) {
    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, true);

    EXPECT_EQ(EventsController::LastPayload(GameControllerEvent::MoneyValueChanged), nullptr);
    EXPECT_TRUE(EventsController::DataEvents().empty());
}

TEST_F(EventsControllerTest, RecordOutlivesItsListenersAndKeepsTheLatestPayload) {
    Recorder a = Make("a");
    EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, &a,
                                       &Recorder::OnMoney);
    // The record made by the registration stays when its last listener goes, and it goes on
    // storing payloads.
    EventsController::UnregisterListener(GameControllerEvent::MoneyValueChanged, &a,
                                         &Recorder::OnMoney);

    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, 42);

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(EventsController::ListenerCount(GameControllerEvent::MoneyValueChanged), 0u);
    const std::any* stored = EventsController::LastPayload(GameControllerEvent::MoneyValueChanged);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::any_cast<int>(*stored), 42);

    // Raising without a payload replaces the stored 42 by an empty value. The lookup then still
    // returns a pointer, unlike the null for an event without a record.
    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged);
    EXPECT_FALSE(
        EventsController::LastPayload(GameControllerEvent::MoneyValueChanged)->has_value());
}

TEST_F(EventsControllerTest, RecordsFollowFirstRegistrationAndCarryTheTextId) {
    Recorder a = Make("a");
    EventsController::RegisterListener(SectionsControllerEvent::SectionUpgraded, &a,
                                       &Recorder::OnMoney);
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, &a, &Recorder::OnMoney);
    // The second registration for this event joins the existing record, so three registrations
    // make two records.
    EventsController::RegisterListener(SectionsControllerEvent::SectionUpgraded, &a,
                                       &Recorder::OnDiamonds);

    const auto& records = EventsController::DataEvents();
    ASSERT_EQ(records.size(), 2u);
    // An id is the enumeration's full name, an underscore and the numeric value, here 2.
    EXPECT_EQ(records[0].Id(), "Brimvale.Controllers.Gameplay.SectionsControllerEvent_2");
    EXPECT_EQ(records[1].Id(), "SceneEvent_1");
    EXPECT_EQ(records[0].Listeners().size(), 2u);
}

TEST_F(EventsControllerTest, HandlersRunInRegistrationOrderAndRemovalTakesTheLastEqualEntry) {
    Recorder a = Make("a");
    Recorder b = Make("b");
    const auto event = GameControllerEvent::MoneyValueChanged;
    EventsController::RegisterListener(event, &a, &Recorder::OnMoney);
    EventsController::RegisterListener(event, &b, &Recorder::OnMoney);
    // The same pair of object and function may be registered twice; it is then kept and called
    // twice.
    EventsController::RegisterListener(event, &a, &Recorder::OnMoney);
    EventsController::RegisterListener(event, &a, &Recorder::OnDiamonds);

    // Handlers without a parameter ignore the payload, so its type does not matter here.
    EventsController::TriggerEvent(event, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:money", "b:money", "a:money", "a:diamonds"}));

    journal.clear();
    EventsController::UnregisterListener(event, &a, &Recorder::OnMoney);
    EventsController::TriggerEvent(event, false);
    // The third entry was removed, not the first. Taking the first would have left b:money,
    // a:money, a:diamonds.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:money", "b:money", "a:diamonds"}));
}

TEST_F(EventsControllerTest, RemovingAnUnknownListenerIsHarmless) {
    Recorder a = Make("a");
    Recorder b = Make("b");
    // Nothing is registered yet, and asking for a removal must not create a record either.
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, &a, &Recorder::OnMoney);
    EXPECT_TRUE(EventsController::DataEvents().empty());

    EventsController::RegisterListener(SceneEvent::EverythingLoaded, &a, &Recorder::OnMoney);
    // Three near misses follow: another object, another function and another event. An entry goes
    // only when all three match, so a's stays.
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, &b, &Recorder::OnMoney);
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, &a, &Recorder::OnDiamonds);
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, &a, &Recorder::OnMoney);

    EventsController::TriggerEvent(SceneEvent::EverythingLoaded);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:money"}));
}

struct Base {
    virtual ~Base() = default;
    virtual void OnEvent() { ++baseCalls; }
    int baseCalls = 0;
};
struct Other {
    int padding = 0;
};
// With two bases, the Base part may lie at another address than the whole object, so a receiver
// can be known by more than one pointer value.
struct Derived : Other, Base {
    void OnEvent() override { ++derivedCalls; }
    int derivedCalls = 0;
};

TEST_F(EventsControllerTest, ListenerIdentityIsTheObjectAndTheMemberFunction) {
    Derived derived;
    Base* asBase = &derived;
    // Registered with the base's member function, yet the call goes through virtual dispatch and
    // reaches the override.
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, &derived, &Base::OnEvent);
    EventsController::TriggerEvent(SceneEvent::EverythingLoaded);
    EXPECT_EQ(derived.derivedCalls, 1);

    // The same object seen through its base is the same receiver.
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, asBase, &Base::OnEvent);
    // Zero proves that the pointer to the base found the entry made through the derived pointer.
    EXPECT_EQ(EventsController::ListenerCount(SceneEvent::EverythingLoaded), 0u);
}

// Each handler form, as a listener sees it.
struct Handlers {
    std::vector<std::string> calls;
    void None() { calls.push_back("none"); }
    void Any(const std::any& payload) {
        calls.push_back(payload.has_value() ? "any" : "any-empty");
    }
    // Needs a payload that holds exactly an int.
    void ByValue(int value) { calls.push_back("value " + std::to_string(value)); }
    void ByConstRef(const std::string& text) { calls.push_back("ref " + text); }
    // A const handler cannot append to calls, so it counts its calls in a mutable field instead.
    void Const() const { ++constCalls; }
    // Since C++17 noexcept is part of a function's type, so this is a handler form of its own for
    // the bus to accept.
    void NoExcept(const int& value) noexcept {
        calls.push_back("noexcept " + std::to_string(value));
    }
    mutable int constCalls = 0;
};

TEST_F(EventsControllerTest, HandlersReadThePayloadInEachSupportedForm) {
    using Brimvale::Controllers::Project::SceneControllerEvent;
    using Brimvale::Controllers::Project::TimeControllerEvent;
    Handlers handlers;
    // A receiver reached through a pointer to const can only be registered with a const handler.
    const Handlers& constView = handlers;
    EventsController::RegisterListener(TimeControllerEvent::PlaytimeDayChanged, &handlers,
                                       &Handlers::None);
    EventsController::RegisterListener(TimeControllerEvent::PlaytimeDayChanged, &handlers,
                                       &Handlers::Any);
    EventsController::RegisterListener(TimeControllerEvent::PlaytimeDayChanged, &handlers,
                                       &Handlers::ByValue);
    EventsController::RegisterListener(TimeControllerEvent::PlaytimeDayChanged, &handlers,
                                       &Handlers::NoExcept);
    EventsController::RegisterListener(TimeControllerEvent::PlaytimeDayChanged, &constView,
                                       &Handlers::Const);
    EventsController::RegisterListener(SceneControllerEvent::SceneLoadedAsync, &handlers,
                                       &Handlers::ByConstRef);

    // One int payload serves all five listeners: two ignore it, one takes it as std::any and two
    // read the int.
    EventsController::TriggerEvent(TimeControllerEvent::PlaytimeDayChanged, 3);
    // Built as a std::string because std::any matches the exact type; a bare literal held in one
    // is a const char*.
    EventsController::TriggerEvent(SceneControllerEvent::SceneLoadedAsync, std::string("Level_2"));

    // The const handler leaves no entry here and is checked by its counter below.
    EXPECT_EQ(handlers.calls,
              (std::vector<std::string>{"none", "any", "value 3", "noexcept 3", "ref Level_2"}));
    EXPECT_EQ(handlers.constCalls, 1);

    // A const receiver seen through a non-const pointer is the same listener.
    EventsController::UnregisterListener(TimeControllerEvent::PlaytimeDayChanged, &handlers,
                                         &Handlers::Const);
    // Five listeners were registered for this event, so removing the const one leaves four.
    EXPECT_EQ(EventsController::ListenerCount(TimeControllerEvent::PlaytimeDayChanged), 4u);
}

// A handler that asks for an int must get an int. Both a wrong type and a missing payload are
// logged and then thrown to the raiser, before the handler's body runs.
TEST_F(EventsControllerTest, PayloadOfAnotherTypeIsReportedAndThrown) {
    Handlers handlers;
    platform::LogCapture capture;
    EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, &handlers,
                                       &Handlers::ByValue);

    // The payload is a bool. In plain C++ it would convert to int, but std::any does no
    // conversions.
    EXPECT_THROW(EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, true),
                 std::invalid_argument);
    EXPECT_THROW(EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged),
                 std::invalid_argument);
    // The message carries the event's id, so the log says which event was raised wrongly.
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error,
                                 "Brimvale.Controllers.Gameplay.GameControllerEvent_0"));
    EXPECT_TRUE(handlers.calls.empty());
}

// Changes the bus from inside its own handlers.
struct Meddler {
    std::vector<std::string>* journal;
    // Used only by the subscribe and unsubscribe handlers; a test that raises nested events can
    // leave it null.
    Recorder* late = nullptr;
    int depth = 0;

    void Unsubscribe() {
        journal->push_back("meddler:unsubscribe");
        // Removes itself while it is being called, and then a listener that is still waiting for
        // its turn in the same raise.
        EventsController::UnregisterListener(GameControllerEvent::MoneyValueChanged, this,
                                             &Meddler::Unsubscribe);
        EventsController::UnregisterListener(GameControllerEvent::MoneyValueChanged, late,
                                             &Recorder::OnMoney);
    }
    void Subscribe() {
        journal->push_back("meddler:subscribe");
        EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, late,
                                           &Recorder::OnMoney);
        // A record created mid-dispatch must not disturb the raise in progress.
        EventsController::RegisterListener(SceneEvent::EverythingLoaded, late, &Recorder::OnMoney);
    }
    void RaiseNested(const std::any& payload) {
        // The cast throws when the payload is not an int, so this handler must be raised with one.
        journal->push_back("meddler:outer " + std::to_string(std::any_cast<int>(payload)));
        // Only the first call raises again. The nested call finds depth at 1 and stops, which
        // keeps the recursion at two levels.
        if (depth++ == 0) {
            EventsController::TriggerEvent(GameControllerEvent::DiamondsValueChanged);
            EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, 2);
        }
    }
};

TEST_F(EventsControllerTest, HandlerRemovedDuringDispatchStillGetsTheCurrentRaise) {
    Recorder late = Make("late");
    Meddler meddler{&journal, &late};
    EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, &meddler,
                                       &Meddler::Unsubscribe);
    EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, &late,
                                       &Recorder::OnMoney);

    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, true);
    // The listener was removed by the first handler but is called all the same: a raise works with
    // the listeners it started with.
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler:unsubscribe", "late:money"}));

    journal.clear();
    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, true);
    // Both removals hold for the next raise, which finds nobody.
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventsControllerTest, HandlerAddedDuringDispatchWaitsForTheNextRaise) {
    Recorder late = Make("late");
    Meddler meddler{&journal, &late};
    EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, &meddler,
                                       &Meddler::Subscribe);

    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, true);
    // The new listener is on the bus by now, but the raise that was running when it was added
    // passed it by.
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler:subscribe"}));

    journal.clear();
    // The subscriber is taken off first; otherwise it would run again and add the late listener a
    // second time.
    EventsController::UnregisterListener(GameControllerEvent::MoneyValueChanged, &meddler,
                                         &Meddler::Subscribe);
    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:money"}));
}

TEST_F(EventsControllerTest, NestedRaiseFinishesBeforeTheOuterRaiseContinues) {
    Recorder a = Make("a");
    Recorder b = Make("b");
    Meddler meddler{&journal};
    EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, &meddler,
                                       &Meddler::RaiseNested);
    EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, &a,
                                       &Recorder::OnAny);
    EventsController::RegisterListener(GameControllerEvent::DiamondsValueChanged, &b,
                                       &Recorder::OnDiamonds);

    // The outer raise calls the meddler, which raises diamonds for b and then money with 2. That
    // nested raise calls the meddler and a, and only then does the outer raise go on to a, giving
    // a:value twice.
    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, 1);

    EXPECT_EQ(journal, (std::vector<std::string>{"meddler:outer 1", "b:diamonds", "meddler:outer 2",
                                                 "a:value", "a:value"}));
    // The record keeps the payload of the most recent raise, the nested one.
    EXPECT_EQ(
        std::any_cast<int>(*EventsController::LastPayload(GameControllerEvent::MoneyValueChanged)),
        2);
}

struct Thrower {
    void Throw() { throw std::runtime_error("handler failed"); }
    // The nested raise completes before the exception starts, so its listeners have already run
    // when the outer raise fails.
    void RaiseThenThrow() {
        EventsController::TriggerEvent(SceneEvent::PostEverythingLoaded);
        Throw();
    }
};

TEST_F(EventsControllerTest, HandlerExceptionStopsTheRaiseAndReachesTheRaiser) {
    Recorder a = Make("a");
    Recorder b = Make("b");
    Thrower thrower;
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, &a, &Recorder::OnMoney);
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, &thrower,
                                       &Thrower::RaiseThenThrow);
    // Registered after the thrower on the same event, so its money entry would show if the raise
    // went on past the exception.
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, &b, &Recorder::OnMoney);
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, &b, &Recorder::OnDiamonds);

    // The exception arrives with its own type; the bus does not wrap it.
    EXPECT_THROW(EventsController::TriggerEvent(SceneEvent::EverythingLoaded), std::runtime_error);
    // Calls made before the failure are not undone: a ran, then the nested raise reached b.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:money", "b:diamonds"}));

    // The bus is whole again after the failure.
    journal.clear();
    // Left in place, it would make the next raise throw as well.
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, &thrower,
                                         &Thrower::RaiseThenThrow);
    EventsController::TriggerEvent(SceneEvent::EverythingLoaded);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:money", "b:money"}));
}

// The boat and bus members here both have the value 0, so a key made of the number alone would mix
// them up.
TEST_F(EventsControllerTest, KeysAreEnumerationAndValue) {
    Recorder boat = Make("boat");
    Recorder bus = Make("bus");
    EventsController::RegisterListener(Brimvale::BoatAgentEvent::PathCompleted, &boat,
                                       &Recorder::OnMoney);
    EventsController::RegisterListener(Brimvale::BusAgentEvent::PathCompleted, &bus,
                                       &Recorder::OnMoney);
    EventsController::TriggerEvent(Brimvale::BusAgentEvent::PathCompleted);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:money"}));

    // Members that share a value are one event.
    journal.clear();
    // Registered under one alias and raised under the other, the handler runs once. The raise of
    // Second has another value and finds no listener.
    EventsController::RegisterListener(testevents::AliasedEvent::First, &boat, &Recorder::OnMoney);
    EventsController::TriggerEvent(testevents::AliasedEvent::SameAsFirst);
    EventsController::TriggerEvent(testevents::AliasedEvent::Second);
    EXPECT_EQ(journal, (std::vector<std::string>{"boat:money"}));
    EXPECT_EQ(EventsController::ListenerCount(testevents::AliasedEvent::SameAsFirst), 1u);
}

TEST_F(EventsControllerTest, ValueWithoutMemberIsRefused) {
    Recorder a = Make("a");
    // No member of the enumeration has this value, although the cast itself compiles.
    const auto unnamed = static_cast<SceneEvent>(7);
    platform::LogCapture capture;

    EventsController::RegisterListener(unnamed, &a, &Recorder::OnMoney);
    EventsController::TriggerEvent(unnamed, true);
    EventsController::UnregisterListener(unnamed, &a, &Recorder::OnMoney);

    // One error for each of the three calls. They are refused by logging, without an exception.
    EXPECT_EQ(capture.Count(platform::LogLevel::Error), 3);
    EXPECT_TRUE(
        capture.Contains(platform::LogLevel::Error, "SceneEvent has no member with value 7"));
    // The refused registration left no record behind, so there was nothing for the raise to reach.
    EXPECT_TRUE(EventsController::DataEvents().empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventsControllerTest, NullReceiverIsRefused) {
    // A typed null, so that the template can still match the receiver with its member function.
    Recorder* missing = nullptr;
    platform::LogCapture capture;
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, missing, &Recorder::OnMoney);

    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "SceneEvent_0"));
    // The refusal is logged under the event's id and leaves no listener to call later.
    EXPECT_EQ(EventsController::ListenerCount(SceneEvent::EverythingLoaded), 0u);
}

// Uses the records on their own, without the static bus, so no reset is needed.
TEST(DataEventTest, InvokeCallsItsListenersWithTheStoredData) {
    std::vector<std::string> journal;
    Recorder a{"a", &journal};
    // The key lookup returns an optional; it can be dereferenced here because the value is a real
    // member.
    Brimvale::DataEvent record(*EventKey::Of(GameControllerEvent::GameReseted));
    record.AddEventListener(&a, &Recorder::OnAny);
    record.AddEventListener(&a, &Recorder::OnMoney);
    // The data stays in the record between calls, so both invocations below work from this one
    // setting.
    record.SetData(5);
    record.Invoke();
    record.RemoveEventListener(&a, &Recorder::OnAny);
    record.Invoke();
    // The first invocation reaches both handlers in the order they were added, the second only the
    // one that was left.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:value", "a:money", "a:money"}));

    Brimvale::BasicEvent basic(*EventKey::Of(GameControllerEvent::GameReseted));
    EXPECT_EQ(basic.Id(), "Brimvale.Controllers.Gameplay.GameControllerEvent_2");
    basic.AddEventListener(&a, &Recorder::OnDiamonds);
    basic.Invoke();
    basic.RemoveEventListener(&a, &Recorder::OnDiamonds);
    basic.Invoke();
    EXPECT_EQ(journal.back(), "a:diamonds");
    // The count, rather than the journal's last entry, shows that the removal took effect.
    EXPECT_EQ(basic.ListenerCount(), 0u);
}

// Every enumeration of the game, with a few of its values and its full name.
template <class E>
std::string IdOf(E event) {
    // Dereferences the key without a check, so it may only be given values that are members of
    // their enumeration.
    return EventKey::Of(event)->Id();
}

TEST(EventEnumerationsTest, EveryEnumerationIsAKeyWithItsStatedValues) {
    namespace Project = Brimvale::Controllers::Project;
    namespace Gameplay = Brimvale::Controllers::Gameplay;
    namespace Controllers = Brimvale::Controllers;
    namespace UI = Brimvale::UI;
    // The expected names are not simply the C++ ones. Some have no namespace, and types nested in
    // a class are written with a plus sign, so the text given for each enumeration has to be
    // checked, as well as its numbers.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {IdOf(SceneEvent::PostEverythingLoaded), "SceneEvent_1"},
        {IdOf(Project::SceneControllerEvent::SceneUnloadedAsync),
         "Brimvale.Controllers.Project.SceneControllerEvent_1"},
        {IdOf(Project::SaveControllerEvent::GameDataSaved),
         "Brimvale.Controllers.Project.SaveControllerEvent_2"},
        {IdOf(Project::TimeControllerEvent::PlaytimeDayChanged),
         "Brimvale.Controllers.Project.TimeControllerEvent_2"},
        {IdOf(UI::UILoadingSceneViewEvent::RequestLoadSetupScene),
         "Brimvale.UI.UILoadingSceneViewEvent_0"},
        {IdOf(Gameplay::LevelControllerEvent::LevelSceneLoaded),
         "Brimvale.Controllers.Gameplay.LevelControllerEvent_1"},
        {IdOf(Gameplay::GameControllerEvent::GameReseted),
         "Brimvale.Controllers.Gameplay.GameControllerEvent_2"},
        {IdOf(Gameplay::SectionsControllerEvent::LiftsQueueLevelUpgraded),
         "Brimvale.Controllers.Gameplay.SectionsControllerEvent_7"},
        {IdOf(Gameplay::SectionsControllerEvent::SectionProfitUpgraded),
         "Brimvale.Controllers.Gameplay.SectionsControllerEvent_5"},
        {IdOf(Gameplay::DemonSpawnerControllerEvent::SinnersLevelUpgraded),
         "Brimvale.Controllers.Gameplay.DemonSpawnerControllerEvent_1"},
        {IdOf(Controllers::MysticLightsControllerEvent::LightRepaired),
         "Brimvale.Controllers.MysticLightsControllerEvent_0"},
        {IdOf(Brimvale::ProgressableStateEvent::Completed), "ProgressableStateEvent_1"},
        {IdOf(Brimvale::ClientAgentEvent::ProgressCompleted), "ClientAgentEvent_0"},
        {IdOf(Brimvale::BoatAgentEvent::PathCompleted), "BoatAgent+BoatAgentEvent_0"},
        {IdOf(Brimvale::BusAgentEvent::PathCompleted), "BusAgentEvent_0"},
        {IdOf(Brimvale::VipControllerEvent::CanUseDragonValueChanged), "VipControllerEvent_0"},
        {IdOf(Controllers::SpecialBonusEvent::RequestActivateSpecialBonus),
         "Brimvale.Controllers.SpecialBonusEvent_0"},
        {IdOf(Gameplay::EpicUpgradesControllerEventType::EpicUpgradeUpgraded),
         "Brimvale.Controllers.Gameplay.EpicUpgradesController+EventType_0"},
        {IdOf(Gameplay::BoostersControllerEventType::BoosterLevelUpgraded),
         "Brimvale.Controllers.Gameplay.BoostersController+EventType_0"},
        {IdOf(Brimvale::QuestEvent::QuestCompleted), "QuestEvent_0"},
        {IdOf(Gameplay::QuestsControllerEvent::QuestClaimed),
         "Brimvale.Controllers.Gameplay.QuestsControllerEvent_0"},
        {IdOf(Controllers::AdCampaignControllerEvent::ShowedAdCountChanged),
         "Brimvale.Controllers.AdCampaignControllerEvent_0"},
        {IdOf(Controllers::TutorialControllerEventType::StepCompleted),
         "Brimvale.Controllers.TutorialController+EventType_0"},
        {IdOf(Project::AdsControllerEvent::RewardedFailedToLoad),
         "Brimvale.Controllers.Project.AdsControllerEvent_5"},
        {IdOf(Controllers::CloudSaveControllerEventType::RequestHideCloudButton),
         "Brimvale.Controllers.CloudSaveController+EventType_2"},
        {IdOf(Controllers::VibrationsControllerVibrationsEvent::CompleteFlyVisualCurrency),
         "Brimvale.Controllers.VibrationsController+VibrationsEvent_3"},
        {IdOf(Controllers::SettingsControllerEventType::VibrationsStateChanged),
         "Brimvale.Controllers.SettingsController+EventType_3"},
        {IdOf(Controllers::InputControllerEventType::ButtonEscape),
         "Brimvale.Controllers.InputController+EventType_4"},
        {IdOf(Controllers::RaycastInputControllerEvent::MysticLightClicked),
         "Brimvale.Controllers.RaycastInputControllerEvent_3"},
        {IdOf(UI::BaseViewEvent::ViewHideStarted), "Brimvale.UI.BaseViewEvent_3"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }

    // The last member of an enumeration is still a key; one past it is not.
    EXPECT_FALSE(EventKey::Of(static_cast<Gameplay::SectionsControllerEvent>(8)).has_value());
    // Values below the first member are refused in the same way.
    EXPECT_FALSE(EventKey::Of(static_cast<Project::AdsControllerEvent>(-1)).has_value());
    // This helper only formats the text and does not ask whether the member exists: 7 gets an id
    // here, though the bus refuses it as a key.
    EXPECT_EQ(Brimvale::EventUtils::GetEnumStringId(static_cast<SceneEvent>(7)), "SceneEvent_7");
}

}  // namespace
