// The script properties of sequence instances and of their evaluation nodes. Node values
// written here are the ones the room draw and the instance tracks use until the next
// evaluation replaces them; the parameter bits and override flags a write sets keep the
// evaluation from replacing some of them.
#include "Files/Code/ClassPrototype.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Object/RunningRoom.h"
#include "Files/Sequence/ParameterTrack.h"
#include "Files/Sequence/PropertyHelpers.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Sequence/TrackEval.h"
#include "Files/Variable/Variable_Instance.h"
#include "Platform/Console.h"

#include <algorithm>

namespace runner
{

namespace
{

using seqprop::ArrayOf;
using seqprop::GetField;
using seqprop::ReadNumbers;
using seqprop::ReadObjects;
using seqprop::RealOf;
using seqprop::RefuseIndex;
using seqprop::SetObjectOrMinusOne;

// Checks the object kind before the cast. Every caller tests the returned pointer for null before
// it touches a field, and on null hands the result slot back as it came in.
CSequenceInstance* AsInstance(VKObjectBase* self)
{
    return seqprop::As<CSequenceInstance>(self, kObjectKindSequenceInstance);
}
TrackEvalNode* AsNode(VKObjectBase* self)
{
    return seqprop::As<TrackEvalNode>(self, kObjectKindTrackEvalNode);
}

// Follows one sibling chain through next and does not descend into children. The vector borrows
// the nodes in chain order, so it is good only while they live; an empty chain gives an empty
// vector.
std::vector<TrackEvalNode*> NodeList(TrackEvalNode* first)
{
    std::vector<TrackEvalNode*> nodes;
    for (TrackEvalNode* n = first; n != nullptr; n = n->next)
    {
        nodes.push_back(n);
    }
    return nodes;
}

// ---- Sequence instances ------------------------------------------------------------------------

RValue* GetSequence(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceInstance* instance = AsInstance(self);
    // Getters find the array index in args[0]; setters get the value in args[0] and the index in
    // args[1]. RefuseIndex stands first in the condition, so it sees the index even when self is
    // no sequence instance.
    if (!RefuseIndex(args[0]->i64) && instance != nullptr)
    {
        // The instance stores an index, so the object is looked up at each read. When the lookup
        // finds nothing, the script gets the bare number instead.
        if (CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex))
        {
            SetObjectResult(result, sequence);
        }
        else
        {
            SetRealResult(result, instance->sequenceIndex);
        }
    }
    return result;
}

// Failures only log and keep the index.
RValue* SetSequence(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceInstance* instance = AsInstance(self);
    if (RefuseIndex(args[1]->i64) || instance == nullptr)
    {
        return result;
    }
    // Takes a sequence object or a number. The null test must come before objectKind is read, and
    // the kind test before the static_cast, which checks nothing by itself.
    const RValue* value = args[0];
    CSequence* sequence = nullptr;
    if (GetValueKind(value) == kKindObject)
    {
        if (value->obj == nullptr)
        {
            GetDebugConsole().Output("sequence property - invalid sequence specified\n");
            return result;
        }
        if (value->obj->objectKind != kObjectKindSequence)
        {
            GetDebugConsole().Output("sequence property - specified object is not a sequence\n");
            return result;
        }
        sequence = static_cast<CSequence*>(value->obj);
    }
    else
    {
        sequence = SequenceManager::GetSequence(GetArgInt32(value, 0));
        if (sequence == nullptr)
        {
            GetDebugConsole().Output("sequence property - specified sequence does not exist\n");
            return result;
        }
    }
    // Only the index is replaced. The heads, direction and volume keep their values; a script
    // moves the head through headPosition.
    instance->sequenceIndex = sequence->index;
    WriteBarrier(instance, sequence);
    GetDebugConsole().Output("setting sequence ID %d!!!\n", sequence->index);
    return result;
}

// Clamps the head to the range from 0 to the sequence length: with a length of 60, writing 75
// gives 60 and writing -5 gives 0. If the index names no sequence, only the lower bound applies.
RValue* SetHeadPosition(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceInstance* instance = AsInstance(self);
    if (RefuseIndex(args[1]->i64) || instance == nullptr)
    {
        return result;
    }
    // With 0.0f as its first argument, std::max also turns a NaN into 0, because 0 < NaN is false
    // and the first argument is returned.
    float head = std::max(0.0f, static_cast<float>(RealOf(args[0])));
    if (const CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex))
    {
        head = std::min(head, sequence->length);
    }
    // Both heads move, so the next update crosses no keys for the jump.
    instance->head = head;
    instance->previousHead = head;
    return result;
}

