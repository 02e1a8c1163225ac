// The sequence, track and animation-curve built-ins over the sequence and curve tables: sequences
// made and destroyed at run time, their properties and tracks, and curves with their channels and
// points. Every built-in checks its argument count first; those that resolve a sequence or a
// curve and find none answer -1 unless their row says otherwise.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/FunctionResults.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"

#include <cstring>
#include <vector>

namespace runner
{

namespace
{

VKObjectBase* ObjectArgument(const RValue* value)
{
    return GetValueKind(value) == kKindObject ? value->obj : nullptr;
}

// Raises message when argc is not count; true when the count was right.
bool CountIs(int argc, int count, const char* message)
{
    if (argc == count)
    {
        return true;
    }
    ReportRuntimeError("%s", message);
    return false;
}

// A sequence argument: a name (the first sequence in table order with it), a sequence object,
// or a sequence index.
CSequence* SequenceArgument(const RValue* args)
{
    const RValue* value = &args[0];
    if (GetValueKind(value) == kKindString)
    {
        return SequenceManager::GetSequence(Sequence_FindIndexByName(GetValueString(value)));
    }
    if (GetValueKind(value) == kKindObject)
    {
        VKObjectBase* object = value->obj;
        return object != nullptr && object->objectKind == kObjectKindSequence
                   ? static_cast<CSequence*>(object)
                   : nullptr;
    }
    return SequenceManager::GetSequence(GetArgInt32(args, 0));
}

// A track argument: a track object, or a track id of the track map.
CSequenceBaseTrack* TrackArgument(const RValue* args)
{
    if (GetValueKind(&args[0]) == kKindObject)
    {
        VKObjectBase* object = args[0].obj;
        return object != nullptr && object->objectKind == kObjectKindSequenceTrack
                   ? static_cast<CSequenceBaseTrack*>(object)
                   : nullptr;
    }
    auto* entry = SequenceTrackMap().Find(GetArgInt32(args, 0));
    return entry != nullptr ? entry->value : nullptr;
}

// A curve argument: a curve object or a curve index. invalidObject is set for an object value
// that is null or no curve.
CAnimCurve* CurveArgument(const RValue* args, bool* invalidObject = nullptr)
{
    if (GetValueKind(&args[0]) == kKindObject)
    {
        VKObjectBase* object = args[0].obj;
        if (object != nullptr && object->objectKind == kObjectKindAnimCurve)
        {
            return static_cast<CAnimCurve*>(object);
        }
        if (invalidObject != nullptr)
        {
            *invalidObject = true;
        }
        return nullptr;
    }
    return AnimCurveManager::GetCurve(GetArgInt32(args, 0));
}

void SetIdArray(RValue* result, const TrackList& list)
{
    std::vector<double> ids;
    for (const CSequenceBaseTrack* track = list.first; track != nullptr; track = track->next)
    {
        ids.push_back(track->trackId);
    }
    SetRealArrayResult(result, ids);
}

// ---- Sequences ---------------------------------------------------------------------------------

void F_SequenceCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, -1);
    auto* sequence = new CSequence();
    sequence->index = SequenceManager::AddSequence(sequence);
    if (sequence->index < 0)
    {
        ReportRuntimeError("sequence_create() - could not create new sequence");
        return;
    }
    SetObjectResult(result, sequence);
}

void F_SequenceDestroy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    CountIs(argc, 1, "sequence_destroy() - requires a sequence ID or object");
    CSequence* sequence = argc >= 1 ? SequenceArgument(args) : nullptr;
    if (sequence == nullptr)
    {
        ReportRuntimeError("sequence_destroy() - specified sequence not valid");
        return;
    }
    if (sequence->fromDataFile)
    {
        ReportRuntimeError("sequence_destroy() - can't delete a sequence created in the IDE");
        return;
    }
    SequenceManager::FreeSequence(sequence);
}

