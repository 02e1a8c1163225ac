// Tilemap and single-tile drawing: the cells of a tilemap element as quads of the tileset's
// packed image (mirror, flip and rotate from the tile word), batched in runs on the shared vertex
// batch when the tileset's texture is its own or an untrimmed page entry, and drawn tile by tile
// through the background's general draw when the page entry is trimmed.
#include "Files/Background/Background.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/RoomDrawLayers.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

// The low 19 bits of a tile word are the tile index (0 to 524287) and bits 28 to 30 its
// orientation; the bits between are not read in this drawing code.
constexpr uint32_t kTileIndexMask = 0x7FFFF;
constexpr uint32_t kTileMirror = 1u << 28;
constexpr uint32_t kTileFlip = 1u << 29;
constexpr uint32_t kTileRotate = 1u << 30;
constexpr int kTriangleList = 4;

// Where the packed tiles lie in the texture, and which path draws them.
struct TileSource
{
    CTexture* texture = nullptr;
    bool batched = false;  // own texture or untrimmed page entry
    // All in texture coordinates: bu and bv are one border, tu and tv one tile, firstU and firstV
    // the inner corner of packed tile 0. WriteQuad steps from these to any other tile.
    float bu = 0.0f, bv = 0.0f, tu = 0.0f, tv = 0.0f, firstU = 0.0f, firstV = 0.0f;
    // Below 1 when the page holds the image shrunk: an original 1024 wide stored as 512 gives sx
    // 0.5. Both stay 1 for a tileset with its own texture.
    float sx = 1.0f, sy = 1.0f;  // page-entry source to original size
};

// Returns false before writing anything to out, so the callers must not use the source then. A
// true result also guarantees a positive column count, which the divisions by columns in WriteQuad
// and DrawGeneralTile rely on.
bool ResolveSource(const CBackground& tileset, TileSource* out)
{
    // Tilesets without tile geometry draw nothing (no division by a zero size or column count).
    if (tileset.tileWidth <= 0 || tileset.tileHeight <= 0 || tileset.columns <= 0)
    {
        return false;
    }
    const float tw = static_cast<float>(tileset.tileWidth);
    const float th = static_cast<float>(tileset.tileHeight);
    const float bx = static_cast<float>(tileset.outputBorderX);
    const float by = static_cast<float>(tileset.outputBorderY);
    if (const TexturePageEntry* entry = tileset.PageEntry())
    {
        const TextureEntry* row = GR_Texture_GetEntry(entry->texture);
        if (row == nullptr || row->texture == nullptr || entry->originalWidth <= 0 ||
            entry->originalHeight <= 0)
        {
            return false;
        }
        out->texture = row->texture;
        out->sx = static_cast<float>(entry->sourceWidth) / entry->originalWidth;
        out->sy = static_cast<float>(entry->sourceHeight) / entry->originalHeight;
        // Untrimmed means the target rectangle covers the whole original, so a scale and an offset
        // are enough to find any tile in the page. With trimmed edges part of a tile may have no
        // texels there, and a plain quad would sample its neighbours.
        out->batched = entry->targetX == 0 && entry->targetY == 0 &&
                       entry->targetWidth == entry->originalWidth &&
                       entry->targetHeight == entry->originalHeight;
        const float ku = row->texelWidth;
        const float kv = row->texelHeight;
        out->bu = bx * ku * out->sx;
        out->bv = by * kv * out->sy;
        out->tu = tw * ku * out->sx;
        out->tv = th * kv * out->sy;
        out->firstU = static_cast<float>(entry->sourceX) * ku + out->bu;
        out->firstV = static_cast<float>(entry->sourceY) * kv + out->bv;
        return true;
    }
    const TextureEntry* row = GR_Texture_GetEntry(tileset.texture);
    if (row == nullptr || row->texture == nullptr || tileset.width <= 0 || tileset.height <= 0)
    {
        return false;
    }
    // Here the coordinates are fractions of the image's own size: a border of 2 in an image 256
    // wide gives bu 2/256. There is no page offset to add to the first tile.
    const float iw = static_cast<float>(tileset.width);
    const float ih = static_cast<float>(tileset.height);
    out->texture = row->texture;
    out->batched = true;
    out->bu = bx / iw;
    out->bv = by / ih;
    out->tu = tw / iw;
    out->tv = th / ih;
    out->firstU = out->bu;
    out->firstV = out->bv;
    return true;
}