// Only the sign of the value counts: 2.5 stores 1 and -0.1 stores -1. Zero and NaN pass neither
// test and keep the present direction.
RValue* SetHeadDirection(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceInstance* instance = AsInstance(self);
    if (!RefuseIndex(args[1]->i64) && instance != nullptr)
    {
        const double v = RealOf(args[0]);
        if (v > 0)
        {
            instance->direction = 1.0f;
        }
        else if (v < 0)
        {
            instance->direction = -1.0f;
        }
    }
    return result;
}

// Negative values and NaN become 0, since both fail the test v > 0. There is no upper limit, so 3
// is stored as 3.
RValue* SetVolume(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceInstance* instance = AsInstance(self);
    if (!RefuseIndex(args[1]->i64) && instance != nullptr)
    {
        const auto v = static_cast<float>(RealOf(args[0]));
        instance->volume = v > 0.0f ? v : 0.0f;
    }
    return result;
}

// The index goes on to ReadObjects instead of being refused, since this property is a list. The
// list is gathered anew for each read and holds the top-level nodes of that moment.
RValue* GetActiveTracks(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceInstance* instance = AsInstance(self);
    return instance != nullptr ? ReadObjects(NodeList(instance->rootNode), result, args[0]->i64)
                               : result;
}

// The type has to match before the cast to CLayerSequenceElement. Null gives false, which lets
// ElementIdOf pass in the result of a lookup directly.
bool PlaysInstance(const CLayerElement* element, const CSequenceInstance* instance)
{
    return element != nullptr && element->type == kLayerElementSequence &&
           static_cast<const CLayerSequenceElement*>(element)->instanceId == instance->id;
}

// The id of the room element that plays the instance: the cached one while it still does,
// else the first found over the layers and their elements in list order (then cached).
int32_t ElementIdOf(CSequenceInstance* instance)
{
    RoomLayerState* layers = g_runningRoom.Layers();
    if (layers == nullptr)
    {
        instance->elementId = -1;
        return -1;
    }
    // The cached id is looked up and tested again on each call, because the element may be gone or
    // may play another instance by now.
    if (instance->elementId != -1 &&
        PlaysInstance(RoomLayers_FindElement(layers, instance->elementId), instance))
    {
        return instance->elementId;
    }
    // A miss is stored as -1, which the test above does not count as a cached answer, so an
    // instance that no element plays costs a full scan at every read.
    for (CRoomLayer* layer = layers->first; layer != nullptr; layer = layer->next)
    {
        for (CLayerElement* e = layer->firstElement; e != nullptr; e = e->next)
        {
            if (PlaysInstance(e, instance))
            {
                instance->elementId = e->id;
                return e->id;
            }
        }
    }
    instance->elementId = -1;
    return -1;
}

RValue* GetElementId(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CSequenceInstance* instance = AsInstance(self);
    if (!RefuseIndex(args[0]->i64) && instance != nullptr)
    {
        SetRealResult(result, ElementIdOf(instance));
    }
    return result;
}

// Map is the address of a global, fixed at compile time, but its value is fetched when the
// property is read. The instance serves only as a type check and does not affect the number.
template <int32_t* Map>
RValue* GetMapId(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    if (!RefuseIndex(args[0]->i64) && AsInstance(self) != nullptr)
    {
        SetRealResult(result, *Map);
    }
    return result;
}

// A row holds the script name, the getter and the setter; nullptr marks a property without a
// setter. speedScale uses the plain SetField, as its value is neither clamped nor reduced to a
// sign.
const ClassPropertyRow kInstanceRows[] = {
    {"sequence", GetSequence, SetSequence},
    {"headPosition", GetField<CSequenceInstance, &CSequenceInstance::head>, SetHeadPosition},
    {"headDirection", GetField<CSequenceInstance, &CSequenceInstance::direction>, SetHeadDirection},
    {"speedScale", GetField<CSequenceInstance, &CSequenceInstance::speedScale>,
     seqprop::SetField<CSequenceInstance, &CSequenceInstance::speedScale>},
    {"volume", GetField<CSequenceInstance, &CSequenceInstance::volume>, SetVolume},
    {"paused", GetField<CSequenceInstance, &CSequenceInstance::paused>, nullptr},
    {"finished", GetField<CSequenceInstance, &CSequenceInstance::finished>, nullptr},
    {"activeTracks", GetActiveTracks, nullptr},
    {"elementID", GetElementId, nullptr},
    {"async_load", GetMapId<&g_asyncLoadMapId>, nullptr},
    {"event_data", GetMapId<&g_eventDataMapId>, nullptr},
};

