// Secure map files in a running game: a wadgen data file started as `runner -game FILE` with a
// runner options file beside it; its Create event saves a map with ds_map_secure_save and a
// later step loads it back with ds_map_secure_load, by the ids the loader bound. The file lands
// in the save folder behind the signature of this machine under the options file's mixing text.
#include "Entry/TempFolder.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_DS_Secure.h"
#include "Platform/OsQueries.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace secure_map_game_test
{

using namespace runner;
namespace fs = std::filesystem;

namespace
{

// The ids start at 0 and calls go through these slots, so the loader has to bind them by name
// before an event runs.
NameIdSlot g_mapCreate{"ds_map_create", 0};
NameIdSlot g_mapAdd{"ds_map_add", 0};
NameIdSlot g_mapFindValue{"ds_map_find_value", 0};
NameIdSlot g_secureSave{"ds_map_secure_save", 0};
NameIdSlot g_secureLoad{"ds_map_secure_load", 0};
// The table takes this list without a count, so the null pointer at the end marks where it stops.
NameIdSlot* g_builtinSlots[] = {&g_mapCreate,  &g_mapAdd,     &g_mapFindValue,
                                &g_secureSave, &g_secureLoad, nullptr};

// Event handlers have a fixed signature and return nothing, so they leave their findings here in
// call order for the test to compare after the run.
std::vector<std::string> g_seen;
int g_steps = 0;
// Carries the map's id from the Create event to the later step.
double g_saved = -1;

using runner::test::StringValue;

// Calls the built-in bound in slot; the arguments are released, the result described.
std::string Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    for (RValue& arg : args)
    {
        // The arguments were passed by value and belong to this function, so it frees them once
        // the call is done with them.
        FreeValue(&arg);
    }
    // The text is copied out before the result is freed. Numbers are cut to whole ones, so 7 reads
    // "7" and a failed load reads "-1".
    std::string text = GetValueKind(&result) == kKindString
                           ? std::string(GetValueString(&result))
                           : std::to_string(static_cast<int>(result.real));
    FreeValue(&result);
    return text;
}

using runner::test::Real;

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    g_saved = std::stod(Call(g_mapCreate, self, {}));
    Call(g_mapAdd, self, {Real(g_saved), StringValue("level"), Real(7)});
    Call(g_mapAdd, self, {Real(g_saved), StringValue("hero"), StringValue("ada")});
    g_seen.push_back(Call(g_secureSave, self, {Real(g_saved), StringValue("slot1.sav")}));
}

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    // Acts exactly once, on the second step, so at least one whole step lies between the save and
    // the load.
    if (++g_steps == 2)
    {
        const std::string loaded = Call(g_secureLoad, self, {StringValue("slot1.sav")});
        // The saved map has not been destroyed, so a load that gave back its id would be seen
        // here.
        g_seen.push_back(std::stod(loaded) != g_saved ? "new map" : "same map");
        g_seen.push_back(
            Call(g_mapFindValue, self, {Real(std::stod(loaded)), StringValue("level")}));
        g_seen.push_back(
            Call(g_mapFindValue, self, {Real(std::stod(loaded)), StringValue("hero")}));
        g_seen.push_back(Call(g_secureLoad, self, {StringValue("missing.sav")}));
        // Asks for the end of the game; nothing else in these events stops the run.
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

NameIdSlot g_rowSlots[2] = {{"kfl_secure_Create", 100000}, {"kfl_secure_Step", 100001}};
// The same rows build the data file and fill the function table, so the code names in the file and
// the functions behind them agree.
GameFunctionRow g_rows[2] = {
    {"kfl_secure_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_secure_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
};

void FillTable(GameFunctionTable& table)
{
    // Must match the length of g_rows, which is passed as a bare pointer.
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

TEST(SecureMapGame, AMapSavedByOneEventLoadsInALaterStepBehindTheOptionsMixing)
{
    entrytest::TempFolder data;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv; later
    // it is only compared with null.
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", data.str().c_str(), 1);
    // The save path, hooks, pending room and recorders are process-wide, so whatever an earlier
    // test left is cleared before the game starts.
    ClearSavePrePend();
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();
    g_steps = 0;

    // The game's name given here is also the folder under the data folder where the save is looked
    // for below.
    const wadgen::Bytes bytes = runtest::CreateAndStepGame("securegame", g_rows);
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "secure.win", &FillTable, &printed,
                                          "[DEFAULT]\nSecureMapMixing=per game text\n");
    EXPECT_EQ(code, 0) << printed;
    // In order: the save's answer, the handle comparison, the two values read back, and the load
    // of a missing file.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"0", "new map", "7", "ada", "-1"}));

    const std::string file = entrytest::ReadFile(data.path() / "securegame" / "slot1.sav");
    ASSERT_GT(file.size(), kSecureSignatureLength);
    EXPECT_EQ(file.substr(0, kSecureSignatureLength),
              DS_SecureSignatureFor(GetMachineGuid(), "per game text"));
    // Without this check the test would also pass if the mixing text had no effect on the
    // signature.
    EXPECT_NE(file.substr(0, kSecureSignatureLength),
              DS_SecureSignatureFor(GetMachineGuid(), kSecureMapDefaultMixing));
    int32_t used = 0;
    // The events destroy neither the saved map nor the loaded one, so a count of zero means that
    // the shutdown released both.
    EXPECT_EQ(DS_CountMaps(&used), 0) << "freed at shutdown";

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    ClearSavePrePend();
    // Puts the default back so that later tests do not sign with this game's text.
    DS_SetSecureMixing(kSecureMapDefaultMixing);
    // Unset and empty are different states for the environment, so a variable that was missing is
    // removed again and not set to "".
    if (oldXdg != nullptr)
    {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    else
    {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace secure_map_game_test
