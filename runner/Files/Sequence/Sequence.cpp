/*
 * Keeps the table of sequences and the trees of tracks below them, and ties both to the garbage
 * collector. A track takes an id and enters the id map as it is constructed, and links between
 * tracks name such ids and are resolved on first use. Sequences live in numbered slots and are
 * registered as collector roots; their tracks, keys and curves stay alive because the MarkDeep
 * methods push them from there. Name and value lookups end in the slot table. A separate global
 * stack records the objects being evaluated and can be copied or hashed as a path.
 */
#include "Files/Sequence/Sequence.h"

#include "Files/Code/AssetNames.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/ClassPrototype.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Sequence/AnimCurve.h"

#include <algorithm>

namespace runner
{

namespace
{

// Prototype cache slots (see SequencePrototypeCache).
constexpr int32_t kSlotSequence = 5;
constexpr int32_t kSlotTrack = 6;
constexpr int32_t kSlotRealTrack = 7;
constexpr int32_t kSlotColourTrack = 8;
constexpr int32_t kSlotClipMaskTrack = 9;

// A sequence's position in slots is its index, so entries are never moved or compacted. Freeing
// one leaves a null hole that a later add may fill, which means an index can come to name a
// different sequence.
struct SequenceTable
{
    std::vector<CSequence*> slots;  // size is the capacity
    int32_t count = 0;
    size_t firstFree = 0;  // no slot below it is free, so adding never scans the filled front
};
SequenceTable g_sequences;

// The id the next track will get. It must restart together with the id map, since ids are unique
// only within one run of the counter.
int32_t g_trackIdCounter = 0;

// Hands a reference to the collector's mark stack. Optional references can be passed as they are,
// because null is skipped here.
void PushIf(VKObjectBase* object)
{
    if (object != nullptr)
    {
        object->PushMarkStack(false);
    }
}

// The rows of the asset-name lookups for sequences and curves.
const char* SequenceAssetName(int index)
{
    return Sequence_GetName(index);
}

int SequenceAssetIndex(const char* name)
{
    return Sequence_FindIndexByName(name);
}

const char* CurveAssetName(int index)
{
    return AnimCurveManager::GetName(index);
}

int CurveAssetIndex(const char* name)
{
    return AnimCurveManager::FindByName(name);
}

const AssetNameTable kSequenceNames{SequenceAssetName, SequenceAssetIndex};
const AssetNameTable kCurveNames{CurveAssetName, CurveAssetIndex};

}  // namespace

// The map does not keep its tracks alive: it holds plain pointers, and DetachWeakRefs takes a
// track's entry out.
OpenHashMap<int32_t, CSequenceBaseTrack*>& SequenceTrackMap()
{
    static OpenHashMap<int32_t, CSequenceBaseTrack*> map(2048);
    return map;
}

// Peeks at the id without using it up; only constructing a track advances the counter.
int32_t Sequence_NextTrackId()
{
    return g_trackIdCounter;
}

// ---- Track lists -------------------------------------------------------------------------------

void TrackList::AddFront(CSequenceBaseTrack* track)
{
    // The track must not be in a list already, since both of its links are overwritten. Adding A,
    // B and C in turn gives the order C, B, A. The parent field is left to the caller.
    track->next = first;
    track->prev = nullptr;
    if (first != nullptr)
    {
        first->prev = track;
    }
    else
    {
        last = track;
    }
    first = track;
}

void TrackList::Remove(CSequenceBaseTrack* track)
{
    // The walk through the list is needed because a track with no neighbours on one side would
    // otherwise overwrite first or last of a list it does not belong to. A track from elsewhere is
    // left untouched.
    if (!Contains(track))
    {
        return;
    }
    (track->prev != nullptr ? track->prev->next : first) = track->next;
    (track->next != nullptr ? track->next->prev : last) = track->prev;
    // MarkDeep follows next, so a link left behind would keep the former siblings alive and lead
    // walks back into the old list.
    track->next = nullptr;
    track->prev = nullptr;
}

bool TrackList::Contains(const CSequenceBaseTrack* track) const
{
    for (const CSequenceBaseTrack* t = first; t != nullptr; t = t->next)
    {
        if (t == track)
        {
            return true;
        }
    }
    return false;
}

int32_t TrackList::Count() const
{
    int32_t n = 0;
    for (const CSequenceBaseTrack* t = first; t != nullptr; t = t->next)
    {
        ++n;
    }
    return n;
}

// ---- Tracks ------------------------------------------------------------------------------------

CSequenceBaseTrack::CSequenceBaseTrack(int32_t trackType)
    : trackId(g_trackIdCounter++), type(trackType)
{
    // The derived part of the object does not exist yet at this point, so only the base prototype
    // is set up here.
    objectKind = kObjectKindSequenceTrack;
    SequenceTrackMap().Insert(trackId, this);
    CSequenceBaseTrack::SetupProperties();
}

CSequenceBaseTrack::~CSequenceBaseTrack()
{
    // The tag map stores plain pointers that the track owns, so each tag is deleted by hand.
    // Curves, children and keys are collector objects and are not deleted here.
    if (tags)
    {
        for (auto& entry : *tags)
        {
            delete entry.value;
        }
    }
}

void CSequenceBaseTrack::SetupProperties()
{
    const std::span<const ClassPropertyRow> rows = TrackPropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(kSlotTrack), "SequenceTrack",
                       "SequenceTrackPrototype", rows.data(), static_cast<int>(rows.size()));
}

