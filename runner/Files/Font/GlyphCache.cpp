/*
 * Renders glyphs on demand into the cells of one texture: texels are written to the texture's CPU
 * copy, then the cell's rectangle is uploaded. Init has to succeed before Allocate can hand out a
 * cell. Cell and glyph refer to each other, the cell by pointer and the glyph by its x and y,
 * which are -1 while it has no cell. Glyph objects must therefore keep their address while they
 * hold one, since eviction and Reset write through that pointer. The face is borrowed and must
 * stay open for as long as glyphs are rendered.
 */
#include "Files/Font/GlyphCache.h"

#include "Files/Font/FontGlyph.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace runner
{

namespace
{

// White with the alpha byte at zero. Glyph texels keep the same white and differ only in alpha, so
// mixing neighbouring texels does not darken a glyph's edge.
constexpr uint32_t kClearTexel = 0x00FFFFFF;

// ceil(v / 64) of a 26.6 value.
int32_t Ceil26(int64_t v)
{
    return static_cast<int32_t>((v + 63) >> 6);
}

}  // namespace

// Reset writes to the glyphs that still hold cells, so those must be alive when the cache is
// destroyed.
GlyphCache::~GlyphCache()
{
    Reset();
}

// The eighth is added before rounding: a height of 1280 (20 pixels) becomes 1440, which rounds up
// to 23.
GlyphCellSize GlyphCache::CellSize(FT_FaceRec_* face)
{
    const FT_Size_Metrics& m = face->size->metrics;
    return {Ceil26(m.max_advance), Ceil26(m.height * 9 / 8)};
}

int32_t GlyphCache::PageSize(int32_t requested, FT_FaceRec_* face, int32_t m)
{
    const FT_Size_Metrics& metrics = face->size->metrics;
    const int64_t cw = Ceil26(metrics.max_advance) + 4;
    const int64_t ch = Ceil26(metrics.height) + 4;
    int64_t s = requested;
    // Requested 2048, advance and height 20, m 100: a glyph takes 24 x 24 = 576 texels, and the
    // page halves until 256, where 65536 / 576 = 113 is no longer above 400. The tests for
    // positive sizes prevent a division by zero.
    while (cw > 0 && ch > 0 && s * s / (cw * ch) > 4 * static_cast<int64_t>(m))
    {
        s >>= 1;
    }
    // Any integer may have been stored as the page size: one cell with its borders must fit, and
    // the device must be able to make the texture.
    const GlyphCellSize cell = CellSize(face);
    // Matches the layout in Init, where (page - 4) / (cell + 2) then gives at least one cell each
    // way.
    const int64_t smallest = std::max(cell.width, cell.height) + 2 + 4;
    s = std::max(s, smallest);
    // Applied last, so the device limit wins even over the size one cell needs.
    s = std::min<int64_t>(s, GR_D3D_GetMaxTextureSize());
    return static_cast<int32_t>(s);
}

int64_t GlyphCache::CurrentFrame()
{
    return VertexBatch_GetStats().frame;
}

void GlyphCache::DoneFace(FT_FaceRec_* face)
{
    FT_Done_Face(face);
}

// Starts with Reset, so glyphs placed by an earlier layout lose their positions. After a failure
// there are no cells and Allocate returns null.
bool GlyphCache::Init(int32_t pageSize, FT_FaceRec_* face, int32_t m)
{
    Reset();
    face_ = face;
    const GlyphCellSize cell = CellSize(face);
    cellWidth = std::max(cell.width, 1);
    cellHeight = std::max(cell.height, 1);
    textureWidth = textureHeight = pageSize;
    const int64_t across = std::max(0, (pageSize - 4) / (cellWidth + 2));
    const int64_t down = std::max(0, (pageSize - 4) / (cellHeight + 2));
    // A page of 256 with cells of 20 x 23 gives 252 / 22 = 11 across and 252 / 25 = 10 down, so
    // 110 cells, cut to m when the face shows fewer glyphs.
    cellCount = static_cast<int32_t>(std::clamp<int64_t>(across * down, 1, std::max(m, 1)));

    texture = GR_Texture_CreateEmpty(pageSize, pageSize, false, false, 0, 0);
    textureObject = GR_Texture_GetCTexture(texture);
    // The CPU copy is required because Render and ClearCell write there; a texture without one is
    // freed again.
    if (textureObject == nullptr || !textureObject->HasCpuCopy())
    {
        if (texture >= 0)
        {
            GR_Texture_Free(texture);
        }
        texture = -1;
        textureObject = nullptr;
        return false;
    }
    std::fill(textureObject->pixels.begin(), textureObject->pixels.end(), kClearTexel);

    cells.resize(static_cast<size_t>(cellCount));
    int32_t x = gapX;
    int32_t y = gapY;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        cells[i].x = x;
        cells[i].y = y;
        // The links point into the vector itself, so they are set only once it has its final size.
        cells[i].previous = i > 0 ? &cells[i - 1] : nullptr;
        cells[i].next = i + 1 < cells.size() ? &cells[i + 1] : nullptr;
        x += cellWidth + 2;
        // Wraps when the next cell would cross the right edge: with page 256 and width 20 the last
        // cell starts at 222, as 244 exceeds 236.
        if (x > pageSize - cellWidth)
        {
            x = 2;
            y += cellHeight + 2;
        }
    }
    head = &cells.front();
    tail = &cells.back();
    return true;
}

