// ChunkRoom: the room chunk "ROOM" and its writer.
//
//   ROOM   u32 count N, N u32 offsets of room entries (0: an empty slot)
//   entry  0x00 name, 0x04 caption (string offsets, 0: none); 0x08 width, 0x0C height,
//          0x10 speed, 0x14 persistent, 0x18 background colour 0xBBGGRR, 0x1C show background
//          colour, 0x20 creation code index (-1: none); 0x24 u16 flags (bit 0 views enabled,
//          bit 1 clear with window colour, bit 2 do NOT clear the display buffer), 0x26 i16
//          format level; 0x28 backgrounds, 0x2C views, 0x30 instances, 0x34 tiles (list
//          offsets); 0x38 physics world flag, 0x3C 16 unused bytes, 0x4C gravity x, 0x50
//          gravity y, 0x54 pixels to metres (floats; written as 0 below format version 6);
//          0x58 layer data offset (format level 2 and up, else 0); 0x5C offset of {u32 count,
//          count int32 sequence indices} (format level 3 and up, else 0)
//   lists  u32 count, count u32 offsets of the items: backgrounds 40 bytes (ten int32: visible,
//          foreground, index, x, y, tile h, tile v, h speed, v speed, stretch), views 56 bytes
//          (fourteen int32), instances 48 bytes, tiles 48 bytes
//   layer data  int32 count, count offsets of layer records: name, id, type, depth, x, y,
//          hspeed, vspeed, visible, effect enabled, effect type name, int32 P, P x {type, name,
//          value text}, then the type data (background 40 bytes; instances {count, ids};
//          assets {tile list, sprite list, sequence list}, 0 for an empty list; tiles {tileset,
//          width, height, cells}, with only the tileset index when it is below 0)
// Everything a room refers to is written inside the chunk, after the entry table; texts go to
// the string pool. Entries always hold all 0x60 bytes.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct RoomBackground
{
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;
    int32_t x = 0;
    int32_t y = 0;
    bool tileHorizontally = true;
    bool tileVertically = true;
    int32_t horizontalSpeed = 0;
    int32_t verticalSpeed = 0;
    bool stretch = false;
};

struct RoomView
{
    bool visible = false;
    int32_t viewX = 0;
    int32_t viewY = 0;
    int32_t viewWidth = 640;
    int32_t viewHeight = 480;
    int32_t portX = 0;
    int32_t portY = 0;
    int32_t portWidth = 640;
    int32_t portHeight = 480;
    int32_t borderX = 32;
    int32_t borderY = 32;
    int32_t speedX = -1;
    int32_t speedY = -1;
    int32_t object = -1;
};

struct RoomInstance
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t objectIndex = 0;
    int32_t id = 100001;
    int32_t creationCode = -1;
    float xScale = 1.0f;
    float yScale = 1.0f;
    float imageSpeed = 1.0f;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFF;  // alpha in the top byte, blend 0xBBGGRR below
    float rotation = 0.0f;
    int32_t preCreationCode = -1;
};

// A legacy tile, of the room's tile list or of an assets layer.
struct RoomTile
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t backgroundIndex = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 16;
    int32_t height = 16;
    int32_t depth = 1000000;
    int32_t id = 10000001;
    float xScale = 1.0f;
    float yScale = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
};

// Layer types.
constexpr int32_t kRoomLayerBackground = 1;
constexpr int32_t kRoomLayerInstances = 2;
constexpr int32_t kRoomLayerAssets = 3;
constexpr int32_t kRoomLayerTiles = 4;
constexpr int32_t kRoomLayerEffect = 6;

struct RoomLayerEffectProperty
{
    int32_t type = 0;  // 0 float, 1 colour, 2 texture
    std::optional<std::string> name;
    std::optional<std::string> value;
};

struct RoomLayerBackground
{
    bool visible = true;
    bool foreground = false;
    int32_t spriteIndex = -1;
    bool htiled = false;
    bool vtiled = false;
    bool stretch = false;
    uint32_t colour = 0xFFFFFFFF;
    float imageIndex = 0.0f;
    float imageSpeed = 1.0f;
    int32_t speedType = 0;
};

// A sprite or a sequence of an assets layer (one layout; `index` is the sprite or sequence
// index, `frame` the frame index or head position).
struct RoomLayerAsset
{
    std::optional<std::string> name;
    int32_t index = 0;
    int32_t x = 0;
    int32_t y = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
    float animationSpeed = 1.0f;
    int32_t speedType = 0;
    float frame = 0.0f;
    float rotation = 0.0f;
};

struct RoomLayerTilemap
{
    int32_t tilesetIndex = -1;  // below 0: no tilemap, and nothing else is written
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> cells;  // width x height words
};

struct RoomLayer
{
    std::optional<std::string> name = "Layer";
    int32_t id = 0;
    int32_t type = kRoomLayerInstances;
    int32_t depth = 0;
    float x = 0.0f;
    float y = 0.0f;
    float hspeed = 0.0f;
    float vspeed = 0.0f;
    bool visible = true;
    bool effectEnabled = true;
    std::optional<std::string> effectType;
    std::vector<RoomLayerEffectProperty> effectProperties;

    // Type data: only the members of the layer's type are written.
    RoomLayerBackground background;
    std::vector<int32_t> instanceIds;
    std::vector<RoomTile> tiles;
    std::vector<RoomLayerAsset> sprites;
    std::vector<RoomLayerAsset> sequences;
    RoomLayerTilemap tilemap;
};

struct Room
{
    std::optional<std::string> name = "room0";
    std::optional<std::string> caption;
    int32_t width = 640;
    int32_t height = 480;
    int32_t speed = 30;
    bool persistent = false;
    uint32_t backgroundColour = 0xC0C0C0;
    bool showBackgroundColour = true;
    int32_t creationCode = -1;
    bool viewsEnabled = false;
    bool clearWithWindowColour = false;
    bool clearDisplayBuffer = true;
    int16_t formatLevel = 3;

    std::vector<RoomBackground> backgrounds;
    std::vector<RoomView> views;
    std::vector<RoomInstance> instances;
    std::vector<RoomTile> tiles;

    bool physicsWorld = false;
    float gravityX = 0.0f;
    float gravityY = 10.0f;
    float pixelsToMetres = 0.1f;

    std::vector<RoomLayer> layers;
    std::vector<int32_t> sequences;
};

// Writes the chunk's data; `formatVersion` is the game header's (physics from 6 on).
void writeRoomChunk(ChunkWriter& w, const std::vector<std::optional<Room>>& rooms,
                    unsigned formatVersion);

void addRoomChunk(DataFile& file, const std::vector<std::optional<Room>>& rooms,
                  unsigned formatVersion);

}  // namespace wadgen
