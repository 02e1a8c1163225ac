// The buffer_* built-ins: argument checks and errors at the edge, the work in IBuffer.
#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Graphics_API/WinMetro/VertexBuffer.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Surface.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <cstdint>

namespace runner
{

namespace
{

// The built-ins that create a buffer accept alignments from 1 to 1024 inclusive. Only the range is
// tested, so 3 passes as well as 4, while 0 and 1025 are refused.
constexpr int32_t kMaxAlignment = 1024;

// The buffer named by argument i, or null after raising "Illegal Buffer Index %d".
IBuffer* BufferArg(const RValue* args, int i)
{
    // The id is kept in a variable because the error text needs the converted number, not the raw
    // argument. Callers only have to test for null, since the error has already been raised here.
    const int32_t id = GetArgInt32(args, i);
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        ReportRuntimeError("Illegal Buffer Index %d", id);
    }
    return buffer;
}

// The buffer of argument 0 for the quiet queries (buffer_exists and its kin): only numbers,
// strings and bools name a buffer, and nothing raises.
IBuffer* QuietBufferArg(const RValue* args)
{
    // The kind is tested before any conversion, so an undefined value or an array counts as "no
    // buffer" instead of reaching GetArgInt32.
    switch (GetValueKind(&args[0]))
    {
        case kKindReal:
        case kKindString:
        case kKindInt32:
        case kKindInt64:
        case kKindBool:
        {
            // A string passes the kind test but may not hold a number. The scope has to be open
            // before GetArgInt32 runs, so that a complaint from the conversion is suppressed and
            // buffer_exists can simply answer false.
            const SuppressedErrorScope quiet;
            return Buffer_Get(GetArgInt32(args, 0));
        }
        default:
            return nullptr;
    }
}

// The result is set to -1 before anything else, so each early return after an error leaves -1
// behind. A size of 0 is allowed. The kind isn't checked here: Buffer_Create raises the error for
// an unknown one and returns -1 itself.
void F_BufferCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    const int32_t size = GetArgInt32(args, 0);
    const int32_t kind = GetArgInt32(args, 1);
    const int32_t alignment = GetArgInt32(args, 2);
    if (size < 0)
    {
        ReportRuntimeError("buffer_create: Illegal size %d", size);
        return;
    }
    if (alignment < 1 || alignment > kMaxAlignment)
    {
        ReportRuntimeError("buffer_create: Illegal alignment size %d", alignment);
        return;
    }
    SetRealResult(result, Buffer_Create(size, kind, alignment));
}

// An id that names no buffer is ignored without an error, unlike in the built-ins that go through
// BufferArg, so deleting the same id twice in a row is quiet. Ids are reused, though: once a new
// buffer has taken the slot, a second delete hits that buffer.
void F_BufferDelete(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t id = GetArgInt32(args, 0);
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        return;
    }
    // This is the place where holders are respected, because Buffer_Free deletes without looking
    // at the reference count. With a count of 2 the buffer stays and the message reports 2 others.
    if (buffer->RefCount() > 0)
    {
        ReportRuntimeError("Cannot delete buffer, it's in use by %d others", buffer->RefCount());
        return;
    }
    Buffer_Free(id);
}

void F_BufferWrite(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        // The value goes to Write as the raw argument, because only Write, which also gets the
        // type from argument 1, can choose the right conversion. The game sees Write's own return
        // value, or -1 when the buffer is missing.
        SetRealResult(result, buffer->Write(GetArgInt32(args, 1), &args[2]));
    }
}

void F_BufferRead(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0.0);
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr)
    {
        return;
    }
    // Read puts the value straight into result. When it fails, result may hold an error code
    // instead of data, so it can't be passed on to the game as it is.
    if (buffer->Read(GetArgInt32(args, 1), result) != kBufferOk)
    {
        // The code in result has to be compared before the next line overwrites it with 0. Only a
        // read outside the buffer raises an error; other failures give 0 quietly.
        const bool outside =
            GetValueKind(result) == kKindReal && result->real == kBufferReadOutside;
        SetRealResult(result, 0.0);
        if (outside)
        {
            ReportRuntimeError("Attempting to read from outside the buffer, returning 0");
        }
    }
}

