// Script vertex buffers: game code opens a buffer with a custom vertex format, fills it vertex by
// vertex with typed element writers, closes it, optionally freezes it into a static device
// buffer and submits it with a primitive type and a texture, as often as it likes.
//
// Unfrozen buffers are drawn by copying their vertices into the shared vertex batch, in
// batch-sized chunks when large; frozen buffers draw straight from their device buffer. Buffers
// live in a table indexed by id (32 slots at first, doubling when full, lowest empty slot
// first). The vertex_* built-ins over this module are in VertexBufferFunctions.h. Main thread
// only.
#pragma once

#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace runner
{

struct CTexture;
class VertexFormat;

// The most bytes a buffer may hold: capacities and write positions stay inside 32-bit
// arithmetic with room for one more growth step.
constexpr uint32_t kVertexBufferMaxBytes = 0x40000000;

struct VertexBuffer
{
    std::vector<std::byte> data;  // empty once frozen
    uint32_t capacity = 0;        // bytes of the data block (kept when frozen)
    uint32_t writePosition = 0;   // bytes of complete vertices (checked) or written (unchecked)
    uint32_t elementIndex = 0;    // elements of the current vertex written by unchecked writers
    uint32_t elementsPerVertex = 0;
    uint32_t writtenBits = 0;  // element bits of the current vertex written by checked writers
    int32_t vertexCount = 0;
    bool frozen = false;
    int32_t builderFormatId = -1;  // format given to vertex_begin while the builder is open
    int32_t dataFormatId = -1;     // format the data is laid out in; -1 until vertex_end
    int32_t builderStride = 0;     // stride of the builder's format, for unchecked growth
    DeviceVertexBuffer device;     // made by freezing

    bool BuilderOpen() const { return builderFormatId != -1; }
    // The format the builder was opened with, looked up again (it may have been deleted).
    VertexFormat* BuilderFormat() const;
    // Grows the data block by capacity / 2 + stride until need more bytes fit at the write
    // position (new bytes zero); false when that would pass kVertexBufferMaxBytes.
    bool Reserve(uint32_t need, uint32_t stride);

    // The checked writers' element for the format element of this usage and type that is not
    // yet written in the current vertex: its destination, or null after raising the error (an
    // out-of-order write logs a warning per earlier unwritten element and still happens).
    std::byte* WriteElement(int32_t usage, int32_t type, const char* name);
    // The same by type alone, for the free-form writers, without the order warning.
    std::byte* WriteElementByType(int32_t type);
    // The unchecked writers' destination for size bytes at the write position, in call order.
    std::byte* AppendElement(uint32_t size);
};

// A new buffer of size zero bytes: its id, or -1 when the memory cannot be had.
int32_t VertexBuffer_Create(uint32_t size);
// The buffer of id, or null (id out of the table or an empty slot).
VertexBuffer* VertexBuffer_Get(int32_t id);
// Frees the buffer of id and empties its slot.
void VertexBuffer_Delete(int32_t id);
// Makes the static device buffer from the data: 0, or -1 (the buffer stays as it was).
int VertexBuffer_Freeze(VertexBuffer& buffer);
// Draws the buffer with the primitive type and texture (null for none). Frozen buffers draw
// from the device; others go through the vertex batch, in chunks of whole primitives when they
// pass its limits. A failure raises its runtime error.
void VertexBuffer_Submit(VertexBuffer& buffer, int primitiveType, CTexture* texture);
// Graphics shutdown: every frozen buffer loses its device buffer (the records stay).
void VertexBuffer_ReleaseAllFrozen();
// Game end: every buffer goes and the table empties.
void VertexBuffer_FreeAll();

}  // namespace runner
