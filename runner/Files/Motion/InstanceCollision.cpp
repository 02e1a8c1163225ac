// The mask tests of an instance: a point, a rectangle, an ellipse, a segment, another instance.
//
// Each test is a cascade: the axis-aligned bounding box first, then the oriented box when the
// mask sprite is a rotated rectangle, and last, when precision is asked for and the mask is
// precise, the per-pixel test of the sprite (Sprite_Class.h) or the skeleton (SkeletonCollision.h).
#include "Files/Animation/SkeletonCollision.h"
#include "Files/Code/ProfilerScope.h"
#include "Files/Instance/CInstance.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

int32_t RoundToInt(float value)
{
    // The value must fit in 32 bits, as the cast is undefined beyond that.
    return static_cast<int32_t>(RoundHalfEven(value));
}

// The rectangle of the shape tests rounded to whole pixels: left, top, right, bottom.
BBox RoundedRect(float x1, float y1, float x2, float y2)
{
    // Sorting before rounding accepts corners in any order: x1 = 7.5 and x2 = 2.5 give left 2 and
    // right 8.
    auto whole = [](float v) { return static_cast<float>(RoundToInt(v)); };
    return {whole(std::min(x1, x2)), whole(std::min(y1, y2)), whole(std::max(x1, x2)),
            whole(std::max(y1, y2))};
}

bool IsPrecise(const CInstance* instance)
{
    return (instance->instanceFlags & kInstancePrecise) != 0;
}

// The mask stage of the shape tests: the mask sprite exists with frames, and a rotated-rectangle
// mask's oriented box meets the shape. Fills sprite.
template <class MeetsOrientedBox>
bool MaskStagePasses(CInstance* instance, SpriteInfo* sprite, MeetsOrientedBox&& meets)
{
    // The order matters: MaskSpriteCollides fills sprite before its kind is read, and the oriented
    // box is worked out only for a rotated rectangle. Other kinds pass on the box test alone.
    return MaskSpriteCollides(instance, sprite) &&
           (sprite->collisionKind != kCollisionKindRotatedRectangle ||
            meets(instance->GetOrientedBox()));
}

}  // namespace

bool CInstance::CollisionPoint(float px, float py, bool precise)
{
    // Runs first because it may replace the box that the next test reads.
    CollisionPrelude(this);
    if (!PointInBox(InstanceBox(this), px, py, EdgeTolerance(Collision_WholePixel())) ||
        IsDestroyed())
    {
        return false;
    }
    SpriteInfo sprite;
    if (!MaskStagePasses(this, &sprite,
                         [&](const OrientedBox& box) { return box.ContainsPoint(px, py); }))
    {
        return false;
    }
    // This test asks the sprite, not flag 0x200, whether the mask is precise.
    if (!precise || sprite.collisionKind != kCollisionKindPrecise)
    {
        return true;
    }
    // The skeleton takes the point as given; only the sprite test below works on whole pixels.
    if (GetSkeletonInstance() != nullptr)
    {
        return Skeleton_InstancePoint(this, px, py);
    }
    // The instance and the point are rounded separately to the same grid: an instance at x 10.4 is
    // tested at 10, a point at 12.6 at 13.
    const MaskPose pose = MakeMaskPose(this, MaskSpriteIndex(this), true);
    CSprite* mask = Sprite_Get(pose.sprite);
    return mask == nullptr || mask->CollisionPoint(pose.at, static_cast<float>(RoundToInt(px)),
                                                   static_cast<float>(RoundToInt(py)));
}

bool CInstance::CollisionRectangle(float x1, float y1, float x2, float y2, bool precise)
{
    CollisionPrelude(this);
    if (!RectangleMeetsBox(InstanceBox(this), x1, y1, x2, y2,
                           EdgeTolerance(Collision_WholePixel())) ||
        IsDestroyed())
    {
        return false;
    }
    SpriteInfo sprite;
    if (!MaskStagePasses(this, &sprite, [&](const OrientedBox& box) {
            return box.OverlapsBox(RectangleCorners(x1, y1, x2, y2));
        }))
    {
        return false;
    }
    // The flag is also set by TakeSkeletonBounds, so a skeleton that gave its bounds reaches its
    // own test here even when its mask sprite isn't of the precise kind.
    if (!precise || !IsPrecise(this))
    {
        return true;
    }
    if (GetSkeletonInstance() != nullptr)
    {
        return Skeleton_InstanceRectangle(this, x1, y1, x2, y2);
    }
    const MaskPose pose = MakeMaskPose(this, MaskSpriteIndex(this), true);
    CSprite* mask = Sprite_Get(pose.sprite);
    // With no sprite object to ask, the hit found by the box stages stands.
    return mask == nullptr || mask->CollisionRectangle(pose.at, RoundedRect(x1, y1, x2, y2));
}

