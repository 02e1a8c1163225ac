/*
 * Makes the key-data objects of sequence keyframes and ties them to their script classes.
 * TrackKey_CreateOfType picks the C++ class from the kind number; the base constructor then sets
 * the object kind, and the derived constructor calls its SetupProperties, which passes through
 * Setup to join the kind's property rows with a cached prototype. Real and colour keys also choose
 * between two curves and keep both alive while the collector marks.
 */
#include "Files/Sequence/TrackKeys.h"

#include "Files/Code/ClassPrototype.h"
#include "Files/Sequence/AnimCurve.h"

namespace runner
{

namespace
{

// The prototype cache slots of the key classes (see SequencePrototypeCache).
enum KeyPrototypeSlot : int32_t
{
    // Counts up without gaps to 21 for kSlotMomentKey. These are cache positions, not key kinds: a
    // graphic key has slot 10 but kind 1.
    kSlotGraphicKey = 10,
    kSlotInstanceKey,
    kSlotSequenceKey,
    kSlotSpriteFramesKey,
    kSlotBoolKey,
    kSlotStringKey,
    kSlotAudioKey,
    kSlotTextKey,
    kSlotRealKey,
    kSlotColourKey,
    kSlotMessageKey,
    kSlotMomentKey,
};

// The slot picks the cached prototype and the kind picks the property rows, so the two must belong
// to the same class; a slot used by two classes would make them share one cache entry.
void Setup(VKObjectBase* key, int32_t slot, int32_t kind, const char* className,
           const char* prototypeName)
{
    const std::span<const ClassPropertyRow> rows = TrackKeyPropertyRows(kind);
    InitClassPrototype(key, SequencePrototypeCache(slot), className, prototypeName, rows.data(),
                       static_cast<int>(rows.size()));
}

}  // namespace

CTrackKeyBase::CTrackKeyBase()
{
    // All key classes share this object kind, so a test for it, as in the channels property, does
    // not tell one key class from another.
    objectKind = kObjectKindTrackKey;
}

// Runs from the class's own constructor, because a virtual call made in the base constructor would
// not reach this override.
void CGraphicTrackKey::SetupProperties()
{
    Setup(this, kSlotGraphicKey, kKeyKindGraphic, "SequenceGraphicKeyframeData",
          "SequenceGraphicKeyframeDataPrototype");
}

void CInstanceTrackKey::SetupProperties()
{
    Setup(this, kSlotInstanceKey, kKeyKindInstance, "SequenceInstanceKeyframeData",
          "SequenceInstanceKeyframeDataPrototype");
}

void CSequenceTrackKey::SetupProperties()
{
    Setup(this, kSlotSequenceKey, kKeyKindSequence, "SequenceSequenceKeyframeData",
          "SequenceSequenceKeyframeDataPrototype");
}

void CSpriteFramesTrackKey::SetupProperties()
{
    Setup(this, kSlotSpriteFramesKey, kKeyKindSpriteFrames, "SequenceSpriteFramesKeyframeData",
          "SequenceSpriteFramesKeyframeDataPrototype");
}

void CBoolTrackKey::SetupProperties()
{
    Setup(this, kSlotBoolKey, kKeyKindBool, "SequenceBoolKeyframeData",
          "SequenceBoolKeyframeDataPrototype");
}

void CStringTrackKey::SetupProperties()
{
    Setup(this, kSlotStringKey, kKeyKindString, "SequenceStringKeyframeData",
          "SequenceStringKeyframeDataPrototype");
}

void CAudioTrackKey::SetupProperties()
{
    Setup(this, kSlotAudioKey, kKeyKindAudio, "SequenceAudioKeyframeData",
          "SequenceAudioKeyframeDataPrototype");
}

void CTextTrackKey::SetupProperties()
{
    Setup(this, kSlotTextKey, kKeyKindText, "SequenceTextKeyframeData",
          "SequenceTextKeyframeDataPrototype");
}

void CRealTrackKey::SetupProperties()
{
    Setup(this, kSlotRealKey, kKeyKindReal, "SequenceRealKeyframeData",
          "SequenceRealKeyframeDataPrototype");
}

void CColorTrackKey::SetupProperties()
{
    Setup(this, kSlotColourKey, kKeyKindColour, "SequenceColourKeyframeData",
          "SequenceColourKeyframeDataPrototype");
}

void CMessageEventKey::SetupProperties()
{
    Setup(this, kSlotMessageKey, kKeyKindMessage, "SequenceMessageEventKeyframeData",
          "SequenceMessageEventKeyframeDataPrototype");
}

CMomentEventKey::CMomentEventKey()
{
    SetupProperties();
    // The accessor rows of this kind hold "channel" alone, so "event" is added to the object
    // itself.
    AddPropertyReal("event", -1.0, kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable);
}

void CMomentEventKey::SetupProperties()
{
    Setup(this, kSlotMomentKey, kKeyKindMoment, "SequenceKeyframeData",
          "SequenceKeyframeDataPrototype");
}

CTrackKeyBase* TrackKey_CreateOfType(int32_t kind)
{
    switch (kind)
    {
        case kKeyKindGraphic:
            return new CGraphicTrackKey();
        case kKeyKindAudio:
            return new CAudioTrackKey();
        case kKeyKindReal:
            return new CRealTrackKey();
        case kKeyKindColour:
            return new CColorTrackKey();
        case kKeyKindBool:
            return new CBoolTrackKey();
        case kKeyKindString:
            return new CStringTrackKey();
        case kKeyKindSequence:
            return new CSequenceTrackKey();
        case kKeyKindSpriteFrames:
            return new CSpriteFramesTrackKey();
        case kKeyKindInstance:
            return new CInstanceTrackKey();
        case kKeyKindMessage:
            return new CMessageEventKey();
        case kKeyKindMoment:
            return new CMomentEventKey();
        case kKeyKindText:
            return new CTextTrackKey();
        // Numbers without a key class, such as 8 to 12, end here, so a caller has to test for
        // null.
        default:
            return nullptr;
    }
}

bool CCurveTrackKey::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    // Both curves are pushed whatever usesEmbeddedCurve says, so a key switched from one to the
    // other later still finds its curve.
    if (CAnimCurve* named = AnimCurveManager::GetCurve(curve))
    {
        named->PushMarkStack(false);
    }
    if (embeddedCurve != nullptr)
    {
        embeddedCurve->PushMarkStack(false);
    }
    return true;
}

CAnimCurve* CCurveTrackKey::Curve() const
{
    // There is no fallback: with usesEmbeddedCurve 1 and embeddedCurve null the result is null,
    // even when curve names an entry of the table.
    return usesEmbeddedCurve != 0 ? embeddedCurve : AnimCurveManager::GetCurve(curve);
}

}  // namespace runner
