/*
 * Finds the cell under a room position and rebuilds a tilemap's cell grid at a new size, asking
 * the size check before it allocates.
 */
#include "Files/Room/RoomTilemaps.h"

#include "Files/Background/Background.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace runner
{

bool Tilemap_SizeFits(int64_t width, int64_t height)
{
    // Both sides are bounded before they are multiplied, so the product is at most 2^48 and cannot
    // overflow 64 bits. A side of 0 passes.
    return width >= 0 && height >= 0 && width <= kTilemapMaxCells && height <= kTilemapMaxCells &&
           width * height <= kTilemapMaxCells;
}

Tilemap_PixelCell Tilemap_CellAtPixel(const CLayerTilemapElement& tilemap,
                                      const CBackground& tileset, float x, float y)
{
    Tilemap_PixelCell out;
    const int32_t tw = tileset.tileWidth;
    const int32_t th = tileset.tileHeight;
    if (tw <= 0 || th <= 0)
    {
        return out;
    }
    const float layerX = tilemap.layer != nullptr ? tilemap.layer->x : 0.0f;
    const float layerY = tilemap.layer != nullptr ? tilemap.layer->y : 0.0f;
    const float ox = tilemap.x + layerX;
    const float oy = tilemap.y + layerY;
    const float w = static_cast<float>(int64_t{tw} * tilemap.width);
    const float h = static_cast<float>(int64_t{th} * tilemap.height);
    const float lx = x - ox;
    const float ly = y - oy;
    // The far edges lie outside: with 16-pixel tiles and 10 columns, 159.5 is in column 9 and 160
    // is off the map.
    if (lx < 0 || lx >= w || ly < 0 || ly >= h)
    {
        return out;
    }
    out.inside = true;
    out.cx = static_cast<int32_t>(std::floor(lx * (1.0f / static_cast<float>(tw))));
    out.cy = static_cast<int32_t>(std::floor(ly * (1.0f / static_cast<float>(th))));
    return out;
}

bool RoomLayers_ResizeTilemap(CLayerTilemapElement* tilemap, int32_t w, int32_t h)
{
    if (tilemap == nullptr || (w == tilemap->width && h == tilemap->height))
    {
        return true;
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (!Tilemap_SizeFits(w, h))
    {
        return false;
    }
    std::vector<uint32_t> cells(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    const int32_t rows = std::min(h, tilemap->height);
    const int32_t columns = std::min(w, tilemap->width);
    // An element without cell data skips the copy and gets a grid of empty cells.
    for (int32_t row = 0; row < rows && !tilemap->tiles.empty(); ++row)
    {
        // Rows are copied one by one because their stride changes: from 4 x 3 to 6 x 2, row 1
        // moves from offset 4 to 6 and brings four cells.
        std::copy_n(tilemap->tiles.begin() + ptrdiff_t(row) * tilemap->width, columns,
                    cells.begin() + ptrdiff_t(row) * w);
    }
    tilemap->tiles = std::move(cells);
    tilemap->width = w;
    tilemap->height = h;
    return true;
}

}  // namespace runner