void GlyphCache::Reset()
{
    for (GlyphCell& cell : cells)
    {
        if (cell.glyph != nullptr)
        {
            cell.glyph->x = -1;
            cell.glyph->y = -1;
        }
    }
    cells.clear();
    head = tail = nullptr;
    cellCount = 0;
    texture = -1;
    textureObject = nullptr;
}

GlyphCell* GlyphCache::Allocate(FontGlyph& glyph, int64_t frame, bool antialiased)
{
    // No cells: Init has not succeeded, or Reset came after it.
    if (tail == nullptr)
    {
        return nullptr;
    }
    GlyphCell* cell = tail;
    // Moves the tail to the head. With a single cell both are the same, and relinking would make
    // the cell point to itself.
    if (cell != head)
    {
        tail = cell->previous;
        tail->next = nullptr;
        cell->previous = nullptr;
        cell->next = head;
        head->previous = cell;
        head = cell;
    }
    if (cell->glyph != nullptr)
    {
        // Quads queued in this frame may still sample the glyph that leaves.
        if (cell->lastUsedFrame == frame)
        {
            VertexBatch_Flush();
        }
        cell->glyph->x = -1;
        cell->glyph->y = -1;
    }
    cell->glyph = &glyph;
    glyph.x = static_cast<int16_t>(cell->x);
    glyph.y = static_cast<int16_t>(cell->y);
    // Cleared first because the new glyph may cover less than the old one. If rendering fails, the
    // upload still replaces the old image with an empty cell.
    ClearCell(*cell);
    Render(glyph, *cell, antialiased);
    GR_D3D_UpdateTextureRegion(textureObject, cell->x, cell->y, cellWidth, cellHeight);
    return cell;
}

void GlyphCache::ClearCell(const GlyphCell& cell)
{
    const int32_t x1 = std::min(cell.x + cellWidth, textureObject->cpuWidth);
    const int32_t y1 = std::min(cell.y + cellHeight, textureObject->cpuHeight);
    for (int32_t y = cell.y; y < y1; ++y)
    {
        uint32_t* row =
            textureObject->pixels.data() + static_cast<ptrdiff_t>(y) * textureObject->cpuWidth;
        // The max keeps the end from lying before the start when a cell begins beyond the right
        // edge.
        std::fill(row + cell.x, row + std::max(x1, cell.x), kClearTexel);
    }
}

// Replaces the metrics LoadGlyph measured with those of the rendered bitmap. When FreeType fails,
// the glyph keeps its earlier metrics and the cell stays blank.
void GlyphCache::Render(FontGlyph& glyph, const GlyphCell& cell, bool antialiased)
{
    const FT_UInt index = FT_Get_Char_Index(face_, glyph.character);
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face_->glyph, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) !=
            0)
    {
        return;
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Empty rows above the glyph, so that glyphs share a baseline: ascender 960 and bearing 704
    // give 4. A glyph reaching above the ascender starts at the cell's top instead of in the cell
    // above.
    const int32_t top =
        std::max(0, Ceil26(face_->size->metrics.ascender - slot->metrics.horiBearingY));
    glyph.w = static_cast<int16_t>(bitmap.width);
    glyph.shift = static_cast<int16_t>(Ceil26(slot->metrics.horiAdvance));
    glyph.offset = static_cast<int16_t>(Ceil26(slot->metrics.horiBearingX));
    glyph.h = static_cast<int16_t>(top + static_cast<int32_t>(bitmap.rows));

    // Texels outside the cell or the texture are not written.
    const int32_t xLimit = std::min(cell.x + cellWidth, textureObject->cpuWidth);
    const int32_t yLimit = std::min(cell.y + cellHeight, textureObject->cpuHeight);
    const int32_t rows = static_cast<int32_t>(bitmap.rows);
    const int32_t pitch = bitmap.pitch;
    for (int32_t r = 0; r < rows; ++r)
    {
        const int32_t ty = cell.y + top + r;
        if (ty >= yLimit)
        {
            break;
        }
        const unsigned char* source =
            pitch >= 0 ? bitmap.buffer + static_cast<ptrdiff_t>(r) * pitch
                       : bitmap.buffer + static_cast<ptrdiff_t>(rows - 1 - r) * -pitch;
        uint32_t* target =
            textureObject->pixels.data() + static_cast<ptrdiff_t>(ty) * textureObject->cpuWidth;
        for (int32_t j = 0; j < static_cast<int32_t>(bitmap.width); ++j)
        {
            const int32_t tx = cell.x + j;
            if (tx >= xLimit)
            {
                break;
            }
            uint32_t alpha = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
            {
                // One bit per texel, highest bit first: for j = 10 this is byte 1 with mask 0x20.
                alpha = (source[j >> 3] & (0x80 >> (j & 7))) != 0 ? 255 : 0;
            }
            else
            {
                alpha = source[j];
            }
            target[tx] = kClearTexel | alpha << 24;
        }
    }
}

}  // namespace runner
