// The script properties of animation curves, their channels and their points.
#include "Files/Sequence/AnimCurve.h"

#include "Files/Code/ClassPrototype.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Sequence/PropertyHelpers.h"

#include <vector>

namespace runner
{

namespace
{

using seqprop::RealOf;
using seqprop::RefuseIndex;
using seqprop::SetObject;

// Gives null when self is not a curve. The accessors below test for that and hand result back as
// they got it, so a property used on the wrong object changes nothing.
CAnimCurve* AsCurve(VKObjectBase* self)
{
    return seqprop::As<CAnimCurve>(self, kObjectKindAnimCurve);
}
CAnimCurveChannel* AsChannel(VKObjectBase* self)
{
    return seqprop::As<CAnimCurveChannel>(self, kObjectKindAnimCurveChannel);
}
CCurvePoint* AsPoint(VKObjectBase* self)
{
    return seqprop::As<CCurvePoint>(self, kObjectKindCurvePoint);
}

// An entry outside a curve's channels or a channel's points.
constexpr const char* kEntryOutside = "Trying to access entry %d in an array with %d elements";

// Replaces an object array property with the array's objects of the kind; false (nothing
// changed) when the value is refused or ignored.
template <typename T>
bool WriteList(std::vector<T*>& items, VKObjectBase* owner, const RValue* value, int64_t index,
               int32_t kind, const char* property, const char* entryError)
{
    // Lists are replaced whole. An assignment to one element arrives with its index and is refused
    // here, although reading one element is allowed.
    if (index != kNoArrayIndex)
    {
        ReportRuntimeError("Can't currently set an individual element of the %s property",
                           property);
        return false;
    }
    // A value that is not an array is dropped without an error. The false return keeps the setters
    // from marking a change.
    if (GetValueKind(value) != kKindArray || value->arr == nullptr)
    {
        return false;
    }
    const RefDynamicArrayOfRValue* array = value->arr;
    // Only a non-empty array needs its items: one of length 0 passes and empties the list.
    if (array->length > 0 && array->items == nullptr)
    {
        ReportRuntimeError("Invalid array passed to %s property", property);
        return false;
    }
    // The new list is built aside, so a bad entry leaves the old one whole. With three entries of
    // which the last is of the wrong kind, entry 2 is reported and items still holds what it held.
    std::vector<T*> replaced;
    for (int i = 0; i < array->length; ++i)
    {
        // This test is what makes the static_cast below valid, so T and kind have to name the same
        // class at every call. Duplicates and the array's order are kept.
        if (!IsObjectOfKind(&array->items[i], kind))
        {
            ReportRuntimeError(entryError, i);
            return false;
        }
        replaced.push_back(static_cast<T*>(array->items[i].obj));
    }
    items = std::move(replaced);
    // The owner now refers to objects it may not have held before, and the collector is told of
    // each one.
    for (T* item : items)
    {
        WriteBarrier(owner, item);
    }
    return true;
}

// ---- Curves ------------------------------------------------------------------------------------

RValue* GetCurveName(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CAnimCurve* c = AsCurve(self);
    // A getter finds the array index in args[0]. A setter has the value there and the index in
    // args[1].
    if (!RefuseIndex(args[0]->i64) && c != nullptr)
    {
        SetStringResult(result, c->hasName ? c->name.c_str() : "");
    }
    return result;
}
RValue* SetCurveName(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CAnimCurve* c = AsCurve(self);
    if (!RefuseIndex(args[1]->i64) && c != nullptr)
    {
        c->name = GetArgString(args[0], 0);
        // FindByName and GetName pass over a curve until this flag is set, whatever name holds.
        c->hasName = true;
        c->ChangedSince(c->changeStamp);
        c->MarkChanged();
    }
    return result;
}
RValue* GetChannels(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CAnimCurve* c = AsCurve(self);
    return c != nullptr ? seqprop::ReadObjects(c->channels, result, args[0]->i64, kEntryOutside)
                        : result;
}
RValue* SetChannels(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CAnimCurve* c = AsCurve(self);
    // The change is marked only once the list was really replaced; a refused array leaves the
    // stamps alone.
    if (c != nullptr &&
        WriteList(c->channels, c, args[0], args[1]->i64, kObjectKindAnimCurveChannel, "channels",
                  "Entry %d in array passed to channels property is not an animation curve "
                  "channel"))
    {
        c->ChangedSince(c->changeStamp);
        c->MarkChanged();
    }
    return result;
}

// ---- Channels ----------------------------------------------------------------------------------

RValue* GetChannelName(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CAnimCurveChannel* c = AsChannel(self);
    if (!RefuseIndex(args[0]->i64) && c != nullptr)
    {
        SetStringResult(result, c->hasName ? c->name.c_str() : "");
    }
    return result;
}
RValue* SetChannelName(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CAnimCurveChannel* c = AsChannel(self);
    if (!RefuseIndex(args[1]->i64) && c != nullptr)
    {
        c->name = GetArgString(args[0], 0);
        c->hasName = true;
        // Has to come before MarkChanged. Staleness is judged by points newer than the channel's
        // stamp, so raising the stamp first would hide an earlier point edit and leave old samples
        // in use.
        if (AnimCurveChannel_SamplesStale(*c))
        {
            AnimCurveChannel_Resample(*c);
        }
        c->MarkChanged();
    }
    return result;
}

// The field is a template argument, so one body serves both integer properties and each
// instantiation is a plain function that fits a property row.
template <int32_t CAnimCurveChannel::*Field>
RValue* GetChannelInt(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CAnimCurveChannel* c = AsChannel(self);
    if (!RefuseIndex(args[0]->i64) && c != nullptr)
    {
        SetRealResult(result, c->*Field);
    }
    return result;
}
// Any value is taken; the samples are emptied so that the next evaluation rebuilds them.
template <int32_t CAnimCurveChannel::*Field>
RValue* SetChannelInt(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CAnimCurveChannel* c = AsChannel(self);
    if (!RefuseIndex(args[1]->i64) && c != nullptr)
    {
        // Stored unclamped, since limits apply only when sampling. An iterations of 5000 reads
        // back as 5000 but samples as 1024 (2048 steps per bezier piece), and a type of 7 samples
        // as linear.
        c->*Field = GetArgInt32(args[0], 0);
        c->samples.clear();
        c->MarkChanged();
    }
    return result;
}
RValue* GetPoints(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CAnimCurveChannel* c = AsChannel(self);
    return c != nullptr ? seqprop::ReadObjects(c->points, result, args[0]->i64, kEntryOutside)
                        : result;
}
RValue* SetPoints(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CAnimCurveChannel* c = AsChannel(self);
    if (c != nullptr &&
        WriteList(c->points, c, args[0], args[1]->i64, kObjectKindCurvePoint, "points",
                  "Entry %d in array passed to points property is not a point"))
    {
        // Stamps alone would miss this change, because the new points may all be older than the
        // channel's stamp. Empty samples count as stale whatever the stamps say. The points are
        // not sorted here, while evaluation bisects on ascending posx.
        c->samples.clear();
        c->MarkChanged();
    }
    return result;
}

// ---- Points ------------------------------------------------------------------------------------

template <float CCurvePoint::*Field>
RValue* GetPointFloat(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CCurvePoint* p = AsPoint(self);
    if (!RefuseIndex(args[0]->i64) && p != nullptr)
    {
        SetRealResult(result, p->*Field);
    }
    return result;
}
template <float CCurvePoint::*Field>
RValue* SetPointFloat(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CCurvePoint* p = AsPoint(self);
    if (!RefuseIndex(args[1]->i64) && p != nullptr)
    {
        // Narrowed to float, so 0.1 reads back as roughly 0.100000001. A posx is neither clamped
        // nor moved to its place in the channel's order.
        p->*Field = static_cast<float>(RealOf(args[0]));
        // The point has no link to its channel. The channel notices the newer stamp when it next
        // checks its points, and resamples then.
        p->MarkChanged();
    }
    return result;
}

const ClassPropertyRow kCurveProperties[] = {
    {"name", GetCurveName, SetCurveName},
    {"channels", GetChannels, SetChannels},
};
const ClassPropertyRow kChannelProperties[] = {
    {"name", GetChannelName, SetChannelName},
    {"type", GetChannelInt<&CAnimCurveChannel::type>, SetChannelInt<&CAnimCurveChannel::type>},
    {"iterations", GetChannelInt<&CAnimCurveChannel::iterations>,
     SetChannelInt<&CAnimCurveChannel::iterations>},
    {"points", GetPoints, SetPoints},
};
// The handles have no row. While they stay 0, both control points of a bezier piece fall on its
// ends and the piece is a straight line.
const ClassPropertyRow kPointProperties[] = {
    {"posx", GetPointFloat<&CCurvePoint::posx>, SetPointFloat<&CCurvePoint::posx>},
    {"value", GetPointFloat<&CCurvePoint::value>, SetPointFloat<&CCurvePoint::value>},
};

}  // namespace

// The rows are static arrays, so the span stays valid after the return; the class constructors
// pass its pointer and size to InitClassPrototype.
std::span<const ClassPropertyRow> AnimCurvePropertyRows()
{
    return kCurveProperties;
}
std::span<const ClassPropertyRow> AnimCurveChannelPropertyRows()
{
    return kChannelProperties;
}
std::span<const ClassPropertyRow> CurvePointPropertyRows()
{
    return kPointProperties;
}

}  // namespace runner
