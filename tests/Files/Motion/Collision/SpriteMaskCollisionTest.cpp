// Precise collisions through the instance code with the masks of wadgen sprites: boxes that
// overlap where the masks are empty do not collide, in the instance tests, the collision
// built-ins and the collision pass alike.
#include "CollisionFixture.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/Function_Game.h"
#include "Files/Motion/CollisionPass.h"
#include "Files/Motion/InstanceBounds.h"

#include <string>
#include <vector>

namespace runner::test::sprite_mask_collision_test
{
namespace
{

class SpriteMaskCollision : public CollisionWorld
{
protected:
    void SetUp() override
    {
        CollisionWorld::SetUp();
        InitGameFunctions();
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        CollisionWorld::TearDown();
    }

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
        SetUndefined(&result);
        function(&result, self, self, static_cast<int>(args.size()), args.data());
        return GetValueKind(&result) == kKindReal ? result.real : -1000;
    }

    // A precise 16 x 16 sprite solid in its left half, and a precise one solid in its right
    // half; object 0 shows the first, object 1 the second.
    void TwoHalves()
    {
        AddBody(0, spriteTable.Add(::test::MaskedSprite(16, 16, [](int x, int) { return x < 8; })));
        AddBody(1,
                spriteTable.Add(::test::MaskedSprite(16, 16, [](int x, int) { return x >= 8; })));
    }
};

TEST_F(SpriteMaskCollision, OverlappingBoxesWithApartMasksDoNotMeet)
{
    TwoHalves();
    Prepare();
    // Left half at 0..8; the other's right half at 12..20: the boxes share 4..16.
    CInstance* left = Make(0, 0, 0);
    CInstance* right = Make(1, 4, 0);
    EXPECT_FALSE(left->CollisionInstance(right, true));
    EXPECT_EQ(Call("place_meeting", left, {0, 0, 1}), 0.0);
    EXPECT_EQ(Call("instance_place", left, {0, 0, 1}), kSelectNoone);
    // Moved 5 to the right the left half reaches 12.
    EXPECT_EQ(Call("place_meeting", left, {5, 0, 1}), 1.0);
    EXPECT_EQ(Call("instance_place", left, {5, 0, 1}), right->id);
    // The point and shape built-ins ask the masks too.
    EXPECT_EQ(Call("collision_point", left, {10, 4, 1, 1, 0}), kSelectNoone);
    EXPECT_EQ(Call("collision_point", left, {13, 4, 1, 1, 0}), right->id);
    EXPECT_EQ(Call("collision_point", left, {10, 4, 1, 0, 0}), right->id);
    EXPECT_EQ(Call("collision_rectangle", left, {9, 0, 11, 15, 1, 1, 0}), kSelectNoone);
    EXPECT_EQ(Call("collision_line", left, {0, 4, 11, 4, 1, 1, 0}), kSelectNoone);
    EXPECT_EQ(Call("collision_line", left, {0, 4, 12, 4, 1, 1, 0}), right->id);
}

TEST_F(SpriteMaskCollision, TheCollisionPassRunsEventsOnlyForMeetingMasks)
{
    TwoHalves();
    std::vector<std::string> hits;
    AddHandler(0, kEventCollision, 1,
               [&](CInstance*, CInstance*) { hits.push_back("left hits right"); });
    Prepare();
    Make(0, 0, 0);
    CInstance* right = Make(1, 4, 0);
    ProcessCollisionEvents();
    EXPECT_TRUE(hits.empty());
    right->SetPosition(-1, 0);
    ProcessCollisionEvents();
    EXPECT_EQ(hits, std::vector<std::string>{"left hits right"});
}

TEST_F(SpriteMaskCollision, PixelExactNeighboursCollideOnTheSharedColumn)
{
    Collision_SetWholePixel(true);
    AddBody(0, spriteTable.Add(::test::MaskedSprite(2, 2, [](int, int) { return true; })));
    Prepare();
    CInstance* a = Make(0, 0, 0);
    CInstance* b = Make(0, 1, 0);
    EXPECT_FLOAT_EQ(a->bboxRight, 1);
    EXPECT_TRUE(a->CollisionInstance(b, true));
    b->SetPosition(2, 0);
    EXPECT_FALSE(a->CollisionInstance(b, true));
}

TEST_F(SpriteMaskCollision, EllipseAndScaledMasks)
{
    // A precise 10 x 10 sprite whose mask is the ellipse of its box, drawn twice as wide.
    wadgen::SpriteData round = ::test::MaskedSprite(10, 10, [](int x, int y) {
        const float ex = (x - 4.5f) / 5;
        const float ey = (y - 4.5f) / 5;
        return ex * ex + ey * ey < 1;
    });
    AddBody(0, spriteTable.Add(round));
    Prepare();
    CInstance* ball = Make(0, 100, 100);
    EXPECT_TRUE(ball->CollisionPoint(100, 104, true));   // pixel (0, 4)
    EXPECT_FALSE(ball->CollisionPoint(100, 100, true));  // pixel (0, 0)
    ball->xScale = 2;
    ball->instanceFlags |= kInstanceBoxDirty;
    EXPECT_TRUE(ball->CollisionPoint(101, 104, true));
    EXPECT_FALSE(ball->CollisionPoint(102, 100, true));
    EXPECT_TRUE(ball->CollisionPoint(118, 104, true));
    EXPECT_TRUE(ball->CollisionEllipse(96, 102, 101, 106, true));
    EXPECT_FALSE(ball->CollisionEllipse(96, 98, 102, 102, true));  // the empty corner
    EXPECT_TRUE(ball->CollisionEllipse(96, 98, 102, 102, false));
}

}  // namespace
}  // namespace runner::test::sprite_mask_collision_test
