/*
 * Keeps vertex buffers in a table of ids, fills them in CPU memory and draws them. Writers fetch a
 * destination pointer per element, either placed by the vertex format (WriteElement,
 * WriteElementByType) or packed at the write position (AppendElement), and a vertex counts once
 * its last element is taken. Submitting an unfrozen buffer copies its vertices into the shared
 * batch, in chunks when they are too many. Freezing moves them to a device buffer and empties the
 * CPU copy, so later submits draw from the device alone.
 */
#include "Files/Graphics_API/WinMetro/VertexBuffer.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace runner
{

namespace
{

// Must stay above zero: a full table grows by doubling.
constexpr size_t kFirstTableSize = 32;

// The table of buffers by id; empty until the first buffer is made.
std::vector<std::unique_ptr<VertexBuffer>> g_table;

// Vertices of one submit that the batch takes in one request.
int ChunkUnit(int primitiveType)
{
    // Lists can be cut between primitives, so a chunk must be a multiple of this. Strips and fans
    // share vertices across primitives and cannot be cut, which 0 tells the caller.
    switch (primitiveType)
    {
        case 1:
            return 1;
        case 2:
            return 2;
        case 4:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

// Null both when no builder is open and when the format id is unknown; the writers report the two
// cases alike.
VertexFormat* VertexBuffer::BuilderFormat() const
{
    return BuilderOpen() ? VertexFormat_Find(builderFormatId) : nullptr;
}

bool VertexBuffer::Reserve(uint32_t need, uint32_t stride)
{
    // 64-bit, so that neither the growth nor writePosition + need can wrap before the limit is
    // checked.
    uint64_t grown = capacity;
    while (grown < static_cast<uint64_t>(writePosition) + need)
    {
        // The added stride, at least 1, gets the loop moving from a capacity of 0. With capacity
        // 64, write position 60, need and stride 24, 84 bytes are wanted and one step gives 64 +
        // 32 + 24 = 120.
        grown = grown + grown / 2 + std::max<uint32_t>(stride, 1);
    }
    if (grown == capacity)
    {
        return true;
    }
    if (grown > kVertexBufferMaxBytes)
    {
        // Refused before anything changes, so the buffer keeps its contents and capacity.
        return false;
    }
    data.resize(grown);
    capacity = static_cast<uint32_t>(grown);
    return true;
}

// Does not grow the block: room for the whole vertex must exist before the call. The caller writes
// the value through the returned pointer.
std::byte* VertexBuffer::WriteElement(int32_t usage, int32_t type, const char* name)
{
    VertexFormat* format = BuilderFormat();
    if (format == nullptr)
    {
        ReportRuntimeError("VERTEX BUILDER: vertex format invalid\n\n");
        return nullptr;
    }
    const VertexElement* found = nullptr;
    bool present = false;
    for (const VertexElement& e : format->elements)
    {
        if (e.usage == usage && e.type == type)
        {
            present = true;
            // A format may hold several elements of the same usage and type; successive calls fill
            // them in declaration order.
            if ((writtenBits & e.bit) == 0)
            {
                found = &e;
                break;
            }
        }
    }
    if (found == nullptr)
    {
        ReportRuntimeError(present ? "VERTEX BUILDER: element already written, must write the "
                                     "whole vertex first\n\n"
                                   : "VERTEX BUILDER: Vertex format does not contain selected "
                                     "type.\n\n");
        return nullptr;
    }
    writtenBits |= found->bit;
    // One warning for each earlier element still missing: taking bit 4 first warns twice, for bits
    // 1 and 2. The write still lands correctly, as its place comes from the element's offset.
    for (uint32_t bit = 1; bit != 0 && bit < found->bit; bit <<= 1)
    {
        if ((writtenBits & bit) == 0)
        {
            GetDebugConsole().Output(
                "warning - %s - vertex buffer is being filled out of order, "
                "should be filled in same order as format declaration\n",
                name);
        }
    }
    // Taken before the write position moves on, or the last element of a vertex would land in the
    // next one.
    std::byte* destination = data.data() + writePosition + found->offset;
    if (writtenBits == format->bits)
    {
        writtenBits = 0;
        ++vertexCount;
        writePosition += static_cast<uint32_t>(format->stride);
    }
    return destination;
}

// Matches on type alone, taking the first unwritten element whatever its usage, and gives no
// warning about order.
std::byte* VertexBuffer::WriteElementByType(int32_t type)
{
    VertexFormat* format = BuilderFormat();
    if (format == nullptr)
    {
        ReportRuntimeError("VERTEX BUILDER: vertex format invalid\n\n");
        return nullptr;
    }
    const VertexElement* found = nullptr;
    bool present = false;
    for (const VertexElement& e : format->elements)
    {
        if (e.type == type)
        {
            present = true;
            if ((writtenBits & e.bit) == 0)
            {
                found = &e;
                break;
            }
        }
    }
    if (found == nullptr)
    {
        ReportRuntimeError(present ? "VERTEX BUILDER: element already written, must write the "
                                     "whole vertex first\n\n"
                                   : "VERTEX BUILDER: Vertex format does not contain selected "
                                     "type.\n\n");
        return nullptr;
    }
    writtenBits |= found->bit;
    std::byte* destination = data.data() + writePosition + found->offset;
    if (writtenBits == format->bits)
    {
        writtenBits = 0;
        ++vertexCount;
        writePosition += static_cast<uint32_t>(format->stride);
    }
    return destination;
}

// Packs values one after another without consulting the format; elementsPerVertex alone decides
// when a vertex is complete. A later call may grow the block and move it, so the pointer must be
// used before then.
std::byte* VertexBuffer::AppendElement(uint32_t size)
{
    // The growth asks for a whole vertex, and never less than the value, so a value larger than
    // the format's stride still lands inside the block.
    const uint32_t stride = static_cast<uint32_t>(std::max(builderStride, 0));
    if (!Reserve(std::max(stride, size), stride))
    {
        return nullptr;
    }
    std::byte* destination = data.data() + writePosition;
    writePosition += size;
    if (++elementIndex >= elementsPerVertex)
    {
        ++vertexCount;
        elementIndex = 0;
    }
    return destination;
}

int32_t VertexBuffer_Create(uint32_t size)
{
    if (size > kVertexBufferMaxBytes)
    {
        // Every failure here returns -1, which VertexBuffer_Get answers with null.
        return -1;
    }
    auto buffer = std::make_unique<VertexBuffer>();
    try
    {
        buffer->data.resize(size);
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }
    buffer->capacity = size;
    if (g_table.empty())
    {
        g_table.resize(kFirstTableSize);
    }
    // The lowest empty slot wins, so the id of a deleted buffer is handed out again.
    auto slot = std::find(g_table.begin(), g_table.end(), nullptr);
    if (slot == g_table.end())
    {
        const size_t first = g_table.size();
        // Existing ids stay valid because slots keep their index; a full table of 32 grows to 64
        // and the new buffer gets id 32.
        g_table.resize(first * 2);
        slot = g_table.begin() + static_cast<std::ptrdiff_t>(first);
    }
    *slot = std::move(buffer);
    return static_cast<int32_t>(slot - g_table.begin());
}

// Null for a negative id, one past the table or an empty slot. The pointer survives table growth,
// since the table holds owning pointers and not the buffers themselves.
VertexBuffer* VertexBuffer_Get(int32_t id)
{
    if (id < 0 || static_cast<size_t>(id) >= g_table.size())
    {
        return nullptr;
    }
    return g_table[static_cast<size_t>(id)].get();
}

void VertexBuffer_Delete(int32_t id)
{
    if (VertexBuffer* buffer = VertexBuffer_Get(id))
    {
        buffer->device.Release();
        g_table[static_cast<size_t>(id)].reset();
    }
}

// Returns 0 on success. On -1 the CPU data is untouched and the buffer can still be submitted
// unfrozen.
int VertexBuffer_Freeze(VertexBuffer& buffer)
{
    buffer.device.Create(static_cast<uint32_t>(buffer.dataFormatId), buffer.vertexCount, 0);
    if (!buffer.device.buffer)
    {
        buffer.device.Release();
        return -1;
    }
    // The write position may exceed the block, so it is clamped before the span is cut.
    const size_t bytes = std::min<size_t>(buffer.writePosition, buffer.data.size());
    buffer.device.Upload(std::span<const std::byte>(buffer.data).first(bytes));
    buffer.frozen = true;
    buffer.data = {};
    return 0;
}

void VertexBuffer_Submit(VertexBuffer& buffer, int primitiveType, CTexture* texture)
{
    const uint32_t format = static_cast<uint32_t>(buffer.dataFormatId);
    if (buffer.frozen)
    {
        // The device cannot draw fans directly, and the handle is empty after
        // VertexBuffer_ReleaseAllFrozen; either way nothing is drawn.
        if (primitiveType != 6 && buffer.device.buffer)
        {
            GR_D3D_DrawVertexBuffer(primitiveType, buffer.vertexCount, 0, format, texture,
                                    buffer.device);
        }
        return;
    }
    const int maxVerts = VertexBatch_GetMaxVerts();
    const int64_t maxBytes = kDynamicVertexBufferSize;
    const VertexFormat* layout = VertexFormat_Find(buffer.dataFormatId);
    if (layout == nullptr)
    {
        ReportRuntimeError("vertex_submit: vertex format invalid");
        return;
    }
    // The position and colour requirement applies only while no shader is bound.
    if (Shader_GetBoundShader() == nullptr &&
        !VertexBatch_UsageHasPositionColour(layout->usageMask))
    {
        ReportRuntimeError(
            "vertex_submit: vertex format not supported by fixed function "
            "emulation (at a minimum you need position and colour)");
        return;
    }
    const int64_t stride = layout->stride;
    if (stride <= 0)
    {
        return;
    }
    // Only whole vertices that the data block holds are drawn: the write position may count a
    // partial vertex (unchecked writers, copies from buffers).
    const int64_t count = std::min<int64_t>(std::max(buffer.vertexCount, 0),
                                            static_cast<int64_t>(buffer.data.size()) / stride);
    if (count == 0)
    {
        return;
    }
    const std::byte* source = buffer.data.data();
    // Small enough for one request, which any primitive type may use. Both tests are strict, so a
    // count equal to the limit goes through the chunk path below.
    if (count * stride < maxBytes && count < maxVerts)
    {
        void* out = VertexBatch_Alloc(primitiveType, texture, format, static_cast<int>(count));
        if (out != nullptr)
        {
            std::memcpy(out, source, static_cast<size_t>(count * stride));
        }
        return;
    }
    const int unit = ChunkUnit(primitiveType);
    if (unit == 0)
    {
        GetDebugConsole().Output("vertex_submit()::size exceeds maximum allowable size\n");
        return;
    }
    int64_t chunk = std::min<int64_t>(maxBytes / stride, maxVerts);
    // Keeps primitives whole. At stride 36, 0x90000 bytes hold 16384 vertices; with a vertex limit
    // of 16384 too, a triangle list drops the remainder 1 and uses chunks of 16383, so 20001
    // vertices go as 16383 and 3618.
    chunk -= chunk % unit;
    // Reached when the stride is so large that not one primitive fits; a chunk of 0 would keep the
    // loop below from ending.
    if (chunk <= 0)
    {
        GetDebugConsole().Output("vertex_submit()::size exceeds maximum allowable size\n");
        return;
    }
    for (int64_t done = 0; done < count;)
    {
        const int64_t n = std::min(count - done, chunk);
        void* out = VertexBatch_Alloc(primitiveType, texture, format, static_cast<int>(n));
        if (out != nullptr)
        {
            std::memcpy(out, source + done * stride, static_cast<size_t>(n * stride));
        }
        // Advances even when the batch gave no memory, so that chunk is skipped and the loop still
        // ends.
        done += n;
    }
}

// The buffers keep their ids and stay marked frozen. Their CPU copy was emptied by the freeze, so
// submitting them draws nothing.
void VertexBuffer_ReleaseAllFrozen()
{
    for (auto& buffer : g_table)
    {
        if (buffer != nullptr && buffer->frozen)
        {
            buffer->device.Release();
        }
    }
}

void VertexBuffer_FreeAll()
{
    for (auto& buffer : g_table)
    {
        if (buffer != nullptr)
        {
            buffer->device.Release();
        }
    }
    // Invalidates every id and pointer handed out; the next create builds a new table and starts
    // again from id 0.
    g_table.clear();
}

}  // namespace runner