void F_BufferPoke(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        // The value stays unconverted here too, as in buffer_write. The result is not touched, so
        // the game learns nothing from it.
        buffer->Poke(GetArgInt32(args, 1), GetArgInt32(args, 2), &args[3]);
    }
}

void F_BufferPeek(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        // Whatever result held is released first, then it becomes undefined, so a Peek that stores
        // nothing yields undefined rather than a stale value. With an invalid buffer none of this
        // happens and result stays as it came in.
        FreeValue(result);
        SetUndefined(result);
        buffer->Peek(GetArgInt32(args, 1), GetArgInt32(args, 2), result);
    }
}

void F_BufferSeek(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        // A valid buffer answers with what Seek returns; the -1 set above remains only when
        // argument 0 names no buffer.
        SetRealResult(result, buffer->Seek(GetArgInt32(args, 1), GetArgInt32(args, 2)));
    }
}

void F_BufferSave(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0.0);
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        // The fixed 0 and -1 stand where buffer_save_ext passes arguments 2 and 3. The result
        // remains 0 whatever Save does.
        buffer->Save(GetArgString(args, 1), 0, -1);
    }
}

void F_BufferSaveExt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        buffer->Save(GetArgString(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3));
    }
}

void F_BufferLoad(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    const char* name = GetArgString(args, 0);
    // The buffer is filled first and takes a slot only when the load worked.
    auto* buffer = new Buffer_Standard();
    // Until Buffer_Add takes it, this function owns the buffer, so the failure path must delete
    // it. A failed load raises no runtime error: the game gets -1 and the reason goes to the debug
    // output.
    if (!buffer->Load(name, 0, -1, 0))
    {
        delete buffer;
        DebugPrintf("ERROR!!! :: Failed to open file: %s for buffer_load()\n", name);
        return;
    }
    // The position is put back to the start before the buffer gets its id, so the game's first
    // read begins at byte 0 wherever Load left it.
    buffer->SetPosition(0);
    SetRealResult(result, Buffer_Add(buffer));
}

void F_BufferLoadExt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        // This loads into an existing buffer, which keeps its id. Argument 2 goes to the last
        // parameter of Load, where buffer_load passes 0; buffer_load_partial also supplies the two
        // parameters fixed here at 0 and -1.
        buffer->Load(GetArgString(args, 1), 0, -1, GetArgInt32(args, 2));
    }
}

void F_BufferLoadPartial(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        buffer->Load(GetArgString(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3),
                     GetArgInt32(args, 4));
    }
}

// The source is described by arguments 0 to 2 and the destination by 3 and 4. Both ids are looked
// up directly rather than through BufferArg, so that the error can say which of the two is wrong.
// The result is 0 in every case.
void F_BufferCopy(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0.0);
    const int32_t sourceId = GetArgInt32(args, 0);
    const int32_t destinationId = GetArgInt32(args, 3);
    IBuffer* source = Buffer_Get(sourceId);
    if (source == nullptr)
    {
        ReportRuntimeError("Illegal Source Buffer Index %d", sourceId);
        return;
    }
    IBuffer* destination = Buffer_Get(destinationId);
    if (destination == nullptr)
    {
        ReportRuntimeError("Illegal Destination Buffer Index %d", destinationId);
        return;
    }
    // Comparing pointers is enough, because both lookups go through the same table and equal ids
    // give the same object. Copy is therefore never called here with one buffer as both source and
    // destination.
    if (source == destination)
    {
        ReportRuntimeError("Source and Destination buffers can't be the same");
        return;
    }
    source->Copy(GetArgInt32(args, 1), GetArgInt32(args, 2), destination, GetArgInt32(args, 4));
}

void F_BufferExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, QuietBufferArg(args) != nullptr);
}

