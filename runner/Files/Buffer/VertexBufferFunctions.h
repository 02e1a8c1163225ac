// The vertex_* built-ins: script vertex buffers as game code sees them. Every writer exists
// twice: the checked one places each element at its format offset and validates the call; the
// unchecked one (release mode) appends bytes in call order. Both keep the buffer id and
// open-builder checks, so no call can write through a missing or closed buffer. Main thread only.
#pragma once

namespace runner
{

// Registers the 23 built-ins in their table order, with the checked writers.
void InitVertexBufferFunctions();
// Rebinds vertex_position .. vertex_ubyte4, vertex_submit and vertex_freeze to their checked
// (true) or unchecked (false) versions; kfl_release_mode calls it.
void VertexBuffer_SelectWriters(bool checked);

}  // namespace runner