// ---- Evaluation nodes: placement ---------------------------------------------------------------

void RebuildMatrix(TrackEvalNode* node)
{
    // Starting from identity drops whatever the matrix held, including elements a script wrote
    // through the matrix property. A script that sets both must write the placement values first
    // and the matrix last.
    node->matrix = kMatrixIdentity;
    TrackEvalNode_BuildLocalMatrix(node, node->posx, node->posy, node->scalex, node->scaley,
                                   node->rotation, node->xorigin, node->yorigin);
}

// A placement value: stored, the local matrix rebuilt, and the override flag (if any) set.
template <float TrackEvalNode::*Field, uint8_t Flag>
RValue* SetPlacement(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (!RefuseIndex(args[1]->i64) && node != nullptr)
    {
        // The field has to be stored before RebuildMatrix, which reads the seven placement fields
        // back from the node. With a Flag of 0 the |= changes nothing.
        node->*Field = static_cast<float>(RealOf(args[0]));
        node->overrideFlags |= Flag;
        RebuildMatrix(node);
    }
    return result;
}

// A value the node only carries: stored, and the override flag (if any) set.
template <float TrackEvalNode::*Field, uint8_t Flag>
RValue* SetValue(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (!RefuseIndex(args[1]->i64) && node != nullptr)
    {
        // None of the fields used with this setter is an input of RebuildMatrix. One that is
        // belongs in SetPlacement, or the matrix would go on showing the old value.
        node->*Field = static_cast<float>(RealOf(args[0]));
        node->overrideFlags |= Flag;
    }
    return result;
}

// The floats are widened into a local array of doubles for ReadNumbers, so a script that changes
// the array it got leaves the node's matrix alone.
RValue* GetMatrix(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (node == nullptr)
    {
        return result;
    }
    double values[16] = {};
    std::copy(node->matrix.begin(), node->matrix.end(), values);
    return ReadNumbers(values, 16, result, args[0]->i64,
                       "trying to access index %d from an array with 16 elements");
}

// Takes one element or a whole array of exactly 16 numbers. Only the matrix changes: posx,
// rotation and the other placement fields still read as before.
RValue* SetMatrix(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (node == nullptr)
    {
        return result;
    }
    const int64_t index = args[1]->i64;
    if (index != kNoArrayIndex)
    {
        if (index < 0 || index > 15)
        {
            ReportRuntimeError("Trying to access index %d from an array with 16 elements",
                               static_cast<int>(index));
            return result;
        }
        node->matrix[static_cast<size_t>(index)] = static_cast<float>(RealOf(args[0]));
    }
    else
    {
        const RefDynamicArrayOfRValue* array = ArrayOf(args[0]);
        // These checks come before the first element is written, so a refused array leaves the
        // matrix and the parameter bits as they were.
        if (array == nullptr || array->items == nullptr || array->length != 16)
        {
            ReportRuntimeError("Invalid array passed to matrix property");
            return result;
        }
        for (int i = 0; i < 16; ++i)
        {
            node->matrix[static_cast<size_t>(i)] = static_cast<float>(RealOf(&array->items[i]));
        }
    }
    // A matrix holds rotation, position and scale together, so all three bits are set, even after
    // a write of a single element. The error paths return before this line.
    node->paramBits |= ParamBit(kParamRotation) | ParamBit(kParamPosition) | ParamBit(kParamScale);
    return result;
}

// ---- Evaluation nodes: colours -----------------------------------------------------------------

// The multiplier (colourMultiply) or the added colour (colourAdd), stored R, G, B, A.
template <bool Add>
float* ColourOf(TrackEvalNode* node)
{
    return Add ? node->colourAdd : node->colourMultiply;
}

// With red 1, green 0.5, blue 0 and alpha 0.25 stored, a whole read gives [0.25, 1, 0.5, 0], while
// index 0 gives red, 1, and index 3 gives alpha, 0.25.
template <bool Add>
RValue* GetColour(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (node == nullptr)
    {
        return result;
    }
    const float* c = ColourOf<Add>(node);
    const int64_t index = args[0]->i64;
    // The whole colour reads [alpha, red, green, blue]; an index follows the storage order.
    if (index == kNoArrayIndex)
    {
        const double parts[4] = {c[3], c[0], c[1], c[2]};
        return ReadNumbers(parts, 4, result, index, "");
    }
    const double stored[4] = {c[0], c[1], c[2], c[3]};
    return ReadNumbers(stored, 4, result, index,
                       "trying to access index %d from an array with 4 elements");
}

