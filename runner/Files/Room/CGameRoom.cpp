/*
 * Builds and resets the state of a room and keeps the lists it is started from. LoadFromChunk
 * clears the room, copies the record's plain fields, makes the physics world, then moves the
 * record's large lists into shared read-only storage and keeps the rest of the record as the
 * entry. Run-time additions never edit a shared list: AddPlacedInstance builds a longer copy and
 * swaps the pointer. The remaining methods maintain the id lists of effect layers and sequence
 * elements, the depth order of the tiles and the scrolling of the backgrounds.
 */
#include "Files/Room/CGameRoom.h"

#include "Files/Background/Background.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GameFormat.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Physics/PhysicsWorld_Class.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace runner
{

namespace
{

// A code index of the room data becomes a position in the runner's code table; -1 gives a
// position whose code is null.
int32_t CodePosition(int32_t codeIndex)
{
    // Every negative index is folded to -1 before the table sees it, so -5 and -1 ask for the same
    // thing.
    return AddCode(codeIndex < 0 ? -1 : codeIndex, 0);
}

// These live as long as the program, so InstanceEntries and TileEntries can return a reference
// even when the room holds no list.
const RoomInstanceEntries kNoInstanceEntries;
const RoomTileEntries kNoTileEntries;

}  // namespace

CGameRoom::CGameRoom()
{
    Clear();
}

// The instances a room still lists belong to whoever frees the room (Free deletes them); the
// destructor leaves them alone. The physics world is the room's own.
CGameRoom::~CGameRoom()
{
    delete physicsWorld;
}

// The physics world is not freed here, only its flag and settings are reset; LoadFromChunk
// replaces the world and the destructor deletes it. The name and formatLevel also keep their
// values until LoadFromChunk overwrites them.
void CGameRoom::Clear()
{
    lastTileIndex = -1;
    caption.clear();
    speed = 30;
    width = 640;
    height = 480;
    persistent = false;
    backgroundColour = 0xC0C0C0;
    showBackgroundColour = true;
    for (CRoomBackground& slot : backgrounds)
    {
        slot = CRoomBackground{};
    }
    viewsEnabled = false;
    clearWithWindowColour = false;
    clearDisplayBuffer = false;
    for (CRoomView& view : views)
    {
        // The surface a view draws into is set by game code and survives the reset.
        const int32_t surface = view.surfaceId;
        view = CRoomView{};
        view.surfaceId = surface;
    }
    creationCodeName.clear();
    creationCode = nullptr;
    physicsWorldFlag = false;
    gravityX = 0.0f;
    gravityY = 0.0f;
    pixelsToMetres = 0.0f;
    DeleteActiveInstances();
    DeleteDeactivatedInstances();
    createdInstanceIds.clear();
    entry.reset();
    instanceEntries.reset();
    tileEntries.reset();
    tileCount = 0;
    tiles.clear();
    RoomLayers_ClearRoom(this);
    layers.sequenceElementIds.clear();
}

// Takes the record by value because its lists are moved out piece by piece. What is still needed
// from a list has to be read before its move, and the record itself is stored last.
bool CGameRoom::LoadFromChunk(RoomRecord record, std::optional<int32_t> physicsUpdateSpeed)
{
    Clear();
    name = record.name.value_or(std::string());
    caption = record.caption.value_or(std::string());
    width = record.width;
    height = record.height;
    speed = record.speed;
    persistent = record.persistent;
    backgroundColour = record.backgroundColour;
    showBackgroundColour = record.showBackgroundColour;
    creationCodeName.clear();
    // A negative index gives null directly, without asking the code table.
    creationCode =
        record.creationCode < 0 ? nullptr : GetCodeByIndex(CodePosition(record.creationCode));
    viewsEnabled = record.viewsEnabled;
    clearWithWindowColour = record.clearWithWindowColour;
    clearDisplayBuffer = record.clearDisplayBuffer;
    formatLevel = record.formatLevel;
    physicsWorldFlag = record.physicsWorld;
    gravityX = record.gravityX;
    gravityY = record.gravityY;
    pixelsToMetres = record.pixelsToMetres;
    // The old world goes only after Clear has deleted the room's instances: a CPhysicsObject
    // destroys its body through its world, so the world must outlive the objects bound to it.
    delete physicsWorld;
    physicsWorld = nullptr;
    if (physicsWorldFlag)
    {
        // Without a given update speed the world steps at the room's own speed.
        physicsWorld = new CPhysicsWorld(pixelsToMetres, physicsUpdateSpeed.value_or(record.speed));
        physicsWorld->SetGravity(gravityX, gravityY);
    }

    // Entries beyond the slot count are ignored, and slots without an entry keep the defaults from
    // Clear.
    for (size_t i = 0; i < record.backgrounds.size() && i < kRoomBackgroundSlots; ++i)
    {
        const RoomBackgroundEntry& in = record.backgrounds[i];
        CRoomBackground& slot = backgrounds[i];
        slot.visible = in.visible;
        slot.foreground = in.foreground;
        slot.index = in.index;
        slot.x = static_cast<float>(in.x);
        slot.y = static_cast<float>(in.y);
        slot.tileHorizontally = in.tileHorizontally;
        slot.tileVertically = in.tileVertically;
        slot.horizontalSpeed = static_cast<float>(in.horizontalSpeed);
        slot.verticalSpeed = static_cast<float>(in.verticalSpeed);
        slot.blend = 0xFFFFFF;
        slot.alpha = 1.0f;
        // A stretched slot whose background exists covers the room: each scale is the room's
        // size over the background's, where that size is above 0.
        if (in.stretch && Background_Exists(in.index))
        {
            const CBackground* background = Background_Get(in.index);
            if (background->GetWidth() > 0)
            {
                // Needs the room's width, which was set above. A 640 pixel room over a 320 pixel
                // background gives a scale of 2.
                slot.xScale =
                    static_cast<float>(width) / static_cast<float>(background->GetWidth());
            }
            if (background->GetHeight() > 0)
            {
                slot.yScale =
                    static_cast<float>(height) / static_cast<float>(background->GetHeight());
            }
        }
    }
    for (size_t i = 0; i < record.views.size() && i < kRoomViewCount; ++i)
    {
        const RoomViewEntry& in = record.views[i];
        CRoomView& view = views[i];
        view.visible = in.visible;
        view.viewX = static_cast<float>(in.viewX);
        view.viewY = static_cast<float>(in.viewY);
        view.viewWidth = static_cast<float>(in.viewWidth);
        view.viewHeight = static_cast<float>(in.viewHeight);
        view.portX = in.portX;
        view.portY = in.portY;
        view.portWidth = in.portWidth;
        view.portHeight = in.portHeight;
        view.borderX = in.borderX;
        view.borderY = in.borderY;
        view.speedX = in.speedX;
        view.speedY = in.speedY;
        view.object = in.object;
        view.angle = 0.0f;
    }

    // The creation list names code by code index; the room keeps code-table positions.
    for (RoomInstanceEntry& placed : record.instances)
    {
        // Must happen exactly once and before the list becomes read-only: a second pass would take
        // a table position for a code index.
        placed.creationCode = CodePosition(placed.creationCode);
        placed.preCreationCode = CodePosition(placed.preCreationCode);
    }
    if (!record.instances.empty())
    {
        // Made only for a non-empty list; otherwise the pointer stays null from Clear and
        // InstanceEntries answers the empty list.
        instanceEntries = std::make_shared<const RoomInstanceEntries>(std::move(record.instances));
    }
    record.instances.clear();
    if (formatLevel >= 2)
    {
        RoomLayers_ReadRoomLayers(this, std::move(record.layers));
    }
    // Emptied at every format level, so the stored entry never carries layer data.
    record.layers.clear();
    if (formatLevel >= 3 && !record.sequences.empty())
    {
        // The room's sequences play on a layer of their own.
        CRoomLayer* layer = RoomLayers_CreateLayer(this, 0, "Sequence");
        for (const int32_t sequence : record.sequences)
        {
            // Without the hook, or for a sequence it does not know, no element is made, but the
            // layer itself still exists.
            if (SERVICE_FILLED(g_layerSequenceHooks, sequenceExists) &&
                g_layerSequenceHooks.sequenceExists(sequence))
            {
                CLayerSequenceElement* element = RoomLayers_NewSequenceElement();
                element->sequenceIndex = sequence;
                RoomLayers_AddElement(this, layer, element, false);
            }
        }
        RoomLayers_SetMaxDataLayerId(layer->id);
    }
    // Counted before the move on the next line takes the tiles away.
    tileCount = static_cast<int32_t>(record.tiles.size());
    tileEntries = std::make_shared<const RoomTileEntries>(std::move(record.tiles));
    record.tiles.clear();
    // The entry keeps the scalars, backgrounds, views and sequences; its instance, layer and tile
    // lists are empty by now. Its creationCode is still the code index, not a table position.
    entry = std::make_shared<const RoomRecord>(std::move(record));
    return true;
}

// Replaces the entry and the placed lists only; the room's own width, height and speed stay as
// they are. The record is filled before it is assigned because entry points to a const record.
void CGameRoom::MakeEmptyEntry()
{
    auto made = std::make_shared<RoomRecord>();
    made->width = 0;
    made->height = 0;
    made->speed = 30;
    made->backgroundColour = 0;
    made->showBackgroundColour = false;
    made->clearDisplayBuffer = false;
    entry = std::move(made);
    ownsEntry = true;
    tileEntries = std::make_shared<const RoomTileEntries>();
    instanceEntries.reset();
}

// Copies the whole list for each addition, so anyone sharing the previous list still sees it
// unchanged. Returns the id given to the new entry.
int32_t CGameRoom::AddPlacedInstance(float x, float y, int32_t objectIndex)
{
    auto list = std::make_shared<RoomInstanceEntries>();
    if (instanceEntries != nullptr)
    {
        list->reserve(instanceEntries->size() + 1);
        *list = *instanceEntries;
    }
    RoomInstanceEntry placed;
    // Drops the fraction towards zero: 10.9 becomes 10 and -10.9 becomes -10.
    placed.x = static_cast<int32_t>(std::trunc(x));
    placed.y = static_cast<int32_t>(std::trunc(y));
    placed.objectIndex = objectIndex;
    // The counter is raised first, so after a last id of 7 the entry gets 8 and the counter stays
    // at 8.
    placed.id = ++g_lastInstanceId;
    // A run-time entry has no code: both fields name a code-table position without code, never
    // the position of another entry's code.
    placed.creationCode = CodePosition(-1);
    placed.preCreationCode = CodePosition(-1);
    placed.xScale = 1.0f;
    placed.yScale = 1.0f;
    placed.imageSpeed = 1.0f;
    placed.imageIndex = 0;
    placed.colour = 0xFFFFFFFF;
    placed.rotation = 0.0f;
    list->push_back(placed);
    instanceEntries = std::move(list);
    return placed.id;
}

// Answers the layer's index in the list; an id already listed is not added again and gives its
// existing index.
int32_t CGameRoom::AddEffectLayer(int32_t layerId)
{
    const auto found = std::find(effectLayerIds.begin(), effectLayerIds.end(), layerId);
    if (found != effectLayerIds.end())
    {
        return static_cast<int32_t>(found - effectLayerIds.begin());
    }
    effectLayerIds.push_back(layerId);
    return static_cast<int32_t>(effectLayerIds.size()) - 1;
}

// Fills the gap with the last id, so order is not kept and an index from AddEffectLayer can go
// stale: removing 4 from 4, 7, 9 leaves 9, 7, and 9 moves from index 2 to 0.
void CGameRoom::RemoveEffectLayer(int32_t layerId)
{
    const auto found = std::find(effectLayerIds.begin(), effectLayerIds.end(), layerId);
    if (found != effectLayerIds.end())
    {
        *found = effectLayerIds.back();
        effectLayerIds.pop_back();
    }
}

// Unlike AddEffectLayer there is no search for duplicates, so an id added twice is listed twice.
int32_t CGameRoom::AddSequenceElementId(int32_t elementId)
{
    layers.sequenceElementIds.push_back(elementId);
    return static_cast<int32_t>(layers.sequenceElementIds.size()) - 1;
}

// Removes the first match only and moves the last id into its place, which changes that id's
// index.
void CGameRoom::RemoveSequenceElementId(int32_t elementId)
{
    const auto found =
        std::find(layers.sequenceElementIds.begin(), layers.sequenceElementIds.end(), elementId);
    if (found != layers.sequenceElementIds.end())
    {
        *found = layers.sequenceElementIds.back();
        layers.sequenceElementIds.pop_back();
    }
}

void CGameRoom::SortTiles()
{
    // The comparison has to stay strict: the sort algorithms require that equal depths compare
    // false both ways.
    const auto deeperFirst = [](const CRoomTile& a, const CRoomTile& b) {
        return a.depth > b.depth;
    };
    // A list already in order costs one pass and no moves.
    if (std::is_sorted(tiles.begin(), tiles.end(), deeperFirst))
    {
        return;
    }
    // Stable, so tiles of equal depth keep their relative order: depths 10, 5, 10 become 10, 10, 5
    // with the earlier 10 still first.
    std::stable_sort(tiles.begin(), tiles.end(), deeperFirst);
}

// Moves hidden slots too, and positions are not wrapped: an x of 5 with a speed of -2 is -1 after
// three calls.
void CGameRoom::ScrollBackgrounds()
{
    for (CRoomBackground& slot : backgrounds)
    {
        slot.x += slot.horizontalSpeed;
        slot.y += slot.verticalSpeed;
    }
}

// The reference is good only while the room keeps this list; AddPlacedInstance, Clear or a load
// can release it, so fetch it again afterwards.
const RoomInstanceEntries& CGameRoom::InstanceEntries() const
{
    return instanceEntries != nullptr ? *instanceEntries : kNoInstanceEntries;
}

const RoomTileEntries& CGameRoom::TileEntries() const
{
    return tileEntries != nullptr ? *tileEntries : kNoTileEntries;
}

}  // namespace runner
