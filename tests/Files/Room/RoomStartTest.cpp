// Room start, room end and game start over a game loaded through the real loader: recorded
// handler calls pin the order of creation events, creation code, Game Start and Room Start.
#include "../Run/LoaderTestSupport.h"
#include "Entry/RuntimeBinder.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VariableNames.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/InstanceSelection.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Script/Script_Main.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/Code.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace room_start_test
{

using namespace loadertest;
using namespace runner;

namespace
{

// Plays a two-room game through start, room switches and end, and compares the handler calls with
// exact lists. SetUp loads the game from RoomGame but does not start it, so a test can first set
// the globals that make a handler ask for another room. Handlers append to g_calls, and TakeCalls
// returns and empties that log, so each comparison covers only the steps since the last one.
// Beside the log, the tests check the id map, the room store, the carried instances and the
// per-object instance counts, which show what was kept, moved or deleted.
std::vector<std::string> g_calls;
// A room index of 0 or more makes the matching handler write it to g_pendingRoom; -1 means no
// request.
int32_t g_gotoFromGameStart = -1;
int32_t g_gotoFromRoomEnd = -1;

void Record(const char* what, VKObjectBase* self)
{
    g_calls.push_back(std::string(what) + " " + std::to_string(InstanceOf(self)->id));
}

NameIdSlot g_slots[12] = {
    {"kfl_a_PreCreate", 100000}, {"kfl_a_Create", 100001},     {"kfl_a_GameStart", 100002},
    {"kfl_a_RoomStart", 100003}, {"kfl_a_RoomEnd", 100004},    {"kfl_p_Create", 100005},
    {"kfl_p_RoomStart", 100006}, {"kfl_inst_PreCode", 100007}, {"kfl_inst_Code", 100008},
    {"kfl_room_Code", 100009},   {"kfl_a_GameEnd", 100010},    {"kfl_p_CleanUp", 100011}};
// The position of a row is the code index used in RoomGame: 0 to 4 and 10 are events of obj_a, 5,
// 6 and 11 are events of obj_p, 7 and 8 are the code of one placed instance, and 9 is the room's
// creation code. Moving a row means changing those numbers too.
GameFunctionRow g_rows[12] = {
    {"kfl_a_PreCreate",
     AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) { Record("precreate", s); }), &g_slots[0]},
    {"kfl_a_Create", AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) { Record("create", s); }),
     &g_slots[1]},
    {"kfl_a_GameStart", AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) {
         Record("gamestart", s);
         if (g_gotoFromGameStart >= 0)
         {
             g_pendingRoom = g_gotoFromGameStart;
         }
     }),
     &g_slots[2]},
    {"kfl_a_RoomStart",
     AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) { Record("roomstart", s); }), &g_slots[3]},
    {"kfl_a_RoomEnd", AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) {
         Record("roomend", s);
         if (g_gotoFromRoomEnd >= 0)
         {
             g_pendingRoom = g_gotoFromRoomEnd;
         }
     }),
     &g_slots[4]},
    {"kfl_p_Create", AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) { Record("pcreate", s); }),
     &g_slots[5]},
    {"kfl_p_RoomStart",
     AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) { Record("proomstart", s); }), &g_slots[6]},
    {"kfl_inst_PreCode",
     AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) { Record("precode", s); }), &g_slots[7]},
    {"kfl_inst_Code", AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) { Record("code", s); }),
     &g_slots[8]},
    {"kfl_room_Code", AsGameFunction(+[](VKObjectBase* s, VKObjectBase* o) {
         // Creation code runs outside the normal events, so the entry also holds the current
         // event. For example, "roomcode 0 self -2 -1 -1" means instance id 0, self and other the
         // same object, type -2, number -1 and owner -1.
         g_calls.push_back("roomcode " + std::to_string(InstanceOf(s)->id) +
                           (s == o ? " self " : " other ") + std::to_string(CurrentEvent().type) +
                           " " + std::to_string(CurrentEvent().number) + " " +
                           std::to_string(CurrentEvent().owner));
     }),
     &g_slots[9]},
    {"kfl_a_GameEnd", AsGameFunction(+[](VKObjectBase* s, VKObjectBase*) { Record("gameend", s); }),
     &g_slots[10]},
    {"kfl_p_CleanUp", AsGameFunction(+[](VKObjectBase* s, VKObjectBase* o) {
         Record(s == o ? "pcleanup self" : "pcleanup other", s);
     }),
     &g_slots[11]},
};

