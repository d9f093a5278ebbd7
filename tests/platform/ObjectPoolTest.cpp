/*
 * Checks how ObjectPool creates, reuses and destroys objects by watching the callbacks it is
 * given. The fixture's pool writes each callback into a shared list, and a test empties that list
 * before the step it wants to judge, so an expected sequence covers just that step. The counts are
 * checked beside the sequence, since a pool could call back correctly and still miscount. A last
 * test leaves the callbacks empty and counts living objects instead.
 */
#include "platform/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::ObjectPool;

struct Agent {
    int id = 0;
    bool active = false;
};

// Records every callback; destroying an agent through the callback deletes it.
class PoolTest : public testing::Test {
protected:
    // The callbacks capture the fixture and still run while the pool is destroyed, so the pool
    // must go before the fixture; a local in the test body does.
    std::unique_ptr<ObjectPool<Agent>> MakePool(std::size_t maxSize = 10000) {
        return std::make_unique<ObjectPool<Agent>>(
            [this] {
                // The id is logged before the increment, so the entry and the new agent agree: the
                // first is "create 0" with id 0.
                calls_.push_back("create " + std::to_string(nextId_));
                return new Agent{nextId_++};
            },
            [this](Agent* agent) {
                calls_.push_back("get " + std::to_string(agent->id));
                agent->active = true;
            },
            [this](Agent* agent) {
                calls_.push_back("release " + std::to_string(agent->id));
                agent->active = false;
            },
            [this](Agent* agent) {
                calls_.push_back("destroy " + std::to_string(agent->id));
                delete agent;
            },
            10, maxSize);
    }

    std::vector<std::string> TakeCalls() { return std::exchange(calls_, {}); }

    int nextId_ = 0;
    std::vector<std::string> calls_;
};

using Calls = std::vector<std::string>;

TEST_F(PoolTest, GetReusesReleasedObjectsAndCountsThem) {
    auto pool = MakePool();
    EXPECT_EQ(pool->CountAll(), 0u);

    Agent* first = pool->Get();
    Agent* second = pool->Get();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->active);
    EXPECT_EQ(TakeCalls(), (Calls{"create 0", "get 0", "create 1", "get 1"}));
    EXPECT_EQ(pool->CountAll(), 2u);
    EXPECT_EQ(pool->CountActive(), 2u);
    EXPECT_EQ(pool->CountInactive(), 0u);

    pool->Release(first);
    EXPECT_FALSE(first->active);
    EXPECT_EQ(pool->CountActive(), 1u);
    EXPECT_EQ(pool->CountInactive(), 1u);

    // The waiting agent is handed out again, so "get 0" appears with no "create 2" before it.
    EXPECT_EQ(pool->Get(), first);
    EXPECT_EQ(TakeCalls(), (Calls{"release 0", "get 0"}));
    EXPECT_EQ(pool->CountAll(), 2u);
    EXPECT_EQ(pool->CountInactive(), 0u);
}

TEST_F(PoolTest, ReleasesBeyondMaxSizeDestroyTheObject) {
    auto pool = MakePool(2);
    // Braced initialisers run left to right, which ties agents[0] to id 0 and so on.
    Agent* agents[] = {pool->Get(), pool->Get(), pool->Get()};
    TakeCalls();
    for (Agent* agent : agents) {
        pool->Release(agent);
    }
    // The third release finds two agents waiting, the limit. Its release callback still runs
    // before it is destroyed, and CountAll falls from 3 to 2.
    EXPECT_EQ(TakeCalls(), (Calls{"release 0", "release 1", "release 2", "destroy 2"}));
    EXPECT_EQ(pool->CountAll(), 2u);
    EXPECT_EQ(pool->CountInactive(), 2u);
}

TEST_F(PoolTest, ReleasingTwiceIsRefusedWithoutADoubleEntry) {
    auto pool = MakePool();
    Agent* agent = pool->Get();
    pool->Release(agent);
    TakeCalls();
    {
        LogCapture capture;
        pool->Release(agent);
        EXPECT_TRUE(
            capture.Contains(LogLevel::Error, "released an object that is already in the pool"));
    }
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(pool->CountInactive(), 1u);
    EXPECT_EQ(pool->CountAll(), 1u);

    // Were it listed twice, two gets would hand out the same object.
    EXPECT_NE(pool->Get(), pool->Get());

    Agent stranger;
    LogCapture capture;
    pool->Release(&stranger);
    pool->Release(nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    // The two gets above took the waiting agent and created one more, hence 2; the refused
    // releases change nothing.
    EXPECT_EQ(pool->CountAll(), 2u);
}

TEST_F(PoolTest, ClearDestroysWaitingObjectsAndTheDestructorTheRest) {
    auto pool = MakePool();
    Agent* kept = pool->Get();
    Agent* waiting = pool->Get();
    pool->Release(waiting);
    TakeCalls();

    pool->Clear();
    EXPECT_EQ(TakeCalls(), (Calls{"destroy 1"}));
    EXPECT_EQ(pool->CountAll(), 1u);
    EXPECT_EQ(pool->CountActive(), 1u);
    // Ids 0 and 1 are used up, so id 2 proves a fresh object.
    EXPECT_EQ(pool->Get()->id, 2);  // the cleared object is not handed out again

    pool->Release(kept);
    TakeCalls();
    pool.reset();
    auto calls = TakeCalls();
    // The order between waiting and active objects is left open, so the calls are sorted before
    // comparing.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{"destroy 0", "destroy 2"}));
}

TEST(ObjectPoolTest, WithoutADestroyActionThePoolDeletesItsObjects) {
    struct Counted {
        explicit Counted(int& alive) : alive_(alive) { ++alive_; }
        ~Counted() { --alive_; }
        int& alive_;
    };
    int alive = 0;
    {
        ObjectPool<Counted> pool([&] { return new Counted(alive); }, {}, {}, {}, 10, 1);
        Counted* a = pool.Get();
        Counted* b = pool.Get();
        // Never released, so the pool's destructor has to delete it for alive to reach 0.
        pool.Get();
        EXPECT_EQ(alive, 3);
        pool.Release(a);
        pool.Release(b);  // beyond maxSize
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);

    LogCapture capture;
    ObjectPool<Counted> failing([] { return static_cast<Counted*>(nullptr); });
    EXPECT_EQ(failing.Get(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "create function"));
    EXPECT_EQ(failing.CountAll(), 0u);
}

}  // namespace
