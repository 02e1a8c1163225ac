// Sprites made while the game runs: from image files cut into strips of frames, or by
// duplicating, assigning and replacing sprites. A run-time sprite lives in the sprite table like
// the data file's sprites and owns one frame bitmap, one texture and one page entry per frame.
//
// File names from game code are resolved against the game's two folders: the save area first,
// then the folder of the data file. '\\' separates folders as '/' does; an absolute name, or one
// with a ".." part, names no file, so game text cannot reach outside those folders. Files are
// written into the save area only, its missing folders made.
//
// Thread: main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace runner
{

// The file a game name reads: in the save area when it is there, else in the game's folder;
// nothing when neither has it or the name is refused.
std::optional<std::string> Sprite_ResolveReadPath(const char* name);
// The save-area file a game name writes, its folders made; nothing for a refused name.
std::optional<std::string> Sprite_ResolveWritePath(const char* name);

// A new sprite from an image file (or a ".vks" vector file) cut into imageCount frames; its
// index, or -1 (the slot given up) when the file is missing or cannot be decoded.
int32_t Sprite_Add(const char* name, int32_t imageCount, bool precise, bool transparent,
                   bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin);
// Loads the image file into an existing slot (an empty slot gets a sprite); false for a bad
// index, a missing file or a failed load.
bool Sprite_Replace(int32_t index, const char* name, int32_t imageCount, bool precise,
                    bool transparent, bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin);
// A copy in a new slot, with frames of its own read back from the texture pages; -1 for a bad
// index or an empty slot.
int32_t Sprite_Duplicate(int32_t index);
// CSprite::Assign into the destination slot (an empty one gets a sprite); false for a bad index
// or an empty source.
bool Sprite_Assign(int32_t destination, int32_t source);
// A new empty sprite's index.
int32_t Sprite_CreateEmpty();
// Every instance of the current room showing the sprite gets its box recomputed at its next
// collision check.
void Sprite_InvalidateInstanceBBoxes(int32_t index);

}  // namespace runner
