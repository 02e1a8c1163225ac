// The per-step image animation of instances: the image index advances by the image speed
// (scaled by the sprite's own speed in version-2 games) and wraps around the sprite's frames,
// raising Animation End; a sprite with its own sequence moves the sequence's play head instead.
// The frames of a skeleton sprite are those of the animation playing on the instance's track 0,
// so each pass of a looping animation ends with Animation End.
#include "Files/Code/RValue.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/CGameObject.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameHeader.h"

#include <cmath>

namespace runner
{

namespace
{

constexpr int32_t kOtherAnimationEnd = 7;

// The frame number wrapped into the keyframe count, its fraction kept; a value within the
// epsilon of the next key counts as that key.
float WrapFrame(float frame, int32_t keyframes)
{
    if (keyframes <= 0)
    {
        return frame;
    }
    double whole = std::floor(frame);
    double fraction = frame - whole;
    if (1.0 - fraction < g_mathEpsilon)
    {
        whole += 1.0;
        fraction = 0.0;
    }
    const auto count = static_cast<int64_t>(keyframes);
    const int64_t wrapped = ((static_cast<int64_t>(whole) % count) + count) % count;
    return static_cast<float>(static_cast<double>(wrapped) + fraction);
}

}  // namespace

void CInstance::AdvanceAnimation()
{
    const FrameStepHooks& hooks = g_frameStepHooks;
    SpriteAnimation sprite;
    const bool known = SERVICE_CALL(hooks, spriteAnimation, spriteIndex, &sprite);
    if (g_version2 && known)
    {
        if (sprite.hasSequence)
        {
            if (sprite.framesTrack && SERVICE_FILLED(hooks, sequenceFrameAt) &&
                SERVICE_FILLED(hooks, sequenceHeadOfFrame))
            {
                const float atHead = hooks.sequenceFrameAt(spriteIndex, sequenceHead);
                if (std::fabs(imageIndex - atHead) > g_mathEpsilon)
                {
                    sequenceHead = hooks.sequenceHeadOfFrame(
                        spriteIndex, WrapFrame(imageIndex, sprite.keyframeCount));
                }
            }
            float rate = sprite.playbackSpeed;
            if (!sprite.playbackPerGameFrame)
            {
                const int32_t fps = FrameStep_GameSpeed();
                rate = fps > 0 ? rate / static_cast<float>(fps) : 0.0f;
            }
            SetSequenceHead(sequenceHead + imageSpeed * sequenceSpeedScale * rate, false);
            return;
        }
        if (sprite.speedPerGameFrame)
        {
            imageIndex += imageSpeed * sprite.speed;
        }
        else if (const int32_t fps = FrameStep_GameSpeed(); fps != 0)
        {
            imageIndex += sprite.speed / static_cast<float>(fps) * imageSpeed;
        }
    }
    else
    {
        imageIndex += imageSpeed;
    }

    // An instance without a sprite has no frames to wrap around, and so no animation end; nor
    // has a skeleton without an animation.
    float frames = 0.0f;
    if (known)
    {
        frames = sprite.skeleton ? GetImageNumber() : static_cast<float>(sprite.frameCount);
    }
    if (frames <= 0.0f)
    {
        return;
    }
    if (imageIndex >= frames)
    {
        imageIndex -= frames;
        PerformInstanceEvent(this, this, kEventOther, kOtherAnimationEnd);
    }
    else if (imageIndex < 0.0f)
    {
        imageIndex += frames;
        PerformInstanceEvent(this, this, kEventOther, kOtherAnimationEnd);
    }
}

void CInstance::SetSequenceHead(float position, bool fromAnimation)
{
    const FrameStepHooks& hooks = g_frameStepHooks;
    SpriteAnimation sprite;
    const bool known = SERVICE_CALL(hooks, spriteAnimation, spriteIndex, &sprite);
    const float previous = sequenceHead;
    sequenceHeadPrevious = previous;
    bool finished = false;
    sequenceHead = SERVICE_FILLED(hooks, sequenceAdvanceHead)
                       ? hooks.sequenceAdvanceHead(spriteIndex, position,
                                                   imageSpeed * sequenceSpeedScale, &finished)
                       : position;
    if (known && sprite.framesTrack && SERVICE_FILLED(hooks, sequenceFrameAt))
    {
        imageIndex = hooks.sequenceFrameAt(spriteIndex, sequenceHead);
    }
    if (!fromAnimation && known && sprite.playbackSpeed != 0.0f && sprite.hasMessages &&
        SERVICE_FILLED(hooks, queueSequenceMessages))
    {
        hooks.queueSequenceMessages(this, previous, sequenceHead);
    }
    if (finished)
    {
        PerformInstanceEvent(this, this, kEventOther, kOtherAnimationEnd);
    }
}

}  // namespace runner
