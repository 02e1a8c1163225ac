// Small shared helpers: the next power of two for texture and batch sizes, the device query that
// always answers false on this platform, and the sprite-culling dirty flag of the drawing layer.
#pragma once

#include <cstdint>

namespace runner
{

// The smallest power of two that is at least n: 0 gives 0, 1 gives 1, values above 2^31 give 0.
constexpr uint32_t NextPowerOfTwo(uint32_t n)
{
    n -= 1;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return n + 1;
}

// A device step this platform never has; the buffer copy built-ins skip it when this is false.
bool ReturnFalse();

// Marks the cached sprite-culling rectangle stale; called by every setter of the render target,
// view, camera or world matrix. Main thread only.
void InvalidateCullRect();
// Read and cleared by the sprite drawing when it recomputes the culling bounds.
bool IsCullRectDirty();
void ClearCullRectDirty();

}  // namespace runner
