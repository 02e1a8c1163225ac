/*
 * Walks a sequence's tracks at a play head and turns them into node values, matrices, playing
 * voices and changes to instances. Sequence_EvaluateTracks steps through a track list beside a
 * list of nodes made on first use: it reads parameters, builds the matrix, takes over the parent's
 * values, acts by track kind and descends into children and nested sequences. The
 * SequenceEvalStack records the way down; its path is the lookup key for voices and placed
 * instances, and its contents stop a sequence from entering itself, so pushes and pops must
 * balance. The other queries collect objects, find crossed keys and map heads without nodes.
 */
#include "Files/Sequence/TrackEval.h"

#include "Files/Code/ClassPrototype.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Sequence/ParameterTrack.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/GameClock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace runner
{

namespace
{

constexpr int32_t kNodePrototypeSlot = 22;

// The nested sequences one walk may enter. Every key of a sequence track may name a sequence
// whose keys name others in turn, so a few kilobytes of keys would otherwise have one walk enter
// sequences (and make their nodes) by the billion; past the bound further keys are skipped.
constexpr int64_t kMostNestedEntries = 4096;
// Plain globals without a lock, shared by evaluation and by Sequence_GetObjects, so both must run
// on one thread. The budget counts entries and is not handed back when a nested sequence is left.
int64_t g_nestedEntriesLeft = kMostNestedEntries;
int32_t g_walkDepth = 0;

// Counts a walk's levels; the outermost one starts the walk with its full bound.
class WalkLevel
{
public:
    WalkLevel()
    {
        // Sequence_EvaluateTracks makes a WalkLevel in each recursive call. Only the call that
        // finds depth 0 refills the budget; refilling further in would give every nested level a
        // fresh 4096 and remove the bound.
        if (g_walkDepth++ == 0)
        {
            g_nestedEntriesLeft = kMostNestedEntries;
        }
    }
    // Runs on early returns too, so the depth gets back to 0 and the next outermost walk refills
    // the budget. A copy would lower the depth twice for one increase, hence the deleted copy
    // operations.
    ~WalkLevel() { --g_walkDepth; }
    WalkLevel(const WalkLevel&) = delete;
    WalkLevel& operator=(const WalkLevel&) = delete;
};

// True, and counted, when the walk may enter one more nested sequence.
bool EnterNested()
{
    if (g_nestedEntriesLeft <= 0)
    {
        return false;
    }
    --g_nestedEntriesLeft;
    return true;
}

// The typed store of a track's link chain when its last track is of the kind.
template <typename K>
CKeyFrameStore<K>* KeyStore(CSequenceBaseTrack* track, int32_t kind)
{
    // The kind is tested on the end of the link chain, not on the track passed in, because the
    // store comes from that end. The test is also what makes the cast below valid: keys of another
    // kind would be read with the wrong layout. Callers must handle null.
    CSequenceBaseTrack* end = SequenceTrack_LinkEnd(track);
    if (end == nullptr || end->type != kind)
    {
        return nullptr;
    }
    return static_cast<CKeyFrameStore<K>*>(end->GetKeyframeStore());
}

// Relies on the enumerators from kTrackReal to kTrackString being contiguous and holding parameter
// kinds only. The walk skips these tracks, since their values are read through their parent by
// SequenceTrack_ApplyParameters.
bool IsParameterKind(int32_t type)
{
    return type >= kTrackReal && type <= kTrackString;
}

Matrix Translation(float x, float y)
{
    Matrix m = kMatrixIdentity;
    m[12] = x;
    m[13] = y;
    return m;
}

void MultiplyInto(Matrix& m, const Matrix& b)
{
    // The product goes to a temporary because m is also an input; writing straight into it would
    // overwrite elements still needed. The order matters: m is the left factor, so b takes effect
    // after what m already holds.
    Matrix out;
    Matrix_Multiply(out, m, b);
    m = out;
}

// Reads one channel (row) of a parameter child into field. A linked child goes through its link
// chain instead of its own keys. The cast relies on the caller, which lets only real and colour
// children through.
bool EvaluateChild(CSequenceBaseTrack* child, int32_t row, float position, float length,
                   float* field)
{
    if (SequenceTrack_GetLinkedTrack(child) != nullptr)
    {
        return SequenceTrack_EvaluateLinked(child, row, position, length, field);
    }
    return static_cast<CSequenceParameterTrack*>(child)->Evaluate(row, position, length, field);
}

// The four components of a packed colour word, each / 255, R G B A.
void UnpackColour(uint32_t w, float out[4])
{
    for (int32_t i = 0; i < 4; ++i)
    {
        // The lowest byte comes first: 0xFF000033 gives 0.2, 0, 0, 1.
        out[i] = static_cast<float>((w >> (8 * i)) & 0xFFu) / 255.0f;
    }
}

// The key of the keyframe covering position in a typed store, or -1.
template <typename K>
int32_t KeyAt(CKeyFrameStore<K>* store, float position, float end)
{
    return store != nullptr ? store->FindKeyAt(position, end) : -1;
}

// The frames a key covers. A stretched key reaches to the next key, or to the sequence's end when
// it is the last: at frame 10 with the next key at 25 it covers 15 frames, and as the last key of
// a 60 frame sequence it covers 50. Otherwise its own length counts, even if that leaves a gap
// before the next key.
float KeyExtent(const CKeyframeBase* k, const CKeyframeBase* next, float length)
{
    if (!k->stretch)
    {
        return k->length;
    }
    return (next != nullptr ? next->frame : length) - k->frame;
}

// ---- Per kind ----------------------------------------------------------------------------------

// The broadcast messages of the sprite's own sequence crossed while the graphic track showed
// it: both heads are mapped into the sprite sequence's frames (by the ratio of the two
// sequences' speeds) and wrapped by its loop mode, so the queue holds the sprite sequence's
// message keyframes, with the sequence instance's id.
void GraphicTrack_QueueSpriteMessages(const TrackEvalNode* node, CSequenceInstance* instance,
                                      double fps, float head, float previousHead, float direction,
                                      CSequence* outer, const CSprite* sprite,
                                      CKeyFrameStore<CGraphicTrackKey>* store)
{
    CSequence* embedded = sprite->embeddedSequence;
    // Nothing is queued when a track sets the image index directly, because the sprite then does
    // not play through its sequence, nor for a sprite with fewer than two frames.
    if (embedded == nullptr || instance == nullptr ||
        (node->overrideFlags & kNodeImageIndexByTrack) != 0 || sprite->frameCount < 2)
    {
        return;
    }
    const int32_t at = store->FindKeyAt(head, embedded->length);
    CSequenceBaseTrack* frames = embedded->tracks.first;
    if (at < 0 || frames == nullptr || frames->type != kTrackSpriteFrames)
    {
        return;
    }
    const Keyframe<CGraphicTrackKey>* k = store->keyframes[static_cast<size_t>(at)];
    const float span = store->GetKeySpan(at, outer->length);
    // Clamps a head into the key and makes it relative to the key's start, so movement before the
    // key began is not counted. With a key at 10 that spans 20 frames, heads 8 and 15 become 0 and
    // 5; at a rate of 0.5 the sprite's sequence is then taken as having moved from 0 to 2.5.
    auto local = [&](float h) {
        return std::min(std::max(h, k->frame), k->frame + span) - k->frame;
    };
    const float rate = Sequence_SpriteFrameRate(embedded, outer);
    float position = local(head) * rate;
    // With an image speed track, the distance played comes from the accumulated framePosition
    // instead of the head. A negative framePosition means no key covered the head when the
    // parameters were read, and the plain head mapping stays.
    if ((node->overrideFlags & kNodeImageSpeedByTrack) != 0 && node->framePosition >= 0.0f)
    {
        position = node->framePosition * rate;
    }
    float d = direction;
    position = Sequence_ApplyLoopMode(embedded, position, &d);
    // Passes null for the direction: only the new head may flip d, which goes to the queue
    // together with both wrapped heads.
    const float previous = Sequence_ApplyLoopMode(embedded, local(previousHead) * rate, nullptr);
    Sprite_QueueSequenceMessages(embedded, instance->id, fps, 1.0f, d, previous, position);
}

// Picks the sprite shown at the head. spriteIndex is cleared first, so a gap between keys, a key
// without a value or a sprite that no longer exists leaves -1 in the node. Runs before the node's
// matrix is built, because the sprite's origin has to be part of it.
void GraphicTrack_Evaluate(CSequence* sequence, CSequenceInstance* instance, TrackEvalNode* node,
                           CSequenceBaseTrack* track, float head, float previousHead,
                           float direction, bool reevaluated)
{
    node->spriteIndex = -1;
    auto* store = KeyStore<CGraphicTrackKey>(track, kTrackGraphic);
    const int32_t at = KeyAt(store, head, sequence->length);
    if (at < 0)
    {
        return;
    }
    CGraphicTrackKey* key = store->keyframes[static_cast<size_t>(at)]->FirstKey();
    if (key == nullptr || !Sprite_Exists(key->spriteIndex))
    {
        return;
    }
    node->spriteIndex = key->spriteIndex;
    const CSprite* sprite = Sprite_Get(key->spriteIndex);
    // The origin is added once per re-evaluation, after the parameters reset it.
    if (reevaluated)
    {
        if ((node->overrideFlags & kNodeOriginXByScript) == 0)
        {
            node->xorigin += static_cast<float>(sprite->originX);
        }
        if ((node->overrideFlags & kNodeOriginYByScript) == 0)
        {
            node->yorigin += static_cast<float>(sprite->originY);
        }
    }
    GraphicTrack_QueueSpriteMessages(node, instance, g_gameClock.GetFPS(), head, previousHead,
                                     direction, sequence, sprite, store);
}

// Runs in two passes around the building of the node's matrix. Pass 0 only adds the nested
// sequence's origin, which the matrix needs; pass 1 records the nested sequence in the node and
// walks its tracks with the finished world matrix. Both passes enter nested sequences through
// EnterNested, so one re-evaluated key uses the budget twice.
void SequenceTrack_Evaluate(CLayerSequenceElement* element, CSequence* outer,
                            CSequenceInstance* instance, TrackEvalNode* node, Matrix& world,
                            CSequenceBaseTrack* track, float head, float previousHead,
                            float direction, int pass, bool force)
{
    if (pass == 1)
    {
        node->sequenceID = -1;
        node->sequence = nullptr;
    }
    auto* store = KeyStore<CSequenceTrackKey>(track, kTrackSequence);
    if (store == nullptr || outer == nullptr)
    {
        return;
    }
    float speed = outer->playbackSpeed;
    float d = direction;
    // FindKeyframesCrossed gets the speed as a magnitude and the sense of travel as a direction,
    // so a negative playback speed is folded into the direction: speed -30 with direction 1
    // becomes 30 with -1.
    if (speed < 0.0f)
    {
        speed = -speed;
        d = -d;
    }
    int32_t first[2] = {-1, -1};
    int32_t last[2] = {-1, -1};
    if (!store->FindKeyframesCrossed(outer->loopmode, speed, outer->length, previousHead, head, d,
                                     first, last, false, false))
    {
        return;
    }
    // Coverage is tested on the whole frame, while the nested head below is computed from the
    // unrounded one, so the nested sequence still moves smoothly between frames.
    const float h = std::trunc(head);
    // The crossed keys come back as up to two inclusive index ranges, with -1 marking an unused
    // one. A crossed key need not cover the head, so the extent is tested again below before
    // anything is written.
    for (int32_t range = 0; range < 2; ++range)
    {
        if (first[range] < 0 || last[range] < 0)
        {
            continue;
        }
        for (int32_t i = first[range]; i <= last[range]; ++i)
        {
            Keyframe<CSequenceTrackKey>* k = store->keyframes[static_cast<size_t>(i)];
            CSequenceTrackKey* key = k->FirstKey();
            CSequence* nested =
                key != nullptr ? SequenceManager::GetSequence(key->sequence) : nullptr;
            // A sequence already being evaluated further out is not entered again.
            if (nested == nullptr || SequenceEvalStack_Contains(nested) || !EnterNested())
            {
                continue;
            }
            // Keyframe, key and nested sequence go on the stack in this order. They become part of
            // the path by which audio and instance tracks further in find their entries, so the
            // same nested sequence placed by two keys keeps separate voices and instances.
            // Changing the order would change those paths.
            SequenceEvalStack_Push(k);
            SequenceEvalStack_Push(key);
            SequenceEvalStack_Push(nested);
            const Keyframe<CSequenceTrackKey>* next =
                static_cast<size_t>(i) + 1 < store->keyframes.size()
                    ? store->keyframes[static_cast<size_t>(i) + 1]
                    : nullptr;
            const float extent = KeyExtent(k, next, outer->length);
            if (k->frame <= h && h < k->frame + extent)
            {
                if (pass == 0)
                {
                    if ((node->overrideFlags & kNodeOriginXByScript) == 0)
                    {
                        node->xorigin += nested->xorigin;
                    }
                    if ((node->overrideFlags & kNodeOriginYByScript) == 0)
                    {
                        node->yorigin += nested->yorigin;
                    }
                }
                else
                {
                    node->sequenceID = nested->index;
                    node->sequence = nested;
                    WriteBarrier(node, nested);
                    // Both heads are clamped into the key and made relative to its start, then
                    // scaled by the ratio of the speeds. With a key at 10, a nested speed of 30
                    // and an outer speed of 60 of type 0, head 30 is 20 frames into the key and
                    // lands on nested frame 10. An outer speed of 0 keeps the ratio at 1 instead
                    // of dividing by zero.
                    float local = std::min(std::max(head, k->frame), k->frame + extent) - k->frame;
                    float localPrevious =
                        std::min(std::max(previousHead, k->frame), k->frame + extent) - k->frame;
                    float ratio = 1.0f;
                    if (outer->playbackSpeed != 0.0f)
                    {
                        ratio = nested->playbackSpeed;
                        if (outer->playbackSpeedType == 0)
                        {
                            ratio /= outer->playbackSpeed;
                        }
                    }
                    local *= ratio;
                    localPrevious *= ratio;
                    float localDirection = previousHead > head ? -1.0f : 1.0f;
                    local = Sequence_ApplyLoopMode(nested, local, &localDirection);
                    // The nested tracks hang their nodes under this node's firstChild and take
                    // this node as parent, so its colour, gain and pivot reach into the nested
                    // sequence.
                    Sequence_EvaluateTracks(element, nested, instance, &node->firstChild, node,
                                            world, track, nested->tracks.first, local,
                                            localPrevious, localDirection, force);
                }
            }
            SequenceEvalStack_Pop();
            SequenceEvalStack_Pop();
            SequenceEvalStack_Pop();
        }
    }
}

// Starts, restarts and stops the voices of an audio track. It visits all keys, not just the one at
// the head, because a key that was left may still have a voice to stop. Entries are only looked up
// here: a key whose path is not in trackAudio stays silent.
void AudioTrack_Evaluate(CSequence* sequence, CSequenceInstance* instance, TrackEvalNode* node,
                         const Matrix& world, CSequenceBaseTrack* track, float head,
                         float previousHead, float direction)
{
    node->emitterIndex = -1;
    node->soundIndex = -1;
    auto* store = KeyStore<CAudioTrackKey>(track, kTrackAudio);
    if (store == nullptr)
    {
        return;
    }
    const float gain = instance->volume * node->gain * sequence->volume;
    const float pitch = node->pitch;
    const float x = world[12];
    const float y = world[13];
    // Stays -1 when the instance is paused or finished or the track is hidden. No key then counts
    // as active, so the loop below stops whatever is still playing.
    int32_t active = -1;
    if (!instance->paused && !instance->finished && SequenceTrack_IsVisible(track))
    {
        active = store->FindKeyAt(head, sequence->length);
    }
    for (size_t i = 0; i < store->keyframes.size(); ++i)
    {
        Keyframe<CAudioTrackKey>* k = store->keyframes[i];
        SequenceEvalStack_Push(k);
        for (auto& channel : k->channels)
        {
            CAudioTrackKey* key = channel.value;
            if (key == nullptr)
            {
                continue;
            }
            SequenceEvalStack_Push(key);
            auto found = instance->trackAudio.find(SequenceEvalStack_Path());
            if (found != instance->trackAudio.end())
            {
                TrackAudioEntry& entry = found->second;
                const bool isActive = static_cast<int32_t>(i) == active;
                if (!isActive)
                {
                    if (entry.voice != -1)
                    {
                        Audio_StopSound(entry.voice);
                        entry.voice = -1;
                    }
                }
                else
                {
                    // A voice restarts whenever the head did not move in its direction.
                    if (entry.voice != -1 &&
                        (static_cast<float>(entry.direction) * direction <= 0.0f ||
                         (head - previousHead) * static_cast<float>(entry.direction) <= 0.0f))
                    {
                        Audio_StopSound(entry.voice);
                        entry.voice = -1;
                    }
                    if (entry.voice == -1)
                    {
                        entry.direction = static_cast<int32_t>(direction);
                        entry.voice = Audio_PlaySound(entry.emitter, key->soundIndex,
                                                      key->playbackMode == 0 ? 1 : 0, 1.0);
                        // Frames of the key already played, seen in the direction of travel.
                        // Forwards, head 25 in a key at 10 gives 15. Backwards, the count starts
                        // from the key's last frame: with length 20 that is 29, so head 25 gives
                        // 4, and heads past the end give 0.
                        const float offset =
                            entry.direction > 0
                                ? head - k->frame
                                : std::max(0.0f, k->length - 1.0f + k->frame - head);
                        // Frames per second at which the head really moves; dividing by it turns
                        // frames into time, so 30 frames at speed 60 and scale 1 become 0.5. A
                        // rate of zero or below leaves the offset undivided.
                        const float rate = sequence->playbackSpeed * instance->speedScale;
                        Audio_SetTrackPosition(entry.voice, rate > 0.0f ? offset / rate : offset);
                    }
                    if (entry.voice != -1)
                    {
                        Audio_SetEmitterGain(entry.emitter, gain);
                        Audio_SetEmitterPitch(entry.emitter, pitch);
                        Audio_SetEmitterPosition(entry.emitter, x, y, 0.0f);
                    }
                    // soundIndex receives the voice that is playing, not the sound asset named by
                    // the key.
                    node->emitterIndex = entry.emitter;
                    node->soundIndex = entry.voice;
                }
            }
            SequenceEvalStack_Pop();
        }
        SequenceEvalStack_Pop();
    }
}

uint32_t ClampedByte(float v)
{
    // Truncates, so 0.5 gives 127. Values of 1 and above give 255, and zero, negatives and NaN
    // give 0; the tests come before the cast because converting a negative float to an unsigned
    // type is undefined.
    const float scaled = std::trunc(v * 255.0f);
    return scaled >= 255.0f ? 255u : scaled > 0.0f ? static_cast<uint32_t>(scaled) : 0u;
}

// Copies evaluated values onto a placed instance. Position, angle, scale and the image fields are
// written only when a track drives them, when the element's dirty flags name them, or for position
// when the layer is offset; otherwise the instance keeps what it has. paramBits already includes
// the parents' bits through InheritFromParent, so a colour track on a group reaches the instance
// as well.
void ApplyToInstance(CLayerSequenceElement* element, CSequence* sequence, TrackEvalNode* node,
                     CInstance* target, float x, float y, float angle, float sx, float sy)
{
    const uint32_t changed = element != nullptr ? element->dirtyFlags : 0u;
    const bool layerOffset = element != nullptr && element->layer != nullptr &&
                             (element->layer->x != 0.0f || element->layer->y != 0.0f);
    if ((node->paramBits & 0x4000u) != 0 || (changed & 0x4000u) != 0 || layerOffset)
    {
        target->SetPosition(x, y);
    }
    if (((node->paramBits | changed) & 0x100u) != 0)
    {
        target->SetImageAngle(angle);
    }
    if (((node->paramBits | changed) & 0x8000u) != 0)
    {
        target->SetImageXScale(sx);
        target->SetImageYScale(sy);
    }
    const uint32_t elementBlend = element != nullptr ? element->blend & 0xFFFFFFu : 0xFFFFFFu;
    const float elementAlpha = element != nullptr ? element->alpha : 1.0f;
    if ((node->paramBits & 0x400u) != 0 || elementBlend != 0xFFFFFFu || elementAlpha != 1.0f)
    {
        // Node and element colours multiply channel by channel; white and full alpha on the
        // element change nothing. The packed blend has red in the lowest byte, matching the shift
        // order used to read the element's blend.
        float rgb[3] = {node->colourMultiply[0], node->colourMultiply[1], node->colourMultiply[2]};
        if (elementBlend != 0xFFFFFFu)
        {
            for (int32_t i = 0; i < 3; ++i)
            {
                rgb[i] *= static_cast<float>((elementBlend >> (8 * i)) & 0xFFu) / 255.0f;
            }
        }
        // Clamped, so a multiplier above 1 saturates instead of wrapping towards black.
        target->blend = ClampedByte(rgb[2]) << 16 | ClampedByte(rgb[1]) << 8 | ClampedByte(rgb[0]);
        target->UpdateSimpleDrawFlag();
        target->alpha = elementAlpha * node->colourMultiply[3];
        target->UpdateSimpleDrawFlag();
    }
    if ((node->paramBits & 0x20000u) != 0)
    {
        target->imageSpeed = node->imagespeed;
        const CSprite* sprite = Sprite_Get(target->spriteIndex);
        CSequence* embedded = sprite != nullptr ? sprite->embeddedSequence : nullptr;
        // A sprite with its own sequence has its image index derived from the distance the speed
        // track has played, but only if no track sets the index itself. The ratio converts outer
        // frames to sprite frames as Sequence_SpriteFrameRate does; an outer speed of 0 is
        // excluded because it is the divisor. A head outside the keys gives image index -1.
        if ((node->paramBits & 0x40000u) == 0 && embedded != nullptr &&
            sequence->playbackSpeed != 0.0f)
        {
            const float ratio = embedded->playbackSpeedType == 0
                                    ? embedded->playbackSpeed / sequence->playbackSpeed
                                    : embedded->playbackSpeed *
                                          static_cast<float>(g_gameClock.GetFPS()) /
                                          sequence->playbackSpeed;
            if (node->framePosition >= 0.0f)
            {
                const float p =
                    Sequence_ApplyLoopMode(embedded, node->framePosition * ratio, nullptr);
                CSequenceBaseTrack* frames = embedded->tracks.first;
                if (frames != nullptr && frames->type == kTrackSpriteFrames)
                {
                    auto* store = static_cast<CKeyFrameStore<CSpriteFramesTrackKey>*>(
                        frames->GetKeyframeStore());
                    const int32_t at = KeyAt(store, p, embedded->length);
                    CSpriteFramesTrackKey* key =
                        at >= 0 ? store->keyframes[static_cast<size_t>(at)]->FirstKey() : nullptr;
                    target->imageIndex =
                        key != nullptr ? static_cast<float>(key->imageIndex) : -1.0f;
                }
            }
        }
    }
    if ((node->paramBits & 0x40000u) != 0)
    {
        target->imageIndex = node->imageindex;
    }
}

// Applies the track's transform to the instance whose key is at the head and hides those of the
// other keys, so all keys are visited. Instances are found by stack path; a missing entry, a
// negative id or an instance no longer in the map is passed over.
void InstanceTrack_Evaluate(CLayerSequenceElement* element, CSequence* sequence,
                            CSequenceInstance* instance, TrackEvalNode* node, const Matrix& world,
                            CSequenceBaseTrack* track, float head)
{
    node->instanceID = kSelectNoone;
    auto* store = KeyStore<CInstanceTrackKey>(track, kTrackInstance);
    if (store == nullptr)
    {
        return;
    }
    const float x = world[12];
    const float y = world[13];
    // Takes the world matrix apart again: the direction of its x axis gives the angle, in degrees
    // and with the sign turned, and the lengths of the two axes give the scales. Lengths cannot be
    // negative, so mirroring is recovered separately below.
    float angle = std::atan2(world[1], world[0]) * -57.295776f;
    float sx = std::sqrt(world[0] * world[0] + world[1] * world[1]);
    float sy = std::sqrt(world[4] * world[4] + world[5] * world[5]);
    // A negative determinant means one axis is mirrored, but not which one: scale (-1, 1)
    // unrotated is the same matrix as (1, -1) turned by 180. The node's own rotation decides. If
    // the measured angle agrees with it, y was mirrored; otherwise the x axis points the opposite
    // way, so the angle is turned back by 180 and x takes the minus sign.
    if (world[0] * world[5] - world[4] * world[1] < 0.0f)
    {
        if (std::fabs(angle - node->rotation) > 0.0001f)
        {
            angle -= 180.0f;
            sx = -sx;
        }
        else
        {
            sy = -sy;
        }
    }
    const int32_t active = store->FindKeyAt(head, sequence->length);
    for (size_t i = 0; i < store->keyframes.size(); ++i)
    {
        Keyframe<CInstanceTrackKey>* k = store->keyframes[i];
        SequenceEvalStack_Push(k);
        for (auto& channel : k->channels)
        {
            if (channel.value == nullptr)
            {
                continue;
            }
            SequenceEvalStack_Push(channel.value);
            auto found = instance->trackInstances.find(SequenceEvalStack_Path());
            CInstance* target =
                found != instance->trackInstances.end() && found->second.instanceId >= 0
                    ? g_instanceMap.Find(found->second.instanceId)
                    : nullptr;
            if (target != nullptr)
            {
                // Set for instances of inactive keys as well, so they stay tied to the sequence
                // while hidden. The barrier must follow the store, because the instance now refers
                // to another collected object.
                target->instanceFlags |= kInstanceInSequence;
                target->owningSequence = instance;
                WriteBarrier(target, instance);
                if (static_cast<int32_t>(i) != active)
                {
                    target->instanceFlags &= ~kInstanceVisible;
                }
                else
                {
                    node->instanceID = target->id;
                    target->instanceFlags |= kInstanceVisible;
                    ApplyToInstance(element, sequence, node, target, x, y, angle, sx, sy);
                }
            }
            SequenceEvalStack_Pop();
        }
        SequenceEvalStack_Pop();
    }
}

// Combines a node with its parent after its own parameters were read. A parameter that only the
// parent drives is copied, not multiplied: the child's field was not rewritten, so multiplying
// would compound. With parent gain 0.5, a child track giving 0.8 yields 0.4, while a child without
// a track gets 0.5 again each time and not 0.25. Position, rotation and scale are absent because
// the world matrix carries them.
void InheritFromParent(TrackEvalNode* node, const TrackEvalNode* parent)
{
    const uint32_t onlyParent = parent->paramBits & ~node->paramBits;
    // The merged bits let the next level down see the grandparent's parameters as its parent's.
    // onlyParent has to be computed before this line.
    node->paramBits |= parent->paramBits;
    const bool copyMultiply = (onlyParent & 0x400u) != 0;
    const bool copyAdd = (onlyParent & 0x200u) != 0;
    for (int32_t i = 0; i < 4; ++i)
    {
        node->colourMultiply[i] = copyMultiply
                                      ? parent->colourMultiply[i]
                                      : node->colourMultiply[i] * parent->colourMultiply[i];
        node->colourAdd[i] =
            copyAdd ? parent->colourAdd[i] : node->colourAdd[i] + parent->colourAdd[i];
    }
    auto multiply = [&](float& field, float from, uint32_t bit) {
        field = (onlyParent & bit) != 0 ? from : field * from;
    };
    multiply(node->gain, parent->gain, 0x20u);
    multiply(node->pitch, parent->pitch, 0x40u);
    multiply(node->falloff, parent->falloff, 0x80u);
    multiply(node->imagespeed, parent->imagespeed, 0x20000u);
    node->imageindex =
        (onlyParent & 0x40000u) != 0 ? parent->imageindex : node->imageindex + parent->imageindex;
}

// Adds each object index once, in the order first met, and skips -1. Clip mask tracks are treated
// separately because their mask and subject lists hang outside children. Nested sequences are
// guarded by the stack against cycles and by EnterNested against sheer number, so a huge sequence
// can yield a partial list.
void CollectObjects(CSequenceBaseTrack* first, std::vector<int32_t>& out)
{
    for (CSequenceBaseTrack* t = first; t != nullptr; t = t->next)
    {
        SequenceEvalStack_Push(t);
        if (t->type == kTrackInstance)
        {
            if (auto* store = KeyStore<CInstanceTrackKey>(t, kTrackInstance))
            {
                for (auto* k : store->keyframes)
                {
                    for (auto& channel : k->channels)
                    {
                        const int32_t object =
                            channel.value != nullptr ? channel.value->objectIndex : -1;
                        if (object != -1 && std::find(out.begin(), out.end(), object) == out.end())
                        {
                            out.push_back(object);
                        }
                    }
                }
            }
        }
        else if (t->type == kTrackClipMask)
        {
            auto* clip = static_cast<CSequenceClipMaskTrack*>(t);
            CollectObjects(clip->mask, out);
            CollectObjects(clip->subject, out);
        }
        else if (t->type == kTrackSequence)
        {
            if (auto* store = KeyStore<CSequenceTrackKey>(t, kTrackSequence))
            {
                for (auto* k : store->keyframes)
                {
                    for (auto& channel : k->channels)
                    {
                        CSequence* nested =
                            channel.value != nullptr
                                ? SequenceManager::GetSequence(channel.value->sequence)
                                : nullptr;
                        if (nested != nullptr && !SequenceEvalStack_Contains(nested) &&
                            EnterNested())
                        {
                            SequenceEvalStack_Push(nested);
                            CollectObjects(nested->tracks.first, out);
                            SequenceEvalStack_Pop();
                        }
                    }
                }
            }
        }
        CollectObjects(t->children.first, out);
        SequenceEvalStack_Pop();
    }
}

}  // namespace

// ---- Nodes -------------------------------------------------------------------------------------

TrackEvalNode::TrackEvalNode()
{
    // Sequence_EvaluateTracks tests this kind before it casts an owner to a TrackEvalNode; without
    // it, child nodes would get no parent values.
    objectKind = kObjectKindTrackEvalNode;
    const std::span<const ClassPropertyRow> rows = TrackEvalNodePropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(kNodePrototypeSlot), "SequenceEvalNode",
                       "SequenceEvalNodePrototype", rows.data(), static_cast<int>(rows.size()));
}

