// Drawing a path as a line strip.
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Path/CPath.h"

#include <algorithm>
#include <cmath>

namespace runner
{

void CPath::Draw(float x, float y, bool absolute) const
{
    float offsetX = x;
    float offsetY = y;
    if (!absolute)
    {
        offsetX -= GetX(0.0f);
        offsetY -= GetY(0.0f);
    }
    // Halves go to the even neighbour, as the default rounding mode does.
    const int count = static_cast<int>(std::nearbyint(length_ * 0.25f));
    if (count <= 0)
    {
        return;
    }
    // Samples at i / count for i = 0..count: the strip ends at the path's end (for a closed
    // path its start), open paths included, so no path is drawn short of its last point.
    const int samples = count + 1;
    const uint32_t colour = DrawColour();
    const float depth = GR_GetDrawDepth();
    int done = 0;
    // A strip longer than one request is drawn in pieces that share their end vertex.
    while (done < samples)
    {
        const int first = done == 0 ? 0 : done - 1;
        const int piece = std::min(samples - first, kVertexBatchMaxVerts);
        auto* vertices =
            static_cast<Vertex16*>(VertexBatch_Alloc(3, nullptr, kVertexFormat16, piece));
        if (vertices == nullptr)
        {
            return;
        }
        for (int i = 0; i < piece; ++i)
        {
            const float fraction = static_cast<float>(first + i) / static_cast<float>(count);
            float px = 0;
            float py = 0;
            float speed = 0;
            GetPosition(fraction, px, py, speed);
            vertices[i] = Vertex16{px + offsetX, py + offsetY, depth, colour};
        }
        done = first + piece;
    }
}

}  // namespace runner
