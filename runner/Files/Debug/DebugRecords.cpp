#include "Files/Debug/DebugRecords.h"

#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Debug/DebugLinkState.h"
#include "Files/Debug/DebugPacket.h"
#include "Files/Debug/Profiler.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Instance/CInstance.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Networking/vkServer.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace runner
{

namespace
{

// Calls visit(id, value) for every used property slot of the object, in slot order.
void ForEachProperty(VKObjectBase* object, const std::function<void(int32_t, RValue*)>& visit)
{
    if (object == nullptr)
    {
        return;
    }
    if (object->slots != nullptr)
    {
        for (uint32_t id = 0; id < object->slotCount; ++id)
        {
            if (GetValueKind(&object->slots[id]) != kKindUnset)
            {
                visit(static_cast<int32_t>(id), &object->slots[id]);
            }
        }
    }
    if (object->propertyMap != nullptr)
    {
        for (auto& entry : *object->propertyMap)
        {
            if (entry.value != nullptr)
            {
                visit(entry.key, entry.value);
            }
        }
    }
}

bool HasProperties(const VKObjectBase* object)
{
    return object != nullptr && (object->slots != nullptr || (object->propertyMap != nullptr &&
                                                              object->propertyMap->Count() > 0));
}

void WriteFlag(DebugWriter& out, bool on)
{
    out.U32(on ? 1 : 0);
}

// One frame record: code key, offset, self, other, arguments, locals.
void WriteFrameRecord(DebugWriter& out, const VMBuffer* buffer, int32_t offset, VKObjectBase* self,
                      VKObjectBase* other, const RValue* args, int32_t argCount,
                      VKObjectBase* locals)
{
    out.U64(buffer != nullptr ? reinterpret_cast<uint64_t>(buffer->Code()) : 0);
    out.U32(static_cast<uint32_t>(offset));
    Debug_WriteSelfOther(out, self);
    Debug_WriteSelfOther(out, other);
    const int32_t n = args != nullptr ? std::max(argCount, 0) : 0;
    out.U32(static_cast<uint32_t>(n));
    for (int32_t i = 0; i < n; ++i)
    {
        Debug_WriteValue(out, &args[i]);
    }
    Debug_WriteVariables(out, locals, true);
}

// The 18 fields of the instance's physics body, as its phy_* variables read (angles in
// degrees); each field 4 zero bytes without a body.
void WritePhysicsFields(DebugWriter& out, CInstance* in)
{
    struct Field
    {
        const char* name;
        bool flag;  // u32 0 or 1, else f32
    };
    static constexpr Field kFields[] = {
        {"phy_active", true},
        {"phy_fixed_rotation", true},
        {"phy_angular_velocity", false},
        {"phy_linear_velocity_x", false},
        {"phy_linear_velocity_y", false},
        {"phy_speed_x", false},
        {"phy_speed_y", false},
        {"phy_position_x", false},
        {"phy_position_y", false},
        {"phy_rotation", false},
        {"phy_bullet", true},
        {"phy_com_x", false},
        {"phy_com_y", false},
        {"phy_dynamic", true},
        {"phy_kinematic", true},
        {"phy_inertia", false},
        {"phy_mass", false},
        {"phy_sleeping", true},
    };
    for (const Field& field : kFields)
    {
        double value = 0.0;
        const int32_t row = in->physicsObject != nullptr ? FindBuiltinVariable(field.name) : -1;
        if (row >= 0)
        {
            const SuppressedErrorScope quiet;
            RValue read{{0}, 0, kKindUndefined};
            if (GetBuiltinVariable(in, row, kNoArrayIndex, &read) &&
                (GetValueKind(&read) == kKindReal || GetValueKind(&read) == kKindBool))
            {
                value = read.real;
            }
            FreeValue(&read);
        }
        if (field.flag)
        {
            out.U32(value > 0.5 ? 1 : 0);
        }
        else
        {
            out.F32(static_cast<float>(value));
        }
    }
}

}  // namespace

// ---- Values -------------------------------------------------------------------------------------

void Debug_WriteValue(DebugWriter& out, const RValue* value)
{
    out.U32(value->kind);
    switch (value->kind & kKindMask)
    {
        case kKindReal:
        case kKindBool:
            out.F64(value->real);
            break;
        case kKindString:
            out.CountedString(value->str != nullptr && value->str->text != nullptr
                                  ? value->str->text
                                  : (value->str != nullptr ? "" : nullptr));
            break;
        case kKindArray:
        case kKindPtr:
        case kKindInt64:
            out.U64(static_cast<uint64_t>(value->i64));
            break;
        case kKindObject:
            out.U64(reinterpret_cast<uint64_t>(value->obj));
            out.S32(value->obj != nullptr ? value->obj->objectKind : 0);
            break;
        case kKindInt32:
            out.S32(value->i32);
            break;
        default:
            break;
    }
}

void Debug_WriteSelfOther(DebugWriter& out, VKObjectBase* object)
{
    if (object != nullptr && object->objectKind == kObjectKindInstance)
    {
        out.U32(static_cast<uint32_t>(static_cast<CInstance*>(object)->id));
        return;
    }
    out.U32(0xFFFFFFFFu);
    if (object == nullptr)
    {
        out.U32(kKindUnset);
        return;
    }
    RValue value{{0}, 0, kKindObject};
    value.obj = object;
    Debug_WriteValue(out, &value);
}

void Debug_WriteVariables(DebugWriter& out, VKObjectBase* object, bool wanted)
{
    const size_t count = out.Placeholder();
    uint32_t n = 0;
    if (wanted)
    {
        ForEachProperty(object, [&](int32_t id, RValue* value) {
            out.S32(id);
            Debug_WriteValue(out, value);
            ++n;
        });
    }
    out.Patch(count, n);
}

void Debug_WriteGlobals(DebugWriter& out, bool wanted)
{
    const size_t count = out.Placeholder();
    uint32_t n = 0;
    if (wanted)
    {
        ForEachProperty(GetGlobalObject(), [&](int32_t id, RValue* value) {
            const uint32_t kind = GetValueKind(value);
            if (id < 100000 || kind == kKindUnset)
            {
                return;
            }
            if (kind == kKindObject &&
                (value->obj == nullptr || value->obj->objectKind == kObjectKindMethod ||
                 value->obj->objectKind == kObjectKindContainer))
            {
                return;
            }
            out.S32(id - 100000);
            Debug_WriteValue(out, value);
            ++n;
        });
    }
    out.Patch(count, n);
}

void Debug_WriteStruct(DebugWriter& out, VKObjectBase* object)
{
    const size_t count = out.Placeholder();
    uint32_t n = 0;
    int guard = 0;
    for (VKObjectBase* at = object; at != nullptr && guard < 64; at = at->prototype, ++guard)
    {
        const char* className = at->className != nullptr ? at->className : "";
        if (std::strcmp(className, "[[Method]]") == 0 ||
            std::strcmp(className, "[[Instance]]") == 0 || !HasProperties(at))
        {
            continue;
        }
        ForEachProperty(at, [&](int32_t id, RValue* value) {
            const uint32_t kind = GetValueKind(value);
            if (kind == kKindUnset)
            {
                return;
            }
            out.CountedString(GetVariableName(id));
            if (kind == kKindUndefined)
            {
                Debug_WriteValue(out, value);
            }
            else
            {
                RValue read{{0}, 0, kKindUndefined};
                GetValueAtIndex(&read, value, object, kNoArrayIndex, false, false);
                Debug_WriteValue(out, &read);
                FreeValue(&read);
            }
            ++n;
        });
    }
    out.Patch(count, n);
}

// ---- Instances ----------------------------------------------------------------------------------

void Debug_WriteInstance(DebugWriter& out, CInstance* in)
{
    out.U32(static_cast<uint32_t>(in->id));
    out.U32(static_cast<uint32_t>(in->objectIndex));
    out.F32(in->x);
    out.F32(in->y);
    out.F32(in->direction);
    out.F32(in->friction);
    out.F32(in->gravity);
    out.F32(in->gravityDirection);
    out.F32(in->hspeed);
    out.F32(in->vspeed);
    out.F32(in->speed);
    out.F32(in->xPrevious);
    out.F32(in->yPrevious);
    out.U32(static_cast<uint32_t>(in->spriteIndex));
    out.F32(in->alpha);
    out.F32(in->angle);
    out.U32(in->blend);
    out.F32(in->GetImageIndex());
    out.U32(static_cast<uint32_t>(static_cast<int32_t>(in->GetImageNumber())));
    out.F32(in->imageSpeed);
    out.F32(in->xScale);
    out.F32(in->yScale);
    for (int i = 0; i < kAlarmCount; ++i)
    {
        out.U32(static_cast<uint32_t>(in->GetAlarm(i)));
    }
    const PathTimelineBlock* pt = in->pathTimeline;
    out.U32(pt != nullptr ? static_cast<uint32_t>(pt->pathIndex) : 0xFFFFFFFFu);
    out.F32(pt != nullptr ? pt->pathPosition : 0.0f);
    out.F32(pt != nullptr ? pt->pathPositionPrevious : 0.0f);
    out.U32(pt != nullptr ? static_cast<uint32_t>(pt->pathEndAction) : 0);
    out.F32(pt != nullptr ? pt->pathScale : 0.0f);
    out.F32(pt != nullptr ? pt->pathSpeed : 0.0f);
    out.F32(pt != nullptr ? pt->pathOrientation : 0.0f);
    out.F32(in->xStart);
    out.F32(in->yStart);
    WriteFlag(out, (in->instanceFlags & kInstancePersistent) != 0);
    out.F32(in->depth);
    WriteFlag(out, (in->instanceFlags & kInstanceVisible) != 0);
    out.S32(in->maskIndex);
    WriteFlag(out, (in->instanceFlags & kInstanceSolid) != 0);
    if ((in->instanceFlags & kInstanceBoxDirty) != 0)
    {
        in->ComputeBoundingBox(true);
    }
    out.F32(in->bboxTop);
    out.F32(in->bboxBottom);
    out.F32(in->bboxLeft);
    out.F32(in->bboxRight);
    if (const CSprite* sprite = Sprite_Get(in->spriteIndex))
    {
        out.F32(sprite->bboxLeft * in->xScale);
        out.F32(sprite->bboxTop * in->yScale);
        out.F32(sprite->bboxRight * in->xScale);
        out.F32(sprite->bboxBottom * in->yScale);
    }
    else
    {
        for (int i = 0; i < 4; ++i)
        {
            out.F32(0.0f);
        }
    }
    WritePhysicsFields(out, in);
    out.U32(pt != nullptr ? static_cast<uint32_t>(pt->timelineIndex) : 0xFFFFFFFFu);
    WriteFlag(out, (in->instanceFlags & kInstanceTimelineRunning) != 0);
    out.F32(pt != nullptr ? pt->timelineSpeed : -1.0f);
    out.F32(pt != nullptr ? pt->timelinePosition : -1.0f);
    WriteFlag(out, (in->instanceFlags & kInstanceTimelineLoop) != 0);
    if (SERVICE_FILLED(g_debugLinkHooks, newFormat) && g_debugLinkHooks.newFormat())
    {
        const CRoomLayer* layer = (in->instanceFlags & kInstanceOnLayer) != 0
                                      ? RoomLayers_FindLayer(g_runningRoom, in->layerId)
                                      : nullptr;
        out.F32(layer != nullptr ? float(in->layerId) : -1.0f);
    }
    RValue sequence{{0}, 0, kKindUndefined};
    if (in->owningSequence != nullptr)
    {
        sequence.obj = reinterpret_cast<VKObjectBase*>(in->owningSequence);
        sequence.kind = kKindObject;
    }
    Debug_WriteValue(out, &sequence);
    const size_t count = out.Placeholder();
    uint32_t n = 0;
    ForEachProperty(in, [&](int32_t id, RValue* value) {
        out.S32(id);
        Debug_WriteValue(out, value);
        ++n;
    });
    out.Patch(count, n);
}

void Debug_WriteInstanceList(DebugWriter& out, bool wanted)
{
    const size_t count = out.Placeholder();
    uint32_t n = 0;
    if (wanted && g_runningRoom != nullptr)
    {
        for (CInstance* in = g_runningRoom->active.first; in != nullptr; in = in->activeNext)
        {
            out.U32(static_cast<uint32_t>(in->id));
            out.U32(static_cast<uint32_t>(in->objectIndex));
            ++n;
        }
    }
    out.Patch(count, n);
}

void Debug_WriteDSCounts(DebugWriter& out)
{
    out.U32(static_cast<uint32_t>(DS_ListTable().count));
    out.U32(static_cast<uint32_t>(DS_StackTable().count));
    out.U32(static_cast<uint32_t>(DS_MapTable().count));
    out.U32(static_cast<uint32_t>(DS_QueueTable().count));
    out.U32(static_cast<uint32_t>(DS_PriorityTable().count));
    out.U32(static_cast<uint32_t>(DS_GridTable().count));
}

void Debug_WriteTexturesAndSurfaces(DebugWriter& out, bool wanted)
{
    if (!wanted)
    {
        out.U32(0);
        out.U32(0);
        return;
    }
    const size_t textures = out.Placeholder();
    uint32_t n = 0;
    for (int id = 0; id < GR_Texture_GetTableLength(); ++id)
    {
        if (GR_Texture_Exists(id))
        {
            out.S32(id);
            ++n;
        }
    }
    out.Patch(textures, n);
    const size_t surfaces = out.Placeholder();
    uint32_t m = 0;
    const int total = Surface_Count();
    for (int id = 0; int(m) < total && id < 65536; ++id)
    {
        if (const SurfaceRecord* surface = Surface_Find(id))
        {
            out.S32(surface->id);
            out.S32(surface->textureId);
            ++m;
        }
    }
    out.Patch(surfaces, m);
}

void Debug_WriteRenderBlock(DebugWriter& out, bool wanted)
{
    if (!wanted)
    {
        out.U32(0);
        return;
    }
    int32_t states[35] = {};
    GetRenderStateCache().WriteRenderStates(states);
    out.U32(38);
    for (const int32_t v : states)
    {
        out.S32(v);
    }
    out.U32(Graphics_DrawGetColour());
    out.U32(static_cast<uint32_t>(Graphics_DrawGetAlpha() * 255.0f + 0.5f));
    out.U32(0);
}

void Debug_WriteMemory(DebugWriter& out)
{
    int64_t used = 0;
    int64_t pooled = 0;
    Debug_GetHeapUsage(&used, &pooled);
    const DebugLinkState& s = GetDebugLinkState();
    const int64_t capture = s.captureMade ? kDebugCaptureSize : 0;
    const int64_t receive =
        s.server != nullptr ? static_cast<int64_t>(s.server->debuggerBufferSize) : 0;
    out.U32(static_cast<uint32_t>(used - receive - capture));
    out.U64(static_cast<uint64_t>(pooled));
}

void Debug_WriteCapture(DebugWriter& out)
{
    DebugLinkState& s = GetDebugLinkState();
    out.CountedString(s.capture);
    s.capture.clear();
}

// ---- Frames -------------------------------------------------------------------------------------

void Debug_WriteCallStack(DebugWriter& out, VMExec* current)
{
    const RValue* args = current != nullptr ? current->args : nullptr;
    const int32_t argc = current != nullptr ? current->argCount : 0;
    out.U32(static_cast<uint32_t>(args != nullptr ? std::max(argc, 0) : 0));
    for (int32_t i = 0; args != nullptr && i < argc; ++i)
    {
        Debug_WriteValue(out, &args[i]);
    }
    const size_t count = out.Placeholder();
    uint32_t n = 0;
    for (VMExec* run = current; run != nullptr; run = run->caller)
    {
        if (run != current)
        {
            WriteFrameRecord(out, run->buffer, run->pc, run->self, run->other, run->args,
                             run->argCount, run->locals);
            ++n;
        }
        int nested = 0;
        for (VMCallFrame* frame = run->frame;
             frame != nullptr && frame->buffer != nullptr && nested < kDebugMaxCallRecords;
             ++nested)
        {
            const auto* frameArgs =
                reinterpret_cast<const RValue*>(run->StackEnd() - frame->argBaseOffset);
            WriteFrameRecord(out, frame->buffer, frame->pc, frame->self, frame->other, frameArgs,
                             frame->argCount, frame->locals);
            ++n;
            frame = frame->frameOffset < 0
                        ? nullptr
                        : reinterpret_cast<VMCallFrame*>(run->StackEnd() - frame->frameOffset);
        }
    }
    out.Patch(count, n);
}

void Debug_WritePausedState(DebugWriter& out, int32_t flags)
{
    VMExec* current = g_vmCurrentRun;
    if (current != nullptr)
    {
        out.U64(current->buffer != nullptr ? reinterpret_cast<uint64_t>(current->buffer->Code())
                                           : 0);
        out.U32(static_cast<uint32_t>(current->pc));
        Debug_WriteSelfOther(out, current->self);
        Debug_WriteSelfOther(out, current->other);
        Debug_WriteVariables(out, current->locals, (flags & kStateLocals) != 0);
        if ((flags & kStateSelf) != 0 && current->self != nullptr &&
            current->self->objectKind == kObjectKindInstance)
        {
            out.U32(1);
            Debug_WriteInstance(out, static_cast<CInstance*>(current->self));
        }
        else
        {
            out.U32(0);
        }
        if ((flags & kStateCallStack) != 0)
        {
            Debug_WriteCallStack(out, current);
        }
        else
        {
            out.U32(0xFFFFFFFFu);
        }
    }
    else
    {
        out.U64(0xFFFFFFFFFFFFFFFFull);
    }
    Debug_WriteGlobals(out, (flags & kStateGlobals) != 0);
    Debug_WriteCapture(out);
    Debug_WriteDSCounts(out);
    Debug_WriteInstanceList(out, (flags & kStateInstances) != 0);
    Debug_WriteRenderBlock(out, (flags & kStateRender) != 0);
    Debug_WriteTexturesAndSurfaces(out, (flags & kStateTextures) != 0);
    DebugLinkState& s = GetDebugLinkState();
    out.CountedString(s.hasPendingError ? s.pendingError : std::string());
    s.pendingError.clear();
}

void Debug_WriteRunningState(DebugWriter& out, int32_t flags)
{
    Debug_WriteGlobals(out, (flags & kStateGlobals) != 0);
    Debug_WriteDSCounts(out);
    Debug_WriteInstanceList(out, (flags & kStateInstances) != 0);
}

void Debug_WriteState(DebugWriter& out, int32_t flags)
{
    const bool paused = GetDebugLinkState().paused;
    out.U32(paused ? 1 : 0);
    if (paused)
    {
        Debug_WriteMemory(out);
        Debug_WritePausedState(out, flags);
    }
    else
    {
        Debug_WriteRunningState(out, flags);
    }
}

void Debug_WriteStatus(DebugWriter& out, uint32_t tag, int32_t flags)
{
    DebugLinkState& s = GetDebugLinkState();
    Profiler::Enable((flags & 1) != 0);
    if (SERVICE_FILLED(g_debugLinkHooks, setFrameLimiting))
    {
        g_debugLinkHooks.setFrameLimiting((flags & 2) == 0);
    }
    out.U32(s.paused ? 1 : 0);
    out.U32(tag);
    const bool newFormat =
        SERVICE_FILLED(g_debugLinkHooks, newFormat) && g_debugLinkHooks.newFormat();
    if (newFormat)
    {
        out.U32(static_cast<uint32_t>(s.frameSamples.size()));
        for (const float sample : s.frameSamples)
        {
            out.F32(sample);
        }
        out.S32(SERVICE_FILLED(g_debugLinkHooks, framesLastSecond)
                    ? g_debugLinkHooks.framesLastSecond()
                    : 0);
        s.frameSamples.clear();
    }
    else
    {
        out.S32(s.frameCount > 0 ? static_cast<int32_t>(s.frameSum / float(s.frameCount)) : 0);
        s.frameSum = 0.0f;
        s.frameCount = 0;
    }
    Debug_WriteMemory(out);
    if (newFormat)
    {
        out.U16(static_cast<uint16_t>(s.messages.size()));
        for (const DebugMessage& message : s.messages)
        {
            out.U16(static_cast<uint16_t>(message.category));
            out.CountedString(message.text);
        }
        std::vector<DebugMessage>().swap(s.messages);
    }
    Debug_WriteCapture(out);
    // The profiler's block, written into a buffer of its own and copied.
    IBuffer block(1024, kBufferGrow, 1);
    Profiler::WriteToBuffer(&block);
    out.Bytes(std::span(block.Data(), size_t(std::max(block.Position(), 0))));
}

// ---- Data structures ----------------------------------------------------------------------------

int32_t Debug_WriteDSWindow(DebugWriter& out, int32_t size, int32_t* start)
{
    int32_t count = 0;
    if (*start < 0)
    {
        count = size <= kDebugDSWindow ? size : 0;
        *start = 0;
    }
    else
    {
        count = *start >= size ? 0 : std::min(size - *start, kDebugDSWindow);
    }
    out.U32(static_cast<uint32_t>(size));
    out.U32(static_cast<uint32_t>(count));
    return count;
}

void Debug_WriteDSContents(DebugWriter& out, uint32_t family, int32_t index, int32_t start)
{
    switch (family)
    {
        case kDebugDSList:
            if (CDS_List* list = DS_ListTable().Get(index))
            {
                const int32_t count = Debug_WriteDSWindow(out, list->count, &start);
                for (int32_t i = 0; i < count; ++i)
                {
                    Debug_WriteValue(out, &list->items[start + i]);
                }
                return;
            }
            break;
        case kDebugDSMap:
        {
            DsMutexGuard lock;
            if (CDS_Map* map = DS_MapTable().Get(index))
            {
                const int32_t size = map->Size();
                const int32_t count = Debug_WriteDSWindow(out, size, &start);
                int32_t seen = 0;
                int32_t written = 0;
                map->ForEachEntry([&](DSMapEntry* entry) {
                    if (seen++ < start || written >= count)
                    {
                        return;
                    }
                    Debug_WriteValue(out, &entry->key);
                    Debug_WriteValue(out, &entry->value);
                    ++written;
                });
                for (; written < count; ++written)
                {
                    GetDebugConsole().Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n",
                                             size, start, count);
                }
                return;
            }
            break;
        }
        case kDebugDSStack:
            if (CDS_Stack* stack = DS_StackTable().Get(index))
            {
                const int32_t count = Debug_WriteDSWindow(out, stack->count, &start);
                for (int32_t i = 0; i < count; ++i)
                {
                    Debug_WriteValue(out, &stack->items[stack->count - 1 - start - i]);
                }
                return;
            }
            break;
        case kDebugDSQueue:
            if (CDS_Queue* queue = DS_QueueTable().Get(index))
            {
                const int32_t count = Debug_WriteDSWindow(out, queue->Size(), &start);
                for (int32_t i = 0; i < count; ++i)
                {
                    Debug_WriteValue(out, &queue->items[queue->head + start + i]);
                }
                return;
            }
            break;
        case kDebugDSPriority:
            if (CDS_Priority* priority = DS_PriorityTable().Get(index))
            {
                const int32_t count = Debug_WriteDSWindow(out, priority->count, &start);
                for (int32_t i = 0; i < count; ++i)
                {
                    Debug_WriteValue(out, &priority->values[start + i]);
                    double first8 = 0.0;
                    std::memcpy(&first8, &priority->priorities[start + i], sizeof first8);
                    out.F64(first8);
                }
                return;
            }
            break;
        case kDebugDSGrid:
            if (CDS_Grid* grid = DS_GridTable().Get(index))
            {
                const int32_t width = grid->Width();
                const int32_t height = grid->Height();
                int32_t first = 0;
                int32_t columns = 0;
                if (start >= 0)
                {
                    // A column past the width is sent empty: nothing outside the grid is read.
                    first = start;
                    columns = 1;
                }
                else if (int64_t(width) * height <= kDebugGridWindow)
                {
                    columns = width;
                }
                out.U32(static_cast<uint32_t>(width));
                out.U32(static_cast<uint32_t>(height));
                out.U32(static_cast<uint32_t>(columns));
                for (int32_t c = 0; c < columns; ++c)
                {
                    const int32_t x = first + c;
                    for (int32_t y = 0; y < height; ++y)
                    {
                        if (grid->Inside(x, y))
                        {
                            Debug_WriteValue(out, grid->Cell(x, y));
                        }
                        else
                        {
                            const RValue none{{0}, 0, kKindUndefined};
                            Debug_WriteValue(out, &none);
                        }
                    }
                }
                return;
            }
            break;
        default:
            break;
    }
    out.U32(0xFFFFFFFFu);
}

