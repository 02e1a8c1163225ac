/*
 * Reads the BGND chunk into records, keeps them in one global table indexed by slot, and draws
 * them. Loading parses the whole chunk first and swaps the table only on success; records then
 * hold just the file offset of their page entry, which is looked up on first use. At graphics
 * start-up a record with a bitmap gets its own texture and then a page entry that covers it.
 * Drawing and texture queries prefer the page entry and fall back to the own texture id. The table
 * owns the records, so loading or freeing it ends every pointer handed out earlier.
 */
#include "Files/Background/Background.h"

#include "Files/Code/AssetNames.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Platform/ByteReader.h"

#include <cstring>
#include <utility>

namespace runner
{

namespace
{

// Six 4-byte fields, name offset through tileset version, make 0x18 bytes. The tileset head ends
// at 0x40: seven int32 fields from 0x18 to 0x34, 4 skipped bytes, then the 8-byte frame time at
// 0x38.
constexpr size_t kEntryHeadSize = 0x18;
constexpr size_t kTilesetHeadSize = 0x40;
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// A null background marks an empty slot; it stays in the table so that later slots keep their
// index.
struct BackgroundSlot
{
    std::unique_ptr<CBackground> background;
    std::string name;
};

std::vector<BackgroundSlot> g_backgrounds;

bool InTable(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < g_backgrounds.size();
}

// The returned text belongs to the slot and lasts only until the table is replaced or freed.
const char* AssetName(int index)
{
    return Background_Exists(index) ? g_backgrounds[static_cast<size_t>(index)].name.c_str()
                                    : nullptr;
}

int AssetIndex(const char* name)
{
    return Background_Find(name);
}

const AssetNameTable kBackgroundNames{&AssetName, &AssetIndex};

Error EntryError(uint32_t slot, const std::string& what, size_t at)
{
    return Error{"BGND: entry " + std::to_string(slot) + " " + what, at};
}

// Builds one record from the entry at a file offset. Offsets inside an entry count from the start
// of the file, so the reader spans the whole file and not just the chunk.
Result<std::unique_ptr<CBackground>> ReadEntry(const ByteReader& whole, uint32_t slot,
                                               uint32_t offset, bool newFormat)
{
    // This one check covers all six head fields, which is why the reads below dereference their
    // results without testing each.
    const auto head = whole.slice(offset, kEntryHeadSize);
    if (!head)
    {
        return EntryError(slot, "lies outside the file", offset);
    }
    ByteReader in(*head);
    in.skip(4);  // the name, read by the caller
    auto record = std::make_unique<CBackground>();
    record->transparent = *in.u32() != 0;
    record->smooth = *in.u32() != 0;
    record->preload = *in.u32() != 0;
    const uint32_t pageOffset = *in.u32();
    const int32_t version = *in.i32();
    if (pageOffset != 0)
    {
        // The size is the entry's uncropped size; the entry itself is found once the page
        // entries are read.
        auto entry = TexturePage_ReadEntry(whole.data(), pageOffset);
        if (!entry)
        {
            return EntryError(slot, "has a bad texture page entry offset", offset + 0x10);
        }
        record->width = entry->originalWidth;
        record->height = entry->originalHeight;
        record->pageEntryOffset = pageOffset;
    }
    // An older entry stops after the head, so reading further would take the bytes of whatever
    // follows as tile fields. Its tileCount stays 0, and AnimatedTile then gives 0 for every
    // index.
    if (!newFormat || version < 2)
    {
        return record;
    }
    // Sliced from the entry's start again, not from the end of the head, so that
    // seek(kEntryHeadSize) lands on the tile width.
    const auto tileset = whole.slice(offset, kTilesetHeadSize);
    if (!tileset)
    {
        return EntryError(slot, "ends inside its tileset fields", offset);
    }
    ByteReader t(*tileset);
    t.seek(kEntryHeadSize);
    record->tileWidth = *t.i32();
    record->tileHeight = *t.i32();
    record->outputBorderX = *t.i32();
    record->outputBorderY = *t.i32();
    record->columns = *t.i32();
    record->framesPerTile = *t.i32();
    record->tileCount = *t.i32();
    t.skip(4);
    record->frameTime = *t.i64();
    // Must come before the unsigned casts below, where -1 would turn into an enormous count.
    // Either fault is reported at 0x2C, the frames-per-tile field.
    if (record->tileCount < 0 || record->framesPerTile < 0)
    {
        return EntryError(slot, "has a negative tile or frame count", offset + 0x2C);
    }
    // Multiplied in 64 bits: 65536 tiles of 65536 frames would wrap to 0 in 32 bits and pass the
    // size check.
    const uint64_t cells =
        static_cast<uint64_t>(record->tileCount) * static_cast<uint64_t>(record->framesPerTile);
    ByteReader table(whole.data());
    // Checked before the resize, so a damaged count ends in an error and not in a huge allocation.
    // It also lets the loop read every cell without a test.
    if (!table.seek(offset + kTilesetHeadSize) || !table.fits(cells, 4))
    {
        return EntryError(slot, "has an animation table past the end of the file",
                          offset + kTilesetHeadSize);
    }
    record->animation.resize(cells);
    for (int32_t& tile : record->animation)
    {
        tile = *table.i32();
    }
    return record;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CBackground
// ---------------------------------------------------------------------------------------------

CBackground::~CBackground()
{
    // The texture is a plain id that no member releases by itself, unlike the bitmap, which its
    // unique_ptr deletes.
    FreeTexture();
}

void CBackground::Clear()
{
    FreeTexture();
    bitmap.reset();
    // An owned entry stays in the page-entry registry, whose entries live for the whole run;
    // the record only forgets it.
    pageEntry_ = nullptr;
    ownsPageEntry = false;
    // Has to be zeroed along with pageEntry_: PageEntry() would otherwise look the old entry up
    // again on its next call.
    pageEntryOffset = 0;
    width = height = 0;
    transparent = smooth = preload = false;
    tileWidth = tileHeight = outputBorderX = outputBorderY = columns = framesPerTile = tileCount =
        0;
    frameTime = 0;
    animation.clear();
}

void CBackground::FreeTexture()
{
    if (texture >= 0)
    {
        GR_Texture_Free(texture);
    }
    // Resetting to -1 makes a repeated call do nothing, which Background_Shutdown relies on: it
    // frees the textures, and the destructors then call this again.
    texture = -1;
}

void CBackground::CreateTexture()
{
    // Frees first, so a second call replaces the texture and does not leak the earlier one.
    // Without a bitmap the id simply stays -1.
    FreeTexture();
    if (bitmap != nullptr && !bitmap->Empty())
    {
        texture = GR_Texture_CreateFromPixels(bitmap->width, bitmap->height, bitmap->pixels);
    }
    if (preload && texture >= 0)
    {
        GR_Texture_Prefetch(texture);
    }
}

void CBackground::CreatePageEntry()
{
    // PageEntry() resolves a data file offset here, so a record whose entry is found that way
    // keeps it and gets no owned one.
    if (PageEntry() != nullptr && !ownsPageEntry)
    {
        return;
    }
    // A record with neither an entry of the data file nor a bitmap has nothing to cover.
    if (bitmap == nullptr || bitmap->Empty())
    {
        return;
    }
    // Source, target and original sizes are all the bitmap's, so nothing is cropped or scaled: a
    // 64 x 32 bitmap gives 64 for the three widths and 32 for the three heights.
    TexturePageEntry entry;
    entry.sourceWidth = entry.targetWidth = entry.originalWidth =
        static_cast<int16_t>(bitmap->width);
    entry.sourceHeight = entry.targetHeight = entry.originalHeight =
        static_cast<int16_t>(bitmap->height);
    // The id is copied, not referenced, so CreateTexture has to run before this method.
    entry.texture = static_cast<int16_t>(texture);
    pageEntry_ = TexturePage_Register(entry);
    ownsPageEntry = true;
}

TexturePageEntry* CBackground::PageEntry() const
{
    // Only a successful lookup is cached. While the entry is not found the member stays null and
    // the next call searches again; the member is mutable so that const draws can fill it.
    if (pageEntry_ == nullptr && pageEntryOffset != 0)
    {
        pageEntry_ = TexturePage_FindByOffset(pageEntryOffset);
    }
    return pageEntry_;
}

int64_t CBackground::GetTexture() const
{
    if (TexturePageEntry* entry = PageEntry())
    {
        return TexturePage_ToHandle(entry);
    }
    return texture;
}

bool CBackground::DrawPart(float left, float top, float w, float h, float x, float y, float xscale,
                           float yscale, uint32_t colour, float alpha) const
{
    if (TexturePageEntry* entry = PageEntry())
    {
        return GR_Texture_DrawEntryPart(entry, left, top, w, h, x, y, xscale, yscale, 0.0f, colour,
                                        alpha);
    }
    return GR_Texture_DrawPart(texture, left, top, w, h, x, y, xscale, yscale, 0.0f, colour, alpha);
}

bool CBackground::DrawGeneral(float left, float top, float w, float h, float x, float y,
                              float xscale, float yscale, float angle, uint32_t colour1,
                              uint32_t colour2, uint32_t colour3, uint32_t colour4,
                              float alpha) const
{
    // The texture calls take radians, so both branches share this conversion: 90 degrees becomes
    // about 1.5708.
    const float radians = angle * kDegreesToRadians;
    if (TexturePageEntry* entry = PageEntry())
    {
        return GR_Texture_DrawEntryGeneral(entry, left, top, w, h, x, y, xscale, yscale, radians,
                                           colour1, colour2, colour3, colour4, alpha);
    }
    return GR_Texture_DrawGeneral(texture, left, top, w, h, x, y, xscale, yscale, radians, colour1,
                                  colour2, colour3, colour4, alpha);
}

bool CBackground::DrawTiled(float x, float y, float xscale, float yscale, bool tileHorizontally,
                            bool tileVertically, float areaLeft, float areaTop, float areaWidth,
                            float areaHeight, uint32_t colour, float alpha) const
{
    if (TexturePageEntry* entry = PageEntry())
    {
        return GR_Texture_DrawEntryTiled(entry, 0.0f, 0.0f, x, y, xscale, yscale, tileHorizontally,
                                         tileVertically, areaLeft, areaTop, areaWidth, areaHeight,
                                         colour, alpha);
    }
    return GR_Texture_DrawTiled(texture, 0.0f, 0.0f, x, y, xscale, yscale, tileHorizontally,
                                tileVertically, areaLeft, areaTop, areaWidth, areaHeight, colour,
                                alpha);
}

int32_t CBackground::AnimatedTile(int32_t index, int32_t frame) const
{
    // A tile number the tileset does not have draws as an empty cell.
    if (index <= 0 || index >= tileCount)
    {
        // Index 0 is the empty cell itself, so it takes the same way out as a number out of range.
        return 0;
    }
    // Also keeps the remainder below from dividing by zero.
    if (framesPerTile <= 0)
    {
        return index;
    }
    // The remainder of a negative number is negative in C++, hence the second step. With 4 frames,
    // frame -1 gives -1, then 3, then 3; frame 6 gives 2, then 6, then 2.
    const int32_t f = ((frame % framesPerTile) + framesPerTile) % framesPerTile;
    // Each tile's frames lie side by side: tile 5 with 4 frames, at frame 3, reads cell 5 * 4 + 3
    // = 23.
    const size_t at =
        static_cast<size_t>(index) * static_cast<size_t>(framesPerTile) + static_cast<size_t>(f);
    // The counts and the table are separate public fields, so a table shorter than the counts
    // promise shows the tile unanimated and is not read past its end.
    return at < animation.size() ? animation[at] : index;
}

// ---------------------------------------------------------------------------------------------
// The chunk
// ---------------------------------------------------------------------------------------------

Result<std::vector<std::optional<BackgroundChunkEntry>>> ReadBackgroundChunk(
    std::span<const std::byte> file, size_t dataOffset, size_t length, bool newFormat)
{
    const ByteReader whole(file);
    const auto data = whole.slice(dataOffset, length);
    if (!data)
    {
        return Error{"BGND: chunk lies outside the file", dataOffset};
    }
    ByteReader chunk(*data);
    const auto count = chunk.u32();
    // The offset list must fit the chunk before the vector is sized by the count; the reads in the
    // loop depend on this too.
    if (!count || !chunk.fits(*count, 4))
    {
        return Error{"BGND: bad background count", dataOffset};
    }
    std::vector<std::optional<BackgroundChunkEntry>> entries(*count);
    for (uint32_t i = 0; i < *count; ++i)
    {
        // Taken before the read moves on, so the error names the list word itself: for slot 2 that
        // is dataOffset + 4 + 8.
        const size_t listAt = dataOffset + chunk.offset();
        const uint32_t offset = *chunk.u32();
        if (offset == 0)
        {
            // Leaves the optional empty but keeps its place, since a background's index is its
            // position in this list.
            continue;
        }
        // Covers only the name word; ReadEntry checks the rest of the head.
        const auto nameOffset = whole.slice(offset, 4);
        if (!nameOffset)
        {
            return EntryError(i, "lies outside the file", listAt);
        }
        uint32_t nameAt = 0;
        // Copied bytewise because an entry's offset need not be aligned for a uint32_t.
        std::memcpy(&nameAt, nameOffset->data(), 4);
        const auto name = whole.cstringAt(nameAt);
        if (!name)
        {
            return EntryError(i, "has a bad name offset", offset);
        }
        auto record = ReadEntry(whole, i, offset, newFormat);
        if (!record)
        {
            return record.error();
        }
        // The name is copied into its own string, so the entry does not depend on the file's bytes
        // staying loaded.
        entries[i] = BackgroundChunkEntry{std::string(*name), std::move(*record)};
    }
    return entries;
}

// ---------------------------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------------------------

Result<void> Background_Load(std::span<const std::byte> file, size_t dataOffset, size_t length,
                             bool newFormat)
{
    // A bad chunk returns below with the current table untouched.
    auto entries = ReadBackgroundChunk(file, dataOffset, length, newFormat);
    if (!entries)
    {
        return entries.error();
    }
    // Clearing first destroys the old records. A resize alone would keep them, and they would
    // survive in slots that are empty in the new chunk.
    g_backgrounds.clear();
    g_backgrounds.resize(entries->size());
    for (size_t i = 0; i < entries->size(); ++i)
    {
        if (auto& entry = (*entries)[i])
        {
            g_backgrounds[i].background = std::move(entry->background);
            g_backgrounds[i].name = std::move(entry->name);
        }
    }
    // Registers functions, not a copy of the names, so lookups read the table as it is at the time
    // of the call.
    SetAssetNameTable(kAssetBackground, &kBackgroundNames);
    return {};
}

CBackground* Background_Get(int32_t index)
{
    return InTable(index) ? g_backgrounds[static_cast<size_t>(index)].background.get() : nullptr;
}

bool Background_Exists(int32_t index)
{
    return Background_Get(index) != nullptr;
}

int32_t Background_Find(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    for (size_t i = 0; i < g_backgrounds.size(); ++i)
    {
        // Empty slots are skipped, and of two backgrounds with the same name the lower index wins.
        if (g_backgrounds[i].background != nullptr && g_backgrounds[i].name == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

const char* Background_GetName(int32_t index)
{
    const char* name = AssetName(index);
    return name != nullptr ? name : "<undefined>";
}

int32_t Background_Count()
{
    return static_cast<int32_t>(g_backgrounds.size());
}

void Background_InitTextures()
{
    for (BackgroundSlot& slot : g_backgrounds)
    {
        if (slot.background != nullptr)
        {
            // Texture first, then entry, because the entry stores the texture's id. A record
            // without a bitmap gets neither, though the second call already resolves its data file
            // entry.
            slot.background->CreateTexture();
            slot.background->CreatePageEntry();
        }
    }
}

void Background_FreeAll()
{
    // Each record's destructor frees its own texture.
    g_backgrounds.clear();
    // clear() alone keeps the vector's capacity; this asks for that memory to be given back.
    g_backgrounds.shrink_to_fit();
    SetAssetNameTable(kAssetBackground, &kBackgroundNames);
}

void Background_Shutdown()
{
    for (BackgroundSlot& slot : g_backgrounds)
    {
        if (slot.background != nullptr)
        {
            slot.background->FreeTexture();
        }
    }
    Background_FreeAll();
}

}  // namespace runner
