// The registration of the graphics built-ins: the graphics group and the 3D group, each in its
// fixed order of names and argument counts (a built-in's id is its place in the table, so the
// order is part of the contract with compiled game code). Every family of graphics built-ins
// hands its rows to this module; a name of the order is registered when some family supplies a
// row for it and is left out otherwise, so no name is bound to a function that is not there.
//
// Also here: draw_self, draw_flush and draw_texture_flush, and the direct entry points that
// compiled game code calls instead of a built-in id.
//
// Thread: main thread, during start-up (the header pass).
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <cstdint>
#include <span>

namespace runner
{

class CInstance;

// The graphics group ("Graphic.."): window and display, draw state and shapes, free primitives,
// sprite, font and texture queries, text and sprite drawing, surfaces, skeletons.
void InitGraphicFunctions();
// The 3D group ("3D.."): matrices, the flushes, the matrix stack, GPU state and lights. With the
// game header's new-format flag set it then makes the draw colour white and opaque and clears
// the matrix stack so that its entry 0 is the identity.
void Init3DFunctions();

// The rows of draw_self, draw_flush and draw_texture_flush.
std::span<const BuiltinRow> DrawSelfFunctionRows();

// Direct entry points of compiled game code; each behaves like the built-in of the same name.
void Graphics_DrawSelf(CInstance* self);
void Graphics_DrawSprite(CInstance* self, uint32_t sprite, int32_t subimage, float x, float y);
void Graphics_DrawSpriteExt(CInstance* self, uint32_t sprite, int32_t subimage, float x, float y,
                            float xscale, float yscale, float angle, uint32_t colour, float alpha);

}  // namespace runner
