// The collector's built-ins: gc_collect, gc_enable, gc_is_enabled, gc_get_stats,
// gc_target_frame_time and gc_get_target_frame_time. Each checks its arguments, calls the
// collector and converts the result.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VKObjectBase.h"

namespace runner
{

namespace
{

// Scripts can list, change and delete the statistics in the struct they receive; the numbers are
// copies, so the collector is not affected.
constexpr int32_t kStatAttributes = kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable;

// Unlike SetRealResult this releases nothing, so it fits only a value that holds no reference,
// such as an element of a newly grown array.
void SetReal(RValue* result, double d)
{
    result->real = d;
    result->flags = 0;
    result->kind = kKindReal;
}

void F_GCCollect(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    GCRequestCollection();
}

void F_GCEnable(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GCEnable(GetArgBool(args, 0));
}

void F_GCIsEnabled(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetReal(result, GCIsEnabled() ? 1.0 : 0.0);
}

void F_GCGetStats(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // One snapshot feeds every property below, so the figures belong together even if building the
    // struct touches the collector's counters.
    const GCStats stats = GCGetStats();
    VKObjectBase* object = MakeStructValue(result);
    object->AddPropertyReal("objects_touched", stats.objectsTouched, kStatAttributes);
    object->AddPropertyReal("objects_collected", stats.objectsCollected, kStatAttributes);
    object->AddPropertyReal("traversal_time", stats.traversalTime, kStatAttributes);
    object->AddPropertyReal("collection_time", stats.collectionTime, kStatAttributes);
    object->AddPropertyReal("gc_frame", stats.frame, kStatAttributes);
    object->AddPropertyReal("generation_collected", stats.generationCollected, kStatAttributes);
    object->AddPropertyReal("num_generations", kGCGenerationCount, kStatAttributes);

    RefDynamicArrayOfRValue* counts = CreateArrayObject();
    // With five generations the array gets elements 0 to 4, and element g holds the object count
    // of generation g.
    counts->Grow(kGCGenerationCount);
    for (int g = 0; g < kGCGenerationCount; ++g)
    {
        SetReal(counts->ElementAt(g), stats.objectsInGeneration[g]);
    }
    // Zero initialisation also clears the flags, so only the payload and the kind are left to set.
    RValue countsValue{};
    countsValue.arr = counts;
    countsValue.kind = kKindArray;
    object->AddPropertyValue("num_objects_in_generation", &countsValue, kStatAttributes);
    // Drops the local value's hold on the array once the property has been added; without this the
    // array would keep a count that nobody releases.
    FreeValue(&countsValue);
}

void F_GCTargetFrameTime(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    GCSetTargetFrameTime(GetArgInt64(args, 0));
}

void F_GCGetTargetFrameTime(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // Stays a 64-bit integer, the type the setter reads, because a real is exact only for whole
    // numbers up to 2 to the power 53.
    result->i64 = GCGetTargetFrameTime();
    result->flags = 0;
    result->kind = kKindInt64;
}

// The last column is the argument count: 1 for the two functions that read args[0], 0 for those
// that ignore their arguments.
constexpr BuiltinRow kGCFunctions[] = {
    {"gc_collect", F_GCCollect, 0},
    {"gc_enable", F_GCEnable, 1},
    {"gc_is_enabled", F_GCIsEnabled, 0},
    {"gc_get_stats", F_GCGetStats, 0},
    {"gc_target_frame_time", F_GCTargetFrameTime, 1},
    {"gc_get_target_frame_time", F_GCGetTargetFrameTime, 0},
};

}  // namespace

void InitGCFunctions()
{
    RegisterBuiltinRows(kGCFunctions);
}

}  // namespace runner
