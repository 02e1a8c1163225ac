// What the animation of an instance needs to know of its sprite to advance the image index or
// the play head: the frame count, the speed and its unit, whether it is a skeleton sprite, and
// what its own sequence holds. The sprites fill it in, with their sequences' part.
#pragma once

#include <cstdint>

namespace runner
{

struct SpriteAnimation
{
    int32_t frameCount = 0;
    // A skeleton sprite: its frames are those of the instance's current animation.
    bool skeleton = false;
    float speed = 1.0f;
    bool speedPerGameFrame = true;  // else frames per second
    bool hasSequence = false;
    bool framesTrack = false;  // the sequence's first track is a sprite-frames track
    float playbackSpeed = 1.0f;
    bool playbackPerGameFrame = false;  // else per second
    int32_t keyframeCount = 0;
    bool hasMessages = false;
};

}  // namespace runner
