#include "Files/Sequence/TrackKeys.h"

#include "Files/Sequence/AnimCurve.h"

namespace runner
{

namespace
{

// The prototype cache slots of the key classes (see SequencePrototypeCache).
enum KeyPrototypeSlot : int32_t
{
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

void Setup(VKObjectBase* key, int32_t slot, const char* className, const char* prototypeName)
{
    key->InitClassPrototype(SequencePrototypeCache(slot), className, prototypeName, nullptr, 0);
}

}  // namespace

CTrackKeyBase::CTrackKeyBase()
{
    objectKind = kObjectKindTrackKey;
}

void CGraphicTrackKey::SetupProperties()
{
    Setup(this, kSlotGraphicKey, "SequenceGraphicKeyframeData",
          "SequenceGraphicKeyframeDataPrototype");
}

void CInstanceTrackKey::SetupProperties()
{
    Setup(this, kSlotInstanceKey, "SequenceInstanceKeyframeData",
          "SequenceInstanceKeyframeDataPrototype");
}

void CSequenceTrackKey::SetupProperties()
{
    Setup(this, kSlotSequenceKey, "SequenceSequenceKeyframeData",
          "SequenceSequenceKeyframeDataPrototype");
}

void CSpriteFramesTrackKey::SetupProperties()
{
    Setup(this, kSlotSpriteFramesKey, "SequenceSpriteFramesKeyframeData",
          "SequenceSpriteFramesKeyframeDataPrototype");
}

void CBoolTrackKey::SetupProperties()
{
    Setup(this, kSlotBoolKey, "SequenceBoolKeyframeData", "SequenceBoolKeyframeDataPrototype");
}

void CStringTrackKey::SetupProperties()
{
    Setup(this, kSlotStringKey, "SequenceStringKeyframeData",
          "SequenceStringKeyframeDataPrototype");
}

void CAudioTrackKey::SetupProperties()
{
    Setup(this, kSlotAudioKey, "SequenceAudioKeyframeData", "SequenceAudioKeyframeDataPrototype");
}

void CTextTrackKey::SetupProperties()
{
    Setup(this, kSlotTextKey, "SequenceTextKeyframeData", "SequenceTextKeyframeDataPrototype");
}

void CRealTrackKey::SetupProperties()
{
    Setup(this, kSlotRealKey, "SequenceRealKeyframeData", "SequenceRealKeyframeDataPrototype");
}

void CColorTrackKey::SetupProperties()
{
    Setup(this, kSlotColourKey, "SequenceColourKeyframeData",
          "SequenceColourKeyframeDataPrototype");
}

void CMessageEventKey::SetupProperties()
{
    Setup(this, kSlotMessageKey, "SequenceMessageEventKeyframeData",
          "SequenceMessageEventKeyframeDataPrototype");
}

CMomentEventKey::CMomentEventKey()
{
    SetupProperties();
    AddPropertyReal("event", -1.0, kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable);
}

void CMomentEventKey::SetupProperties()
{
    Setup(this, kSlotMomentKey, "SequenceKeyframeData", "SequenceKeyframeDataPrototype");
}

bool CCurveTrackKey::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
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
    return usesEmbeddedCurve != 0 ? embeddedCurve : AnimCurveManager::GetCurve(curve);
}

}  // namespace runner
