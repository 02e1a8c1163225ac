// GIF capture: gif_open, gif_add_surface, gif_save and gif_save_buffer record surfaces as the
// frames of an animated GIF held in memory (giflib encodes it into a growable buffer) and save it
// as a file of the save area or hand the buffer to the game.
//
// Every GIF has the fixed 256-colour palette as its global map (entry r x 32 + g x 4 + b, three
// bits of red and green and two of blue); a frame either uses it or carries its own map learnt by
// the quantiser. Every frame loops for ever (the "NETSCAPE2.0" application block) and has its own
// delay. Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

// The fixed-palette index of a colour (red in bits 0-7, green 8-15, blue 16-23).
int GifFixedPaletteIndex(uint32_t colour);

// The four built-ins, registered only when the loaded game header has the new-format flag.
void RegisterGifFunctions();

// Closes every open GIF and frees its buffer (game end).
void Gif_FreeAll();

}  // namespace runner