// The packed tile a cell word shows in a frame; 0 draws nothing. Indices past the tileset's
// tiles are never looked up in the animation table.
int32_t PackedTile(const CBackground& tileset, uint32_t word, int32_t frame)
{
    const auto index = static_cast<int32_t>(word & kTileIndexMask);
    // The framesPerTile test also keeps the modulo below from dividing by zero.
    if (index == 0 || index >= tileset.tileCount || tileset.framesPerTile <= 0)
    {
        return 0;
    }
    const int32_t n = tileset.framesPerTile;
    // Wraps negative frames too: with n 4, frame -1 gives -1 % 4 = -1, then 3, while frame 6 gives
    // 2.
    const int32_t f = ((frame % n) + n) % n;
    // The table holds n consecutive entries per tile index, so index 5 at frame 2 of 4 reads entry
    // 22. An entry past the table's end counts as tile 0 and draws nothing.
    const size_t at = static_cast<size_t>(index) * static_cast<size_t>(n) + static_cast<size_t>(f);
    return at < tileset.animation.size() ? tileset.animation[at] : 0;
}

// Fills six vertices from v on, so the caller must have reserved that many, and must have skipped
// tile 0 already.
void WriteQuad(Vertex24* v, const TileSource& s, const CBackground& tileset, int32_t tile,
               uint32_t word, float x0, float y0, float depth)
{
    const int32_t column = tile % tileset.columns;
    const int32_t row = tile / tileset.columns;
    // Each packed tile has a border on both sides, so the step is two borders plus a tile. With 8
    // columns, tile 19 lies in column 3, row 2; at border 2 and width 16 its left edge is 3 * 20 +
    // 2 = 62 pixels into the image.
    float uL = static_cast<float>(column) * (2.0f * s.bu + s.tu) + s.firstU;
    float uR = uL + s.tu;
    float vT = static_cast<float>(row) * (2.0f * s.bv + s.tv) + s.firstV;
    float vB = vT + s.tv;
    // Mirror and flip are applied before the rotation, which then turns the already mirrored tile.
    // Rotating first would give a different picture for a word with mirror and rotate both set.
    if ((word & kTileMirror) != 0)
    {
        std::swap(uL, uR);
    }
    if ((word & kTileFlip) != 0)
    {
        std::swap(vT, vB);
    }
    struct UV
    {
        float u, v;
    };
    UV tl{uL, vT}, tr{uR, vT}, bl{uL, vB}, br{uR, vB};
    if ((word & kTileRotate) != 0)
    {
        // A quarter turn clockwise: the texture's top-left corner lands at the top right of the
        // quad, and its bottom-left at the top left.
        tl = {uL, vB};
        tr = {uL, vT};
        bl = {uR, vB};
        br = {uR, vT};
    }
    const float x1 = x0 + static_cast<float>(tileset.tileWidth);
    const float y1 = y0 + static_cast<float>(tileset.tileHeight);
    const uint32_t white = 0xFFFFFFFF;
    v[0] = Vertex24{tl.u, tl.v, white, x0, y0, depth};
    v[1] = Vertex24{tr.u, tr.v, white, x1, y0, depth};
    v[2] = Vertex24{bl.u, bl.v, white, x0, y1, depth};
    // The second triangle reuses the bottom-left and top-right corners in this order so that both
    // triangles wind the same way.
    v[3] = v[2];
    v[4] = v[1];
    v[5] = Vertex24{br.u, br.v, white, x1, y1, depth};
}

