#include "Files/Graphics/DrawState.h"

#include <algorithm>
#include <cmath>

namespace runner
{

DrawState g_drawState;

uint32_t AlphaByte(float alpha)
{
    return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
}

uint32_t DrawColour()
{
    return (AlphaByte(g_drawState.alpha) << 24) | (g_drawState.colour & 0xFFFFFFu);
}

float GR_GetDrawDepth()
{
    return g_drawState.depth;
}

float GR_GetDrawAlpha()
{
    return g_drawState.alpha;
}

int32_t DrawStateDepth()
{
    return static_cast<int32_t>(g_drawState.depth);
}

void GR_SetDrawDepth(float depth)
{
    g_drawState.depth = std::clamp(depth, -16000.0f, 16000.0f);
}

}  // namespace runner
