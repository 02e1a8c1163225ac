/*
 * Plays the sequence embedded in a sprite, whose frames are keyframes along a time line, and
 * converts between frame numbers and head positions. Layer sprite elements keep their own head and
 * direction, which are advanced here, turned into an image index and checked for crossed messages.
 * Instances and other callers pass a head in and get the new one back. The sprite code reaches the
 * reading and releasing of embedded sequences through hooks, which must be filled before they are
 * used.
 */
#include "Files/Sequence/SpriteSequence.h"

#include "Files/Code/GCObjectContainer.h"
#include "Files/Instance/CInstance.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Object/RunningRoom.h"
#include "Files/Sequence/SequenceChunk.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Sequence/TrackEval.h"
#include "Files/Sprite/SpriteSequenceHooks.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/GameClock.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

// Null both for a missing sprite and for one without a sequence; the callers pass that null on.
CSequence* SequenceOf(int32_t sprite)
{
    const CSprite* s = Sprite_Get(sprite);
    return s != nullptr ? s->embeddedSequence : nullptr;
}

// The id of the layer element that holds the instance in the current room, or -1.
int32_t ElementIdOf(const CInstance* instance)
{
    const RoomLayerState* layers = g_runningRoom.Layers();
    if (layers == nullptr)
    {
        return -1;
    }
    const auto* found = layers->instanceElements.Find(instance->id);
    return found != nullptr && found->value != nullptr ? found->value->id : -1;
}

}  // namespace

void SpriteSequence_Describe(const CSequence* sequence, SpriteAnimation* out)
{
    // Without a sequence the caller's description is left as it was.
    if (sequence == nullptr)
    {
        return;
    }
    const CKeyFrameStore<CSpriteFramesTrackKey>* frames = Sequence_SpriteFramesKeys(sequence);
    out->hasSequence = true;
    out->framesTrack = frames != nullptr;
    out->playbackSpeed = sequence->playbackSpeed;
    out->playbackPerGameFrame = sequence->playbackSpeedType == 1;
    out->keyframeCount = frames != nullptr ? frames->GetKeyframeCount() : 0;
    out->hasMessages = sequence->messageEventKeyframes != nullptr &&
                       sequence->messageEventKeyframes->GetKeyframeCount() > 0;
}

float SpriteSequence_HeadOfFrame(const CSequence* sequence, float frame)
{
    const CKeyFrameStore<CSpriteFramesTrackKey>* frames = Sequence_SpriteFramesKeys(sequence);
    if (frames == nullptr || frames->keyframes.empty())
    {
        return 0.0f;
    }
    // The whole part picks the keyframe and the rest is the share of its length. With three
    // keyframes, frame 4.5 wraps to 1.5; if keyframe 1 starts at 10 and lasts 4, the head is 12.
    const float v = WrapFloat(frame, static_cast<float>(frames->keyframes.size()));
    const float whole = std::trunc(v);
    // The minimum keeps the index on the last keyframe should the wrapped value round up to the
    // count.
    const auto* k =
        frames->keyframes[std::min(static_cast<size_t>(whole), frames->keyframes.size() - 1)];
    return (v - whole) * k->length + k->frame;
}

