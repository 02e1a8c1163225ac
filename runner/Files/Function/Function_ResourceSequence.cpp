// The sequence, track and animation-curve built-ins over the sequence and curve tables: sequences
// made and destroyed at run time, their properties and tracks, and curves with their channels and
// points. Every built-in checks its argument count first; those that resolve a sequence or a
// curve and find none answer -1 unless their row says otherwise.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/ParameterTrack.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Sequence/TrackEval.h"
#include "Files/Support/Support_DS_Handles.h"

#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// Null comes back both for a value of another kind and for an object value that holds null, so a
// caller needs one null test before it reads objectKind.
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
    // The text is passed through a "%s" format, so a percent sign in a message is printed as it
    // stands and not read as a conversion.
    ReportRuntimeError("%s", message);
    // This line is reached when the error is suppressed and the report returns. The caller then
    // decides: most built-ins stop, a few go on with the first argument.
    return false;
}

// A track argument: a track object, or a track id of the track map.
CSequenceBaseTrack* TrackArgument(const RValue* args)
{
    // An object value is settled inside this branch: a null object or one of another kind gives
    // null and does not fall through to the id lookup.
    if (GetValueKind(&args[0]) == kKindObject)
    {
        VKObjectBase* object = args[0].obj;
        // The static_cast verifies nothing by itself, so objectKind must be tested first, or an
        // object of another class would be read with the layout of a track.
        return object != nullptr && object->objectKind == kObjectKindSequenceTrack
                   ? static_cast<CSequenceBaseTrack*>(object)
                   : nullptr;
    }
    // Find answers with a map entry and not with the track, so an id that is not in the map shows
    // up as a null entry and has to be caught before value is read.
    auto* entry = SequenceTrackMap().Find(GetArgInt32(args, 0));
    return entry != nullptr ? entry->value : nullptr;
}

// A curve argument: a curve object or a curve index. invalidObject is set for an object value
// that is null or no curve.
CAnimCurve* CurveArgument(const RValue* args, bool* invalidObject = nullptr)
{
    // An object is accepted by its kind alone, without a look into the curve table.
    // F_AnimCurveExists asks the table itself for that reason.
    if (GetValueKind(&args[0]) == kKindObject)
    {
        VKObjectBase* object = args[0].obj;
        if (object != nullptr && object->objectKind == kObjectKindAnimCurve)
        {
            return static_cast<CAnimCurve*>(object);
        }
        // A bad object and an index without a curve both return null; the flag is what tells them
        // apart. It is only ever set to true here, so the caller has to start it at false.
        if (invalidObject != nullptr)
        {
            *invalidObject = true;
        }
        return nullptr;
    }
    return AnimCurveManager::GetCurve(GetArgInt32(args, 0));
}

// Follows the next links of one list in order and does not go down into children. An empty list
// gives an empty array, not -1.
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
    // The failure value is set before anything can fail, so an early return needs no result of its
    // own. The same pattern is used by most built-ins below.
    SetRealResult(result, -1);
    auto* sequence = new CSequence();
    // The table hands out the index and the sequence keeps it, so that the object and the number
    // name the same sequence. A negative index is the sign of failure tested next.
    sequence->index = SequenceManager::AddSequence(sequence);
    if (sequence->index < 0)
    {
        ReportRuntimeError("sequence_create() - could not create new sequence");
        return;
    }
    SetObjectResult(result, sequence);
}

// The result stays -1 after a successful destroy too, so a script cannot read success from it.
void F_SequenceDestroy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    // The answer of CountIs is not used: with errors suppressed, surplus arguments are ignored and
    // the first one is taken. With no argument the test on argc keeps args[0] from being read, and
    // the null sequence raises the second error.
    CountIs(argc, 1, "sequence_destroy() - requires a sequence ID or object");
    CSequence* sequence = argc >= 1 ? Sequence_GetFromValue(&args[0]) : nullptr;
    if (sequence == nullptr)
    {
        ReportRuntimeError("sequence_destroy() - specified sequence not valid");
        return;
    }
    // This test has to stay ahead of FreeSequence, as it is what limits destruction to sequences
    // that did not come from the data file.
    if (sequence->fromDataFile)
    {
        ReportRuntimeError("sequence_destroy() - can't delete a sequence created in the IDE");
        return;
    }
    SequenceManager::FreeSequence(sequence);
}

