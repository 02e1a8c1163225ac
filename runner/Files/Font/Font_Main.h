// The font table: every font of the game by index, with its resource name.
//
// Two parallel arrays, the fonts and their names (each an own copy; the name is the resource
// name, not the typeface). Slots are never compacted and an empty slot holds neither; fonts made
// at run time are appended (the arrays grow by 5) under the name "__newfont<index>", never put
// into empty slots. A font whose constructor failed is never stored.
//
// The chunk pass calls Font_Init before any chunk and hands FONT to Font_LoadChunk; runner
// shutdown calls Font_Shutdown. Thread: main thread.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

class CFontKF;

// Makes the FreeType library handle when there is none and empties the table.
void Font_Init();
// FONT: a u32 entry count and that many u32 entry offsets (0: an empty slot). A damaged entry
// fails the load with a message naming the chunk and the entry; the table is then empty.
Result<void> Font_LoadChunk(std::span<const std::byte> file, uint32_t dataOffset, uint32_t length,
                            int formatVersion);

CFontKF* Font_Get(int32_t index);
bool Font_Exists(int32_t index);
// The resource name, or "<undefined>" for a bad index or an empty slot.
const char* Font_GetName(int32_t index);
// The first index holding a font with exactly that name; -1 when none.
int32_t Font_Find(const char* name);
// The number of non-empty slots.
int32_t Font_Count();
// The number of slots, empty or not.
int32_t Font_TableLength();

// The add forms return the new index, or -1 when the font could not be made.
int32_t Font_AddFromFile(const char* fileName, float size, bool bold, bool italic, int32_t first,
                         int32_t last);
int32_t Font_AddFromSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation);
int32_t Font_AddFromSpriteMap(int32_t sprite, const char* characterMap, bool proportional,
                              int32_t separation);
// The replace forms swap the slot's font in place (the name stays); false for a bad slot or
// when the new font cannot be made, the old one then stays.
bool Font_ReplaceFromSprite(int32_t font, int32_t sprite, int32_t first, bool proportional,
                            int32_t separation);
bool Font_ReplaceFromSpriteMap(int32_t font, int32_t sprite, const char* characterMap,
                               bool proportional, int32_t separation);
// Deletes the font and empties its slot; false for a bad index or an empty slot.
bool Font_Delete(int32_t index);
// Frees every font's own texture, then every font, and empties the table.
void Font_Shutdown();

// The switch font_add reads: anti-aliased glyphs (level 3) when on, monochrome (0) when off.
void Font_SetAddAntialias(bool on);
bool Font_GetAddAntialias();

}  // namespace runner
