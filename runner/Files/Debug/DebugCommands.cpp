/*
 * Takes one command frame from the debugger, acts on it and sends at most one reply frame.
 * ProcessDebugPacket sorts the commands: those that change the run act at once, while the read
 * commands go through Debug_BuildReadReply, which opens the frame, lets Debug_ReadCommand consume
 * the request fields and append the answer, and closes the frame. Request and reply are sequential
 * streams, so a field has to be consumed in its place even when its value is not used. List
 * replies start with a count that is patched once the entries are known.
 */
#include "Files/Debug/DebugCommands.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMBreakpoints.h"
#include "Files/Debug/Breakpoints.h"
#include "Files/Debug/DebugLinkState.h"
#include "Files/Debug/DebugPacket.h"
#include "Files/Debug/DebugRecords.h"
#include "Files/Debug/DebugSymbols.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Platform/Console.h"

#include <algorithm>
#include <vector>

namespace runner
{

namespace
{

tagIConsole& Log()
{
    return GetDebugConsole();
}

bool NewFormat()
{
    return SERVICE_FILLED(g_debugLinkHooks, newFormat) && g_debugLinkHooks.newFormat();
}

// Writes one page of a buffer: id, size, kind, alignment, position, page offset, byte count, then
// the bytes. The frame being answered is itself in the buffer table, and its id is answered like a
// missing buffer: the id, then 0xFFFFFFFF and nothing more.
void WriteBufferPage(DebugWriter& reply, int32_t id, uint32_t page, int32_t requestBuffer)
{
    IBuffer* buffer = id != requestBuffer ? Buffer_Get(id) : nullptr;
    reply.U32(static_cast<uint32_t>(id));
    if (buffer == nullptr)
    {
        reply.U32(0xFFFFFFFFu);
        return;
    }
    const int64_t size = std::max(buffer->Size(), 0);
    // Taken in 64 bits because page comes straight from the request, and page times 1024 can pass
    // the 32-bit range.
    int64_t offset = int64_t(page) * kDebugBufferPage;
    if (offset >= size)
    {
        // A page past the end gives the last page that holds bytes. With 2500 bytes and page 5,
        // offset 5120 becomes 2499 / 1024 * 1024 = 2048, and 452 bytes follow. The size - 1
        // matters at exact multiples: 2048 bytes give offset 1024, where size / 1024 would point
        // at the end.
        offset = size > 0 ? (size - 1) / kDebugBufferPage * kDebugBufferPage : 0;
    }
    const int64_t count = std::clamp<int64_t>(size - offset, 0, kDebugBufferPage);
    reply.U32(static_cast<uint32_t>(size));
    reply.U32(static_cast<uint32_t>(buffer->Kind()));
    reply.U32(static_cast<uint32_t>(buffer->Alignment()));
    reply.U32(static_cast<uint32_t>(buffer->Position()));
    reply.U32(static_cast<uint32_t>(offset));
    reply.U32(static_cast<uint32_t>(count));
    if (count > 0 && buffer->Data() != nullptr)
    {
        reply.Bytes(std::span(buffer->Data() + offset, size_t(count)));
    }
}

// Writes the pixels of a texture, or of the texture behind a surface when source is 0: texture id,
// surface id (-1 for a plain texture), width, height, byte count and 32-bit pixels. A failure is a
// single -1 in place of the texture id, so the receiver has to test that first word before reading
// on.
void WriteImage(DebugWriter& reply, int32_t id, uint32_t source)
{
    int32_t texture = id;
    int32_t surface = -1;
    if (source == 0)
    {
        const SurfaceRecord* record = Surface_Find(id);
        if (record == nullptr)
        {
            reply.S32(-1);
            return;
        }
        surface = id;
        texture = record->textureId;
    }
    CTexture* entry = GR_Texture_Exists(texture) ? GR_Texture_GetCTexture(texture) : nullptr;
    if (entry == nullptr || entry->width <= 0 || entry->height <= 0)
    {
        reply.S32(-1);
        return;
    }
    // Draws still waiting in the vertex batch go out first, otherwise the pixels read back could
    // lack what the game has already drawn.
    VertexBatch_Flush();
    const std::vector<uint32_t> pixels =
        GR_D3D_ReadTextureRegion(entry, 0, 0, entry->width, entry->height);
    if (pixels.size() != size_t(entry->width) * size_t(entry->height))
    {
        reply.S32(-1);
        return;
    }
    reply.S32(texture);
    reply.S32(surface);
    reply.U32(static_cast<uint32_t>(entry->width));
    reply.U32(static_cast<uint32_t>(entry->height));
    reply.U32(static_cast<uint32_t>(pixels.size() * 4));
    reply.Bytes(std::span(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4));
}

// Writes the reference, the length, 0, the length again, then the elements. The reference is just
// a number from the debugger, so it is looked up among the live objects and its kind is tested
// before the cast; a dead reference, another kind of object or an array without items is answered
// as length 0.
void WriteArray(DebugWriter& reply, uint64_t reference)
{
    reply.U64(reference);
    VKObjectBase* object = Debug_FindLiveObject(reference);
    auto* array = object != nullptr && object->objectKind == kObjectKindArray
                      ? static_cast<RefDynamicArrayOfRValue*>(object)
                      : nullptr;
    const int32_t length = array != nullptr && array->items != nullptr ? array->Length() : 0;
    reply.U32(static_cast<uint32_t>(length));
    reply.U32(0);
    reply.U32(static_cast<uint32_t>(length));
    for (int32_t i = 0; i < length; ++i)
    {
        Debug_WriteValue(reply, array->ElementAt(i));
    }
}

// The count of a reply list: a placeholder patched with the entries the request really held (a
// request that ends early answers the entries it held whole).
class ListCount
{
public:
    // The placeholder is written on construction, so a ListCount has to be made before the first
    // entry is written.
    explicit ListCount(DebugWriter& reply) : reply_(reply), at_(reply.Placeholder()) {}
    // The patch happens when the object leaves its scope, which must be before FinishFrame runs.
    // For a request that claims 5 entries but holds 2, the count becomes 2.
    ~ListCount() { reply_.Patch(at_, count_); }
    ListCount(const ListCount&) = delete;
    ListCount& operator=(const ListCount&) = delete;

