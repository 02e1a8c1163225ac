/*
 * Calls the game's built-in functions by name, as script code would, and checks the numbers and
 * errors they give back. A helper packs plain numbers into RValue arguments, runs the function and
 * keeps the raised message for the test to read. The cases cover placement and collision queries,
 * a self that is not an instance, and the room and game-end calls.
 */
#include "CollisionFixture.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/Function_Game.h"
#include "Files/Function/GameFlow.h"
#include "Files/Room/RoomStart.h"

#include <vector>

namespace runner::test::instance_functions_test
{
namespace
{

class InstanceFunctions : public CollisionWorld
{
protected:
    void SetUp() override
    {
        CollisionWorld::SetUp();
        // Registers the built-ins that Call looks up by name, so it has to run before any test
        // body.
        InitGameFunctions();
        GameFlow_Reset();
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        GameFlow_Reset();
        CollisionWorld::TearDown();
    }

    // Calls the built-in by name with self and real arguments; the result's number.
    double Call(const char* name, VKObjectBase* self, std::vector<double> numbers)
    {
        const int index = FindBuiltinIndex(name);
        EXPECT_GE(index, 0) << name;
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(index, &record, &function, &argc);
        std::vector<RValue> args(numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i)
        {
            args[i].kind = kKindReal;
            args[i].flags = 0;
            args[i].real = numbers[i];
        }
        RValue result{};
        // The result starts undefined, so a function that raises before writing one is not
        // mistaken for a function that returned 0.
        SetUndefined(&result);
        error = RaisedMessage(
            [&] { function(&result, self, self, static_cast<int>(args.size()), args.data()); });
        // -1000 marks a result that is not a real number.
        return GetValueKind(&result) == kKindReal ? result.real : -1000;
    }

    // Overwritten by each Call, so it must be read before the next one.
    std::string error;
};

TEST_F(InstanceFunctions, FrontEndsReturnIdsNooneAndBooleans)
{
    const int32_t sprite = AddSprite(10, 10);
    AddBody(0, sprite);
    AddBody(1, sprite);
    Prepare();
    CInstance* self = Make(0, 0, 0);
    CInstance* other = Make(1, 50, 0);

    // At x = 45 self covers 45 to 55 and overlaps the other's 50 to 60; at x = 20 it covers 20 to
    // 30 and meets nothing.
    EXPECT_EQ(Call("instance_place", self, {45, 0, 1}), other->id);
    EXPECT_EQ(Call("instance_place", self, {20, 0, 1}), kSelectNoone);
    EXPECT_EQ(Call("place_meeting", self, {45, 0, kSelectAll}), 1.0);
    EXPECT_EQ(Call("place_empty", self, {45, 0, kSelectAll}), 0.0);
    EXPECT_EQ(Call("collision_circle", self, {55, 5, 3, kSelectAll, 0, 1}), other->id);
    // The last argument leaves self out, and self is the only instance at (5, 5).
    EXPECT_EQ(Call("collision_point", self, {5, 5, kSelectAll, 0, 1}), kSelectNoone);
    EXPECT_EQ(Call("instance_nearest", self, {100, 0, 0}), self->id);
    EXPECT_EQ(Call("instance_number", self, {kSelectAll}), 2.0);
    EXPECT_EQ(Call("position_empty", self, {30, 30}), 1.0);
    Call("move_snap", self, {32, 32});
    EXPECT_EQ(self->x, 0);
    Call("move_towards_point", self, {0, 10, 2});
    EXPECT_FLOAT_EQ(self->vspeed, 2);
}

TEST_F(InstanceFunctions, SelfMustBeAnInstanceToMoveOrPlace)
{
    AddBody(0, AddSprite(10, 10));
    Prepare();
    Make(0, 0, 0);
    // A script object that is not an instance, so it passes as self but must fail the instance
    // check.
    VKObjectBase* notAnInstance = g_instancePrototype;
    ASSERT_NE(notAnInstance, nullptr);
    const char* names[] = {"place_free", "place_meeting", "instance_place", "move_snap",
                           "move_contact_solid"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        Call(name, notAnInstance, {0, 0, kSelectAll});
        EXPECT_EQ(error, "current self is not an instance");
    }
    // With errors suppressed, execution carries on past the check, and each function has to return
    // its "nothing there" answer: free, not meeting, no instance.
    g_errorSuppressed = true;
    EXPECT_EQ(Call("place_free", notAnInstance, {0, 0}), 1.0);
    EXPECT_EQ(Call("place_meeting", notAnInstance, {0, 0, kSelectAll}), 0.0);
    EXPECT_EQ(Call("instance_place", notAnInstance, {0, 0, kSelectAll}), kSelectNoone);
    g_errorSuppressed = false;
}

TEST_F(InstanceFunctions, RoomAndGameEndFrontEnds)
{
    Call("game_end", nullptr, {7});
    EXPECT_EQ(g_pendingRoom, kPendingGameEnd);
    EXPECT_EQ(GameEndReturnCode(), 7);
    Call("room_goto", nullptr, {0});
    EXPECT_EQ(g_pendingRoom, kPendingGameEnd);
    // Lifts the game-end lock by hand so that the restart request can be seen.
    g_pendingRoom = -1;
    Call("game_restart", nullptr, {});
    EXPECT_EQ(g_pendingRoom, kPendingRestart);
}

}  // namespace
}  // namespace runner::test::instance_functions_test
