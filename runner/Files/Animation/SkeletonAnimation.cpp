// Skeleton runtime: mix durations, the animation state (tracks, cross-fades, looping, negative
// updates) and the timelines it applies, with the event keys passed since the last apply.
#include "Files/Animation/SkeletonAlloc.h"
#include "Files/Animation/SkeletonRuntime.h"

#include <algorithm>
#include <cmath>
#include <utility>

using runner::skeleton::Delete;
using runner::skeleton::New;

namespace
{

// An apply never reports more event keys than this (a huge jump through a short loop).
constexpr size_t kMaxEventsPerApply = 4096;

// Key widths of the value timelines.
int KeyWidth(spTimelineType type)
{
    // Attachment and event timelines get 0 because their keys are kept in names and events; the
    // others find a key's numbers in values by this width.
    switch (type)
    {
        case SP_TIMELINE_ROTATE:
            return 1;
        case SP_TIMELINE_COLOR:
            return 4;
        case SP_TIMELINE_TRANSLATE:
        case SP_TIMELINE_SCALE:
        case SP_TIMELINE_SHEAR:
            return 2;
        default:
            return 0;
    }
}

// The index of the last key at or before time, -1 before the first.
int KeyAt(const spTimeline* timeline, float time)
{
    const auto& times = timeline->times;
    // The times must be in ascending order for the binary search. With keys at 0, 0.5 and 1, a
    // time of 0.5 stops at index 2 and gives key 1, and a time of -0.1 gives -1. Of several keys
    // at one time the last is chosen.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(after - times.begin()) - 1;
}

// The value of channel k at time: held on stepped keys and after the last, linear in between.
float ValueAt(const spTimeline* timeline, int key, int k, float time)
{
    const int width = KeyWidth(timeline->type);
    // The channels of a key lie side by side, so channel 1 of translate key 3 is values[7]. The
    // key must be 0 or more: callers handle the -1 of KeyAt themselves.
    const float value = timeline->values[key * width + k];
    const int next = key + 1;
    if (timeline->stepped[key] || next >= static_cast<int>(timeline->times.size()))
    {
        return value;
    }
    const float t0 = timeline->times[key];
    const float t1 = timeline->times[next];
    // With a value of 10 at 1 s and 20 at 3 s, a time of 1.5 gives along 0.25 and the result 12.5.
    // The test keeps two keys at the same time from dividing by zero.
    const float along = t1 > t0 ? (time - t0) / (t1 - t0) : 0.0f;
    return value + (timeline->values[next * width + k] - value) * along;
}

// Brings an angle into the range from -180 up to but not including 180: 350 becomes -10, and 180
// becomes -180.
float WrapDegrees(float degrees)
{
    return degrees - 360.0f * std::floor(degrees / 360.0f + 0.5f);
}

// Moves the bone or slot from its present value towards the value at time by the share alpha, so
// the result depends on what was applied before. Attachments cannot be blended and switch whatever
// alpha is.
void ApplyTimeline(const spTimeline* timeline, spSkeleton* skeleton, float time, float alpha)
{
    const int key = KeyAt(timeline, time);
    switch (timeline->type)
    {
        case SP_TIMELINE_ROTATE:
        case SP_TIMELINE_TRANSLATE:
        case SP_TIMELINE_SCALE:
        case SP_TIMELINE_SHEAR:
        {
            // The index counts bones for these four types and slots for the colour and attachment
            // types.
            spBone* bone = skeleton->bones[timeline->index];
            const spBoneData* data = bone->data;
            // Before the first key the bone goes towards its setup values.
            const float v0 = key >= 0 ? ValueAt(timeline, key, 0, time)
                                      : (timeline->type == SP_TIMELINE_SCALE ? 1.0f : 0.0f);
            // A rotate key has one channel, so asking for a second would read into the next key.
            // The neutral 0 adds nothing to the setup value and the neutral 1 scales it by
            // nothing, which makes the target the setup value itself.
            const float v1 = key >= 0 && KeyWidth(timeline->type) > 1
                                 ? ValueAt(timeline, key, 1, time)
                                 : (timeline->type == SP_TIMELINE_SCALE ? 1.0f : 0.0f);
            auto mix = [alpha](float& value, float target) { value += (target - value) * alpha; };
            switch (timeline->type)
            {
                case SP_TIMELINE_ROTATE:
                {
                    const float target = data->rotation + v0;
                    // At full weight the angle is set outright, so no whole turns left over from
                    // the earlier pose survive: a bone at 350 with a target of -10 ends at -10,
                    // while the wrapped difference of 0 would leave it at 350.
                    if (alpha >= 1.0f)
                    {
                        bone->rotation = target;
                    }
                    else
                    {
                        // The wrapped difference turns the bone the short way round: from 350
                        // towards 10 it is 20 and not -340, so an alpha of 0.5 gives 360.
                        bone->rotation += WrapDegrees(target - bone->rotation) * alpha;
                    }
                    break;
                }
                case SP_TIMELINE_TRANSLATE:
                    mix(bone->x, data->x + v0);
                    mix(bone->y, data->y + v1);
                    break;
                case SP_TIMELINE_SCALE:
                    // Scale keys are factors on the setup scale, unlike the offsets of the other
                    // bone timelines: setup 2 and key 1.5 aim at 3.
                    mix(bone->scaleX, data->scaleX * v0);
                    mix(bone->scaleY, data->scaleY * v1);
                    break;
                default:
                    mix(bone->shearX, data->shearX + v0);
                    mix(bone->shearY, data->shearY + v1);
                    break;
            }
            break;
        }
        case SP_TIMELINE_COLOR:
        {
            spSlot* slot = skeleton->slots[timeline->index];
            // Colour keys are whole colours that replace the setup colour, so setup is needed only
            // before the first key.
            const spColor setup = slot->data->color;
            const float target[4] = {
                key >= 0 ? ValueAt(timeline, key, 0, time) : setup.r,
                key >= 0 ? ValueAt(timeline, key, 1, time) : setup.g,
                key >= 0 ? ValueAt(timeline, key, 2, time) : setup.b,
                key >= 0 ? ValueAt(timeline, key, 3, time) : setup.a,
            };
            float* channels[4] = {&slot->color.r, &slot->color.g, &slot->color.b, &slot->color.a};
            for (int k = 0; k < 4; ++k)
            {
                *channels[k] += (target[k] - *channels[k]) * alpha;
            }
            break;
        }
        case SP_TIMELINE_ATTACHMENT:
        {
            spSlot* slot = skeleton->slots[timeline->index];
            const std::string& name = key >= 0 ? timeline->names[key] : slot->data->attachmentName;
            // An empty name, from a key or from the setup, takes the attachment off the slot.
            spSlot_setAttachment(slot, name.empty() ? nullptr
                                                    : spSkeleton_getAttachmentForSlotIndex(
                                                          skeleton, timeline->index, name.c_str()));
            break;
        }
        // Events pose nothing; CollectEvents reads them separately.
        case SP_TIMELINE_EVENT:
            break;
    }
}

void ApplyAnimation(const spAnimation* animation, spSkeleton* skeleton, float time, float alpha)
{
    // The stored order matters when two timelines drive the same value: the later one mixes onto
    // the result of the earlier.
    for (const spTimeline* timeline : animation->timelines)
    {
        ApplyTimeline(timeline, skeleton, time, alpha);
    }
}

// Frees an entry together with the chain of entries it is mixing from; null is accepted. The link
// is read before its entry is deleted.
void DisposeEntry(spTrackEntry* entry)
{
    while (entry != nullptr)
    {
        spTrackEntry* from = entry->mixingFrom;
        Delete(entry);
        entry = from;
    }
}

struct PassedEvent
{
    float when = 0.0f;  // track time at which the key was passed
    spTrackEntry* entry = nullptr;
    spEvent* event = nullptr;
};

// The event keys of an entry passed from its last apply to its track time, in the order they
// were passed: forward keys in (last, now] (the first apply includes its start), backward keys
// in [now, last). A looping entry passes every key once per loop.
void CollectEvents(spTrackEntry* entry, std::vector<PassedEvent>& out)
{
    const spTimeline* timeline = spAnimation_findEventTimeline(entry->animation);
    const float from = entry->lastApplied;
    const float to = entry->trackTime;
    // An entry whose time has not moved since its last apply passes nothing new. The first apply
    // goes on even with equal times, so that a key right at the start is still reported.
    if (timeline == nullptr || (from == to && entry->applied))
    {
        return;
    }
    const float duration = entry->animation->duration;
    const bool looping = entry->loop && duration > 0.0f;
    const bool forward = to >= from;
    const float lo = forward ? from : to;
    const float hi = forward ? to : from;
    // Marks where this entry's events begin, so the limit and the sort below leave the events of
    // earlier tracks alone.
    const size_t start = out.size();
    for (size_t k = 0; k < timeline->times.size(); ++k)
    {
        const float keyTime = timeline->times[k];
        // A key is passed at keyTime + n x duration for a looping entry, at keyTime otherwise.
        double n = looping ? std::floor((lo - keyTime) / duration) : 0.0;
        // The first n is the lap whose key lies at or before lo. For a key at 0.5, a duration of 2
        // and the span 1.8 to 4.6, n starts at 0 and the times tried are 0.5, 2.5, 4.5 and 6.5:
        // the first is outside, the next two are taken and the last ends the loop.
        for (; out.size() - start < kMaxEventsPerApply; n += 1.0)
        {
            const double at = keyTime + (looping ? n * duration : 0.0);
            if (at > hi)
            {
                break;
            }
            // One end of the span is left open because the next apply starts where this one
            // stopped: a key at 1.5 is told in (1, 1.5] and not again in (1.5, 2].
            const bool inside = forward ? (at > lo || (!entry->applied && at >= lo)) && at <= hi
                                        : at >= lo && at < hi;
            if (inside)
            {
                out.push_back({static_cast<float>(at), entry, timeline->events[k]});
            }
            // Without looping, n does not change the time, so going round again would report the
            // same key until the limit.
            if (!looping)
            {
                break;
            }
        }
    }
    // The events were gathered key by key, not lap by lap: keys at 0.2 and 0.8 over two laps of 1
    // second come out as 0.2, 1.2, 0.8, 1.8. The stable sort puts them in playing order and keeps
    // keys of equal time in their stored order.
    std::stable_sort(out.begin() + static_cast<long>(start), out.end(),
                     [forward](const PassedEvent& a, const PassedEvent& b) {
                         return forward ? a.when < b.when : a.when > b.when;
                     });
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// Mix durations

spAnimationStateData* spAnimationStateData_create(spSkeletonData* data)
{
    spAnimationStateData* stateData = New<spAnimationStateData>();
    if (stateData != nullptr)
    {
        stateData->skeletonData = data;
    }
    return stateData;
}

void spAnimationStateData_dispose(spAnimationStateData* data)
{
    // Animation states keep a pointer to this data and read the mixes in
    // spAnimationState_setAnimation, so they must not start animations after it is gone.
    Delete(data);
}

void spAnimationStateData_setMix(spAnimationStateData* data, const spAnimation* from,
                                 const spAnimation* to, float duration)
{
    // A pair is kept once and has a direction: setting it again overwrites its duration, and a mix
    // from one animation to another says nothing about the way back.
    for (spAnimationStateData::Mix& mix : data->mixes)
    {
        if (mix.from == from && mix.to == to)
        {
            mix.duration = duration;
            return;
        }
    }
    data->mixes.push_back({from, to, duration});
}

void spAnimationStateData_setMixByName(spAnimationStateData* data, const char* from, const char* to,
                                       float duration)
{
    const spAnimation* fromAnimation = spSkeletonData_findAnimation(data->skeletonData, from);
    const spAnimation* toAnimation = spSkeletonData_findAnimation(data->skeletonData, to);
    // An unknown name leaves the table as it was, without any report.
    if (fromAnimation != nullptr && toAnimation != nullptr)
    {
        spAnimationStateData_setMix(data, fromAnimation, toAnimation, duration);
    }
}

float spAnimationStateData_getMix(const spAnimationStateData* data, const spAnimation* from,
                                  const spAnimation* to)
{
    for (const spAnimationStateData::Mix& mix : data->mixes)
    {
        if (mix.from == from && mix.to == to)
        {
            return mix.duration;
        }
    }
    return data->defaultMix;
}

// ----------------------------------------------------------------------------------------------
// Animation state

float spTrackEntry_getAnimationTime(const spTrackEntry* entry)
{
    const float duration = entry->animation != nullptr ? entry->animation->duration : 0.0f;
    // Covers an entry without an animation and one of no length, which would otherwise be a
    // division by zero in the wrap.
    if (duration <= 0.0f)
    {
        return 0.0f;
    }
    if (entry->loop)
    {
        // fmod keeps the sign of the track time, so a time rewound below zero needs one duration
        // added: -0.5 with a duration of 2 becomes 1.5. A time equal to the duration wraps to 0.
        const float wrapped = std::fmod(entry->trackTime, duration);
        return wrapped < 0.0f ? wrapped + duration : wrapped;
    }
    // Without looping the first or last pose is held while the track time itself runs on.
    return std::clamp(entry->trackTime, 0.0f, duration);
}

spAnimationState* spAnimationState_create(spAnimationStateData* data)
{
    if (data == nullptr)
    {
        return nullptr;
    }
    spAnimationState* state = New<spAnimationState>();
    if (state != nullptr)
    {
        state->data = data;
    }
    return state;
}

void spAnimationState_dispose(spAnimationState* state)
{
    if (state == nullptr)
    {
        return;
    }
    spAnimationState_clearTracks(state);
    Delete(state);
}

// Replaces what the track plays and returns the new entry, which the state owns. The pointer lasts
// until the track is cleared, the state is disposed, or a later animation has taken over and the
// entry is freed.
spTrackEntry* spAnimationState_setAnimation(spAnimationState* state, int trackIndex,
                                            spAnimation* animation, int loop)
{
    // Refused before anything is touched, so an unknown name passed on by
    // spAnimationState_setAnimationByName leaves the track playing as it was.
    if (trackIndex < 0 || animation == nullptr)
    {
        return nullptr;
    }
    if (state->tracks.size() <= static_cast<size_t>(trackIndex))
    {
        // Tracks skipped over are filled with null, which the update and apply loops pass by.
        state->tracks.resize(static_cast<size_t>(trackIndex) + 1, nullptr);
    }
    spTrackEntry* entry = New<spTrackEntry>();
    entry->animation = animation;
    entry->trackIndex = trackIndex;
    entry->loop = loop;
    spTrackEntry* previous = state->tracks[trackIndex];
    if (previous != nullptr)
    {
        entry->mixDuration =
            spAnimationStateData_getMix(state->data, previous->animation, animation);
        // Only the entry being left blends into the new one.
        DisposeEntry(previous->mixingFrom);
        // The older entry is already freed; a link left here would be freed a second time with
        // previous. It also keeps the chain to one entry behind the current one.
        previous->mixingFrom = nullptr;
        if (entry->mixDuration > 0.0f)
        {
            entry->mixingFrom = previous;
        }
        else
        {
            // With no mix time the old entry goes at once, and pointers to it are no longer valid.
            DisposeEntry(previous);
        }
    }
    state->tracks[trackIndex] = entry;
    return entry;
}

spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* state, int trackIndex,
                                                  const char* name, int loop)
{
    return spAnimationState_setAnimation(
        state, trackIndex, spSkeletonData_findAnimation(state->data->skeletonData, name), loop);
}

void spAnimationState_clearTrack(spAnimationState* state, int trackIndex)
{
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= state->tracks.size())
    {
        return;
    }
    // The track stops without a blend, and the skeleton is not touched, so it keeps the pose last
    // applied.
    DisposeEntry(state->tracks[trackIndex]);
    state->tracks[trackIndex] = nullptr;
}