    // Called once an entry's fields are read: false (nothing to answer) when the request ended.
    bool Take(const DebugReader& request)
    {
        if (request.Failed())
        {
            return false;
        }
        ++count_;
        return true;
    }

private:
    DebugWriter& reply_;
    size_t at_;
    uint32_t count_ = 0;
};

}  // namespace

// The list commands share one pattern: read an entry's fields, ask Take, then write. Nothing may
// be written for an entry before Take agrees, or the reply would hold bytes its count does not
// cover. A claimed count far above what the request holds ends at the first short entry.
void Debug_ReadCommand(uint32_t command, DebugWriter& reply, DebugReader& request,
                       int32_t requestBuffer)
{
    switch (command)
    {
        case 1:
        {
            const uint32_t tag = request.U32();
            const int32_t flags = request.S32();
            Debug_WriteStatus(reply, tag, flags);
            break;
        }
        case 7:
        {
            const uint32_t n = request.U32();
            ListCount list(reply);
            for (uint32_t i = 0; i < n; ++i)
            {
                const int32_t id = request.S32();
                if (!list.Take(request))
                {
                    break;
                }
                reply.U32(static_cast<uint32_t>(id));
                CInstance* instance = id >= 0 ? g_instanceMap.Find(id) : nullptr;
                if (instance != nullptr)
                {
                    reply.U32(1);
                    Debug_WriteInstance(reply, instance);
                }
                else
                {
                    reply.U32(0);
                }
            }
            break;
        }
        case 8:
        {
            const uint32_t n = request.U32();
            ListCount list(reply);
            for (uint32_t i = 0; i < n; ++i)
            {
                const uint64_t reference = request.U64();
                if (!list.Take(request))
                {
                    break;
                }
                reply.U64(reference);
                VKObjectBase* object = Debug_FindLiveObject(reference);
                if (object != nullptr)
                {
                    reply.U32(1);
                    Debug_WriteStruct(reply, object);
                }
                else
                {
                    reply.U32(0);
                }
            }
            break;
        }
        case 10:
            Debug_EvaluateWatches(request, reply);
            break;
        case 11:
            Debug_WriteState(reply, request.S32());
            break;
        case 12:
        {
            const uint32_t n = request.U32();
            ListCount list(reply);
            for (uint32_t i = 0; i < n; ++i)
            {
                const uint64_t reference = request.U64();
                // This field is not used, but it has to be consumed or the next entry would be
                // read from the wrong place.
                request.S32();
                if (!list.Take(request))
                {
                    break;
                }
                WriteArray(reply, reference);
            }
            break;
        }
        case 13:
        {
            const uint32_t n = request.U32();
            ListCount list(reply);
            for (uint32_t i = 0; i < n; ++i)
            {
                const uint32_t family = request.U32();
                const int32_t index = request.S32();
                const int32_t start = request.S32();
                if (!list.Take(request))
                {
                    break;
                }
                reply.U32(family);
                reply.U32(static_cast<uint32_t>(index));
                reply.U32(static_cast<uint32_t>(std::max(start, 0)));
                Debug_WriteDSContents(reply, family, index, start);
            }
            break;
        }
        // ProcessDebugPacket answers a lone command 15 itself, so from there this case is reached
        // as an element of a batch.
        case 15:
            reply.U32(static_cast<uint32_t>(GetDebugLinkState().instanceUnderMouse));
            break;
        case 16:
        {
            // The count is signed here, so a negative one gives an empty list.
            const int32_t n = request.S32();
            ListCount list(reply);
            for (int32_t i = 0; i < n; ++i)
            {
                const int32_t id = request.S32();
                const uint32_t page = request.U32();
                if (!list.Take(request))
                {
                    break;
                }
                WriteBufferPage(reply, id, page, requestBuffer);
            }
            break;
        }
        case 17:
        {
            const uint32_t family = request.U32();
            const int32_t index = request.S32();
            const int32_t position = request.S32();
            const int32_t row = request.S32();
            const uint32_t kind = request.U32();
            RValue value{{0}, 0, kKindReal};
            if (kind == 1)
            {
                const std::string text = request.CountedString();
                MakeStringValue(&value, text.c_str());
            }
            else
            {
                value.real = request.F64();
            }
            // Failed is tested first, so a request cut short changes nothing and is answered with
            // 0, as is a set that did not succeed.
            const bool set =
                !request.Failed() && Debug_SetDSValue(family, index, position, row, &value);
            FreeValue(&value);
            reply.U32(set ? 1 : 0);
            break;
        }
        case 18:
        {
            const uint32_t n = request.U32();
            ListCount list(reply);
            for (uint32_t i = 0; i < n; ++i)
            {
                const int32_t id = request.S32();
                const uint32_t source = request.U32();
                if (!list.Take(request))
                {
                    break;
                }
                WriteImage(reply, id, source);
            }
            break;
        }
        default:
            Log().Output("Debug_ReadCommand: unknown command %d\n", int(command));
            break;
    }
}

// Builds the whole frame for one command, or for command 19 one frame with several answers. A
// batch reply is a count, then per element the command number and its payload, with one reader and
// one writer running through all elements. Elements 11 and 15 give count 2, 11, the state, 15, the
// instance id.
void Debug_BuildReadReply(uint32_t command, std::span<const uint8_t> frame, DebugWriter& reply)
{
    // The request is known to the buffer table while it is answered, as the debugger may name
    // any buffer id.
    const int32_t requestBuffer = Buffer_CreateFromMemory(
        const_cast<uint8_t*>(frame.data()), static_cast<int32_t>(frame.size()), false, 0, 1);
    reply.BeginFrame(command);
    DebugReader request(frame);
    request.Skip(kDebugRequestHeaderSize);
    if (command == 19)
    {
        const int32_t n = request.S32();
        // Scoped to this branch so that the count is patched before FinishFrame below.
        ListCount list(reply);
        for (int32_t i = 0; i < n; ++i)
        {
            const int32_t element = request.S32();
            if (!list.Take(request))
            {
                break;
            }
            reply.U32(static_cast<uint32_t>(element));
            if (element == 19)
            {
                // A nested batch is refused: its number stays in the reply with no payload, and
                // reading goes on with the next element.
                Log().Output("Debug_ReadCommand: unknown command %d\n", element);
                continue;
            }
            Debug_ReadCommand(static_cast<uint32_t>(element), reply, request, requestBuffer);
        }
    }
    else
    {
        Debug_ReadCommand(command, reply, request, requestBuffer);
    }
    reply.FinishFrame();
    if (requestBuffer >= 0)
    {
        Buffer_Free(requestBuffer);
    }
}

// A frame whose header does not parse is dropped without a reply. This runs inside the server's
// own poll, so a quit or a resume only changes state here, and the loops that poll act on it
// afterwards.
void ProcessDebugPacket(vkSocket* socket, std::span<const uint8_t> frame)
{
    DebugRequestHeader header;
    if (!Debug_ParseRequestHeader(frame, &header))
    {
        return;
    }
    DebugLinkState& s = GetDebugLinkState();
    DebugWriter reply;
    switch (header.command)
    {
        case 1:
        case 7:
        case 8:
        case 10:
        case 11:
        case 12:
        case 13:
        case 16:
        case 17:
        case 18:
        case 19:
            Debug_BuildReadReply(header.command, frame, reply);
            Debug_SendBytes(socket, reply.Data());
            break;
        case 2:
            Debug_WriteSymbols(reply);
            Debug_SendBytes(socket, reply.Data());
            break;
        case 3:
            Debug_SetPaused(true);
            break;
        case 4:
            Debug_SetPaused(false);
            break;
        case 6:
        {
            DebugReader request(frame);
            request.Skip(kDebugRequestHeaderSize);
            Debug_StepCommand(request.U32());
            break;
        }
        case 9:
        {
            DebugReader request(frame);
            request.Skip(kDebugRequestHeaderSize);
            Debug_SetBreakpoints(request, NewFormat());
            break;
        }
        case 14:
            // Both flags are raised before the break words come out. Breakpoints_InsertCode writes
            // none while a restart is pending; without the flag, the end of this same poll would
            // put them back. The flags stay set until Debug_AfterRestart.
            s.restartPending = true;
            g_breakpointsChanging = true;
            Breakpoints_RestoreCode();
            if (SERVICE_FILLED(g_debugLinkHooks, requestRestart))
            {
                g_debugLinkHooks.requestRestart();
            }
            // A paused game sits in the paused loop and would not get to the restart, so it is let
            // go.
            if (s.paused)
            {
                Debug_SetPaused(false);
            }
            break;
        case 15:
            reply.BeginFrame(15);
            reply.U32(static_cast<uint32_t>(s.instanceUnderMouse));
            reply.FinishFrame();
            Debug_SendBytes(socket, reply.Data());
            break;
        case 20:
            // Only the wish is recorded, as the server is still in its poll; Debug_Poll frees it
            // once the client has gone.
            s.quitRequested = true;
            Log().Output("Got Debugger quit command\n");
            break;
        case 21:
            Debug_WriteVKDebug(reply);
            Debug_SendBytes(socket, reply.Data());
            break;
        default:
            Log().Output("ProcessDebugPacket called with unknown command %d\n",
                         int(header.command));
            break;
    }
}

}  // namespace runner
