// Backgrounds and tilesets: the image resources of the BGND chunk.
//
// A background is one image of the game data; in the layered room format the same resource is a
// tileset, its image cut into equal tiles (tile width x height, with an output border of padding
// around each tile in the packed image, `columns` tiles per row), each tile with an optional
// animation of `framesPerTile` frames shown `frameTime` microseconds each.
//
// BGND: a u32 count and that many u32 file offsets of entries (0: an empty slot). An entry:
//   0x00 name (string offset)  0x04 transparent  0x08 smooth  0x0C preload (non-zero = true)
//   0x10 texture page entry (file offset, 0 for none)  0x14 tileset version (int32)
// With the new-format flag and a tileset version of 2 or more, then:
//   0x18 tile width  0x1C tile height  0x20 output border x  0x24 output border y
//   0x28 columns  0x2C frames per tile  0x30 tile count  0x34 not read
//   0x38 frame time (int64 microseconds)  0x40 tile count x frames per tile int32 tile numbers:
//   entry i x framesPerTile + f is the tile shown in frame f of tile i.
//
// Backgrounds of the data file have no bitmap: they draw through their page entry. The table is
// filled by the chunk pass, and freed at the next data load and at program end. Main thread only.
#pragma once

#include "Files/Graphics/Bitmap32.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace runner
{

struct TexturePageEntry;

class CBackground
{
public:
    CBackground() = default;
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;
    ~CBackground();

    // Deletes the bitmap, drops an owned page entry, frees the own texture and resets every
    // field as for a new record.
    void Clear();
    void FreeTexture();
    // The own texture from the bitmap (-1 without one), prefetched when preload is set.
    void CreateTexture();
    // An owned entry covering the bitmap for the own texture; nothing when the record draws
    // through an entry of the data file, or when it has no bitmap to cover.
    void CreatePageEntry();
    // The page entry the record draws through, or null (resolved from the data file on first
    // use, since the page entries may be read after the backgrounds).
    TexturePageEntry* PageEntry() const;
    // The texture value of the textured-quad primitives: the page entry's handle when there is
    // one, else the own texture id.
    int64_t GetTexture() const;
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }

    // Colours are 0xBBGGRR, alphas 0..1, the angle in degrees. False when nothing could be drawn
    // (no live texture).
    bool DrawPart(float left, float top, float w, float h, float x, float y, float xscale,
                  float yscale, uint32_t colour, float alpha) const;
    bool DrawGeneral(float left, float top, float w, float h, float x, float y, float xscale,
                     float yscale, float angle, uint32_t colour1, uint32_t colour2,
                     uint32_t colour3, uint32_t colour4, float alpha) const;
    bool DrawTiled(float x, float y, float xscale, float yscale, bool tileHorizontally,
                   bool tileVertically, float areaLeft, float areaTop, float areaWidth,
                   float areaHeight, uint32_t colour, float alpha) const;

    // The tile shown for tile `index` in animation frame `frame` (frames wrap, below 0 too):
    // 0 (empty) for an index outside 1 .. tileCount - 1, the index itself without an animation
    // table.
    int32_t AnimatedTile(int32_t index, int32_t frame) const;

    int32_t width = 0;
    int32_t height = 0;
    bool transparent = false;
    bool smooth = false;
    bool preload = false;
    int32_t texture = -1;
    std::unique_ptr<CBitmap32> bitmap;
    bool ownsPageEntry = false;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t outputBorderX = 0;
    int32_t outputBorderY = 0;
    int32_t columns = 0;
    int32_t framesPerTile = 0;
    int32_t tileCount = 0;
    int64_t frameTime = 0;
    std::vector<int32_t> animation;  // tileCount x framesPerTile tile numbers

    uint32_t pageEntryOffset = 0;  // file offset of the data file's entry, 0 for none

private:
    mutable TexturePageEntry* pageEntry_ = nullptr;
};

// One BGND entry as read: its name and record.
struct BackgroundChunkEntry
{
    std::string name;
    std::unique_ptr<CBackground> background;
};

// Reads the chunk at [dataOffset, dataOffset + length) of the file. Every offset and count is
// checked against the file; a bad one fails the whole chunk with "BGND: ..." and where.
Result<std::vector<std::optional<BackgroundChunkEntry>>> ReadBackgroundChunk(
    std::span<const std::byte> file, size_t dataOffset, size_t length, bool newFormat);

// ---- The background table -------------------------------------------------------------------

// Replaces the table with the chunk's records (names of an earlier load are freed first).
Result<void> Background_Load(std::span<const std::byte> file, size_t dataOffset, size_t length,
                             bool newFormat);
// Null outside 0 .. count - 1 and for an empty slot.
CBackground* Background_Get(int32_t index);
bool Background_Exists(int32_t index);
// The first non-null slot whose name equals the text exactly (case matters); -1 when none.
int32_t Background_Find(const char* name);
// The name, or "<undefined>" for an index out of range or an empty slot.
const char* Background_GetName(int32_t index);
int32_t Background_Count();
// Graphics start-up: every record's own texture and page entry.
void Background_InitTextures();
// Data load: every record deleted, the table emptied.
void Background_FreeAll();
// Program end: the own textures freed, then as Background_FreeAll.
void Background_Shutdown();

}  // namespace runner