void F_BufferGetType(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const IBuffer* buffer = QuietBufferArg(args);
    // Without a buffer the answer is -1 and no error is raised, so a game can ask about an id that
    // may already be deleted. buffer_get_alignment follows the same rule.
    SetRealResult(result, buffer != nullptr ? buffer->Kind() : -1);
}

void F_BufferGetAlignment(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const IBuffer* buffer = QuietBufferArg(args);
    SetRealResult(result, buffer != nullptr ? buffer->Alignment() : -1);
}

void F_BufferFill(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        // The game's order differs from Fill's: Fill takes argument 4 before argument 2, and the
        // value from argument 3 is passed by address, unconverted. Keep the swap when changing
        // either signature, since the integers would still compile in the wrong order.
        buffer->Fill(GetArgInt32(args, 1), GetArgInt32(args, 4), GetArgInt32(args, 2), &args[3], -1,
                     true);
    }
}

void F_BufferGetSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // -1 marks a missing buffer because 0 is a real size: buffer_create accepts it. buffer_tell
    // uses -1 for the same reason, as 0 is a valid position.
    SetRealResult(result, -1.0);
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        SetRealResult(result, buffer->Size());
    }
}

void F_BufferTell(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        SetRealResult(result, buffer->Position());
    }
}

// A negative size is refused like buffer_create's, and so is any size while something holds the
// buffer: a buffer sound plays from its memory, which a resize would free under it.
void F_BufferResize(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr)
    {
        return;
    }
    const int32_t size = GetArgInt32(args, 1);
    // Zero passes this test, so a buffer may be resized to nothing. The size is judged before the
    // reference count, so a negative size on a buffer in use reports the size.
    if (size < 0)
    {
        ReportRuntimeError("buffer_resize: Illegal size %d", size);
        return;
    }
    if (buffer->RefCount() > 0)
    {
        ReportRuntimeError("Cannot resize buffer, it's in use by %d others", buffer->RefCount());
        return;
    }
    buffer->Resize(size);
}

void F_BufferMD5(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        // MD5 fills result itself. If the buffer is missing, result keeps what the caller put
        // there, because no default is set first. The SHA1, CRC32 and base64 encoding built-ins
        // below work the same way.
        buffer->MD5(result, GetArgInt32(args, 1), GetArgInt32(args, 2));
    }
}

void F_BufferSHA1(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        buffer->SHA1(result, GetArgInt32(args, 1), GetArgInt32(args, 2));
    }
}

void F_BufferCRC32(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        buffer->CRC32(result, GetArgInt32(args, 1), GetArgInt32(args, 2));
    }
}

void F_BufferBase64Encode(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        buffer->Base64Encode(result, GetArgInt32(args, 1), GetArgInt32(args, 2));
    }
}

void F_BufferBase64Decode(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    // As in buffer_load, the buffer is filled before it takes a slot, so a failed decode uses up
    // no id. Here failure is silent apart from the -1, and the position is left wherever
    // Base64Decode puts it.
    auto* buffer = new Buffer_Standard();
    if (!buffer->Base64Decode(GetArgString(args, 0), 0, -1))
    {
        delete buffer;
        return;
    }
    SetRealResult(result, Buffer_Add(buffer));
}

void F_BufferBase64DecodeExt(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        // The decoded bytes go into an existing buffer, with argument 2 in the place where
        // buffer_base64_decode passes 0.
        buffer->Base64Decode(GetArgString(args, 1), GetArgInt32(args, 2), -1);
    }
}

void F_BufferSizeof(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Buffer_SizeOfType(GetArgInt32(args, 0)));
}

void F_BufferGetAddress(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IBuffer* buffer = BufferArg(args, 0))
    {
        // The old content of result is released before its fields are set by hand. The pointer is
        // the buffer's own memory, not a copy, so it is good only until the buffer is resized or
        // deleted. No reference is taken to prevent either.
        FreeValue(result);
        result->ptr = buffer->Data();
        result->flags = 0;
        result->kind = kKindPtr;
    }
}