// Returns false, with the element unchanged, when the sprite has no sequence.
bool SpriteSequence_AdvanceElement(CLayerSpriteElement* element, double fps)
{
    const CSprite* sprite = Sprite_Get(element->spriteIndex);
    CSequence* sequence = sprite != nullptr ? sprite->embeddedSequence : nullptr;
    if (sequence == nullptr)
    {
        return false;
    }
    // The speed and its type come from the sprite, not from its sequence.
    const double divisor = sprite->playbackSpeedType != 0 ? 1.0 : fps;
    const float previous = element->sequenceHeadPos;
    // Kept from before the advance, which may reverse the direction at an end; the messages
    // crossed belong to the direction travelled.
    const float direction = element->sequenceHeadDir;
    // A frame rate of 0 leaves the head in place instead of dividing by it. Otherwise speed 15 at
    // 60 frames per second with image speed 2 moves the head by 0.5.
    if (divisor != 0.0)
    {
        element->sequenceHeadPos += static_cast<float>(sprite->playbackSpeed / divisor) *
                                    element->sequenceHeadDir * element->imageSpeed;
    }
    bool finished = false;
    bool wrapped = false;
    Sequence_AdvanceHead(sequence, &element->sequenceHeadPos, &element->sequenceHeadDir, &finished,
                         &wrapped);
    CKeyFrameStore<CSpriteFramesTrackKey>* frames = Sequence_SpriteFramesKeys(sequence);
    if (frames != nullptr && !frames->keyframes.empty())
    {
        const int32_t at = frames->FindKeyAt(element->sequenceHeadPos, sequence->length);
        const CSpriteFramesTrackKey* key =
            at >= 0 ? frames->keyframes[static_cast<size_t>(at)]->FirstKey() : nullptr;
        // A head that lies on no keyframe gives image index -1. A sequence without frame keyframes
        // never gets here, and the element keeps its image index.
        element->imageIndex = key != nullptr ? static_cast<float>(key->imageIndex) : -1.0f;
    }
    // A negative image speed turns the direction round.
    Sprite_QueueSequenceMessages(sequence, element->id, fps, element->imageSpeed, direction,
                                 previous, element->sequenceHeadPos);
    return true;
}

float SpriteSequence_FrameAt(int32_t sprite, float head)
{
    const CSequence* sequence = SequenceOf(sprite);
    return SpriteFramesTrack_GetFrameAt(sequence != nullptr ? sequence->tracks.first : nullptr,
                                        head);
}

float SpriteSequence_HeadOfSpriteFrame(int32_t sprite, float frame)
{
    return SpriteSequence_HeadOfFrame(SequenceOf(sprite), frame);
}

// The direction is a copy, so a reversal at an end affects the returned head but is not reported
// to the caller.
float SpriteSequence_AdvanceHead(int32_t sprite, float head, float direction, bool* finished)
{
    bool wrapped = false;
    Sequence_AdvanceHead(SequenceOf(sprite), &head, &direction, finished, &wrapped);
    return head;
}

void SpriteSequence_QueueInstanceMessages(CInstance* instance, float from, float to)
{
    // A negative speed turns the direction round.
    const float speed = instance->imageSpeed * instance->sequenceSpeedScale;
    // The direction is fixed at 1, so the sign of speed alone tells which way the head went. The
    // id is -1 for an instance that no layer element holds.
    Sprite_QueueSequenceMessages(SequenceOf(instance->spriteIndex), ElementIdOf(instance),
                                 g_gameClock.GetFPS(), speed, 1.0f, from, to);
}

void Sequence_FillSpriteServices()
{
    g_spriteSequenceHooks.readEmbedded = [](std::span<const std::byte> file,
                                            uint32_t offset) -> Result<EmbeddedSequenceRead> {
        // A sprite's sequence belongs to no table.
        auto* sequence = new CSequence();
        sequence->index = -1;
        // A failed read returns before the root is added, so only complete sequences are pinned.
        if (Result<void> read = Sequence_ReadRecord(*sequence, file, offset); !read)
        {
            return read.error();
        }
        // The sprite holds a plain pointer and no table pins the sequence, so without a root the
        // collector could free it while in use.
        AddGCRoot(sequence);
        return EmbeddedSequenceRead{sequence, sequence->xorigin, sequence->yorigin};
    };
    // Only drops the root; the object itself is left to the collector, which keeps it as long as
    // something else refers to it.
    g_spriteSequenceHooks.release = [](CSequence* sequence) { RemoveGCRoot(sequence); };
    g_spriteSequenceHooks.firstFramesKey = &Sequence_FirstSpriteFramesKey;
}

}  // namespace runner