void F_SequenceExists(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "sequence_exists() - requires a sequence ID or struct"))
    {
        return;
    }
    if (GetValueKind(&args[0]) == kKindObject)
    {
        const VKObjectBase* object = args[0].obj;
        SetBoolResult(result,
                      object != nullptr && object->objectKind == kObjectKindSequence &&
                          SequenceManager::ContainsSequence(static_cast<const CSequence*>(object)));
        return;
    }
    SetBoolResult(result, Sequence_Exists(GetArgInt32(args, 0)));
}

void F_SequenceGet(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    CountIs(argc, 1, "sequence_get() - requires a sequence ID");
    CSequence* sequence = argc >= 1 ? SequenceArgument(args) : nullptr;
    if (sequence == nullptr)
    {
        ReportRuntimeError("sequence_get() - specified sequence not valid");
        return;
    }
    SetObjectResult(result, sequence);
}

// The getters and setters: the argument count, then the sequence; none leaves -1.
void WithSequence(RValue* result, int argc, RValue* args, int count, const char* message,
                  void (*body)(RValue*, CSequence*, RValue*))
{
    SetRealResult(result, -1);
    if (!CountIs(argc, count, message))
    {
        return;
    }
    if (CSequence* sequence = SequenceArgument(args))
    {
        body(result, sequence, args);
    }
}

void GetName(RValue* result, CSequence* s, RValue*)
{
    SetStringResult(result, s->hasName ? s->name.c_str() : "");
}
void SetName(RValue*, CSequence* s, RValue* args)
{
    const char* text = GetArgString(args, 1);
    s->name = text != nullptr ? text : "";
    s->hasName = text != nullptr;
}
void GetLength(RValue* result, CSequence* s, RValue*)
{
    SetRealResult(result, s->length);
}
void SetLength(RValue*, CSequence* s, RValue* args)
{
    const int32_t length = GetArgInt32(args, 1);
    s->length = length > 0 ? static_cast<float>(length) : 0.0f;
}
void GetLoopmode(RValue* result, CSequence* s, RValue*)
{
    SetRealResult(result, s->loopmode);
}
void SetLoopmode(RValue*, CSequence* s, RValue* args)
{
    s->loopmode = GetArgInt32(args, 1);
}
void GetFps(RValue* result, CSequence* s, RValue*)
{
    SetRealResult(result, s->playbackSpeed);
}
void SetFps(RValue*, CSequence* s, RValue* args)
{
    const float speed = GetArgFloat(args, 1);
    s->playbackSpeed = speed > 0 ? speed : 0.0f;
}
void GetTracks(RValue* result, CSequence* s, RValue*)
{
    SetIdArray(result, s->tracks);
}

void F_SequenceGetName(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 1, "sequence_get_name() - wrong number of arguments", GetName);
}

void F_SequenceName(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 2, "sequence_name() - wrong number of arguments", SetName);
}

void F_SequenceGetLength(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 1, "sequence_get_length() - wrong number of arguments",
                 GetLength);
}

void F_SequenceLength(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 2, "sequence_length() - wrong number of arguments", SetLength);
}

void F_SequenceGetLoopmode(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 1, "sequence_get_loopmode() - wrong number of arguments",
                 GetLoopmode);
}

void F_SequenceLoopmode(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 2, "sequence_loopmode() - wrong number of arguments",
                 SetLoopmode);
}

void F_SequenceGetFps(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 1, "sequence_get_fps() - wrong number of arguments", GetFps);
}

void F_SequenceFps(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 2, "sequence_fps() - wrong number of arguments", SetFps);
}

void F_SequenceGetTracks(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 1, "sequence_get_tracks() - wrong number of arguments",
                 GetTracks);
}

// ---- Tracks ------------------------------------------------------------------------------------

void F_TrackGetName(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "sequence_track_get_name() - wrong number of arguments"))
    {
        return;
    }
    if (const CSequenceBaseTrack* track = TrackArgument(args))
    {
        SetStringResult(result, track->hasName ? track->name.c_str() : "");
    }
}

void F_TrackGetType(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "sequence_track_get_type() - wrong number of arguments"))
    {
        return;
    }
    if (const CSequenceBaseTrack* track = TrackArgument(args))
    {
        SetRealResult(result, track->type);
    }
}

