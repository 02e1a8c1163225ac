/*
 * Implements the script functions that create, fill, freeze, draw and delete vertex buffers.
 * vertex_begin resets a buffer and attaches a format, the element writers store values, and
 * vertex_end moves the builder format to the data format that a checked submit asks for. The
 * writers are constant descriptions driving two shared routines: one matches elements against the
 * format, the other appends bytes in call order. VertexBuffer_SelectWriters swaps the two sets by
 * name. Apart from vertex_begin and vertex_end, the functions set a default result before their
 * checks, so an early return still leaves a value.
 */
#include "Files/Buffer/VertexBufferFunctions.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/VertexBuffer.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace runner
{

namespace
{

constexpr uint32_t kDefaultBufferSize = 32768;
// Floor in bytes for vertex_create_buffer_ext and vertex_create_buffer_from_buffer.
// vertex_create_buffer_from_buffer_ext does not apply it and asks for the exact size.
constexpr uint32_t kSmallestBufferSize = 256;

// ---- Element writers -------------------------------------------------------------------------

// What one element writer stores: floats from its arguments, a colour with alpha, a colour word
// as given, or four bytes.
enum class Payload
{
    Floats,
    Colour,
    Argb,
    UByte4,
};

// Describes one writer as data. The fields must agree with each other: vertex_float3 has argc 4,
// so it stores three floats, the 12 bytes of kVertexTypeFloat3.
struct Writer
{
    // Passed to WriteElement. Script names come from the tables at the end, which lets
    // vertex_color share kColour.
    const char* name;
    int argc;       // buffer plus the values
    // Usage and type steer the checked path only; the unchecked one looks at argc and payload
    // alone.
    int32_t usage;  // 0: any usage (the free-form writers)
    int32_t type;
    Payload payload;
};

// These constants sit at namespace scope because F_Checked and F_Unchecked take them by reference
// as template arguments, which needs static storage.
constexpr Writer kPosition{"vertex_position", 3, kUsagePosition, kVertexTypeFloat2,
                           Payload::Floats};
constexpr Writer kPosition3d{"vertex_position_3d", 4, kUsagePosition, kVertexTypeFloat3,
                             Payload::Floats};
// Two values, a colour and an alpha, end up in one 4-byte element, so argc does not give the size
// here.
constexpr Writer kColour{"vertex_colour", 3, kUsageColour, kVertexTypeColour, Payload::Colour};
constexpr Writer kArgb{"vertex_argb", 2, kUsageColour, kVertexTypeColour, Payload::Argb};
constexpr Writer kTexcoord{"vertex_texcoord", 3, kUsageTexCoord, kVertexTypeFloat2,
                           Payload::Floats};
constexpr Writer kNormal{"vertex_normal", 4, kUsageNormal, kVertexTypeFloat3, Payload::Floats};
// Usage 0 sends the free-form writers to WriteElementByType, which is given only the type.
constexpr Writer kFloat1{"vertex_float1", 2, 0, kVertexTypeFloat1, Payload::Floats};
constexpr Writer kFloat2{"vertex_float2", 3, 0, kVertexTypeFloat2, Payload::Floats};
constexpr Writer kFloat3{"vertex_float3", 4, 0, kVertexTypeFloat3, Payload::Floats};
constexpr Writer kFloat4{"vertex_float4", 5, 0, kVertexTypeFloat4, Payload::Floats};
constexpr Writer kUByte4{"vertex_ubyte4", 5, 0, kVertexTypeUByte4, Payload::UByte4};

// The alpha byte of vertex_colour: alpha x 255 truncated, 255 from 256 up, 0 below zero.
uint32_t AlphaOf(float alpha)
{
    const float scaled = alpha * 255.0f;
    // The negated test also catches NaN, for which every comparison is false. For ordinary values,
    // alpha 0.5 scales to 127.5 and gives 127.
    if (!(scaled >= 0.0f))
    {
        return 0;
    }
    // The upper bound is tested before the cast, since converting a float that does not fit
    // uint32_t is undefined.
    return scaled >= 256.0f ? 255u : std::min(static_cast<uint32_t>(scaled), 255u);
}

// The writer's value bytes from its arguments; the byte count.
uint32_t ValueBytes(const Writer& w, const RValue* args, std::array<std::byte, 16>& out)
{
    switch (w.payload)
    {
        case Payload::Floats:
        {
            // argc counts the buffer, hence the minus one. The largest writer has argc 5: four
            // floats, exactly the 16 bytes of out. A writer with more floats needs a larger array
            // here and in both callers.
            const int n = w.argc - 1;
            for (int i = 0; i < n; ++i)
            {
                const float f = GetArgFloat(args, 1 + i);
                std::memcpy(out.data() + 4 * i, &f, 4);
            }
            return static_cast<uint32_t>(4 * n);
        }
        case Payload::Colour:
        {
            // The top byte of the colour argument is dropped and replaced by the alpha: 0x0000FF
            // with alpha 0.5 becomes 0x7F0000FF.
            const uint32_t word =
                (GetArgUInt32(args, 1) & 0xFFFFFFu) | (AlphaOf(GetArgFloat(args, 2)) << 24);
            std::memcpy(out.data(), &word, 4);
            return 4;
        }
        case Payload::Argb:
        {
            // No masking, so the top byte is whatever the script passed.
            const uint32_t word = GetArgUInt32(args, 1);
            std::memcpy(out.data(), &word, 4);
            return 4;
        }
        case Payload::UByte4:
            // The bytes are stored in argument order, and each keeps only its low 8 bits: 300 is
            // stored as 44.
            for (int i = 0; i < 4; ++i)
            {
                out[static_cast<size_t>(i)] =
                    static_cast<std::byte>(GetArgUInt32(args, 1 + i) & 0xFFu);
            }
            return 4;
    }
    // Reached only for a payload outside the enum; size 0 then makes the callers copy nothing.
    return 0;
}

// The common checks of every writer: the buffer being written, or null after the error.
VertexBuffer* BeginWrite(RValue* result, int argc, const RValue* args, int expected)
{
    SetRealResult(result, 0.0);
    // Tested before any argument is read, so that the accesses to args here and in ValueBytes stay
    // within the values passed.
    if (argc != expected)
    {
        ReportRuntimeError("VERTEX BUILDER: Illegal argument count");
        return nullptr;
    }
    VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    // A frozen buffer is reported in the same way as a missing one: writing ends for good once
    // vertex_freeze has succeeded.
    if (buffer == nullptr || buffer->frozen)
    {
        ReportRuntimeError("VERTEX BUILDER: Illegal vertex buffer specified.");
        return nullptr;
    }
    if (!buffer->BuilderOpen())
    {
        ReportRuntimeError("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
        return nullptr;
    }
    return buffer;
}

// A checked write: the element of the writer's usage and type that the current vertex still
// lacks, at its format offset.
void WriteChecked(const Writer& w, RValue* result, int argc, RValue* args)
{
    VertexBuffer* buffer = BeginWrite(result, argc, args, w.argc);
    if (buffer == nullptr)
    {
        return;
    }
    // Room for the whole vertex is made before its first element; later elements of the same
    // vertex then always fit.
    if (const VertexFormat* format = buffer->BuilderFormat(); format != nullptr)
    {
        const auto stride = static_cast<uint32_t>(format->stride);
        // Reserving comes before WriteElement, so the pointer it returns is not followed by
        // another reservation before the copy.
        if (!buffer->Reserve(stride, stride))
        {
            return;
        }
    }
    std::array<std::byte, 16> value{};
    const uint32_t size = ValueBytes(w, args, value);
    // A writer with a usage asks for an element by usage and type, so vertex_normal and
    // vertex_position_3d stay apart although both store three floats. The free-form writers ask by
    // type alone.
    std::byte* destination = w.usage != 0 ? buffer->WriteElement(w.usage, w.type, w.name)
                                          : buffer->WriteElementByType(w.type);
    // Null means no element was handed out, and the value is dropped.
    if (destination != nullptr)
    {
        std::memcpy(destination, value.data(), size);
    }
}

// A release-mode write: the value's bytes at the write position, in call order.
void WriteUnchecked(const Writer& w, RValue* result, int argc, RValue* args)
{
    // The argument count and buffer state are checked in this mode too. What is left out is the
    // match against the format, so the script must call the writers in the format's element order
    // or values land in the wrong elements.
    VertexBuffer* buffer = BeginWrite(result, argc, args, w.argc);
    if (buffer == nullptr)
    {
        return;
    }
    std::array<std::byte, 16> value{};
    const uint32_t size = ValueBytes(w, args, value);
    // The step comes from the payload: vertex_position appends 8 bytes, vertex_colour 4.
    if (std::byte* destination = buffer->AppendElement(size); destination != nullptr)
    {
        std::memcpy(destination, value.data(), size);
    }
}

// Gives each Writer a function of its own with the built-in signature, which has no parameter
// through which a Writer could be passed.
template <const Writer& W>
void F_Checked(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WriteChecked(W, result, argc, args);
}

// The release-mode twin. Its instances appear only in kWriterBindings, so the functions start out
// checked after registration.
template <const Writer& W>
void F_Unchecked(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WriteUnchecked(W, result, argc, args);
}

// ---- Buffers ---------------------------------------------------------------------------------

void F_VertexCreateBuffer(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    SetRealResult(result, -1.0);
    if (argc != 0)
    {
        ReportRuntimeError("vertex_create_buffer: Illegal argument count");
        return;
    }
    SetRealResult(result, VertexBuffer_Create(kDefaultBufferSize));
}

// Sizes that cannot be had (negative ones read as huge unsigned values) fail in order with an
// error instead of a broken buffer.
void F_VertexCreateBufferExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    // A request for 100 bytes becomes 256, while 1000 stays as it is.
    const uint32_t size = std::max(GetArgUInt32(args, 0), kSmallestBufferSize);
    const int32_t id = VertexBuffer_Create(size);
    if (id < 0)
    {
        ReportRuntimeError("vertex_create_buffer_ext: could not create vertex buffer");
        return;
    }
    SetRealResult(result, id);
}

void F_VertexDeleteBuffer(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // This stays the result after a successful delete as well; only the error report tells the
    // cases apart.
    SetRealResult(result, -1.0);
    if (argc != 1)
    {
        ReportRuntimeError("vertex_delete_buffer: Illegal argument count");
        return;
    }
    const int32_t id = GetArgInt32(args, 0);
    // There is no test for frozen, so a frozen buffer can be deleted like any other.
    if (VertexBuffer_Get(id) == nullptr)
    {
        ReportRuntimeError("vertex_delete_buffer: Invalid vertex buffer specified");
        return;
    }
    VertexBuffer_Delete(id);
}

void F_VertexBegin(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    if (buffer == nullptr || buffer->frozen)
    {
        ReportRuntimeError("Illegal vertex buffer specified");
        return;
    }
    const int32_t formatId = GetArgInt32(args, 1);
    const VertexFormat* format = VertexFormat_Find(formatId);
    // Buffer and format are both checked before any field changes, so a wrong id leaves the
    // buffer's earlier contents and state intact.
    if (format == nullptr)
    {
        ReportRuntimeError("Illegal vertex format specified");
        return;
    }
    // Starts over from the first byte: new vertices overwrite the old ones instead of following
    // them. The storage itself is not released here.
    buffer->writtenBits = 0;
    buffer->elementIndex = 0;
    buffer->writePosition = 0;
    buffer->vertexCount = 0;
    buffer->builderFormatId = formatId;
    buffer->builderStride = format->stride;
    buffer->elementsPerVertex = static_cast<uint32_t>(format->elements.size());
}

void F_VertexEnd(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    if (buffer == nullptr || buffer->frozen)
    {
        ReportRuntimeError("Illegal vertex buffer specified.");
        return;
    }
    // Bits still set mean that the current vertex lacks elements. The builder stays open after the
    // error, so the script can supply them and call vertex_end again.
    if (buffer->writtenBits != 0)
    {
        ReportRuntimeError("Must finish writing vertex before end.");
        return;
    }
    // The copy must come before the reset, or the format would be lost. The vertex count and write
    // position are kept, as they describe the finished data.
    buffer->dataFormatId = buffer->builderFormatId;
    buffer->builderFormatId = -1;
    buffer->builderStride = 0;
}

// The texture a texture argument names through the texture registry: true with texture null
// for -1 or an id whose texture is gone; false (after the error) for any other value.
bool SubmitTexture(const RValue* args, CTexture*& texture)
{
    texture = nullptr;
    // The argument may name a texture by id or through a texture page entry; both end in a
    // registry id that is tested for existence before the texture is fetched.
    const TextureHandleValue t = Texture_ResolveHandle(GetArgNumberOrPointer(args, 2));
    switch (t.kind)
    {
        case TextureHandleValue::Kind::Id:
            // A missing texture is no error: the submit goes ahead with a null texture.
            texture = GR_Texture_Exists(t.id) ? GR_Texture_GetCTexture(t.id) : nullptr;
            return true;
        case TextureHandleValue::Kind::Entry:
            // An entry only holds the id of its texture, which may be gone while the entry
            // remains, hence the same test.
            texture = GR_Texture_Exists(t.entry->texture) ? GR_Texture_GetCTexture(t.entry->texture)
                                                          : nullptr;
            return true;
        default:
            ReportRuntimeError("vertex_submit: argument is not a texture");
            return false;
    }
}

bool PrimitiveTypeAllowed(const VertexBuffer& buffer, int32_t type)
{
    // Type 6 is accepted only until the buffer is frozen; 1 to 5 work in both states.
    return type >= 1 && type <= (buffer.frozen ? 5 : 6);
}

void F_VertexSubmitChecked(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The result stays -1 after a successful submit too, as nothing below sets it again.
    SetRealResult(result, -1.0);
    if (argc != 3)
    {
        ReportRuntimeError("vertex_submit: Illegal argument count");
        return;
    }
    VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    if (buffer == nullptr)
    {
        ReportRuntimeError("vertex_submit: Illegal vertex buffer specified.");
        return;
    }
    // -1 means that no data has been completed. Both vertex_end and SetCopiedLayout set this
    // field, so a buffer made from a copy can be submitted without a begin and end.
    if (buffer->dataFormatId == -1)
    {
        ReportRuntimeError("vertex_submit: Must finish with vertex_end() before submitting.");
        return;
    }
    const int32_t type = GetArgInt32(args, 1);
    if (!PrimitiveTypeAllowed(*buffer, type))
    {
        ReportRuntimeError("vertex_submit: Primitive type error.");
        return;
    }
    CTexture* texture = nullptr;
    if (SubmitTexture(args, texture))
    {
        VertexBuffer_Submit(*buffer, type, texture);
    }
}

// Release mode still refuses a missing buffer and a primitive type the batch cannot draw.
void F_VertexSubmitUnchecked(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    const int32_t type = GetArgInt32(args, 1);
    // These refusals are silent, unlike those of the checked form. The pointer test must stay
    // first, because the type test dereferences buffer.
    if (buffer == nullptr || !PrimitiveTypeAllowed(*buffer, type))
    {
        return;
    }
    CTexture* texture = nullptr;
    // A value that is not a texture is still reported here, since both forms share SubmitTexture.
    if (SubmitTexture(args, texture))
    {
        VertexBuffer_Submit(*buffer, type, texture);
    }
}

void F_VertexFreezeChecked(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1.0);
    if (argc != 1)
    {
        ReportRuntimeError("vertex_freeze: Illegal argument count");
        return;
    }
    VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    // Freezing is one-way here: a second call is an error and leaves the result at -1.
    if (buffer == nullptr || buffer->frozen)
    {
        ReportRuntimeError("vertex_freeze: Illegal vertex buffer specified.");
        return;
    }
    // With the builder still open, the data may end in a partial vertex and has no final format
    // yet, so vertex_end has to come first.
    if (buffer->BuilderOpen())
    {
        ReportRuntimeError("vertex_freeze: must end the vertex builder first");
        return;
    }
    SetRealResult(result, VertexBuffer_Freeze(*buffer));
}

// Release mode freezes any buffer that exists and is not frozen yet.
void F_VertexFreezeUnchecked(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    // A missing or already frozen buffer gives -1 without an error, and an open builder is not
    // refused.
    if (buffer != nullptr && !buffer->frozen)
    {
        SetRealResult(result, VertexBuffer_Freeze(*buffer));
    }
}

void F_VertexGetNumber(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Errors leave 0 here, not the -1 used by the other queries and creators.
    SetRealResult(result, 0.0);
    if (argc != 1)
    {
        ReportRuntimeError("vertex_get_number: Illegal argument count");
        return;
    }
    const VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    if (buffer == nullptr)
    {
        ReportRuntimeError("vertex_get_number: specified vertex buffer doesn't exists");
        return;
    }
    SetRealResult(result, buffer->vertexCount);
}

void F_VertexGetBufferSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    const VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    if (buffer == nullptr)
    {
        ReportRuntimeError("Vertex Buffer index is out of range");
        return;
    }
    // This is the room allocated, not the bytes written, so a buffer holding no vertices still
    // reports its full capacity.
    SetRealResult(result, static_cast<double>(buffer->capacity));
}