// One tile through the background's general draw (trimmed page entries).
void DrawGeneralTile(const CBackground& tileset, const TileSource& s, int32_t tile, uint32_t word,
                     float x, float y)
{
    const float tw = static_cast<float>(tileset.tileWidth);
    const float th = static_cast<float>(tileset.tileHeight);
    const float bx = static_cast<float>(tileset.outputBorderX);
    const float by = static_cast<float>(tileset.outputBorderY);
    const float m = (word & kTileMirror) != 0 ? 1.0f : 0.0f;
    const float f = (word & kTileFlip) != 0 ? 1.0f : 0.0f;
    const bool r = (word & kTileRotate) != 0;
    const auto pc = static_cast<float>(tile % tileset.columns);
    const auto pr = static_cast<float>(tile / tileset.columns);
    // The same tile step as in WriteQuad, but in stored pixels. Column 3 with border 2, width 16
    // and sx 0.5 starts at (2 + 8) * 3 + 1 = 31, half of the unscaled 62.
    const float left = (2.0f * bx * s.sx + tw * s.sx) * pc + bx * s.sx;
    const float top = (2.0f * by * s.sy + th * s.sy) * pr + by * s.sy;
    // A negative scale or a quarter turn makes the tile extend left or up from its anchor, so the
    // anchor moves to keep it right of and below (x, y). Mirror alone shifts by tw; rotation alone
    // shifts by th, because the tile's downward axis then points left, and a flip cancels that
    // shift.
    const float ox = r ? (1.0f - f) * th : m * tw;
    const float oy = r ? m * tw : f * th;
    // Dividing by sx and sy undoes the page's shrinking: 8 stored pixels at sx 0.5 are drawn 16
    // wide.
    tileset.DrawGeneral(left, top, tw * s.sx, th * s.sy, x + ox, y + oy, (1.0f - 2.0f * m) / s.sx,
                        (1.0f - 2.0f * f) / s.sy, r ? -90.0f : 0.0f, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                        0xFFFFFF, 1.0f);
}

}  // namespace