bool Debug_SetDSValue(uint32_t family, int32_t index, int32_t position, int32_t row,
                      const RValue* value)
{
    RValue* slot = nullptr;
    DS_GCProxy* proxy = nullptr;
    switch (family)
    {
        case kDebugDSList:
            if (CDS_List* list = DS_ListTable().Get(index);
                list != nullptr && position >= 0 && position < list->count)
            {
                slot = &list->items[position];
                DS_PrepareProxy(list->proxy, kDSFamilyList, list, value);
                proxy = list->proxy;
            }
            break;
        case kDebugDSMap:
        {
            DsMutexGuard lock;
            CDS_Map* map = DS_MapTable().Get(index);
            if (map == nullptr || position < 0 || position >= map->Size())
            {
                return false;
            }
            int32_t seen = 0;
            map->ForEachEntry([&](DSMapEntry* entry) {
                if (seen++ == position)
                {
                    slot = &entry->value;
                }
            });
            if (slot == nullptr)
            {
                return false;
            }
            DS_PrepareProxy(map->proxy, kDSFamilyMap, map, value);
            DS_StoreCopy(slot, value, map->proxy);
            return true;
        }
        case kDebugDSStack:
            if (CDS_Stack* stack = DS_StackTable().Get(index);
                stack != nullptr && position >= 0 && position < stack->count)
            {
                slot = &stack->items[stack->count - 1 - position];
                DS_PrepareProxy(stack->proxy, kDSFamilyStack, stack, value);
                proxy = stack->proxy;
            }
            break;
        case kDebugDSQueue:
            if (CDS_Queue* queue = DS_QueueTable().Get(index);
                queue != nullptr && position >= 0 && position < queue->Size())
            {
                slot = &queue->items[queue->head + position];
                DS_PrepareProxy(queue->proxy, kDSFamilyQueue, queue, value);
                proxy = queue->proxy;
            }
            break;
        case kDebugDSPriority:
            if (CDS_Priority* priority = DS_PriorityTable().Get(index);
                priority != nullptr && position >= 0 && position < priority->count)
            {
                slot = &priority->values[position];
                DS_PrepareProxy(priority->proxy, kDSFamilyPriority, priority, value);
                proxy = priority->proxy;
            }
            break;
        case kDebugDSGrid:
            if (CDS_Grid* grid = DS_GridTable().Get(index);
                grid != nullptr && grid->Inside(position, row))
            {
                slot = grid->Cell(position, row);
                DS_PrepareProxy(grid->proxy, kDSFamilyGrid, grid, value);
                proxy = grid->proxy;
            }
            break;
        default:
            break;
    }
    if (slot == nullptr)
    {
        return false;
    }
    DS_StoreCopy(slot, value, proxy);
    return true;
}

// ---- References ---------------------------------------------------------------------------------

VKObjectBase* Debug_FindLiveObject(uint64_t reference)
{
    if (reference == 0)
    {
        return nullptr;
    }
    const int capacity = GCGetTableCapacity();
    for (int i = 0; i < capacity; ++i)
    {
        VKObjectBase* object = GCGetTableObject(i);
        if (object != nullptr && reinterpret_cast<uint64_t>(object) == reference)
        {
            return object;
        }
    }
    return nullptr;
}

}  // namespace runner
