// Primitives that game logic builds vertex by vertex: draw_primitive_begin(_texture) starts a
// list of one primitive type, draw_vertex and its colour and texture forms append vertices (at
// most 1001, further ones are dropped), and draw_primitive_end hands the whole list to the vertex
// batch in one reservation of format 24. The end does not clear the list: vertices added after
// it join the old ones, and the next begin starts over.
//
// Thread: main thread.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <cstdint>
#include <span>

namespace runner
{

constexpr int kPrimitiveBuilderCapacity = 1001;

// Starts a list. The handle is -1 (no texture), a texture id, or a texture page entry handed out
// to game logic (its coordinates are then mapped into the entry's part of its page); anything
// else raises "Illegal texture supplied." and leaves the list begun without a texture.
void Graphics_PrimitiveBegin(int type, int64_t textureHandle);
// Appends one vertex at the draw depth, without the primitive offset: the plain forms take the
// draw colour word, the colour forms the colour with the given alpha; u = v = 0 without texture
// coordinates.
void Graphics_PrimitiveVertex(float x, float y);
void Graphics_PrimitiveVertexColour(float x, float y, uint32_t colour, float alpha);
void Graphics_PrimitiveVertexTexture(float x, float y, float u, float v);
void Graphics_PrimitiveVertexTextureColour(float x, float y, float u, float v, uint32_t colour,
                                           float alpha);
// Submits every stored vertex when they make at least one primitive of a type 1..6.
void Graphics_PrimitiveEnd();

// The rows of draw_primitive_begin, draw_primitive_begin_texture, draw_primitive_end and the
// draw_vertex family.
std::span<const BuiltinRow> FreePrimitiveFunctionRows();

}  // namespace runner
