// The shared vertex batch: almost every draw of the runner (sprites, text, tiles, primitives,
// surfaces) asks it for room for some vertices of a primitive type, texture and vertex format,
// writes them and leaves. Requests with the same type, texture and format and no state change in
// between collect in one staging array and reach the device as one draw. A flush copies them
// into a ring of dynamic vertex buffers, picks the input layout and shaders and draws.
//
// Primitive types: 1 point list, 2 line list, 3 line strip, 4 triangle list, 5 triangle strip,
// 6 triangle fan (drawn as a triangle list). Built-in vertex formats are named by their stride:
// 16 {position, colour}, 24 {texcoord, colour, position}, 36 {position, normal, colour,
// texcoord}; ids with bit 0x1000000 are custom formats. Main thread only.
#pragma once

#include "Files/Graphics_API/WinMetro/BuiltinVertices.h"
#include "Host/Gpu/Gpu.h"

#include <cstdint>
#include <span>

namespace runner
{

struct CTexture;

// Largest vertex count of one request: callers split larger ones.
constexpr int kVertexBatchMaxVerts = 16384;
// Smallest size of a dynamic vertex buffer, and the most bytes of one submitted chunk.
constexpr int kDynamicVertexBufferSize = 0x90000;

// Room for count vertices of the format; flushes what is pending first when the type, texture
// or format differ, some render state is dirty, the pending type never merges (strips, fans),
// or the staging memory is full. The memory stays valid until the next request or flush.
void* VertexBatch_Alloc(int primitiveType, CTexture* texture, uint32_t vertexFormat, int count);
// Gives back the last count vertices of the last request.
void VertexBatch_Unalloc(int count);
int VertexBatch_GetMaxVerts();
// Draws what is pending, then sends the dirty render states.
void VertexBatch_Flush();
// Ends the batch's frame: buffers used this frame become reusable from the next one.
void VertexBatch_EndFrame();
// Forgets a texture that is being freed, so that a pending draw does not bind it.
void VertexBatch_ForgetTexture(const CTexture* texture);

// One draw call of count vertices read from buffer at byteOffset.
void GR_D3D_DrawPrimitive(int primitiveType, int count, int byteOffset, uint32_t vertexFormat,
                          host::BufferHandle buffer);

// The device side of a frozen vertex buffer.
struct DeviceVertexBuffer
{
    uint32_t format = 0;
    int stride = 0;
    uint32_t flags = 0;  // 2: dynamic with CPU writes
    int size = 0;        // bytes
    host::BufferHandle buffer;

    void Create(uint32_t vertexFormat, int vertexCount, uint32_t bufferFlags);
    // Copies min(bytes, size) bytes from the start.
    void Upload(std::span<const std::byte> bytes);
    void Release();
};

// True for the types the device draws directly (everything but fans).
bool VertexBatch_DeviceDrawsType(int primitiveType);
// True when a custom format's usage mask holds position and colour.
constexpr bool VertexBatch_UsageHasPositionColour(uint32_t usageMask)
{
    return (usageMask & 6) == 6;
}

// Flushes the batch and draws count vertices of a frozen vertex buffer with the texture.
void GR_D3D_DrawVertexBuffer(int primitiveType, int count, int byteOffset, uint32_t vertexFormat,
                             CTexture* texture, const DeviceVertexBuffer& vertexBuffer);

// Creates (after releasing) and releases the batch's device objects: the built-in shaders, their
// input layouts and the ring of dynamic buffers. Called at device creation, rebuild and shutdown.
void VertexBuilder_Init();
void VertexBuilder_Release();

// What the debug overlay and tests read of the batch.
struct VertexBatchStats
{
    int allocations = 0;    // requests this frame
    int draws = 0;          // draw calls this frame
    int verticesDrawn = 0;  // vertices sent to the device this frame (fans expanded)
    int ringBuffers = 0;    // dynamic buffers in the ring
    int64_t frame = 0;      // the batch's frame counter
};
VertexBatchStats VertexBatch_GetStats();

// Sees every run of vertices the batch flushes, as staged (fans not yet expanded), before it is
// drawn or, without a device, dropped. Null by default; tests use it to read exact vertices.
using VertexBatchObserver = void (*)(int primitiveType, uint32_t vertexFormat,
                                     const CTexture* texture, std::span<const std::byte> vertices,
                                     int count);
void VertexBatch_SetObserver(VertexBatchObserver observer);

}  // namespace runner
