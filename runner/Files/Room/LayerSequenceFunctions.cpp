// The sequence element family of the layer built-ins: creating, finding and destroying the
// sequence elements of layers, moving and turning them (each change marks the element so that
// the next sequence update applies it), and reading and steering the play state of their
// sequence instances.
//
// An id that names no sequence element (or one without a sequence instance, for the members
// that need it) leaves the member's default; only the five transform setters say so, on the
// debug console.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/LayerFunctions.h"
#include "Files/Room/LayerFunctionsShared.h"
#include "Files/Room/RoomTable.h"
#include "Files/Sequence/SequenceInstance.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace runner
{

namespace
{

using Element = CLayerSequenceElement;

// A fixed table of script built-ins, each row giving a name, a handler and an argument count, is
// handed out through one span. A handler writes its default result first, checks the count, then
// resolves argument 0 to an element or to the instance behind it, so an early return leaves the
// default standing. Position, angle and scale are stored on the element with a change bit, while
// head, direction, speed and pause state are changed on the instance itself. Creation and
// destruction go through the room, which is looked up afresh on each call.
constexpr uint32_t kChangedAngle = 0x100;
// Shared by the x and y setters: changing either one marks the position as a whole. The xscale and
// yscale setters share their bit in the same way.
constexpr uint32_t kChangedPosition = 0x4000;
constexpr uint32_t kChangedScale = 0x8000;

Element* SequenceElementArgument(const RValue* args)
{
    // The kind passed here restricts the lookup to sequence elements, which is what makes the
    // typed pointer valid for the callers.
    return ElementArgumentOf<Element>(RoomLayers_GetTargetRoom(), args, 0, kLayerElementSequence);
}

// The instance of the element named by argument 0, or null.
CSequenceInstance* InstanceArgument(const RValue* args)
{
    // The instance is reached by id on each call rather than through a kept pointer. An element
    // placed in a room that isn't running has no instance yet, so its transform can be set while
    // the play state members still give their defaults.
    const Element* element = SequenceElementArgument(args);
    return element != nullptr ? SequenceInstance_Get(element->instanceId) : nullptr;
}

void SetObjectValue(RValue* result, VKObjectBase* object)
{
    // The old content must be released before the object pointer overwrites it, since FreeValue
    // goes by what the value holds at that moment. In the instance rows that is the default number
    // written earlier.
    FreeValue(result);
    result->obj = object;
    result->flags = 0;
    result->kind = kKindObject;
}

// A transform setter: the value stored and its change bit set; a miss is logged.
template <float Element::*Field, uint32_t Bit>
void F_Transform(RValue* result, int argc, RValue* args, const char* name)
{
    // This stays the result after a successful set as well, so a script can't tell success from a
    // miss by the return value.
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 2, (std::string(name) + "() - wrong number of arguments").c_str()))
    {
        return;
    }
    Element* element = SequenceElementArgument(args);
    if (element == nullptr)
    {
        LayerLog((std::string(name) + "() - invalid sequence element specified\n").c_str());
        return;
    }
    // Bits are or-ed in, so several changes before one update add up: with no bits set, an x
    // change followed by an angle change leaves 0x4000 | 0x100 = 0x4100. A plain assignment would
    // lose the earlier mark.
    element->*Field = GetArgFloat(args, 1);
    element->dirtyFlags |= Bit;
}

// NAME must be a string literal: it is pasted into the lambda body, which keeps the lambda free of
// captures and so convertible to a plain function pointer.
#define RUNNER_TRANSFORM_ROW(NAME, FIELD, BIT)                                         \
    {                                                                                  \
        NAME,                                                                          \
            [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) { \
                F_Transform<&Element::FIELD, BIT>(result, argc, args, NAME);           \
            },                                                                         \
            2                                                                          \
    }

