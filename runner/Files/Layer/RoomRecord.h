// RoomRecord: one room as the ROOM chunk of the game data file holds it, read into plain values.
//
// These records are the room templates the room table keeps. They carry the entry's values as
// the file stores them (positions of backgrounds and views as whole numbers, colours as words
// with the alpha in the top byte); turning them into the live room's records (float positions,
// stretch scales from the background sizes, cameras for views, code-table positions for the
// code indices, layer elements) is the room start's business. Texts are copies, so a record
// outlives the file block it was read from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runner
{

// A room holds at most this many background slots and views; list entries past them are ignored.
constexpr size_t kRoomBackgroundSlots = 8;
constexpr size_t kRoomViewCount = 8;

// One background slot of the older room model (40-byte entry, ten int32 values).
struct RoomBackgroundEntry
{
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;  // background/tileset index, -1 for none
    int32_t x = 0;
    int32_t y = 0;
    bool tileHorizontally = false;
    bool tileVertically = false;
    int32_t horizontalSpeed = 0;  // pixels per step
    int32_t verticalSpeed = 0;
    bool stretch = false;  // scale the background to the room's size
};

// One view of the older room model (56-byte entry, fourteen int32 values).
struct RoomViewEntry
{
    bool visible = false;
    int32_t viewX = 0;  // the room rectangle shown
    int32_t viewY = 0;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t portX = 0;  // the window rectangle it is drawn to
    int32_t portY = 0;
    int32_t portWidth = 0;
    int32_t portHeight = 0;
    int32_t borderX = 0;  // distance kept between a followed instance and the view edge
    int32_t borderY = 0;
    int32_t speedX = 0;  // largest movement per step, -1 for unlimited
    int32_t speedY = 0;
    int32_t object = -1;  // object type or instance followed, -1 for none
};

// One placed instance of the room's creation list (48-byte entry).
struct RoomInstanceEntry
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t objectIndex = 0;    // negative: the entry creates nothing
    int32_t id = 0;             // instance id
    int32_t creationCode = -1;  // code index, -1 for none
    float xScale = 1.0f;
    float yScale = 1.0f;
    float imageSpeed = 1.0f;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFF;  // low 24 bits the blend 0xBBGGRR, top byte the alpha
    float rotation = 0.0f;         // image angle, degrees
    int32_t preCreationCode = -1;  // code index, -1 for none
};

// A legacy tile (48-byte entry): of the room's tile list, or of an assets layer.
struct RoomTileEntry
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t backgroundIndex = 0;
    int32_t left = 0;  // source rectangle in the background
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    int32_t id = 0;
    float xScale = 1.0f;
    float yScale = 1.0f;
    uint32_t colour = 0xFFFFFFFF;  // low 24 bits the blend 0xBBGGRR, top byte the alpha
};

// Layer types of the layer record; other values carry no elements.
constexpr int32_t kLayerTypeBackground = 1;
constexpr int32_t kLayerTypeInstances = 2;
constexpr int32_t kLayerTypeAssets = 3;
constexpr int32_t kLayerTypeTiles = 4;
constexpr int32_t kLayerTypeEffect = 6;

// Property types of a layer's effect properties.
constexpr int32_t kEffectPropertyFloat = 0;
constexpr int32_t kEffectPropertyColour = 1;
constexpr int32_t kEffectPropertyTexture = 2;

struct LayerEffectProperty
{
    int32_t type = kEffectPropertyFloat;
    std::optional<std::string> name;   // parameter name
    std::optional<std::string> value;  // value text ("0.5", "#AABBGGRR", "noise.png")
};

// Type data of a background layer (40 bytes).
struct LayerBackgroundData
{
    bool visible = false;
    bool foreground = false;
    int32_t spriteIndex = -1;
    bool htiled = false;
    bool vtiled = false;
    bool stretch = false;
    uint32_t colour = 0xFFFFFFFF;  // low 24 bits the blend 0xBBGGRR, top byte the alpha
    float imageIndex = 0.0f;
    float imageSpeed = 0.0f;
    int32_t speedType = 0;
};