// ---- Vertex buffers made from buffers ---------------------------------------------------------

// The fields of a vertex buffer whose data was copied in: complete, laid out in format.
void SetCopiedLayout(VertexBuffer& buffer, const VertexFormat& format, int32_t formatId,
                     int32_t vertexCount, uint32_t bytes)
{
    // Leaves the buffer as a begin, writes and an end would: no vertex in progress, the builder
    // closed and the data format set, so that submit and freeze accept it.
    buffer.writtenBits = 0;
    buffer.builderFormatId = -1;
    buffer.dataFormatId = formatId;
    buffer.vertexCount = vertexCount;
    // Counts all copied bytes, including a trailing part too short for a whole vertex.
    buffer.writePosition = bytes;
    buffer.elementIndex = 0;
    buffer.elementsPerVertex = static_cast<uint32_t>(format.elements.size());
}

void F_VertexCreateBufferFromBuffer(RValue* result, VKObjectBase*, VKObjectBase*, int argc,
                                    RValue* args)
{
    SetRealResult(result, -1.0);
    if (argc != 2)
    {
        ReportRuntimeError("vertex_create_buffer_from_buffer: Illegal argument count");
        return;
    }
    const IBuffer* source = Buffer_Get(GetArgInt32(args, 0));
    if (source == nullptr)
    {
        ReportRuntimeError("vertex_create_buffer_from_buffer: specified buffer doesn't exists");
        return;
    }
    // The used size is limited to the allocation, so the copy below cannot read past the source:
    // 300 used with size 256 gives 256. The inner max keeps the upper bound from falling below 0,
    // which std::clamp requires.
    const uint32_t used =
        static_cast<uint32_t>(std::clamp(source->UsedSize(), 0, std::max(source->Size(), 0)));
    const int32_t formatId = GetArgInt32(args, 1);
    const VertexFormat* format = VertexFormat_Find(formatId);
    if (format == nullptr)
    {
        ReportRuntimeError(
            "vertex_create_buffer_from_buffer: specified vertex format doesn't exist");
        return;
    }
    const int32_t id = VertexBuffer_Create(std::max(used, kSmallestBufferSize));
    // A failed creation is not tested by its id; it shows up as a null lookup.
    VertexBuffer* buffer = VertexBuffer_Get(id);
    if (buffer == nullptr)
    {
        ReportRuntimeError("vertex_create_buffer_from_buffer: could not create vertex buffer");
        return;
    }
    // An empty source may have no data pointer, and memcpy must not be given null even for zero
    // bytes.
    if (used > 0)
    {
        std::memcpy(buffer->data.data(), source->Data(), used);
    }
    // Only whole vertices count: 100 bytes with stride 24 give 4 vertices and leave 4 bytes over.
    // A stride of 0 gives no vertices instead of a division by zero.
    const int32_t count =
        format->stride > 0 ? static_cast<int32_t>(used / static_cast<uint32_t>(format->stride)) : 0;
    SetCopiedLayout(*buffer, *format, formatId, count, used);
    SetRealResult(result, id);
}

