// CSprite: the runner's image resource. A sprite is a named, indexed sequence of equally sized
// frames with an origin, a collision box, collision masks and playback settings; instances,
// layers, particles, fonts and skeleton attachments refer to it by its index in the sprite table
// (Sprite_Main.h).
//
// A sprite is one of three kinds: bitmap (frames are rectangles on texture pages), vector (shape
// data drawn at draw time) or skeleton (a skeletal-animation rig). Bitmap frames from the data
// file are texture-page entries named by their file offset in the SPRT entry; they are looked up
// in the texture-page registry the first time a frame is drawn, since the TPAG chunk comes after
// SPRT in the file. Frames made at run time own their entries.
//
// The operations are grouped by what they serve: the record and its SPRT entry
// (Sprite_Class.cpp), drawing (Sprite_Draw.cpp), masks, boxes and the per-pixel collision tests
// (Sprite_Mask.cpp), and nine-slice settings (NineSlice.h).
//
// Thread: main thread.
#pragma once

#include "Files/Graphics/Bitmap32.h"
#include "Files/Image/DecodedImage.h"
#include "Files/Sprite/CollisionGeometry.h"
#include "Files/Sprite/SkeletonRig.h"
#include "Files/Sprite/VectorShapes.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runner
{

class CInstance;
class CNineSliceData;
class CSequence;
class LoadLog;
class Sprite_GCProxy;
struct TexturePageEntry;

enum SpriteKind : int32_t
{
    kSpriteKindBitmap = 0,
    kSpriteKindVector = 1,
    kSpriteKindSkeleton = 2,
};

// Collision kinds of the SPRT entry; any other value is an axis-aligned rectangle.
constexpr int32_t kCollisionKindPrecise = 1;
constexpr int32_t kCollisionKindRotatedRectangle = 2;

// The frame count of a skeleton sprite.
constexpr int32_t kSkeletonFrameCount = 2147483647;

// Bounding-box modes.
constexpr int32_t kBBoxAutomatic = 0;
constexpr int32_t kBBoxFullImage = 1;
constexpr int32_t kBBoxManual = 2;

// Mask kinds of CSprite::CollisionMask.
constexpr int32_t kMaskPrecise = 0;
constexpr int32_t kMaskRectangle = 1;
constexpr int32_t kMaskEllipse = 2;
constexpr int32_t kMaskDiamond = 3;

// What a frame is drawn from: a texture-page entry, else a texture id (-1: none).
struct SpriteFrameTexture
{
    TexturePageEntry* entry = nullptr;
    int id = -1;

    bool IsNone() const { return entry == nullptr && id < 0; }
};

// Where and how a frame is placed for a per-pixel test: the frame, the instance's bounding box in
// room coordinates, the drawing position, scales and angle (degrees).
struct SpritePlacement
{
    int32_t frame = 0;
    BBox box;
    float x = 0;
    float y = 0;
    float xscale = 1;
    float yscale = 1;
    float angle = 0;
};

// One instance's mask as the per-pixel tests receive it: the sprite and where its frame is
// placed (frame, the instance's bounding box, position, scales, angle).
struct MaskPose
{
    int32_t sprite = -1;
    SpritePlacement at;
};

class CSprite
{
public:
    CSprite() = default;
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // ---- The record (Sprite_Class.cpp) -------------------------------------------------------

    // Frees everything the sprite owns and restores the defaults.
    void Clear();
    // Frees owned masks: mask count 0, not owned.
    void FreeMasks();
    // Frees every run-time texture (id 0 or more) and sets its slot to -1.
    void FreeTextures();
    // Reads the SPRT entry at entryOffset of the data file. newFormat is the data file's
    // new-format flag (major version 2 or more). A damaged entry gives an error naming what is
    // wrong; the sprite is then cleared. The broken-skeleton banner goes to log.
    Result<void> LoadFromChunk(std::span<const std::byte> file, uint32_t entryOffset,
                               bool newFormat, LoadLog& log);
    // The frame's texture-page entry (subimage wrapped into the frames; a negative remainder has
    // the count added) or, without entries, its texture id; none for vector sprites and sprites
    // without frames.
    SpriteFrameTexture GetTexture(int32_t subimage) const;
    // The texture-page entry of a frame in 0 .. frame count - 1, or null.
    TexturePageEntry* GetFrameEntry(int32_t frame) const;
    bool HasFrameEntries() const { return !frameEntries_.empty(); }
    // The sprite owns its frame entries (or has none): its frames are its own bitmaps.
    bool OwnsFrames() const { return frameEntries_.empty() || entriesOwned; }
    // One texture per frame bitmap (textures of frames that come from the data file are left).
    void CreateTextures();
    // One owned texture-page entry per frame bitmap, covering the bitmap, on its texture.
    void BuildFrameEntries();
    // The largest distance from the origin to a frame corner, each distance rounded up.
    void ComputeBoundingRadius();

    // ---- Drawing (Sprite_Draw.cpp) -------------------------------------------------------------
    // Each draws one frame (the subimage wrapped into the frames) through the textured quads,
    // the nine-slice renderer or, for vector and skeleton sprites, their renderers. Nothing is
    // drawn for a sprite without frames, or one with its own sequence and a negative subimage. A
    // frame the quads cannot draw is reported with the sprite's name on the error console.
    // Colours are 0xBBGGRR, angles degrees counter-clockwise; the culled forms skip frames whose
    // bounding circle lies outside the view.

    // Frame floor(subimage); culled.
    void Draw(float subimage, float x, float y, float xscale, float yscale, float angle,
              uint32_t colour, float alpha);
    // Unscaled and untinted, with the draw alpha; culled.
    void DrawSimple(int32_t subimage, float x, float y);
    // The instance's frame (its image index truncated), position, scales, angle, blend, alpha.
    void DrawInstance(CInstance* instance);
    void DrawInstanceSimple(CInstance* instance);
    // Scaled to width x height from (x, y), the origin ignored.
    void DrawStretched(int32_t subimage, float x, float y, float width, float height,
                       uint32_t colour, float alpha);
    // A part (left, top, width, height) of a bitmap frame at (x, y).
    void DrawPart(int32_t subimage, float left, float top, float width, float height, float x,
                  float y, float xscale, float yscale, uint32_t colour, float alpha);
    // A part, turned, with four corner colours; culled by the part's own circle.
    void DrawGeneral(int32_t subimage, float left, float top, float width, float height, float x,
                     float y, float xscale, float yscale, float angle, uint32_t colour1,
                     uint32_t colour2, uint32_t colour3, uint32_t colour4, float alpha);
    // The frame into the quadrilateral of four corners.
    void DrawPos(int32_t subimage, float x1, float y1, float x2, float y2, float x3, float y3,
                 float x4, float y4, uint32_t colour, float alpha);
    // The frame repeated from (x, y) across and down the area.
    void DrawTiled(int32_t subimage, float x, float y, float xscale, float yscale,
                   bool tileHorizontally, bool tileVertically, float areaLeft, float areaTop,
                   float areaWidth, float areaHeight, uint32_t colour, float alpha);
    bool HasSequence() const { return embeddedSequence != nullptr; }

    // ---- Masks, boxes and per-pixel tests (Sprite_Mask.cpp) ----------------------------------

    void UnpackMasks();
    void ComputeBBox();
    void BuildPixelMasks();
    void CollisionMask(bool separateMasks, int32_t mode, const BBox& rectangle, int32_t maskKind,
                       uint32_t tolerance);
    // Builds one frame's mask into target (width x height bytes). shared, when given, is ored in.
    void BuildMask(const std::vector<uint8_t>* shared, std::vector<uint8_t>& target,
                   const CBitmap32& frame, int32_t maskKind, uint32_t tolerance) const;
    void SetBBox(float left, float top, float right, float bottom);
    void SetBBoxMode(int32_t mode);
    // The box relative to the origin under the scales, left, top, right, bottom; wholePixel: the
    // game's whole-pixel collision option.
    BBox GetBBox(float xscale, float yscale, bool wholePixel) const;

    bool CollisionPoint(const SpritePlacement& at, float px, float py);
    bool CollisionRectangle(const SpritePlacement& at, const BBox& rectangle);
    bool CollisionEllipse(const SpritePlacement& at, const BBox& rectangle);
    bool CollisionLine(const SpritePlacement& at, float x1, float y1, float x2, float y2);
    bool CollisionSprite(const SpritePlacement& at, CSprite* other, const SpritePlacement& otherAt);
    bool CollisionSpritePixelExact(const SpritePlacement& at, CSprite* other,
                                   const SpritePlacement& otherAt);
    // The mask byte of a placed frame at a room pixel (the second placed-frame mapping).
    bool SolidAtRoomPixel(const SpritePlacement& at, float i, float j) const;

    // ---- Run-time frames (Sprite_RunTime.cpp) -------------------------------------------------

    // A copy of a bitmap source's record and frames (other kinds change nothing): data-file
    // frames are shared, run-time frames copied, textures, entries and masks made anew, the
    // nine-slice settings copied. The kind and playback speed stay the destination's.
    void Assign(const CSprite& source);
    // Appends the source's frames resized to this sprite's size (the size of the source when
    // this sprite has no frames). Both must own their frames, else the script error names which.
    void Merge(const CSprite& source);
    // Each frame's alpha limited by the grey level of the source's frame i (modulo its count).
    void SetAlphaFromSprite(const CSprite& source);
    // One frame of the bitmap's size (the name kept, everything else cleared), with the flags
    // and origin; keepAlpha keeps the bitmap's alpha, else every pixel is opaque before the
    // background removal and edge smoothing the flags ask for.
    void FromBitmap(const CBitmap32& bitmap, bool precise, bool transparent, bool smooth,
                    bool preload, int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    // The bitmap appended as a new frame resized to this sprite's size (the bitmap's size when
    // there are no frames yet), made as FromBitmap makes its frame.
    void AddFromBitmap(const CBitmap32& bitmap, bool transparent, bool smooth, bool keepAlpha);
    // A copy of a frame's bitmap; false for a frame out of range, a sprite without frame
    // bitmaps, or one that is not a bitmap sprite.
    bool GetFrameBitmap(int32_t frame, CBitmap32* out) const;
    // The frame's content rectangle: the entry's target area, or the bitmap's opaque bounds.
    OpaqueBounds GetFrameContentRect(int32_t frame) const;
    // Reads an image file (save area, then the game's folder) cut into imageCount frames.
    bool LoadFromFile(const std::string& path, int32_t imageCount, bool precise, bool transparent,
                      bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    // The same from an image file's bytes (JPEG, GIF or PNG by their signature).
    bool LoadFromImageData(std::span<const std::byte> data, int32_t imageCount, bool precise,
                           bool transparent, bool smooth, int32_t xOrigin, int32_t yOrigin,
                           bool keepAlpha);
    // A strip of imageCount frames (1 when 0 or less) cut from the bitmap, which is taken over
    // (a single frame is the bitmap itself), then textures, entries, box and masks.
    bool LoadFromStrip(CBitmap32&& strip, int32_t imageCount, bool precise, int32_t xOrigin,
                       int32_t yOrigin);
    // Reads every frame back from its texture page into a frame bitmap of the frame's size (at
    // the page's scale); false when a page cannot be read.
    bool ReadFramesFromPages();
    // Forgets frame entries shared with the data file (a duplicate about to make its own).
    void DropSharedFrameEntries();
    // Frame bitmaps, or entries of its own: the run-time operations may change the frames.
    bool IsDuplicated() const
    {
        return !frameBitmaps.empty() || (HasFrameEntries() && entriesOwned);
    }

    // ---- Vector shapes (Sprite_Vector.cpp) ----------------------------------------------------

    // Reads vector data (owned bytes when given, else data, which must outlive the sprite) and
    // sets the sprite's size, box, origin, masks, frame count and radius from it; an error names
    // what is damaged and leaves the sprite without shapes.
    Result<void> ReadVectorData(std::span<const std::byte> data, int32_t xOrigin, int32_t yOrigin,
                                std::vector<std::byte> owned = {});
    // A ".vks" file (save area, then the game's folder): on success the sprite is a vector one.
    bool LoadVectorFile(const std::string& path, int32_t xOrigin, int32_t yOrigin);
    void FreeVectorData();
    // One frame (wrapped into the frames) at (x, y) around the origin, scaled, turned by angle
    // degrees and tinted with colour (0xBBGGRR) and alpha.
    void DrawVector(int32_t frame, float xOrigin, float yOrigin, float x, float y, float xscale,
                    float yscale, float angle, uint32_t colour, float alpha);
    // The frame repeated over the area from (x, y) on the tiled axes, once on the others.
    void DrawVectorTiled(int32_t frame, float x, float y, float xscale, float yscale,
                         bool tileHorizontally, bool tileVertically, float areaLeft, float areaTop,
                         float areaWidth, float areaHeight, uint32_t colour, float alpha);

    // ---- Nine-slice (NineSlice.cpp) -----------------------------------------------------------

    // Attaches the settings (null detaches them); the collector keeps the object alive through
    // the sprite's proxy.
    void SetNineSlice(CNineSliceData* settings);
    // Attaches new settings read from a nine-slice block of the data file, which holds its ten
    // words: the left, top, right and bottom margins, enabled, and the five tile modes.
    void ReadNineSlice(std::span<const std::byte> block);
    bool NineSliceEnabled() const;

    // ---- Fields ------------------------------------------------------------------------------

    // A vector sprite's masks end at the last pixel their runs reach; the pixels after are 0.
    std::vector<std::vector<uint8_t>> masks;  // width x height bytes each, 1 = solid
    std::vector<CBitmap32> frameBitmaps;      // run-time frames
    std::vector<int> textures;                // texture ids of run-time frames, -1 = none
    std::span<const std::byte> packedMasks;   // the entry's 1-bit masks, in the data file
    const char* name = nullptr;               // shared with the table's name array
    CNineSliceData* nineSlice = nullptr;
    Sprite_GCProxy* nineSliceProxy = nullptr;
    // The payloads other modules read: vector shape data with its bitmap-fill page entries, the
    // skeleton payload and the embedded sequence block (each empty when absent).
    std::span<const std::byte> vectorData;
    std::unique_ptr<VectorShapes> vectorShapes;  // read from vectorData or a ".vks" file
    std::vector<uint32_t> vectorFillEntries;
    uint32_t vectorVersion = 0;
    std::span<const std::byte> skeletonPayload;
    SkeletonRig skeleton;  // the rig of a skeleton sprite
    uint32_t sequenceOffset = 0;
    // The sequence the sprite carries, read from the block at sequenceOffset by the sequence
    // code (SpriteSequenceHooks.h); null when it has none.
    CSequence* embeddedSequence = nullptr;
    int32_t bboxMode = kBBoxAutomatic;
    float bboxLeft = 0;
    float bboxTop = 0;
    float bboxRight = 0;
    float bboxBottom = 0;
    int32_t frameCount = 0;
    int32_t width = 1;
    int32_t height = 1;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t boundingRadius = 0;
    int32_t ownedEntryCount = 0;
    int32_t index = 0;
    int32_t packedMaskCount = 0;
    float playbackSpeed = 30;
    int32_t playbackSpeedType = 0;  // 0 frames per second, 1 frames per game frame
    int32_t kind = kSpriteKindBitmap;
    bool vectorFromDataFile = false;
    bool precise = true;
    bool rotatedRectangle = false;
    bool masksOwned = false;
    bool transparent = true;
    bool smooth = false;
    bool preload = true;
    bool masksPerFrame = true;
    bool entriesOwned = false;

private:
    // Data-file frames: the entry's page-entry offsets (0 = none), resolved on first use.
    std::vector<uint32_t> entryOffsets_;
    mutable std::vector<TexturePageEntry*> frameEntries_;
};

// a wrapped into [0, b) as fmod(fmod(a, b) + b, b); a unchanged when b <= 0.
float WrapFloat(float a, float b);
// A frame index wrapped into 0 .. count - 1 (count above 0).
int32_t Sprite_WrapFrame(int32_t frame, int32_t count);
// The runner-wide number of sprites whose masks have been unpacked (debug statistics).
int32_t Sprite_UnpackedCount();

}  // namespace runner