void CSequenceRealTrack::SetupProperties()
{
    const std::span<const ClassPropertyRow> rows = ParameterTrackPropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(kSlotRealTrack), "SequenceRealTrack",
                       "SequenceRealTrackPrototype", rows.data(), static_cast<int>(rows.size()));
}

void CSequenceColorTrack::SetupProperties()
{
    const std::span<const ClassPropertyRow> rows = ParameterTrackPropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(kSlotColourTrack), "SequenceColourTrack",
                       "SequenceColourPrototype", rows.data(), static_cast<int>(rows.size()));
}

void CSequenceClipMaskTrack::SetupProperties()
{
    const std::span<const ClassPropertyRow> rows = ClipMaskTrackPropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(kSlotClipMaskTrack), "SequenceClipMaskTrack",
                       "SequenceClipMaskTrackPrototype", rows.data(),
                       static_cast<int>(rows.size()));
}

bool CSequenceBaseTrack::MarkDeep(uint32_t* bitmap, int bitCount)
{
    // When the base class answers false, nothing further is pushed and the derived class stops as
    // well.
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    for (CAnimCurve* curve : embeddedCurves)
    {
        PushIf(curve);
    }
    PushIf(parent);
    for (CSequenceBaseTrack* child = children.first; child != nullptr; child = child->next)
    {
        PushIf(child);
    }
    PushIf(next);
    // This is the store at the end of the link chain, so borrowed keys stay alive as long as a
    // borrower does. Both calls may also resolve a link and store the result in its tag, so
    // marking can write to the track.
    PushIf(SequenceTrack_GetKeyframeStore(this));
    PushIf(SequenceTrack_GetLinkedTrack(this));
    return true;
}

bool CSequenceClipMaskTrack::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!CSequenceBaseTrack::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    // With a resolved link the base class has already pushed the linked track, and this track's
    // own mask and subject are not pushed. An unresolved link counts as none.
    if (SequenceTrack_GetLinkedTrack(this) == nullptr)
    {
        PushIf(mask);
        PushIf(subject);
    }
    return true;
}

void CSequenceBaseTrack::DetachWeakRefs()
{
    // Embedded curves are given up through the curve manager when their track goes.
    for (CAnimCurve* curve : embeddedCurves)
    {
        AnimCurveManager::FreeCurve(curve);
    }
    auto& map = SequenceTrackMap();
    // Ids start again from 0 in Sequence_Init, so a track left from before may carry the same id
    // as a new one. Comparing the pointer keeps the old track from removing the new track's entry.
    if (auto* entry = map.Find(trackId); entry != nullptr && entry->value == this)
    {
        map.Remove(trackId);
    }
    VKObjectBase::DetachWeakRefs();
}

CAnimCurve* CSequenceBaseTrack::FindEmbeddedCurve(int32_t curveIndex) const
{
    for (CAnimCurve* curve : embeddedCurves)
    {
        if (curve != nullptr && curve->index == curveIndex)
        {
            return curve;
        }
    }
    return nullptr;
}