// Answers a bool for any single argument; only a wrong count leaves the number -1. An object has
// to be a sequence and also be in the table, so holding a sequence object is not enough for true.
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
        // The order of the three tests matters: null first, then the kind, and only then the cast
        // that the table lookup needs.
        SetBoolResult(result,
                      object != nullptr && object->objectKind == kObjectKindSequence &&
                          SequenceManager::ContainsSequence(static_cast<const CSequence*>(object)));
        return;
    }
    SetBoolResult(result, Sequence_Exists(GetArgInt32(args, 0)));
}

// Turns an id into the sequence object; what comes back is the resolved sequence itself and not a
// new one. Unlike the getters that go through WithSequence, it raises an error when nothing is
// found.
void F_SequenceGet(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    CountIs(argc, 1, "sequence_get() - requires a sequence ID");
    CSequence* sequence = argc >= 1 ? Sequence_GetFromValue(&args[0]) : nullptr;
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
    // This -1 is also what a successful setter returns: the setters leave their result parameter
    // unnamed and unwritten, while the getters replace the value.
    SetRealResult(result, -1);
    if (!CountIs(argc, count, message))
    {
        return;
    }
    // The count has matched by now, so args[0] can be read, and a setter body can read args[1]
    // because its built-in passes a count of 2. A sequence that is not found ends here without an
    // error.
    if (CSequence* sequence = Sequence_GetFromValue(&args[0]))
    {
        body(result, sequence, args);
    }
}

void GetName(RValue* result, CSequence* s, RValue*)
{
    // hasName decides whether name is used, not the content of name. SetName keeps the two in
    // step.
    SetStringResult(result, s->hasName ? s->name.c_str() : "");
}
void SetName(RValue*, CSequence* s, RValue* args)
{
    const char* text = GetArgString(args, 1);
    // A std::string must not be assigned a null pointer, so a null text is replaced before the
    // assignment. hasName then records that no text was given.
    s->name = text != nullptr ? text : "";
    s->hasName = text != nullptr;
}
void GetLength(RValue* result, CSequence* s, RValue*)
{
    SetRealResult(result, s->length);
}
void SetLength(RValue*, CSequence* s, RValue* args)
{
    // The length is read as a whole number although the field is a float. Zero and negative values
    // are stored as 0: an argument of -5 gives 0, and 120 gives 120.0.
    const int32_t length = GetArgInt32(args, 1);
    s->length = length > 0 ? static_cast<float>(length) : 0.0f;
}
void GetLoopmode(RValue* result, CSequence* s, RValue*)
{
    SetRealResult(result, s->loopmode);
}
void SetLoopmode(RValue*, CSequence* s, RValue* args)
{
    // The number is neither mapped nor clamped, so GetLoopmode gives back exactly what was stored
    // here.
    s->loopmode = GetArgInt32(args, 1);
}
void GetFps(RValue* result, CSequence* s, RValue*)
{
    SetRealResult(result, s->playbackSpeed);
}
void SetFps(RValue*, CSequence* s, RValue* args)
{
    const float speed = GetArgFloat(args, 1);
    // A negative speed becomes 0, and so does NaN, because NaN > 0 is false. Fractions survive
    // here, unlike in SetLength: 12.5 stays 12.5.
    s->playbackSpeed = speed > 0 ? speed : 0.0f;
}
void GetTracks(RValue* result, CSequence* s, RValue*)
{
    // Only the top-level tracks are listed, as ids. A script passes such an id to the
    // sequence_track built-ins, where TrackArgument looks it up in the track map.
    SetIdArray(result, s->tracks);
}
void GetObjects(RValue* result, CSequence* s, RValue*)
{
    std::vector<double> objects;
    // The object indices are widened to double because the array result takes reals; each 32-bit
    // integer has an exact double, so no index changes.
    for (const int32_t object : Sequence_GetObjects(s))
    {
        objects.push_back(object);
    }
    SetRealArrayResult(result, objects);
}

