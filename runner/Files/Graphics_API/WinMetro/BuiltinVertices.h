// The vertex formats of the built-in shaders and their layouts, named by their stride: 16
// {position, colour}, 24 {texcoord, colour, position}, 36 {position, normal, colour, texcoord};
// ids with bit 0x1000000 are custom formats.
#pragma once

#include <cstdint>

namespace runner
{

// The vertex formats of the built-in shaders.
constexpr uint32_t kVertexFormat16 = 16;
constexpr uint32_t kVertexFormat24 = 24;
constexpr uint32_t kVertexFormat36 = 36;
constexpr uint32_t kCustomVertexFormatBit = 0x1000000;

// The built-in vertex layouts; colour is the word 0xAABBGGRR (bytes red, green, blue, alpha).
struct Vertex16
{
    float x, y, z;
    uint32_t colour;
};
struct Vertex24
{
    float u, v;
    uint32_t colour;
    float x, y, z;
};
struct Vertex36
{
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex16) == 16 && sizeof(Vertex24) == 24 && sizeof(Vertex36) == 36);

}  // namespace runner