// A whole write takes an array [alpha, red, green, blue] or a number with the four parts packed as
// bytes. Array values are stored unclamped, so they may exceed 1; a packed number gives parts from
// 0 to 1.
template <bool Add>
RValue* SetColour(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (node == nullptr)
    {
        return result;
    }
    float* c = ColourOf<Add>(node);
    const int64_t index = args[1]->i64;
    if (index != kNoArrayIndex)
    {
        if (index < 0 || index > 3)
        {
            ReportRuntimeError("Trying to access index %d from an array with 4 elements",
                               static_cast<int>(index));
            return result;
        }
        c[index] = static_cast<float>(RealOf(args[0]));
        return result;
    }
    const RValue* value = args[0];
    if (GetValueKind(value) == kKindArray)
    {
        const RefDynamicArrayOfRValue* array = value->arr;
        if (array == nullptr || array->items == nullptr || array->length != 4)
        {
            ReportRuntimeError(Add ? "Invalid array passed to colorAdd property"
                                   : "Invalid array passed to colorMultiply property");
            return result;
        }
        c[3] = static_cast<float>(RealOf(&array->items[0]));
        c[0] = static_cast<float>(RealOf(&array->items[1]));
        c[1] = static_cast<float>(RealOf(&array->items[2]));
        c[2] = static_cast<float>(RealOf(&array->items[3]));
    }
    else
    {
        // Byte i goes to c[i], with red lowest and alpha highest: 0x80FF0040 gives red 64/255
        // (about 0.25), green 0, blue 1 and alpha 128/255 (about 0.5).
        const auto word = static_cast<uint32_t>(GetArgInt32(value, 0));
        for (int i = 0; i < 4; ++i)
        {
            c[i] = static_cast<float>((word >> (8 * i)) & 0xFFu) / 255.0f;
        }
    }
    node->paramBits |= ParamBit(Add ? kParamBlendAdd : kParamBlendMultiply);
    return result;
}

// ---- Evaluation nodes: what the track drives ---------------------------------------------------

bool TrackIs(const TrackEvalNode* node, int32_t type)
{
    // A node without a track matches no type, so the getters that ask here give their fallback
    // instead of following a null pointer.
    return node->track != nullptr && node->track->type == type;
}

// A per-kind id: the field for a node of a track of the kind, else the fallback.
template <int32_t TrackEvalNode::*Field, int32_t Type, int32_t Fallback>
RValue* GetKindId(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (!RefuseIndex(args[0]->i64) && node != nullptr)
    {
        // The track decides, not the field: an id held by a node of another kind stays hidden. The
        // fallback is -4 for instanceID and -1 for the other ids.
        SetRealResult(result, TrackIs(node, Type) ? node->*Field : Fallback);
    }
    return result;
}

RValue* GetNestedSequence(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (!RefuseIndex(args[0]->i64) && node != nullptr)
    {
        SetObjectOrMinusOne(result, TrackIs(node, kTrackSequence) ? node->sequence : nullptr);
    }
    return result;
}

// The text layout values: read on text nodes (-1 on others), written only on text nodes,
// where the write sets the value's parameter bit.
template <float TrackEvalNode::*Field>
RValue* GetTextValue(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (!RefuseIndex(args[0]->i64) && node != nullptr)
    {
        // A text node that stores -1 reads the same as a node of another kind, so the value alone
        // does not tell them apart.
        SetRealResult(result, TrackIs(node, kTrackText) ? node->*Field : -1.0);
    }
    return result;
}
template <float TrackEvalNode::*Field, int32_t Param>
RValue* SetTextValue(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (!RefuseIndex(args[1]->i64) && node != nullptr && TrackIs(node, kTrackText))
    {
        node->*Field = static_cast<float>(RealOf(args[0]));
        node->paramBits |= ParamBit(Param);
    }
    return result;
}