void F_SequenceGetName(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 1, "sequence_get_name() - wrong number of arguments", GetName);
}

// The script name without "get" is the setter. The same pairing holds for length, loopmode and
// fps, with a count of 1 for the getter and 2 for the setter.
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

void F_SequenceGetObjects(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithSequence(result, argc, args, 1, "sequence_get_objects() - wrong number of arguments",
                 GetObjects);
}

// Creates (or adopts) the instances that replace the object's instances in the instance's
// instance tracks; -3 stands for every object.
void F_SequenceInstanceOverrideObject(RValue* result, VKObjectBase*, VKObjectBase*, int argc,
                                      RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 3, "sequence_instance_override_object() - wrong number of arguments"))
    {
        return;
    }
    // Only an instance that still plays: one taken out of the instance table keeps its object
    // alive through the script value but must not make instances any more.
    auto* instance = IsObjectOfKind(&args[0], kObjectKindSequenceInstance)
                         ? static_cast<CSequenceInstance*>(args[0].obj)
                         : nullptr;
    // Comparing the pointers, and not just finding the id, also turns away an old object whose id
    // now leads to another instance.
    if (instance == nullptr || SequenceInstance_Get(instance->id) != instance)
    {
        ReportRuntimeError(
            "sequence_instance_override_object() - specified sequence instance is not valid");
        return;
    }
    // The instance refers to its sequence by index, so the lookup can fail even for a valid
    // instance. The built-in then ends with -1 and no error.
    CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex);
    if (sequence == nullptr)
    {
        return;
    }
    const int32_t object = GetArgInt32(args, 1);
    const int32_t replacement = GetArgInt32(args, 2);
    // The sequence is on the evaluation stack just for the length of the creation call. A return
    // added between the push and the pop would leave it there and upset later evaluation.
    SequenceEvalStack_Push(sequence);
    SequenceInstance_CreateTrackInstances(instance, sequence->tracks.first, object, replacement,
                                          -1);
    // Nothing writes the result after this, so a completed override returns -1 as well.
    SequenceEvalStack_Pop();
}

// ---- Tracks ------------------------------------------------------------------------------------

void F_TrackGetName(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "sequence_track_get_name() - wrong number of arguments"))
    {
        return;
    }
    // An argument that names no track leaves -1 without raising an error; only a wrong count is
    // reported. The other track getters treat a missing track just as quietly.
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
        // This is the type of the track that was passed in: no link is followed here, while
        // F_TrackGetKeyframe works with the type at the end of the link chain.
        SetRealResult(result, track->type);
    }
}

void F_TrackGetNumKeyframes(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The default is 0 and not -1, so a wrong count, an unknown track and a track without a store
    // all read as no keyframes.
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
    // A failure gives the number 0, while a track that was found gives an array, even an empty
    // one. A script can tell the two apart by the type of the result.
    SetRealResult(result, 0);
    if (!CountIs(argc, 1, "sequence_track_get_tracks() - wrong number of arguments"))
    {
        return;
    }
    if (const CSequenceBaseTrack* track = TrackArgument(args))
    {
        // Only the direct children are listed; to reach a deeper level, a script calls again with
        // the id of a child.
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
            // A null slot is written as -1 and not dropped, so positions in the array match
            // positions in embeddedCurves. Curves with the indices 4 and 7 around a null slot give
            // 4, -1, 7.
            indices.push_back(curve != nullptr ? curve->index : -1);
        }
        SetRealArrayResult(result, indices);
    }
}

// The curve index a real key's map names: -1 for a key without a curve, else the index of the
// curve it names among the track's embedded curves (embedded keys) or in the curve table, -1
// when that curve is not there.
double KeyCurveIndex(const CSequenceBaseTrack* track, const CCurveTrackKey* key)
{
    // The shortcut applies to table keys only: with usesEmbeddedCurve 0 and curve -1 the table is
    // not asked at all. An embedded key goes to the track's own search whatever its number is.
    if (key->usesEmbeddedCurve == 0 && key->curve < 0)
    {
        return -1;
    }
    // The same number is looked up in two places: curve 3 means a search on the track for an
    // embedded key, but the curve table otherwise. The track passed in must therefore be the one
    // that owns the key.
    const CAnimCurve* curve = key->usesEmbeddedCurve != 0 ? track->FindEmbeddedCurve(key->curve)
                                                          : AnimCurveManager::GetCurve(key->curve);
    return curve != nullptr ? curve->index : -1;
}

