// The draw state that new vertices take: the draw colour word with its alpha and the draw depth,
// the z of every drawn vertex.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

struct DrawState
{
    uint32_t colour = 0x000000;  // 0xBBGGRR
    float alpha = 1.0f;
    float depth = 0.0f;  // kept in -16000..16000
};

extern DrawState g_drawState;

// An alpha of 0..1 (clamped) as the top byte of a colour word, cut towards zero.
uint32_t AlphaByte(float alpha);
// The draw colour with its alpha as a vertex colour word 0xAABBGGRR.
uint32_t DrawColour();
// The depth given to every drawn vertex, and the draw alpha.
float GR_GetDrawDepth();
float GR_GetDrawAlpha();
// The draw depth truncated, for code that draws at an integer depth.
int32_t DrawStateDepth();
// Clamps to -16000..16000.
void GR_SetDrawDepth(float depth);

}  // namespace runner
