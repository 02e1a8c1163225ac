// The 2D shapes of the drawing built-ins turned into vertices of the shared vertex batch: points,
// lines, wide lines, rectangles, rounded rectangles, ellipses and circles, triangles, arrows,
// buttons and health bars, and the screen clear. Untextured shapes use the batch's white
// texture, take the draw depth as z and, unless a word is given, the draw alpha.
//
// Colours are script colours 0xBBGGRR unless named a word (then the alpha byte is already in the
// top byte). Outline arguments: 1 draws a line strip, any other value fills; a rectangle also
// draws its corner points for any non-zero outline.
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

// Flushes the batch, then clears colour (to the word), depth (to 1) and stencil (to 0).
void Graphics_DrawClear(uint32_t word);
// The same with word = colour | AlphaByte(alpha) << 24; the colour is not masked.
void Graphics_DrawClearAlpha(uint32_t colour, float alpha);
// (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16.
uint32_t Graphics_MakeColourRGB(int r, int g, int b);

void Graphics_DrawPoint(float x, float y);
void Graphics_DrawPointColour(float x, float y, uint32_t colour);
void Graphics_DrawLine(float x1, float y1, float x2, float y2);
void Graphics_DrawLineColour(float x1, float y1, float x2, float y2, uint32_t colour1,
                             uint32_t colour2);
// A quad of the given width along the line; nothing for a line of length 0.
void Graphics_DrawLineWidth(float x1, float y1, float x2, float y2, float width);
void Graphics_DrawLineWidthColour(float x1, float y1, float x2, float y2, float width,
                                  uint32_t colour1, uint32_t colour2);

// Only the second corner takes the primitive offset; then the corners are sorted and a whole
// right or bottom edge moves out by 0.01. colour1 top left, colour2 top right, colour3 bottom
// right, colour4 bottom left once the corners are sorted.
void Graphics_DrawRectangle(float x1, float y1, float x2, float y2, int outline);
void Graphics_DrawRectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1,
                                  uint32_t colour2, uint32_t colour3, uint32_t colour4,
                                  int outline);

// The radii are the full width and height of the corner ellipse, at most the sides.
void Graphics_DrawRoundRect(float x1, float y1, float x2, float y2, float radiusX, float radiusY,
                            int outline);
void Graphics_DrawRoundRectColours(float x1, float y1, float x2, float y2, float radiusX,
                                   float radiusY, uint32_t colour1, uint32_t colour2, int outline);
// The core on sorted corners: centreWord at the centre of a fill, edgeWord on the ring.
void Graphics_DrawRoundRectColour(float left, float top, float right, float bottom, float radiusX,
                                  float radiusY, uint32_t centreWord, uint32_t edgeWord,
                                  int outline);

void Graphics_DrawEllipse(float x1, float y1, float x2, float y2, int outline);
void Graphics_DrawEllipseColours(float x1, float y1, float x2, float y2, uint32_t colour1,
                                 uint32_t colour2, int outline);
void Graphics_DrawEllipseColour(float x1, float y1, float x2, float y2, uint32_t centreWord,
                                uint32_t edgeWord, int outline);
void Graphics_DrawCircle(float x, float y, float radius, int outline);
void Graphics_DrawCircleColour(float x, float y, float radius, uint32_t colour1, uint32_t colour2,
                               int outline);

void Graphics_DrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int outline);
void Graphics_DrawTriangleColour(float x1, float y1, float x2, float y2, float x3, float y3,
                                 uint32_t colour1, uint32_t colour2, uint32_t colour3, int outline);

// A shaft and a head at most size long; nothing for an arrow of length 0.
void Graphics_DrawArrow(float x1, float y1, float x2, float y2, float size);
// Two lit or shaded halves and a face in the draw colour; up means exactly 1.
void Graphics_DrawButton(float x1, float y1, float x2, float y2, int up);
// amount in 0..100; direction 1 grows from the right, 2 from the top, 3 from the bottom, any
// other value from the left.
void Graphics_DrawHealthbar(float x1, float y1, float x2, float y2, float amount,
                            uint32_t backColour, uint32_t minColour, uint32_t midColour,
                            uint32_t maxColour, int direction, bool showBack, bool showBorder);

}  // namespace runner