// The buffer of argument 0 and the surface texture of argument 1, after the checks that
// buffer_get_surface and buffer_set_surface share; false when one of them is missing.
bool BufferAndSurface(const RValue* args, IBuffer** buffer, int32_t* surface)
{
    *buffer = BufferArg(args, 0);
    // BufferArg has already raised the error, so nothing more is reported.
    if (*buffer == nullptr)
    {
        return false;
    }
    *surface = GetArgInt32(args, 1);
    // At this point *buffer is set even if the surface turns out to be missing, so callers must go
    // by the returned bool and not by the pointer. *surface receives the surface's id; the callers
    // look up its texture and size from that.
    if (!Surface_Exists(*surface))
    {
        ReportRuntimeError("surface does not exist %d", *surface);
        return false;
    }
    return true;
}

void F_BufferGetSurface(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    IBuffer* buffer = nullptr;
    int32_t surface = -1;
    if (BufferAndSurface(args, &buffer, &surface))
    {
        // GetSurface has no offset parameter, so the offset from argument 2 is applied by moving
        // the buffer's position first. Swapping the two calls would leave the offset without
        // effect on this copy. buffer_set_surface differs: it hands its offset directly to
        // SetSurface.
        buffer->Seek(0, GetArgInt32(args, 2));
        buffer->GetSurface(GR_Texture_GetCTexture(Surface_GetTexture(surface)),
                           Surface_GetWidth(surface), Surface_GetHeight(surface));
    }
}

void F_BufferSetSurface(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    IBuffer* buffer = nullptr;
    int32_t surface = -1;
    if (BufferAndSurface(args, &buffer, &surface))
    {
        buffer->SetSurface(GR_Texture_GetCTexture(Surface_GetTexture(surface)),
                           Surface_GetWidth(surface), Surface_GetHeight(surface),
                           GetArgInt32(args, 2));
    }
}

void F_BufferSetUsedSize(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer == nullptr)
    {
        return;
    }
    const int32_t size = GetArgInt32(args, 1);
    // Zero is a valid used size; only negative values are stopped before they reach UpdateUsed.
    if (size < 0)
    {
        ReportRuntimeError("Illegal size passed to buffer_set_used_size %d", size);
        return;
    }
    buffer->UpdateUsed(size);
}

// ---- Copies out of vertex buffers ------------------------------------------------------------

// The vertex buffer a copy reads, after the checks every copy shares (missing, frozen, empty);
// null after raising the error, each text prefixed with the built-in's name.
const VertexBuffer* SourceVertexBuffer(const RValue* args, const char* name, const char* missing,
                                       const char* verb)
{
    // name and verb build the message: "buffer_copy_from_vertex_buffer" with "copy" gives
    // "buffer_copy_from_vertex_buffer: Can't copy from frozen vertex buffer." The null test must
    // come first, as the later ones read fields of vb.
    const VertexBuffer* vb = VertexBuffer_Get(GetArgInt32(args, 0));
    if (vb == nullptr)
    {
        ReportRuntimeError("%s: %s", name, missing);
        return nullptr;
    }
    if (vb->frozen)
    {
        ReportRuntimeError("%s: Can't %s from frozen vertex buffer.", name, verb);
        return nullptr;
    }
    // A vertex buffer without a data format counts as empty even if its vertex count isn't 0,
    // because without a format there is no stride to measure its vertices by.
    if (vb->vertexCount == 0 || vb->dataFormatId == -1)
    {
        ReportRuntimeError("%s: Can't %s from empty vertex buffer.", name, verb);
        return nullptr;
    }
    return vb;
}

// The range of vertices a copy takes: false after raising the error for a count of 0 or less or
// a first vertex outside the buffer; a count past the end is cut to the end.
bool VertexRange(const VertexBuffer& vb, const char* name, int32_t first, int32_t& count)
{
    if (count <= 0)
    {
        ReportRuntimeError("%s: Specified number of verts invalid.", name);
        return false;
    }
    if (first < 0 || first >= vb.vertexCount)
    {
        ReportRuntimeError("%s: Specified start vertex out of range.", name);
        return false;
    }
    // With 10 vertices, first 8 and count 5, the count becomes min(5, 10 - 8) = 2. As first is
    // below vertexCount here, at least one vertex remains. Subtracting avoids first + count, which
    // could overflow for a huge count.
    count = std::min(count, vb.vertexCount - first);
    return true;
}

