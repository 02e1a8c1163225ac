// CSkeletonInstance: the per-instance half of a skeleton sprite: its own skeleton, bounding
// boxes and animation state over the sprite's shared skeleton data. The instance's image index
// drives the animation: each pose advances the animation state by the frames stepped since the
// last pose, at the skeleton frame rate. Animation events raised while a drawing instance is
// current run its Animation Event (Other 59) with the event's map in event_data.
//
// Thread: main thread.
#pragma once

#include "Files/Sprite/CollisionGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

struct spAnimation;
struct spAnimationState;
struct spAnimationStateData;
struct spAtlas;
struct spAttachment;
struct spSkeleton;
struct spSkeletonBounds;
struct spSkeletonData;

namespace runner
{

class CInstance;
class CSkeletonSprite;
class CSprite;

// Where a skeleton is posed: the image frame, position, scales and angle (degrees).
struct SkeletonPlacement
{
    float frame = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float xscale = 1.0f;
    float yscale = 1.0f;
    float angle = 0.0f;
};

// Other events of skeleton instances.
inline constexpr int32_t kOtherAnimationUpdate = 58;
inline constexpr int32_t kOtherAnimationEvent = 59;

// Frames per second of animation time: the room speed (30 without a room) in old-format games;
// else the sprite's playback speed unless it counts frames per game frame, otherwise the game
// speed.
float Skeleton_FrameRate(const CSprite* sprite);

class CSkeletonInstance
{
public:
    // Cleared; Init with the sprite's skeleton data when it has some.
    explicit CSkeletonInstance(const CSkeletonSprite* sprite);
    ~CSkeletonInstance();
    CSkeletonInstance(const CSkeletonInstance&) = delete;
    CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;

    void Init(spSkeletonData* data);
    // Builds this record as a copy of another's (animation, skin, attachments, mixes, pose).
    void CopyFrom(const CSkeletonInstance& other);

    // Animation controls. SetAnimation answers false when nothing changed or the switch has no
    // mix (the caller then restarts the image index).
    bool SetAnimation(const char* name);
    bool SetAnimationExt(const char* name, int32_t track);
    // "" for an empty or bad track.
    const char* GetAnimationName(int32_t track) const;
    void SetMix(const char* from, const char* to, float duration);
    void ClearTrack(int32_t track);
    float GetAnimationDuration(const char* name) const;
    int32_t GetAnimationFrameCount(const char* name) const;
    float GetFrame(int32_t track) const;
    void SetFrame(int32_t track, float frame);
    // rate x time of each key of the event in the animation; false (with its warning) when the
    // animation, its timelines, its events or the event are missing.
    bool GetEventFrames(const char* animation, const char* event, std::vector<float>* frames) const;
    // rate x duration of the track's animation (the rate of the sprite); 0 for a bad track.
    float GetAnimationFrames(const CSprite* sprite, int32_t track) const;

    // Poses the skeleton at an image frame and placement (angle in degrees). With an instance
    // its Animation Update event runs before the world update.
    void Pose(float frame, float x, float y, float xscale, float yscale, float angle,
              CInstance* instance, const CSprite* sprite);

    // ---- Skins, attachments, bones and slots (SkeletonSkins.cpp) -----------------------------

