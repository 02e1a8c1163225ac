// CSkeletonSprite: the rig of a skeleton sprite, built once from the sprite's payload in the data
// file or from a ".json" file with its ".atlas" and page images, and shared read-only by every
// instance of the sprite. It also installs the skeleton runtime's hooks (allocation through the
// memory manager, atlas page textures through the texture table).
//
// Payload (u32 words): version, unused, JSON length, atlas length, then
//   versions 0 and 1: image length, page width, page height, JSON, atlas, the one page image;
//   versions 2 and 3: page record count, JSON, atlas, records {width, height, length, bytes}.
// JSON and atlas are scrambled (SkeletonScramble.h). Every length and count is checked against
// the payload's bytes; a damaged payload gives an invalid rig with the reason as its error text.
//
// Thread: main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct spAtlas;
struct spAtlasPage;
struct spSkeleton;
struct spSkeletonBounds;
struct spSkeletonClipping;
struct spSkeletonData;
struct spSkeletonJson;

namespace runner
{

class CInstance;
class CSkeletonInstance;
class CSprite;

class CSkeletonSprite
{
public:
    CSkeletonSprite() = default;
    ~CSkeletonSprite();
    CSkeletonSprite(const CSkeletonSprite&) = delete;
    CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

    // Reads the payload header and builds the rig by its version (other versions: no rig).
    void LoadFromPayload(std::span<const std::byte> payload);
    // Versions 2 and 3: texts is the payload from the JSON text on.
    void LoadPayload(std::span<const std::byte> texts, uint32_t jsonLength, uint32_t atlasLength,
                     uint32_t recordCount);
    // Versions 0 and 1: one page image after the atlas text, sized by the header.
    void LoadPayloadOld(std::span<const std::byte> texts, uint32_t jsonLength, uint32_t atlasLength,
                        uint32_t imageLength, uint32_t width, uint32_t height);
    // "hero.json" in a folder reads "hero.atlas" and "hero.json" of that folder (save area,
    // then the game's folder) and the page images the atlas names, prefixed with the folder.
    void LoadFromFile(const char* path);

    bool IsValid() const { return reader_ != nullptr && data_ != nullptr && atlas_ != nullptr; }
    // Why the rig is not valid: the reader's error text, else the payload's fault.
    std::string GetErrorText() const;
    // What the skeleton text used that the runtime does not build ("" when nothing).
    std::string GetIgnoredText() const;

    int GetAtlasPageCount() const;
    // The texture of a page; the first page's for a page <= 0 or past the last; -1 without
    // atlas or pages.
    int GetAtlasTexture(int page) const;
    bool GetPremultiplied() const { return premultiplied_ != 0; }

    // Names appended to a ds_list as strings, in the skeleton data's order.
    void ListAnimations(int32_t list) const;
    void ListSkins(int32_t list) const;
    void ListBones(int32_t list) const;
    void ListSlots(int32_t list) const;
    // Per slot a new map {"name", "bone", "attachment" (setup name or "(none)")} appended.
    void ListSlotData(int32_t list) const;

    spSkeletonData* GetSkeletonData() const { return data_; }
    spAtlas* GetAtlas() const { return atlas_; }
    // The clipper of drawing, made on first need.
    spSkeletonClipping* GetClipper();
    spSkeletonClipping* GetExistingClipper() const { return clipper_; }

    // ---- Drawing and the slot search (SkeletonDraw.cpp, SkeletonBounds.cpp) -------------------
    // Colours are 0xBBGGRR, angles degrees; frames are image frames of the animation.

    // The draw of CSprite::Draw: the current drawing instance's own skeleton when it has one of
    // this rig, else a temporary skeleton with the first animation and the default skin.
    void Draw(float frame, float x, float y, float xscale, float yscale, float angle,
              uint32_t colour, float alpha);
    // The instance's own skeleton when given and of this rig, else a temporary one; the
    // animation (null: the first) and skin (null: the default) are set when they differ.
    void DrawAnimated(const char* animation, const char* skin, float frame, float x, float y,
                      float xscale, float yscale, float angle, uint32_t colour, float alpha,
                      CInstance* instance);
    // The frame of Draw for a subimage of the sprite of this rig: wrapped into the length of the
    // current drawing instance's animation when it has a skeleton, else of the first animation
    // at the sprite's playback speed.
    float FramePosition(const CSprite& sprite, float subimage) const;
    // Draw for an instance showing the sprite of this rig, at its image index wrapped into its
    // own animation; the instance is the current drawing instance meanwhile.
    void DrawForInstance(const CSprite& sprite, CInstance* instance, float xscale, float yscale,
                         float angle, uint32_t colour, float alpha);
    // A temporary skeleton at a time in seconds.
    void DrawTime(const char* animation, const char* skin, float time, float x, float y,
                  float xscale, float yscale, float angle, uint32_t colour, float alpha);
    // A temporary copy of an instance's skeleton.
    void DrawInstance(const CSkeletonInstance& record, const char* animation, const char* skin,
                      float frame, float x, float y, float xscale, float yscale, float angle,
                      uint32_t colour, float alpha);
    // The bounding boxes of a temporary skeleton as lines in the draw colour; sprite gives the
    // frame rate.
    void DrawCollision(const char* animation, float frame, float x, float y, float xscale,
                       float yscale, float angle, const CSprite* sprite);
    // Fills the list with the names of the slots whose attachment lies under the point, the
    // topmost first.
    void FindSlotsAtPoint(CInstance* instance, const char* animation, const char* skin, float frame,
                          float x, float y, float xscale, float yscale, float angle, float px,
                          float py, int32_t list);

private:
    void Dispose();
    void BuildRig(std::string json, std::string atlas, const char* folder);

    spSkeletonJson* reader_ = nullptr;
    spSkeletonData* data_ = nullptr;
    spAtlas* atlas_ = nullptr;
    spSkeletonClipping* clipper_ = nullptr;
    uint8_t premultiplied_ = 0;
    std::string payloadError_;
};

// Draws every slot of a posed skeleton with the sprite's clipper, tinted by colour (0xBBGGRR)
// and alpha.
void Skeleton_DrawSlots(CSkeletonSprite& sprite, spSkeleton* skeleton, uint32_t colour,
                        float alpha);
// Lines of the bounds' extent and of every box polygon, in the draw colour.
void Skeleton_DrawBounds(const spSkeletonBounds* bounds);

// Installs the runtime's allocation and page-texture hooks (before a rig is built).
void Skeleton_InstallHooks();

// Points the sprites' rig entries at the skeleton sprites (start-up).
void Skeleton_FillSpriteServices();

// The page-texture hooks the runtime calls while it reads and disposes atlases.
void SpineHook_CreateTexture(spAtlasPage* page, const char* path);
void SpineHook_DisposeTexture(spAtlasPage* page);

}  // namespace runner
