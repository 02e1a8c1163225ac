// Asynchronous buffer saves and loads as game logic meets them: a data file from wadgen started
// by the real program entry; its Create handler saves a buffer asynchronously, its save/load
// event handler (Other 72) loads the file back into another buffer, and the second event reads
// it and ends the game. The file lies in the "default" folder of the game's save area.
#include "Entry/TempFolder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Variable/Variable_Instance.h"
#include "Support/BoundGame.h"
#include "Support/LoadedGameTest.h"
#include "Support/RunGameFile.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace buffer_async_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

// Runs a one-object game through the real program entry and follows one buffer from memory to disk
// and back. The three handlers hand work to each other through these globals: Create starts the
// save, the first event 72 starts the load, and the second reads the text and ends the game. Step
// only bounds the run. The test resets the globals before the game starts and compares what they
// gathered once it has returned.
std::vector<std::string> g_seen;
std::vector<int> g_requests;
std::vector<int> g_answered;
double g_target = -1;
int g_steps = 0;

// Call dispatches on slot.id, and the ids here are just 0. The slots therefore have to go to the
// runner through FillTable, and handlers can use them only once the game is running.
NameIdSlot g_create{"buffer_create", 0};
NameIdSlot g_write{"buffer_write", 0};
NameIdSlot g_read{"buffer_read", 0};
NameIdSlot g_saveAsync{"buffer_save_async", 0};
NameIdSlot g_loadAsync{"buffer_load_async", 0};
NameIdSlot g_findValue{"ds_map_find_value", 0};
// The table takes this list without a count, so the null entry marks its end.
NameIdSlot* g_builtinSlots[] = {&g_create,    &g_write,     &g_read, &g_saveAsync,
                                &g_loadAsync, &g_findValue, nullptr};

// The pointers refer to elements of args, which is complete before the first address is taken and
// does not grow afterwards. Call frees none of the arguments, so a handler frees each string it
// made.
RValue Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    std::vector<RValue*> pointers;
    for (RValue& arg : args)
    {
        pointers.push_back(&arg);
    }
    RValue result{};
    SetUndefined(&result);
    CallBuiltinByIndex(self, self, &result, static_cast<int>(args.size()), slot.id,
                       pointers.data());
    return result;
}

using runner::test::StringValue;

// Reads one number from the map of the event being handled, so it belongs inside a save/load
// handler. The value's kind is not checked, which makes it fit for numeric keys such as id and
// status only.
double Field(VKObjectBase* self, const char* key)
{
    RValue name = StringValue(key);
    RValue v = Call(g_findValue, self, {Real(g_asyncLoadMapId), name});
    FreeValue(&name);
    return v.real;
}

// Writes ten characters and a terminating zero, 11 bytes in a 16-byte buffer, and saves exactly
// those 11 from offset 0. The request id is kept so that the event can be matched to it.
void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    RValue id = Call(g_create, self, {Real(16), Real(kBufferFixed), Real(1)});
    RValue text = StringValue("saved text");
    Call(g_write, self, {id, Real(eBuffer_String), text});
    FreeValue(&text);
    RValue name = StringValue("slot.bin");
    const RValue request = Call(g_saveAsync, self, {id, name, Real(0), Real(11)});
    FreeValue(&name);
    g_requests.push_back(int(request.real));
}

void OnSaveLoad(VKObjectBase* self, VKObjectBase*)
{
    g_answered.push_back(int(Field(self, "id")));
    g_seen.push_back("status " + std::to_string(int(Field(self, "status"))));
    // Both answers arrive in the same handler. A negative g_target means the save has just been
    // answered; creating the buffer makes it non-negative, so the next event takes the reading
    // path below.
    if (g_target < 0)
    {
        // The buffer starts with no bytes, so the loaded text fits only if the load makes it grow.
        g_target = Call(g_create, self, {Real(0), Real(kBufferGrow), Real(1)}).real;
        RValue name = StringValue("slot.bin");
        const RValue request = Call(g_loadAsync, self, {Real(g_target), name, Real(0), Real(-1)});
        FreeValue(&name);
        g_requests.push_back(int(request.real));
        return;
    }
    RValue read = Call(g_read, self, {Real(g_target), Real(eBuffer_String)});
    g_seen.push_back(std::string("read \"") + GetValueString(&read) + "\"");
    FreeValue(&read);
    g_pendingRoom = kPendingRoomGameEnd;
}

void OnStep(VKObjectBase*, VKObjectBase*)
{
    // If an event never came, the game would run forever. Step 301 ends it instead, and the test
    // then fails on the missing entries in g_seen.
    if (++g_steps > 300)
    {
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

NameIdSlot g_rowSlots[3] = {
    {"kfl_asy_Create", 100000}, {"kfl_asy_SaveLoad", 100001}, {"kfl_asy_Step", 100002}};
// The last number of each event in AsyncGame is an index into these rows, so {kEventOther, 72, 1}
// runs OnSaveLoad. Reordering the rows means changing those indices and codeCount with them.
GameFunctionRow g_rows[3] = {
    {"kfl_asy_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_asy_SaveLoad", AsGameFunction(OnSaveLoad), &g_rowSlots[1]},
    {"kfl_asy_Step", AsGameFunction(OnStep), &g_rowSlots[2]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 3;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

wadgen::Bytes AsyncGame()
{
    return runtest::OneObjectGame("asyncsaves", g_rows,
                                  {{kEventCreate, 0, 0}, {kEventOther, 72, 1}, {kEventStep, 0, 2}});
}

}  // namespace

TEST(BufferAsyncGame, ASaveAndALoadAnswerInTheSaveLoadEvent)
{
    entrytest::TempFolder data;
    std::string savedXdg;
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("XDG_DATA_HOME"))
    {
        savedXdg = old;
    }
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    // Hooks and the pending room are global to the test process, so they are put back before the
    // run and again after it.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();
    g_requests.clear();
    g_answered.clear();
    g_target = -1;
    g_steps = 0;

    std::string printed;
    const int code = runtest::RunGameFile(AsyncGame(), "asyncsaves.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    const std::vector<std::string> expected = {"status 1", "status 1", "read \"saved text\""};
    EXPECT_EQ(g_seen, expected);
    ASSERT_EQ(g_requests.size(), 2u);
    // The load follows the save; the audio system's start-up event may take an id between.
    EXPECT_GT(g_requests[1], g_requests[0]);
    EXPECT_EQ(g_answered, g_requests) << "each event names its request";
    std::ifstream in(data.path() / "asyncsaves" / "default" / "slot.bin", std::ios::binary);
    // The length 11 takes in the literal's terminating zero, which buffer_write stored as part of
    // the string.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("saved text", 11));

    if (savedXdg.empty())
    {
        ::unsetenv("XDG_DATA_HOME");
    }
    else
    {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

}  // namespace buffer_async_game_test