void F_TrackGetNumKeyframes(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, 0);
    if (!CountIs(argc, 1, "sequence_track_get_numkeyframes() - wrong number of arguments"))
    {
        return;
    }
    if (CSequenceBaseTrack* track = TrackArgument(args))
    {
        const IKeyframeStore* store = SequenceTrack_GetKeyframeStore(track);
        SetRealResult(result, store != nullptr ? store->GetKeyframeCount() : 0);
    }
}

void F_TrackGetTracks(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, 0);
    if (!CountIs(argc, 1, "sequence_track_get_tracks() - wrong number of arguments"))
    {
        return;
    }
    if (const CSequenceBaseTrack* track = TrackArgument(args))
    {
        SetIdArray(result, track->children);
    }
}

void F_TrackGetAnimCurves(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "sequence_track_get_animcurves() - wrong number of arguments"))
    {
        return;
    }
    if (const CSequenceBaseTrack* track = TrackArgument(args))
    {
        std::vector<double> indices;
        for (const CAnimCurve* curve : track->embeddedCurves)
        {
            indices.push_back(curve != nullptr ? curve->index : -1);
        }
        SetRealArrayResult(result, indices);
    }
}

// ---- Curves ------------------------------------------------------------------------------------

void F_AnimCurveCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, -1);
    CAnimCurve* curve = AnimCurveManager::CreateCurve();
    if (curve == nullptr)
    {
        ReportRuntimeError("animcurve_create() - could not create new curve");
        return;
    }
    SetObjectResult(result, curve);
}

void F_AnimCurveDestroy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    CountIs(argc, 1, "animcurve_destroy() - requires a curve ID or object");
    CAnimCurve* curve = argc >= 1 ? CurveArgument(args) : nullptr;
    if (curve == nullptr)
    {
        ReportRuntimeError("animcurve_destroy() - specified curve not valid");
        return;
    }
    if (curve->fromDataFile)
    {
        ReportRuntimeError("animcurve_destroy() - can't delete a curve created in the IDE");
        return;
    }
    AnimCurveManager::FreeCurve(curve);
}

void F_AnimCurveExists(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "animcurve_exists() - requires an animcurve ID or struct"))
    {
        return;
    }
    if (GetValueKind(&args[0]) == kKindObject)
    {
        const VKObjectBase* object = args[0].obj;
        SetBoolResult(result,
                      object != nullptr && object->objectKind == kObjectKindAnimCurve &&
                          AnimCurveManager::Contains(static_cast<const CAnimCurve*>(object)));
        return;
    }
    SetBoolResult(result, AnimCurveManager::Exists(GetArgInt32(args, 0)));
}

void F_AnimCurveGet(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    CountIs(argc, 1, "animcurve_get() - requires a curve ID");
    CAnimCurve* curve = argc >= 1 ? CurveArgument(args) : nullptr;
    if (curve == nullptr)
    {
        ReportRuntimeError("animcurve_get() - specified curve not valid");
        return;
    }
    SetObjectResult(result, curve);
}

// The first channel named exactly name, or -1.
int32_t ChannelIndexOf(const CAnimCurve* curve, const char* name)
{
    for (size_t i = 0; i < curve->channels.size(); ++i)
    {
        const CAnimCurveChannel* channel = curve->channels[i];
        if (channel != nullptr && channel->hasName && channel->name == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void F_AnimCurveGetChannel(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 2, "animcurve_get_channel() - wrong number of arguments"))
    {
        return;
    }
    bool invalidObject = false;
    const CAnimCurve* curve = CurveArgument(args, &invalidObject);
    if (invalidObject)
    {
        ReportRuntimeError(
            "animcurve_get_channel() - invalid object specified as curve object "
            "(either null or wrong type)");
        return;
    }
    if (curve == nullptr)
    {
        return;
    }
    if (GetValueKind(&args[1]) == kKindString)
    {
        const int32_t index = ChannelIndexOf(curve, GetValueString(&args[1]));
        if (index >= 0)
        {
            SetObjectResult(result, curve->channels[static_cast<size_t>(index)]);
        }
        return;
    }
    const int32_t index = GetArgInt32(args, 1);
    if (index < 0 || index >= static_cast<int32_t>(curve->channels.size()))
    {
        ReportRuntimeError("animcurve_get_channel() - specified channel index out of range");
        return;
    }
    CAnimCurveChannel* channel = curve->channels[static_cast<size_t>(index)];
    if (channel == nullptr)
    {
        ReportRuntimeError("animcurve_get_channel() - specified channel is invalid");
        return;
    }
    SetObjectResult(result, channel);
}

void F_AnimCurveGetChannelIndex(RValue* result, VKObjectBase*, VKObjectBase*, int argc,
                                RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 2, "animcurve_get_channel_index() - wrong number of arguments"))
    {
        return;
    }
    const CAnimCurve* curve = CurveArgument(args);
    if (curve == nullptr)
    {
        ReportRuntimeError("animcurve_get_channel_index() - specified curve not valid");
        return;
    }
    if (GetValueKind(&args[1]) != kKindString)
    {
        ReportRuntimeError("animcurve_get_channel_index() - second parameter should be a string");
        return;
    }
    SetRealResult(result, ChannelIndexOf(curve, GetValueString(&args[1])));
}

