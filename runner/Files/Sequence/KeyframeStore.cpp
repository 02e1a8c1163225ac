/*
 * Creates keyframes and their stores, keeps what they hold visible to the garbage collector and
 * answers playback's questions about frames. AddKeyframe and AppendKeyframe both end in
 * PlaceKeyframe, which moves a channel map into a new keyframe, reports the new references through
 * WriteBarrier and marks the change. FindKeyframesCrossed splits one step of the play head into at
 * most two legs and hands each to FindKeysInRange, which bisects the keyframes vector. The
 * bisections need that vector in ascending frame order and without null entries. Change stamps
 * rise from keys or curves to the keyframe, and from keyframes to the store.
 */
#include "Files/Sequence/KeyframeStore.h"

#include "Files/Code/ClassPrototype.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Sequence/AnimCurve.h"

#include <algorithm>
#include <type_traits>

namespace runner
{

namespace
{

constexpr int32_t kKeyframePrototypeSlot = 4;

// The last index in [0, count) whose frame passes `atMost` (frame <= x, or frame < x when the
// bound is exclusive), found by bisection; 0 when none does.
template <typename Frames>
size_t LastFrameAtMost(const Frames& keyframes, float x, bool inclusive)
{
    // Index 0 is never tested, so a result of 0 can mean either that the first frame passes or
    // that none does. FindKeysInRange rules out the second case for its upper bound before it
    // calls. With 0 or 1 keyframes the loop does not run.
    size_t low = 0;
    size_t high = keyframes.size();
    size_t middle = high / 2;
    while (middle != low)
    {
        const float frame = keyframes[middle]->frame;
        if (inclusive ? frame <= x : frame < x)
        {
            low = middle;
        }
        else
        {
            high = middle;
        }
        middle = (low + high) / 2;
    }
    return low;
}

}  // namespace

// ---- Keyframes ---------------------------------------------------------------------------------

CKeyframeBase::CKeyframeBase()
{
    objectKind = kObjectKindKeyframe;
    const std::span<const ClassPropertyRow> rows = KeyframePropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(kKeyframePrototypeSlot), "SequenceKeyframe",
                       "SequenceKeyframePrototype", rows.data(), static_cast<int>(rows.size()));
}

// Keys are pushed only after the base call has returned true; a false ends the marking of this
// keyframe at once.
template <typename K>
bool Keyframe<K>::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    for (auto& entry : channels)
    {
        if (entry.value != nullptr)
        {
            entry.value->PushMarkStack(false);
        }
    }
    return true;
}

template <typename K>
void Keyframe<K>::UpdateChangeStamp(int32_t)
{
    // The stamp from before the loop is the yardstick for every channel. Comparing with
    // changeStamp itself would let the first newer key raise the bar for the ones after it.
    const int32_t old = changeStamp;
    for (auto& entry : channels)
    {
        if (entry.value == nullptr)
        {
            continue;
        }
        if constexpr (std::is_same_v<K, CRealTrackKey>)
        {
            // A real keyframe changes with the curves its keys name in the curve table.
            CAnimCurve* curve = AnimCurveManager::GetCurve(entry.value->curve);
            if (curve != nullptr && curve->ChangedSince(old))
            {
                changeStamp = std::max(changeStamp, curve->changeStamp);
            }
        }
        else if (entry.value->ChangedSince(old))
        {
            changeStamp = std::max(changeStamp, entry.value->changeStamp);
        }
    }
}

template <typename K>
K* Keyframe<K>::FirstKey()
{
    for (auto& entry : channels)
    {
        if (entry.value != nullptr)
        {
            return entry.value;
        }
    }
    return nullptr;
}

template <typename K>
std::vector<CTrackKeyBase*> Keyframe<K>::ChannelKeys()
{
    std::vector<CTrackKeyBase*> keys;
    for (auto& entry : channels)
    {
        if (entry.value != nullptr)
        {
            keys.push_back(entry.value);
        }
    }
    return keys;
}

