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

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runner
{

struct HTTP_REQ_CONTEXT;

// The whole content of a file; nothing when it cannot be read.
std::optional<std::vector<std::byte>> Sprite_ReadFile(const std::string& path);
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

// A sprite download: the slot, the strip's frame count, the origin and option bits.
struct SpriteDownloadRequest
{
    int32_t index = -1;
    int32_t imageCount = 0;
    int32_t xOrigin = 0;
    int32_t yOrigin = 0;
    int32_t options = 0;
};
constexpr int32_t kDownloadPrecise = 1;
constexpr int32_t kDownloadTransparent = 2;
constexpr int32_t kDownloadSmooth = 4;
constexpr int32_t kDownloadPreload = 8;
// The asynchronous image event.
constexpr int32_t kSpriteDownloadEvent = 60;

// A new empty sprite and the request record of a download into it (for extensions that start
// the transfer themselves); its index in *index.
SpriteDownloadRequest* Sprite_CreateDownloadSlot(int32_t* index, int32_t imageCount,
                                                 int32_t xOrigin, int32_t yOrigin, int32_t options);
// The completion of a download: decodes a 200 answer into the slot's sprite and builds the
// event's map ("filename", "id", "http_status", "status": 0 only for a decoded image, else -1).
int32_t Sprite_AddDownloaded(HTTP_REQ_CONTEXT* request, void* userData, int32_t* map);
void Sprite_FreeDownloadRequest(HTTP_REQ_CONTEXT* request);

}  // namespace runner
