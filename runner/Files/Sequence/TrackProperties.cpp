// The script properties of tracks, keyframe stores and keyframes. Reads and writes go straight
// to the fields the evaluation uses; none of the writes takes a new change stamp, and the
// keyframe lists are taken in the order given (not sorted again).
//
// The list writers take only objects of the list's own class: a keyframe of another key kind
// in a store, or key data of another kind in a keyframe, is refused like a value of the wrong
// object kind, since it would otherwise be read as the store's own kind.
#include "Files/Code/ClassPrototype.h"
#include "Files/Sequence/ParameterTrack.h"
#include "Files/Sequence/PropertyHelpers.h"
#include "Files/Sequence/Sequence.h"
#include "Platform/Console.h"

#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/VariableNames.h"

#include <algorithm>
#include <array>
#include <memory>

namespace runner
{

namespace
{

using seqprop::ArrayOf;
using seqprop::GetField;
using seqprop::ReadObjects;
using seqprop::RealOf;
using seqprop::RefuseIndex;
using seqprop::SetField;
using seqprop::SetObjectOrMinusOne;

// Gives null when self is not a sequence track. The track accessors test for that and then hand
// back their result untouched instead of raising an error.
CSequenceBaseTrack* AsTrack(VKObjectBase* self)
{
    return seqprop::As<CSequenceBaseTrack>(self, kObjectKindSequenceTrack);
}

// ---- Keyframe lists (tracks and stores) --------------------------------------------------------

RValue* ReadKeyframes(IKeyframeStore* store, RValue* result, int64_t index)
{
    // A track for which no store is found reads as the number -1, not as an empty array, so a
    // script can tell the two cases apart.
    if (store == nullptr)
    {
        SetRealResult(result, -1);
        return result;
    }
    std::vector<CKeyframeBase*> keyframes;
    for (int32_t i = 0; i < store->GetKeyframeCount(); ++i)
    {
        keyframes.push_back(store->KeyframeAt(i));
    }
    return ReadObjects(keyframes, result, index);
}

// Takes only a whole array. A value that holds no array is dropped without a message, while a
// wrong entry inside an array is reported. An empty array passes the checks and reaches
// ReplaceKeyframes as an empty list.
void WriteKeyframes(IKeyframeStore* store, const RValue* value, int64_t index)
{
    if (index != kNoArrayIndex)
    {
        ReportRuntimeError("Can't currently set an individual element of the keyframes property");
        return;
    }
    // SetStoreKeyframes has already ruled out null, so this case comes from SetTrackKeyframes, on
    // a track for which no store is found.
    if (store == nullptr)
    {
        ReportRuntimeError("Track data is corrupted");
        return;
    }
    const RefDynamicArrayOfRValue* array = ArrayOf(value);
    if (array == nullptr || (array->length > 0 && array->items == nullptr))
    {
        return;
    }
    std::vector<CKeyframeBase*> keyframes;
    for (int i = 0; i < array->length; ++i)
    {
        if (!IsObjectOfKind(&array->items[i], kObjectKindKeyframe))
        {
            // Emptying the list makes its size differ from the array length, which is how a bad
            // entry reaches the shared error below. With 3 entries and a number in second place, 0
            // is compared with 3. The loop body runs only for a length of at least 1, so the two
            // cannot match by chance.
            keyframes.clear();
            break;
        }
        keyframes.push_back(static_cast<CKeyframeBase*>(array->items[i].obj));
    }
    // The size test has to come first: it keeps ReplaceKeyframes from being called with a list
    // that was cut short. ReplaceKeyframes can still refuse a complete list, and both refusals
    // give the same message.
    if (static_cast<int>(keyframes.size()) != array->length || !store->ReplaceKeyframes(keyframes))
    {
        ReportRuntimeError("Invalid value found in keyframe array passed to keyframes property");
    }
}

// The argument layout holds for all accessors here: a getter finds the array index in args[0], a
// setter finds the value in args[0] and the index in args[1]. The index is kNoArrayIndex when the
// property is used as a whole.
RValue* GetStoreKeyframes(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return ReadKeyframes(seqprop::As<IKeyframeStore>(self, kObjectKindKeyframeStore), result,
                         args[0]->i64);
}
RValue* SetStoreKeyframes(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    if (auto* store = seqprop::As<IKeyframeStore>(self, kObjectKindKeyframeStore))
    {
        WriteKeyframes(store, args[0], args[1]->i64);
    }
    return result;
}

// ---- Tracks ------------------------------------------------------------------------------------

RValue* GetName(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceBaseTrack* t = AsTrack(self);
    if (!RefuseIndex(args[0]->i64) && t != nullptr)
    {
        // A track without a name reads as an empty string, so a script cannot tell it from a track
        // whose name was set to one.
        SetStringResult(result, t->hasName ? t->name.c_str() : "");
    }
    return result;
}
RValue* SetName(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceBaseTrack* t = AsTrack(self);
    if (!RefuseIndex(args[1]->i64) && t != nullptr)
    {
        t->name = GetArgString(args[0], 0);
        t->hasName = true;
        // Runs after the name is stored, because the function is given only the track and has to
        // find the new name there.
        SequenceTrack_SubTypeFromName(t);
    }
    return result;
}

RValue* GetTraits(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceBaseTrack* t = AsTrack(self);
    if (!RefuseIndex(args[0]->i64) && t != nullptr)
    {
        seqprop::SetInt32Result(result, t->traits);
    }
    return result;
}

RValue* GetTracks(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceBaseTrack* t = AsTrack(self);
    if (t == nullptr)
    {
        return result;
    }
    std::vector<CSequenceBaseTrack*> children;
    // Follows the sibling links, so the array has the order of the child list. SetTracks keeps
    // that same order, and a script can read the array, change it and write it back.
    for (CSequenceBaseTrack* c = t->children.first; c != nullptr; c = c->next)
    {
        children.push_back(c);
    }
    return ReadObjects(children, result, args[0]->i64);
}

// Works in two passes. The first checks the entries without touching the track, the second swaps
// the children. An error in the first pass therefore leaves the old children in place, which would
// be lost if the two were merged.
RValue* SetTracks(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceBaseTrack* t = AsTrack(self);
    if (t == nullptr)
    {
        return result;
    }
    if (args[1]->i64 != kNoArrayIndex)
    {
        ReportRuntimeError("Can't currently set an individual element of the tracks property");
        return result;
    }
    const RefDynamicArrayOfRValue* array = ArrayOf(args[0]);
    if (array == nullptr)
    {
        return result;
    }
    if (array->length > 0 && array->items == nullptr)
    {
        ReportRuntimeError("Invalid array passed to tracks property");
        return result;
    }
    std::vector<CSequenceBaseTrack*> tracks;
    for (int i = 0; i < array->length; ++i)
    {
        if (!IsObjectOfKind(&array->items[i], kObjectKindSequenceTrack))
        {
            ReportRuntimeError("Entry %d in array passed to tracks property is not a track", i);
            return result;
        }
        auto* child = static_cast<CSequenceBaseTrack*>(array->items[i].obj);
        // A track cannot hold itself or one of its parents, nor one track twice: the walks
        // below it would never end.
        if (t->IsSelfOrAncestor(child) ||
            std::find(tracks.begin(), tracks.end(), child) != tracks.end())
        {
            ReportRuntimeError("Entry %d in array passed to tracks property is not a track", i);
            return result;
        }
        tracks.push_back(child);
    }
    // Reads the head again on each round because Remove changes the list. The parent is cleared
    // here as well, so that a dropped track does not go on pointing to this one. A child that is
    // also in the new array is detached here and attached again below.
    while (CSequenceBaseTrack* old = t->children.first)
    {
        t->children.Remove(old);
        old->parent = nullptr;
    }
    // Children go in at the front, so the array is taken from its end.
    for (auto it = tracks.rbegin(); it != tracks.rend(); ++it)
    {
        // For the array [A, B, C] the calls run C, B, A, and the list ends up as A, B, C.
        t->AddChild(*it);
    }
    return result;
}

bool HasTag(const CSequenceBaseTrack* t, int32_t kind)
{
    return t->FindTag(kind) != nullptr;
}

// visible (kind 1) and enabled (kind 2): a trait present means false.
template <int32_t Kind>
RValue* GetTagFlag(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceBaseTrack* t = AsTrack(self);
    if (!RefuseIndex(args[0]->i64) && t != nullptr)
    {
        SetRealResult(result, HasTag(t, Kind) ? 0.0 : 1.0);
    }
    return result;
}
template <int32_t Kind>
RValue* SetTagFlag(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceBaseTrack* t = AsTrack(self);
    if (RefuseIndex(args[1]->i64) || t == nullptr)
    {
        return result;
    }
    const bool on = GetArgBool(args[0], 0);
    // Returns when the wanted state already holds, which also keeps a second tag of the same kind
    // from being set. Setting visible to false on an untagged track compares false with true, so
    // the tag is added; doing it again compares false with false and ends here.
    if (on == !HasTag(t, Kind))
    {
        return result;
    }
    if (on)
    {
        // HasTag was true on this path, which is why the entry is used without a null test. Its
        // value is deleted first, while the entry that points to it is still in the map.
        auto* entry = t->tags->Find(Kind);
        delete entry->value;
        t->tags->Remove(Kind);
    }
    else if constexpr (Kind == kTagInvisible)
    {
        t->SetTag(std::make_unique<TagInvisible>());
    }
    else
    {
        // Any Kind other than kTagInvisible lands here, so a third flag property would need a
        // branch of its own. SetTag receives the new tag as a unique_ptr and with it the
        // ownership.
        t->SetTag(std::make_unique<TagDisable>());
    }
    return result;
}

RValue* GetLinked(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceBaseTrack* t = AsTrack(self);
    if (!RefuseIndex(args[0]->i64) && t != nullptr)
    {
        // The flag is not stored but worked out from the same lookup that linkedTrack uses, so the
        // two properties cannot disagree.
        SetRealResult(result, SequenceTrack_GetLinkedTrack(t) != nullptr ? 1.0 : 0.0);
    }
    return result;
}
RValue* GetLinkedTrack(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceBaseTrack* t = AsTrack(self);
    if (!RefuseIndex(args[0]->i64) && t != nullptr)
    {
        SetObjectOrMinusOne(result, SequenceTrack_GetLinkedTrack(t));
    }
    return result;
}

RValue* GetTrackKeyframes(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceBaseTrack* t = AsTrack(self);
    return t != nullptr ? ReadKeyframes(SequenceTrack_GetKeyframeStore(t), result, args[0]->i64)
                        : result;
}
RValue* SetTrackKeyframes(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    if (CSequenceBaseTrack* t = AsTrack(self))
    {
        WriteKeyframes(SequenceTrack_GetKeyframeStore(t), args[0], args[1]->i64);
    }
    return result;
}

RValue* SetInterpolation(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    // A dynamic_cast is used instead of AsTrack because only parameter tracks have the field. It
    // gives null for other tracks and for a null self, and the write is then ignored.
    auto* t = dynamic_cast<CSequenceParameterTrack*>(self);
    if (RefuseIndex(args[1]->i64) || t == nullptr)
    {
        return result;
    }
    const int32_t mode = GetArgInt32(args[0], 0);
    // An unknown mode only prints to the console: the script runs on and the track keeps its old
    // mode. The message shows the value taken from the argument again, not the integer tested
    // here.
    if (mode != 0 && mode != 1)
    {
        GetDebugConsole().Output(
            "Trying to set interpolation property of track to out-of-bounds value %f\n",
            RealOf(args[0]));
        return result;
    }
    t->interpolation = mode;
    return result;
}

// mask (a clip-mask mask track) and subject (a clip-mask subject track) of a clip-mask track.
template <CSequenceBaseTrack* CSequenceClipMaskTrack::*Field>
RValue* GetClipPart(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* clip = dynamic_cast<CSequenceClipMaskTrack*>(self);
    if (!RefuseIndex(args[0]->i64) && clip != nullptr)
    {
        SetObjectOrMinusOne(result, clip->*Field);
    }
    return result;
}
template <CSequenceBaseTrack* CSequenceClipMaskTrack::*Field, int32_t Type>
RValue* SetClipPart(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* clip = dynamic_cast<CSequenceClipMaskTrack*>(self);
    if (RefuseIndex(args[1]->i64) || clip == nullptr)
    {
        return result;
    }
    // The object kind is tested before the cast, and the track type before the field is written. A
    // number such as -1 fails the first test and raises the error, so a part can be exchanged
    // through this property but not cleared.
    CSequenceBaseTrack* part = IsObjectOfKind(args[0], kObjectKindSequenceTrack)
                                   ? static_cast<CSequenceBaseTrack*>(args[0]->obj)
                                   : nullptr;
    if (part == nullptr || part->type != Type)
    {
        ReportRuntimeError(Type == kTrackClipMaskMask
                               ? "Attempting to set mask track to an invalid value"
                               : "Attempting to set subject track to an invalid value");
        return result;
    }
    clip->*Field = part;
    // Tells the garbage collector about the new reference from clip to part. It belongs with the
    // assignment above, and other code that stores an object in such a field needs it too.
    WriteBarrier(clip, part);
    return result;
}

// Builds a longer row table at compile time, the rows of a first and those of b after them.
// Parameter tracks get 10 + 1 = 11 rows and clip-mask tracks 10 + 2 = 12. Names are not compared,
// so a property listed in both inputs would appear twice.
template <size_t N, size_t M>
constexpr std::array<ClassPropertyRow, N + M> Join(const std::array<ClassPropertyRow, N>& a,
                                                   const std::array<ClassPropertyRow, M>& b)
{
    std::array<ClassPropertyRow, N + M> rows{};
    for (size_t i = 0; i < N; ++i)
    {
        rows[i] = a[i];
    }
    for (size_t i = 0; i < M; ++i)
    {
        rows[N + i] = b[i];
    }
    return rows;
}

// A null in third place means the property has no setter, as for type, subType, linked and
// linkedTrack. The row count is written out: a new row needs a higher number, and a number that is
// too high would leave empty rows at the end.
constexpr std::array<ClassPropertyRow, 10> kTrackRows = {{
    {"type", GetField<CSequenceBaseTrack, &CSequenceBaseTrack::type>, nullptr},
    {"name", GetName, SetName},
    {"subType", GetField<CSequenceBaseTrack, &CSequenceBaseTrack::subType>, nullptr},
    {"traits", GetTraits, SetField<CSequenceBaseTrack, &CSequenceBaseTrack::traits>},
    {"tracks", GetTracks, SetTracks},
    {"visible", GetTagFlag<kTagInvisible>, SetTagFlag<kTagInvisible>},
    {"enabled", GetTagFlag<kTagDisable>, SetTagFlag<kTagDisable>},
    {"linked", GetLinked, nullptr},
    {"linkedTrack", GetLinkedTrack, nullptr},
    {"keyframes", GetTrackKeyframes, SetTrackKeyframes},
}};
constexpr auto kParameterTrackRows = Join(
    kTrackRows, std::array<ClassPropertyRow, 1>{{
                    {"interpolation",
                     GetField<CSequenceParameterTrack, &CSequenceParameterTrack::interpolation>,
                     SetInterpolation},
                }});
// Each setter is given the field together with the track type it accepts, so a subject track is
// refused as mask and the other way round.
constexpr auto kClipMaskTrackRows =
    Join(kTrackRows, std::array<ClassPropertyRow, 2>{{
                         {"mask", GetClipPart<&CSequenceClipMaskTrack::mask>,
                          SetClipPart<&CSequenceClipMaskTrack::mask, kTrackClipMaskMask>},
                         {"subject", GetClipPart<&CSequenceClipMaskTrack::subject>,
                          SetClipPart<&CSequenceClipMaskTrack::subject, kTrackClipMaskSubject>},
                     }});

// ---- Keyframes ---------------------------------------------------------------------------------

RValue* GetChannels(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* k = seqprop::As<CKeyframeBase>(self, kObjectKindKeyframe);
    if (k == nullptr)
    {
        return result;
    }
    // The vector is a local one, so the sort below does not change the order of the keys in the
    // keyframe.
    std::vector<CTrackKeyBase*> keys = k->ChannelKeys();
    const int64_t index = args[0]->i64;
    // Only a read of the whole property is sorted by channel; keys with equal channels keep their
    // order. With keys for channels 2, 0, 1 the array comes out as 0, 1, 2, but a read with an
    // index passes on the order of ChannelKeys, where the first key is the one for channel 2.
    if (index == kNoArrayIndex)
    {
        std::stable_sort(
            keys.begin(), keys.end(),
            [](const CTrackKeyBase* a, const CTrackKeyBase* b) { return a->channel < b->channel; });
    }
    return ReadObjects(keys, result, index);
}

RValue* SetChannels(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* k = seqprop::As<CKeyframeBase>(self, kObjectKindKeyframe);
    if (k == nullptr)
    {
        return result;
    }
    if (args[1]->i64 != kNoArrayIndex)
    {
        ReportRuntimeError("Can't currently set an individual element of the channels property");
        return result;
    }
    const RefDynamicArrayOfRValue* array = ArrayOf(args[0]);
    if (array == nullptr)
    {
        return result;
    }
    if (array->length > 0 && array->items == nullptr)
    {
        ReportRuntimeError("Invalid array passed to channels property");
        return result;
    }
    std::vector<CTrackKeyBase*> keys;
    // Holds the index of the first refused entry, or -1 while there is none. Zero cannot stand for
    // "none", since entry 0 may be the bad one. A value of 0 or more also ends the loop.
    int32_t refused = -1;
    for (int i = 0; i < array->length && refused < 0; ++i)
    {
        if (IsObjectOfKind(&array->items[i], kObjectKindTrackKey))
        {
            keys.push_back(static_cast<CTrackKeyBase*>(array->items[i].obj));
        }
        else
        {
            refused = i;
        }
    }
    if (refused < 0)
    {
        // Reached only when the entries have all proved to be key data. ReplaceChannels can still
        // refuse one and then answers with its index, so both checks share the error below. For
        // key, key, string the loop sets 2 and this call is skipped.
        refused = k->ReplaceChannels(keys);
    }
    if (refused >= 0)
    {
        ReportRuntimeError(
            "Entry %d in array passed to channels property is not an keyframe "
            "channel",
            refused);
    }
    return result;
}

const ClassPropertyRow kKeyframeRows[] = {
    {"frame", GetField<CKeyframeBase, &CKeyframeBase::frame>,
     SetField<CKeyframeBase, &CKeyframeBase::frame>},
    {"length", GetField<CKeyframeBase, &CKeyframeBase::length>,
     SetField<CKeyframeBase, &CKeyframeBase::length>},
    {"stretch", GetField<CKeyframeBase, &CKeyframeBase::stretch>,
     SetField<CKeyframeBase, &CKeyframeBase::stretch>},
    {"disabled", GetField<CKeyframeBase, &CKeyframeBase::disabled>,
     SetField<CKeyframeBase, &CKeyframeBase::disabled>},
    {"channels", GetChannels, SetChannels},
};

}  // namespace

// The spans returned here and below refer to tables with static storage, so they stay valid for
// the whole run.
std::span<const ClassPropertyRow> TrackPropertyRows()
{
    return kTrackRows;
}
std::span<const ClassPropertyRow> ParameterTrackPropertyRows()
{
    return kParameterTrackRows;
}
std::span<const ClassPropertyRow> ClipMaskTrackPropertyRows()
{
    return kClipMaskTrackRows;
}
std::span<const ClassPropertyRow> KeyframePropertyRows()
{
    return kKeyframeRows;
}

// Puts the property on the one store object it is given, not on a class, so it has to be called
// for each store that should have it.
void KeyframeStore_AddKeyframesProperty(IKeyframeStore* store)
{
    const int32_t builtin = FindBuiltinVariable("keyframes");
    // Only a negative result means that no built-in variable has this name; 0 is a valid id.
    // Otherwise the name gets an ordinary variable id.
    const int32_t id = builtin >= 0 ? builtin : FindOrAddVariableId("keyframes");
    RValue* slot = store->FindOrAddSlot(id);
    slot->obj = CreatePropertyAccessor(nullptr, GetStoreKeyframes, SetStoreKeyframes);
    // The slot may have been found rather than added, so flags and kind are written too and
    // nothing of an earlier value remains.
    slot->flags = 0;
    slot->kind = kKindObject;
    WriteBarrier(store, slot->obj);
}

}  // namespace runner
