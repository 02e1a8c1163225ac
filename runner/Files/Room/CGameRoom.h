// CGameRoom: one room of the game, either a template of the room table (read from the ROOM
// chunk, never run) or the live room made from a template when the room starts.
//
// A room carries its settings (size, speed, colours), the eight background slots and eight
// views of the older room model, legacy tiles, the physics settings, and the room's entry: the
// checked copy of its ROOM chunk entry with the creation list of placed instances and the tile
// entries. Templates and the live rooms made from them share the entry and its lists; a room
// that changes its creation list (AddPlacedInstance) gets a list of its own, and a duplicated
// room owns private copies of both.
//
// The live room keeps its instances in two lists linked through CInstance::activeNext and
// activePrevious: the active list in ascending depth (an instance goes behind every instance of
// equal or smaller sorted depth, so equal depths stay in insertion order) and the deactivated
// list in order of arrival (flag 0x80000). Instances are destroyed by marking; the removal pass
// (RemoveDeadInstances) takes them out after each event stage and deletes them, rebuilding the
// collision tree once instead of removing entries one by one when more than 250 go at once.
// Activation changes are queued on the deferred list and applied by ApplyActivationChanges.
//
// Thread: main thread.
#pragma once

#include "Files/Layer/RoomLayers.h"
#include "Files/Layer/RoomRecord.h"
#include "Files/Object/RunningRoom.h"
#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace runner
{

class CCode;
class CInstance;
class CPhysicsWorld;
class InstanceSaveBuffer;

// The last instance inserted at each depth during a run of insertions into one list (a room
// start's placed instances). On a list kept in depth order the next instance of a depth it
// knows goes straight behind that instance, the place the walk from the tail would find, so a
// run of n insertions over a few depths does not walk back past every deeper instance.
class RoomDepthRun
{
public:
    explicit RoomDepthRun(RoomInstanceList& list) : list_(list) {}
    // RoomList_InsertByDepth, with the same resulting order.
    void Insert(CInstance* instance);

private:
    // The last instance placed at a depth (none for NaN): a room's few depths side by side,
    // searched in turn; past kFewDepths the rest go to a map.
    CInstance** LastAt(float depth);
    void SetLastAt(float depth, CInstance* instance);

    // Depths by their bits (both zeros alike, as they compare equal), mixed.
    struct DepthHash
    {
        size_t operator()(float depth) const
        {
            uint32_t bits = 0;
            if (depth != 0.0f)
            {
                std::memcpy(&bits, &depth, sizeof bits);
            }
            return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 16);
        }
    };
    static constexpr size_t kFewDepths = 32;
    RoomInstanceList& list_;
    std::vector<float> depths_;
    std::vector<CInstance*> lastAtFew_;
    std::unordered_map<float, CInstance*, DepthHash> lastAt_;
};
// Marks the boxes of the running room's instances, active and deactivated, that show the sprite
// dirty (its frames or mask changed).
void Room_InvalidateSpriteBoxes(int32_t sprite);

// One of the 8 background slots.
struct CRoomBackground
{
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;  // background/tileset index, -1 for none
    float x = 0.0f;
    float y = 0.0f;
    bool tileHorizontally = true;
    bool tileVertically = true;
    float horizontalSpeed = 0.0f;  // pixels per step
    float verticalSpeed = 0.0f;
    float xScale = 1.0f;
    float yScale = 1.0f;
    uint32_t blend = 0xFFFFFF;  // 0xBBGGRR
    float alpha = 1.0f;
};