// obj_a (PreCreate, Create, Game Start, Room Start, Room End); obj_p, persistent (Create,
// Room Start). room_second (index 0, persistent) holds one obj_a; room_first (index 1, first
// in the order) holds an obj_a with pre-creation and creation code and an obj_p, and has
// creation code.
wadgen::Bytes RoomGame()
{
    constexpr uint8_t kFormat = 17;
    return Build([&](wadgen::DataFile& f) {
        wadgen::GameHeader header = Header(kFormat);
        // The order starts with index 1, so a start that simply took room 0 would fail the tests.
        header.roomOrder = {1, 0};
        wadgen::addGameHeader(f, header);
        AddHandlerCode(f, g_rows, kFormat);
        wadgen::ObjectType a;
        a.name = "obj_a";
        a.events = {{kEventPreCreate, 0, 0},           {kEventCreate, 0, 1},
                    {kEventOther, kOtherGameStart, 2}, {kEventOther, kOtherRoomStart, 3},
                    {kEventOther, kOtherRoomEnd, 4},   {kEventOther, kOtherGameEnd, 10}};
        wadgen::ObjectType p;
        p.name = "obj_p";
        // Persistence makes obj_p travel between rooms, while each obj_a stays with the room that
        // placed it.
        p.persistent = true;
        p.events = {
            {kEventCreate, 0, 5}, {kEventOther, kOtherRoomStart, 6}, {kEventCleanUp, 0, 11}};
        wadgen::addObjectsChunk(f, {a, p}, kFormat);

        wadgen::Room second;
        second.name = "room_second";
        // This room is kept in the store when left; room_first is not, and is built anew at each
        // visit.
        second.persistent = true;
        wadgen::RoomInstance a3;
        a3.objectIndex = 0;
        a3.id = 100003;
        second.instances = {a3};
        wadgen::Room first;
        first.name = "room_first";
        first.creationCode = 9;
        wadgen::RoomInstance a1;
        a1.objectIndex = 0;
        a1.id = 100001;
        a1.x = 5;
        a1.preCreationCode = 7;
        a1.creationCode = 8;
        // The top byte is the alpha and the low three bytes are the blend colour: 0x80 gives 128 /
        // 255, about 0.502, and 0x123456 is left for the blend.
        a1.colour = 0x80123456;
        wadgen::RoomInstance p2;
        p2.objectIndex = 1;
        p2.id = 100002;
        first.instances = {a1, p2};
        wadgen::addRoomChunk(f, {second, first}, kFormat);
    });
}

class RoomStartTest : public LoadedGameTest
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        // The requests are globals and outlive a fixture, so one left set would change rooms in
        // the next test.
        g_gotoFromGameStart = -1;
        g_gotoFromRoomEnd = -1;
        ResetRunState();
        table.codeCount = 12;
        table.rows = g_rows;
        ASSERT_NO_FATAL_FAILURE(LoadGame(RoomGame()));
    }
    void TearDown() override { UnloadGame(); }

    std::vector<std::string> TakeCalls() { return std::exchange(g_calls, {}); }
};

}  // namespace

TEST_F(RoomStartTest, TheGameStartsInTheFirstRoomOfTheOrderWithEventsInOrder)
{
    StartGame(state.header.roomOrder);
    EXPECT_EQ(g_roomSwitch.currentIndex, 1);
    // Creation finishes for one instance before the next begins: 100001 goes through all four of
    // its steps before 100002 is created. Game Start, the room's creation code and Room Start
    // follow once both exist.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                               "precreate 100001", "precode 100001", "create 100001", "code 100001",
                               "pcreate 100002", "gamestart 100001", "roomcode 0 self -2 -1 -1",
                               "roomstart 100001", "proomstart 100002"}));
    EXPECT_EQ(CurrentEvent().type, 0) << "the current event comes back after the creation code";
    CInstance* placed = g_instanceMap.Find(100001);
    ASSERT_NE(placed, nullptr);
    EXPECT_FLOAT_EQ(placed->x, 5.0f);
    EXPECT_EQ(placed->blend, 0x123456u);
    EXPECT_NEAR(placed->alpha, 128.0f / 255.0f, 1e-6);
    EXPECT_NE(placed->instanceFlags & kInstanceCreated, 0u);
    EXPECT_EQ(g_runningRoom,
              g_roomSwitch.store[static_cast<size_t>(g_roomSwitch.currentIndex)].get());
    EXPECT_EQ(g_runningRoom->active.count, 2);
}