// Works in two passes so that a refusal leaves the map untouched: all keys are cast first, and
// only then is the map replaced. Since typed holds just the keys accepted so far, its size is the
// position of the offending one: with a wrong class in third place the answer is 2. A null key
// fails the cast too and is refused in the same way.
template <typename K>
int32_t Keyframe<K>::ReplaceChannels(std::span<CTrackKeyBase* const> keys)
{
    std::vector<K*> typed;
    typed.reserve(keys.size());
    for (CTrackKeyBase* key : keys)
    {
        auto* k = dynamic_cast<K*>(key);
        if (k == nullptr)
        {
            return static_cast<int32_t>(typed.size());
        }
        typed.push_back(k);
    }
    channels = ChannelMap(1);
    for (K* key : typed)
    {
        channels.Insert(key->channel, key);
        WriteBarrier(this, key);
    }
    return -1;
}

// The class made here must match the K of the store that is to hold it, because ReplaceKeyframes
// refuses a keyframe of another instance. A new key class needs a case here besides its
// instantiations at the end of the file.
CKeyframeBase* Keyframe_CreateOfType(int32_t kind)
{
    switch (kind)
    {
        case kKeyKindGraphic:
            return new Keyframe<CGraphicTrackKey>();
        case kKeyKindAudio:
            return new Keyframe<CAudioTrackKey>();
        case kKeyKindReal:
            return new Keyframe<CRealTrackKey>();
        case kKeyKindColour:
            return new Keyframe<CColorTrackKey>();
        case kKeyKindBool:
            return new Keyframe<CBoolTrackKey>();
        case kKeyKindString:
            return new Keyframe<CStringTrackKey>();
        case kKeyKindSequence:
            return new Keyframe<CSequenceTrackKey>();
        case kKeyKindSpriteFrames:
            return new Keyframe<CSpriteFramesTrackKey>();
        case kKeyKindInstance:
            return new Keyframe<CInstanceTrackKey>();
        case kKeyKindMessage:
            return new Keyframe<CMessageEventKey>();
        case kKeyKindMoment:
            return new Keyframe<CMomentEventKey>();
        case kKeyKindText:
            return new Keyframe<CTextTrackKey>();
        default:
            return nullptr;
    }
}

// ---- Stores ------------------------------------------------------------------------------------

IKeyframeStore::IKeyframeStore()
{
    objectKind = kObjectKindKeyframeStore;
    SetObjectPrototype(this, "SequenceKeyframeStore");
    KeyframeStore_AddKeyframesProperty(this);
}

// Compares frames for exact float equality, so 10 and 10.001 can both be present. The whole store
// is scanned before anything is created, which leaves the caller's map intact on a refusal.
template <typename K>
bool CKeyFrameStore<K>::AddKeyframe(float frame, float length, bool stretch, bool disabled,
                                    typename KeyframeType::ChannelMap& channels)
{
    for (const KeyframeType* keyframe : keyframes)
    {
        if (keyframe->frame == frame)
        {
            return false;
        }
    }
    // Inserting before the first later frame keeps the order ascending: with frames 0, 10 and 20,
    // a new frame 15 goes in before index 2. When no frame is later, the position is the end.
    const auto position = std::find_if(keyframes.begin(), keyframes.end(),
                                       [&](const KeyframeType* k) { return k->frame > frame; });
    PlaceKeyframe(position, frame, length, stretch, disabled, channels);
    return true;
}

// Checks neither order nor duplicates. A frame that is not past the last one would break the
// sorting on which the bisections rest.
template <typename K>
void CKeyFrameStore<K>::AppendKeyframe(float frame, float length, bool stretch, bool disabled,
                                       typename KeyframeType::ChannelMap& channels)
{
    PlaceKeyframe(keyframes.end(), frame, length, stretch, disabled, channels);
}