void spAnimationState_clearTracks(spAnimationState* state)
{
    for (spTrackEntry*& entry : state->tracks)
    {
        DisposeEntry(entry);
        entry = nullptr;
    }
}

spTrackEntry* spAnimationState_getCurrent(const spAnimationState* state, int trackIndex)
{
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= state->tracks.size())
    {
        return nullptr;
    }
    return state->tracks[trackIndex];
}

// Advances the times only; the pose and the events follow in spAnimationState_apply. A negative
// delta runs the tracks backwards.
void spAnimationState_update(spAnimationState* state, float delta)
{
    for (spTrackEntry* entry : state->tracks)
    {
        if (entry == nullptr)
        {
            continue;
        }
        entry->trackTime += delta;
        if (spTrackEntry* from = entry->mixingFrom)
        {
            from->trackTime += delta;
            // Keeps the entry being left from gathering a span of unreported events; the apply
            // collects events from current entries only.
            from->lastApplied = from->trackTime;
            // Held at 0 so that running backwards cannot give the apply a negative weight.
            entry->mixTime = std::max(0.0f, entry->mixTime + delta);
            // With a mix of 0.5 and steps of 0.25, the first update leaves both entries at a
            // weight of 0.5, and the second frees the old one, after which the new entry applies
            // at full weight.
            if (entry->mixTime >= entry->mixDuration)
            {
                DisposeEntry(from);
                entry->mixingFrom = nullptr;
            }
        }
    }
}