// The getters and steering members: the default, the count check, then the action on the
// element (ELEMENT rows) or on its sequence instance (INSTANCE rows).
#define RUNNER_ELEMENT_ROW(NAME, ARGS, FALLBACK, ...)                                            \
    {                                                                                            \
        NAME,                                                                                    \
            [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {           \
                WithElementOf<Element>(result, argc, args, ARGS,                                 \
                                       NAME "() - wrong number of arguments", FALLBACK,          \
                                       kLayerElementSequence, [&](Element& e) { __VA_ARGS__; }); \
            },                                                                                   \
            ARGS                                                                                 \
    }

// The action is pasted in as code and may use result, args and i. It is variadic so that commas
// outside parentheses don't split it. The count check comes before argument 0 is read. An action
// that sets no result, such as pausing, returns FALLBACK even when it succeeds.
#define RUNNER_INSTANCE_ROW(NAME, ARGS, FALLBACK, ...)                                 \
    {                                                                                  \
        NAME,                                                                          \
            [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) { \
                SetRealResult(result, FALLBACK);                                       \
                if (!LayerArgCount(argc, ARGS, NAME "() - wrong number of arguments")) \
                {                                                                      \
                    return;                                                            \
                }                                                                      \
                if (CSequenceInstance* i = InstanceArgument(args))                     \
                {                                                                      \
                    __VA_ARGS__;                                                       \
                }                                                                      \
            },                                                                         \
            ARGS                                                                       \
    }

void F_LayerSequenceCreate(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Replaced by the value from RoomLayers_AddElement once the element has been added.
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 4, "layer_sequence_create() - wrong number of arguments"))
    {
        return;
    }
    CGameRoom* room = RoomLayers_GetTargetRoom();
    CRoomLayer* layer = LayerArgument(room, args, 0);
    if (layer == nullptr)
    {
        RaiseErrorText("layer_sequence_create() - could not find specified layer in current room");
        return;
    }
    CSequence* sequence = Sequence_GetFromValue(&args[3]);
    if (sequence == nullptr)
    {
        RaiseErrorText("layer_sequence_create() - couldn't find specified sequence\n");
        return;
    }
    // Made only after the layer and the sequence are both found, so neither error path leaves an
    // unattached element behind. Its fields are filled before it is added, because adding it to
    // the running room builds the instance at once.
    Element* element = RoomLayers_NewSequenceElement();
    element->x = static_cast<float>(GetArgReal(args, 1));
    element->y = static_cast<float>(GetArgReal(args, 2));
    element->sequenceIndex = sequence->index;
    // Only the current room makes the element's instance now; another room makes it at start.
    SetRealResult(result, RoomLayers_AddElement(room, layer, element, room == g_runningRoom));
}

void F_LayerSequenceDestroy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 1, "layer_sequence_destroy() - wrong number of arguments"))
    {
        return;
    }
    // The event has to come before the deletion, while the instance can still be found through its
    // element.
    SequenceInstance_PerformEvent(InstanceArgument(args), 1, 0);
    RoomLayers_DeleteElement(RoomLayers_GetTargetRoom(), GetArgInt32(args, 0), true, false);
}

void F_LayerSequenceExists(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // A wrong argument count gives 0, the same answer as for an element that isn't there, unlike
    // the -1 of the neighbouring members.
    SetRealResult(result, 0);
    if (LayerArgCount(argc, 2, "layer_sequence_exists() - wrong number of arguments"))
    {
        SetRealResult(result, ElementOnLayerIs(args, kLayerElementSequence));
    }
}

// Clamps the head to the range 0 to length, both ends included. With a length of 60, -5 gives 0,
// 59.5 stays and 75 gives 60. If the sequence can't be found, only the lower bound applies. Both
// head fields get the same value, so the jump leaves no stretch between them. The finished flag is
// not touched.
void HeadPosition(CSequenceInstance* instance, double argument)
{
    float p = argument > 0.0 ? static_cast<float>(argument) : 0.0f;
    if (const CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex);
        sequence != nullptr && !(p < sequence->length))
    {
        p = sequence->length;
    }
    instance->head = p;
    instance->previousHead = p;
}

// Only the sign counts: -3.5 gives -1, and the rate is kept apart in speedScale. Zero leaves the
// direction as it was.
void HeadDirection(CSequenceInstance* instance, double argument)
{
    if (argument > 0.0)
    {
        instance->direction = 1.0f;
    }
    else if (argument < 0.0)
    {
        instance->direction = -1.0f;
    }
}

// Resumes; a finished instance starts again from the end it plays away from.
void Play(CSequenceInstance* instance)
{
    // Runs for every instance; one that isn't finished needs nothing more and keeps its head where
    // it was.
    SequenceInstance_Play(instance);
    if (!instance->finished)
    {
        return;
    }
    // Cleared before the sequence is looked at, so an instance whose sequence is gone also stops
    // counting as finished. When playing backwards, its head then stays put.
    instance->finished = false;
    const CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex);
    if (instance->direction < 0.0f)
    {
        if (sequence != nullptr)
        {
            // Backward play restarts one frame short of the length: with a length of 60 the head
            // goes to 59. Forward play restarts at 0 and needs no length.
            instance->head = instance->previousHead = sequence->length - 1.0f;
        }
        return;
    }
    instance->head = instance->previousHead = 0.0f;
}