    // Null means the data's default skin. A skin of another name replaces the current one and
    // resets every slot to its setup attachment; an unknown name changes nothing.
    void SetSkin(const char* name);
    // "" when there is no skin.
    const char* GetSkinName() const;
    // Shows the attachment in the slot: from the current skin, the data's other skins, then the
    // attachments this record created (only those when createdOnly). Null clears the slot.
    void SetAttachment(const char* slot, const char* attachment, bool createdOnly);
    // "" for no slot or no attachment.
    const char* GetAttachment(const char* slot) const;
    // The name when some skin or a created attachment has it for the slot, else null.
    const char* FindAttachment(const char* slot, const char* attachment) const;
    // A region attachment showing a sprite frame (colour 0xBBGGRR); false when the sprite has no
    // frame entries.
    bool CreateAttachment(const char* name, const CSprite* sprite, int32_t frame, float x, float y,
                          float xscale, float yscale, float rotation, uint32_t colour, float alpha);
    // A region attachment over a rectangle (width x height pixels, texture coordinates u, v to
    // u2, v2) of a texture, kept by this record with its one-page atlas.
    void CreateRegionAttachment(const char* name, const char* pageName, int texture, int width,
                                int height, float u, float v, float u2, float v2, float x, float y,
                                float xscale, float yscale, float rotation, float red, float green,
                                float blue, float alpha);
    // Bone setup values and pose through ds_maps; false when the bone or the map does not exist.
    bool GetBoneData(const char* bone, int32_t map) const;
    bool SetBoneData(const char* bone, int32_t map);
    bool GetBoneState(const char* bone, int32_t map) const;
    bool SetBoneState(const char* bone, int32_t map);
    // Slot colours: alpha 1 and 0xFFFFFFFF for no slot.
    float GetSlotAlpha(const char* slot) const;
    uint32_t GetSlotColour(const char* slot) const;
    void SetSlotColour(const char* slot, uint32_t colour);
    void SetSlotAlpha(const char* slot, float alpha);
    // Per slot a new map {"name", "bone", "attachment" (current name or "(none)")} appended.
    void ListSlotData(int32_t list) const;
    // The number of attachments this record created.
    int32_t GetCreatedCount() const { return static_cast<int32_t>(createdAttachments_.size()); }
    // The extent of the bounding boxes after a world and bounds update; false without boxes.
    bool GetMinMax(float* minX, float* minY, float* maxX, float* maxY);
    // The number of bounding boxes after a bounds update.
    int GetBoundsCount();
    // Box index's attachment name and world vertex pairs (after a world and bounds update);
    // false for an index outside the boxes.
    bool GetBoundsPolygon(int index, std::string* name, std::vector<float>* vertices);

    spSkeleton* GetSkeleton() const { return skeleton_; }
    spSkeletonBounds* GetBounds() const { return bounds_; }
    spAnimationState* GetAnimationState() const { return state_; }
    spSkeletonData* GetSkeletonData() const { return data_; }
    float GetLastFrame() const { return lastFrame_; }

    bool drawCollision = false;

    // ---- Drawing, bounds and collisions (SkeletonDraw.cpp, SkeletonBounds.cpp) ----------------

    // The next pose applies the animation even when the placement is unchanged.
    void MarkDirty() { dirty_ = true; }
    // The first created attachment of that name, or null.
    spAttachment* FindCreatedAttachment(const char* name) const;
    // The posed bounding-box attachments as whole pixels (posed with the current drawing
    // instance); false when the skeleton shows no bounding box.
    bool GetBounds(BBox* out, const SkeletonPlacement& at);
    // The collision tests: only bounding-box attachments take part. Each poses the skeleton at
    // the placement without instance first.
    bool CollidePoint(const SkeletonPlacement& at, float px, float py);
    bool CollideLine(const SkeletonPlacement& at, float x1, float y1, float x2, float y2);
    // The five lines (diagonal, then the four sides): a box wholly inside the rectangle and
    // clear of its diagonal is not found.
    bool CollideRectangle(const SkeletonPlacement& at, float x1, float y1, float x2, float y2);
    bool CollideEllipse(const SkeletonPlacement& at, float left, float top, float right,
                        float bottom);
    // Every edge of the other's boxes against this skeleton's boxes.
    bool CollideInstance(const SkeletonPlacement& at, CSkeletonInstance& other,
                         const SkeletonPlacement& otherAt);
    // The other sprite's frame placed by otherAt within its bounding box.
    bool CollideMask(const SkeletonPlacement& at, CSprite* other, const BBox& otherBox,
                     int32_t otherFrame, const SkeletonPlacement& otherAt);

private:
    void Dispose();

    float lastFrame_ = 0.0f;
    int32_t direction_ = 0;
    bool dirty_ = false;
    float baseScaleX_ = 1.0f;
    float baseScaleY_ = 1.0f;
    // The other record's created attachments made again here (SkeletonSkins.cpp).
    void CopyCreatedAttachments(const CSkeletonInstance& other);

    std::vector<spAttachment*> createdAttachments_;
    std::vector<spAtlas*> createdAtlases_;
    spSkeleton* skeleton_ = nullptr;
    spSkeletonBounds* bounds_ = nullptr;
    spAnimation* currentAnimation_ = nullptr;
    spAnimationState* state_ = nullptr;
    spAnimationStateData* stateData_ = nullptr;
    spSkeletonData* data_ = nullptr;
};

// A new record for a skeleton sprite of the sprite table; null for any other sprite.
CSkeletonInstance* Skeleton_CreateInstance(int32_t sprite);

}  // namespace runner