RValue* GetTrack(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (!RefuseIndex(args[0]->i64) && node != nullptr)
    {
        SetObjectOrMinusOne(result, node->track);
    }
    return result;
}
RValue* GetParent(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    if (!RefuseIndex(args[0]->i64) && node != nullptr)
    {
        SetObjectOrMinusOne(result, node->parent);
    }
    return result;
}
RValue* GetChildren(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    TrackEvalNode* node = AsNode(self);
    // Only direct children are listed; deeper nodes are reached through the activeTracks of each
    // child.
    return node != nullptr ? ReadObjects(NodeList(node->firstChild), result, args[0]->i64) : result;
}

template <float TrackEvalNode::*Field, uint8_t Flag>
constexpr ClassPropertyRow PlacementRow(const char* name)
{
    return {name, GetField<TrackEvalNode, Field>, SetPlacement<Field, Flag>};
}
template <float TrackEvalNode::*Field, uint8_t Flag>
constexpr ClassPropertyRow ValueRow(const char* name)
{
    return {name, GetField<TrackEvalNode, Field>, SetValue<Field, Flag>};
}
template <float TrackEvalNode::*Field, int32_t Param>
constexpr ClassPropertyRow TextRow(const char* name)
{
    return {name, GetTextValue<Field>, SetTextValue<Field, Param>};
}

// The origins, imageindex and imagespeed name an override flag; the other placement and value rows
// pass 0. frameSizeX and frameSizeY share kParamFrameSize, so writing one sets the bit for both.
// The color and colour spellings lead to the same functions.
const ClassPropertyRow kNodeRows[] = {
    PlacementRow<&TrackEvalNode::posx, 0>("posx"),
    PlacementRow<&TrackEvalNode::posy, 0>("posy"),
    PlacementRow<&TrackEvalNode::rotation, 0>("rotation"),
    PlacementRow<&TrackEvalNode::scalex, 0>("scalex"),
    PlacementRow<&TrackEvalNode::scaley, 0>("scaley"),
    PlacementRow<&TrackEvalNode::xorigin, kNodeOriginXByScript>("xorigin"),
    PlacementRow<&TrackEvalNode::yorigin, kNodeOriginYByScript>("yorigin"),
    ValueRow<&TrackEvalNode::gain, 0>("gain"),
    ValueRow<&TrackEvalNode::pitch, 0>("pitch"),
    ValueRow<&TrackEvalNode::falloff, 0>("falloff"),
    ValueRow<&TrackEvalNode::imageindex, kNodeImageIndexByTrack>("imageindex"),
    ValueRow<&TrackEvalNode::imagespeed, kNodeImageSpeedByTrack>("imagespeed"),
    {"matrix", GetMatrix, SetMatrix},
    {"colormultiply", GetColour<false>, SetColour<false>},
    {"colourmultiply", GetColour<false>, SetColour<false>},
    {"coloradd", GetColour<true>, SetColour<true>},
    {"colouradd", GetColour<true>, SetColour<true>},
    {"spriteIndex", GetKindId<&TrackEvalNode::spriteIndex, kTrackGraphic, -1>, nullptr},
    {"emitterIndex", GetKindId<&TrackEvalNode::emitterIndex, kTrackAudio, -1>, nullptr},
    {"soundIndex", GetKindId<&TrackEvalNode::soundIndex, kTrackAudio, -1>, nullptr},
    {"instanceID", GetKindId<&TrackEvalNode::instanceID, kTrackInstance, -4>, nullptr},
    {"sequenceID", GetKindId<&TrackEvalNode::sequenceID, kTrackSequence, -1>, nullptr},
    {"sequence", GetNestedSequence, nullptr},
    TextRow<&TrackEvalNode::frameSizeX, kParamFrameSize>("frameSizeX"),
    TextRow<&TrackEvalNode::frameSizeY, kParamFrameSize>("frameSizeY"),
    TextRow<&TrackEvalNode::characterSpacing, kParamCharacterSpacing>("characterSpacing"),
    TextRow<&TrackEvalNode::lineSpacing, kParamLineSpacing>("lineSpacing"),
    TextRow<&TrackEvalNode::paragraphSpacing, kParamParagraphSpacing>("paragraphSpacing"),
    {"track", GetTrack, nullptr},
    {"parent", GetParent, nullptr},
    {"activeTracks", GetChildren, nullptr},
};

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run, and its length
// follows the array when rows are added.
std::span<const ClassPropertyRow> SequenceInstancePropertyRows()
{
    return kInstanceRows;
}

std::span<const ClassPropertyRow> TrackEvalNodePropertyRows()
{
    return kNodeRows;
}

}  // namespace runner
