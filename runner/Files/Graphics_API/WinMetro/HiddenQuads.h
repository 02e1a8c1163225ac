// Hidden quads of an opaque run: before the vertex batch sends a run of untinted vertices under a
// blend that keeps an opaque texel as it is (every pixel that a quad's opaque texels cover takes
// the texel and keeps nothing of what was under it), it leaves out the quads that the opaque
// parts of quads later in the same run cover completely. The picture is the same; the rasteriser is
// spared shading pixels that are overwritten within the same draw, which is most of them in scenes
// of many overlapping sprites.
//
// A quad is two consecutive triangles of the list (vertices 6k to 6k + 5) that together make an
// axis-aligned rectangle on the target. Coverage is reckoned on the target's pixel grid with a
// margin: a quad is dropped only when every pixel it might touch is wholly inside later quads,
// whatever the sample positions within the pixel and a rounding of the positions by a small part
// of a pixel. Anything else (rotated or skewed quads, lone triangles, quads beyond the depth
// range) is kept and covers nothing. Main thread only.
#pragma once

#include "Files/Graphics_API/WinMetro/BuiltinVertices.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"

#include <functional>
#include <span>

namespace runner
{

// The texels of a run whose texture is not opaque throughout: its size, and whether every texel
// of a box (left, top, width, height) has full alpha. A quad of such a run covers only what its
// opaque texels fill: the largest box of them that its texture rectangle holds with the same
// border on every side, less one texel all round so that filtering there reads no other texel.
// Only quads on an axis-aligned transform whose texture rectangle lies on the texture, unturned,
// cover anything.
struct HiddenQuadTexels
{
    int width = 0;
    int height = 0;
    std::function<bool(int left, int top, int width, int height)> opaque;
};

// The vertices of a triangle list drawn in one draw through the world-view-projection matrix
// into a viewport of the given size: the quads hidden by later ones are removed and the rest
// moved to the front in their order. Without texels every quad covers all of its rectangle.
// Returns the number of vertices kept.
int HiddenQuads_Drop(std::span<Vertex24> vertices, const Matrix& worldViewProjection,
                     int viewportWidth, int viewportHeight,
                     const HiddenQuadTexels* texels = nullptr);

}  // namespace runner