void CSequenceBaseTrack::AddEmbeddedCurve(CAnimCurve* curve)
{
    // The barrier tells the collector about a reference stored after the track may already have
    // been marked. Duplicates are not filtered, and FindEmbeddedCurve returns the first match.
    embeddedCurves.push_back(curve);
    WriteBarrier(this, curve);
}

void CSequenceBaseTrack::AddChild(CSequenceBaseTrack* child)
{
    // A track sits in one list at a time: its links would join two lists otherwise.
    if (child->parent != nullptr)
    {
        // The old list is found through parent, which is null for a top-level track, so such a
        // track has to be taken out of its sequence's list beforehand. Removal comes before
        // AddFront, which overwrites the links that Remove needs.
        child->parent->children.Remove(child);
    }
    child->parent = this;
    children.AddFront(child);
    WriteBarrier(this, child);
}

// Tells whether making the given track a child of this one would close a loop: that is so when it
// is this track or lies on the parent chain above it.
bool CSequenceBaseTrack::IsSelfOrAncestor(const CSequenceBaseTrack* track) const
{
    for (const CSequenceBaseTrack* t = this; t != nullptr; t = t->parent)
    {
        if (t == track)
        {
            return true;
        }
    }
    return false;
}

TrackTag* CSequenceBaseTrack::FindTag(int32_t kind) const
{
    if (!tags)
    {
        return nullptr;
    }
    const auto* entry = tags->Find(kind);
    return entry != nullptr ? entry->value : nullptr;
}

// Takes ownership of the tag. A track holds one tag per kind, so a second one deletes the first,
// and pointers obtained from FindTag for that kind become invalid.
void CSequenceBaseTrack::SetTag(std::unique_ptr<TrackTag> tag)
{
    if (!tags)
    {
        tags = std::make_unique<OpenHashMap<int32_t, TrackTag*>>(8);
    }
    if (auto* entry = tags->Find(tag->kind))
    {
        delete entry->value;
        entry->value = tag.release();
        return;
    }
    // The kind is read first because the order in which arguments are evaluated is not fixed:
    // after release() the tag pointer is null and could no longer be read.
    const int32_t kind = tag->kind;
    tags->Insert(kind, tag.release());
}

// Emits the keyed track code for each key type. Real and colour keys name CSequenceParameterTrack
// as their base, while the others use the template's default.
template class CKeyedTrack<CGraphicTrackKey>;
template class CKeyedTrack<CAudioTrackKey>;
template class CKeyedTrack<CRealTrackKey, CSequenceParameterTrack>;
template class CKeyedTrack<CColorTrackKey, CSequenceParameterTrack>;
template class CKeyedTrack<CBoolTrackKey>;
template class CKeyedTrack<CStringTrackKey>;
template class CKeyedTrack<CSequenceTrackKey>;
template class CKeyedTrack<CSpriteFramesTrackKey>;
template class CKeyedTrack<CInstanceTrackKey>;
template class CKeyedTrack<CTextTrackKey>;

// Each successful call uses up a track id and enters the map, even if the caller drops the track.
// An unknown type gives null and uses no id. The track comes without a keyframe store made here,
// and nothing roots it until it is added to a sequence or parent.
CSequenceBaseTrack* Track_CreateOfType(int32_t type)
{
    switch (type)
    {
        case kTrackGraphic:
            return new CSequenceGraphicTrack();
        case kTrackAudio:
            return new CSequenceAudioTrack();
        case kTrackReal:
            return new CSequenceRealTrack();
        case kTrackColour:
            return new CSequenceColorTrack();
        case kTrackBool:
            return new CSequenceBoolTrack();
        case kTrackString:
            return new CSequenceStringTrack();
        case kTrackSequence:
            return new CSequenceSequenceTrack();
        case kTrackClipMask:
            return new CSequenceClipMaskTrack();
        case kTrackClipMaskMask:
            return new CSequenceClipMask_MaskTrack();
        case kTrackClipMaskSubject:
            return new CSequenceClipMask_SubjectTrack();
        case kTrackGroup:
            return new CSequenceGroupTrack();
        case kTrackSpriteFrames:
            return new CSequenceSpriteFramesTrack();
        case kTrackInstance:
            return new CSequenceInstanceTrack();
        case kTrackText:
            return new CSequenceTextTrack();
        default:
            return nullptr;
    }
}