// The map's entries after "key", "length", "stretch" and "disabled", from the first key data
// of the keyframe; false for a kind without a description.
bool DescribeKey(const CSequenceBaseTrack* track, int32_t kind, CKeyframeBase* keyframe,
                 std::vector<DSMapPair>& pairs)
{
    const std::vector<CTrackKeyBase*> keys = keyframe->ChannelKeys();
    // The cases below read through first without a test, so the keyframe needs at least one key.
    // F_TrackGetKeyframe turns away empty keyframes before it calls this.
    const CTrackKeyBase* first = keys.empty() ? nullptr : keys.front();
    // A pair has room for a number and a text: number entries leave the text null, and text
    // entries leave the number 0. Texts are handed over as pointers into the key's own string, so
    // the key has to stay unchanged until the map has been built.
    auto number = [&](const char* name, double value) { pairs.push_back({name, value, nullptr}); };
    auto text = [&](const char* name, const char* value) { pairs.push_back({name, 0, value}); };
    // The kind alone chooses the class each cast goes to, and nothing checks the key itself. It
    // has to be the type of the track whose store holds the keyframe.
    switch (kind)
    {
        case kTrackGraphic:
            number("sprite_index", static_cast<const CGraphicTrackKey*>(first)->spriteIndex);
            return true;
        case kTrackAudio:
        {
            const auto* k = static_cast<const CAudioTrackKey*>(first);
            number("sound_index", k->soundIndex);
            number("emitter_index", k->emitterIndex);
            number("mode", k->playbackMode);
            return true;
        }
        case kTrackReal:
        {
            const auto* k = static_cast<const CRealTrackKey*>(first);
            number("value", k->value);
            // Both entries are written whether or not a curve is used; a curve_index of -1 says
            // that no curve was found for the key.
            number("curve_index", KeyCurveIndex(track, k));
            return true;
        }
        case kTrackColour:
            // The cast to uint32_t keeps a colour with its top bit set positive when it becomes a
            // double: 0xFF0000FF gives 4278190335, where a signed reading would give -16776961.
            number("value",
                   static_cast<uint32_t>(static_cast<const CColorTrackKey*>(first)->colour));
            return true;
        case kTrackBool:
            number("value", static_cast<const CBoolTrackKey*>(first)->value ? 1 : 0);
            return true;
        case kTrackString:
        {
            const auto* k = static_cast<const CStringTrackKey*>(first);
            // hasValue tells whether the key holds a string at all; the text is used only then.
            // The text key below does the same with hasText.
            text("value", k->hasValue ? k->value.c_str() : "");
            return true;
        }
        case kTrackSequence:
            number("sequence_index", static_cast<const CSequenceTrackKey*>(first)->sequence);
            return true;
        case kTrackInstance:
            number("object_index", static_cast<const CInstanceTrackKey*>(first)->objectIndex);
            return true;
        case kTrackText:
        {
            const auto* k = static_cast<const CTextTrackKey*>(first);
            text("text", k->hasText ? k->text.c_str() : "");
            number("wrap", k->wrap ? 1 : 0);
            // Both alignments share one integer, the horizontal one in the low byte and the
            // vertical one in the next. An alignment of 0x0201 gives alignmentH 1 and alignmentV
            // 2, and higher bits are dropped.
            number("alignmentH", k->alignment & 0xFF);
            number("alignmentV", (k->alignment >> 8) & 0xFF);
            number("font_index", k->fontIndex);
            return true;
        }
        // No pair has been added when this is reached. The caller then makes no map and its result
        // stays -1, so a new kind needs a case here before scripts can read its keyframes.
        default:
            return false;
    }
}