bool TrackEvalNode::MarkDeep(uint32_t* bitmap, int bitCount)
{
    // False from the base ends the marking here. Otherwise the referenced objects go on the mark
    // stack instead of being marked by recursion, which keeps long sibling lists from deepening
    // the call stack. A new collected reference that the node must keep alive has to be added to
    // this list.
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    for (VKObjectBase* child :
         {static_cast<VKObjectBase*>(next), static_cast<VKObjectBase*>(firstChild),
          static_cast<VKObjectBase*>(track), static_cast<VKObjectBase*>(sequence)})
    {
        if (child != nullptr)
        {
            child->PushMarkStack(false);
        }
    }
    return true;
}

// ---- Matrices and parameters -------------------------------------------------------------------

void TrackEvalNode_BuildLocalMatrix(TrackEvalNode* node, float posx, float posy, float scalex,
                                    float scaley, float rotation, float xorigin, float yorigin)
{
    // The order is pivot to zero, scale, rotate, then move, so scaling and turning happen around
    // the pivot and the pivot ends at the position. With origin (8, 8), scale 2, no rotation and
    // position (100, 50), point (8, 8) lands on (100, 50) and (10, 8) on (104, 50). The result is
    // multiplied into node->matrix, so the caller resets that to identity first.
    Matrix local = kMatrixIdentity;
    if (xorigin != 0.0f || yorigin != 0.0f)
    {
        local = Translation(-xorigin, -yorigin);
    }
    Matrix scale = kMatrixIdentity;
    scale[0] = scalex;
    scale[5] = scaley;
    MultiplyInto(local, scale);
    Matrix turn;
    Matrix_BuildRotationZ(turn, rotation);
    MultiplyInto(local, turn);
    MultiplyInto(local, Translation(posx, posy));
    MultiplyInto(node->matrix, local);
}