TEST_F(RoomStartTest, PersistentInstancesTravelAndPersistentRoomsComeBackWithoutCreation)
{
    StartGame(state.header.roomOrder);
    TakeCalls();
    // The placed obj_p is given no x, so 55 marks the travelling instance and shows later whether
    // its state survived.
    g_instanceMap.Find(100002)->x = 55.0f;

    SwitchRoom(0);
    // Only obj_a handles Room End. The carried obj_p runs no creation event in the new room, but
    // it does get Room Start, after the instance placed there.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"roomend 100001", "precreate 100003", "create 100003",
                                        "roomstart 100003", "proomstart 100002"}));
    EXPECT_EQ(g_instanceMap.Find(100001), nullptr) << "the first room's instances went with it";
    ASSERT_NE(g_instanceMap.Find(100002), nullptr);
    EXPECT_FLOAT_EQ(g_instanceMap.Find(100002)->x, 55.0f);
    // The two are the placed 100003 and the carried 100002.
    EXPECT_EQ(g_runningRoom->active.count, 2);

    // Back in the first room the placed obj_p has the carried id: it takes the carried state
    // and skips its creation events once.
    SwitchRoom(1);
    // room_first was not kept, so 100001 and the room's creation code run in full again. There is
    // no pcreate entry, because the carried 100002 takes the place of the placed one.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"roomend 100003", "precreate 100001", "precode 100001",
                                        "create 100001", "code 100001", "roomcode 0 self -2 -1 -1",
                                        "roomstart 100001", "proomstart 100002"}));
    EXPECT_EQ(g_instanceMap.Find(100003), nullptr) << "kept by its stored room, out of the map";
    EXPECT_EQ(FindGameObject(1)->instances.Count(), 1) << "one obj_p: the carried one was merged";
    ASSERT_NE(g_instanceMap.Find(100002), nullptr);
    EXPECT_FLOAT_EQ(g_instanceMap.Find(100002)->x, 55.0f);
    // A carried instance that was added beside the placed one, instead of merged with it, would
    // make this 3.
    EXPECT_EQ(g_runningRoom->active.count, 2);

    // The persistent room comes back as it was left: Room Start only.
    SwitchRoom(0);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"roomend 100001", "roomstart 100003",
                                                     "proomstart 100002"}));
    EXPECT_NE(g_instanceMap.Find(100003), nullptr);
    // Only 100003 is left: the second 100001 went with room_first when that room was left again.
    EXPECT_EQ(FindGameObject(0)->instances.Count(), 1);
}

TEST_F(RoomStartTest, AnIndexWithoutARoomLeavesNoCurrentRoom)
{
    StartGame(state.header.roomOrder);
    TakeCalls();
    // The game has rooms 0 and 1 only. The old room still ends, but there is no room to receive
    // the carried obj_p, so it is deleted and the carry list is empty.
    SwitchRoom(7);
    EXPECT_EQ(g_runningRoom, nullptr);
    EXPECT_EQ(g_roomSwitch.carry.size(), 0u);
    EXPECT_EQ(g_instanceMap.Find(100002), nullptr);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"roomend 100001"}));
}

TEST_F(RoomStartTest, ARoomChangeAskedForAtGameStartFollowsOnceTheFirstRoomHasStarted)
{
    // This must be set before StartGame, since the Game Start handler reads it during that call.
    g_gotoFromGameStart = 0;
    StartGame(state.header.roomOrder);
    EXPECT_EQ(g_roomSwitch.currentIndex, 0);
    const std::vector<std::string> calls = TakeCalls();
    // The size check guards both the read of calls[5] and the step of three back from the end.
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[5], "gamestart 100001");
    // The last three entries show that room_second was entered after the request, and that 100003
    // went from Create to Room Start without a Game Start of its own.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"create 100003", "roomstart 100003", "proomstart 100002"}));
}

TEST_F(RoomStartTest, ARoomEndHandlerDoesNotLoseTheSwitchUnderWay)
{
    StartGame(state.header.roomOrder);
    TakeCalls();
    // The handler will ask for room 1 while a switch to room 0 is already pending.
    g_gotoFromRoomEnd = 1;
    g_pendingRoom = 0;
    // EndRoom is called on its own so that g_pendingRoom can be read before a switch uses it up;
    // the value from before the handlers ran must be back.
    EndRoom(false);
    EXPECT_EQ(g_pendingRoom, 0);
}

TEST_F(RoomStartTest, TheGameEndsWithRoomEndGameEndAndCleanUpOfPersistentInstances)
{
    StartGame(state.header.roomOrder);
    TakeCalls();
    FinishGame();
    // obj_p handles neither Room End nor Game End, so its only entry is CleanUp, which runs last
    // and with the instance as both self and other.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"roomend 100001", "gameend 100001",
                                                     "pcleanup self 100002"}));
    EXPECT_EQ(g_runningRoom, nullptr);
    EXPECT_TRUE(g_roomSwitch.store.empty());
    EXPECT_TRUE(g_roomSwitch.carry.empty());
    EXPECT_EQ(g_instanceMap.Count(), 0) << "every instance of the game was deleted";
    EXPECT_EQ(FindGameObject(0)->instances.Count(), 0);
    EXPECT_EQ(FindGameObject(1)->instances.Count(), 0);
}

TEST_F(RoomStartTest, AStoredRoomIsFreedWhenTheGameEnds)
{
    StartGame(state.header.roomOrder);
    // Going to room_second and back leaves its 100003 in the stored room and out of the id map.
    SwitchRoom(0);
    SwitchRoom(1);
    ASSERT_NE(g_roomSwitch.store[0], nullptr) << "the persistent room is kept";
    FinishGame();
    EXPECT_EQ(g_instanceMap.Count(), 0);
    // The map count alone could not show that the stored 100003 was deleted, because it had
    // already left the map. The object's own instance list still counts it, so 0 here covers the
    // stored room too.
    EXPECT_EQ(FindGameObject(0)->instances.Count(), 0);
}

}  // namespace room_start_test