// One of the 8 views. The defaults are the ones a room gives every view it resets.
struct CRoomView
{
    bool visible = false;
    float viewX = 0.0f;  // the room rectangle shown
    float viewY = 0.0f;
    float viewWidth = 640.0f;
    float viewHeight = 480.0f;
    int32_t portX = 0;  // the window rectangle it is drawn to
    int32_t portY = 0;
    int32_t portWidth = 640;
    int32_t portHeight = 480;
    float angle = 0.0f;  // degrees
    int32_t borderX = 32;
    int32_t borderY = 32;
    int32_t speedX = -1;  // largest movement per step, -1 for unlimited
    int32_t speedY = -1;
    int32_t object = -1;     // object type or instance followed, -1 for none
    int32_t surfaceId = -1;  // surface the view draws into, -1 for the screen
    int32_t cameraId = -1;   // the view's camera, -1 for none
};

// A legacy tile of the live room.
struct CRoomTile
{
    float x = 0.0f;
    float y = 0.0f;
    int32_t backgroundIndex = 0;
    int32_t left = 0;  // source rectangle in the background
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    float depth = 0.0f;
    int32_t id = 0;
    float xScale = 1.0f;
    float yScale = 1.0f;
    uint32_t colour = 0xFFFFFF;  // 0xBBGGRR
    float alpha = 1.0f;
    bool visible = true;
};

using RoomInstanceEntries = std::vector<RoomInstanceEntry>;
using RoomTileEntries = std::vector<RoomTileEntry>;

// The room is the record of its instances (RoomInstances: the two lists, persistent, the
// physics world) with everything else.
class CGameRoom : public RoomInstances
{
public:
    CGameRoom();
    ~CGameRoom();
    CGameRoom(const CGameRoom&) = delete;
    CGameRoom& operator=(const CGameRoom&) = delete;

    // Resets every field to the room defaults and forgets the entry.
    void Clear();
    // Fills a template from its checked entry. The record's code indices become positions in
    // the runner's code table; its lists become the room's entry lists. Always true.
    // A room whose record asks for a physics world gets one stepping at physicsUpdateSpeed
    // (the room's speed when not given), with the record's gravity.
    bool LoadFromChunk(RoomRecord record, std::optional<int32_t> physicsUpdateSpeed = {});
    // Gives a room made at run time an owned empty entry: speed 30, an empty tile list and no
    // instance list.
    void MakeEmptyEntry();
    // Appends one placed instance to the creation list (a new list: the old one may be shared)
    // and returns its id, taken from the instance id counter.
    int32_t AddPlacedInstance(float x, float y, int32_t objectIndex);

    // The ids of the layers that carry a layer effect, and of the sequence elements (kept in the
    // layer list, layers.sequenceElementIds).
    int32_t AddEffectLayer(int32_t layerId);
    void RemoveEffectLayer(int32_t layerId);
    void ClearEffectLayers() { effectLayerIds.clear(); }
    int32_t AddSequenceElementId(int32_t elementId);
    void RemoveSequenceElementId(int32_t elementId);

    // ---- The saved-game record (RoomSave.cpp) ----
    // Writes the room record: settings, background slots, views, legacy tiles, layers, then the
    // active and the deactivated instances. A room with a physics world raises "ERROR: game_save
    // unavailable for rooms using physics" and writes nothing (false).
    bool Serialise(InstanceSaveBuffer& buffer) const;
    // Reads a room record into a freshly constructed room. With full (the room that was current
    // when the game was saved) the instances also join the id map, their object types' lists and
    // their layers. An error for a record that ends early or whose counts exceed the bytes left;
    // what was read so far stays in the room, which the caller frees.
    Result<void> Deserialise(InstanceSaveBuffer& buffer, bool full);