// The position must be an iterator into keyframes that is still valid, so nothing may change the
// vector between finding it and this call.
template <typename K>
void CKeyFrameStore<K>::PlaceKeyframe(typename std::vector<KeyframeType*>::iterator position,
                                      float frame, float length, bool stretch, bool disabled,
                                      typename KeyframeType::ChannelMap& channels)
{
    auto* keyframe = new KeyframeType();
    keyframe->frame = frame;
    keyframe->length = length;
    keyframe->stretch = stretch;
    keyframe->disabled = disabled;
    keyframe->channels = std::move(channels);
    // The moved-from map is replaced by a fresh one, so the caller can fill it again for its next
    // keyframe.
    channels = typename KeyframeType::ChannelMap(1);
    // The keys arrived through a move of the whole map, not through Insert, so each reference from
    // the new keyframe is reported here. The store's own reference to the keyframe follows once it
    // is in the vector.
    for (auto& entry : keyframe->channels)
    {
        WriteBarrier(keyframe, entry.value);
    }
    keyframes.insert(position, keyframe);
    WriteBarrier(this, keyframe);
    keyframe->MarkChanged();
    MarkChanged();
}

// A keyframe that stretches ignores its length: one at 0 followed by one at 30 ends at 30. The
// last one has no follower and ends at kKeyframeOpenEnd.
template <typename K>
float CKeyFrameStore<K>::CoverageEnd(size_t index) const
{
    const KeyframeType* keyframe = keyframes[index];
    if (!keyframe->stretch)
    {
        return keyframe->frame + keyframe->length;
    }
    return index + 1 < keyframes.size() ? keyframes[index + 1]->frame : kKeyframeOpenEnd;
}

// The interval is half open. A keyframe at 10 with length 5 covers 10 but not 15, so neighbours
// that touch never both claim a position.
template <typename K>
bool CKeyFrameStore<K>::Covers(size_t index, float position) const
{
    return position >= keyframes[index]->frame && position < CoverageEnd(index);
}

template <typename K>
int32_t CKeyFrameStore<K>::FindKeyAt(float position, float end) const
{
    if (keyframes.empty())
    {
        return -1;
    }
    // Returns early as soon as a probed keyframe covers the position. Otherwise it narrows down to
    // the last keyframe starting at or before it, or to index 0, and that one still has to pass
    // Covers, since the position may lie in a gap.
    size_t low = 0;
    size_t high = keyframes.size();
    size_t middle = high / 2;
    while (low != middle)
    {
        if (Covers(middle, position))
        {
            return static_cast<int32_t>(middle);
        }
        if (position < keyframes[middle]->frame)
        {
            high = middle;
        }
        else
        {
            low = middle;
        }
        middle = (low + high) / 2;
    }
    if (Covers(middle, position))
    {
        return static_cast<int32_t>(middle);
    }
    // The last keyframe's end counts as covered when it is the sequence's end.
    if (middle + 1 == keyframes.size() && position == end && CoverageEnd(middle) == end)
    {
        return static_cast<int32_t>(middle);
    }
    return -1;
}

template <typename K>
float CKeyFrameStore<K>::GetKeySpan(int32_t index, float end) const
{
    if (index < 0 || index >= GetKeyframeCount())
    {
        return 0.0f;
    }
    const auto i = static_cast<size_t>(index);
    const KeyframeType* keyframe = keyframes[i];
    if (!keyframe->stretch)
    {
        return keyframe->length;
    }
    const float next = i + 1 < keyframes.size() ? keyframes[i + 1]->frame : end;
    // A keyframe at 10 that stretches to one at 30 gives 19, whereas a fixed length is returned as
    // it is, without taking one off.
    return next - keyframe->frame - 1.0f;
}