// On success the result is the id of a map built for this call. Nothing here keeps or frees that
// map afterwards, so each successful call leaves one more for the script to deal with.
void F_TrackGetKeyframe(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 2, "sequence_track_get_keyframe() - wrong number of arguments"))
    {
        return;
    }
    CSequenceBaseTrack* track = TrackArgument(args);
    if (track == nullptr)
    {
        return;
    }
    // The store and its key class belong to the last track of the link chain.
    CSequenceBaseTrack* owner = SequenceTrack_LinkEnd(track);
    IKeyframeStore* store = owner != nullptr ? owner->GetKeyframeStore() : nullptr;
    const int32_t index = GetArgInt32(args, 1);
    // A missing store and a missing keyframe both end as a null keyframe, so the single test below
    // covers them and the result stays -1 without an error.
    CKeyframeBase* keyframe = store != nullptr ? store->KeyframeAt(index) : nullptr;
    if (keyframe == nullptr || keyframe->ChannelKeys().empty())
    {
        return;
    }
    // These four entries come from the keyframe and not from its keys, so they are the same for
    // each kind. The two flags are written as 1 or 0 because a pair holds numbers.
    std::vector<DSMapPair> pairs = {{"key", keyframe->frame, nullptr},
                                    {"length", keyframe->length, nullptr},
                                    {"stretch", keyframe->stretch ? 1.0 : 0.0, nullptr},
                                    {"disabled", keyframe->disabled ? 1.0 : 0.0, nullptr}};
    // The owner is passed and not the track argument: the keys came from its store, so its type
    // fits their class and its embedded curves are the ones they name. The map is created only
    // after the description succeeded, so an unsupported kind leaves no map behind.
    if (DescribeKey(owner, owner->type, keyframe, pairs))
    {
        SetRealResult(result, DS_MapCreateFromPairs(pairs));
    }
}

// ---- Constructors ------------------------------------------------------------------------------

// The kind argument of a constructor: a wrong count is raised and, when errors are suppressed,
// the built-in goes on with the first argument if there is one.
bool KindArgument(int argc, RValue* args, const char* message, int32_t* kind)
{
    CountIs(argc, 1, message);
    // Only the lack of any argument stops the constructor. The output is not written in that case,
    // so the caller has to return on false.
    if (argc < 1)
    {
        return false;
    }
    *kind = GetArgInt32(args, 0);
    return true;
}

void F_TrackNew(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    int32_t kind = 0;
    if (!KindArgument(argc, args, "sequencetrack_new() - requires a type parameter", &kind))
    {
        return;
    }
    // The factory is the only judge of the number: null means that it makes no track of this type.
    // On success the script receives the track object and not its id.
    CSequenceBaseTrack* track = Track_CreateWithStore(kind);
    if (track == nullptr)
    {
        ReportRuntimeError("Unsupported track type");
        return;
    }
    SetObjectResult(result, track);
}

void F_KeyframeNew(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    int32_t kind = 0;
    if (!KindArgument(argc, args, "sequencekeyframe_new() - requires a type parameter", &kind))
    {
        return;
    }
    // As with tracks, null from the factory stands for a kind it does not make, so a new kind is
    // added there and not here.
    CKeyframeBase* keyframe = Keyframe_CreateOfType(kind);
    if (keyframe == nullptr)
    {
        ReportRuntimeError("Unsupported keyframe type");
        return;
    }
    SetObjectResult(result, keyframe);
}

void F_KeyframeDataNew(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    int32_t kind = 0;
    if (!KindArgument(argc, args, "sequencekeyframedata_new() - requires a type parameter", &kind))
    {
        return;
    }
    // This makes the data that sits inside a keyframe, not a keyframe. It raises the same text as
    // F_KeyframeNew for an unsupported kind, so the message alone does not tell which of the two
    // was called.
    CTrackKeyBase* key = TrackKey_CreateOfType(kind);
    if (key == nullptr)
    {
        ReportRuntimeError("Unsupported keyframe type");
        return;
    }
    SetObjectResult(result, key);
}

// ---- Curves ------------------------------------------------------------------------------------

