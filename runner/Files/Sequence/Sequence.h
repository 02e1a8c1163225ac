// Sequences and their tracks, the sequence table (SequenceManager), the track-id map
// (SequenceTrackMap) and the track path that keys per-instance state.
//
// A sequence holds its broadcast-message and moment keyframe stores and a list of top-level
// tracks; a track holds its traits, the curves embedded in it, its child tracks and (for the
// kinds with keys) its keyframe store. Adding a track to a list puts it at the front, so a list
// runs from the last track added to the first.
//
// Every track takes the next id of one global counter (0 first) and is entered in
// SequenceTrackMap under it; link traits name tracks by that id.
//
// Thread: main thread.
#pragma once

#include "Files/Code/ClassPrototype.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/KeyframeStore.h"
#include "Files/Sequence/SequenceBase.h"
#include "Platform/OpenHashMap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runner
{

class CSequenceBaseTrack;

// The track kinds, by the number the data file and the track factory use.
enum SequenceTrackType : int32_t
{
    kTrackGraphic = 1,
    kTrackAudio = 2,
    kTrackReal = 3,
    kTrackColour = 4,
    kTrackBool = 5,
    kTrackString = 6,
    kTrackSequence = 7,
    kTrackClipMask = 8,
    kTrackClipMaskMask = 9,
    kTrackClipMaskSubject = 10,
    kTrackGroup = 11,
    kTrackSpriteFrames = 13,
    kTrackInstance = 14,
    kTrackText = 17,
};

// Traits of a track, at most one of each kind.
enum TrackTagKind : int32_t
{
    kTagLink = 0,
    kTagInvisible = 1,
    kTagDisable = 2,
};

struct TrackTag
{
    explicit TrackTag(int32_t k) : kind(k) {}
    virtual ~TrackTag() = default;
    int32_t kind = 0;
};
struct TagLink : TrackTag
{
    TagLink() : TrackTag(kTagLink) {}
    int32_t trackId = -1;
    CSequenceBaseTrack* linked = nullptr;  // resolved on first use
};
struct TagInvisible : TrackTag
{
    TagInvisible() : TrackTag(kTagInvisible) {}
};
struct TagDisable : TrackTag
{
    TagDisable() : TrackTag(kTagDisable) {}
};

// A doubly linked list of tracks through their next and prev.
struct TrackList
{
    CSequenceBaseTrack* first = nullptr;
    CSequenceBaseTrack* last = nullptr;

    // Inserts at the front.
    void AddFront(CSequenceBaseTrack* track);
    // Takes the track out when the list holds it.
    void Remove(CSequenceBaseTrack* track);
    bool Contains(const CSequenceBaseTrack* track) const;
    int32_t Count() const;
};

class CSequenceBaseTrack : public CSequenceBaseClass
{
public:
    explicit CSequenceBaseTrack(int32_t trackType);
    ~CSequenceBaseTrack() override;

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    // Takes the embedded curves out of the curve table and leaves SequenceTrackMap.
    void DetachWeakRefs() override;

    // Gives the track its script class.
    virtual void SetupProperties();
    // The address of the keyframe-store member, or null for kinds without keys.
    virtual IKeyframeStore** GetKeyframeStoreRef() { return nullptr; }
    IKeyframeStore* GetKeyframeStore()
    {
        IKeyframeStore** ref = GetKeyframeStoreRef();
        return ref != nullptr ? *ref : nullptr;
    }
    // A new empty keyframe store of the track's key class, or null for kinds without keys.
    virtual IKeyframeStore* NewKeyframeStore() { return nullptr; }

    // The first embedded curve whose index is `index`, or null.
    CAnimCurve* FindEmbeddedCurve(int32_t index) const;
    void AddEmbeddedCurve(CAnimCurve* curve);
    // Puts a child at the front of the child list, taking it out of its former parent's list.
    void AddChild(CSequenceBaseTrack* child);
    // True when track is this track or one of its parents.
    bool IsSelfOrAncestor(const CSequenceBaseTrack* track) const;
    // The trait of a kind, or null; SetTag replaces the one of its kind.
    TrackTag* FindTag(int32_t kind) const;
    void SetTag(std::unique_ptr<TrackTag> tag);

    int32_t trackId = 0;
    int32_t type = 0;
    std::string name;
    bool hasName = false;
    int32_t subType = 0;
    int32_t traits = 0;
    bool isCreationTrack = false;
    std::vector<CAnimCurve*> embeddedCurves;
    CSequenceBaseTrack* parent = nullptr;
    TrackList children;
    std::unique_ptr<OpenHashMap<int32_t, TrackTag*>> tags;  // made when the first trait comes
    CSequenceBaseTrack* next = nullptr;
    CSequenceBaseTrack* prev = nullptr;
};

// A track kind with keys of class K, built on Base.
template <typename K, typename Base = CSequenceBaseTrack>
class CKeyedTrack : public Base
{
public:
    using Store = CKeyFrameStore<K>;
    explicit CKeyedTrack(int32_t trackType) : Base(trackType) {}
    IKeyframeStore** GetKeyframeStoreRef() override { return &keyframeStore; }
    IKeyframeStore* NewKeyframeStore() override { return new Store(); }
    Store* KeyStore() { return static_cast<Store*>(keyframeStore); }

    IKeyframeStore* keyframeStore = nullptr;
};

// Tracks that animate a number (real tracks) or a colour (colour tracks, one row per
// component: 0 alpha, 1 red, 2 green, 3 blue). The keys are turned into one sorted row of
// (position, value) samples per channel, the curve cache, rebuilt when the keys' stamps move
// (ParameterTrack.cpp).
class CSequenceParameterTrack : public CSequenceBaseTrack
{
public:
    struct CacheRow
    {
        int32_t count = -1;  // -1: made only because a later row was made
        std::vector<CurveSample> samples;
    };

    explicit CSequenceParameterTrack(int32_t trackType) : CSequenceBaseTrack(trackType) {}

    // Real tracks: *out := the row's value. Colour tracks: *out holds the packed colour's 32
    // bits (alpha << 24 | blue << 16 | green << 8 | red); the row is not used. False, with *out
    // untouched, for a disabled track or one without keys.
    bool Evaluate(int32_t row, float position, float length, float* out);
    // Rebuilds one row from the keyframes; length is the sequence's.
    void RebuildCurveCache(int32_t row, float length);
    bool KeysChangedSince(int32_t since);
    // The store's stamp, -1 without a store.
    int32_t GetKeysStamp();

    int32_t interpolation = 0;  // 0: hold each sample's value; else linear
    std::vector<CacheRow> rows;
};

class CSequenceGraphicTrack : public CKeyedTrack<CGraphicTrackKey>
{
public:
    CSequenceGraphicTrack() : CKeyedTrack(kTrackGraphic) {}
};
class CSequenceAudioTrack : public CKeyedTrack<CAudioTrackKey>
{
public:
    CSequenceAudioTrack() : CKeyedTrack(kTrackAudio) {}
};
class CSequenceRealTrack : public CKeyedTrack<CRealTrackKey, CSequenceParameterTrack>
{
public:
    CSequenceRealTrack() : CKeyedTrack(kTrackReal) { SetupProperties(); }
    void SetupProperties() override;
};
class CSequenceColorTrack : public CKeyedTrack<CColorTrackKey, CSequenceParameterTrack>
{
public:
    CSequenceColorTrack() : CKeyedTrack(kTrackColour) { SetupProperties(); }
    void SetupProperties() override;
};
class CSequenceBoolTrack : public CKeyedTrack<CBoolTrackKey>
{
public:
    CSequenceBoolTrack() : CKeyedTrack(kTrackBool) {}
};
class CSequenceStringTrack : public CKeyedTrack<CStringTrackKey>
{
public:
    CSequenceStringTrack() : CKeyedTrack(kTrackString) {}
};
class CSequenceSequenceTrack : public CKeyedTrack<CSequenceTrackKey>
{
public:
    CSequenceSequenceTrack() : CKeyedTrack(kTrackSequence) {}
};
class CSequenceClipMaskTrack : public CSequenceBaseTrack
{
public:
    CSequenceClipMaskTrack() : CSequenceBaseTrack(kTrackClipMask) { SetupProperties(); }
    void SetupProperties() override;
    // As every track; an unlinked clip mask also keeps its mask and subject alive.
    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    CSequenceBaseTrack* mask = nullptr;
    CSequenceBaseTrack* subject = nullptr;
};
class CSequenceClipMask_MaskTrack : public CSequenceBaseTrack
{
public:
    CSequenceClipMask_MaskTrack() : CSequenceBaseTrack(kTrackClipMaskMask) {}
};
class CSequenceClipMask_SubjectTrack : public CSequenceBaseTrack
{
public:
    CSequenceClipMask_SubjectTrack() : CSequenceBaseTrack(kTrackClipMaskSubject) {}
};
class CSequenceGroupTrack : public CSequenceBaseTrack
{
public:
    CSequenceGroupTrack() : CSequenceBaseTrack(kTrackGroup) {}
};
class CSequenceSpriteFramesTrack : public CKeyedTrack<CSpriteFramesTrackKey>
{
public:
    CSequenceSpriteFramesTrack() : CKeyedTrack(kTrackSpriteFrames) {}
};
class CSequenceInstanceTrack : public CKeyedTrack<CInstanceTrackKey>
{
public:
    CSequenceInstanceTrack() : CKeyedTrack(kTrackInstance) {}
};
class CSequenceTextTrack : public CKeyedTrack<CTextTrackKey>
{
public:
    CSequenceTextTrack() : CKeyedTrack(kTrackText) {}
};

// A new track of a kind (null for a number that names no kind).
CSequenceBaseTrack* Track_CreateOfType(int32_t type);
// Track_CreateOfType with an empty keyframe store for the kinds with keys (the track
// constructor of scripts).
CSequenceBaseTrack* Track_CreateWithStore(int32_t type);
// The track a link trait names (resolved through SequenceTrackMap and cached), or null.
CSequenceBaseTrack* SequenceTrack_GetLinkedTrack(CSequenceBaseTrack* track);
// The keyframe store of the last track of the track's link chain; the chain ends before a track
// of another kind.
IKeyframeStore* SequenceTrack_GetKeyframeStore(CSequenceBaseTrack* track);

// The event properties of a sequence, by event index.
constexpr const char* kSequenceEventNames[] = {
    "event_create",     "event_destroy",  "event_clean_up",     "event_step",
    "event_step_begin", "event_step_end", "event_async_system", "event_broadcast_message",
};
// Event indices 0-6 come from the data file; the broadcast-message property is set by script.
constexpr int32_t kSequenceFileEventCount = 7;

class CSequence : public CSequenceBaseClass
{
public:
    // Speed 30 per second, volume 1, both event stores made, the eight event properties -1.
    CSequence();

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    // Puts a track at the front of the track list.
    void AddTrack(CSequenceBaseTrack* track);

    int32_t index = 0;
    std::string name;
    bool hasName = false;
    int32_t loopmode = 0;  // 0 once, 1 loop, 2 ping-pong
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;  // 0 per second, 1 per game step
    float length = 0.0f;
    float xorigin = 0.0f;
    float yorigin = 0.0f;
    float volume = 1.0f;
    bool fromDataFile = false;
    CKeyFrameStore<CMessageEventKey>* messageEventKeyframes = nullptr;
    CKeyFrameStore<CMomentEventKey>* momentKeyframes = nullptr;
    TrackList tracks;
    int32_t functionCount = 0;
    OpenHashMap<int32_t, int32_t> functionMap;  // event index -> function id
};

// The accessor rows of the Sequence class prototype.
std::span<const ClassPropertyRow> SequencePropertyRows();
// The accessor rows of the track classes: the ten of every track, with "interpolation" (real
// and colour tracks), with "mask" and "subject" (clip-mask tracks); TrackProperties.cpp.
std::span<const ClassPropertyRow> TrackPropertyRows();
std::span<const ClassPropertyRow> ParameterTrackPropertyRows();
std::span<const ClassPropertyRow> ClipMaskTrackPropertyRows();

// The sequence table.
class SequenceManager
{
public:
    // Puts a sequence in the first empty slot (the table doubles from 1 when full), pins it as
    // a collector root and returns the slot.
    static int32_t AddSequence(CSequence* sequence);
    // The sequence at index, or null outside the table or for an empty slot.
    static CSequence* GetSequence(int32_t index);
    static bool ContainsSequence(const CSequence* sequence);
    // Empties the first slot holding the sequence and drops its root; nothing for null.
    static void FreeSequence(CSequence* sequence);
    // Every sequence loses its root; the table is emptied.
    static void Clear();
    static int32_t Count();
    static int32_t Capacity();
};

// The tracks by id; a track enters when it is made and leaves when it dies.
OpenHashMap<int32_t, CSequenceBaseTrack*>& SequenceTrackMap();
// The next track id (0 for the first track ever made).
int32_t Sequence_NextTrackId();

// The sequence a script value names: a number is an index, a string a name, an object of the
// sequence kind the sequence itself; null when none.
CSequence* Sequence_GetFromValue(const RValue* value);
// True when the index lies inside the table and its slot holds a sequence.
bool Sequence_Exists(int32_t index);
// The first sequence in table order whose name is exactly name, or -1.
int32_t Sequence_FindIndexByName(const char* name);
// The name of the sequence at index, or null.
const char* Sequence_GetName(int32_t index);
// The keys of the sequence's first track when it is a sprite-frames track (through which a
// sprite's own sequence shows its frames); null otherwise and for a null sequence.
CKeyFrameStore<CSpriteFramesTrackKey>* Sequence_SpriteFramesKeys(const CSequence* sequence);
// The head position (frames) of the first of those keys; false (position untouched) when there
// is none.
bool Sequence_FirstSpriteFramesKey(const CSequence* sequence, float* position);
// Every sequence instance freed (the end of the game), and the instance table emptied
// without touching the instances (those of a previous data file); SequenceInstance.cpp.
void SequenceInstance_FreeAll();
void SequenceInstance_Forget();
// Empties the sequence table and the curve table and forgets the shared prototypes (the end
// of the game).
void Sequence_FreeAll();
// Before a data file's chunks are read: both tables emptied and the shared prototypes
// forgotten (they name their properties by the ids of the previous variable registry).
void Sequence_Init();

// One key channel of one track at one place in the nesting of sequences.
struct TrackPath
{
    std::vector<const void*> entries;

    bool operator==(const TrackPath& other) const { return entries == other.entries; }
    // The exclusive or over the entries of a near-rotation of each entry's low 32 bits, with
    // bit 31 cleared.
    uint32_t Hash() const;
};

// The evaluation stack holds, from the outside in, the sequence being played, every enclosing
// track, and inside a keyframe loop the keyframe and its channel data (and the nested sequence
// inside a sequence track): the path that names one channel at one place of the nesting, which
// keys the per-instance maps of instances and sounds. The track walk (TrackEval.h) and the
// sequence instances' track passes (SequenceInstance.h) push and pop it. A plain global.
void SequenceEvalStack_Push(const void* object);
// Lowers the count by one, never below 0.
void SequenceEvalStack_Pop();
int32_t SequenceEvalStack_Count();
bool SequenceEvalStack_Contains(const void* object);
// The stack as a path (a copy).
TrackPath SequenceEvalStack_CopyPath();
// The stack itself, for lookups that need no copy.
const TrackPath& SequenceEvalStack_Path();
// Empties the stack (a new game).
void SequenceEvalStack_Reset();

}  // namespace runner