template <typename K>
bool CKeyFrameStore<K>::FindKeysInRange(float from, float to, int32_t* first, int32_t* last,
                                        float direction, bool includeEnd, float end) const
{
    if (keyframes.empty())
    {
        return false;
    }
    // The bounds are ordered for the search; the direction of travel comes back in only when the
    // outputs are written.
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    const float firstFrame = keyframes.front()->frame;
    bool loInclusive = true;
    bool hiInclusive = true;
    // Each direction leaves out the bound it moves towards, so that two steps meeting on a frame
    // do not both report it. For a keyframe at 10 of length 0, a step from 9 to 10 finds nothing
    // and 10 to 11 finds it; backwards, 11 to 10 finds nothing and 10 to 9 finds it. The bound
    // moved towards counts only with includeEnd and when it is the end, or 0 going backwards. A
    // direction of 0 is treated as backwards.
    if (direction > 0.0f)
    {
        hiInclusive = includeEnd && hi == end;
        if (hiInclusive ? firstFrame > hi : !(firstFrame < hi))
        {
            return false;
        }
    }
    else
    {
        if (firstFrame > hi)
        {
            return false;
        }
        loInclusive = includeEnd && lo == 0.0f;
    }
    const KeyframeType* lastKeyframe = keyframes.back();
    if (!lastKeyframe->stretch)
    {
        const float lastEnd = lastKeyframe->frame + lastKeyframe->length;
        if (lo > lastEnd || (lo == lastEnd && !loInclusive))
        {
            return false;
        }
    }
    // Starts with the last keyframe at or before the lower bound, because it may still be running
    // there, and steps past it if it has already ended. This can move start beyond the last index;
    // the comparison of stop with start below catches that before it is used.
    size_t start = LastFrameAtMost(keyframes, lo, true);
    const float startEnd = keyframes[start]->frame + keyframes[start]->length;
    if (lo > startEnd || (lo == startEnd && !loInclusive))
    {
        ++start;
    }
    // For keyframes at 0, 10 and 20 of length 5, a forward step from 12 to 20 gives start 1 and
    // stop 1. With includeEnd and an end of 20 the upper bound counts, and stop becomes 2.
    const size_t stop = LastFrameAtMost(keyframes, hi, hiInclusive);
    if (stop < start)
    {
        return false;
    }
    // Moving backwards, first holds the higher index, so a caller walks from first down to last.
    if (from > to)
    {
        *first = static_cast<int32_t>(stop);
        *last = static_cast<int32_t>(start);
    }
    else
    {
        *first = static_cast<int32_t>(start);
        *last = static_cast<int32_t>(stop);
    }
    return true;
}

template <typename K>
bool CKeyFrameStore<K>::FindKeyframesCrossed(int32_t loopMode, float stepInverse, float length,
                                             float from, float to, float direction,
                                             int32_t first[2], int32_t last[2], bool includeEnd,
                                             bool wrapped)
{
    // Both slots are cleared up front, so a leg that is skipped or finds nothing leaves -1 in its
    // slot, as does an unknown loop mode.
    first[0] = first[1] = last[0] = last[1] = -1;
    const auto range = [&](float a, float b, int out, float dir, bool inc, float e) {
        return FindKeysInRange(a, b, &first[out], &last[out], dir, inc, e);
    };
    bool found = false;
    const bool forward = direction > 0.0f;
    switch (loopMode)
    {
        case 0:
            return range(from, to, 0, direction, includeEnd, length);
        case 1:
            // A step that neither wrapped nor moved against its direction is one plain range.
            // Otherwise, with length 100, a forward step from 95 to 5 becomes 95 to 100 in slot 0
            // and 0 to 5 in slot 1.
            if (forward ? !wrapped && from <= to : !wrapped && to <= from)
            {
                return range(from, to, 0, direction, includeEnd, length);
            }
            if (forward)
            {
                // With includeEnd, the step that arrived at the end has already counted it, so a
                // step starting there goes straight to its second leg.
                if (!(includeEnd && from == length))
                {
                    found = range(from, length, 0, direction, includeEnd, length);
                }
                // The call stands before the || so that it runs even when the first leg has found
                // something; the other way round, slot 1 would stay at -1.
                found = range(0.0f, to, 1, direction, includeEnd, length) || found;
            }
            else
            {
                if (!(includeEnd && from == 0.0f))
                {
                    found = range(from, 0.0f, 0, direction, includeEnd, length);
                }
                found = range(length, to, 1, direction, includeEnd, length) || found;
            }
            return found;
        case 2:
        {
            // A move shorter than almost a whole step means the head turned at an end.
            const float threshold = stepInverse > 0.0f ? 0.99f / stepInverse : 0.0f;
            // The direction is the one after the turn, so a forward step that bounced did so at 0.
            // Its first leg runs back to 0 with the direction negated and its second runs from 0
            // up to the new position. With stepInverse 2 the threshold is 0.495, so a forward move
            // from 10 to 10.3 is taken as a bounce.
            if (forward)
            {
                if (!wrapped && from <= to && to - from >= threshold)
                {
                    // A straight move leaves out a keyframe exactly on its far bound, even at an
                    // end of the sequence. The leg that next starts from that bound includes it.
                    return range(from, to, 0, direction, false, -1.0f);
                }
                if (!(includeEnd && !(from > 0.0f)))
                {
                    found = range(from, 0.0f, 0, -direction, false, -1.0f);
                }
                found = range(0.0f, to, 1, direction, includeEnd, length) || found;
            }
            else
            {
                if (!wrapped && to <= from && from - to >= threshold)
                {
                    return range(from, to, 0, direction, false, -1.0f);
                }
                if (!(includeEnd && !(length > from)))
                {
                    found = range(from, length, 0, -direction, false, -1.0f);
                }
                found = range(length, to, 1, direction, includeEnd, length) || found;
            }
            return found;
        }
        default:
            return false;
    }
}

