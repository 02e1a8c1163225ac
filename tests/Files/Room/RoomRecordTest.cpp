// The room record as a loaded game sees it: the defaults of slots the entry leaves out, rooms as
// assets of the name lookups and the tags, and the deferred-list flushes of room start and room
// end, each through the real loader and room switch.
#include "../Run/LoaderTestSupport.h"
#include "../Variable/GlobalRowsTestSupport.h"
#include "Files/Code/AssetNames.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomStart.h"
#include "Files/Tags/TagManager.h"
#include "Support/BuiltinCall.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/ChunkTags.h"
#include "wadgen/Code.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace room_record_test
{

using namespace runner;

namespace
{

// Builds a two-room game in memory, loads and starts it, and checks what the running game then
// reports. Tests call Load, which hands the bytes from RoomsGame to the loader and starts room_a,
// and then read back globals, name lookups, builtin results or the handler log. The handlers in
// g_rows drive the two list tests: they change depth or deactivate an instance from inside an
// event, and the test looks at the state once the room code has finished. The log is a global, so
// SetUp empties it before each test.
constexpr uint8_t kFormat = 17;

// Only the Room Start handler writes here, so the entries give the order in which that event
// reached the instances.
std::vector<std::string> g_calls;

void Record(const char* what, VKObjectBase* self)
{
    g_calls.push_back(std::string(what) + " " + std::to_string(InstanceOf(self)->id));
}

NameIdSlot g_slots[4] = {{"kfl_o_Create", 100000},
                         {"kfl_o_RoomStart", 100001},
                         {"kfl_o_RoomEnd", 100002},
                         {"kfl_o_Step", 100003}};
// A row's position is its code index: the third number of each event in RoomsGame picks a row, so
// {kEventStep, 0, 3} runs the last one. Rows and events must be reordered together, and codeCount
// in SetUp must match the number of rows.
GameFunctionRow g_rows[4] = {
    // The second placed instance moves in front of the first.
    {"kfl_o_Create", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
         CInstance* s = InstanceOf(self);
         if (s->id == 100002)
         {
             s->depth = -10.0f;
             // The depth field is written directly, so the handler must also queue the instance;
             // the flush works from this list.
             g_depthChangeList.Add(s);
         }
     }),
     &g_slots[0]},
    {"kfl_o_RoomStart",
     AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) { Record("roomstart", s); }), &g_slots[1]},
    // The first placed instance deactivates the second as the room ends.
    {"kfl_o_RoomEnd", AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) {
         // Only the first instance acts, so the second is deactivated once, while the end events
         // are still being run.
         if (InstanceOf(s)->id == 100001)
         {
             if (CInstance* other = g_instanceMap.Find(100002))
             {
                 other->Deactivate();
             }
         }
     }),
     &g_slots[2]},
    {"kfl_o_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {}), &g_slots[3]},
};

wadgen::Bytes RoomsGame(bool persistentFirstRoom)
{
    wadgen::DataFile f;
    wadgen::GameHeader header;
    // The same format number goes to the header and to the chunk writers, so the code, objects and
    // rooms are laid out as the header announces.
    header.formatVersion = kFormat;
    // The older model: depth changes re-sort the instance list itself.
    header.majorVersion = 1;
    header.gameName = "rooms";
    header.roomOrder = {0, 1};
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, g_rows, kFormat);

    wadgen::ObjectType o;
    o.name = "obj_o";
    o.events = {{kEventCreate, 0, 0},
                {kEventOther, kOtherRoomStart, 1},
                {kEventOther, kOtherRoomEnd, 2},
                {kEventStep, 0, 3}};
    wadgen::addObjectsChunk(f, {o}, kFormat);

    wadgen::Room a;
    a.name = "room_a";
    // A kept room returns with its instances as they were left; otherwise they would be created
    // again and the deactivation could not be seen after the return.
    a.persistent = persistentFirstRoom;
    a.viewsEnabled = true;
    wadgen::RoomView view;
    view.visible = true;
    view.viewWidth = 320;
    view.viewHeight = 200;
    view.borderX = 4;
    a.views = {view};
    wadgen::RoomBackground background;
    background.visible = true;
    // Tiling is the default of a slot left out, so both flags are turned off here to tell the
    // entry's background from a default one.
    background.tileHorizontally = false;
    background.tileVertically = false;
    a.backgrounds = {background};
    wadgen::RoomInstance first;
    first.id = 100001;
    wadgen::RoomInstance second;
    second.id = 100002;
    a.instances = {first, second};
    wadgen::Room b;
    b.name = "room_b";
    wadgen::addRoomChunk(f, {a, b}, kFormat);

    wadgen::TagsData tags;
    tags.tags = {"boss"};
    // The key joins room index 1 with the room kind, so the tag belongs to room_b and not to the
    // starting room.
    tags.assets = {{wadgen::tagAssetKey(1, kAssetRoom), {"boss"}}};
    wadgen::addTagsChunk(f, tags);

    const wadgen::Built built = f.build();
    // A fatal assertion needs a function returning void, so a failed build is only reported here
    // and the bytes are still returned.
    EXPECT_TRUE(built.ok()) << built.error;
    return built.bytes;
}

