// Tilemap data: the tile data word, cell addressing by room pixel, and the resize of a tilemap
// element's cell grid. The tilemap built-ins (LayerTilemapFunctions.cpp) work on these; the room
// draw renders the cells (Tilemap_Draw).
//
// Tile data word: bits 0-18 the tile index within the tileset (0: an empty cell), bit 28
// mirror (left to right), bit 29 flip (top to bottom), bit 30 rotate (a quarter turn clockwise
// after mirror and flip); bits 19-27 and 31 are carried along unchanged. A cell draws
// word AND element mask AND global tile mask. Main thread only.
#pragma once

#include "Files/Layer/RoomLayers.h"

#include <cstdint>

namespace runner
{

class CBackground;

constexpr uint32_t kTileIndexMask = 0x0007FFFF;
constexpr uint32_t kTileMirrorBit = 0x10000000;
constexpr uint32_t kTileFlipBit = 0x20000000;
constexpr uint32_t kTileRotateBit = 0x40000000;

// Most cells one tilemap may hold: a grid larger than this is refused rather than allocated.
constexpr int64_t kTilemapMaxCells = int64_t{1} << 24;

// True when a width x height grid may be made: neither side negative and the product, taken in
// 64 bits, at most kTilemapMaxCells.
bool Tilemap_SizeFits(int64_t width, int64_t height);

struct Tilemap_PixelCell
{
    bool inside = false;  // the position lies on the map
    int32_t cx = -1;      // column and row, not clamped
    int32_t cy = -1;
};

// The cell under room position (x, y): the map's origin is its x, y plus its layer's, its size
// the tileset's tile size times the cell counts; single precision, the cell found by multiplying
// with the reciprocal tile size.
Tilemap_PixelCell Tilemap_CellAtPixel(const CLayerTilemapElement& tilemap,
                                      const CBackground& tileset, float x, float y);

// Resizes the cell grid to w x h (each at least 1), keeping the cells both sizes share; nothing
// when the size is unchanged. False, and no change, when the new grid would be too large.
bool RoomLayers_ResizeTilemap(CLayerTilemapElement* tilemap, int32_t w, int32_t h);
}  // namespace runner