template <typename K>
CKeyframeBase* CKeyFrameStore<K>::KeyframeAt(int32_t index)
{
    if (index < 0 || index >= GetKeyframeCount())
    {
        return nullptr;
    }
    return keyframes[static_cast<size_t>(index)];
}

// All entries are cast before the vector is replaced, and a null entry makes the call fail like a
// wrong class. The list should come in ascending frame order, because the queries bisect it as it
// stands.
template <typename K>
bool CKeyFrameStore<K>::ReplaceKeyframes(std::span<CKeyframeBase* const> list)
{
    std::vector<KeyframeType*> typed;
    typed.reserve(list.size());
    for (CKeyframeBase* keyframe : list)
    {
        auto* k = dynamic_cast<KeyframeType*>(keyframe);
        if (k == nullptr)
        {
            return false;
        }
        typed.push_back(k);
    }
    keyframes = std::move(typed);
    for (KeyframeType* keyframe : keyframes)
    {
        WriteBarrier(this, keyframe);
    }
    return true;
}

template <typename K>
bool CKeyFrameStore<K>::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    for (KeyframeType* keyframe : keyframes)
    {
        if (keyframe != nullptr)
        {
            keyframe->PushMarkStack(false);
        }
    }
    return true;
}

// As in Keyframe, every comparison uses the stamp from before the loop, and the result is the
// newest stamp among the changed keyframes.
template <typename K>
void CKeyFrameStore<K>::UpdateChangeStamp(int32_t)
{
    const int32_t old = changeStamp;
    for (KeyframeType* keyframe : keyframes)
    {
        if (keyframe != nullptr && keyframe->ChangedSince(old))
        {
            changeStamp = std::max(changeStamp, keyframe->changeStamp);
        }
    }
}

// The template bodies exist only in this file, so each key class needs both lines here to match
// the extern declarations in the header. Without them, other users of that class fail to link.
template class Keyframe<CGraphicTrackKey>;
template class CKeyFrameStore<CGraphicTrackKey>;
template class Keyframe<CInstanceTrackKey>;
template class CKeyFrameStore<CInstanceTrackKey>;
template class Keyframe<CSequenceTrackKey>;
template class CKeyFrameStore<CSequenceTrackKey>;
template class Keyframe<CSpriteFramesTrackKey>;
template class CKeyFrameStore<CSpriteFramesTrackKey>;
template class Keyframe<CBoolTrackKey>;
template class CKeyFrameStore<CBoolTrackKey>;
template class Keyframe<CStringTrackKey>;
template class CKeyFrameStore<CStringTrackKey>;
template class Keyframe<CAudioTrackKey>;
template class CKeyFrameStore<CAudioTrackKey>;
template class Keyframe<CTextTrackKey>;
template class CKeyFrameStore<CTextTrackKey>;
template class Keyframe<CRealTrackKey>;
template class CKeyFrameStore<CRealTrackKey>;
template class Keyframe<CColorTrackKey>;
template class CKeyFrameStore<CColorTrackKey>;
template class Keyframe<CMessageEventKey>;
template class CKeyFrameStore<CMessageEventKey>;
template class Keyframe<CMomentEventKey>;
template class CKeyFrameStore<CMomentEventKey>;

}  // namespace runner