// The transform getters read the element, so they return a newly set value even before an update
// has applied it. For a missing instance, the finished and paused queries give -1, distinct from 0
// and 1, whereas get_headdir gives 1, the same as forward play. The length and sequence rows also
// keep -1 when the instance exists but its sequence can't be found.
const BuiltinRow kSequenceRows[] = {
    RUNNER_TRANSFORM_ROW("layer_sequence_angle", angle, kChangedAngle),
    {"layer_sequence_create", F_LayerSequenceCreate, 4},
    {"layer_sequence_destroy", F_LayerSequenceDestroy, 1},
    {"layer_sequence_exists", F_LayerSequenceExists, 2},
    RUNNER_ELEMENT_ROW("layer_sequence_get_angle", 1, -1, SetRealResult(result, e.angle)),
    RUNNER_INSTANCE_ROW("layer_sequence_get_headdir", 1, 1, SetRealResult(result, i->direction)),
    RUNNER_INSTANCE_ROW("layer_sequence_get_headpos", 1, -1, SetRealResult(result, i->head)),
    RUNNER_INSTANCE_ROW("layer_sequence_get_instance", 1, -1, SetObjectValue(result, i)),
    RUNNER_INSTANCE_ROW("layer_sequence_get_length", 1, -1,
                        if (const CSequence* s = SequenceManager::GetSequence(i->sequenceIndex))
                            SetRealResult(result, s->length)),
    RUNNER_INSTANCE_ROW("layer_sequence_get_sequence", 1, -1,
                        if (CSequence* s = SequenceManager::GetSequence(i->sequenceIndex))
                            SetObjectValue(result, s)),
    RUNNER_INSTANCE_ROW("layer_sequence_get_speedscale", 1, -1,
                        SetRealResult(result, i->speedScale)),
    RUNNER_ELEMENT_ROW("layer_sequence_get_x", 1, -1, SetRealResult(result, e.x)),
    RUNNER_ELEMENT_ROW("layer_sequence_get_xscale", 1, -1, SetRealResult(result, e.xscale)),
    RUNNER_ELEMENT_ROW("layer_sequence_get_y", 1, -1, SetRealResult(result, e.y)),
    RUNNER_ELEMENT_ROW("layer_sequence_get_yscale", 1, -1, SetRealResult(result, e.yscale)),
    RUNNER_INSTANCE_ROW("layer_sequence_headdir", 2, -1, HeadDirection(i, GetArgReal(args, 1))),
    RUNNER_INSTANCE_ROW("layer_sequence_headpos", 2, -1, HeadPosition(i, GetArgReal(args, 1))),
    RUNNER_INSTANCE_ROW("layer_sequence_is_finished", 1, -1,
                        SetRealResult(result, i->finished ? 1 : 0)),
    RUNNER_INSTANCE_ROW("layer_sequence_is_paused", 1, -1,
                        SetRealResult(result, i->paused ? 1 : 0)),
    RUNNER_INSTANCE_ROW("layer_sequence_pause", 1, -1, SequenceInstance_Pause(i)),
    RUNNER_INSTANCE_ROW("layer_sequence_play", 1, -1, Play(i)),
    RUNNER_INSTANCE_ROW("layer_sequence_speedscale", 2, -1,
                        i->speedScale = static_cast<float>(GetArgReal(args, 1))),
    RUNNER_TRANSFORM_ROW("layer_sequence_x", x, kChangedPosition),
    RUNNER_TRANSFORM_ROW("layer_sequence_xscale", xscale, kChangedScale),
    RUNNER_TRANSFORM_ROW("layer_sequence_y", y, kChangedPosition),
    RUNNER_TRANSFORM_ROW("layer_sequence_yscale", yscale, kChangedScale),
};

}  // namespace

std::span<const BuiltinRow> LayerSequenceRows()
{
    // The span only views the table and copies nothing; it stays valid because the array has
    // static storage. Its size follows the array, so a new row needs no count changed here.
    return kSequenceRows;
}

}  // namespace runner