class RoomRecordTest : public loadertest::LoadedGameTest
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        ResetRunState();
        table.codeCount = 4;
        table.rows = g_rows;
    }
    void TearDown() override { UnloadGame(); }

    void Load(bool persistentFirstRoom = false)
    {
        // A fatal failure inside LoadGame only leaves LoadGame. The wrapper makes Load return too,
        // before StartGame runs on a game that did not load; the tests wrap Load for the same
        // reason.
        ASSERT_NO_FATAL_FAILURE(LoadGame(RoomsGame(persistentFirstRoom)));
        StartGame(state.header.roomOrder);
    }

    globalrows::BuiltTable rows_;
};

}  // namespace

TEST_F(RoomRecordTest, SlotsTheEntryLeavesOutKeepTheRoomDefaults)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    using globalrows::Number;
    // View 0 is the entry's; the seven others are reset views.
    EXPECT_EQ(Number("view_wview", 0), 320.0);
    EXPECT_EQ(Number("view_hborder", 0), 4.0);
    // Slots 1 and 7 are the first and the last of those the entry leaves out.
    for (const int32_t v : {1, 7})
    {
        SCOPED_TRACE(v);
        EXPECT_EQ(Number("view_xview", v), 0.0);
        EXPECT_EQ(Number("view_wview", v), 640.0);
        EXPECT_EQ(Number("view_hview", v), 480.0);
        EXPECT_EQ(Number("view_wport", v), 640.0);
        EXPECT_EQ(Number("view_hport", v), 480.0);
        EXPECT_EQ(Number("view_hborder", v), 32.0);
        EXPECT_EQ(Number("view_vborder", v), 32.0);
        EXPECT_EQ(Number("view_hspeed", v), -1.0);
        EXPECT_EQ(Number("view_vspeed", v), -1.0);
        EXPECT_EQ(Number("view_object", v), -1.0);
    }
    // Background 0 is the entry's, untiled; the others tile both ways.
    EXPECT_EQ(Number("background_htiled", 0), 0.0);
    for (const int32_t b : {1, 7})
    {
        SCOPED_TRACE(b);
        EXPECT_EQ(Number("background_htiled", b), 1.0);
        EXPECT_EQ(Number("background_vtiled", b), 1.0);
        EXPECT_EQ(Number("background_index", b), -1.0);
        EXPECT_EQ(Number("background_xscale", b), 1.0);
        EXPECT_EQ(Number("background_alpha", b), 1.0);
    }
}

TEST_F(RoomRecordTest, RoomsAreAssetsOfTheNameLookupsAndTheTags)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // Starting from -1 shows that the lookup itself wrote the kind.
    int kind = -1;
    EXPECT_EQ(Asset_FindByName("room_b", &kind), 1);
    EXPECT_EQ(kind, kAssetRoom);
    ASSERT_NE(Asset_GetName(0, kAssetRoom), nullptr);
    EXPECT_STREQ(Asset_GetName(0, kAssetRoom), "room_a");
    // With two rooms the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(Asset_GetName(2, kAssetRoom), nullptr);

    std::string error;
    RValue name{};
    SetStringValue(&name, "boss");
    RValue found = runner::test::CallBuiltin("tag_get_assets", {name}, &error);
    EXPECT_EQ(error, "");
    // The kind is checked fatally because arr may only be read from a value that holds an array.
    ASSERT_EQ(GetValueKind(&found), kKindArray);
    ASSERT_EQ(found.arr->Length(), 1);
    EXPECT_STREQ(GetValueString(found.arr->ElementAt(0)), "room_b");
    FreeValue(&found);

    RValue room{};
    SetStringValue(&room, "room_b");
    RValue tags = runner::test::CallBuiltin("asset_get_tags", {room}, &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(GetValueKind(&tags), kKindArray);
    ASSERT_EQ(tags.arr->Length(), 1);
    EXPECT_STREQ(GetValueString(tags.arr->ElementAt(0)), "boss");
    FreeValue(&tags);
    FreeValue(&name);
    FreeValue(&room);
}

TEST_F(RoomRecordTest, RoomStartFlushesTheDepthChangesOfTheCreateEvents)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // The second instance went in front of the first before Room Start ran.
    const std::vector<std::string> expected = {"roomstart 100002", "roomstart 100001"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(RoomRecordTest, RoomEndAppliesTheDeactivationsOfTheEndEvents)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    SwitchRoom(1);
    // room_b places no instances, so after the return the count of 1 is instance 100001 alone.
    SwitchRoom(0);
    // The kept room holds the deactivated instance in its deactivated list, not among the
    // active ones.
    EXPECT_EQ(globalrows::Number("instance_count"), 1.0);
    // Deactivation does not take the instance out of the id map, so it can still be found here.
    CInstance* second = g_instanceMap.Find(100002);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsDeactivated());
    EXPECT_NE(second->instanceFlags & kInstanceInDeactivatedList, 0u);
}

}  // namespace room_record_test