void F_AnimCurveChannelEvaluate(RValue* result, VKObjectBase*, VKObjectBase*, int argc,
                                RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 2, "animcurvechannel_evaluate() - wrong number of arguments"))
    {
        return;
    }
    VKObjectBase* object = ObjectArgument(&args[0]);
    if (object == nullptr || object->objectKind != kObjectKindAnimCurveChannel)
    {
        SetRealResult(result, 0);
        ReportRuntimeError(
            "animcurvechannel_evaluate() - first parameter is not valid animation curve channel");
        return;
    }
    SetRealResult(result, AnimCurveChannel_Evaluate(*static_cast<CAnimCurveChannel*>(object),
                                                    GetArgFloat(args, 1)));
}

void F_AnimCurveChannelNew(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetObjectResult(result, new CAnimCurveChannel());
}

void F_AnimCurvePointNew(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetObjectResult(result, new CCurvePoint());
}

constexpr BuiltinRow kSequenceFunctions[] = {
    {"sequence_create", F_SequenceCreate, 0},
    {"sequence_destroy", F_SequenceDestroy, 1},
    {"sequence_exists", F_SequenceExists, 1},
    {"sequence_get", F_SequenceGet, 1},
    {"sequence_get_name", F_SequenceGetName, 1},
    {"sequence_name", F_SequenceName, 2},
    {"sequence_get_length", F_SequenceGetLength, 1},
    {"sequence_length", F_SequenceLength, 2},
    {"sequence_get_loopmode", F_SequenceGetLoopmode, 1},
    {"sequence_loopmode", F_SequenceLoopmode, 2},
    {"sequence_get_fps", F_SequenceGetFps, 1},
    {"sequence_fps", F_SequenceFps, 2},
    {"sequence_get_tracks", F_SequenceGetTracks, 1},
    {"sequence_track_get_name", F_TrackGetName, 1},
    {"sequence_track_get_type", F_TrackGetType, 1},
    {"sequence_track_get_numkeyframes", F_TrackGetNumKeyframes, 1},
    {"sequence_track_get_tracks", F_TrackGetTracks, 1},
    {"sequence_track_get_animcurves", F_TrackGetAnimCurves, 1},
    {"animcurve_create", F_AnimCurveCreate, 0},
    {"animcurve_destroy", F_AnimCurveDestroy, 1},
    {"animcurve_exists", F_AnimCurveExists, 1},
    {"animcurve_get", F_AnimCurveGet, 1},
    {"animcurve_get_channel", F_AnimCurveGetChannel, 2},
    {"animcurve_get_channel_index", F_AnimCurveGetChannelIndex, 2},
    {"animcurve_channel_evaluate", F_AnimCurveChannelEvaluate, 2},
    {"animcurve_channel_new", F_AnimCurveChannelNew, 0},
    {"animcurve_point_new", F_AnimCurvePointNew, 0},
};

}  // namespace

std::span<const BuiltinRow> SequenceResourceRows()
{
    return kSequenceFunctions;
}

}  // namespace runner
