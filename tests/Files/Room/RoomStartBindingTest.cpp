// Room start binds each placed instance to the layer whose instance list names it, whatever the
// spread of the ids: a run shared out over layers in turn, a stray id far from the others, an
// id that two layers name, a listed id with no placed instance and a placed instance that no
// layer names; and it makes the other layers' elements beside them.
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/GameData.h"
#include "Files/Run/GameHeader.h"
#include "RoomTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace room_start_binding_test
{

using namespace runner;

namespace
{

struct LayerList
{
    const char* name;
    int32_t depth;
    std::vector<int32_t> ids;
    int32_t sprites = 0;  // with sprites, an asset layer of that many
};

struct Case
{
    const char* what;
    std::vector<int32_t> placed;
    std::vector<LayerList> layers;
    // "id:layer" for every placed id in order; a managed layer shows as "managed".
    std::vector<std::string> expected;
};

// The one object type and the room table of the case's single room.
class World
{
public:
    explicit World(const Case& c)
    {
        g_version2 = true;
        Object_Init();
        Object_Create(0);
        ObjectLists_Build();
        RoomLayers_InitPools();
        wadgen::Room room;
        room.name = "room_binding";
        for (size_t l = 0; l < c.layers.size(); ++l)
        {
            wadgen::RoomLayer layer;
            layer.name = c.layers[l].name;
            layer.id = static_cast<int32_t>(l) + 1;
            layer.depth = c.layers[l].depth;
            layer.instanceIds = c.layers[l].ids;
            if (c.layers[l].sprites > 0)
            {
                layer.type = wadgen::kRoomLayerAssets;
                layer.sprites.resize(static_cast<size_t>(c.layers[l].sprites));
            }
            room.layers.push_back(layer);
        }
        for (const int32_t id : c.placed)
        {
            wadgen::RoomInstance instance;
            instance.id = id;
            room.instances.push_back(instance);
        }
        auto read = room_test::writeRooms({room}).read();
        EXPECT_TRUE(read);
        if (read)
        {
            Room_Load(Room_Table(), std::move(*read));
        }
    }
    ~World()
    {
        Room_FreeAll();
        DeleteAllInstances();
        Room_Init(Room_Table());
        ObjectLists_Free();
        Object_Free();
        g_version2 = false;
    }

    LoaderState state;
};

std::vector<std::string> Bindings(const Case& c)
{
    std::vector<std::string> out;
    for (const int32_t id : c.placed)
    {
        const CInstance* instance = g_instanceMap.Find(id);
        if (instance == nullptr)
        {
            out.push_back(std::to_string(id) + ":missing");
            continue;
        }
        CRoomLayer* layer = RoomLayers_FindLayer(g_runningRoom, instance->layerId);
        std::string name = "none";
        if ((instance->instanceFlags & kInstanceOnLayer) != 0 && layer != nullptr)
        {
            name = layer->managed ? "managed" : layer->name.value_or("?");
        }
        if (RoomLayers_GetInstanceLayerId(g_runningRoom, id) != instance->layerId)
        {
            name += " (element elsewhere)";
        }
        out.push_back(std::to_string(id) + ":" + name);
    }
    return out;
}

// The elements of the running room that are not instance elements and were not made.
int32_t UnmadeAssets()
{
    int32_t unmade = 0;
    for (const CRoomLayer* layer = g_runningRoom->layers.first; layer != nullptr;
         layer = layer->next)
    {
        for (const CLayerElement* e = layer->firstElement; e != nullptr; e = e->next)
        {
            unmade += e->type != kLayerElementInstance && !e->instantiated ? 1 : 0;
        }
    }
    return unmade;
}

}  // namespace

TEST(RoomStartBinding, EachPlacedInstanceJoinsTheLayerThatNamesIt)
{
    const std::vector<Case> cases = {
        {"a run of ids shared out over three layers in turn",
         {100001, 100002, 100003, 100004, 100005, 100006, 100007},
         {{"A", 0, {100001, 100004, 100007}},
          {"B", 100, {100002, 100005}},
          {"C", 200, {100003, 100006}}},
         {"100001:A", "100002:B", "100003:C", "100004:A", "100005:B", "100006:C", "100007:A"}},
        {"a stray id far from the others",
         {100001, 100002, 100003, 900000},
         {{"A", 0, {100001, 100003}}, {"B", 100, {900000, 100002}}},
         {"100001:A", "100002:B", "100003:A", "900000:B"}},
        {"an id that two layers name",
         {100001, 100002},
         {{"A", 0, {100001, 100002}}, {"B", 100, {100002}}},
         {"100001:A", "100002:A"}},
        {"a listed id with no instance, and an instance that no layer names",
         {100001, 100002},
         {{"A", 0, {100001, 100009}}},
         {"100001:A", "100002:managed"}},
        {"instance layers beside asset layers",
         {100001, 100002, 100003},
         {{"S", -100, {}, 2}, {"A", 0, {100001, 100003}}, {"T", 50, {}, 1}, {"B", 100, {100002}}},
         {"100001:A", "100002:B", "100003:A"}},
        {"an asset layer and an id that two layers name",
         {100001, 100002},
         {{"A", 0, {100001, 100002}}, {"S", 50, {}, 3}, {"B", 100, {100002}}},
         {"100001:A", "100002:A"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World world(c);
        StartRoom(0, false);
        ASSERT_NE(g_runningRoom, nullptr);
        EXPECT_EQ(Bindings(c), c.expected);
        EXPECT_EQ(UnmadeAssets(), 0);
        EndRoom(false);
    }
}

}  // namespace room_start_binding_test