void F_VertexCreateBufferFromBufferExt(RValue* result, VKObjectBase*, VKObjectBase*, int argc,
                                       RValue* args)
{
    SetRealResult(result, -1.0);
    if (argc != 4)
    {
        ReportRuntimeError("vertex_create_buffer_from_buffer_ext: Illegal argument count");
        return;
    }
    const IBuffer* source = Buffer_Get(GetArgInt32(args, 0));
    if (source == nullptr)
    {
        ReportRuntimeError("vertex_create_buffer_from_buffer_ext: specified buffer doesn't exists");
        return;
    }
    const int32_t formatId = GetArgInt32(args, 1);
    const VertexFormat* format = VertexFormat_Find(formatId);
    if (format == nullptr)
    {
        ReportRuntimeError(
            "vertex_create_buffer_from_buffer_ext: specified vertex format doesn't exist");
        return;
    }
    const int32_t offset = GetArgInt32(args, 2);
    const int32_t count = GetArgInt32(args, 3);
    // Multiplied in 64 bits, since stride 24 times 100000000 vertices is 2400000000 and exceeds
    // int32_t.
    const int64_t size = static_cast<int64_t>(format->stride) * count;
    // A negative count or too large a size skips the creation, and the id of -1 leads into the
    // same error as a failed one.
    const int32_t id = count >= 0 && size <= kVertexBufferMaxBytes
                           ? VertexBuffer_Create(static_cast<uint32_t>(size))
                           : -1;
    VertexBuffer* buffer = VertexBuffer_Get(id);
    if (buffer == nullptr)
    {
        ReportRuntimeError("vertex_create_buffer_from_buffer_ext: could not create vertex buffer");
        return;
    }
    if (size > 0)
    {
        // The source is measured by Size(), not by UsedSize() as in the form without offset, so
        // bytes past the used part can be copied. The last flag lets a wrap buffer be read round
        // its end.
        Buffer_CopyToMemory(reinterpret_cast<uint8_t*>(buffer->data.data()),
                            static_cast<int32_t>(size), source->Data(), source->Size(), offset,
                            static_cast<int32_t>(size), 0, false, source->Kind() == kBufferWrap);
    }
    SetCopiedLayout(*buffer, *format, formatId, count, static_cast<uint32_t>(size));
    SetRealResult(result, id);
}