void SequenceTrack_ApplyParameters(CSequenceBaseTrack* track, float position, float length,
                                   TrackEvalNode* node, uint32_t mask)
{
    // The origin starts from zero each time because the sprite's or nested sequence's origin is
    // added to it afterwards. Other fields keep their earlier values when no child writes them.
    node->xorigin = 0.0f;
    node->yorigin = 0.0f;
    node->paramBits = 0;
    node->overrideFlags = 0;
    constexpr uint32_t kOriginBit = 0x10000u;
    // A set bit in creationMask means the creation track's value is already in the node and need
    // not be read again. The origin bit is never kept, since the origin was just zeroed. A bit
    // missing from mask, which happens when the parent drives that parameter by animation, makes
    // the creation value be read again.
    uint32_t m = mask & node->creationMask & ~kOriginBit;
    node->creationMask = m;
    for (CSequenceBaseTrack* child = track->children.first; child != nullptr; child = child->next)
    {
        // Bool and string children are never evaluated.
        if ((child->type != kTrackReal && child->type != kTrackColour) ||
            !SequenceTrack_IsEnabled(child))
        {
            continue;
        }
        const uint32_t bit = ParamBit(child->subType);
        // An ordinary child wins over a creation child of the same parameter in either order.
        // Coming first, it sets the bit in paramBits and the creation child is skipped; coming
        // second, it overwrites the value. It also clears the bit in m, so the creation value is
        // read again once the animation is gone.
        if (!child->isCreationTrack)
        {
            m &= ~bit;
        }
        else if ((m & bit) != 0)
        {
            continue;
        }
        else if ((node->paramBits & bit) == 0)
        {
            m |= bit;
        }
        const bool realOnly = child->type == kTrackReal;
        if (child->isCreationTrack && (node->paramBits & bit) != 0)
        {
            continue;
        }
        auto row = [&](int32_t k, float* field) {
            EvaluateChild(child, k, position, length, field);
        };
        switch (child->subType)
        {
            case kParamGain:
            case kParamPitch:
            case kParamFalloff:
            case kParamImageSpeed:
            case kParamImageIndex:
            case kParamFrameSize:
            case kParamCharacterSpacing:
            case kParamLineSpacing:
            case kParamParagraphSpacing:
                if (!realOnly)
                {
                    continue;
                }
                break;
            case kParamRotation:
            case kParamBlendAdd:
            case kParamBlendMultiply:
            case kParamPosition:
            case kParamScale:
            case kParamOrigin:
                break;
            default:
                continue;
        }
        switch (child->subType)
        {
            case kParamGain:
                row(0, &node->gain);
                break;
            case kParamPitch:
                row(0, &node->pitch);
                break;
            case kParamFalloff:
                row(0, &node->falloff);
                break;
            case kParamRotation:
                row(0, &node->rotation);
                break;
            case kParamBlendAdd:
            case kParamBlendMultiply:
            {
                const bool add = child->subType == kParamBlendAdd;
                // The packed colour travels through a float's storage, so it is copied bit for
                // bit; a numeric conversion would change it. The starting words are neutral,
                // nothing added or multiplied by one, for a child that writes no value.
                uint32_t w = add ? 0u : 0xFFFFFFFFu;
                float word = 0.0f;
                std::memcpy(&word, &w, sizeof w);
                row(0, &word);
                std::memcpy(&w, &word, sizeof w);
                UnpackColour(w, add ? node->colourAdd : node->colourMultiply);
                break;
            }
            case kParamPosition:
                row(0, &node->posx);
                row(1, &node->posy);
                break;
            case kParamScale:
                row(0, &node->scalex);
                row(1, &node->scaley);
                break;
            case kParamOrigin:
                row(0, &node->xorigin);
                row(1, &node->yorigin);
                break;
            case kParamImageSpeed:
            {
                row(0, &node->imagespeed);
                node->overrideFlags |= kNodeImageSpeedByTrack;
                // Holds how far the image has advanced since the key showing it began, obtained by
                // integrating the speed track from the key's start to the head. Multiplying the
                // current speed by the elapsed frames would be wrong as soon as the speed varies.
                // It stays -1 when no key covers the head, and readers test for that.
                node->framePosition = -1.0f;
                int32_t at = -1;
                float start = 0.0f;
                if (track->type == kTrackGraphic)
                {
                    auto* store = KeyStore<CGraphicTrackKey>(track, kTrackGraphic);
                    at = KeyAt(store, position, length);
                    start = at >= 0 ? store->keyframes[static_cast<size_t>(at)]->frame : 0.0f;
                }
                else if (track->type == kTrackInstance)
                {
                    auto* store = KeyStore<CInstanceTrackKey>(track, kTrackInstance);
                    at = KeyAt(store, position, length);
                    start = at >= 0 ? store->keyframes[static_cast<size_t>(at)]->frame : 0.0f;
                }
                if (at >= 0)
                {
                    ParameterTrack_IntegrateChannel(static_cast<CSequenceParameterTrack*>(child), 0,
                                                    start, position, &node->framePosition);
                }
                break;
            }
            case kParamImageIndex:
                row(0, &node->imageindex);
                node->overrideFlags |= kNodeImageIndexByTrack;
                break;
            case kParamFrameSize:
                row(0, &node->frameSizeX);
                row(1, &node->frameSizeY);
                break;
            case kParamCharacterSpacing:
                row(0, &node->characterSpacing);
                break;
            case kParamLineSpacing:
                row(0, &node->lineSpacing);
                break;
            case kParamParagraphSpacing:
                row(0, &node->paragraphSpacing);
                break;
            default:
                break;
        }
        node->paramBits |= bit;
    }
    node->creationMask = mask & m & ~kOriginBit;
}

