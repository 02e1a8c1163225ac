// What instance motion and the instance variables read of modules that plug in later:
// - sprites: whether an index names a sprite, and the few sprite fields an instance needs (size,
//   origin, frame count, type, mask box, the first keyframe of its own sequence);
// - skeletons: making the per-instance skeleton state of a skeleton sprite, the length of the
//   animation on a track and the skeleton's current frame (deleting one is
//   InstanceHooks::deleteSkeleton);
// - paths: the path of an index;
// - the drawing state: the current draw depth.
// Every hook may be null. With no sprite hook no sprite exists; with no path hook no path does;
// with no draw-depth hook the draw depth is 0.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

class CPath;
class CSkeletonInstance;

constexpr int32_t kSpriteTypeSkeleton = 2;

// The sprite fields instances read.
struct SpriteInfo
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t xOffset = 0;  // origin, sprite pixels
    int32_t yOffset = 0;
    int32_t frameCount = 0;
    int32_t type = 0;  // kSpriteTypeSkeleton for a skeleton sprite
    float bboxLeft = 0.0f;
    float bboxTop = 0.0f;
    float bboxRight = 0.0f;
    float bboxBottom = 0.0f;
    // The sprite's own sequence starts with a sprite-frames track holding a keyframe; the head
    // position of that first keyframe, in frames.
    bool hasFirstKeyframe = false;
    float firstKeyframePosition = 0.0f;
};

struct MotionHooks
{
    // Fills info and returns true when the index names a sprite.
    bool (*getSprite)(int32_t sprite, SpriteInfo* info) = nullptr;
    // A new skeleton state from the skeleton data of a skeleton sprite; null when none is made.
    CSkeletonInstance* (*createSkeleton)(int32_t sprite) = nullptr;
    // The length in frames of the skeleton's animation on a track.
    int32_t (*getAnimationFrames)(CSkeletonInstance* skeleton, int32_t sprite,
                                  int32_t track) = nullptr;
    // The skeleton's current frame, read and written when the image index is rescaled.
    int32_t (*getSkeletonFrame)(const CSkeletonInstance* skeleton) = nullptr;
    void (*setSkeletonFrame)(CSkeletonInstance* skeleton, int32_t frame) = nullptr;
    // The path of an index, null when there is none.
    const CPath* (*getPath)(int32_t path) = nullptr;
    // The current draw depth of the drawing state.
    float (*currentDrawDepth)() = nullptr;
};
extern MotionHooks g_motionHooks;

// The sprite of an index through the hook; false (info untouched) when it does not exist.
bool Motion_GetSprite(int32_t sprite, SpriteInfo& info);
// The path of an index through the hook, null when it does not exist.
const CPath* Motion_GetPath(int32_t path);

}  // namespace runner
