// The script properties of the key data of keyframes: "channel" on every class, then the
// fields of each key kind. Writes change the data the next evaluation reads; a value or colour
// written to a real or colour key replaces the curve it followed.
#include "Files/Code/ClassPrototype.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/PropertyHelpers.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/TrackKeys.h"

#include <array>
#include <cmath>

namespace runner
{

namespace
{

using seqprop::ArrayOf;
using seqprop::GetField;
using seqprop::RealOf;
using seqprop::RefuseIndex;
using seqprop::SetField;
using seqprop::SetObjectOrMinusOne;

// ---- Strings -----------------------------------------------------------------------------------

template <typename T, std::string T::*Text, bool T::*Has>
RValue* GetText(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    // dynamic_cast yields null for a null self or a key of another class, and the result is then
    // left alone. The Has flag, not the text, decides whether the stored string is given out.
    T* key = dynamic_cast<T*>(self);
    if (!RefuseIndex(args[0]->i64) && key != nullptr)
    {
        SetStringResult(result, key->*Has ? (key->*Text).c_str() : "");
    }
    return result;
}
template <typename T, std::string T::*Text, bool T::*Has>
RValue* SetText(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    T* key = dynamic_cast<T*>(self);
    if (!RefuseIndex(args[1]->i64) && key != nullptr)
    {
        // The text is copied into the key and does not depend on the script value afterwards. The
        // flag is set whatever the text is, and this setter never clears it.
        key->*Text = GetArgString(args[0], 0);
        key->*Has = true;
    }
    return result;
}

// ---- Text alignment ----------------------------------------------------------------------------

RValue* GetAlignH(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CTextTrackKey*>(self);
    if (!RefuseIndex(args[0]->i64) && key != nullptr)
    {
        // alignment packs both values, horizontal in bits 0-7 and vertical from bit 8 up: 0x0201
        // reads as 1 here and as 2 in GetAlignV.
        seqprop::SetInt32Result(result, key->alignment & 0xFF);
    }
    return result;
}
RValue* SetAlignH(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CTextTrackKey*>(self);
    if (!RefuseIndex(args[1]->i64) && key != nullptr)
    {
        // Everything above the low byte is kept, so the vertical part survives: writing 2 over
        // 0x0101 gives 0x0102.
        key->alignment = (key->alignment & ~0xFF) | (GetArgInt32(args[0], 0) & 0xFF);
    }
    return result;
}
RValue* GetAlignV(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CTextTrackKey*>(self);
    if (!RefuseIndex(args[0]->i64) && key != nullptr)
    {
        seqprop::SetInt32Result(result, key->alignment >> 8);
    }
    return result;
}
RValue* SetAlignV(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CTextTrackKey*>(self);
    if (!RefuseIndex(args[1]->i64) && key != nullptr)
    {
        // Only the horizontal byte is kept from the old value, so writing 2 over 0x0001 gives
        // 0x0201. The mask before the shift keeps a large input inside its byte: 258 is stored as
        // 2.
        key->alignment = (key->alignment & 0xFF) | ((GetArgInt32(args[0], 0) & 0xFF) << 8);
    }
    return result;
}

// ---- Sequence keys -----------------------------------------------------------------------------

RValue* GetSequence(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CSequenceTrackKey*>(self);
    if (!RefuseIndex(args[0]->i64) && key != nullptr)
    {
        SetObjectOrMinusOne(result, SequenceManager::GetSequence(key->sequence));
    }
    return result;
}
RValue* SetSequence(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CSequenceTrackKey*>(self);
    if (RefuseIndex(args[1]->i64) || key == nullptr)
    {
        return result;
    }
    const RValue* value = args[0];
    // A string or an object of another kind leaves -1 in place, which then goes through the same
    // lookup as any number. The index of a sequence object has to pass that lookup too.
    int32_t index = -1;
    if (IsObjectOfKind(value, kObjectKindSequence))
    {
        index = static_cast<CSequence*>(value->obj)->index;
    }
    else if (GetValueKind(value) != kKindObject && GetValueKind(value) != kKindString)
    {
        index = GetArgInt32(value, 0);
    }
    // The lookup comes before the store, so a refused value keeps the old sequence. An instance's
    // sequence property only logs a refusal; here it is a runtime error.
    if (SequenceManager::GetSequence(index) == nullptr)
    {
        ReportRuntimeError("Invalid sequence passed to sequence property of keyframe channel");
        return result;
    }
    key->sequence = index;
    return result;
}

// ---- Message keys ------------------------------------------------------------------------------

RValue* GetEvents(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CMessageEventKey*>(self);
    if (key == nullptr)
    {
        return result;
    }
    const int64_t index = args[0]->i64;
    const auto count = static_cast<int32_t>(key->events.size());
    auto text = [&](size_t i) {
        // eventPresent may be shorter than events. Entries past its end count as present, and the
        // size test keeps the read in range.
        return i < key->eventPresent.size() && !key->eventPresent[i] ? "" : key->events[i].c_str();
    };
    if (index == kNoArrayIndex)
    {
        RefDynamicArrayOfRValue* array = NewArrayResult(result);
        array->Grow(count);
        for (int32_t i = 0; i < count; ++i)
        {
            SetStringResult(array->ElementAt(i), text(static_cast<size_t>(i)));
        }
        return result;
    }
    if (index < 0 || index >= count)
    {
        ReportRuntimeError("Trying to access entry %d in an array with %d elements",
                           static_cast<int>(index), count);
        return result;
    }
    SetStringResult(result, text(static_cast<size_t>(index)));
    return result;
}

// Replaces the whole list or nothing. An array of length 0 clears the list, even when its items
// pointer is null.
RValue* SetEvents(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CMessageEventKey*>(self);
    if (key == nullptr)
    {
        return result;
    }
    if (args[1]->i64 != kNoArrayIndex)
    {
        ReportRuntimeError("Can't currently set an individual element of the events property");
        return result;
    }
    const RefDynamicArrayOfRValue* array = ArrayOf(args[0]);
    if (array == nullptr)
    {
        return result;
    }
    if (array->length > 0 && array->items == nullptr)
    {
        ReportRuntimeError("Invalid array passed to events property");
        return result;
    }
    // The new list is built apart from the key, so a bad entry leaves the old list whole: for
    // ["a", 5], entry 1 is reported and the copied "a" is dropped.
    std::vector<std::string> events;
    for (int i = 0; i < array->length; ++i)
    {
        if (GetValueKind(&array->items[i]) != kKindString)
        {
            ReportRuntimeError("Entry %d in array passed to events property is not a string", i);
            return result;
        }
        events.emplace_back(GetValueString(&array->items[i]));
    }
    key->events = std::move(events);
    // Has to follow the move, as it takes the size of the new list. Each entry then counts as
    // present, and both vectors have the same length.
    key->eventPresent.assign(key->events.size(), true);
    return result;
}

// ---- Real and colour keys ----------------------------------------------------------------------

void DropCurve(CCurveTrackKey* key)
{
    // GetCurve reads these three fields, so they are cleared together; otherwise the index or the
    // pointer could still name the old curve. The embedded curve is let go here, not deleted.
    key->usesEmbeddedCurve = 0;
    key->curve = -1;
    key->embeddedCurve = nullptr;
}

RValue* SetRealValue(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CRealTrackKey*>(self);
    if (!RefuseIndex(args[1]->i64) && key != nullptr)
    {
        // The getter of this property reads the same field, so while a curve is set it gives the
        // stored number, not a point on the curve.
        key->value = static_cast<float>(RealOf(args[0]));
        DropCurve(key);
    }
    return result;
}

// [alpha, red, green, blue], each byte of the word / 255 (red in bits 0-7, alpha in 24-31).
void ColourParts(uint32_t word, double out[4])
{
    // For example, 0xFF007FFF gives [1, 1, 0.498, 0]: alpha 255, red 255, green 127, blue 0.
    out[0] = static_cast<double>((word >> 24) & 0xFFu) / 255.0;
    out[1] = static_cast<double>(word & 0xFFu) / 255.0;
    out[2] = static_cast<double>((word >> 8) & 0xFFu) / 255.0;
    out[3] = static_cast<double>((word >> 16) & 0xFFu) / 255.0;
}

RValue* GetColour(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CColorTrackKey*>(self);
    if (key == nullptr)
    {
        return result;
    }
    double parts[4] = {};
    ColourParts(static_cast<uint32_t>(key->colour), parts);
    // Whole and indexed reads share one order here, so index 0 is alpha. The colours of evaluation
    // nodes differ: there an index follows R, G, B, A.
    return seqprop::ReadNumbers(parts, 4, result, args[0]->i64,
                                "trying to access index %d from an array with 4 elements");
}

RValue* SetColour(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CColorTrackKey*>(self);
    if (key == nullptr)
    {
        return result;
    }
    const RValue* value = args[0];
    if (args[1]->i64 != kNoArrayIndex)
    {
        ReportRuntimeError("Invalid array passed to color property");
        return result;
    }
    if (GetValueKind(value) != kKindArray)
    {
        // A number is taken as the packed word itself, without conversion.
        key->colour = GetArgInt32(value, 0);
        DropCurve(key);
        return result;
    }
    const RefDynamicArrayOfRValue* array = value->arr;
    if (array == nullptr || array->items == nullptr || array->length != 4)
    {
        ReportRuntimeError("Invalid array passed to color property");
        return result;
    }
    auto byte = [&](int i) {
        // Truncates and does not round: 0.5 * 255 = 127.5 gives 127. The step through int64_t
        // keeps a negative product defined, and the mask makes input outside 0 to 1 wrap instead
        // of clamp: 2 gives 510, then 254.
        const double scaled = std::trunc(RealOf(&array->items[i]) * 255.0);
        return static_cast<uint32_t>(static_cast<int64_t>(scaled)) & 0xFFu;
    };
    // From the top byte down the word holds alpha, blue, green, red, the layout ColourParts reads:
    // [1, 1, 0.5, 0] gives 0xFF007FFF.
    const uint32_t word = byte(0) << 24 | byte(3) << 16 | byte(2) << 8 | byte(1);
    key->colour = static_cast<int32_t>(word);
    DropCurve(key);
    return result;
}

RValue* GetCurve(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CCurveTrackKey*>(self);
    if (!RefuseIndex(args[0]->i64) && key != nullptr)
    {
        // The embedded curve wins only when both the flag and the pointer are set. Otherwise the
        // index is looked up, which is -1 after DropCurve.
        CAnimCurve* curve = key->usesEmbeddedCurve != 0 && key->embeddedCurve != nullptr
                                ? key->embeddedCurve
                                : AnimCurveManager::GetCurve(key->curve);
        SetObjectOrMinusOne(result, curve);
    }
    return result;
}

RValue* SetCurve(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    auto* key = dynamic_cast<CCurveTrackKey*>(self);
    if (RefuseIndex(args[1]->i64) || key == nullptr)
    {
        return result;
    }
    const RValue* value = args[0];
    // Strings, objects of another kind and numbers the lookup does not find all end as null, so
    // the single test below refuses them before the key is changed.
    CAnimCurve* curve = nullptr;
    if (IsObjectOfKind(value, kObjectKindAnimCurve))
    {
        curve = static_cast<CAnimCurve*>(value->obj);
    }
    else if (GetValueKind(value) != kKindObject && GetValueKind(value) != kKindString)
    {
        curve = AnimCurveManager::GetCurve(GetArgInt32(value, 0));
    }
    if (curve == nullptr)
    {
        ReportRuntimeError("Invalid curve passed to curve property of keyframe channel");
        return result;
    }
    // A curve outside the table belongs to the key; one in the table is named by its index.
    if (AnimCurveManager::GetCurve(curve->index) == curve)
    {
        // The table test compares objects, not just indices: a curve with index 3, while the table
        // holds a different curve under 3, takes the other branch. Both branches write all three
        // fields, so only one source stays in force.
        key->usesEmbeddedCurve = 0;
        key->curve = curve->index;
        key->embeddedCurve = nullptr;
    }
    else
    {
        key->usesEmbeddedCurve = 1;
        key->curve = -1;
        key->embeddedCurve = curve;
    }
    // Tells the garbage collector of the key's new reference. An embedded curve may be reachable
    // only through the key, and without the barrier the collector could miss it.
    WriteBarrier(key, curve);
    return result;
}

// ---- Rows --------------------------------------------------------------------------------------

constexpr ClassPropertyRow kChannelRow = {"channel",
                                          GetField<CTrackKeyBase, &CTrackKeyBase::channel>,
                                          SetField<CTrackKeyBase, &CTrackKeyBase::channel>};

// Field is auto, so members of different types fit. Use it only where a write has no further
// effect; a field that must also drop a curve or set a Has flag needs its own setter.
template <typename T, auto Field>
constexpr ClassPropertyRow Row(const char* name)
{
    return {name, GetField<T, Field>, SetField<T, Field>};
}

constexpr ClassPropertyRow kBaseRows[] = {kChannelRow};
constexpr ClassPropertyRow kAudioRows[] = {
    kChannelRow,
    Row<CAudioTrackKey, &CAudioTrackKey::soundIndex>("soundIndex"),
    Row<CAudioTrackKey, &CAudioTrackKey::emitterIndex>("emitterIndex"),
    Row<CAudioTrackKey, &CAudioTrackKey::playbackMode>("playbackMode"),
};
constexpr ClassPropertyRow kBoolRows[] = {kChannelRow,
                                          Row<CBoolTrackKey, &CBoolTrackKey::value>("value")};
constexpr ClassPropertyRow kColourRows[] = {
    kChannelRow,
    {"color", GetColour, SetColour},
    {"colour", GetColour, SetColour},
    {"curve", GetCurve, SetCurve},
};
constexpr ClassPropertyRow kGraphicRows[] = {
    kChannelRow, Row<CGraphicTrackKey, &CGraphicTrackKey::spriteIndex>("spriteIndex")};
constexpr ClassPropertyRow kInstanceRows[] = {
    kChannelRow, Row<CInstanceTrackKey, &CInstanceTrackKey::objectIndex>("objectIndex")};
constexpr ClassPropertyRow kMessageRows[] = {kChannelRow, {"events", GetEvents, SetEvents}};
constexpr ClassPropertyRow kRealRows[] = {
    kChannelRow,
    {"value", GetField<CRealTrackKey, &CRealTrackKey::value>, SetRealValue},
    {"curve", GetCurve, SetCurve},
};
constexpr ClassPropertyRow kSequenceRows[] = {kChannelRow, {"sequence", GetSequence, SetSequence}};
constexpr ClassPropertyRow kSpriteFramesRows[] = {
    kChannelRow, Row<CSpriteFramesTrackKey, &CSpriteFramesTrackKey::imageIndex>("imageIndex")};
constexpr ClassPropertyRow kStringRows[] = {
    kChannelRow,
    {"value", GetText<CStringTrackKey, &CStringTrackKey::value, &CStringTrackKey::hasValue>,
     SetText<CStringTrackKey, &CStringTrackKey::value, &CStringTrackKey::hasValue>},
};
// alignmentV and alignmentH are parts of one field, so they need their masking functions and
// cannot use Row.
constexpr ClassPropertyRow kTextRows[] = {
    kChannelRow,
    {"text", GetText<CTextTrackKey, &CTextTrackKey::text, &CTextTrackKey::hasText>,
     SetText<CTextTrackKey, &CTextTrackKey::text, &CTextTrackKey::hasText>},
    Row<CTextTrackKey, &CTextTrackKey::wrap>("wrap"),
    {"alignmentV", GetAlignV, SetAlignV},
    {"alignmentH", GetAlignH, SetAlignH},
    Row<CTextTrackKey, &CTextTrackKey::fontIndex>("fontIndex"),
};

}  // namespace

// Each table begins with kChannelRow, and a kind without a case gets kBaseRows, so channel is
// there for every kind. A new key kind needs both a table and a case here, or it offers channel
// alone. The spans view static arrays and stay valid.
std::span<const ClassPropertyRow> TrackKeyPropertyRows(int32_t kind)
{
    switch (kind)
    {
        case kKeyKindAudio:
            return kAudioRows;
        case kKeyKindBool:
            return kBoolRows;
        case kKeyKindColour:
            return kColourRows;
        case kKeyKindGraphic:
            return kGraphicRows;
        case kKeyKindInstance:
            return kInstanceRows;
        case kKeyKindMessage:
            return kMessageRows;
        case kKeyKindReal:
            return kRealRows;
        case kKeyKindSequence:
            return kSequenceRows;
        case kKeyKindSpriteFrames:
            return kSpriteFramesRows;
        case kKeyKindString:
            return kStringRows;
        case kKeyKindText:
            return kTextRows;
        default:
            return kBaseRows;
    }
}

}  // namespace runner
