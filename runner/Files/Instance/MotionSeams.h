// What instance motion and the instance variables read of sprites, and of modules that plug in
// later:
// - sprites: whether an index names a sprite, and its fields (size, origin, frame count, type,
//   collision box and kind, nine-slice flag), read from the sprite table by Motion_GetSprite. This
//   is the one sprite lookup of instance motion, the instance variables and the collision tests;
// - sequences: the first keyframe of a sprite's own sequence.
// Every hook may be null. Skeleton state is the skeleton module's (Files/Animation).
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

// The fields of a sprite that instances and collisions read.
struct SpriteInfo
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t originX = 0;  // sprite pixels
    int32_t originY = 0;
    int32_t frameCount = 0;
    int32_t type = 0;       // 2 for a skeleton sprite
    float bboxLeft = 0.0f;  // the collision box, sprite pixels
    float bboxTop = 0.0f;
    float bboxRight = 0.0f;
    float bboxBottom = 0.0f;
    // kCollisionKindPrecise, kCollisionKindRotatedRectangle (Sprite_Class.h); any other value is
    // an axis-aligned rectangle.
    int32_t collisionKind = 0;
    bool nineSliceEnabled = false;
    // The sprite's own sequence starts with a sprite-frames track holding a keyframe; the head
    // position of that first keyframe, in frames.
    bool hasFirstKeyframe = false;
    float firstKeyframePosition = 0.0f;
};

struct MotionHooks
{
    // The head position (frames) of the first keyframe of the sprite's own sequence, when the
    // sequence starts with a sprite-frames track that holds one.
    bool (*firstSequenceKeyframe)(int32_t sprite, float* position) = nullptr;
};
extern MotionHooks g_motionHooks;

// The sprite of an index in the sprite table; false (info untouched) when it does not exist or
// the index is negative.
bool Motion_GetSprite(int32_t sprite, SpriteInfo& info);

}  // namespace runner
