// Nine-slice settings of a bitmap sprite: four margins cut each frame into a 3 x 3 grid whose
// corners keep their pixel size while the edges and the centre fill the drawn size, each edge and
// the centre stretched, repeated, mirrored, drawn once or hidden.
//
// The settings are a script object of class "NineSlice" (object kind 20) with the properties
// left, top, right, bottom, enabled and tilemode. A sprite points at its settings and keeps them
// alive through its proxy (Sprite_GCProxy, object kind 7), which is pinned as a collector root
// and marks the settings. The collector decides when a detached settings object dies.
//
// A tiled draw keeps its geometry in the settings' cache, rebuilt when a margin or a tile mode
// changed or the drawn size, sprite or frame differ from the last build.
//
// Thread: main thread.
#pragma once

#include "Files/Code/VKObjectBase.h"

#include <cstdint>
#include <vector>

namespace runner
{

class CSprite;

constexpr int32_t kObjectKindNineSlice = 20;
constexpr int32_t kObjectKindSpriteProxy = 7;

// Tile modes; any other value draws like single.
constexpr int32_t kTileStretch = 0;
constexpr int32_t kTileRepeat = 1;
constexpr int32_t kTileMirror = 2;
constexpr int32_t kTileSingle = 3;
constexpr int32_t kTileHidden = 4;

// Indices of CNineSliceData::tileModes.
constexpr int kTileLeft = 0;
constexpr int kTileTop = 1;
constexpr int kTileRight = 2;
constexpr int kTileBottom = 3;
constexpr int kTileCentre = 4;
constexpr int kTileModeCount = 5;

// The most faces one vertex-batch request of a nine-slice draw holds.
constexpr int kNineSliceFacesPerBatch = 5461;

// The cache of a tiled draw: positions in the unsigned drawn rectangle [0, w] x [0, h] and their
// texture coordinates, three vertices per face.
struct NineSliceGeometry
{
    bool dirty = true;
    float width = 0;
    float height = 0;
    int32_t sprite = -1;
    int32_t frame = -1;
    float originOffsetX = 0;
    float originOffsetY = 0;
    std::vector<float> positions;  // x, y pairs
    std::vector<float> uvs;        // u, v pairs

    void Clear();
    void AddVertex(float x, float y, float u, float v);
    int VertexCount() const { return static_cast<int>(positions.size() / 2); }
};

class CNineSliceData : public VKObjectBase
{
public:
    // Margins 0, disabled, every mode stretch, cache dirty; registered with the collector with
    // its class prototype "NineSlicePrototype".
    CNineSliceData();
    ~CNineSliceData() override;

    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;

    void MarkDirty() { geometry.dirty = true; }
    // True when any mode is not stretch.
    bool Tiled() const;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool enabled = false;
    int32_t tileModes[kTileModeCount] = {};
    NineSliceGeometry geometry;
};

class Sprite_GCProxy : public VKObjectBase
{
public:
    explicit Sprite_GCProxy(CSprite* owner);

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;

    CSprite* sprite = nullptr;
};

// Draws frame of a bitmap sprite with nine-slice settings into the drawn rectangle of
// width x height at (x, y) (negative sizes mirror), turned by angle degrees about (x, y).
// Stretched draws ignore the sprite's origin. Nothing for a sprite without frames or a frame
// without a live texture.
void CSprite_DrawNineSlice(CSprite& sprite, float x, float y, float width, float height,
                           float angle, uint32_t colour, float alpha, int32_t frame,
                           bool stretched);

// Forgets the shared class prototype, which names its properties by variable id: a new data
// file (a new variable registry) builds it again for its first settings object.
void NineSlice_ResetPrototype();

// The x (or y) coordinate u of a frame of size W with margins L and R under the drawn size
// W x scale, as the bounding box maps it.
float NineSlice_MapCoordinate(float u, float size, float scale, float low, float high);

}  // namespace runner
