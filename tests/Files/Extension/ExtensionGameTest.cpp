// Extension packages as a game meets them: a data file from wadgen declares the test library's
// functions in its "EXTN" chunk, the real program entry starts it from a folder that holds the
// library, and the game's code calls the functions by the ids the loader bound to their names.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Script/Script_Main.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"
#include "wadgen/ChunkExtn.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace extension_game_test
{

using namespace runner;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

std::vector<std::string> g_seen;

NameIdSlot g_sum5{"sum5", 0};
NameIdSlot g_greet{"greet", 0};
NameIdSlot g_none{"none", 0};
NameIdSlot g_mixed{"mixed", 0};
NameIdSlot g_reserved{"reserved", 0};
NameIdSlot g_report{"report", 0};
NameIdSlot g_lastText{"last_text", 0};
NameIdSlot* g_builtinSlots[] = {&g_sum5,     &g_greet,  &g_none,     &g_mixed,
                                &g_reserved, &g_report, &g_lastText, nullptr};

std::string Describe(RValue v)
{
    std::string text;
    if (GetValueKind(&v) == kKindReal)
    {
        std::ostringstream out;
        out << v.real;
        text = out.str();
    }
    else if (GetValueKind(&v) == kKindString)
    {
        text = std::string("\"") + GetValueString(&v) + "\"";
    }
    else
    {
        text = "kind " + std::to_string(GetValueKind(&v));
    }
    FreeValue(&v);
    return text;
}

std::string Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    return Describe(result);
}

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    // What the options file's pre-graphics call handed the library.
    g_seen.push_back(Call(g_lastText, self, {}));
    g_seen.push_back(Call(g_sum5, self, {Real(1), Real(2), Real(3), Real(4), Real(5)}));
    g_seen.push_back(Call(g_sum5, self, {Real(1), Real(2)}));  // wrong count: no call
    g_seen.push_back(Call(g_greet, self, {StringValue("ann"), Real(2)}));
    g_seen.push_back(Call(g_none, self, {}));
    g_seen.push_back(Call(g_mixed, self, {StringValue("ab"), StringValue("c"), Real(3), Real(4)}));
    g_seen.push_back(Call(g_reserved, self, {}));
    g_seen.push_back(Call(g_report, self, {}));
}

void OnStep(VKObjectBase*, VKObjectBase*)
{
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_rowSlots[2] = {{"kfl_ext_Create", 100000}, {"kfl_ext_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_ext_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_ext_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

wadgen::ExtensionFunctionData Declared(const char* name, int32_t id, const char* external,
                                       std::vector<int32_t> types, int32_t result = 2)
{
    wadgen::ExtensionFunctionData f;
    f.name = name;
    f.id = id;
    f.externalName = external;
    f.argTypes = std::move(types);
    f.resultType = result;
    return f;
}

void AddPackages(wadgen::DataFile& f)
{
    wadgen::ExtensionFileData lib;
    lib.fileName = "testext.so";
    lib.initName = "started";
    lib.finalName = "finished";
    lib.functions = {Declared("sum5", 1, "ext_sum5", {2, 2, 2, 2, 2}),
                     Declared("greet", 2, "ext_greet", {1, 2}, 1),
                     Declared("none", 3, "ext_null", {}, 1),
                     Declared("mixed", 4, "ext_mixed", {1, 1, 2, 2}),
                     Declared("report", 6, "ext_report", {}, 1),
                     Declared("last_text", 9, "ext_last_text", {}, 1),
                     Declared("started", 7, "ext_started", {}),
                     Declared("finished", 8, "ext_finished", {})};
    wadgen::ExtensionFileData reservedLib;
    reservedLib.fileName = "testext.so";
    reservedLib.functions = {Declared("reserved", 5, "ext_calls", {})};
    wadgen::ExtensionPackageData package;
    package.name = "pkg";
    package.files = {lib};
    wadgen::ExtensionPackageData reserved;
    reserved.name = "VeskGames";
    reserved.files = {reservedLib};
    wadgen::addExtensionChunk(f, {package, reserved});
}

std::string LibraryBytes()
{
    std::ifstream in(TEST_EXTENSION_PATH, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

TEST(ExtensionGame, GameCodeCallsTheDeclaredFunctions)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();
    const wadgen::Bytes bytes = runtest::OneObjectGame(
        "ext", g_rows, {{kEventCreate, 0, 0}, {kEventStep, 0, 1}}, AddPackages);
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const char* options = "[Ext]\nPreGraphicsInitFile=testext.so\nPreGraphicsInitArg=early\n";
    const int code = runtest::RunGameFile(bytes, "ext.win", &FillTable, &printed, options,
                                          {{"testext.so", LibraryBytes()}});
    EXPECT_EQ(code, 0) << printed;
    EXPECT_EQ(g_sum5.id, kExtensionIdBase + 1);
    EXPECT_EQ(g_reserved.id, kExtensionIdBase + 5);
    const std::vector<std::string> expected = {
        "\"early\"",
        "54321",
        "0",
        "\"ann x2\"",
        "\"\"",
        "2134",
        "kind 5",
        // The initialiser's calls back into the runner: a buffer written and read back, and
        // base64 with just enough room and with one byte less.
        "\"size=712 null31=1 write=5 read=1:5:hello b64=1:aGVs short=0\"",
    };
    EXPECT_EQ(g_seen, expected) << printed;
    // The initialisation function ran before the first room, the finalisation one at the end.
    const size_t started = printed.find("extension started\n");
    const size_t entering = printed.find("Entering main loop.");
    const size_t finished = printed.find("extension finished\n");
    ASSERT_NE(started, std::string::npos) << printed;
    ASSERT_NE(finished, std::string::npos) << printed;
    EXPECT_LT(started, finished);
    EXPECT_LT(entering, finished);
}

}  // namespace extension_game_test
