#include "Files/Graphics/DrawState.h"

#include <algorithm>
#include <cmath>

namespace runner
{

DrawState g_drawState;

uint32_t DrawColour()
{
    const float alpha = std::clamp(g_drawState.alpha, 0.0f, 1.0f);
    const auto alphaByte = static_cast<uint32_t>(std::lround(alpha * 255.0f));
    return (alphaByte << 24) | (g_drawState.colour & 0xFFFFFFu);
}

float DrawDepth()
{
    return g_drawState.depth;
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
