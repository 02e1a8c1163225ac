// Animation curves: named channels that map a position from 0 to 1 to a value.
//
// Each channel turns its control points into samples (one per point for linear channels, a
// centripetal Catmull-Rom spline for smooth ones, cubic bezier pieces with the points' handles
// for bezier ones) and evaluates by bisection over the samples. The samples are rebuilt only
// when a point changed, found through the change stamps.
//
// AnimCurveManager is the curve table: curves from the data file, curves embedded in tracks and
// curves made by game code, each pinned as a collector root while the table holds it.
//
// Thread: main thread (the Catmull-Rom scratch buffer is shared, so sampling is not
// re-entrant).
#pragma once

#include "Files/Code/ClassPrototype.h"
#include "Files/Sequence/SequenceBase.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner
{

class CCurvePoint : public CSequenceBaseClass
{
public:
    CCurvePoint();

    float posx = 0.0f;
    float value = 0.0f;
    float inHandleX = 0.0f;  // handles are offsets from the point
    float inHandleY = 0.0f;
    float outHandleX = 0.0f;
    float outHandleY = 0.0f;
};

struct CurveSample
{
    float x = 0.0f;
    float y = 0.0f;
};

enum CurveType : int32_t
{
    kCurveLinear = 0,
    kCurveSmooth = 1,
    kCurveBezier = 2,
};

class CAnimCurveChannel : public CSequenceBaseClass
{
public:
    CAnimCurveChannel();

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    // At the first point changed since the stamp: resample, and take the newest point stamp.
    void UpdateChangeStamp(int32_t since) override;

    std::string name;
    bool hasName = false;
    int32_t type = kCurveLinear;  // any other value samples as linear
    int32_t iterations = 16;
    std::vector<CCurvePoint*> points;  // ascending posx expected
    std::vector<CurveSample> samples;
};

class CAnimCurve : public CSequenceBaseClass
{
public:
    CAnimCurve();

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    void UpdateChangeStamp(int32_t since) override;
    // Leaves the curve table when still in it, then clears the weak references.
    void DetachWeakRefs() override;

    int32_t index = -1;
    std::string name;
    bool hasName = false;
    std::vector<CAnimCurveChannel*> channels;
    bool fromDataFile = false;
};

// The accessor rows of the three class prototypes.
std::span<const ClassPropertyRow> AnimCurvePropertyRows();
std::span<const ClassPropertyRow> AnimCurveChannelPropertyRows();
std::span<const ClassPropertyRow> CurvePointPropertyRows();

// Appends the channel's samples for its type.
void AnimCurve_SampleCatmullRom(CAnimCurveChannel& channel);
void AnimCurve_SampleBezier(CAnimCurveChannel& channel);
// Empties the samples and builds them again by type; the stamp rises to the newest point's.
void AnimCurveChannel_Resample(CAnimCurveChannel& channel);
// Whether the samples must be rebuilt: none yet, or a point changed since the channel's stamp
// (asked of the points at most once per counter value).
bool AnimCurveChannel_SamplesStale(CAnimCurveChannel& channel);
// The channel's value at position (clamped to 0..1). A channel without samples gives 0, one
// with a single sample gives its value; beyond the last sample the last value holds.
float AnimCurveChannel_Evaluate(CAnimCurveChannel& channel, float position);

// The curve table.
class AnimCurveManager
{
public:
    // A new empty curve in the first empty slot (the table doubles from 1 when full); its index
    // is the slot, and it becomes a collector root.
    static CAnimCurve* CreateCurve();
    static CAnimCurve* GetCurve(int32_t index);
    static bool Contains(const CAnimCurve* curve);
    // Empties the curve's slot and drops its root; nothing for null or a curve not in the table.
    static void FreeCurve(CAnimCurve* curve);
    // Empties the slot holding the curve without touching the curve's root.
    static bool Remove(const CAnimCurve* curve);
    // The index of the first curve in slot order whose name is exactly text, or -1.
    static int32_t FindByName(const char* text);
    // The curve's name, or null for a bad index, an empty slot or a curve without a name.
    static const char* GetName(int32_t index);
    static bool Exists(int32_t index);
    static int32_t Count();
    static int32_t Capacity();
    // Every curve loses its root; the table is emptied.
    static void Clear();
    // Empties the table without touching the curves (those of a previous data file).
    static void Forget();
};

}  // namespace runner