// ---- Registration ----------------------------------------------------------------------------

struct WriterBinding
{
    // Must match a name in kVertexBufferFunctions, since the replacement goes by name.
    const char* name;
    BuiltinFunction checked;
    BuiltinFunction unchecked;
};

// Lists the functions that have two forms. Any other row of kVertexBufferFunctions keeps its
// single form in both modes, so a new writer needs an entry in both tables.
const WriterBinding kWriterBindings[] = {
    {"vertex_position", &F_Checked<kPosition>, &F_Unchecked<kPosition>},
    {"vertex_position_3d", &F_Checked<kPosition3d>, &F_Unchecked<kPosition3d>},
    {"vertex_colour", &F_Checked<kColour>, &F_Unchecked<kColour>},
    {"vertex_color", &F_Checked<kColour>, &F_Unchecked<kColour>},
    {"vertex_argb", &F_Checked<kArgb>, &F_Unchecked<kArgb>},
    {"vertex_texcoord", &F_Checked<kTexcoord>, &F_Unchecked<kTexcoord>},
    {"vertex_normal", &F_Checked<kNormal>, &F_Unchecked<kNormal>},
    {"vertex_float1", &F_Checked<kFloat1>, &F_Unchecked<kFloat1>},
    {"vertex_float2", &F_Checked<kFloat2>, &F_Unchecked<kFloat2>},
    {"vertex_float3", &F_Checked<kFloat3>, &F_Unchecked<kFloat3>},
    {"vertex_float4", &F_Checked<kFloat4>, &F_Unchecked<kFloat4>},
    {"vertex_ubyte4", &F_Checked<kUByte4>, &F_Unchecked<kUByte4>},
    {"vertex_submit", &F_VertexSubmitChecked, &F_VertexSubmitUnchecked},
    {"vertex_freeze", &F_VertexFreezeChecked, &F_VertexFreezeUnchecked},
};