CSequenceBaseTrack* Track_CreateWithStore(int32_t type)
{
    CSequenceBaseTrack* track = Track_CreateOfType(type);
    if (track == nullptr)
    {
        return nullptr;
    }
    // A track type without a keyframe store returns null here and is handed back as it is.
    if (IKeyframeStore** ref = track->GetKeyframeStoreRef())
    {
        *ref = track->NewKeyframeStore();
        WriteBarrier(track, *ref);
    }
    return track;
}

CSequenceBaseTrack* SequenceTrack_GetLinkedTrack(CSequenceBaseTrack* track)
{
    auto* link = static_cast<TagLink*>(track != nullptr ? track->FindTag(kTagLink) : nullptr);
    if (link == nullptr)
    {
        return nullptr;
    }
    // The lookup waits until first use because the target may be created after the link. A hit is
    // kept in the tag; a miss is not, so the next call tries again.
    if (link->linked == nullptr)
    {
        const auto* entry = SequenceTrackMap().Find(link->trackId);
        link->linked = entry != nullptr ? entry->value : nullptr;
    }
    return link->linked;
}

IKeyframeStore* SequenceTrack_GetKeyframeStore(CSequenceBaseTrack* track)
{
    // A chain of links that comes back on itself ends at the track that closes it. A track
    // borrows only keys of its own kind: a link to a track of another kind, whose store holds
    // other keys, ends the chain.
    CSequenceBaseTrack* t = track;
    // The hop limit ends loops that never return to the starting track. With A to B, B to C and C
    // back to B, the test against A never succeeds, and the walk stops at C after 1024 hops.
    for (int32_t hops = 0; t != nullptr && hops < 1024; ++hops)
    {
        CSequenceBaseTrack* linked = SequenceTrack_GetLinkedTrack(t);
        if (linked == nullptr || linked == track || linked->type != track->type)
        {
            break;
        }
        t = linked;
    }
    return t != nullptr ? t->GetKeyframeStore() : nullptr;
}

// ---- Sequences ---------------------------------------------------------------------------------

CSequence::CSequence() : functionMap(128)
{
    objectKind = kObjectKindSequence;
    const std::span<const ClassPropertyRow> rows = SequencePropertyRows();
    InitClassPrototype(this, SequencePrototypeCache(kSlotSequence), "Sequence", "SequencePrototype",
                       rows.data(), static_cast<int>(rows.size()));
    messageEventKeyframes = new CKeyFrameStore<CMessageEventKey>();
    WriteBarrier(this, messageEventKeyframes);
    momentKeyframes = new CKeyFrameStore<CMomentEventKey>();
    WriteBarrier(this, momentKeyframes);
    // Every event name exists as a writable property from the start, with -1 as its initial value.
    for (const char* event : kSequenceEventNames)
    {
        AddPropertyReal(event, -1.0,
                        kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable);
    }
}

bool CSequence::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    PushIf(messageEventKeyframes);
    PushIf(momentKeyframes);
    // Only top-level tracks are pushed here; each track's own MarkDeep carries on to its children.
    for (CSequenceBaseTrack* track = tracks.first; track != nullptr; track = track->next)
    {
        PushIf(track);
    }
    return true;
}

void CSequence::AddTrack(CSequenceBaseTrack* track)
{
    // A child track moved to the top level leaves its parent's list.
    if (track->parent != nullptr)
    {
        // As in AddChild, only a parent's list is searched, so a track at the top level of another
        // sequence must be removed there first.
        track->parent->children.Remove(track);
        track->parent = nullptr;
    }
    tracks.AddFront(track);
    WriteBarrier(this, track);
}