    // ---- Instantiation and the instance lists ----
    // Copies a room: settings, slots and views, the entry (shared, or private copies for a
    // room that owns its entry), and with createInstances the placed instances of the creation
    // list and the tiles; then copies of the source's own instances. Room start calls it with
    // (template, false, true).
    void CopyFrom(const CGameRoom* source, bool clearFirst, bool createInstances);
    // Frees a room that is left for good: Clean Up of its instances (new format), the carried
    // instances taken out, every instance deleted and the record reset.
    void Free();
    void InsertActiveByDepth(CInstance* instance);
    // A new instance with the next instance id at the given depth, in the active list, the id
    // map and the collision tree.
    CInstance* CreateInstance(float x, float y, float depth, int32_t objectIndex);
    // The same on a layer, taking the layer's depth; null for a null layer.
    CInstance* CreateInstanceOnLayer(float x, float y, CRoomLayer* layer, int32_t objectIndex);
    // Inserts an instance made elsewhere (instance_copy): active list, id map, collision tree.
    void AddInstance(CInstance* instance);
    // Takes an instance out of the id map and its list; unpin: it is deleted, else it is only
    // detached (it goes on living elsewhere).
    void RemoveInstance(CInstance* instance, bool unpin);
    // RemoveInstance of an instance that leaves with the room change: detached, never deleted,
    // its object link kept.
    void RemoveInstanceKeepObject(CInstance* instance);
    // Unlinks an instance from whichever list holds it.
    void UnlinkInstance(CInstance* instance);
    void DeleteActiveInstances();
    void DeleteDeactivatedInstances();
    // Clean Up of every active persistent instance.
    void RunPersistentCleanUp();
    // The removal pass of destroyed instances.
    void RemoveDeadInstances();
    // Moves the instances of the activation-change list between the two lists.
    void ApplyActivationChanges();

    // Orders the legacy tiles by depth, largest first, keeping the order of equal depths.
    void SortTiles();
    // One step of the background slots' scrolling.
    void ScrollBackgrounds();
    // One step of the layers' upkeep (version 2 only): every layer scrolls by its speeds, its
    // background, sprite and tilemap elements animate (RoomUpkeep.cpp).
    void UpdateLayers();

    // The creation list and the tile entries of the entry (empty when there are none).
    const RoomInstanceEntries& InstanceEntries() const;
    const RoomTileEntries& TileEntries() const;

    int32_t lastTileIndex = -1;
    std::string caption;
    int32_t speed = 30;
    int32_t width = 640;
    int32_t height = 480;
    uint32_t backgroundColour = 0xC0C0C0;  // 0xBBGGRR
    bool showBackgroundColour = true;
    CRoomBackground backgrounds[kRoomBackgroundSlots];
    bool viewsEnabled = false;
    bool clearWithWindowColour = false;
    bool clearDisplayBuffer = false;
    CRoomView views[kRoomViewCount];
    std::string creationCodeName;
    CCode* creationCode = nullptr;  // an entry of the code table, shared with the copies

    // Physics settings. Gravity keeps its fraction: the world takes floats, and cutting 9.8 to
    // 9 would change how every body falls.
    bool physicsWorldFlag = false;
    float gravityX = 0.0f;
    float gravityY = 0.0f;
    float pixelsToMetres = 0.0f;

    // Ids of the instances the last room start created from the creation list.
    std::vector<int32_t> createdInstanceIds;

    // The room's entry and its two lists; null entry: the room has none. A null instance list
    // is an entry without placed instances.
    std::shared_ptr<const RoomRecord> entry;
    std::shared_ptr<const RoomInstanceEntries> instanceEntries;
    std::shared_ptr<const RoomTileEntries> tileEntries;
    bool ownsEntry = false;

    int32_t tileCount = 0;
    std::vector<CRoomTile> tiles;

    std::string name;
    int16_t formatLevel = 0;

    RoomLayerState layers;
    std::vector<int32_t> effectLayerIds;
};

