// Untextured 2D shapes drawn through the shared vertex batch with the white texture, at the draw
// depth and with the draw alpha.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

// The offset every 2D primitive is drawn with, so that shapes given in whole room pixels cover
// the pixel centres they name.
constexpr float kPrimitiveOffsetX = 1.0f;
constexpr float kPrimitiveOffsetY = 1.0f;

// A rectangle with one colour (0xBBGGRR) per corner: colour1 top left, colour2 top right,
// colour3 bottom right, colour4 bottom left once the corners are sorted. Only the second corner
// takes the primitive offset. outline 1 draws the border as a line strip, any other value fills
// it; a non-zero outline also draws the four corner points.
void Graphics_DrawRectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1,
                                  uint32_t colour2, uint32_t colour3, uint32_t colour4,
                                  int outline);

}  // namespace runner
