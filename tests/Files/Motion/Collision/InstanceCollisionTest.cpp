#include "CollisionFixture.h"

#include <string>
#include <vector>

namespace runner::test::instance_collision_test
{
namespace
{

using InstanceCollision = CollisionWorld;

TEST_F(InstanceCollision, PointTestHonoursTheEdgeToleranceOfEachMode)
{
    AddBody(0, AddSprite(10, 10));
    Prepare();
    CInstance* instance = Make(0, 0, 0);  // box (0, 0)-(10, 10), or (0, 0)-(9, 9) whole-pixel
    struct Case
    {
        float px, py;
        bool wholePixel, inside;
    };
    const Case cases[] = {
        {0, 0, false, true},        {9.99f, 5, false, true},   {10, 5, false, false},
        {5, 10, false, false},      {-0.01f, 5, false, false}, {9, 9, true, true},
        {9.99f, 9.99f, true, true}, {10, 5, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.px << ' ' << c.py << ' ' << c.wholePixel);
        Collision_SetWholePixel(c.wholePixel);
        instance->instanceFlags |= kInstanceBoxDirty;
        EXPECT_EQ(instance->CollisionPoint(c.px, c.py, true), c.inside);
    }
    instance->instanceFlags |= kInstanceDestroyed;
    EXPECT_FALSE(instance->CollisionPoint(5, 5, false));
}

TEST_F(InstanceCollision, ShapeTestsRejectByTheBoxAndClipLines)
{
    AddBody(0, AddSprite(10, 10));
    Prepare();
    CInstance* instance = Make(0, 100, 100);  // box (100, 100)-(110, 110)
    EXPECT_TRUE(instance->CollisionRectangle(105, 105, 200, 200, false));
    EXPECT_TRUE(instance->CollisionRectangle(200, 200, 105, 105, false));   // corners reversed
    EXPECT_FALSE(instance->CollisionRectangle(110, 100, 120, 110, false));  // only touches
    EXPECT_FALSE(instance->CollisionRectangle(0, 0, 99, 99, false));

    // The ellipse inscribed in (80, 80)-(104, 104) misses the box's top-left corner region.
    EXPECT_FALSE(instance->CollisionEllipse(80, 80, 102, 102, false));
    EXPECT_TRUE(instance->CollisionEllipse(80, 80, 120, 120, false));
    EXPECT_TRUE(instance->CollisionEllipse(104, 50, 106, 150, false));  // centre column inside

    EXPECT_TRUE(instance->CollisionLine(50, 105, 150, 105, false));
    EXPECT_TRUE(instance->CollisionLine(150, 150, 50, 50, false));
    EXPECT_FALSE(instance->CollisionLine(50, 50, 150, 60, false));
    EXPECT_FALSE(instance->CollisionLine(90, 130, 130, 111, false));
}

TEST_F(InstanceCollision, DegenerateEllipseBehavesAsItsRectangle)
{
    AddBody(0, AddSprite(10, 10));
    Prepare();
    CInstance* instance = Make(0, 0, 0);
    // One pixel tall after rounding: the ellipse test is the rectangle test, whose corner
    // (9.8, 9.8) lies in the box although no ellipse through it would.
    const float rows[][4] = {
        {-20, 9.6f, 9.8f, 9.8f}, {-20, 20.2f, -19, 20.4f}, {9.7f, -50, 9.9f, 5}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r[0] << ' ' << r[1] << ' ' << r[2] << ' ' << r[3]);
        EXPECT_EQ(instance->CollisionEllipse(r[0], r[1], r[2], r[3], false),
                  instance->CollisionRectangle(r[0], r[1], r[2], r[3], false));
    }
    EXPECT_TRUE(instance->CollisionEllipse(-20, 9.6f, 9.8f, 9.8f, false));
}

TEST_F(InstanceCollision, RotatedRectangleMaskUsesTheOrientedBox)
{
    // A 20 x 20 rotated-rectangle mask, origin in the middle, turned by 45 degrees: a diamond
    // of half-diagonal 14.1 inside an axis-aligned box of the same half-size.
    AddBody(0, AddSprite(20, 20, 10, 10, kCollisionKindRotatedRectangle));
    Prepare();
    CInstance* instance = Make(0, 100, 100);
    instance->angle = 45;
    instance->instanceFlags |= kInstanceBoxDirty;
    EXPECT_TRUE(instance->CollisionPoint(100, 100, false));
    EXPECT_TRUE(instance->CollisionPoint(110, 99, false));
    EXPECT_FALSE(instance->CollisionPoint(112, 88, false));  // in the box, outside the diamond
    EXPECT_FALSE(instance->CollisionRectangle(110, 86, 113, 89, false));
    EXPECT_TRUE(instance->CollisionRectangle(104, 94, 113, 89, false));
    EXPECT_FALSE(instance->CollisionLine(108, 86, 114, 92, false));
    EXPECT_TRUE(instance->CollisionLine(90, 100, 120, 100, false));
}

TEST_F(InstanceCollision, PerPixelStageOnlyWhenAskedAndThePreciseMaskNeedsIt)
{
    // A precise 10 x 10 mask solid in its three left columns, and a plain 10 x 10 rectangle.
    const int32_t precise =
        spriteTable.Add(::test::MaskedSprite(10, 10, [](int x, int) { return x < 3; }));
    const int32_t plain = AddSprite(10, 10);
    AddBody(0, precise);
    AddBody(1, plain);
    Prepare();
    CInstance* a = Make(0, 0.5f, 0);
    CInstance* b = Make(1, 0, 0);
    EXPECT_TRUE(a->CollisionPoint(5.5f, 2, false));  // not asked: the box answers
    EXPECT_FALSE(a->CollisionPoint(5.5f, 2, true));  // 5.5 rounds to 6, an empty column
    EXPECT_TRUE(a->CollisionPoint(2.5f, 2, true));   // 2.5 rounds to 2
    EXPECT_TRUE(b->CollisionPoint(5, 5, true));      // a plain mask has no pixels to ask
    EXPECT_FALSE(a->CollisionRectangle(4, 0, 9, 9, true));
    EXPECT_TRUE(a->CollisionRectangle(4, 0, 9, 9, false));

    // Boxes that overlap only where a's mask is empty do not collide.
    EXPECT_TRUE(a->CollisionInstance(b, true));
    b->x = 6;
    b->instanceFlags |= kInstanceBoxDirty;
    EXPECT_FALSE(a->CollisionInstance(b, true));
    EXPECT_FALSE(b->CollisionInstance(a, true));
}

TEST_F(InstanceCollision, InstanceTestComparesBoxesAsEachModeRoundsThem)
{
    AddBody(0, AddSprite(10, 10));
    Prepare();
    CInstance* a = Make(0, 0, 0);
    CInstance* b = Make(0, 0, 0);
    EXPECT_FALSE(a->CollisionInstance(a, true));
    struct Case
    {
        float bx;
        bool wholePixel, meet;
    };
    const Case cases[] = {
        {10, false, false},   // a's right edge is b's left edge: they only touch
        {9.6f, false, true},  // overlapping by a fraction of a pixel
        {9, true, true},      // whole pixels 0..9 and 9..18 share a column
        {10, true, false},    // 0..9 and 10..19 are neighbours
        {9.6f, true, false},  // b's box rounds to 10..19
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bx << ' ' << c.wholePixel);
        Collision_SetWholePixel(c.wholePixel);
        a->instanceFlags |= kInstanceBoxDirty;
        b->x = c.bx;
        b->instanceFlags |= kInstanceBoxDirty;
        EXPECT_EQ(a->CollisionInstance(b, true), c.meet);
        EXPECT_EQ(b->CollisionInstance(a, true), c.meet);
    }
    b->x = 5;
    b->instanceFlags |= kInstanceBoxDirty | kInstanceDestroyed;
    EXPECT_FALSE(a->CollisionInstance(b, true));
}

}  // namespace
}  // namespace runner::test::instance_collision_test