// Poses the skeleton track by track in rising index, so higher tracks write over lower ones where
// they drive the same values. Returns 1 when at least one track has an entry, else 0.
int spAnimationState_apply(spAnimationState* state, spSkeleton* skeleton)
{
    std::vector<PassedEvent> passed;
    int applied = 0;
    for (spTrackEntry* entry : state->tracks)
    {
        if (entry == nullptr)
        {
            continue;
        }
        float alpha = 1.0f;
        if (const spTrackEntry* from = entry->mixingFrom)
        {
            // The old animation is applied in full first and the new one is mixed over it: a
            // rotation of 0 going to 40 at a weight of 0.25 gives 10. What the new animation does
            // not drive keeps the old one's value during the mix.
            ApplyAnimation(from->animation, skeleton, spTrackEntry_getAnimationTime(from), 1.0f);
            alpha = entry->mixDuration > 0.0f ? std::min(1.0f, entry->mixTime / entry->mixDuration)
                                              : 1.0f;
        }
        ApplyAnimation(entry->animation, skeleton, spTrackEntry_getAnimationTime(entry), alpha);
        CollectEvents(entry, passed);
        // Set after CollectEvents, which still needs the previous time and the first-apply flag to
        // find the span passed.
        entry->lastApplied = entry->trackTime;
        entry->applied = true;
        applied = 1;
    }
    // Told after the pose, so a listener that changes the tracks does not disturb the apply.
    // The entry of a passed event may be gone by then; the listener gets it only while it is
    // still a current entry.
    for (const PassedEvent& event : passed)
    {
        // Looked up before each call, since a listener may take itself off the state while the
        // events are being told.
        if (state->listener == nullptr)
        {
            break;
        }
        spTrackEntry* entry = std::find(state->tracks.begin(), state->tracks.end(), event.entry) !=
                                      state->tracks.end()
                                  ? event.entry
                                  : nullptr;
        state->listener(state, SP_ANIMATION_EVENT, entry, event.event);
    }
    return applied;
}
