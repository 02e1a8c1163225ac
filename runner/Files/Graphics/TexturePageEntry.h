// Texture page entries and the readers of the texture pages of the game data file.
//
// Each image of the game data is packed onto a texture page; a TexturePageEntry (an item of the
// TPAG chunk, 22 bytes of signed 16-bit fields) says where it sits on its page, how much of its
// transparent border was cropped and how large it was before cropping:
//
//   0 source x   2 source y   4 source width   6 source height      (texels on the page)
//   8 target x  10 target y  12 target width  14 target height      (the cropped image in its
//   frame)
//  16 original width  18 original height                            (the uncropped frame)
//  20 texture: the page number in the file, rewritten to the page's texture id
//
// The TXTR chunk is a u32 count and that many u32 file offsets of page records {u32 flags (bit 0
// scalable); with the new-format flag a u32 generated mip count; u32 file offset of the image
// blob}. Reading it makes one texture per page and rewrites every entry's texture field.
//
// Entries live in a registry with stable addresses; game logic gets an entry as a pointer value
// and every such value is looked up in the registry before use, so a number that names no entry
// is refused rather than followed. Main thread only.
#pragma once

#include "Platform/Result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace runner
{

constexpr size_t kTexturePageEntrySize = 22;

struct TexturePageEntry
{
    int16_t sourceX = 0;
    int16_t sourceY = 0;
    int16_t sourceWidth = 0;
    int16_t sourceHeight = 0;
    int16_t targetX = 0;
    int16_t targetY = 0;
    int16_t targetWidth = 0;
    int16_t targetHeight = 0;
    int16_t originalWidth = 0;
    int16_t originalHeight = 0;
    int16_t texture = -1;     // page number while loading, then the texture id
    uint32_t fileOffset = 0;  // where the item lies in the game data (0: made at run time)
};

// ---- Registry --------------------------------------------------------------------------------

// Keeps a copy of the entry at a stable address for the rest of the run (until ClearAll).
TexturePageEntry* TexturePage_Register(const TexturePageEntry& entry);
// The registered entry a game value names, or null.
TexturePageEntry* TexturePage_FromHandle(int64_t value);
bool TexturePage_IsEntry(const TexturePageEntry* entry);
// The entry read from a file offset of the TPAG chunk, or null.
TexturePageEntry* TexturePage_FindByOffset(uint32_t fileOffset);
// The entries of the TPAG chunk in file order.
std::span<TexturePageEntry* const> TexturePage_FileEntries();
void TexturePage_ClearAll();

// What a texture value of game logic names: -1 and every value not larger than the texture
// table's length are texture ids; a registered entry is an entry; anything else is refused.
struct TextureHandleValue
{
    enum class Kind
    {
        Id,
        Entry,
        Invalid,
    };
    Kind kind = Kind::Invalid;
    int id = -1;
    TexturePageEntry* entry = nullptr;
};
TextureHandleValue Texture_ResolveHandle(int64_t value);

// The eight values of texture_get_uvs for a texture value: for an entry on a live page, its
// left, top, right and bottom as fractions of the page, its target x and y, and its source size
// over its original size; for anything else 0, 0, 1, 1, 0, 0, 1, 1.
std::array<double, 8> Texture_GetUvs(int64_t value);
// The pointer value handed to game logic for an entry.
int64_t TexturePage_ToHandle(const TexturePageEntry* entry);

// ---- Readers ---------------------------------------------------------------------------------

// Decodes one entry from its 22 bytes.
Result<TexturePageEntry> TexturePage_ReadEntry(std::span<const std::byte> file, uint32_t offset);
// TPAG: registers the entry at each file offset (each checked to lie inside the file).
Result<void> TexturePage_ReadEntries(std::span<const std::byte> file,
                                     std::span<const uint32_t> offsets);

// TXTR: creates the page textures and rewrites the texture field of every entry read from TPAG
// (in the registry and in the file bytes) from page number to texture id. A page number outside
// the pages read logs "what!!!!\n" and becomes -1. Returns the texture id of each page.
Result<std::vector<int>> TexturePage_LoadChunk(std::span<std::byte> file, uint32_t dataOffset,
                                               uint32_t length, bool newFormat);

}  // namespace runner
