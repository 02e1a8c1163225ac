// The platform module's built-ins as a started game meets them: a wadgen data file run by the
// real program entry, whose compiled Create handler calls hash, base64 and stub built-ins through
// the ids bound at start-up.
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform_builtins_game_test
{

using namespace runner;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

// The ids in these slots start at 0 and are filled in by name when the game starts, so a slot is
// usable only inside a running game.
NameIdSlot g_md5{"md5_string_utf8", 0};
NameIdSlot g_sha1Unicode{"sha1_string_unicode", 0};
NameIdSlot g_base64{"base64_encode", 0};
NameIdSlot g_xbox{"xboxlive_fire_event", 0};
NameIdSlot g_achievement{"achievement_post", 0};
NameIdSlot g_codeCompiled{"code_is_compiled", 0};
NameIdSlot g_legacyTimer{"Vesk_GetTimer", 0};
NameIdSlot g_osInfo{"os_get_info", 0};
NameIdSlot g_findValue{"ds_map_find_value", 0};
// The list ends with a null pointer, which has to stay last when a slot is added.
NameIdSlot* g_builtinSlots[] = {&g_md5,         &g_sha1Unicode,  &g_base64,      &g_xbox,
                                &g_achievement, &g_codeCompiled, &g_legacyTimer, &g_osInfo,
                                &g_findValue,   nullptr};

// Filled by the Create handler and compared as a whole after the run, so the order of the calls
// there is the order of the expected list.
std::vector<std::string> g_seen;

// Takes over the arguments: they are freed after the call, so callers can pass freshly made values
// and forget them.
std::string Text(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    // Reals are cut to whole numbers, so -1 reads as "-1"; a result that is neither string nor
    // real reads as "other".
    std::string text = GetValueKind(&result) == kKindString ? GetValueString(&result)
                       : GetValueKind(&result) == kKindReal ? std::to_string(int(result.real))
                                                            : "other";
    // Freed only now, because the text had to be copied out of the result first.
    FreeValue(&result);
    return text;
}

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    g_seen.push_back(Text(g_md5, self, {StringValue("abc")}));
    g_seen.push_back(Text(g_sha1Unicode, self, {StringValue("ab")}));
    g_seen.push_back(Text(g_base64, self, {StringValue("abc")}));
    g_seen.push_back(Text(g_xbox, self, {Real(1), Real(2)}));
    g_seen.push_back(Text(g_achievement, self, {StringValue("a"), Real(2)}));
    g_seen.push_back(Text(g_codeCompiled, self, {}));
    // The timer's value differs from run to run, so only whether it is something other than "0" is
    // noted.
    g_seen.push_back(Text(g_legacyTimer, self, {}) != "0" ? "timer" : "no timer");
    // The map names the graphics adapter the game draws with (the GL renderer).
    const std::string map = Text(g_osInfo, self, {});
    const std::string adapter =
        Text(g_findValue, self, {Real(std::stod(map)), StringValue("video_adapter_description")});
    // The adapter's name depends on the machine, so the log keeps just the fact that a non-empty
    // text or number came back.
    g_seen.push_back(adapter.empty() || adapter == "other" ? "no adapter" : "adapter");
}

// Asks for the end of the game in the first step; the Create handler has done all the work by
// then.
void OnStep(VKObjectBase*, VKObjectBase*)
{
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_rowSlots[2] = {{"kfl_plat_Create", 100000}, {"kfl_plat_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_plat_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_plat_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
};

// codeCount has to match the number of entries in g_rows.
void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

TEST(PlatformBuiltinsGame, DigestsBase64AndStubsAnswerInAStartedGame)
{
    // The game runs inside the test process and these are globals, so they are reset before the
    // run and again after it.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();

    const wadgen::Bytes bytes = runtest::CreateAndStepGame("platgame", g_rows);
    ASSERT_FALSE(bytes.empty());
    std::string debug;
    const int code = runtest::RunGameFileWithDebugLog(bytes, &FillTable, &debug);

    EXPECT_EQ(code, 0) << debug;
    // Entry by entry in call order: the MD5 of "abc", the SHA-1 result, "abc" in base64, -1 and 0
    // from the two stubs, 1 for compiled code, then the two machine-dependent answers as words.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"900150983cd24fb0d6963f7d28e17f72",
                                                "5b4085401e259f3918fb1701d3d9399c2c8cce73", "YWJj",
                                                "-1", "0", "1", "timer", "adapter"}));
    EXPECT_NE(debug.find("InitPushFunctions...Vesk.."), std::string::npos) << debug;

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

}  // namespace platform_builtins_game_test
