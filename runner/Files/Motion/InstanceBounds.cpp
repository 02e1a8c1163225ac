// The bounding box of an instance from its mask sprite, and its oriented box.
#include "Files/Motion/InstanceBounds.h"

#include "Files/Animation/SkeletonCollision.h"
#include "Files/Code/ProfilerScope.h"
#include "Files/Instance/CInstance.h"
#include "Files/Run/GameData.h"
#include "Files/Sprite/Sprite_Main.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace runner
{

namespace
{

MaskBoxSource BoxSource(const SpriteInfo& sprite, int32_t spriteIndex, float xscale, float yscale)
{
    // Copies the sprite's own box and origin; the scales matter only for a nine-slice sprite,
    // whose box depends on how far it is stretched.
    MaskBoxSource source;
    source.left = sprite.bboxLeft;
    source.top = sprite.bboxTop;
    source.right = sprite.bboxRight;
    source.bottom = sprite.bboxBottom;
    source.originX = static_cast<float>(sprite.originX);
    source.originY = static_cast<float>(sprite.originY);
    if (sprite.nineSliceEnabled)
    {
        // When the sprite object can't be fetched, nineSliceBox keeps its default value.
        if (const CSprite* s = Sprite_Get(spriteIndex))
        {
            source.nineSliceBox = s->GetBBox(xscale, yscale, Collision_WholePixel());
        }
    }
    return source;
}

MaskPlacement Placement(const CInstance* instance)
{
    return {instance->x, instance->y, instance->xScale, instance->yScale, instance->angle};
}

}  // namespace

bool Collision_WholePixel()
{
    return GameData().options.collisionOption;
}

float RoundHalfEven(float value)
{
    // nearbyint follows the current floating-point rounding mode, so half-to-even holds while that
    // is the default one: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

int32_t MaskSpriteIndex(const CInstance* instance)
{
    // Index 0 is a real mask, hence >= 0: mask 0 with sprite 7 gives 0, mask -1 with sprite 7
    // gives 7.
    return instance->maskIndex >= 0 ? instance->maskIndex : instance->spriteIndex;
}

bool GetMaskSprite(const CInstance* instance, SpriteInfo* out)
{
    // Filled locally first, so out stays untouched on failure and may be null when only the answer
    // matters.
    SpriteInfo info;
    if (!Sprite_GetInfo(MaskSpriteIndex(instance), info))
    {
        return false;
    }
    if (out != nullptr)
    {
        *out = info;
    }
    return true;
}

bool MaskSpriteCollides(const CInstance* instance, SpriteInfo* out)
{
    SpriteInfo info;
    if (!GetMaskSprite(instance, &info) || info.frameCount <= 0)
    {
        return false;
    }
    if (out != nullptr)
    {
        *out = info;
    }
    return true;
}

BBox InstanceBox(const CInstance* instance)
{
    // Returns the stored edges without looking at the dirty flag; a caller that needs a current
    // box has to refresh it first.
    return {instance->bboxLeft, instance->bboxTop, instance->bboxRight, instance->bboxBottom};
}

void SetInstanceBox(CInstance* instance, const BBox& box)
{
    instance->bboxLeft = box.left;
    instance->bboxTop = box.top;
    instance->bboxRight = box.right;
    instance->bboxBottom = box.bottom;
}

BBox NormalisedBox(const BBox& box)
{
    // Swaps crossed edges per axis: left 10 and right 4 become 4 and 10.
    return {std::min(box.left, box.right), std::min(box.top, box.bottom),
            std::max(box.left, box.right), std::max(box.top, box.bottom)};
}

MaskPose MakeMaskPose(CInstance* instance, int32_t sprite, bool rounded)
{
    MaskPose pose;
    pose.sprite = sprite;
    // The cast drops the fraction, so image index 2.9 still tests frame 2.
    pose.at.frame = static_cast<int32_t>(instance->GetImageIndex());
    // The box goes in as stored, even when rounded is set; only x and y are rounded.
    pose.at.box = InstanceBox(instance);
    pose.at.x = rounded ? RoundHalfEven(instance->x) : instance->x;
    pose.at.y = rounded ? RoundHalfEven(instance->y) : instance->y;
    pose.at.xscale = instance->xScale;
    pose.at.yscale = instance->yScale;
    pose.at.angle = instance->angle;
    return pose;
}

bool TakeSkeletonBounds(CInstance* instance)
{
    if (instance->GetSkeletonInstance() == nullptr)
    {
        return false;
    }
    BBox bounds;
    if (!Skeleton_InstanceBounds(instance, &bounds))
    {
        return false;
    }
    SetInstanceBox(instance, bounds);
    // Clearing the dirty bit makes the skeleton's box final: the callers' later dirty checks then
    // skip ComputeBoundingBox, which would replace it with the sprite's box.
    instance->instanceFlags &= ~kInstanceBoxDirty;
    instance->instanceFlags |= kInstancePrecise;
    return true;
}

void CollisionPrelude(CInstance* instance)
{
    // Has to come before the dirty check. The result is ignored, because a skeleton that gives no
    // bounds leaves the flag as it was and the sprite box is used.
    TakeSkeletonBounds(instance);
    if ((instance->instanceFlags & kInstanceBoxDirty) != 0)
    {
        instance->ComputeBoundingBox(true);
    }
}

void CInstance::ComputeBoundingBox(bool updateTree)
{
    const ProfilerSectionScope profiled(kSectionComputeBoundingBox);
    // Saved before the box is overwritten, since UpdateTreeEntry needs the previous edges.
    const BBox oldBox = InstanceBox(this);
    const int32_t spriteIndex = MaskSpriteIndex(this);
    SpriteInfo sprite;
    if (!Sprite_GetInfo(spriteIndex, sprite))
    {
        // Without a mask sprite the box shrinks to the instance's position and the instance no
        // longer counts as precise.
        SetInstanceBox(this, {x, y, x, y});
        instanceFlags &= ~(kInstanceBoxDirty | kInstancePrecise);
        return;
    }
    SetInstanceBox(this, ComputeMaskBox(BoxSource(sprite, spriteIndex, xScale, yScale),
                                        Placement(this), Collision_WholePixel()));
    // Mirrors the mask's kind into the flag in both directions, so a change from a precise mask to
    // a plain one also clears it.
    instanceFlags = sprite.collisionKind == kCollisionKindPrecise
                        ? instanceFlags | kInstancePrecise
                        : instanceFlags & ~kInstancePrecise;
    instanceFlags &= ~kInstanceBoxDirty;
    if (updateTree)
    {
        UpdateTreeEntry(oldBox);
    }
}

OrientedBox CInstance::GetOrientedBox()
{
    // Works from the sprite and the current placement, not from the stored box, so the result
    // doesn't depend on the dirty flag.
    const int32_t spriteIndex = MaskSpriteIndex(this);
    SpriteInfo sprite;
    if (!Sprite_GetInfo(spriteIndex, sprite))
    {
        return RectangleCorners(x, y, x, y);
    }
    return ComputeMaskOrientedBox(BoxSource(sprite, spriteIndex, xScale, yScale), Placement(this));
}

}  // namespace runner