// ---- The walk ----------------------------------------------------------------------------------

void Sequence_EvaluateTracks(CLayerSequenceElement* element, CSequence* sequence,
                             CSequenceInstance* instance, TrackEvalNode** slot,
                             CSequenceBaseClass* owner, Matrix& world,
                             CSequenceBaseTrack* parentTrack, CSequenceBaseTrack* first, float head,
                             float previousHead, float direction, bool force)
{
    // The helpers use sequence and instance without checking them again, so this test guards them
    // too.
    if (sequence == nullptr || instance == nullptr || slot == nullptr)
    {
        return;
    }
    const WalkLevel level;
    TrackEvalNode* parentNode = owner != nullptr && owner->objectKind == kObjectKindTrackEvalNode
                                    ? static_cast<TrackEvalNode*>(owner)
                                    : nullptr;
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->next)
    {
        if (IsParameterKind(track->type) || !SequenceTrack_IsEnabled(track))
        {
            continue;
        }
        SequenceEvalStack_Push(track);
        // Nodes are matched to tracks by position among the tracks that are not skipped, not by
        // identity, so the node's track is set anew on each walk.
        TrackEvalNode* node = *slot;
        if (node == nullptr)
        {
            node = new TrackEvalNode();
            node->parent = parentNode;
            *slot = node;
            WriteBarrier(owner, node);
        }
        node->track = track;
        // A head that has not moved keeps the node's values and matrix unless the caller forces
        // the work. Written as a negated equality, so a NaN head re-evaluates too. The result is
        // passed down as force, because children hold values and matrices that were combined with
        // this node's.
        const bool reevaluated = force || !(node->lastHead == head);
        if (reevaluated)
        {
            const uint32_t mask = parentNode != nullptr
                                      ? (~parentNode->paramBits | parentNode->creationMask)
                                      : 0xFFFFFFFFu;
            SequenceTrack_ApplyParameters(track, head, sequence->length, node, mask);
            node->lastHead = head;
        }
        // Graphic tracks and pass 0 of sequence tracks run before the matrix, since they add to
        // the origin it uses. For sequences this happens only on re-evaluation: the origin is
        // reset only then, and adding again would let it grow with each walk.
        if (track->type == kTrackGraphic)
        {
            GraphicTrack_Evaluate(sequence, instance, node, track, head, previousHead, direction,
                                  reevaluated);
        }
        else if (track->type == kTrackSequence && reevaluated)
        {
            SequenceTrack_Evaluate(element, sequence, instance, node, world, track, head,
                                   previousHead, direction, 0, force);
        }
        if (reevaluated)
        {
            node->matrix = kMatrixIdentity;
            TrackEvalNode_BuildLocalMatrix(node, node->posx, node->posy, node->scalex, node->scaley,
                                           node->rotation, node->xorigin, node->yorigin);
            if (parentNode != nullptr)
            {
                // Children are placed relative to the parent's pivot unless the parent says not.
                if (parentTrack == nullptr || (parentTrack->traits & 1) == 0)
                {
                    MultiplyInto(node->matrix,
                                 Translation(parentNode->xorigin, parentNode->yorigin));
                }
                InheritFromParent(node, parentNode);
            }
        }
        // The world product is formed even when the node's own matrix was kept, because the
        // surroundings may have moved. world is shared by reference, so it is put back after the
        // children; otherwise the next sibling would inherit this track's transform.
        const Matrix saved = world;
        Matrix_Multiply(world, node->matrix, saved);
        switch (track->type)
        {
            case kTrackAudio:
                AudioTrack_Evaluate(sequence, instance, node, world, track, head, previousHead,
                                    direction);
                break;
            case kTrackSequence:
                SequenceTrack_Evaluate(element, sequence, instance, node, world, track, head,
                                       previousHead, direction, 1, reevaluated);
                break;
            case kTrackInstance:
                InstanceTrack_Evaluate(element, sequence, instance, node, world, track, head);
                break;
            default:
                break;
        }
        if (track->children.first != nullptr)
        {
            Sequence_EvaluateTracks(element, sequence, instance, &node->firstChild, node, world,
                                    track, track->children.first, head, previousHead, direction,
                                    reevaluated);
        }
        world = saved;
        SequenceEvalStack_Pop();
        slot = &node->next;
    }
}