// The bytes of the vertex buffer's whole vertices that its data block holds.
int32_t VertexBytes(const VertexBuffer& vb, int32_t stride)
{
    // The product is formed in 64 bits so that it can't wrap before it is compared. With stride 24
    // and 100 vertices it is 2400; if the data block holds only 2000 bytes the answer is 2000, and
    // if it holds 4000 the answer is still 2400.
    const int64_t bytes = static_cast<int64_t>(stride) * vb.vertexCount;
    return static_cast<int32_t>(std::min<int64_t>(bytes, static_cast<int64_t>(vb.data.size())));
}

// A new buffer of the kind and alignment holding count vertices from first: its id, or -1
// after the error.
int32_t BufferOfVertices(const VertexBuffer& vb, int32_t stride, int32_t first, int32_t count,
                         int32_t kind, int32_t alignment)
{
    const int64_t length = static_cast<int64_t>(stride) * count;
    // Buffer sizes are int32, so a longer block can't be created. The test has to come before the
    // casts below, which would otherwise cut the length.
    if (length > INT32_MAX)
    {
        ReportRuntimeError("buffer_create_from_vertex_buffer: Error occurred created buffer");
        return -1;
    }
    const int32_t id = Buffer_Create(static_cast<int32_t>(length), kind, alignment);
    // Buffer_Create raises its own error for an unknown kind, so a second message here would
    // report the same mistake twice.
    if (id < 0)
    {
        return -1;
    }
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        ReportRuntimeError("buffer_create_from_vertex_buffer: Error occurred created buffer");
        return -1;
    }
    // With stride 24, first 10 and count 5, this copies 120 bytes from byte 240 of the vertex data
    // to the start of the new buffer. The buffer was made exactly that long, so the grow and wrap
    // flags, which buffer_copy_from_vertex_buffer works out for its destination, are simply false.
    Buffer_CopyMemory(buffer, reinterpret_cast<const uint8_t*>(vb.data.data()),
                      VertexBytes(vb, stride), first * stride, static_cast<int32_t>(length), 0,
                      false, false, false);
    return id;
}

// The short form names no message for a format that is gone; it raises the long form's text
// under its own name rather than reading through a missing format.
void F_BufferCreateFromVertexBuffer(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    constexpr const char* kName = "buffer_create_from_vertex_buffer";
    const VertexBuffer* vb =
        SourceVertexBuffer(args, kName, "Specified vertex buffer doesn't exist.", "create buffer");
    if (vb == nullptr)
    {
        return;
    }
    const int32_t kind = GetArgInt32(args, 1);
    const int32_t alignment = GetArgInt32(args, 2);
    if (alignment < 1 || alignment > kMaxAlignment)
    {
        ReportRuntimeError("%s: Illegal alignment size", kName);
        return;
    }
    const VertexFormat* format = VertexFormat_Find(vb->dataFormatId);
    if (format == nullptr)
    {
        ReportRuntimeError("%s: vertex format is invalid.", kName);
        return;
    }
    // The whole vertex buffer is taken, so no VertexRange call is needed: SourceVertexBuffer has
    // already refused a count of 0. BufferOfVertices returns -1 on failure, which keeps the result
    // the same as after the early returns.
    SetRealResult(result,
                  BufferOfVertices(*vb, format->stride, 0, vb->vertexCount, kind, alignment));
}

