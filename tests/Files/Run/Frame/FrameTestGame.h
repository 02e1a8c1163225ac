// The test game of the frame tests: a data file from wadgen and a game function table of C++
// event handlers that record what ran.
//
// obj_c (object 0) records its Create, Begin Step, Step, End Step, alarms 0 and 1, Game Start,
// Game End, Room Start and Room End; its Create sets alarm 0 to g_alarmStart and alarm 1 to 0.
// Its keyboard, key press, key release, mouse, Outside Room, Intersect Boundary, Animation End
// and asynchronous handlers record "type number" in g_events. obj_p (object 1,
// persistent) records its Step and Room Start. room_a (index 0, first in the order) holds an
// obj_c (100001) and an obj_p (100002); room_b (index 1) holds an obj_c (100003).
//
// The Begin Step handler asks for room g_gotoRoom in tick g_gotoAtTick; the Step handler ends
// the game (-100) at its g_endAtStep-th call.
#pragma once

#include "Files/Code/CCode.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <string>
#include <vector>

namespace frametest
{

using runner::CInstance;

// Recorder state shared by the event handlers below and the tests. Each entry is a handler's label
// and the id of the instance it ran for, as in "step 100001", so a test compares the order of
// events as plain text.
inline std::vector<std::string> g_calls;
inline std::vector<std::string> g_events;
inline std::vector<int> g_alarmTicks;
// Counted by the test, not by the frame tick. It starts at 0 and goes up, so the -1 of
// g_gotoAtTick matches no tick until a test sets it.
inline int g_tick = 0;
inline int g_alarmStart = 3;
inline int g_gotoAtTick = -1;
inline int32_t g_gotoRoom = -1;
inline int g_endAtStep = -1;
inline int g_steps = 0;

// Puts the settings back as well as the records, so a test sets g_alarmStart or g_endAtStep after
// this call. The alarm start must also be in place before the game starts, because the Create
// handler reads it. runner::g_pendingRoom is not touched here.
inline void ResetRecorder()
{
    g_calls.clear();
    g_events.clear();
    g_alarmTicks.clear();
    g_tick = 0;
    g_alarmStart = 3;
    g_gotoAtTick = -1;
    g_gotoRoom = -1;
    g_endAtStep = -1;
    g_steps = 0;
}

inline void Record(const char* what, runner::VKObjectBase* self)
{
    g_calls.push_back(std::string(what) + " " + std::to_string(runner::InstanceOf(self)->id));
}

// Row i of g_rows points at slot i and repeats its name, so the two tables change together.
inline runner::NameIdSlot g_slots[13] = {
    {"kfl_c_Create", 100000},    {"kfl_c_BeginStep", 100001}, {"kfl_c_Step", 100002},
    {"kfl_c_EndStep", 100003},   {"kfl_c_Alarm0", 100004},    {"kfl_c_Alarm1", 100005},
    {"kfl_c_GameStart", 100006}, {"kfl_c_GameEnd", 100007},   {"kfl_c_RoomStart", 100008},
    {"kfl_c_RoomEnd", 100009},   {"kfl_p_Step", 100010},      {"kfl_c_Key", 100011},
    {"kfl_p_RoomStart", 100012}};

// A row's position is the code index that the object events in FrameGame name as their third
// value: {kEventStep, 2, 3} runs row 3, kfl_c_EndStep. Inserting a row in the middle would shift
// the handlers behind it. The unary plus turns each lambda into a plain function pointer for
// AsGameFunction.
inline runner::GameFunctionRow g_rows[13] = {
    {"kfl_c_Create", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("create", s);
         runner::InstanceOf(s)->alarms[0] = g_alarmStart;
         runner::InstanceOf(s)->alarms[1] = 0;
     }),
     &g_slots[0]},
    {"kfl_c_BeginStep", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("beginstep", s);
         if (g_tick == g_gotoAtTick)
         {
             // This is a request: the change itself is made later in the same tick. Codes below
             // zero pass through the same variable, such as -200 for a restart.
             runner::g_pendingRoom = g_gotoRoom;
         }
     }),
     &g_slots[1]},
    {"kfl_c_Step", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("step", s);
         // Counts Step calls across rooms and restarts. With g_endAtStep at 2 the first call gives
         // 1 and passes, the second gives 2 and asks for the end; the default -1 is not reached by
         // a count going up from 0.
         if (++g_steps == g_endAtStep)
         {
             runner::g_pendingRoom = -100;
         }
     }),
     &g_slots[2]},
    {"kfl_c_EndStep", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("endstep", s);
     }),
     &g_slots[3]},
    {"kfl_c_Alarm0", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("alarm0", s);
         g_alarmTicks.push_back(g_tick);
     }),
     &g_slots[4]},
    {"kfl_c_Alarm1", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("alarm1", s);
     }),
     &g_slots[5]},
    {"kfl_c_GameStart", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("gamestart", s);
     }),
     &g_slots[6]},
    {"kfl_c_GameEnd", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("gameend", s);
     }),
     &g_slots[7]},
    {"kfl_c_RoomStart", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("roomstart", s);
     }),
     &g_slots[8]},
    {"kfl_c_RoomEnd", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("roomend", s);
     }),
     &g_slots[9]},
    {"kfl_p_Step", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("pstep", s);
     }),
     &g_slots[10]},
    {"kfl_c_Key", runner::AsGameFunction(+[](runner::VKObjectBase*, runner::VKObjectBase*) {
         // One handler serves many events, so it records which event is current instead of a
         // label: "5 65" is the keyboard event of key 65. No instance id is written.
         g_events.push_back(std::to_string(runner::CurrentEvent().type) + " " +
                            std::to_string(runner::CurrentEvent().number));
     }),
     &g_slots[11]},
    {"kfl_p_RoomStart", runner::AsGameFunction(+[](runner::VKObjectBase* s, runner::VKObjectBase*) {
         Record("proomstart", s);
     }),
     &g_slots[12]},
};

