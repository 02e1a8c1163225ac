// Keyframes and keyframe stores.
//
// A keyframe says where on a track's timeline something holds (frame, length, whether it
// stretches to the next keyframe) and carries one key-data object per channel. A store keeps
// the keyframes of one track (or of a sequence's message or moment events) sorted by frame,
// with no two on the same frame, and answers the queries of playback: the keyframe at a
// position, how long a keyframe lasts, the keyframes inside a range and the keyframes that the
// play head crossed in one step under each loop mode. The queries search by bisection and
// allocate nothing.
//
// Keyframe<K> and CKeyFrameStore<K> exist once for each of the 12 key classes K; they are
// instantiated in KeyframeStore.cpp.
//
// Thread: main thread.
#pragma once

#include "Files/Code/ClassPrototype.h"
#include "Files/Sequence/SequenceBase.h"
#include "Files/Sequence/TrackKeys.h"
#include "Platform/OpenHashMap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace runner
{

// The end of the last stretched keyframe: the largest float.
constexpr float kKeyframeOpenEnd = 3.4028235e38f;

// What every keyframe shares, whatever its key kind.
class CKeyframeBase : public CSequenceBaseClass
{
public:
    CKeyframeBase();

    // The key data of every used channel, in the channel map's slot order.
    virtual std::vector<CTrackKeyBase*> ChannelKeys() = 0;
    // Empties the channel map and puts each key under its own channel (a later key on the same
    // channel replaces an earlier one); -1. When a key is not of the keyframe's key class,
    // nothing changes and the answer is that key's position in the list.
    virtual int32_t ReplaceChannels(std::span<CTrackKeyBase* const> keys) = 0;

    float frame = 0.0f;
    float length = 0.0f;
    bool stretch = false;
    bool disabled = false;
};

template <typename K>
class Keyframe : public CKeyframeBase
{
public:
    using ChannelMap = OpenHashMap<int32_t, K*>;

    Keyframe() : channels(1) {}

    // Marks the key of every channel.
    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    // Raises the stamp from the keys (and, for real and colour keys, the curves they name).
    void UpdateChangeStamp(int32_t since) override;
    // The key of the lowest-numbered slot in use, or null.
    K* FirstKey();
    std::vector<CTrackKeyBase*> ChannelKeys() override;
    int32_t ReplaceChannels(std::span<CTrackKeyBase* const> keys) override;

    ChannelMap channels;
};

class IKeyframeStore : public CSequenceBaseClass
{
public:
    // Class "SequenceKeyframeStore" with the shared "[[Object]]" prototype.
    IKeyframeStore();

    virtual int32_t GetKeyframeCount() const = 0;
    // The keyframes the head crossed moving from `from` to `to` in one step: up to two index
    // ranges (the second one when the head wrapped or bounced). All outputs start at -1; true
    // when any range holds keyframes. stepInverse sets the ping-pong threshold (0.99 /
    // stepInverse): a smaller move counts as a bounce.
    virtual bool FindKeyframesCrossed(int32_t loopMode, float stepInverse, float length, float from,
                                      float to, float direction, int32_t first[2], int32_t last[2],
                                      bool includeEnd, bool wrapped) = 0;
    // The frames and lengths of the keyframes, in store order.
    virtual CKeyframeBase* KeyframeAt(int32_t index) = 0;
    // Takes the keyframes in the given order (neither sorted nor stamped). False, with nothing
    // changed, when one is not a keyframe of the store's key class.
    virtual bool ReplaceKeyframes(std::span<CKeyframeBase* const> list) = 0;
};

template <typename K>
class CKeyFrameStore : public IKeyframeStore
{
public:
    using KeyframeType = Keyframe<K>;

    // Adds a keyframe with the given channel map, which the store takes over; false (the map
    // stays with the caller) when a keyframe already has exactly that frame.
    bool AddKeyframe(float frame, float length, bool stretch, bool disabled,
                     typename KeyframeType::ChannelMap& channels);
    // AddKeyframe for a frame the caller knows lies past every keyframe of the store (a reader
    // adding keys in ascending order): it goes at the end without a search.
    void AppendKeyframe(float frame, float length, bool stretch, bool disabled,
                        typename KeyframeType::ChannelMap& channels);
    // The index of the keyframe covering position, or -1. The last keyframe also covers its
    // own end when that end is `end` and position is `end`.
    int32_t FindKeyAt(float position, float end) const;
    // How long the keyframe at index lasts: its length, or up to the next keyframe (or end)
    // less one when it stretches; 0 for a bad index.
    float GetKeySpan(int32_t index, float end) const;
    // The keyframes lying in the range between from and to, first to last in the order of play.
    bool FindKeysInRange(float from, float to, int32_t* first, int32_t* last, float direction,
                         bool includeEnd, float end) const;

    int32_t GetKeyframeCount() const override { return static_cast<int32_t>(keyframes.size()); }
    bool FindKeyframesCrossed(int32_t loopMode, float stepInverse, float length, float from,
                              float to, float direction, int32_t first[2], int32_t last[2],
                              bool includeEnd, bool wrapped) override;
    CKeyframeBase* KeyframeAt(int32_t index) override;
    bool ReplaceKeyframes(std::span<CKeyframeBase* const> list) override;
    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    void UpdateChangeStamp(int32_t since) override;

    std::vector<KeyframeType*> keyframes;  // sorted by frame, ascending

private:
    void PlaceKeyframe(typename std::vector<KeyframeType*>::iterator position, float frame,
                       float length, bool stretch, bool disabled,
                       typename KeyframeType::ChannelMap& channels);
    // The end of a keyframe's coverage (frame + length, or up to the next keyframe).
    float CoverageEnd(size_t index) const;
    bool Covers(size_t index, float position) const;
};

// The accessor rows of the SequenceKeyframe class, and the "keyframes" accessor that every
// store carries as its own property (TrackProperties.cpp).
std::span<const ClassPropertyRow> KeyframePropertyRows();
void KeyframeStore_AddKeyframesProperty(IKeyframeStore* store);

// A new keyframe of a key kind: 1 graphic, 2 audio, 3 real, 4 colour, 5 bool, 6 string,
// 7 sequence, 13 sprite frames, 14 instance, 15 message, 16 moment, 17 text; null for others.
CKeyframeBase* Keyframe_CreateOfType(int32_t kind);

// The 12 instances, made in KeyframeStore.cpp.
extern template class Keyframe<CGraphicTrackKey>;
extern template class CKeyFrameStore<CGraphicTrackKey>;
extern template class Keyframe<CInstanceTrackKey>;
extern template class CKeyFrameStore<CInstanceTrackKey>;
extern template class Keyframe<CSequenceTrackKey>;
extern template class CKeyFrameStore<CSequenceTrackKey>;
extern template class Keyframe<CSpriteFramesTrackKey>;
extern template class CKeyFrameStore<CSpriteFramesTrackKey>;
extern template class Keyframe<CBoolTrackKey>;
extern template class CKeyFrameStore<CBoolTrackKey>;
extern template class Keyframe<CStringTrackKey>;
extern template class CKeyFrameStore<CStringTrackKey>;
extern template class Keyframe<CAudioTrackKey>;
extern template class CKeyFrameStore<CAudioTrackKey>;
extern template class Keyframe<CTextTrackKey>;
extern template class CKeyFrameStore<CTextTrackKey>;
extern template class Keyframe<CRealTrackKey>;
extern template class CKeyFrameStore<CRealTrackKey>;
extern template class Keyframe<CColorTrackKey>;
extern template class CKeyFrameStore<CColorTrackKey>;
extern template class Keyframe<CMessageEventKey>;
extern template class CKeyFrameStore<CMessageEventKey>;
extern template class Keyframe<CMomentEventKey>;
extern template class CKeyFrameStore<CMomentEventKey>;

}  // namespace runner
