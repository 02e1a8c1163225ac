// Window operations of the graphics back end: the window background colour, which the game's
// options set at load and the room draw clears with when a room asks for it.
//
// Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

// The window background colour becomes colour (0xBBGGRR) with an opaque alpha.
void GR_Window_SetColour(uint32_t colour);
// The window background colour without its alpha (0xBBGGRR).
uint32_t GR_Window_GetColour();

}  // namespace runner