inline void FillTable(runner::GameFunctionTable& table)
{
    table.codeCount = 13;
    table.rows = g_rows;
}

// Builds the data file in memory. A failed build gives empty bytes, so a caller can test for that
// before loading.
inline wadgen::Bytes FrameGame()
{
    constexpr uint8_t kFormat = 17;
    using namespace runner;
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.majorVersion = 2;
    header.gameName = "frames";
    header.roomOrder = {0, 1};
    header.gameSpeed = 60.0f;
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, g_rows, kFormat);

    wadgen::ObjectType c;
    c.name = "obj_c";
    // Each entry is event type, event number and code index. Number 0 of the keyboard and key
    // press types stands for no key and 1 for any key, next to key 65 itself. Event 65 of
    // kEventOther has a handler so that a test can show it is not delivered; 63 and 64 have none.
    c.events = {{kEventCreate, 0, 0},
                {kEventStep, 1, 1},
                {kEventStep, 0, 2},
                {kEventStep, 2, 3},
                {kEventAlarm, 0, 4},
                {kEventAlarm, 1, 5},
                {kEventOther, kOtherGameStart, 6},
                {kEventOther, kOtherGameEnd, 7},
                {kEventOther, kOtherRoomStart, 8},
                {kEventOther, kOtherRoomEnd, 9},
                {kEventKeyboard, 0, 11},
                {kEventKeyboard, 1, 11},
                {kEventKeyboard, 65, 11},
                {kEventKeyPress, 0, 11},
                {kEventKeyPress, 1, 11},
                {kEventKeyPress, 65, 11},
                {kEventKeyRelease, 65, 11},
                {kEventOther, 0, 11},
                {kEventOther, 7, 11},
                {kEventOther, 1, 11},
                {kEventMouse, 0, 11},
                {kEventMouse, 4, 11},
                {kEventMouse, 7, 11},
                {kEventMouse, 12, 11},
                {kEventMouse, 13, 11},
                {kEventMouse, 50, 11},
                {kEventMouse, 53, 11},
                {kEventMouse, 56, 11},
                {kEventOther, 62, 11},
                {kEventOther, 65, 11}};
    wadgen::ObjectType p;
    p.name = "obj_p";
    p.persistent = true;
    p.events = {{kEventStep, 0, 10}, {kEventOther, kOtherRoomStart, 12}};
    wadgen::addObjectsChunk(f, {c, p}, kFormat);

    wadgen::Room a;
    a.name = "room_a";
    wadgen::RoomInstance c1;
    c1.objectIndex = 0;
    c1.id = 100001;
    wadgen::RoomInstance p2;
    p2.objectIndex = 1;
    p2.id = 100002;
    p2.x = 40;
    a.instances = {c1, p2};
    wadgen::Room b;
    b.name = "room_b";
    wadgen::RoomInstance c3;
    c3.objectIndex = 0;
    c3.id = 100003;
    b.instances = {c3};
    // The order of this list gives the room indices that roomOrder and g_gotoRoom use.
    wadgen::addRoomChunk(f, {a, b}, kFormat);

    const wadgen::Built built = f.build();
    return built.ok() ? built.bytes : wadgen::Bytes{};
}

}  // namespace frametest
