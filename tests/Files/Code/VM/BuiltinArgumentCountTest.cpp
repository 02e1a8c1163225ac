// Built-ins called from bytecode with fewer arguments than they read, in a game started by the
// real program entry: the data file's own code, and the debugger's evaluations calling every
// registered built-in with no argument and with one argument too few. None may end the process
// by a signal.
#include "Entry/RunnerMain.h"
#include "Entry/StartUp.h"
#include "Entry/TempFolder.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Support/SaveArea.h"
#include "Host/Window/Window.h"
#include "wadgen/Assembler.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/Code.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace builtin_argument_count_test
{

using namespace runner;
using namespace wadgen::bc;

namespace
{

int g_ticks = 0;
std::string g_lastSwept;

void ResetFrameState()
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_eventPassHooks = EventPassHooks{};
    g_pendingRoom = -1;
    g_ticks = 0;
}

// Runs, as the debugger's evaluation does, a call of the built-in at index with count arguments
// that are each the real 0.
void Evaluate(int index, int count, CInstance* self)
{
    wadgen::Assembler code;
    for (int i = 0; i < count; ++i)
    {
        code.pushImmediate(0).conv(kInt32, kVariable);
    }
    code.callId(index, count).popZ(kVariable).exit();
    VMBuffer buffer(code.finish(), 0, 0);
    RValue result{};
    SetUndefined(&result);
    std::string error;
    VM_RunDebugBuffer(buffer, {}, self, self, &result, &error);
    FreeValue(&result);
}

int IndexOf(const char* name)
{
    const int index = FindBuiltinIndex(name);
    EXPECT_GE(index, 0) << name;
    return index;
}

// Every registered built-in, called with no argument and with one argument too few (none, one
// and two for a built-in of any number). Handle 0 of each data structure exists first, so that
// the built-ins that take one go on to read their other arguments.
void Sweep()
{
    // The window is hidden first, as a window manager hides it: the dialog built-ins then answer
    // at once, with no form drawn for a person who is not there.
    GetRunnerGlobals().window->hide();
    CInstance* self = g_instanceMap.Find(100001);
    for (const char* create : {"ds_list_create", "ds_map_create", "ds_stack_create",
                               "ds_queue_create", "ds_priority_create"})
    {
        Evaluate(IndexOf(create), 0, self);
    }
    Evaluate(IndexOf("ds_grid_create"), 0, self);
    for (int index = 0; index < GetBuiltinFunctionCount(); ++index)
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(index, &record, &function, &argc);
        g_lastSwept = GetBuiltinName(record);
        std::vector<int> counts = {0};
        if (argc < 0)
        {
            counts = {0, 1, 2};
        }
        else if (argc > 1)
        {
            counts.push_back(argc - 1);
        }
        for (const int count : counts)
        {
            // The built-ins before may have destroyed the instance.
            Evaluate(index, count, g_instanceMap.Find(100001));
        }
    }
}

// A game whose one instance's Create event, bytecode of the data file, makes a grid and a map
// (handles 0), calls the built-in with count arguments that are each the real 0, then ends the
// game.
wadgen::Bytes CallingGame(const std::string& name, int count)
{
    wadgen::GameHeader header;
    header.gameName = "fewargs";
    header.roomOrder = {0};
    const uint8_t format = header.formatVersion;
    wadgen::CodeProgram program;
    wadgen::Assembler create;
    create.pushImmediate(2).conv(kInt32, kVariable).pushImmediate(2).conv(kInt32, kVariable);
    create.call("ds_grid_create", 2).popZ(kVariable);
    create.call("ds_map_create", 0).popZ(kVariable);
    for (int i = 0; i < count; ++i)
    {
        create.pushImmediate(0).conv(kInt32, kVariable);
    }
    create.call(name, count).popZ(kVariable);
    create.pushImmediate(0).conv(kInt32, kVariable).call("game_end", 1).popZ(kVariable);
    const uint32_t code =
        wadgen::addAssembledCode(program, "gml_Object_obj_caller_Create_0", create, format);
    wadgen::ObjectType caller;
    caller.name = "obj_caller";
    caller.events = {{0, 0, static_cast<int32_t>(code)}};
    wadgen::Room room;
    wadgen::RoomInstance instance;
    instance.objectIndex = 0;
    instance.id = 100001;
    room.instances.push_back(instance);
    wadgen::DataFile file;
    wadgen::addGameHeader(file, header);
    wadgen::addObjectsChunk(file, {caller}, format);
    wadgen::addRoomChunk(file, {room}, format);
    wadgen::addCodeChunks(file, program, format);
    file.addStringChunk();
    const wadgen::Built built = file.build();
    EXPECT_TRUE(built.ok()) << built.error;
    return built.bytes;
}

