/*
 * Holds the room templates, their names and the play order, and answers lookups by index or name.
 * Room_Load fills templates and names under the same index, while Room_LoadOrder sets the order
 * separately. An index whose room is absent keeps an empty slot, so later rooms do not move. The
 * overloads without a table argument use the one shared table, which also serves the asset name
 * lookup.
 */
#include "Files/Room/RoomTable.h"

#include "Files/Code/AssetNames.h"
#include "Files/Code/GameFormat.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/ViewCamera.h"

namespace runner
{

namespace
{

constexpr std::string_view kUndefinedName = "<undefined>";

bool inTable(const RoomTable& table, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < table.rooms.size();
}

}  // namespace

int32_t g_lastTileId = 0;

namespace
{

// The templates' layers and elements go back to their pools before the templates go: the pools
// outlive every room, and records a freed template kept would never be handed out again.
void FreeTemplates(RoomTable& table)
{
    for (std::unique_ptr<CGameRoom>& room : table.rooms)
    {
        RoomLayers_ClearRoom(room.get());
    }
    table.rooms.clear();
}

}  // namespace

void Room_Init(RoomTable& table)
{
    FreeTemplates(table);
    table.names.clear();
    table.order.clear();
}

// Replaces the templates and names but leaves table.order as it was. Pointers to earlier templates
// or names are invalid afterwards.
void Room_Load(RoomTable& table, std::vector<std::optional<RoomRecord>> rooms, double gameSpeed)
{
    // With the new-format flag the default camera comes first (id 0), then one camera per
    // template view; cameras made later search for free slots after the last of these.
    if (g_version2)
    {
        g_CM().DestroyAll();
        CCameraManager::DefaultCameraId = g_CM().CreateCamera()->id;
    }
    FreeTemplates(table);
    table.rooms.resize(rooms.size());
    table.names.assign(rooms.size(), std::nullopt);
    for (size_t i = 0; i < rooms.size(); ++i)
    {
        if (rooms[i])
        {
            table.names[i] = rooms[i]->name;
            table.rooms[i] = std::make_unique<CGameRoom>();
            // The speed and the views are taken before the record is moved into the room, since
            // the move may empty its fields.
            const int32_t updateSpeed = PhysicsUpdateSpeed(*rooms[i], g_version2, gameSpeed);
            const std::vector<RoomViewEntry> views = rooms[i]->views;
            CGameRoom& room = *table.rooms[i];
            room.LoadFromChunk(std::move(*rooms[i]), updateSpeed);
            // Every template view draws through a camera of its own.
            for (size_t v = 0; g_version2 && v < views.size() && v < kRoomViewCount; ++v)
            {
                room.views[v].cameraId = g_CM().CreateCameraFromView(views[v])->id;
            }
        }
    }
    if (g_version2)
    {
        g_CM().SetFirstUserSlot(g_CM().LastCreatedSlot());
    }
}

// Room_Get yields the template of the table, so a set target means that template even while a live
// copy of the same room runs. With no target, or one that does not exist, the running room is
// used, which may be null.
CGameRoom* RoomLayers_GetTargetRoom()
{
    if (g_layers.targetRoom != -1)
    {
        if (CGameRoom* target = Room_Get(g_layers.targetRoom))
        {
            return target;
        }
    }
    return g_runningRoom;
}

void Room_LoadOrder(RoomTable& table, std::span<const uint32_t> order)
{
    table.order.assign(order.begin(), order.end());
}

// The pointer leads into the table and lasts until the names are next loaded or cleared.
const std::string* Room_NameOf(const RoomTable& table, int32_t index)
{
    if (!Room_Exists(table, index) || static_cast<size_t>(index) >= table.names.size() ||
        !table.names[static_cast<size_t>(index)])
    {
        return nullptr;
    }
    return &*table.names[static_cast<size_t>(index)];
}

CGameRoom* Room_Get(const RoomTable& table, int32_t index)
{
    if (!inTable(table, index))
    {
        return nullptr;
    }
    return table.rooms[static_cast<size_t>(index)].get();
}

bool Room_Exists(const RoomTable& table, int32_t index)
{
    return Room_Get(table, index) != nullptr;
}

std::string_view Room_GetName(const RoomTable& table, int32_t index)
{
    const std::string* name = Room_NameOf(table, index);
    return name != nullptr ? std::string_view(*name) : kUndefinedName;
}

// Empty slots count too: with rooms at 0 and 2 and none at 1 this gives 3, while
// Room_CountExisting gives 2.
int32_t Room_GetCount(const RoomTable& table)
{
    return static_cast<int32_t>(table.rooms.size());
}

int32_t Room_CountExisting(const RoomTable& table)
{
    int32_t count = 0;
    for (const auto& room : table.rooms)
    {
        count += room ? 1 : 0;
    }
    return count;
}

// The match is exact and the lowest index wins. Absent and nameless rooms are passed over.
int32_t Room_FindIndex(const RoomTable& table, std::string_view name)
{
    for (size_t i = 0; i < table.rooms.size(); ++i)
    {
        const std::string* own = Room_NameOf(table, static_cast<int32_t>(i));
        if (own != nullptr && *own == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t RoomOrder_First(const RoomTable& table)
{
    return table.order.empty() ? -1 : static_cast<int32_t>(table.order.front());
}

int32_t RoomOrder_Last(const RoomTable& table)
{
    return table.order.empty() ? -1 : static_cast<int32_t>(table.order.back());
}

// Searches from the back, so a room listed twice counts at its last place: in the order 3, 5, 3, 7
// the room after 3 is 7. The last room and an unlisted one give -1.
int32_t RoomOrder_Next(const RoomTable& table, int32_t room)
{
    const auto& order = table.order;
    if (order.size() < 2)
    {
        return -1;
    }
    for (size_t i = order.size(); i-- > 0;)
    {
        if (static_cast<int32_t>(order[i]) == room)
        {
            return i + 1 < order.size() ? static_cast<int32_t>(order[i + 1]) : -1;
        }
    }
    return -1;
}

// Searches from the front but starts at the second entry, as the first has nothing before it. In
// the order 3, 5, 3, 7 the room before 3 is therefore 5.
int32_t RoomOrder_Previous(const RoomTable& table, int32_t room)
{
    const auto& order = table.order;
    for (size_t i = 1; i < order.size(); ++i)
    {
        if (static_cast<int32_t>(order[i]) == room)
        {
            return static_cast<int32_t>(order[i - 1]);
        }
    }
    return -1;
}

// The table is built on the first call, so code that runs during static initialisation can use it
// too.
RoomTable& Room_Table()
{
    static RoomTable table;
    return table;
}

CGameRoom* Room_Get(int32_t index)
{
    return Room_Get(Room_Table(), index);
}

bool Room_Exists(int32_t index)
{
    return Room_Exists(Room_Table(), index);
}

std::string_view Room_GetName(int32_t index)
{
    return Room_GetName(Room_Table(), index);
}

int32_t Room_GetCount()
{
    return Room_GetCount(Room_Table());
}

int32_t Room_FindIndex(std::string_view name)
{
    return Room_FindIndex(Room_Table(), name);
}

namespace
{

// The rooms' row of the asset names: a room's name lives in the room table; an absent or
// nameless room has none.
const char* RoomAssetName(int index)
{
    const std::string* name = Room_NameOf(Room_Table(), index);
    return name != nullptr ? name->c_str() : nullptr;
}

int RoomAssetIndex(const char* name)
{
    // A string_view must not be built from a null pointer, so a null name is replaced first.
    return Room_FindIndex(name != nullptr ? name : "");
}

const AssetNameTable kRoomAssetNames{RoomAssetName, RoomAssetIndex};
// Exists for its side effect: initialising it registers the name table during static
// initialisation. It must stay below kRoomAssetNames, whose address it hands over.
[[maybe_unused]] const bool kRoomAssetNamesGiven =
    (SetOwnAssetNameTable(kAssetRoom, &kRoomAssetNames), true);

}  // namespace

}  // namespace runner