int32_t SequenceManager::AddSequence(CSequence* sequence)
{
    // The capacity grows 1, 2, 4, 8. A count below the capacity guarantees a null slot at or above
    // firstFree, so the search that follows cannot reach the end.
    if (g_sequences.count == static_cast<int32_t>(g_sequences.slots.size()))
    {
        g_sequences.slots.resize(g_sequences.slots.empty() ? 1 : g_sequences.slots.size() * 2,
                                 nullptr);
    }
    const auto slot =
        std::find(g_sequences.slots.begin() + static_cast<std::ptrdiff_t>(g_sequences.firstFree),
                  g_sequences.slots.end(), nullptr);
    *slot = sequence;
    // With slots A, null, C, null and firstFree 1, the new sequence gets index 1 and firstFree
    // becomes 2. The next one gets index 3, and the one after that doubles the table to 8 and gets
    // index 4.
    g_sequences.firstFree = static_cast<size_t>(slot - g_sequences.slots.begin()) + 1;
    ++g_sequences.count;
    sequence->index = static_cast<int32_t>(slot - g_sequences.slots.begin());
    // The collector does not look into the table, so the root is what keeps the sequence alive.
    AddGCRoot(sequence);
    return sequence->index;
}

CSequence* SequenceManager::GetSequence(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(g_sequences.slots.size()))
    {
        return nullptr;
    }
    return g_sequences.slots[static_cast<size_t>(index)];
}

bool SequenceManager::ContainsSequence(const CSequence* sequence)
{
    // Null is ruled out first because free slots hold null and the search would find one of them.
    return sequence != nullptr && std::find(g_sequences.slots.begin(), g_sequences.slots.end(),
                                            sequence) != g_sequences.slots.end();
}

void SequenceManager::FreeSequence(CSequence* sequence)
{
    const auto slot = std::find(g_sequences.slots.begin(), g_sequences.slots.end(), sequence);
    if (sequence == nullptr || slot == g_sequences.slots.end())
    {
        return;
    }
    *slot = nullptr;
    --g_sequences.count;
    // Lowering firstFree keeps its promise that no slot below it is free: freeing slot 2 while it
    // is 5 makes it 2, while freeing slot 7 leaves it at 5. The sequence is not deleted, only
    // unrooted for the collector.
    g_sequences.firstFree =
        std::min(g_sequences.firstFree, static_cast<size_t>(slot - g_sequences.slots.begin()));
    RemoveGCRoot(sequence);
}

void SequenceManager::Clear()
{
    // The table is emptied before any root is removed, so it never shows a sequence that has
    // already lost its root.
    std::vector<CSequence*> slots;
    slots.swap(g_sequences.slots);
    g_sequences.count = 0;
    g_sequences.firstFree = 0;
    for (CSequence* sequence : slots)
    {
        if (sequence != nullptr)
        {
            RemoveGCRoot(sequence);
        }
    }
}

int32_t SequenceManager::Count()
{
    return g_sequences.count;
}

// The upper bound for walking all indices. Holes make it larger than Count, so GetSequence can
// return null below it.
int32_t SequenceManager::Capacity()
{
    return static_cast<int32_t>(g_sequences.slots.size());
}

bool Sequence_Exists(int32_t index)
{
    return SequenceManager::GetSequence(index) != nullptr;
}

// Looks at the first track only, which is the one added last. It reads that track's own store and
// does not follow links; the type check is what makes the cast valid.
CKeyFrameStore<CSpriteFramesTrackKey>* Sequence_SpriteFramesKeys(const CSequence* sequence)
{
    CSequenceBaseTrack* first = sequence != nullptr ? sequence->tracks.first : nullptr;
    if (first == nullptr || first->type != kTrackSpriteFrames)
    {
        return nullptr;
    }
    return static_cast<CKeyFrameStore<CSpriteFramesTrackKey>*>(first->GetKeyframeStore());
}

bool Sequence_FirstSpriteFramesKey(const CSequence* sequence, float* position)
{
    // The output is written only on success, so the caller's value survives a false result.
    const CKeyFrameStore<CSpriteFramesTrackKey>* frames = Sequence_SpriteFramesKeys(sequence);
    if (frames == nullptr || frames->keyframes.empty())
    {
        return false;
    }
    *position = frames->keyframes.front()->frame;
    return true;
}