bool CInstance::CollisionEllipse(float x1, float y1, float x2, float y2, bool precise)
{
    CollisionPrelude(this);
    const float tolerance = EdgeTolerance(Collision_WholePixel());
    const BBox box = InstanceBox(this);
    if (!RectangleMeetsBox(box, x1, y1, x2, y2, tolerance) || IsDestroyed())
    {
        return false;
    }
    // Handled before the ellipse tests and passed on whole to the rectangle test, with the same
    // precise setting. The prelude runs again there, but the box is already up to date.
    if (IsDegenerateEllipse(x1, y1, x2, y2))
    {
        return CollisionRectangle(x1, y1, x2, y2, precise);
    }
    // Narrows the rectangle test above: a box can meet a corner of the ellipse's bounding
    // rectangle without touching the ellipse.
    if (!EllipseMeetsBox(box, x1, y1, x2, y2, tolerance))
    {
        return false;
    }
    SpriteInfo sprite;
    if (!MaskStagePasses(this, &sprite, [&](const OrientedBox& box) {
            // Turns the corners into a centre and half-axes: x from 10 to 30 and y from 0 to 10
            // give centre (20, 5) and half-axes 10 and 5. The absolute values allow corners in any
            // order.
            return box.OverlapsEllipse((x1 + x2) / 2, (y1 + y2) / 2, std::fabs(x1 - x2) / 2,
                                       std::fabs(y2 - y1) / 2);
        }))
    {
        return false;
    }
    if (!precise || !IsPrecise(this))
    {
        return true;
    }
    if (GetSkeletonInstance() != nullptr)
    {
        return Skeleton_InstanceEllipse(this, x1, y1, x2, y2);
    }
    const MaskPose pose = MakeMaskPose(this, MaskSpriteIndex(this), true);
    CSprite* mask = Sprite_Get(pose.sprite);
    return mask == nullptr || mask->CollisionEllipse(pose.at, RoundedRect(x1, y1, x2, y2));
}

bool CInstance::CollisionLine(float x1, float y1, float x2, float y2, bool precise)
{
    CollisionPrelude(this);
    // Filled by LineMeetsBox. The later stages test this clipped part instead of the full segment,
    // so it may be read only after that call has succeeded.
    ClippedLine clipped;
    if (!LineMeetsBox(InstanceBox(this), x1, y1, x2, y2, EdgeTolerance(Collision_WholePixel()),
                      &clipped) ||
        IsDestroyed())
    {
        return false;
    }
    SpriteInfo sprite;
    if (!MaskStagePasses(this, &sprite, [&](const OrientedBox& box) {
            return box.OverlapsSegment(clipped.x1, clipped.y1, clipped.x2, clipped.y2);
        }))
    {
        return false;
    }
    if (!precise || !IsPrecise(this))
    {
        return true;
    }
    if (GetSkeletonInstance() != nullptr)
    {
        return Skeleton_InstanceLine(this, clipped.x1, clipped.y1, clipped.x2, clipped.y2);
    }
    const MaskPose pose = MakeMaskPose(this, MaskSpriteIndex(this), true);
    CSprite* mask = Sprite_Get(pose.sprite);
    auto whole = [](float v) { return static_cast<float>(RoundToInt(v)); };
    return mask == nullptr || mask->CollisionLine(pose.at, whole(clipped.x1), whole(clipped.y1),
                                                  whole(clipped.x2), whole(clipped.y2));
}

