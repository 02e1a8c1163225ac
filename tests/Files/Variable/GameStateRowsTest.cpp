// lives and health set off "No More Lives" and "No More Health" for every instance of the room
// when they fall to zero or below from above zero.
#include "../Object/ObjectRuntimeFixture.h"
#include "GlobalRowsTestSupport.h"

#include <optional>

namespace game_state_rows_test
{

using namespace globalrows;
using namespace runner;

namespace
{

constexpr int32_t kEventOther = 7;

// A world with one object type that traces both events and two instances of it, so an event run
// for the whole room shows up as two entries in trace.
class GameStateRows : public test::ObjectWorld
{
protected:
    void SetUp() override
    {
        test::ObjectWorld::SetUp();
        // Built here because a plain member would be constructed before the world's SetUp has run.
        table_.emplace();
        AddType(0);
        AddTracer(0, kEventOther, 6, "no more lives");
        AddTracer(0, kEventOther, 9, "no more health");
        // The type and its tracers are in place before linking, and the instances come last.
        Link();
        ObjectLists_Build();
        Make(0);
        Make(0);
    }
    void TearDown() override
    {
        // Torn down in reverse order, while the world still stands.
        table_.reset();
        test::ObjectWorld::TearDown();
    }

    std::optional<BuiltTable> table_;
};

}  // namespace

TEST_F(GameStateRows, LivesFallingToZeroRunsNoMoreLivesForEveryInstance)
{
    // Lives start at -1, so this is a rise and runs nothing.
    Write("lives", 1);
    EXPECT_TRUE(trace.empty());
    Write("lives", 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"no more lives", "no more lives"}));
    trace.clear();
    // The old value is not above 0.
    Write("lives", -1);
    Write("lives", 0);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Number("lives"), 0.0);
}

TEST_F(GameStateRows, LivesRoundingToZeroCountsAsZero)
{
    Write("lives", 3);
    // 0.5 rounds to 0, so the stored value falls from 3 to 0.
    Write("lives", 0.5);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(GameStateRows, HealthFallingToZeroRunsNoMoreHealthForEveryInstance)
{
    Write("health", 100);
    // Health keeps its fraction: 0.25 is still above zero, where lives would have become 0.
    Write("health", 0.25);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Number("health"), 0.25);
    Write("health", 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"no more health", "no more health"}));
    trace.clear();
    Write("health", 0);
    Write("health", -5);
    EXPECT_TRUE(trace.empty());
}

TEST_F(GameStateRows, NothingRunsWhileARoomChangeIsPending)
{
    Write("lives", 2);
    g_pendingRoom = 1;
    Write("lives", 0);
    // Put back before the checks; the write itself still took effect.
    g_pendingRoom = -1;
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Number("lives"), 0.0);
}

}  // namespace game_state_rows_test