int32_t Sequence_FindIndexByName(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    // The comparison is exact and case-sensitive. If several sequences share a name, the lowest
    // index wins.
    for (size_t i = 0; i < g_sequences.slots.size(); ++i)
    {
        const CSequence* sequence = g_sequences.slots[i];
        if (sequence != nullptr && sequence->hasName && sequence->name == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

const char* Sequence_GetName(int32_t index)
{
    const CSequence* sequence = SequenceManager::GetSequence(index);
    // The text belongs to the sequence, so the pointer must not be kept beyond the sequence or a
    // change of its name.
    return sequence != nullptr && sequence->hasName ? sequence->name.c_str() : nullptr;
}

void Sequence_FreeAll()
{
    // Unlike Sequence_Init, this path removes the collector roots of the sequences it drops. It
    // leaves the track map and the id counter as they are.
    SequenceInstance_FreeAll();
    SequenceManager::Clear();
    AnimCurveManager::Clear();
    // The shared prototypes go with the game's objects.
    Sequence_ResetPrototypes();
}

void Sequence_Init()
{
    // What a previous data file left belongs to its own collector state: the tables let go of
    // it without touching it. Track ids count again from 0, as the new file's links expect.
    g_sequences = SequenceTable{};
    SequenceInstance_Forget();
    AnimCurveManager::Forget();
    SequenceTrackMap() = OpenHashMap<int32_t, CSequenceBaseTrack*>(2048);
    g_trackIdCounter = 0;
    Sequence_ResetPrototypes();
    // The lookup tables are registered by address, which is why they are constants that last for
    // the whole run.
    SetAssetNameTable(kAssetSequence, &kSequenceNames);
    SetAssetNameTable(kAssetAnimCurve, &kCurveNames);
}

CSequence* Sequence_GetFromValue(const RValue* value)
{
    if (value == nullptr)
    {
        return nullptr;
    }
    // An object is returned directly, even when it is not in the table. Names and numbers go
    // through the table, so an unknown name, which becomes -1, and a free slot both end as null.
    if (IsObjectOfKind(value, kObjectKindSequence))
    {
        return static_cast<CSequence*>(value->obj);
    }
    switch (value->kind & kKindMask)
    {
        case kKindString:
            return SequenceManager::GetSequence(Sequence_FindIndexByName(GetArgString(value, 0)));
        case kKindReal:
        case kKindInt32:
        case kKindInt64:
        case kKindBool:
            return SequenceManager::GetSequence(GetArgInt32(value, 0));
        default:
            return nullptr;
    }
}

// ---- Track paths -------------------------------------------------------------------------------

uint32_t TrackPath::Hash() const
{
    uint32_t hash = 0;
    for (size_t k = 0; k < entries.size(); ++k)
    {
        // Only the low 32 bits of each pointer count, and the shift depends on its place, so the
        // order of the path matters. A value of 0x100 contributes 2 in place 0 but 0x80000001 in
        // place 1. Both shifts stay within 0 to 31.
        const auto v = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(entries[k]));
        const uint32_t s = static_cast<uint32_t>((k + 7) % 32);
        hash ^= (v << (31 - s)) | (v >> s);
    }
    // Clearing the top bit keeps the hash non-negative as a signed 32-bit number. An empty path
    // hashes to 0.
    return hash & 0x7FFFFFFFu;
}

namespace
{

// One stack for the whole program, with the outermost object first. Its entries are bare addresses
// and keep nothing alive.
TrackPath g_evalStack;

}  // namespace

// ---- The evaluation stack -----------------------------------------------------------------------

void SequenceEvalStack_Push(const void* object)
{
    g_evalStack.entries.push_back(object);
}

void SequenceEvalStack_Pop()
{
    // Removes whatever is on top without checking which object it is, so pushes and pops must be
    // paired. Popping an empty stack does nothing.
    if (!g_evalStack.entries.empty())
    {
        g_evalStack.entries.pop_back();
    }
}

int32_t SequenceEvalStack_Count()
{
    return static_cast<int32_t>(g_evalStack.entries.size());
}

bool SequenceEvalStack_Contains(const void* object)
{
    return std::find(g_evalStack.entries.begin(), g_evalStack.entries.end(), object) !=
           g_evalStack.entries.end();
}

TrackPath SequenceEvalStack_CopyPath()
{
    // The copy stays as it is through later pushes and pops, whereas the reference from
    // SequenceEvalStack_Path changes with them.
    return g_evalStack;
}

const TrackPath& SequenceEvalStack_Path()
{
    return g_evalStack;
}

void SequenceEvalStack_Reset()
{
    g_evalStack.entries.clear();
}

}  // namespace runner
