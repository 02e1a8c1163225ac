// CSequenceBaseClass: the base of every sequence object (sequences, tracks, keyframe stores,
// keyframes, key data, animation curves, their channels and points), and the change stamps
// that tell caches when to rebuild.
//
// Every sequence object is a script object under the collector: the managers pin the sequences
// and curves they hold as roots, and everything else lives while it is reachable. No sequence
// object deletes another one; the collector frees each dead object on its own.
//
// SequenceChangeCounter is one global counter (1 at start-up) that only grows. A new object and
// every change take the current value as their stamp and advance the counter, so a newer stamp
// always means a later change. Containers refresh their stamp from their children at most once
// per counter value (ChangedSince).
//
// Thread: main thread, except FreeContentsOnGCThread.
#pragma once

#include "Files/Code/VKObjectBase.h"

#include <cstdint>

namespace runner
{

// The object kinds of the sequence classes.
constexpr int32_t kObjectKindSequence = 8;
constexpr int32_t kObjectKindSequenceInstance = 9;
constexpr int32_t kObjectKindSequenceTrack = 10;
constexpr int32_t kObjectKindAnimCurve = 11;
constexpr int32_t kObjectKindAnimCurveChannel = 12;
constexpr int32_t kObjectKindCurvePoint = 13;
constexpr int32_t kObjectKindKeyframeStore = 14;
constexpr int32_t kObjectKindKeyframe = 15;
constexpr int32_t kObjectKindTrackKey = 16;
constexpr int32_t kObjectKindTrackEvalNode = 18;

extern int32_t SequenceChangeCounter;

class CSequenceBaseClass : public VKObjectBase
{
public:
    // Registered with the collector; both stamps take the counter, which then advances.
    CSequenceBaseClass();
    ~CSequenceBaseClass() override = default;

    // The collector's main-thread and thread releases: weak references cleared, values freed,
    // the object deleted.
    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;

    // Raises changeStamp to the newest stamp among the children that changed since `since`.
    virtual void UpdateChangeStamp(int32_t since);
    // Refreshes the stamp from the children (once per counter value), then whether the object
    // changed after `since`.
    virtual bool ChangedSince(int32_t since);
    // Takes a new stamp; returns the counter's new value.
    virtual int32_t MarkChanged();

    int32_t changeStamp = 0;
    int32_t stampCheckedAt = 0;
};

// Makes the freshly made object held in value a plain struct: class "Object" with the shared
// "[[Object]]" prototype (made on first use and pinned), which keyframe stores share too.
void Struct_SetObjectPrototype(RValue* value);
// Gives object the shared "[[Object]]" prototype under its own class name.
void SetObjectPrototype(VKObjectBase* object, const char* className);
// Forgets the shared prototypes of the sequence classes, which name their properties by
// variable id: a new data file builds them again.
void Sequence_ResetPrototypes();
// The prototype cache of each sequence script class, cleared by Sequence_ResetPrototypes.
VKObjectBase** SequencePrototypeCache(int32_t slot);

// True when the value holds a script object of the kind.
bool IsObjectOfKind(const RValue* value, int32_t kind);

}  // namespace runner
