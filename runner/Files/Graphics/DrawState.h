// The draw state that every 2D drawing call reads: the draw colour word with its alpha byte, the
// draw depth (the z of every drawn vertex), the circle precision with its sine and cosine tables,
// the corner colours of textured quads and the flags of the drawing built-ins.
//
// Thread: main thread.
#pragma once

#include <array>
#include <cstdint>

namespace runner
{

class CInstance;

struct DrawState
{
    uint32_t colourWord = 0xFF000000;   // 0xAABBGGRR; the top byte is always alphaByte
    int32_t alphaByte = 255;            // 0..255
    float depth = 0.0f;                 // kept in -16000..16000
    bool cornerIds = false;             // textured quads carry their corner number in the colour
    bool vectorAntiAlias = false;       // read by vector-sprite drawing
    float vectorAntiAliasLevel = 1.0f;  // 0..1
    bool skeletonBlendModes = false;    // read by skeleton drawing
    // The colour a game starts with, and is given again when it restarts: black and opaque, white
    // and opaque for a new-format game.
    uint32_t startColour = 0xFF000000;
};

extern DrawState g_drawState;

// The instance draw_self is drawing, null outside it.
CInstance* Graphics_GetCurrentDrawingInstance();
// Set by instance drawing around skeleton draws and by the collision code around skeleton
// bounds; null when none.
void Graphics_SetCurrentDrawingInstance(CInstance* instance);

// clamp(alpha, 0, 1) x 255 truncated toward zero.
uint32_t AlphaByte(float alpha);
// (alpha << 24) | (colour & 0xFFFFFF).
constexpr uint32_t ColourWithAlpha(uint32_t colour, uint32_t alphaByte)
{
    return (alphaByte << 24) | (colour & 0xFFFFFFu);
}
// The draw colour with its alpha as a vertex colour word 0xAABBGGRR.
uint32_t DrawColour();
// A script colour taken with the draw alpha byte.
uint32_t WithDrawAlpha(uint32_t colour);

// Draw colour := draw alpha << 24 | (colour & 0xFFFFFF); returns the word.
uint32_t Graphics_DrawSetColour(uint32_t colour);
// Draw alpha byte := AlphaByte(alpha), also the top byte of the colour word; returns the word.
uint32_t Graphics_DrawSetAlpha(float alpha);
uint32_t Graphics_DrawGetColour();
// The draw alpha byte / 255.
float Graphics_DrawGetAlpha();

// The depth given to every drawn vertex, and the draw alpha as 0..1.
float GR_GetDrawDepth();
float GR_GetDrawAlpha();
// The draw depth truncated, for code that draws at an integer depth.
int32_t DrawStateDepth();
// Clamps to -16000..16000.
void GR_SetDrawDepth(float depth);

// ---- Circle precision ------------------------------------------------------------------------

constexpr int kMaxCirclePrecision = 64;

struct CircleTable
{
    int precision = 24;  // segments of a full circle: a multiple of 4 in 4..64
    std::array<float, kMaxCirclePrecision + 4> cosine{};  // entries 0..precision used
    std::array<float, kMaxCirclePrecision + 4> sine{};
};

// p := max(p, 4); above 64 it is 64, else rounded down to a multiple of 4; then the tables are
// rebuilt for i = 0..p from i x 2 x pi / p in f32.
void Graphics_SetCirclePrecision(int precision);
int Graphics_GetCirclePrecision();
// Precision 24 with its tables (runner start-up).
void Graphics_InitCirclePrecision();
const CircleTable& Graphics_GetCircleTable();

// ---- Corner colours of textured quads --------------------------------------------------------

bool GR_GetCornerIdFlag();
void GR_SetCornerIdFlag(bool enable);
// The four corner words (top-left, top-right, bottom-right, bottom-left) of a colour and alpha.
// With the corner-id flag, bit 0 of each word carries bit 0 of its corner number and bit 16
// bit 1. White is served from a cache rebuilt when the alpha moves by more than 0.0001.
std::array<uint32_t, 4> Graphics_GetCornerColours(uint32_t colour, float alpha);

}  // namespace runner