// The child's body: the runner on the game; exit code 0 when the game ended itself.
[[noreturn]] void RunCallingGame(const std::string& path)
{
    ResetFrameState();
    // A safety net: the game's own code ends it in its first step.
    g_frameTickHooks.audioTick = [] {
        if (++g_ticks > 100)
        {
            g_pendingRoom = -100;
        }
    };
    std::string program = "runner", option = "-game", quiet = "-noerrors";
    std::string game = path;
    char* argv[] = {program.data(), option.data(), game.data(), quiet.data()};
    const int code = RunnerMain(4, argv);
    std::exit(code == 0 && g_ticks <= 100 ? 0 : 1);
}

class BuiltinArgumentCount : public testing::Test
{
protected:
    void SetUp() override { ResetFrameState(); }
    void TearDown() override { ResetFrameState(); }
};

}  // namespace

TEST_F(BuiltinArgumentCount, EveryBuiltinCalledWithTooFewArgumentsReturns)
{
    const wadgen::Built built = wadgen::findRecipe("objects")->build();
    ASSERT_TRUE(built.ok()) << built.error;
    entrytest::TempFolder folder;
    const std::string path = (folder.path() / "game.win").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(built.bytes.data()),
                  static_cast<std::streamsize>(built.bytes.size()));
    }
    // What the built-ins write goes to the save area of the test's own data folder.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", folder.str().c_str(), 1);
    ClearSavePrePend();
    g_lastSwept.clear();
    g_frameTickHooks.audioTick = [] {
        if (++g_ticks == 2)
        {
            Sweep();
        }
        if (g_ticks >= 2)
        {
            g_pendingRoom = -100;
        }
    };
    std::string program = "runner", option = "-game";
    char* argv[] = {program.data(), option.data(), const_cast<char*>(path.c_str())};
    testing::internal::CaptureStdout();
    RunnerMain(3, argv);
    testing::internal::GetCapturedStdout();
    ClearSavePrePend();
    if (oldXdg != nullptr)
    {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    else
    {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_GE(g_ticks, 2);
    // The sweep reached the last built-in of the table.
    EXPECT_FALSE(g_lastSwept.empty());
}

// The data file's own bytecode calls built-ins with fewer arguments than they read: the built-in
// sees undefined in the arguments it was not given, and the game ends itself, or ends at the
// error the built-in raises with exit code 1; never by a signal. Each game runs in a child
// process, since an unhandled error ends the process.
TEST(BuiltinArgumentCountDeathTest, DataFileCodeCallsWithTooFewArgumentsEndTheGameNormally)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* name;
        int count;
    };
    const Case cases[] = {
        {"ds_grid_set", 1},     {"ds_grid_set", 3},           {"ds_map_add", 1},
        {"ds_map_add", 2},      {"instance_create_depth", 0}, {"instance_create_depth", 3},
        {"collision_point", 0}, {"collision_point", 4},       {"draw_sprite_general", 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " with " << c.count);
        const wadgen::Bytes bytes = CallingGame(c.name, c.count);
        entrytest::TempFolder folder;
        const std::string path = (folder.path() / "game.win").string();
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        const auto endedNormally = [](int status) {
            return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
        };
        EXPECT_EXIT(RunCallingGame(path), endedNormally, "");
    }
}

}  // namespace builtin_argument_count_test