// ---- Queries -----------------------------------------------------------------------------------

std::vector<int32_t> Sequence_GetObjects(CSequence* sequence)
{
    std::vector<int32_t> objects;
    if (sequence != nullptr)
    {
        const WalkLevel level;
        // The sequence itself goes on the stack, so a key that leads back to it is recognised as a
        // cycle.
        SequenceEvalStack_Push(sequence);
        CollectObjects(sequence->tracks.first, objects);
        SequenceEvalStack_Pop();
    }
    return objects;
}

bool Track_FindKeysCrossedAtSpeed(float head, float previousHead, float direction, float rateFactor,
                                  CSequenceBaseTrack* track, CSequence* sequence, int32_t first[2],
                                  int32_t last[2])
{
    // Filled before any return, so a caller that reads the ranges after false finds them empty.
    first[0] = first[1] = last[0] = last[1] = -1;
    if (track == nullptr || sequence == nullptr)
    {
        return false;
    }
    IKeyframeStore* store = SequenceTrack_GetKeyframeStore(track);
    if (store == nullptr)
    {
        return false;
    }
    // The sign of the product goes into the direction: speed 30 with factor -0.5 searches at speed
    // 15 with the direction reversed.
    const float step = sequence->playbackSpeed * rateFactor;
    return store->FindKeyframesCrossed(sequence->loopmode, std::fabs(step), sequence->length,
                                       previousHead, head, step < 0.0f ? -direction : direction,
                                       first, last, false, false);
}