// A sprite of an assets layer (44 bytes).
struct LayerSpriteRecord
{
    std::optional<std::string> name;
    int32_t spriteIndex = -1;
    int32_t x = 0;
    int32_t y = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
    float animationSpeed = 1.0f;
    int32_t speedType = 0;
    float frameIndex = 0.0f;
    float rotation = 0.0f;
};

// A sequence of an assets layer (44 bytes, the sprite record's layout).
struct LayerSequenceRecord
{
    std::optional<std::string> name;
    int32_t sequenceIndex = -1;
    int32_t x = 0;
    int32_t y = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
    float animationSpeed = 1.0f;
    int32_t speedType = 0;
    float headPosition = 0.0f;  // frame
    float rotation = 0.0f;
};

// Type data of a tiles layer. A tileset index below 0 means no tilemap: the size and the cells
// are then not read.
struct LayerTilemapData
{
    int32_t tilesetIndex = -1;  // background index
    int32_t width = 0;          // cells
    int32_t height = 0;
    std::vector<uint32_t> cells;  // width x height tile data words, row by row
};

struct RoomLayerRecord
{
    std::optional<std::string> name;
    int32_t id = 0;
    int32_t type = 0;  // kLayerType...
    int32_t depth = 0;
    float x = 0.0f;
    float y = 0.0f;
    float hspeed = 0.0f;
    float vspeed = 0.0f;
    bool visible = true;
    bool effectEnabled = true;              // sets both fxEnabled and fxActive
    std::optional<std::string> effectType;  // none: the layer has no effect
    std::vector<LayerEffectProperty> effectProperties;

    // Type data; only the members of the layer's type are filled.
    std::optional<LayerBackgroundData> background;  // background layer
    std::vector<int32_t> instanceIds;               // instances layer: ids of placed instances
    std::vector<RoomTileEntry> tiles;               // assets layer
    std::vector<LayerSpriteRecord> sprites;         // assets layer
    std::vector<LayerSequenceRecord> sequences;     // assets layer
    std::optional<LayerTilemapData> tilemap;        // tiles layer
};

struct RoomRecord
{
    size_t entryOffset = 0;  // file offset of the room's entry
    std::optional<std::string> name;
    std::optional<std::string> caption;
    int32_t width = 640;
    int32_t height = 480;
    int32_t speed = 30;  // frames per second
    bool persistent = false;
    uint32_t backgroundColour = 0xC0C0C0;  // 0xBBGGRR
    bool showBackgroundColour = true;
    int32_t creationCode = -1;  // code index, -1 for none
    bool viewsEnabled = false;
    bool clearWithWindowColour = false;
    bool clearDisplayBuffer = true;
    int16_t formatLevel = 0;  // 2 and up: layers; 3 and up: the sequence list

    std::vector<RoomBackgroundEntry> backgrounds;  // slots 0, 1, ...; at most 8
    std::vector<RoomViewEntry> views;              // views 0, 1, ...; at most 8
    std::vector<RoomInstanceEntry> instances;      // the creation list, in file order
    std::vector<RoomTileEntry> tiles;              // legacy tiles, in file order

    // Physics world settings (format version 6 and up). Gravity keeps its fraction: the world
    // is given floats, and cutting 9.8 to 9 would change how every body falls.
    bool physicsWorld = false;
    float gravityX = 0.0f;
    float gravityY = 0.0f;
    float pixelsToMetres = 0.0f;

    std::vector<RoomLayerRecord> layers;  // format level 2 and up, in file order
    std::vector<int32_t> sequences;       // format level 3 and up: sequence indices
};

// Frames per second the room's physics world steps at: the game speed (truncated) in games of
// major version 2 or more, else the room's speed.
int32_t PhysicsUpdateSpeed(const RoomRecord& room, bool version2, double gameSpeed);

}  // namespace runner
