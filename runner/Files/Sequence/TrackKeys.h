// The key data of sequence keyframes: one object per channel of a keyframe, of one of the 12
// key kinds. Each kind is a script object of kind 16 with its own script class; every class
// starts its properties with "channel".
//
// Strings are owned copies. A real or colour key names a curve of the curve table by index, or
// holds a curve of its own (embeddedCurve); usesEmbeddedCurve chooses which one applies.
//
// Thread: main thread.
#pragma once

#include "Files/Code/ClassPrototype.h"
#include "Files/Sequence/SequenceBase.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner
{

class CAnimCurve;

class CTrackKeyBase : public CSequenceBaseClass
{
public:
    CTrackKeyBase();
    // Gives the object its script class and prototype.
    virtual void SetupProperties() = 0;

    int32_t channel = -1;
};

class CGraphicTrackKey : public CTrackKeyBase
{
public:
    CGraphicTrackKey() { SetupProperties(); }
    void SetupProperties() override;
    int32_t spriteIndex = -1;
};

class CInstanceTrackKey : public CTrackKeyBase
{
public:
    CInstanceTrackKey() { SetupProperties(); }
    void SetupProperties() override;
    int32_t objectIndex = -1;
};

class CSequenceTrackKey : public CTrackKeyBase
{
public:
    CSequenceTrackKey() { SetupProperties(); }
    void SetupProperties() override;
    int32_t sequence = -1;
};

class CSpriteFramesTrackKey : public CTrackKeyBase
{
public:
    CSpriteFramesTrackKey() { SetupProperties(); }
    void SetupProperties() override;
    int32_t imageIndex = 0;
};

class CBoolTrackKey : public CTrackKeyBase
{
public:
    CBoolTrackKey() { SetupProperties(); }
    void SetupProperties() override;
    bool value = false;
};

class CStringTrackKey : public CTrackKeyBase
{
public:
    CStringTrackKey() { SetupProperties(); }
    void SetupProperties() override;
    std::string value;
    bool hasValue = false;  // false for a key without a string
};

class CAudioTrackKey : public CTrackKeyBase
{
public:
    CAudioTrackKey() { SetupProperties(); }
    void SetupProperties() override;
    int32_t soundIndex = -1;
    int32_t emitterIndex = -1;
    int32_t playbackMode = 0;
};

class CTextTrackKey : public CTrackKeyBase
{
public:
    CTextTrackKey() { SetupProperties(); }
    void SetupProperties() override;
    std::string text;
    bool hasText = false;
    bool wrap = false;
    int32_t alignment = 0;  // bits 0-7 horizontal, bits 8-15 vertical
    int32_t fontIndex = -1;
};

// The shared part of real and colour keys: a curve by index or an embedded one.
class CCurveTrackKey : public CTrackKeyBase
{
public:
    // Keeps the named curve of the curve table and the embedded curve alive.
    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    // The curve that applies: the embedded one when chosen, else the table's (null for none).
    CAnimCurve* Curve() const;

    int32_t usesEmbeddedCurve = 0;
    int32_t curve = -1;
    CAnimCurve* embeddedCurve = nullptr;
};

class CRealTrackKey : public CCurveTrackKey
{
public:
    CRealTrackKey() { SetupProperties(); }
    void SetupProperties() override;
    float value = 0.0f;
};

class CColorTrackKey : public CCurveTrackKey
{
public:
    CColorTrackKey() { SetupProperties(); }
    void SetupProperties() override;
    int32_t colour = -1;  // 0xFFFFFFFF: red in bits 0-7, alpha in bits 24-31
};

class CMessageEventKey : public CTrackKeyBase
{
public:
    CMessageEventKey() { SetupProperties(); }
    void SetupProperties() override;
    std::vector<std::string> events;
    std::vector<bool> eventPresent;  // false for an entry without text
};

class CMomentEventKey : public CTrackKeyBase
{
public:
    // Also adds the plain property "event" holding -1 (no function).
    CMomentEventKey();
    void SetupProperties() override;
    std::string event;  // the function's name until the events are prepared
    bool hasEvent = false;
};

// The key kinds: the numbers of the track kinds with keys, and the two event kinds.
enum TrackKeyKind : int32_t
{
    kKeyKindGraphic = 1,
    kKeyKindAudio = 2,
    kKeyKindReal = 3,
    kKeyKindColour = 4,
    kKeyKindBool = 5,
    kKeyKindString = 6,
    kKeyKindSequence = 7,
    kKeyKindSpriteFrames = 13,
    kKeyKindInstance = 14,
    kKeyKindMessage = 15,
    kKeyKindMoment = 16,
    kKeyKindText = 17,
};

// New key data of a key kind (those of Keyframe_CreateOfType), or null for other numbers.
CTrackKeyBase* TrackKey_CreateOfType(int32_t kind);
// The accessor rows of the key-data class of a key kind; "channel" alone for the moment kind
// and any other number (KeyDataProperties.cpp).
std::span<const ClassPropertyRow> TrackKeyPropertyRows(int32_t kind);

}  // namespace runner