void F_AnimCurveCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, -1);
    // The manager makes the curve itself, so no index is stored here as it is in F_SequenceCreate,
    // and null is the only failure to test for.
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
    // CurveArgument is called without the flag, so a wrong object, a null object and an unknown
    // index all raise the same error below.
    CAnimCurve* curve = argc >= 1 ? CurveArgument(args) : nullptr;
    if (curve == nullptr)
    {
        ReportRuntimeError("animcurve_destroy() - specified curve not valid");
        return;
    }
    // As for sequences, this test must stay ahead of FreeCurve so that only curves made at run
    // time are destroyed. The result is -1 on success as well.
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
    // CurveArgument is not used here, because it accepts a curve object without asking the table.
    // For an object, being in the table is the very question.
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
    // An index is turned into its curve object, while an argument that already is a curve object
    // comes back unchanged.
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
    // Null slots and unnamed channels are skipped but still counted, so the result can be used
    // directly as an index into channels. With a null slot followed by two channels named "x", the
    // answer for "x" is 1. The name must be a real string; both callers test the value kind first.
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
    // Has to start as false, since CurveArgument writes it only for a bad object.
    bool invalidObject = false;
    const CAnimCurve* curve = CurveArgument(args, &invalidObject);
    if (invalidObject)
    {
        ReportRuntimeError(
            "animcurve_get_channel() - invalid object specified as curve object "
            "(either null or wrong type)");
        return;
    }
    // An index that names no curve ends quietly with -1, while a bad object has already raised an
    // error above.
    if (curve == nullptr)
    {
        return;
    }
    // A string picks the channel by name, and any other value is read as an index. An unknown name
    // leaves -1 without an error, whereas an index out of range raises one.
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
    // The index is tested while it is still signed, because the cast to size_t would turn -1 into
    // a huge position. With 3 channels, 0 to 2 pass and 3 raises the error.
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
    // GetValueString needs a string value, so any other kind is refused here. The curve is tested
    // first, so its error is the one raised when both arguments are wrong.
    if (GetValueKind(&args[1]) != kKindString)
    {
        ReportRuntimeError("animcurve_get_channel_index() - second parameter should be a string");
        return;
    }
    // The -1 for a name that is not found is passed on as the result and raises no error.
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
    // ObjectArgument gives null for a value that is no object, so one condition rejects every
    // unsuitable argument before the cast.
    VKObjectBase* object = ObjectArgument(&args[0]);
    if (object == nullptr || object->objectKind != kObjectKindAnimCurveChannel)
    {
        // A bad channel answers 0, while a wrong count keeps -1. The 0 is written before the
        // report so that it is in place when a suppressed error returns.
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
    // The new channel is not added to any curve here. No argument is read and no count is checked,
    // and the same goes for the point below.
    SetObjectResult(result, new CAnimCurveChannel());
}

void F_AnimCurvePointNew(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetObjectResult(result, new CCurvePoint());
}

// Each row ties a script name to its handler and its number of arguments. That number has to agree
// with the count the handler checks: sequence_track_get_keyframe has 2 in both places.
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
    {"sequence_get_objects", F_SequenceGetObjects, 1},
    {"sequence_instance_override_object", F_SequenceInstanceOverrideObject, 3},
    {"sequence_track_get_name", F_TrackGetName, 1},
    {"sequence_track_get_type", F_TrackGetType, 1},
    {"sequence_track_get_numkeyframes", F_TrackGetNumKeyframes, 1},
    {"sequence_track_get_tracks", F_TrackGetTracks, 1},
    {"sequence_track_get_animcurves", F_TrackGetAnimCurves, 1},
    {"sequence_track_get_keyframe", F_TrackGetKeyframe, 2},
    {"sequence_track_new", F_TrackNew, 1},
    {"sequence_keyframe_new", F_KeyframeNew, 1},
    {"sequence_keyframedata_new", F_KeyframeDataNew, 1},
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

// The span refers to the table and copies nothing. It stays valid for the whole run because the
// table has static storage.
std::span<const BuiltinRow> SequenceResourceRows()
{
    return kSequenceFunctions;
}

}  // namespace runner