void F_BufferCreateFromVertexBufferExt(RValue* result, VKObjectBase*, VKObjectBase*, int,
                                       RValue* args)
{
    SetRealResult(result, -1.0);
    constexpr const char* kName = "buffer_create_from_vertex_buffer_ext";
    const VertexBuffer* vb =
        SourceVertexBuffer(args, kName, "Specified vertex buffer doesn't exist.", "create buffer");
    if (vb == nullptr)
    {
        return;
    }
    const int32_t kind = GetArgInt32(args, 1);
    const int32_t alignment = GetArgInt32(args, 2);
    if (alignment < 1 || alignment > kMaxAlignment)
    {
        ReportRuntimeError("%s: Illegal alignment size", kName);
        return;
    }
    const int32_t first = GetArgInt32(args, 3);
    int32_t count = GetArgInt32(args, 4);
    // count goes in by reference and may come back smaller, so the new buffer can be shorter than
    // the game asked for. With 100 vertices, first 90 and count 50, it holds 10 vertices.
    if (!VertexRange(*vb, kName, first, count))
    {
        return;
    }
    const VertexFormat* format = VertexFormat_Find(vb->dataFormatId);
    if (format == nullptr)
    {
        ReportRuntimeError("%s: vertex format is invalid.", kName);
        return;
    }
    SetRealResult(result, BufferOfVertices(*vb, format->stride, first, count, kind, alignment));
}

void F_BufferCopyFromVertexBuffer(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    constexpr const char* kName = "buffer_copy_from_vertex_buffer";
    const VertexBuffer* vb = SourceVertexBuffer(args, kName, "Illegal Vertex Buffer Index", "copy");
    if (vb == nullptr)
    {
        return;
    }
    const int32_t first = GetArgInt32(args, 1);
    int32_t count = GetArgInt32(args, 2);
    if (!VertexRange(*vb, kName, first, count))
    {
        return;
    }
    const VertexFormat* format = VertexFormat_Find(vb->dataFormatId);
    if (format == nullptr)
    {
        ReportRuntimeError("%s: vertex format is invalid.", kName);
        return;
    }
    // The destination is looked up last, after the source, range and format have passed, so with
    // several bad arguments the vertex buffer's error is the one reported. Nothing is written
    // before all the checks are through.
    IBuffer* destination = Buffer_Get(GetArgInt32(args, 3));
    if (destination == nullptr)
    {
        ReportRuntimeError("%s: Illegal Destination Buffer Index", kName);
        return;
    }
    const int32_t stride = format->stride;
    const int64_t length = static_cast<int64_t>(stride) * count;
    // A length beyond int32 ends the call without an error and leaves the destination untouched.
    if (length > INT32_MAX)
    {
        return;
    }
    // A destination of size 0 is allowed to grow whatever its kind, since it has no room for even
    // one vertex. Otherwise only the grow kind gets the flag, and only the wrap kind gets the wrap
    // flag below.
    const bool grow = destination->Kind() == kBufferGrow || destination->Size() == 0;
    Buffer_CopyMemory(destination, reinterpret_cast<const uint8_t*>(vb->data.data()),
                      VertexBytes(*vb, stride), first * stride, static_cast<int32_t>(length),
                      GetArgInt32(args, 4), grow, destination->Kind() == kBufferWrap, false);
}

// The new buffer of a compressed or inflated block: the source's kind and alignment, holding the
// block (a buffer_fast takes a copy, so the block is freed here).
void StoreBlock(RValue* result, uint8_t* block, int32_t length, const IBuffer& source)
{
    // Without a usable block no buffer is made, and result keeps the -1 that both callers set
    // beforehand. The block is still released here, because this function takes ownership of it in
    // every case.
    if (block == nullptr || length <= 0)
    {
        MemoryManager::Free(block);
        return;
    }
    // Passing true hands the block to the new buffer, which wraps it without copying. It must not
    // be freed here for those kinds, or the buffer would be left pointing at released memory.
    SetRealResult(result,
                  Buffer_CreateFromMemory(block, length, true, source.Kind(), source.Alignment()));
    if (source.Kind() == kBufferFast)
    {
        MemoryManager::Free(block);
    }
}

void F_BufferCompress(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    IBuffer* buffer = Buffer_Get(GetArgInt32(args, 0));
    if (buffer == nullptr)
    {
        ReportRuntimeError("Error in buffer_compress(): Illegal Buffer Index");
        return;
    }
    // Starting at 0 means that StoreBlock treats the block as empty if Compress returns without
    // setting a length.
    int32_t length = 0;
    uint8_t* block = buffer->Compress(GetArgInt32(args, 1), GetArgInt32(args, 2), &length);
    StoreBlock(result, block, length, *buffer);
}