// The layer list calls on a room's layers; each does nothing for a null room.
inline RoomLayerState* RoomLayersOf(CGameRoom* room)
{
    return room != nullptr ? &room->layers : nullptr;
}
inline CRoomLayer* RoomLayers_FindLayer(CGameRoom* room, int32_t layerId)
{
    return RoomLayers_FindLayer(RoomLayersOf(room), layerId);
}
inline CRoomLayer* RoomLayers_FindLayerByName(CGameRoom* room, const char* name)
{
    return RoomLayers_FindLayerByName(RoomLayersOf(room), name);
}
inline CLayerElement* RoomLayers_FindElement(CGameRoom* room, int32_t elementId,
                                             CRoomLayer** layerOut = nullptr)
{
    return RoomLayers_FindElement(RoomLayersOf(room), elementId, layerOut);
}
inline int32_t RoomLayers_GetInstanceLayerId(CGameRoom* room, int32_t instanceId)
{
    return RoomLayers_GetInstanceLayerId(RoomLayersOf(room), instanceId);
}
inline CRoomLayer* RoomLayers_CreateLayer(CGameRoom* room, int32_t depth, const char* name)
{
    return RoomLayers_CreateLayer(RoomLayersOf(room), depth, name);
}
inline CRoomLayer* RoomLayers_CreateManagedLayer(CGameRoom* room, int32_t depth)
{
    return RoomLayers_CreateManagedLayer(RoomLayersOf(room), depth);
}
inline void RoomLayers_InsertLayer(CGameRoom* room, CRoomLayer* layer)
{
    RoomLayers_InsertLayer(RoomLayersOf(room), layer);
}
inline void RoomLayers_AppendLayer(CGameRoom* room, CRoomLayer* layer)
{
    RoomLayers_AppendLayer(RoomLayersOf(room), layer);
}
inline void RoomLayers_UnlinkLayer(CGameRoom* room, CRoomLayer* layer)
{
    RoomLayers_UnlinkLayer(RoomLayersOf(room), layer);
}
inline void RoomLayers_LinkElement(CGameRoom* room, CRoomLayer* layer, CLayerElement* element,
                                   bool append)
{
    RoomLayers_LinkElement(RoomLayersOf(room), layer, element, append);
}
inline void RoomLayers_LinkElementById(CGameRoom* room, CRoomLayer* layer, CLayerElement* element,
                                       bool append)
{
    RoomLayers_LinkElementById(RoomLayersOf(room), layer, element, append);
}

// ------------------------------------------------------------------------------------------------
// The layer operations that take a room: the layers' services (RoomLayerServices.cpp), the lives
// of layer elements (RoomLayerLifecycle.cpp), and the room data, the room copy and saved layers
// (RoomLayerCopy.cpp). The layer records and the list operations below a room are RoomLayers'.
// ------------------------------------------------------------------------------------------------

// What the layers ask of the sequence subsystem: making a sequence instance for a sequence
// element (its id, or -1 when none can be made), and freeing one after its Clean Up. Every
// entry is wiring, filled by RoomLayers_FillServices; a test of layers alone may leave them
// empty, and then no sequence instance can be made.
#define LAYER_SEQUENCE_HOOKS_ENTRIES(WIRING, SEAM)                                   \
    WIRING(createInstance,                                                           \
           int32_t (*)(int32_t sequenceIndex, float headPosition, float speedScale)) \
    WIRING(freeInstance, void (*)(int32_t instanceId))                               \
    WIRING(sequenceExists, bool (*)(int32_t sequenceIndex))
