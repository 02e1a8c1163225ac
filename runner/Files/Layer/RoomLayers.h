// RoomLayers: the layers of a room and their elements.
//
// A room of the layer format is an ordered list of layers (CRoomLayer, smallest depth first,
// equal depths in order of insertion); each layer holds an ordered list of elements: instances,
// backgrounds, sprites, tilemaps, particle systems, legacy tiles, tile block sets and sequences.
// Layers and elements come from pools that are refilled in doubling batches and never give their
// records back while the game runs, so room starts and busy element creation do not allocate per
// record. Ids come from global counters; three maps per room find a layer by id, an element by id
// (with a one-entry last-hit cache) and the element of an instance by the instance's id.
//
// A layer's element list keeps three runs: the elements of bound, active instances first, then
// every other element, then the elements of deactivated instances. A managed layer is one the
// runner made for instances placed by depth: it has no name, follows its single instance's depth,
// merges into a managed layer of the depth it moves to, and goes when its last element leaves.
//
// The lifecycle (binding instances, depth changes, deletion, room start and end) is in
// RoomLayerLifecycle.cpp; the reading of layer data, the room copy and saved layers in
// RoomLayerCopy.cpp. Every operation does nothing for a null room, layer, element or instance.
//
// Thread: main thread; the collector's thread reaches a layer's script values only through its
// Layer_GCProxy.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Layer/RoomRecord.h"
#include "Platform/OpenHashMap.h"
#include "Platform/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace runner
{

class CInstance;
struct CRoomLayer;

// ------------------------------------------------------------------------------------------------
// Records
// ------------------------------------------------------------------------------------------------

enum LayerElementType : int32_t
{
    kLayerElementBackground = 1,
    kLayerElementInstance = 2,
    kLayerElementTileBlockSet = 3,
    kLayerElementSprite = 4,
    kLayerElementTilemap = 5,
    kLayerElementParticleSystem = 6,
    kLayerElementTile = 7,
    kLayerElementSequence = 8,
};

// The run-time types of effect parameters.
constexpr int32_t kEffectParamFloat = 1;
constexpr int32_t kEffectParamText = 4;

struct LayerEffectParam
{
    std::string name;
    int32_t type = kEffectParamFloat;
    std::vector<float> floats;       // type float: the values
    std::vector<std::string> texts;  // type text: the values
};

// The effect a layer carries, as the room data describes it.
struct LayerEffectInfo
{
    std::string effectType;
    std::vector<LayerEffectParam> params;
    bool affectsSingleLayer = true;  // false for an effect layer
};

// The shared head of every element record.
struct CLayerElement
{
    int32_t type = 0;  // LayerElementType, fixed per pool
    int32_t id = -1;
    bool instantiated = false;
    std::optional<std::string> name;
    CRoomLayer* layer = nullptr;
    CLayerElement* next = nullptr;
    CLayerElement* prev = nullptr;
};

struct LayerBackground
{
    bool visible = false;
    bool foreground = false;
    int32_t spriteIndex = 0;
    bool htiled = false;
    bool vtiled = false;
    float xscale = 1.0f;
    float yscale = 1.0f;
    bool stretch = false;
    uint32_t blend = 0;  // 0xBBGGRR
    float alpha = 0.0f;
    float imageIndex = 0.0f;
    float imageSpeed = 0.0f;
    int32_t speedType = 0;  // 1: frames per game frame; else frames per second
};

struct CLayerBackgroundElement : CLayerElement
{
    CLayerBackgroundElement() { type = kLayerElementBackground; }
    std::unique_ptr<LayerBackground> background;
};

struct CLayerInstanceElement : CLayerElement
{
    CLayerInstanceElement() { type = kLayerElementInstance; }
    int32_t instanceId = -1;
    CInstance* instance = nullptr;  // null until the instance is bound
};

// One tile of a tile block.
struct TileBlockEntry
{
    float x = 0.0f;
    float y = 0.0f;
    int32_t backgroundIndex = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    int32_t tileId = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t blend = 0;
    float alpha = 0.0f;
    bool visible = false;
};

constexpr int32_t kTileBlockSize = 32;

struct TileBlock
{
    TileBlockEntry entries[kTileBlockSize];
    int32_t used = 0;
    TileBlock* next = nullptr;
    TileBlock* prev = nullptr;
};

struct CLayerTileBlockSetElement : CLayerElement
{
    CLayerTileBlockSetElement() { type = kLayerElementTileBlockSet; }
    std::vector<RoomTileEntry> tiles;  // the tile records
    int32_t tileCount = 0;
    TileBlock* firstBlock = nullptr;
    TileBlock* lastBlock = nullptr;
    int32_t blockCount = 0;
};

struct CLayerSpriteElement : CLayerElement
{
    CLayerSpriteElement() { type = kLayerElementSprite; }
    int32_t spriteIndex = -1;
    float sequenceHeadPos = 0.0f;  // play position in the frame sequence of the sprite
    float sequenceHeadDir = 1.0f;
    float imageIndex = 0.0f;
    float imageSpeed = 1.0f;
    int32_t speedType = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    float angle = 0.0f;
    uint32_t blend = 0xFFFFFFFF;
    float alpha = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
};

struct CLayerTilemapElement : CLayerElement
{
    CLayerTilemapElement() { type = kLayerElementTilemap; }
    int32_t tilesetIndex = -1;
    float x = 0.0f;
    float y = 0.0f;
    int32_t width = 0;  // cells
    int32_t height = 0;
    float frame = 0.0f;
    std::vector<uint32_t> tiles;  // width x height cell words, row by row
    uint32_t mask = 0x7FFFFFFF;
};

struct CLayerParticleElement : CLayerElement
{
    CLayerParticleElement() { type = kLayerElementParticleSystem; }
    int32_t systemIndex = -1;
};

struct CLayerTileElement : CLayerElement
{
    CLayerTileElement() { type = kLayerElementTile; }
    bool visible = false;
    int32_t backgroundIndex = -1;
    float x = 0.0f;
    float y = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    float spare = 0.0f;  // saved and copied with the tile, never drawn
    uint32_t blend = 0xFFFFFFFF;
    float alpha = 1.0f;
    int32_t left = 0;
    int32_t top = 0;
};

struct CLayerSequenceElement : CLayerElement
{
    CLayerSequenceElement() { type = kLayerElementSequence; }
    int32_t sequenceIndex = -1;
    int32_t instanceId = -1;  // its sequence instance
    float speedScale = 1.0f;
    int32_t speedType = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    float angle = 0.0f;
    uint32_t blend = 0xFFFFFFFF;
    float alpha = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float headPosition = 0.0f;
    uint32_t dirtyFlags = 0;
};

class Layer_GCProxy;

inline RValue LayerRealValue(double number)
{
    RValue value{};
    value.real = number;
    value.kind = kKindReal;
    return value;
}

inline RValue LayerUndefinedValue()
{
    RValue value{};
    value.kind = kKindUndefined;
    return value;
}

struct CRoomLayer
{
    int32_t id = -1;
    int32_t depth = 0;
    float x = 0.0f;
    float y = 0.0f;
    float hspeed = 0.0f;
    float vspeed = 0.0f;
    bool visible = true;
    bool destroying = false;
    bool managed = false;
    std::optional<std::string> name;
    RValue beginScript = LayerRealValue(-1.0);
    RValue endScript = LayerRealValue(-1.0);
    bool fxActive = true;
    bool fxEnabled = true;
    RValue effect = LayerUndefinedValue();
    std::unique_ptr<LayerEffectInfo> effectInfo;
    int32_t shaderId = -1;
    CLayerElement* firstElement = nullptr;
    CLayerElement* lastElement = nullptr;
    int32_t elementCount = 0;
    CRoomLayer* next = nullptr;
    CRoomLayer* prev = nullptr;
    Layer_GCProxy* gcProxy = nullptr;

    // Validate the value as a layer script, store a counted copy, and make the proxy first when
    // the value is an object.
    void SetBeginScript(const RValue* value);
    void SetEndScript(const RValue* value);
    // Stores a counted copy of the layer's effect value (an effect instance, or undefined to
    // clear it), making the proxy first when the value is an object.
    void SetEffect(const RValue* value);
    // A script index of 0 or more, or a method.
    bool HasBeginScript() const;
    bool HasEndScript() const;
};

// The collector's handle on one layer: while pinned it keeps the layer's script and effect
// objects alive. The layer's teardown detaches it; the collector then frees it.
class Layer_GCProxy : public VKObjectBase
{
public:
    explicit Layer_GCProxy(CRoomLayer* owner);
    ~Layer_GCProxy() override;

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;
    // Forgets the layer and unpins the proxy.
    void Detach();

    CRoomLayer* layer = nullptr;
};

// ------------------------------------------------------------------------------------------------
// Per-room maps
// ------------------------------------------------------------------------------------------------

// The key hash of the layer maps: 1 - key x 1640531535 modulo 2^32. The maps keep its low 31
// bits; the one key whose bits come out as 0 is stored under 1, since 0 marks an empty slot.
inline uint32_t HashIntKey(int32_t key)
{
    return 1u - static_cast<uint32_t>(key) * 1640531535u;
}

struct LayerMapKey
{
    static uint32_t Hash(int32_t key) { return HashIntKey(key); }
    static bool Equals(int32_t a, int32_t b) { return a == b; }
};

constexpr int kLayerMapCapacity = 128;

using LayerIdMap = OpenHashMap<int32_t, CRoomLayer*, LayerMapKey>;
// By element id; ids come in runs (the element counter).
using ElementIdMap = OpenHashMap<int32_t, CLayerElement*, RunIntKey>;
// By instance id; ids come in runs (a room's placed instances).
using InstanceElementMap = OpenHashMap<int32_t, CLayerInstanceElement*, RunIntKey>;

// The instance elements of a room just copied from its template, by instance id from `base` on
// (null for an id with none), when the ids lie close enough together for an array; empty
// otherwise. Valid until the room's instance elements change.
struct PlacedElements
{
    int32_t base = 0;
    std::vector<CLayerInstanceElement*> byId;
    // Every instance element copied, and the layers that hold other elements too (made at room
    // start: backgrounds, sprites, tiles, sequences...), in layer order.
    int32_t instanceElements = 0;
    std::vector<CRoomLayer*> mixedLayers;

    // The element of the id; null when it has none. Only for a filled array.
    CLayerInstanceElement* At(int32_t id) const
    {
        const int64_t at = int64_t{id} - base;
        return at >= 0 && at < static_cast<int64_t>(byId.size()) ? byId[static_cast<size_t>(at)]
                                                                 : nullptr;
    }
};

// The layer side of a room (held by CGameRoom).
struct RoomLayerState
{
    CRoomLayer* first = nullptr;
    CRoomLayer* last = nullptr;
    int32_t count = 0;
    LayerIdMap layerIds{kLayerMapCapacity};
    ElementIdMap elementIds{kLayerMapCapacity};
    CLayerElement* lastHitElement = nullptr;
    InstanceElementMap instanceElements{kLayerMapCapacity};
    // Left by a template copy that bound every instance it made to a layer and every copied
    // instance element to its instance: the room start then makes the elements of only these
    // layers, the ones with elements other than instances, instead of walking every element of
    // every layer and looking every instance up again.
    bool startBound = false;
    std::vector<CRoomLayer*> startLayers;
    // The ids of the room's sequence elements made live, which the sequences' update and room
    // events walk.
    std::vector<int32_t> sequenceElementIds;
};

// ------------------------------------------------------------------------------------------------
// Global state
// ------------------------------------------------------------------------------------------------

struct LayerGlobals
{
    int32_t elementIdCounter = 0;  // the next element id
    int32_t runtimeLayerId = 0;    // the last id given to a layer made at run time
    int32_t maxDataLayerId = 0;    // the largest layer id of the game data
    int32_t targetRoom = -1;       // layer_set_target_room; -1 none
    bool forceDrawDepth = false;   // layer_force_draw_depth
    float forcedDrawDepth = 0.0f;
    uint32_t tileMask = 0x7FFFFFFF;  // the global tile mask
    bool poolsFilled = false;
    CInstance* scriptInstance = nullptr;  // self of the layer scripts
};
extern LayerGlobals g_layers;

// ------------------------------------------------------------------------------------------------
// Pools
// ------------------------------------------------------------------------------------------------

// Fills every pool once (before the first layer is read), drops the layer script instance and
// resets the global tile mask.
void RoomLayers_InitPools();
// Frees the records of every pool (program end).
void RoomLayers_FreePools();
CRoomLayer* RoomLayers_TakeLayer();
// Runs the layer's teardown (name, effect info, proxy, elements returned) and pools it.
void RoomLayers_ReturnLayer(CRoomLayer* layer);
// A record of the element type with its pool defaults; null for a type outside 1 to 8.
CLayerElement* RoomLayers_TakeElement(int32_t type);
template <typename T>
T* RoomLayers_Take();
// Pools an element with its defaults; the caller has released its run-time object.
void RoomLayers_ReturnElement(CLayerElement* element);
TileBlock* RoomLayers_TakeTileBlock();
void RoomLayers_ReturnTileBlock(TileBlock* block);
// The free records of a pool, for the tests of refilling.
int32_t RoomLayers_PooledElements(int32_t type);
int32_t RoomLayers_PooledLayers();
// The layer, element and tile block records taken from the pools and not returned.
int32_t RoomLayers_RecordsInUse();

CLayerParticleElement* RoomLayers_NewParticleSystemElement();
CLayerSequenceElement* RoomLayers_NewSequenceElement();
void RoomLayers_SetMaxDataLayerId(int32_t id);

// ------------------------------------------------------------------------------------------------
// Lookups
// ------------------------------------------------------------------------------------------------

// The lookups and the list building below work on a room's layer list, and do nothing for a
// null one; CGameRoom.h gives the same calls on a room.
CRoomLayer* RoomLayers_FindLayer(RoomLayerState* layers, int32_t layerId);
// The first layer in list order whose name equals the text ignoring ASCII case.
CRoomLayer* RoomLayers_FindLayerByName(RoomLayerState* layers, const char* name);
CLayerElement* RoomLayers_FindElement(RoomLayerState* layers, int32_t elementId,
                                      CRoomLayer** layerOut = nullptr);
// The layer id of the instance's element, -1 when it has none.
int32_t RoomLayers_GetInstanceLayerId(RoomLayerState* layers, int32_t instanceId);

// ------------------------------------------------------------------------------------------------
// Building
// ------------------------------------------------------------------------------------------------

// A new layer with the next run-time id, inserted by depth (behind layers of equal depth).
CRoomLayer* RoomLayers_CreateLayer(RoomLayerState* layers, int32_t depth, const char* name);
CRoomLayer* RoomLayers_CreateManagedLayer(RoomLayerState* layers, int32_t depth);
// Puts a layer into the list before the first layer of greater depth, and in the map.
void RoomLayers_InsertLayer(RoomLayerState* layers, CRoomLayer* layer);
// Appends a layer at the end of the list, and enters it in the map.
void RoomLayers_AppendLayer(RoomLayerState* layers, CRoomLayer* layer);
// Takes a layer out of the list and map (it is not pooled).
void RoomLayers_UnlinkLayer(RoomLayerState* layers, CRoomLayer* layer);
// Links the element by the ordering rule and enters it in the maps (no id is assigned).
void RoomLayers_LinkElement(RoomLayerState* layers, CRoomLayer* layer, CLayerElement* element,
                            bool append);
// The same, entering the element in the element-id map only: the caller enters an instance
// element under its instance id.
void RoomLayers_LinkElementById(RoomLayerState* layers, CRoomLayer* layer, CLayerElement* element,
                                bool append);
// Takes an element out of its layer's list (the maps are left alone).
void RoomLayers_UnlinkElement(CRoomLayer* layer, CLayerElement* element);

// True when the value may be a layer script: a number kind, or a method object. Anything else
// raises "<builtin> :: invalid script reference".
bool RoomLayers_CheckScriptReference(const RValue* value, const char* builtin);
// Makes the layer script instance when it is missing.
void RoomLayers_EnsureScriptInstance();
// Drops the layer script instance.
void RoomLayers_DropScriptInstance();

}  // namespace runner
