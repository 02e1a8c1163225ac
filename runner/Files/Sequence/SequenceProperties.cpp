// The script properties of the Sequence object: the eleven accessor rows of its class
// prototype. Scalar properties refuse an index; "tracks" reads as an array or one element.
#include "Files/Sequence/Sequence.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/ClassPrototype.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Sequence/PropertyHelpers.h"
#include "Platform/Console.h"

#include <iterator>

namespace runner
{

namespace
{

using seqprop::RealOf;
using seqprop::RefuseIndex;
using seqprop::SetObject;

// Getters and setters here test the outcome for null and then hand back result untouched, so a
// self that is no sequence has no effect.
CSequence* AsSequence(VKObjectBase* self)
{
    return seqprop::As<CSequence>(self, kObjectKindSequence);
}

// ---- Scalars -----------------------------------------------------------------------------------

template <typename Read>
RValue* Getter(VKObjectBase* self, RValue* result, RValue** args, Read&& read)
{
    // A getter's only argument is the array index. A refused index returns before the sequence is
    // looked up, so result stays as the caller prepared it.
    if (RefuseIndex(args[0]->i64))
    {
        return result;
    }
    if (CSequence* s = AsSequence(self))
    {
        read(*s, result);
    }
    return result;
}

// Runs write on the sequence with the new value. write may return early to refuse the value; the
// field then keeps what it had, and the script gets no return value either way.
template <typename Write>
RValue* Setter(VKObjectBase* self, RValue* result, RValue** args, Write&& write)
{
    // A setter receives the value in args[0] and the index in args[1], one place later than in a
    // getter.
    if (RefuseIndex(args[1]->i64))
    {
        return result;
    }
    if (CSequence* s = AsSequence(self))
    {
        write(*s, args[0]);
    }
    return result;
}

RValue* GetName(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return Getter(self, result, args, [](CSequence& s, RValue* out) {
        SetStringResult(out, s.hasName ? s.name.c_str() : "");
    });
}
RValue* SetName(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return Setter(self, result, args, [](CSequence& s, const RValue* v) {
        s.name = GetArgString(v, 0);
        // GetName goes by this flag and not by the text, so without it a name stored here would
        // never be read back.
        s.hasName = true;
    });
}

RValue* GetLoopMode(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return Getter(self, result, args,
                  [](CSequence& s, RValue* out) { SetRealResult(out, s.loopmode); });
}
RValue* SetLoopMode(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return Setter(self, result, args, [](CSequence& s, const RValue* v) {
        const int32_t mode = GetArgInt32(v, 0);
        // A mode outside 0 to 2 is reported and dropped, not clamped: after setting 3 on a
        // sequence in mode 1 it still reads 1. Sequence_AdvanceHead can therefore count on a known
        // mode from scripts.
        if (mode < 0 || mode > 2)
        {
            GetDebugConsole().Output(
                "Trying to set loopmode property of sequence to out-of-bounds value %f\n",
                RealOf(v));
            return;
        }
        s.loopmode = mode;
    });
}

RValue* GetSpeedType(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return Getter(self, result, args,
                  [](CSequence& s, RValue* out) { SetRealResult(out, s.playbackSpeedType); });
}
RValue* SetSpeedType(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return Setter(self, result, args, [](CSequence& s, const RValue* v) {
        const int32_t type = GetArgInt32(v, 0);
        // 0 means playbackSpeed is per second and is divided by the frame rate when the head
        // moves; 1 means it is per game step and is used as it is.
        if (type != 0 && type != 1)
        {
            GetDebugConsole().Output(
                "Trying to set playbackSpeedType property of sequence to out-of-bounds value %f\n",
                RealOf(v));
            return;
        }
        s.playbackSpeedType = type;
    });
}

// The field is a template argument, so each instantiation is a plain function with the signature
// that the property table stores, and no lookup by name is needed at run time.
template <float CSequence::*Field>
RValue* GetFloat(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return Getter(self, result, args,
                  [](CSequence& s, RValue* out) { SetRealResult(out, s.*Field); });
}

// Stored as float; a floor of 0 for the fields that have one (length: negative values,
// volume: values not above 0).
template <float CSequence::*Field, int Floor>
RValue* SetFloat(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return Setter(self, result, args, [](CSequence& s, const RValue* v) {
        float value = static_cast<float>(RealOf(v));
        // 1 and 2 are the values of kFloorNegative and kFloorNotPositive, declared beside the
        // table below. The branch is chosen at compile time, so a change to those constants has to
        // be made here too.
        if constexpr (Floor == 1)
        {
            value = value < 0.0f ? 0.0f : value;
        }
        else if constexpr (Floor == 2)
        {
            // Testing for above 0 also turns a NaN into 0, since every comparison with NaN is
            // false: 0.25 is kept, while -0.5 and NaN are stored as 0.
            value = value > 0.0f ? value : 0.0f;
        }
        s.*Field = value;
    });
}

// ---- Keyframe stores ---------------------------------------------------------------------------

template <typename K>
void ReadKeyframes(CKeyFrameStore<K>* store, RValue* out)
{
    // A sequence without a store reads as -1, which a script can tell apart from the empty array
    // of a store that has no keyframes.
    if (store == nullptr)
    {
        SetRealResult(out, -1);
        return;
    }
    // The array is new on each read but its elements are the store's own keyframe objects. Editing
    // a keyframe changes the sequence; adding or removing array elements does not until the array
    // is assigned back.
    RefDynamicArrayOfRValue* array = NewArrayResult(out);
    // All slots must exist before the loop addresses them by position.
    array->Grow(static_cast<int>(store->keyframes.size()));
    for (size_t i = 0; i < store->keyframes.size(); ++i)
    {
        SetObject(array->ElementAt(static_cast<int>(i)), store->keyframes[i]);
        WriteBarrier(array, store->keyframes[i]);
    }
}

// Replaces the store's keyframes with the array's, in array order. Only keyframes of the
// store's own key kind are taken: a keyframe of another kind would be read as this one's.
template <typename K>
void WriteKeyframes(CKeyFrameStore<K>* store, const RValue* value, int64_t index)
{
    // Keyframes can only be replaced as a whole, so any real index is an error.
    if (index != kNoArrayIndex)
    {
        ReportRuntimeError("Can't currently set an individual element of the keyframes property");
        return;
    }
    if (store == nullptr)
    {
        ReportRuntimeError("Sequence data is corrupted");
        return;
    }
    // A value that is no array is ignored without an error, and the store keeps its keyframes.
    if (GetValueKind(value) != kKindArray || value->arr == nullptr)
    {
        return;
    }
    const RefDynamicArrayOfRValue* array = value->arr;
    // Collected apart from the store, so that a bad element found halfway leaves the store as it
    // was. With three elements of which the second is invalid, nothing is replaced.
    std::vector<Keyframe<K>*> keyframes;
    for (int i = 0; i < array->length; ++i)
    {
        const RValue* element = &array->items[i];
        // The kind test comes first because obj may only be read as an object once the value is
        // known to hold one. The cast then checks the key type, which the kind does not tell.
        auto* keyframe = IsObjectOfKind(element, kObjectKindKeyframe)
                             ? dynamic_cast<Keyframe<K>*>(element->obj)
                             : nullptr;
        if (keyframe == nullptr)
        {
            ReportRuntimeError(
                "Invalid value found in keyframe array passed to keyframes property");
            return;
        }
        keyframes.push_back(keyframe);
    }
    store->keyframes = std::move(keyframes);
    // The store has just gained these references, and the collector has to hear of each one.
    for (Keyframe<K>* keyframe : store->keyframes)
    {
        WriteBarrier(store, keyframe);
    }
}

RValue* GetMessages(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return Getter(self, result, args,
                  [](CSequence& s, RValue* out) { ReadKeyframes(s.messageEventKeyframes, out); });
}
RValue* SetMessages(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    // Does not go through Setter, because WriteKeyframes gives its own error for an index and so
    // needs to see it.
    if (CSequence* s = AsSequence(self))
    {
        WriteKeyframes(s->messageEventKeyframes, args[0], args[1]->i64);
    }
    return result;
}
RValue* GetMoments(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    return Getter(self, result, args,
                  [](CSequence& s, RValue* out) { ReadKeyframes(s.momentKeyframes, out); });
}
RValue* SetMoments(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    if (CSequence* s = AsSequence(self))
    {
        // The key type follows from the store's declaration, so the same code accepts only
        // keyframes that fit this store.
        WriteKeyframes(s->momentKeyframes, args[0], args[1]->i64);
    }
    return result;
}

// ---- Tracks ------------------------------------------------------------------------------------

RValue* GetTracks(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequence* s = AsSequence(self);
    if (s == nullptr)
    {
        return result;
    }
    // Reads the index itself instead of using Getter, since tracks is the one property here that
    // accepts one.
    const int64_t index = args[0]->i64;
    const int32_t count = s->tracks.Count();
    if (index == kNoArrayIndex)
    {
        RefDynamicArrayOfRValue* array = NewArrayResult(result);
        array->Grow(count);
        int i = 0;
        // Tracks form a linked list through next, and the array takes them in that order. The walk
        // yields as many tracks as Count gave, so the slots are filled exactly.
        for (CSequenceBaseTrack* t = s->tracks.first; t != nullptr; t = t->next)
        {
            SetObject(array->ElementAt(i++), t);
            WriteBarrier(array, t);
        }
        return result;
    }
    // Checked at 64 bits, before the index is narrowed for the message, so a huge index cannot
    // pass by truncation. With three tracks, 0 to 2 are accepted and 3 is refused.
    if (index < 0 || index >= count)
    {
        ReportRuntimeError("trying to access index %d from an array with %d elements",
                           static_cast<int>(index), count);
        return result;
    }
    CSequenceBaseTrack* t = s->tracks.first;
    // The range check above guarantees that next is not null before the walk ends. Index 0 takes
    // no step and returns the first track.
    for (int64_t i = 0; i < index; ++i)
    {
        t = t->next;
    }
    SetObject(result, t);
    return result;
}

// Works in two passes: the first checks the entire array, the second rebuilds the list. An invalid
// entry thus leaves the sequence with its old tracks.
RValue* SetTracks(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequence* s = AsSequence(self);
    if (s == nullptr)
    {
        return result;
    }
    if (args[1]->i64 != kNoArrayIndex)
    {
        ReportRuntimeError("Can't currently set an individual element of the tracks property");
        return result;
    }
    const RValue* value = args[0];
    if (GetValueKind(value) != kKindArray || value->arr == nullptr)
    {
        return result;
    }
    const RefDynamicArrayOfRValue* array = value->arr;
    // An array of length 0 may have no item storage. It passes this test and both loops, and
    // leaves the sequence with no tracks.
    if (array->length > 0 && array->items == nullptr)
    {
        ReportRuntimeError("Invalid array passed to tracks property");
        return result;
    }
    for (int i = 0; i < array->length; ++i)
    {
        const RValue* element = &array->items[i];
        // An object value holding a null pointer is allowed as a gap: it is exempt from the repeat
        // and kind tests and skipped when the list is built.
        const bool none = GetValueKind(element) == kKindObject && element->obj == nullptr;
        // One track twice would link to itself and the walks over the list would not end.
        bool repeated = false;
        // Compares with the earlier entries only, which have already passed the tests, so each
        // pair is looked at once: four tracks take six comparisons.
        for (int j = 0; !none && j < i; ++j)
        {
            repeated = repeated || array->items[j].obj == element->obj;
        }
        if (repeated || (!none && !IsObjectOfKind(element, kObjectKindSequenceTrack)))
        {
            ReportRuntimeError("Entry %d in array passed to tracks property is not a track", i);
            return result;
        }
    }
    // Must come after the checks, as the old list is lost here. Tracks that the array does not
    // name are no longer part of the sequence.
    s->tracks = TrackList{};
    for (int i = 0; i < array->length; ++i)
    {
        if (array->items[i].obj != nullptr)
        {
            // The cast needs no test of its own, since the first pass let through only tracks and
            // null objects.
            s->AddTrack(static_cast<CSequenceBaseTrack*>(array->items[i].obj));
        }
    }
    return result;
}

// Accepts every value, negative ones included, as an origin or a playback speed may need.
constexpr int kNoFloor = 0;
// Raises values below 0 to 0; used for the length.
constexpr int kFloorNegative = 1;
// Keeps only values above 0; used for the volume.
constexpr int kFloorNotPositive = 2;

// Each row gives the script name, the getter and the setter. Both functions of a float row must
// name the same member, or a script would read back another field than it wrote.
const ClassPropertyRow kSequenceProperties[] = {
    {"name", GetName, SetName},
    {"loopmode", GetLoopMode, SetLoopMode},
    {"playbackSpeed", GetFloat<&CSequence::playbackSpeed>,
     SetFloat<&CSequence::playbackSpeed, kNoFloor>},
    {"playbackSpeedType", GetSpeedType, SetSpeedType},
    {"length", GetFloat<&CSequence::length>, SetFloat<&CSequence::length, kFloorNegative>},
    {"xorigin", GetFloat<&CSequence::xorigin>, SetFloat<&CSequence::xorigin, kNoFloor>},
    {"yorigin", GetFloat<&CSequence::yorigin>, SetFloat<&CSequence::yorigin, kNoFloor>},
    {"volume", GetFloat<&CSequence::volume>, SetFloat<&CSequence::volume, kFloorNotPositive>},
    {"messageEventKeyframes", GetMessages, SetMessages},
    {"momentKeyframes", GetMoments, SetMoments},
    {"tracks", GetTracks, SetTracks},
};

}  // namespace

std::span<const ClassPropertyRow> SequencePropertyRows()
{
    // The span views a constant array with static storage, so it stays valid for the whole run and
    // the caller frees nothing.
    return kSequenceProperties;
}

}  // namespace runner