// The last number is the argument count and has to equal the Writer's argc, buffer included:
// vertex_float4 has 5 in both places.
const BuiltinRow kVertexBufferFunctions[] = {
    {"vertex_create_buffer", &F_VertexCreateBuffer, 0},
    {"vertex_create_buffer_ext", &F_VertexCreateBufferExt, 1},
    {"vertex_delete_buffer", &F_VertexDeleteBuffer, 1},
    {"vertex_begin", &F_VertexBegin, 2},
    {"vertex_end", &F_VertexEnd, 1},
    {"vertex_position", &F_Checked<kPosition>, 3},
    {"vertex_position_3d", &F_Checked<kPosition3d>, 4},
    {"vertex_colour", &F_Checked<kColour>, 3},
    {"vertex_color", &F_Checked<kColour>, 3},
    {"vertex_argb", &F_Checked<kArgb>, 2},
    {"vertex_texcoord", &F_Checked<kTexcoord>, 3},
    {"vertex_normal", &F_Checked<kNormal>, 4},
    {"vertex_float1", &F_Checked<kFloat1>, 2},
    {"vertex_float2", &F_Checked<kFloat2>, 3},
    {"vertex_float3", &F_Checked<kFloat3>, 4},
    {"vertex_float4", &F_Checked<kFloat4>, 5},
    {"vertex_ubyte4", &F_Checked<kUByte4>, 5},
    {"vertex_submit", &F_VertexSubmitChecked, 3},
    {"vertex_freeze", &F_VertexFreezeChecked, 1},
    {"vertex_get_number", &F_VertexGetNumber, 1},
    {"vertex_get_buffer_size", &F_VertexGetBufferSize, 1},
    {"vertex_create_buffer_from_buffer", &F_VertexCreateBufferFromBuffer, 2},
    {"vertex_create_buffer_from_buffer_ext", &F_VertexCreateBufferFromBufferExt, 4},
};

}  // namespace

// Belongs before the first VertexBuffer_SelectWriters call, which replaces functions registered
// here.
void InitVertexBufferFunctions()
{
    RegisterBuiltinRows(kVertexBufferFunctions);
}

// Works in either direction and can be repeated, as each binding keeps both pointers. It exchanges
// functions only; buffers and any open builder keep their state.
void VertexBuffer_SelectWriters(bool checked)
{
    for (const WriterBinding& b : kWriterBindings)
    {
        ReplaceBuiltinFunction(b.name, checked ? b.checked : b.unchecked);
    }
}

}  // namespace runner