// Gives a fractional image index, or -1 before the first key, in a gap or without usable keys. The
// binary search needs keys in ascending order of frame.
float SpriteFramesTrack_GetFrameAt(CSequenceBaseTrack* track, float position)
{
    if (track == nullptr || track->type != kTrackSpriteFrames)
    {
        return -1.0f;
    }
    auto* store = static_cast<CKeyFrameStore<CSpriteFramesTrackKey>*>(track->GetKeyframeStore());
    if (store == nullptr || store->keyframes.empty())
    {
        return -1.0f;
    }
    const auto& keys = store->keyframes;
    const size_t n = keys.size();
    auto covers = [&](size_t i) {
        const auto* k = keys[i];
        if (position < k->frame)
        {
            return false;
        }
        if (!k->stretch)
        {
            return position < k->frame + k->length;
        }
        // A stretched key lasts until the next one starts, and the last one has no end.
        return i + 1 >= n || position < keys[i + 1]->frame;
    };
    size_t low = 0;
    size_t high = n;
    size_t middle = n / 2;
    bool found = false;
    // Narrows until middle meets low, the last key known to start at or before the position, or
    // key 0. With keys at 0, 10, 20 and 30 and position 15, middle 2 is too late and middle 1
    // covers it. A single key never enters the loop, and so is tested after it.
    while (middle != low)
    {
        if (covers(middle))
        {
            found = true;
            break;
        }
        if (keys[middle]->frame <= position)
        {
            low = middle;
        }
        else
        {
            high = middle;
        }
        middle = (low + high) / 2;
    }
    if (!found && !covers(middle))
    {
        return -1.0f;
    }
    const auto* r = keys[middle];
    const auto* q = middle + 1 < n ? keys[middle + 1] : nullptr;
    CSpriteFramesTrackKey* rKey = const_cast<Keyframe<CSpriteFramesTrackKey>*>(r)->FirstKey();
    CSpriteFramesTrackKey* qKey =
        q != nullptr ? const_cast<Keyframe<CSpriteFramesTrackKey>*>(q)->FirstKey() : nullptr;
    if (rKey != nullptr && qKey != nullptr)
    {
        const auto a = static_cast<float>(rKey->imageIndex);
        const auto b = static_cast<float>(qKey->imageIndex);
        // Blends towards the next key's image over the distance between the two starts: image 0 at
        // frame 0 and image 4 at frame 10 give 2 at position 5.
        return a + (position - r->frame) / (q->frame - r->frame) * (b - a);
    }
    if (rKey != nullptr)
    {
        // Without a following key, the fraction runs over the key's own length: image 3 at frame
        // 30 with length 10 gives 3.5 at position 35. A length of zero is widened to one frame to
        // avoid dividing by zero.
        float end = r->frame + r->length;
        if (end == r->frame)
        {
            end += 1.0f;
        }
        return static_cast<float>(rKey->imageIndex) + (position - r->frame) / (end - r->frame);
    }
    if (qKey != nullptr)
    {
        return static_cast<float>(qKey->imageIndex);
    }
    return -1.0f;
}

