// The mask tests of an instance: a point, a rectangle, an ellipse, a segment, another instance.
//
// Each test is a cascade: the axis-aligned bounding box first, then the oriented box when the
// mask sprite is a rotated rectangle, and last, when precision is asked for and the mask is
// precise, the per-pixel test of the sprite or the skeleton (SpriteMaskSeams.h).
#include "Files/Instance/CInstance.h"
#include "Files/Motion/InstanceBounds.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

int32_t RoundToInt(float value)
{
    return static_cast<int32_t>(RoundHalfEven(value));
}

// The rounded rectangle of the shape tests: left, top, right, bottom.
struct IntRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

IntRect RoundedRect(float x1, float y1, float x2, float y2)
{
    return {RoundToInt(std::min(x1, x2)), RoundToInt(std::min(y1, y2)),
            RoundToInt(std::max(x1, x2)), RoundToInt(std::max(y1, y2))};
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
    return MaskSpriteCollides(instance, sprite) &&
           (sprite->collisionKind != kCollisionKindRotatedRectangle ||
            meets(instance->GetOrientedBox()));
}

}  // namespace

bool CInstance::CollisionPoint(float px, float py, bool precise)
{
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
    if (GetSkeletonInstance() != nullptr)
    {
        return g_spriteMaskHooks.skeletonPoint == nullptr ||
               g_spriteMaskHooks.skeletonPoint(this, px, py);
    }
    return g_spriteMaskHooks.precisePoint == nullptr ||
           g_spriteMaskHooks.precisePoint(MakeMaskPose(this, MaskSpriteIndex(this), true),
                                          RoundToInt(px), RoundToInt(py));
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
    if (!precise || !IsPrecise(this))
    {
        return true;
    }
    if (GetSkeletonInstance() != nullptr)
    {
        return g_spriteMaskHooks.skeletonRectangle == nullptr ||
               g_spriteMaskHooks.skeletonRectangle(this, x1, y1, x2, y2);
    }
    const IntRect r = RoundedRect(x1, y1, x2, y2);
    return g_spriteMaskHooks.preciseRectangle == nullptr ||
           g_spriteMaskHooks.preciseRectangle(MakeMaskPose(this, MaskSpriteIndex(this), true),
                                              r.left, r.top, r.right, r.bottom);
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
    if (IsDegenerateEllipse(x1, y1, x2, y2))
    {
        return CollisionRectangle(x1, y1, x2, y2, precise);
    }
    if (!EllipseMeetsBox(box, x1, y1, x2, y2, tolerance))
    {
        return false;
    }
    SpriteInfo sprite;
    if (!MaskStagePasses(this, &sprite, [&](const OrientedBox& box) {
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
        return g_spriteMaskHooks.skeletonEllipse == nullptr ||
               g_spriteMaskHooks.skeletonEllipse(this, x1, y1, x2, y2);
    }
    const IntRect r = RoundedRect(x1, y1, x2, y2);
    return g_spriteMaskHooks.preciseEllipse == nullptr ||
           g_spriteMaskHooks.preciseEllipse(MakeMaskPose(this, MaskSpriteIndex(this), true), r.left,
                                            r.top, r.right, r.bottom);
}

bool CInstance::CollisionLine(float x1, float y1, float x2, float y2, bool precise)
{
    CollisionPrelude(this);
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
        return g_spriteMaskHooks.skeletonLine == nullptr ||
               g_spriteMaskHooks.skeletonLine(this, clipped.x1, clipped.y1, clipped.x2, clipped.y2);
    }
    return g_spriteMaskHooks.preciseLine == nullptr ||
           g_spriteMaskHooks.preciseLine(MakeMaskPose(this, MaskSpriteIndex(this), true),
                                         RoundToInt(clipped.x1), RoundToInt(clipped.y1),
                                         RoundToInt(clipped.x2), RoundToInt(clipped.y2));
}

bool CInstance::CollisionInstance(CInstance* other, bool recomputeBoxes)
{
    if (other == this || other == nullptr || IsDestroyed() || other->IsDestroyed())
    {
        return false;
    }
    if (GetSkeletonInstance() != nullptr && maskIndex < 0)
    {
        return CollisionSkeleton(other, true);
    }
    if (other->GetSkeletonInstance() != nullptr && other->maskIndex < 0)
    {
        return other->CollisionSkeleton(this, true);
    }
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
    if ((mine.collisionKind == kCollisionKindRotatedRectangle ||
         theirs.collisionKind == kCollisionKindRotatedRectangle) &&
        !GetOrientedBox().OverlapsBox(other->GetOrientedBox()))
    {
        return false;
    }
    if (mine.collisionKind != kCollisionKindPrecise &&
        theirs.collisionKind != kCollisionKindPrecise)
    {
        return true;
    }
    return g_spriteMaskHooks.preciseOverlap == nullptr ||
           g_spriteMaskHooks.preciseOverlap(MakeMaskPose(this, MaskSpriteIndex(this), false),
                                            MakeMaskPose(other, MaskSpriteIndex(other), false),
                                            wholePixel);
}

bool CInstance::CollisionSkeleton(CInstance* other, bool precise)
{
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
    SpriteInfo mine;
    const bool minePrecise =
        Motion_GetSprite(spriteIndex, mine) && mine.collisionKind == kCollisionKindPrecise;
    if (!precise || (!minePrecise && theirs.collisionKind != kCollisionKindPrecise))
    {
        return true;
    }
    if (other->GetSkeletonInstance() != nullptr)
    {
        return g_spriteMaskHooks.skeletonAgainstSkeleton == nullptr ||
               g_spriteMaskHooks.skeletonAgainstSkeleton(this, other);
    }
    return g_spriteMaskHooks.skeletonAgainstSprite == nullptr ||
           g_spriteMaskHooks.skeletonAgainstSprite(
               this, other, MakeMaskPose(other, MaskSpriteIndex(other), false));
}

}  // namespace runner
