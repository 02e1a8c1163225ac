// What the collision tests need of sprites and skeletons beyond the sprite record, in the form
// the sprite module will answer it: the nine-slice box, and the per-pixel and skeleton tests. The
// sprite record itself (size, origin, frame count, collision box, collision kind) comes from the
// one sprite lookup, MotionHooks::getSprite (MotionSeams.h); with no sprite lookup no sprite
// exists, so an instance has the one-point box at its position and collides with nothing. Until
// the sprite module installs its hooks every hook is null:
// - with no per-pixel or skeleton test the answer of the earlier stages stands (the bounding
//   box, or the oriented box of a rotated-rectangle mask);
// - with no skeleton bounds an instance with a skeleton uses its sprite's box.
//
// Thread: main thread.
#pragma once

#include "Files/Instance/MotionSeams.h"
#include "Files/Motion/CollisionGeometry.h"
#include "Files/Sprite/Sprite_Class.h"

#include <cstdint>

namespace runner
{

class CInstance;

// One instance's mask as the per-pixel tests receive it: the sprite, the frame, the instance's
// bounding box, and where and how it is drawn.
struct MaskPose
{
    int32_t sprite = -1;
    int32_t frame = 0;
    BBox box;
    float x = 0;
    float y = 0;
    float xscale = 1;
    float yscale = 1;
    float angle = 0;
};

struct SpriteMaskHooks
{
    // CSprite::GetBBox: the nine-slice box for the scales, relative to the origin.
    BBox (*getNineSliceBox)(int32_t sprite, float xscale, float yscale) = nullptr;
    // The per-pixel tests of a sprite. The point test receives the rounded point, the shape
    // tests the rounded shape (rectangle and ellipse as left, top, right, bottom; the line as
    // its two end points).
    bool (*precisePoint)(const MaskPose& mask, int32_t px, int32_t py) = nullptr;
    bool (*preciseRectangle)(const MaskPose& mask, int32_t left, int32_t top, int32_t right,
                             int32_t bottom) = nullptr;
    bool (*preciseEllipse)(const MaskPose& mask, int32_t left, int32_t top, int32_t right,
                           int32_t bottom) = nullptr;
    bool (*preciseLine)(const MaskPose& mask, int32_t x1, int32_t y1, int32_t x2,
                        int32_t y2) = nullptr;
    // Mask against mask within the intersection of the two boxes; wholePixel selects the
    // whole-pixel form.
    bool (*preciseOverlap)(const MaskPose& a, const MaskPose& b, bool wholePixel) = nullptr;

    // Skeletons, posed by the instance's image index, position, scales and angle. The bounds
    // are the posed bounding-box attachments as whole pixels; false when there are none.
    bool (*skeletonBounds)(CInstance* instance, BBox* out) = nullptr;
    bool (*skeletonPoint)(CInstance* instance, float px, float py) = nullptr;
    bool (*skeletonRectangle)(CInstance* instance, float x1, float y1, float x2,
                              float y2) = nullptr;
    bool (*skeletonEllipse)(CInstance* instance, float x1, float y1, float x2, float y2) = nullptr;
    bool (*skeletonLine)(CInstance* instance, float x1, float y1, float x2, float y2) = nullptr;
    bool (*skeletonAgainstSkeleton)(CInstance* a, CInstance* b) = nullptr;
    // a's skeleton against b's mask sprite.
    bool (*skeletonAgainstSprite)(CInstance* a, CInstance* b, const MaskPose& bMask) = nullptr;
};
extern SpriteMaskHooks g_spriteMaskHooks;

// The whole-pixel option of the game (options flag bit 27).
bool Collision_WholePixel();

}  // namespace runner
