#include "Files/Graphics/DrawShapes.h"

#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <cmath>
#include <utility>

namespace runner
{
namespace
{

uint32_t WithDrawAlpha(uint32_t colour)
{
    return (DrawColour() & 0xFF000000u) | (colour & 0xFFFFFFu);
}

// A whole number edge is moved a hundredth outwards so that the rasteriser covers its pixel.
float NudgeWhole(float edge)
{
    return std::floor(edge) == edge ? edge + 0.01f : edge;
}

}  // namespace

void Graphics_DrawRectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1,
                                  uint32_t colour2, uint32_t colour3, uint32_t colour4, int outline)
{
    float left = x1;
    float top = y1;
    float right = x2 + kPrimitiveOffsetX;
    float bottom = y2 + kPrimitiveOffsetY;
    if (left > right)
    {
        std::swap(left, right);
    }
    if (top > bottom)
    {
        std::swap(top, bottom);
    }
    right = NudgeWhole(right);
    bottom = NudgeWhole(bottom);

    const float depth = GR_GetDrawDepth();
    const uint32_t c1 = WithDrawAlpha(colour1);
    const uint32_t c2 = WithDrawAlpha(colour2);
    const uint32_t c3 = WithDrawAlpha(colour3);
    const uint32_t c4 = WithDrawAlpha(colour4);
    const int type = outline == 1 ? 3 : 6;
    auto* v = static_cast<Vertex24*>(VertexBatch_Alloc(type, nullptr, kVertexFormat24, 5));
    if (v == nullptr)
    {
        return;
    }
    v[0] = {0, 0, c1, left, top, depth};
    v[1] = {0, 0, c2, right, top, depth};
    v[2] = {0, 0, c3, right, bottom, depth};
    v[3] = {0, 0, c4, left, bottom, depth};
    v[4] = v[0];
    if (outline != 0)
    {
        auto* p = static_cast<Vertex24*>(VertexBatch_Alloc(1, nullptr, kVertexFormat24, 4));
        if (p == nullptr)
        {
            return;
        }
        p[0] = {0, 0, c1, left, top, depth};
        p[1] = {0, 0, c2, right, top, depth};
        p[2] = {0, 0, c3, right, bottom, depth};
        p[3] = {0, 0, c4, left, bottom, depth};
    }
}

}  // namespace runner
