// The game clock on a time the test sets: fixed steps, measured steps and pausing; the idle work
// of the frame tick on a clock that moves with each look.
#include "Files/Code/VKObjectBase.h"
#include "Files/Run/FrameTick.h"
#include "Files/Variable/GameClock.h"

#include <gtest/gtest.h>

namespace game_clock_test
{

using namespace runner;

namespace
{

int64_t g_now = 0;

class GameClock : public testing::Test
{
protected:
    void SetUp() override { g_now = 1000000; }

    CGameClock clock;
};

}  // namespace

TEST_F(GameClock, AFixedRateStepsByWholeFramesWhateverTheTime)
{
    clock.SetFPS(60.0, g_now);
    EXPECT_EQ(clock.reference, 1000000);
    g_now = 9000000;  // the time does not matter with a fixed rate
    clock.Tick(g_now);
    clock.Tick(g_now);
    EXPECT_EQ(clock.lastDelta, 16666) << "1000000 / 60, truncated";
    EXPECT_EQ(clock.reference, 1000000 + 2 * 16666);
    EXPECT_EQ(clock.total, 2 * 16666);
    EXPECT_DOUBLE_EQ(clock.GetFPS(), 60.0);
}

TEST_F(GameClock, AMeasuredClockReportsThirtyUntilItHasADelta)
{
    clock.SetFPS(0.0, g_now);
    EXPECT_EQ(clock.reference, 0);
    EXPECT_DOUBLE_EQ(clock.GetFPS(), 30.0);
    clock.Tick(g_now);  // from 0 to now
    g_now += 25000;
    clock.Tick(g_now);
    EXPECT_EQ(clock.lastDelta, 25000);
    EXPECT_DOUBLE_EQ(clock.GetFPS(), 40.0);
}

TEST_F(GameClock, APausedClockKeepsItsTotal)
{
    clock.SetFPS(50.0, g_now);
    clock.Tick(g_now);
    clock.paused = true;
    clock.Tick(g_now);
    clock.Tick(g_now);
    EXPECT_EQ(clock.total, 20000);
    EXPECT_EQ(clock.lastDelta, 20000) << "the delta is still measured";
    clock.Reset(g_now);
    EXPECT_EQ(clock.total, 0);
    EXPECT_FALSE(clock.paused);
}

TEST(IdleWork, DeadObjectsAreDeletedUntilTheBudgetIsSpentCheckingEveryEighth)
{
    // Each look at the clock moves it on by 100 microseconds.
    g_frameTickHooks = FrameTickHooks{};
    g_frameTickHooks.now = [] { return g_now += 100; };
    struct Case
    {
        int64_t budget;
        int64_t returned;
        int left;  // objects still on the list
    };
    const Case cases[] = {{1000, 700, 0}, {150, 0, 4}, {0, 0, 12}};
    constexpr int kKind = 5;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.budget);
        VKObjectBase*& head = g_objectFreeLists[kKind];
        ASSERT_EQ(head, nullptr);
        for (int i = 0; i < 20; ++i)
        {
            auto* object = new VKObjectBase(0, 0);
            object->next = head;
            object->previous = nullptr;
            if (head != nullptr)
            {
                head->previous = object;
            }
            head = object;
        }
        EXPECT_EQ(FreeDeadObjectsFor(c.budget), c.returned);
        int left = 0;
        for (VKObjectBase* o = head; o != nullptr; o = o->next)
        {
            ++left;
        }
        EXPECT_EQ(left, c.left);
        if (head != nullptr)
        {
            EXPECT_EQ(head->previous, nullptr)
                << "the rest stays for later, unlinked from the deleted";
        }
        FreeRecycledObjects();
    }
    g_frameTickHooks = FrameTickHooks{};
}

}  // namespace game_clock_test