void F_BufferDecompress(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    IBuffer* buffer = Buffer_Get(GetArgInt32(args, 0));
    if (buffer == nullptr)
    {
        ReportRuntimeError("Error in buffer_decompress(): Illegal Buffer Index");
        return;
    }
    int32_t length = 0;
    // Decompress gets no offset or size from the game, unlike Compress. The new buffer copies the
    // source's kind, so inflating a buffer_wrap gives another buffer_wrap.
    uint8_t* block = buffer->Decompress(&length);
    StoreBlock(result, block, length, *buffer);
}

// In the order game data files number them.
const BuiltinRow kBufferFunctions[] = {
    {"buffer_create", &F_BufferCreate, 3},
    {"buffer_delete", &F_BufferDelete, 1},
    {"buffer_write", &F_BufferWrite, 3},
    {"buffer_read", &F_BufferRead, 2},
    {"buffer_poke", &F_BufferPoke, 4},
    {"buffer_peek", &F_BufferPeek, 3},
    {"buffer_seek", &F_BufferSeek, 3},
    {"buffer_save", &F_BufferSave, 2},
    {"buffer_save_ext", &F_BufferSaveExt, 4},
    {"buffer_load", &F_BufferLoad, 1},
    {"buffer_load_ext", &F_BufferLoadExt, 3},
    {"buffer_load_partial", &F_BufferLoadPartial, 5},
    {"buffer_save_async", &F_BufferSaveAsync, 4},
    {"buffer_load_async", &F_BufferLoadAsync, 4},
    {"buffer_async_group_begin", &F_BufferAsyncGroupBegin, 1},
    {"buffer_async_group_end", &F_BufferAsyncGroupEnd, 0},
    {"buffer_async_group_option", &F_BufferAsyncGroupOption, 2},
    {"buffer_copy", &F_BufferCopy, 5},
    {"buffer_exists", &F_BufferExists, 1},
    {"buffer_get_type", &F_BufferGetType, 1},
    {"buffer_get_alignment", &F_BufferGetAlignment, 1},
    {"buffer_fill", &F_BufferFill, 5},
    {"buffer_get_size", &F_BufferGetSize, 1},
    {"buffer_tell", &F_BufferTell, 1},
    {"buffer_resize", &F_BufferResize, 2},
    {"buffer_md5", &F_BufferMD5, 3},
    {"buffer_sha1", &F_BufferSHA1, 3},
    {"buffer_crc32", &F_BufferCRC32, 3},
    {"buffer_base64_encode", &F_BufferBase64Encode, 3},
    {"buffer_base64_decode", &F_BufferBase64Decode, 1},
    {"buffer_base64_decode_ext", &F_BufferBase64DecodeExt, 3},
    {"buffer_sizeof", &F_BufferSizeof, 1},
    {"buffer_get_address", &F_BufferGetAddress, 1},
    {"buffer_get_surface", &F_BufferGetSurface, 3},
    {"buffer_set_surface", &F_BufferSetSurface, 3},
    {"buffer_set_used_size", &F_BufferSetUsedSize, 2},
    {"buffer_create_from_vertex_buffer", &F_BufferCreateFromVertexBuffer, 3},
    {"buffer_create_from_vertex_buffer_ext", &F_BufferCreateFromVertexBufferExt, 5},
    {"buffer_copy_from_vertex_buffer", &F_BufferCopyFromVertexBuffer, 5},
    {"buffer_compress", &F_BufferCompress, 3},
    {"buffer_decompress", &F_BufferDecompress, 1},
};

}  // namespace

void InitBufferFunctions()
{
    // The call is made only for its side effect of creating the mutex; the returned reference is
    // dropped and nothing is locked. Both locks exist before the built-ins are registered, and so
    // before a game can call one.
    FrameLock();
    Buffer_InitLocks();
    RegisterBuiltinRows(kBufferFunctions);
}

}  // namespace runner