void Tilemap_Draw(const CullRect& rect, const CRoomLayer* layer,
                  const CLayerTilemapElement* element, float x, float y, float depth)
{
    const CBackground* tileset = Background_Get(element->tilesetIndex);
    TileSource s;
    if (tileset == nullptr || !ResolveSource(*tileset, &s))
    {
        return;
    }
    const float originX = layer != nullptr ? element->x + layer->x : x;
    const float originY = layer != nullptr ? element->y + layer->y : y;
    const float z = layer != nullptr ? GR_GetDrawDepth() : depth;
    // The combined mask applies to the whole word, so it can switch off orientation bits as well
    // as index bits; a cell whose index bits are all cleared draws nothing.
    const uint32_t mask = element->mask & g_layers.tileMask;
    const int32_t tw = tileset->tileWidth;
    const int32_t th = tileset->tileHeight;
    // Drops the fraction toward zero, so 2.9 shows frame 2; PackedTile does the wrapping.
    const auto frame = static_cast<int32_t>(std::trunc(element->frame));
    const int32_t w = element->width;
    const int32_t h = element->height;
    // The cell lookup below has no bounds check of its own and relies on this test. The product is
    // taken in size_t so that large dimensions do not overflow an int32.
    if (w <= 0 || h <= 0 || element->tiles.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
    {
        return;
    }
    auto cell = [&](int32_t column, int32_t row) {
        return element->tiles[static_cast<size_t>(row) * static_cast<size_t>(w) +
                              static_cast<size_t>(column)] &
               mask;
    };
    // This path visits the whole map, without culling against rect.
    if (!s.batched)
    {
        for (int32_t row = 0; row < h; ++row)
        {
            for (int32_t column = 0; column < w; ++column)
            {
                const uint32_t word = cell(column, row);
                if (const int32_t tile = PackedTile(*tileset, word, frame); tile != 0)
                {
                    DrawGeneralTile(*tileset, s, tile, word,
                                    static_cast<float>(column * tw) + originX,
                                    static_cast<float>(row * th) + originY);
                }
            }
        }
        return;
    }
    const auto ix = static_cast<int32_t>(std::trunc(originX));
    const auto iy = static_cast<int32_t>(std::trunc(originY));
    // The visible cells run from first up to but not including end. With ix 0 and tiles 16 wide, a
    // rect from 40 to 100 gives first 2 and end 116 / 16 = 7, so columns 2 to 6 are drawn, the
    // last covering 96 to 112.
    const int32_t firstColumn =
        std::max(0, static_cast<int32_t>(std::trunc((rect.left - static_cast<float>(ix)) / tw)));
    const int32_t endColumn = std::min(
        w, static_cast<int32_t>(std::trunc((rect.right - static_cast<float>(ix) + tw) / tw)));
    const int32_t firstRow =
        std::max(0, static_cast<int32_t>(std::trunc((rect.top - static_cast<float>(iy)) / th)));
    const int32_t endRow = std::min(
        h, static_cast<int32_t>(std::trunc((rect.bottom - static_cast<float>(iy) + th) / th)));
    if (firstRow >= endRow || firstColumn >= endColumn)
    {
        return;
    }
    // Counts the cells still to visit, the current one included, and drops for empty cells too. It
    // is therefore an upper limit on the quads still needed.
    int64_t remaining = static_cast<int64_t>(endRow - firstRow) * (endColumn - firstColumn);
    Vertex24* run = nullptr;
    int32_t runLeft = 0;
    for (int32_t row = firstRow; row < endRow; ++row)
    {
        for (int32_t column = firstColumn; column < endColumn; ++column, --remaining)
        {
            const uint32_t word = cell(column, row);
            const int32_t tile = PackedTile(*tileset, word, frame);
            if (tile == 0)
            {
                continue;
            }
            if (runLeft == 0)
            {
                // A run is reserved only when a tile needs it, sized for the remaining cells or
                // the largest batch, whichever is smaller. Later tiles fill it until runLeft
                // reaches 0 and the next tile reserves another.
                runLeft = static_cast<int32_t>(
                    std::min<int64_t>(remaining, VertexBatch_GetMaxVerts() / 6));
                run = static_cast<Vertex24*>(
                    VertexBatch_Alloc(kTriangleList, s.texture, kVertexFormat24, runLeft * 6));
                if (run == nullptr)
                {
                    return;
                }
            }
            WriteQuad(run, s, *tileset, tile, word, static_cast<float>(column * tw) + originX,
                      static_cast<float>(row * th) + originY, z);
            run += 6;
            --runLeft;
        }
    }
    if (runLeft > 0)
    {
        // Empty cells leave part of the last run unwritten; a run of 10 quads with 3 unused gives
        // back 18 vertices. Without this, unwritten vertices would stay in the batch.
        VertexBatch_Unalloc(runLeft * 6);
    }
}

void Tile_Draw(const CullRect*, const CBackground* tileset, uint32_t word, int32_t frame, float x,
               float y, float depth)
{
    TileSource s;
    if (tileset == nullptr || !ResolveSource(*tileset, &s))
    {
        return;
    }
    // With no tilemap element there is only the global mask to apply, and it must come before the
    // word is decoded.
    word &= g_layers.tileMask;
    const int32_t tile = PackedTile(*tileset, word, frame);
    if (tile == 0)
    {
        return;
    }
    if (!s.batched)
    {
        DrawGeneralTile(*tileset, s, tile, word, x, y);
        return;
    }
    auto* v =
        static_cast<Vertex24*>(VertexBatch_Alloc(kTriangleList, s.texture, kVertexFormat24, 6));
    if (v != nullptr)
    {
        WriteQuad(v, s, *tileset, tile, word, x, y, depth);
    }
}

}  // namespace runner