// Sprite frames passed per frame of the outer sequence. With speed type 0, a sprite speed of 15 in
// an outer sequence of 60 gives 0.25, so 40 outer frames show 10. For other types the sprite speed
// counts per game step and is multiplied by the game's frame rate: 0.5 at 60 steps in an outer
// sequence of 30 gives 1. A still outer sequence gives 1.
float Sequence_SpriteFrameRate(const CSequence* embedded, const CSequence* outer)
{
    if (outer->playbackSpeed == 0.0f)
    {
        return 1.0f;
    }
    const float speed = embedded->playbackSpeed / outer->playbackSpeed;
    return embedded->playbackSpeedType == 0 ? speed
                                            : speed * static_cast<float>(g_gameClock.GetFPS());
}

// Brings a head into the sequence's range: mode 0 holds it at the ends, mode 1 wraps it, mode 2
// runs back and forth, and other modes leave it alone. direction is written only by mode 2 and
// only for a head out of range, so callers must initialise it.
float Sequence_ApplyLoopMode(const CSequence* sequence, float local, float* direction)
{
    const float length = sequence->length;
    switch (sequence->loopmode)
    {
        case 0:
            return local <= 0.0f ? 0.0f : std::min(local, length);
        case 1:
            return local < 0.0f || local >= length ? WrapFloat(local, length) : local;
        case 2:
        {
            if (!(local < 0.0f || local >= length))
            {
                return local;
            }
            const float a = std::fabs(local);
            float wrapped = WrapFloat(a, length);
            // Odd passes run backwards. With length 60, head 70 is in pass 1 and 10 frames in,
            // which gives 50 and direction -1; head 130 is in pass 2 and gives 10 and direction 1.
            // The length test keeps a zero length from being divided by.
            const bool odd = length > 0.0f && (static_cast<int32_t>(a / length) & 1) != 0;
            if (odd)
            {
                wrapped = length - wrapped;
            }
            if (direction != nullptr)
            {
                *direction = odd ? -1.0f : 1.0f;
            }
            return wrapped;
        }
        default:
            return local;
    }
}

}  // namespace runner
