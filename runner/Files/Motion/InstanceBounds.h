// The bounding box and mask of an instance, as the collision tests, the collision tree and the
// instance built-ins read them.
//
// An instance's mask sprite is the sprite its mask index names when that is 0 or more, else
// the sprite its sprite index names. The box is four floats in room coordinates, valid unless
// flag 0x8 is set; CInstance::ComputeBoundingBox (InstanceBounds.cpp) recomputes it.
//
// Thread: main thread.
#pragma once

#include "Files/Sprite/CollisionGeometry.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

#include <cstdint>

namespace runner
{

class CInstance;

// The whole-pixel option of the game (options flag bit 27).
bool Collision_WholePixel();

// The index of the instance's mask sprite (which may name no sprite).
int32_t MaskSpriteIndex(const CInstance* instance);
// The mask sprite's record; false when it does not exist.
bool GetMaskSprite(const CInstance* instance, SpriteInfo* out);
// True when the mask sprite exists and has frames: only then can the instance collide.
bool MaskSpriteCollides(const CInstance* instance, SpriteInfo* out);

BBox InstanceBox(const CInstance* instance);
void SetInstanceBox(CInstance* instance, const BBox& box);
// The box with min <= max on both axes, as the tree stores it.
BBox NormalisedBox(const BBox& box);

// The first step of the point, rectangle, ellipse and line tests: a skeleton's bounds become
// the box when it gives them; then a stale box is recomputed with the tree updated.
void CollisionPrelude(CInstance* instance);
// Asks the instance's skeleton for its bounds; true (box set, 0x8 cleared, 0x200 set) when it
// gave them.
bool TakeSkeletonBounds(CInstance* instance);

// The mask as the per-pixel tests receive it. rounded gives x and y rounded to whole pixels.
MaskPose MakeMaskPose(CInstance* instance, int32_t sprite, bool rounded);

// Rounding to the nearest integer, halves to the even neighbour.
float RoundHalfEven(float value);

}  // namespace runner
