// Hidden quads of an opaque run: before the vertex batch sends a run of untinted vertices of a
// fully opaque texture that it draws without blending (every pixel a quad covers takes the
// texel and keeps nothing of what was under it), it leaves out the quads that quads later in the
// same run cover completely. The picture is the same; the rasteriser is spared shading pixels
// that are overwritten within the same draw, which is most of them in scenes of many
// overlapping sprites.
//
// A quad is two consecutive triangles of the list (vertices 6k to 6k + 5) that together make an
// axis-aligned rectangle on the target. Coverage is reckoned on the target's pixel grid with a
// margin: a quad is dropped only when every pixel it might touch is wholly inside later quads,
// whatever the sample positions within the pixel and a rounding of the positions by a small part
// of a pixel. Anything else (rotated or skewed quads, lone triangles, quads beyond the depth
// range) is kept and covers nothing. Main thread only.
#pragma once

#include "Files/Graphics_API/WinMetro/Matrix.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <span>

namespace runner
{

// The vertices of a triangle list drawn in one draw through the world-view-projection matrix
// into a viewport of the given size: the quads hidden by later ones are removed and the rest
// moved to the front in their order. Returns the number of vertices kept.
int HiddenQuads_Drop(std::span<Vertex24> vertices, const Matrix& worldViewProjection,
                     int viewportWidth, int viewportHeight);

}  // namespace runner