bool CInstance::CollisionInstance(CInstance* other, bool recomputeBoxes)
{
    const ProfilerSectionScope profiled(kSectionCollisionInstance);
    // The null check has to stand before other->IsDestroyed(), which dereferences the pointer. An
    // instance never collides with itself.
    if (other == this || other == nullptr || IsDestroyed() || other->IsDestroyed())
    {
        return false;
    }
    // A skeleton decides only while the instance has no mask of its own; a mask index of 0 or more
    // sends it through the sprite tests below.
    if (GetSkeletonInstance() != nullptr && maskIndex < 0)
    {
        return CollisionSkeleton(other, true);
    }
    if (other->GetSkeletonInstance() != nullptr && other->maskIndex < 0)
    {
        // The roles are swapped so that the skeleton's owner runs the test and this instance
        // becomes the other one.
        return other->CollisionSkeleton(this, true);
    }
    // When this is false the stored boxes are used even if dirty, so the caller answers for their
    // being current.
    if (recomputeBoxes)
    {
        if ((other->instanceFlags & kInstanceBoxDirty) != 0)
        {
            other->ComputeBoundingBox(true);
        }
        if ((instanceFlags & kInstanceBoxDirty) != 0)
        {
            ComputeBoundingBox(true);
        }
    }
    const bool wholePixel = Collision_WholePixel();
    // The cheapest test comes first and spares most of the sprite work for instances that are
    // apart.
    if (!BoxesMeet(InstanceBox(this), InstanceBox(other), EdgeTolerance(wholePixel)))
    {
        return false;
    }
    SpriteInfo mine;
    SpriteInfo theirs;
    if (!MaskSpriteCollides(this, &mine) || !MaskSpriteCollides(other, &theirs))
    {
        return false;
    }
    // One rotated mask is enough to need this test, because two upright boxes can meet while the
    // turned shapes inside them don't.
    if ((mine.collisionKind == kCollisionKindRotatedRectangle ||
         theirs.collisionKind == kCollisionKindRotatedRectangle) &&
        !GetOrientedBox().OverlapsBox(other->GetOrientedBox()))
    {
        return false;
    }
    // Pixels are compared as soon as either mask is precise; only two plain masks stop at the
    // boxes.
    if (mine.collisionKind != kCollisionKindPrecise &&
        theirs.collisionKind != kCollisionKindPrecise)
    {
        return true;
    }
    // Positions stay unrounded here, unlike in the shape tests, and the option picks the pixel
    // routine below.
    const MaskPose a = MakeMaskPose(this, MaskSpriteIndex(this), false);
    const MaskPose b = MakeMaskPose(other, MaskSpriteIndex(other), false);
    CSprite* maskA = Sprite_Get(a.sprite);
    CSprite* maskB = Sprite_Get(b.sprite);
    if (maskA == nullptr)
    {
        return false;
    }
    return wholePixel ? maskA->CollisionSpritePixelExact(a.at, maskB, b.at)
                      : maskA->CollisionSprite(a.at, maskB, b.at);
}

bool CInstance::CollisionSkeleton(CInstance* other, bool precise)
{
    // Skeleton bounds are taken before the dirty checks, since taking them clears the flag. The
    // recomputes below then serve only an instance whose skeleton gave none, or that has no
    // skeleton.
    TakeSkeletonBounds(this);
    if (other->GetSkeletonInstance() != nullptr)
    {
        TakeSkeletonBounds(other);
    }
    if ((instanceFlags & kInstanceBoxDirty) != 0)
    {
        ComputeBoundingBox(true);
    }
    if ((other->instanceFlags & kInstanceBoxDirty) != 0)
    {
        other->ComputeBoundingBox(true);
    }
    // Used only against this instance's right and bottom edges. With the other's right edge at 20,
    // a left edge of 20.5 still passes and 21 is a miss.
    const float e = EdgeTolerance(Collision_WholePixel());
    // The other instance's edges take a fixed pixel, not the tolerance.
    if (other->bboxLeft >= bboxRight + e || bboxLeft >= other->bboxRight + 1 ||
        other->bboxTop >= bboxBottom + e || bboxTop >= other->bboxBottom + 1)
    {
        return false;
    }
    SpriteInfo theirs;
    if (!MaskSpriteCollides(other, &theirs))
    {
        return false;
    }
    // Reads spriteIndex directly, which matches the mask sprite as long as maskIndex is negative,
    // as CollisionInstance checks before calling. A missing sprite counts as not precise instead
    // of ending the test.
    SpriteInfo mine;
    const bool minePrecise =
        Sprite_GetInfo(spriteIndex, mine) && mine.collisionKind == kCollisionKindPrecise;
    // Either side being precise is enough to go on to the skeleton test.
    if (!precise || (!minePrecise && theirs.collisionKind != kCollisionKindPrecise))
    {
        return true;
    }
    // The other's skeleton is preferred whenever it has one, even if it also has a mask index;
    // otherwise its mask sprite is posed unrounded.
    if (other->GetSkeletonInstance() != nullptr)
    {
        return Skeleton_InstanceAgainstSkeleton(this, other);
    }
    return Skeleton_InstanceAgainstSprite(this, MakeMaskPose(other, MaskSpriteIndex(other), false));
}

}  // namespace runner
