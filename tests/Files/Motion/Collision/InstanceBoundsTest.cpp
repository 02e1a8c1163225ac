/*
 * Checks the bounding box an instance computes from its position, scale, angle and mask, and how
 * collision tests then use it. Plain, nine-slice and skeleton sprites are covered, along with an
 * instance that has no usable sprite. Each test registers sprites and bodies first, calls Prepare,
 * and only then makes instances. Boxes are refreshed either by calling ComputeBoundingBox directly
 * or through a collision call.
 */
#include "CollisionFixture.h"

#include "Files/Animation/SkeletonInstance.h"
#include "Files/Motion/InstanceBounds.h"
#include "wadgen/SkeletonPayload.h"

namespace runner::test::instance_bounds_test
{
namespace
{

using InstanceBounds = CollisionWorld;

// With the origin at (8, 8), an unscaled box runs from x - 8 to x + 8, so x = 100 gives 92 to 108.
// Whole-pixel mode rounds both edges and then takes one off the right and bottom, giving 92 to
// 107.
TEST_F(InstanceBounds, BoxFollowsPositionScaleAndAngleInBothModes)
{
    // A 16 x 16 sprite with its origin in the middle.
    const int32_t sprite = AddSprite(16, 16, 8, 8);
    AddBody(0, sprite);
    Prepare();
    struct Case
    {
        float x, y, xscale, yscale, angle;
        bool wholePixel;
        BBox box;
    };
    // At x = 101.5 the edges 93.5 and 109.5 round to 94 and 110, and the right becomes 109. Scales
    // 2 and 0.5 turn the half-size 8 into 16 and 4, hence 84 to 116 and 46 to 54. At 45 degrees
    // the half-size is 8 times the square root of 2, about 11.3137.
    const Case cases[] = {
        {100, 50, 1, 1, 0, false, {92, 42, 108, 58}},
        {100, 50, 1, 1, 0, true, {92, 42, 107, 57}},  // right and bottom inclusive
        {100.5f, 50, 1, 1, 0, false, {92.5f, 42, 108.5f, 58}},
        {100.5f, 50, 1, 1, 0, true, {92, 42, 107, 57}},  // halves round to even
        {101.5f, 50, 1, 1, 0, true, {94, 42, 109, 57}},
        {100, 50, 2, 0.5f, 0, false, {84, 46, 116, 54}},
        {100, 50, -1, 1, 0, false, {92, 42, 108, 58}},  // a mirrored box is swapped back
        {100, 50, 1, 1, 90, false, {92, 42, 108, 58}},
        {100, 50, 1, 1, 90, true, {92, 42, 107, 57}},
        {0, 0, 1, 1, 45, false, {-11.3137f, -11.3137f, 11.3137f, 11.3137f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ' ' << c.xscale << ' ' << c.yscale << ' '
                                        << c.angle << ' ' << c.wholePixel);
        // The mode has to be set before the box is computed, since it decides how the edges are
        // rounded.
        Collision_SetWholePixel(c.wholePixel);
        CInstance* instance = Make(0, c.x, c.y);
        instance->xScale = c.xscale;
        instance->yScale = c.yscale;
        instance->angle = c.angle;
        instance->ComputeBoundingBox(false);
        EXPECT_NEAR(instance->bboxLeft, c.box.left, 1e-3);
        EXPECT_NEAR(instance->bboxTop, c.box.top, 1e-3);
        EXPECT_NEAR(instance->bboxRight, c.box.right, 1e-3);
        EXPECT_NEAR(instance->bboxBottom, c.box.bottom, 1e-3);
        // Computing the box must also clear the dirty bit.
        EXPECT_EQ(instance->instanceFlags & kInstanceBoxDirty, 0u);
    }
}

// The object's own sprite is 4 wide, so the right edge is 10 + 4 = 14. Once maskIndex names the 10
// x 20 sprite, the edges become 20 and 30, and the precise flag follows the newly chosen sprite's
// kind.
TEST_F(InstanceBounds, MaskIndexChoosesTheSpriteAndPreciseKindSetsTheFlag)
{
    const int32_t small = AddSprite(4, 4);
    const int32_t precise = AddSprite(10, 20, 0, 0, kCollisionKindPrecise);
    AddBody(0, small);
    Prepare();
    CInstance* instance = Make(0, 10, 10);
    instance->ComputeBoundingBox(false);
    EXPECT_FLOAT_EQ(instance->bboxRight, 14);
    EXPECT_EQ(instance->instanceFlags & kInstancePrecise, 0u);

    instance->maskIndex = precise;
    instance->ComputeBoundingBox(false);
    EXPECT_FLOAT_EQ(instance->bboxRight, 20);
    EXPECT_FLOAT_EQ(instance->bboxBottom, 30);
    EXPECT_NE(instance->instanceFlags & kInstancePrecise, 0u);
}

TEST_F(InstanceBounds, MissingSpriteGivesTheOnePointBoxAndCollidesWithNothing)
{
    AddBody(0, -1);
    AddBody(1, AddSprite(100, 100));
    Prepare();
    CInstance* lone = Make(0, 30, 40);
    // Both flags are set by hand first, so that finding them clear afterwards proves the
    // computation removed them even without a sprite.
    lone->instanceFlags |= kInstancePrecise | kInstanceBoxDirty;
    lone->ComputeBoundingBox(true);
    EXPECT_FLOAT_EQ(lone->bboxLeft, 30);
    EXPECT_FLOAT_EQ(lone->bboxRight, 30);
    EXPECT_FLOAT_EQ(lone->bboxTop, 40);
    EXPECT_FLOAT_EQ(lone->bboxBottom, 40);
    EXPECT_EQ(lone->instanceFlags & (kInstancePrecise | kInstanceBoxDirty), 0u);

    // Covers (0, 0) to (100, 100), which contains the lone instance's point. The pair is tested
    // from both sides because either instance may be the one asked.
    CInstance* big = Make(1, 0, 0);
    EXPECT_FALSE(lone->CollisionPoint(30, 40, true));
    EXPECT_FALSE(lone->CollisionRectangle(0, 0, 100, 100, true));
    EXPECT_FALSE(lone->CollisionInstance(big, true));
    EXPECT_FALSE(big->CollisionInstance(lone, true));
}

TEST_F(InstanceBounds, NineSliceBoxComesFromTheSpriteAndMovesWithTheInstance)
{
    // Margins 4: scaled 3 across, the 16-pixel frame is 48 wide with corners of natural size.
    wadgen::SpriteData sliced = ::test::RectSprite(16, 16, 8, 8);
    sliced.extendedVersion = 3;
    sliced.nineSlice = wadgen::NineSliceBlock{4, 4, 4, 4, true, {}};
    const int32_t sprite = spriteTable.Add(sliced);
    AddBody(0, sprite);
    Prepare();
    CInstance* instance = Make(0, 100, 100);
    instance->xScale = 3;
    instance->ComputeBoundingBox(false);
    // The origin scales with the frame: 100 - 3 * 8 = 76, and 76 + 48 = 124. The unscaled y axis
    // gives 92 to 108.
    EXPECT_FLOAT_EQ(instance->bboxLeft, 76);
    EXPECT_FLOAT_EQ(instance->bboxRight, 124);
    EXPECT_FLOAT_EQ(instance->bboxTop, 92);
    EXPECT_FLOAT_EQ(instance->bboxBottom, 108);
}

// A precise skeleton sprite whose one slot shows a bounding box: a right triangle with its legs
// along the bone's x axis (20 pixels) and its downward y axis (30 pixels).
wadgen::SpriteData TriangleRig()
{
    // The vertices use an upward y axis, so -30 lands 30 pixels below the bone. For an instance at
    // (100, 100) the corners are (100, 100), (120, 100) and (100, 130).
    wadgen::SpriteData rig = ::test::RectSprite(1, 1, 0, 0, 1);
    rig.extendedVersion = 1;
    rig.kind = kSpriteKindSkeleton;
    rig.skeletonPayload = wadgen::skeletonPayloadWriter(2, {R"({"bones": [{"name": "root"}],
               "slots": [{"name": "hit", "bone": "root", "attachment": "hit"}],
               "skins": [{"name": "default", "attachments": {"hit": {"hit":
                   {"type": "boundingbox", "vertices": [0, 0, 20, 0, 0, -30]}}}}],
               "animations": [{"name": "idle"}]})",
                                                            "",
                                                            {}});
    return rig;
}

// A point lies in the triangle when dx / 20 + dy / 30 is at most 1, with dx and dy measured from
// (100, 100). For (102, 102) that is about 0.17. For (118, 128) it is about 1.83, outside the
// triangle though still inside the extent.
TEST_F(InstanceBounds, SkeletonBoundsReplaceTheSpriteBoxAndItsBoxesDecide)
{
    AddBody(0, spriteTable.Add(TriangleRig()));
    Prepare();
    CInstance* instance = Make(0, 100, 100);
    ASSERT_NE(instance->GetSkeletonInstance(), nullptr);
    // The box is the triangle's extent in whole pixels, y growing downwards.
    EXPECT_TRUE(instance->CollisionPoint(102, 102, true));
    EXPECT_FLOAT_EQ(instance->bboxLeft, 100);
    EXPECT_FLOAT_EQ(instance->bboxTop, 100);
    EXPECT_FLOAT_EQ(instance->bboxRight, 120);
    EXPECT_FLOAT_EQ(instance->bboxBottom, 130);
    EXPECT_NE(instance->instanceFlags & kInstancePrecise, 0u);
    // Inside the extent but past the hypotenuse: only the box itself counts when precise.
    EXPECT_FALSE(instance->CollisionPoint(118, 128, true));
    EXPECT_TRUE(instance->CollisionPoint(118, 128, false));
    EXPECT_FALSE(instance->CollisionPoint(5, 5, false));
    // Lines and ellipses meet the triangle, not its extent's empty corner.
    EXPECT_TRUE(instance->CollisionLine(90, 105, 110, 105, true));
    // Both ends lie past the hypotenuse: the nearer one, (115, 125), already gives 0.75 + 0.83.
    // The line at y = 105 above enters through the left leg at x = 100.
    EXPECT_FALSE(instance->CollisionLine(115, 125, 125, 125, true));
    EXPECT_TRUE(instance->CollisionEllipse(98, 98, 108, 108, true));
    EXPECT_FALSE(instance->CollisionEllipse(114, 124, 122, 132, true));
    // A rectangle crossing an edge finds the box; one holding the whole triangle, with the
    // triangle clear of its diagonal, does not.
    EXPECT_TRUE(instance->CollisionRectangle(110, 90, 130, 110, true));
    // This rectangle and the next both hold the whole triangle. The diagonal from (60, 95) to
    // (125, 200) reaches x = 100 at about y = 159.6, below the corner at 130, so it misses. The
    // next one's diagonal is there at about y = 101.7 and crosses the left leg.
    EXPECT_FALSE(instance->CollisionRectangle(60, 95, 125, 200, true));
    EXPECT_TRUE(instance->CollisionRectangle(95, 95, 125, 135, true));
}

TEST_F(InstanceBounds, ASkeletonMeetsAnotherSkeletonAndASpriteOnlyWhereItsBoxIs)
{
    AddBody(0, spriteTable.Add(TriangleRig()));
    AddBody(1, AddSprite(4, 4));
    Prepare();
    CInstance* rig = Make(0, 100, 100);
    CInstance* block = Make(1, 101, 101);
    EXPECT_TRUE(rig->CollisionInstance(block, true));
    EXPECT_TRUE(block->CollisionInstance(rig, true));
    // The block now covers (115, 125) to (119, 129), inside the extent but wholly past the
    // hypotenuse.
    block->SetPosition(115, 125);  // in the extent's empty corner
    EXPECT_FALSE(rig->CollisionInstance(block, true));
    // Two triangles whose edges cross.
    CInstance* twin = Make(0, 110, 110);
    // The twin's corner (110, 110) gives 0.5 + 0.33, inside the first triangle, so the twin's legs
    // cross the first hypotenuse.
    EXPECT_TRUE(rig->CollisionInstance(twin, true));
    // The extents still overlap by two pixels each way, but the corner at (118, 128) lies past the
    // hypotenuse, so the triangles are apart.
    twin->SetPosition(118, 128);
    EXPECT_FALSE(rig->CollisionInstance(twin, true));
}

// Sprite 3 is 6 x 4 with origin (3, 0), so at (10, 10) its box is (7, 10) to (13, 14). The left
// edge counts as inside and the right edge does not.
TEST_F(InstanceBounds, ASpriteWithOnlyThePlainFieldsGivesARectangle)
{
    spriteTable.Put(3, ::test::RectSprite(6, 4, 3, 0));
    AddBody(0, 3);
    // Sprite index 4 is never filled by this test, so the second body has a sprite number with
    // nothing behind it.
    AddBody(1, 4);
    Prepare();
    CInstance* instance = Make(0, 10, 10);
    EXPECT_TRUE(instance->CollisionPoint(7, 13, true));
    EXPECT_FALSE(instance->CollisionPoint(13, 10, true));
    EXPECT_FLOAT_EQ(instance->bboxLeft, 7);
    EXPECT_FLOAT_EQ(instance->bboxRight, 13);
    CInstance* unknown = Make(1, 10, 10);
    EXPECT_FALSE(unknown->CollisionPoint(10, 10, true));
}

}  // namespace
}  // namespace runner::test::instance_bounds_test
