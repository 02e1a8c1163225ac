// GlyphCache: the texture a TrueType font renders its glyphs into, one glyph per cell, as they
// are first drawn.
//
// The square texture of S x S texels is divided into equal cells with a free border of 2 texels
// left of and above each; the first cell sits at (2, 2) and rows fill left to right. Cells are
// handed out from the tail of a list that runs from the most recently assigned cell (head) to
// the one assigned longest ago (tail), so replacement follows the order of assignment whatever
// the use. A glyph evicted from a cell that was drawn from in the current frame flushes the
// vertex batch first, since queued quads may still sample it. Only the cell's rectangle is
// cleared and uploaded.
//
// The frame number is the vertex batch's count of ended frames. Thread: main thread.
#pragma once

#include <cstdint>
#include <vector>

struct FT_FaceRec_;

namespace runner
{

struct CTexture;
struct FontGlyph;

struct GlyphCell
{
    GlyphCell* next = nullptr;  // towards the tail
    GlyphCell* previous = nullptr;
    FontGlyph* glyph = nullptr;  // the glyph it holds
    int32_t x = 0;               // top-left texel
    int32_t y = 0;
    int64_t lastUsedFrame = -1;
};

// The cell sizes of a face at its set size, in texels: the widest advance, and one eighth more
// than the line height.
struct GlyphCellSize
{
    int32_t width = 0;
    int32_t height = 0;
};

class GlyphCache
{
public:
    GlyphCache() = default;
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The page size for a face showing m glyphs, from the requested size: halved while the
    // texture holds more than four times the area the glyphs need, then kept between one cell
    // (with its borders) and the device's texture limit.
    static int32_t PageSize(int32_t requested, FT_FaceRec_* face, int32_t m);
    // The cell size of a face at its set size.
    static GlyphCellSize CellSize(FT_FaceRec_* face);
    // The frame number cells are stamped with.
    static int64_t CurrentFrame();
    static void DoneFace(FT_FaceRec_* face);

    // Lays out the cells (at most m, at least 1) and makes the S x S texture, fully transparent
    // white. False when no texture could be made.
    bool Init(int32_t pageSize, FT_FaceRec_* face, int32_t m);
    // Renders glyph into the cell assigned longest ago and returns that cell; the glyph's x and
    // y become the cell's, and the glyph the cell held before loses its place.
    GlyphCell* Allocate(FontGlyph& glyph, int64_t frame, bool antialiased);
    // Releases every cell and forgets the texture (the font frees it).
    void Reset();

    int32_t texture = -1;
    CTexture* textureObject = nullptr;
    int32_t cellCount = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t gapX = 2;
    int32_t gapY = 2;
    GlyphCell* head = nullptr;
    GlyphCell* tail = nullptr;
    std::vector<GlyphCell> cells;  // in creation order; never resized after Init

private:
    void ClearCell(const GlyphCell& cell);
    void Render(FontGlyph& glyph, const GlyphCell& cell, bool antialiased);

    FT_FaceRec_* face_ = nullptr;
};

}  // namespace runner