struct LayerSequenceHooks
{
    LAYER_SEQUENCE_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern LayerSequenceHooks g_layerSequenceHooks;

// Points the layers' services at the sequence subsystem (start-up).
void RoomLayers_FillServices();
// "the room layers' services lack: ..." naming the empty entries; empty when none is.
std::string RoomLayers_MissingServices();

// ---- Lifecycle (RoomLayerLifecycle.cpp) ----

// Gives the element the next id and links it; with instantiate, its run-time object is made.
int32_t RoomLayers_AddElement(CGameRoom* room, CRoomLayer* layer, CLayerElement* element,
                              bool instantiate);
// The same on the layer the depth rule picks: a layer of that depth (with managed, a managed
// one, made when missing); -1 when none is found.
int32_t RoomLayers_AddElementAtDepth(CGameRoom* room, int32_t depth, CLayerElement* element,
                                     bool instantiate, bool managed);
void RoomLayers_BindInstance(CGameRoom* room, CInstance* instance);
void RoomLayers_AddInstanceToLayer(CGameRoom* room, CRoomLayer* layer, CInstance* instance);
// A placed instance of the room's template onto the layer whose element holds the placed id:
// RoomLayers_AddInstanceToLayer on the layer of RoomLayers_GetInstanceLayerId(placedId), with
// the element looked up once when the instance carries that id.
// The elements are read from placed when it is given and filled (RoomLayers_CopyRoom's).
// True when the instance now fills an element that was there before.
bool RoomLayers_AddPlacedInstance(CGameRoom* room, CInstance* instance, int32_t placedId,
                                  const PlacedElements* placed = nullptr);
void RoomLayers_InstanceDepthChanged(CGameRoom* room, CInstance* instance);
void RoomLayers_SetLayerDepth(CGameRoom* room, CRoomLayer* layer, int32_t depth, bool merge);
void RoomLayers_RemoveInstance(CGameRoom* room, CInstance* instance);
void RoomLayers_DetachInstance(CGameRoom* room, CRoomLayer* layer, CInstance* instance);
void RoomLayers_DeleteElement(CGameRoom* room, int32_t elementId, bool destroyEmptyManagedLayer,
                              bool destroyInstance);
void RoomLayers_FreeElement(CGameRoom* room, CRoomLayer* layer, CLayerElement* element,
                            bool destroyInstance);
void RoomLayers_DestroyLayer(CGameRoom* room, int32_t layerId);
void RoomLayers_InstantiateElement(CGameRoom* room, CRoomLayer* layer, CLayerElement* element);
void RoomLayers_FillTileBlocks(CGameRoom* room, CRoomLayer* layer,
                               CLayerTileBlockSetElement* element);
void RoomLayers_ReleaseElement(CGameRoom* room, CLayerElement* element);
void RoomLayers_StartRoom(CGameRoom* room);
void RoomLayers_ReleaseRoom(CGameRoom* room);
void RoomLayers_ClearRoom(CGameRoom* room);
void RoomLayers_MoveDeactivatedToEnd(CRoomLayer* layer);
void RoomLayers_UpdateInstanceOrder(CGameRoom* room, CInstance* instance);

// ---- Room data, room copy and saved layers (RoomLayerCopy.cpp) ----

// Reads the layers of a room entry into the room (a template): elements in the reverse of the
// file order, as linking at the front leaves them.
void RoomLayers_ReadRoomLayers(CGameRoom* room, std::vector<RoomLayerRecord> layers);
// Rebuilds the live room's layers as copies of the template's, elements in file order. With
// placed, the copied instance elements are also handed back by instance id.
void RoomLayers_CopyRoom(CGameRoom* room, const CGameRoom* source,
                         PlacedElements* placed = nullptr);
// Reads one saved layer and its elements; with a room, the layer joins it by depth and its
// elements take new ids (made live when the room is the current one); the id stays as saved.
// A record that ends early or whose counts exceed the bytes left is refused whole. Without a
// room the caller owns the layer (RoomLayers_ReturnLayer).
Result<CRoomLayer*> RoomLayers_ReadSavedLayer(CGameRoom* room, InstanceSaveBuffer& buffer);
// Writes the saved record of a layer that RoomLayers_ReadSavedLayer reads: the layer's settings,
// then its background, tilemap, sprite and legacy-tile elements. Instance, particle, tile-block
// and sequence elements are not written.
void RoomLayers_WriteSavedLayer(const CRoomLayer* layer, InstanceSaveBuffer& buffer);

// The running room's physics world, null without a room or a world.
CPhysicsWorld* CurrentPhysicsWorld();

// An object type without a collision role of its own takes the tree-member role of an ancestor
// that has one, so that queries for the ancestor find the instance.
void Room_InheritCollisionRole(CInstance* instance);

}  // namespace runner
