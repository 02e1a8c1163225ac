// Saved games as a player meets them: a data file from wadgen started by the real program entry,
// whose Step handler saves the game with game_save, changes it, loads it back with game_load and
// reads the restored state in the next frame; then saves into a buffer, cuts the buffer short
// and loads that, which must leave the running game alone.
#include "Entry/TempFolder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Support/SaveArea.h"
#include "Files/Variable/GameGlobals.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace game_save_game_test
{

using namespace runner;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

NameIdSlot g_createDepth{"instance_create_depth", 0};
NameIdSlot g_exists{"instance_exists", 0};
NameIdSlot g_number{"instance_number", 0};
NameIdSlot g_destroy{"instance_destroy", 0};
NameIdSlot g_layerCreate{"layer_create", 0};
NameIdSlot g_layerDestroy{"layer_destroy", 0};
NameIdSlot g_layerGetId{"layer_get_id", 0};
NameIdSlot g_cameraCreateView{"camera_create_view", 0};
NameIdSlot g_cameraDestroy{"camera_destroy", 0};
NameIdSlot g_gameSave{"game_save", 0};
NameIdSlot g_gameLoad{"game_load", 0};
NameIdSlot g_gameSaveBuffer{"game_save_buffer", 0};
NameIdSlot g_gameLoadBuffer{"game_load_buffer", 0};
NameIdSlot g_bufferCreate{"buffer_create", 0};
NameIdSlot g_bufferTell{"buffer_tell", 0};
NameIdSlot g_bufferResize{"buffer_resize", 0};
NameIdSlot* g_builtinSlots[] = {&g_createDepth,
                                &g_exists,
                                &g_number,
                                &g_destroy,
                                &g_layerCreate,
                                &g_layerDestroy,
                                &g_layerGetId,
                                &g_cameraCreateView,
                                &g_cameraDestroy,
                                &g_gameSave,
                                &g_gameLoad,
                                &g_gameSaveBuffer,
                                &g_gameLoadBuffer,
                                &g_bufferCreate,
                                &g_bufferTell,
                                &g_bufferResize,
                                nullptr};

double Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    const double number = GetValueKind(&result) == kKindReal ? result.real : -1000;
    FreeValue(&result);
    return number;
}

// What the frames saw, compared whole at the end.
struct Seen
{
    int frame = 0;
    double created = -1;
    double layer = -1;
    double camera = -1;
    std::vector<double> restored;  // frame 2: the state read back after game_load
    std::vector<double> refused;   // frame 3: the state after the cut buffer's load
    double newId = -1;
    int32_t buffersBeforeSave = -1;  // buffers an earlier test of the program may have left
    int32_t buffersAfterLoad = -1;
};
Seen g_seen;

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    auto* me = static_cast<CInstance*>(self);
    if (me->id != 100001)
    {
        return;
    }
    ++g_seen.frame;
    if (g_seen.frame == 1)
    {
        g_seen.buffersBeforeSave = Buffer_CountUsed(nullptr);
        g_seen.created = Call(g_createDepth, self, {Real(50), Real(60), Real(0), Real(0)});
        g_instanceMap.Find(static_cast<int32_t>(g_seen.created))->x = 52.5f;
        g_seen.layer = Call(g_layerCreate, self, {Real(100), StringValue("saved_layer")});
        g_seen.camera =
            Call(g_cameraCreateView, self, {Real(10.75), Real(20), Real(320), Real(240)});
        g_gameGlobals.score = 7;
        Call(g_gameSave, self, {StringValue("slot.sav")});

        // Everything saved changes before the load is applied.
        g_gameGlobals.score = 99;
        Call(g_destroy, self, {Real(g_seen.created)});
        Call(g_layerDestroy, self, {Real(g_seen.layer)});
        Call(g_cameraDestroy, self, {Real(g_seen.camera)});
        Call(g_createDepth, self, {Real(5), Real(5), Real(0), Real(0)});
        Call(g_gameLoad, self, {StringValue("slot.sav")});
        // A second load in the same step is ignored and leaves no buffer behind.
        Call(g_gameLoad, self, {StringValue("slot.sav")});
        return;
    }
    if (g_seen.frame == 2)
    {
        const CInstance* created = g_instanceMap.Find(static_cast<int32_t>(g_seen.created));
        const CViewCamera* camera = g_CM().GetCamera(static_cast<int32_t>(g_seen.camera));
        g_seen.restored = {
            static_cast<double>(g_gameGlobals.score),
            Call(g_exists, self, {Real(g_seen.created)}),
            Call(g_number, self, {Real(0)}),
            created != nullptr ? created->x : -1.0,
            Call(g_layerGetId, self, {StringValue("saved_layer")}),
            camera != nullptr ? camera->viewX : -1.0,
        };
        int32_t capacity = 0;
        g_seen.buffersAfterLoad = Buffer_CountUsed(&capacity);
        g_seen.newId = Call(g_createDepth, self, {Real(1), Real(1), Real(0), Real(0)});

        // A saved game cut short inside its rooms is refused whole.
        const double buffer = Call(g_bufferCreate, self, {Real(64), Real(kBufferGrow), Real(1)});
        Call(g_gameSaveBuffer, self, {Real(buffer)});
        const double length = Call(g_bufferTell, self, {Real(buffer)});
        Call(g_bufferResize, self, {Real(buffer), Real(length - 40)});
        g_gameGlobals.score = 55;
        Call(g_gameLoadBuffer, self, {Real(buffer)});
        // A missing file is only logged.
        Call(g_gameLoad, self, {StringValue("missing.sav")});
        return;
    }
    // The header was applied (score back to 7), the rooms were not: the instance made after
    // the buffer save is still there and the game goes on.
    g_seen.refused = {
        static_cast<double>(g_gameGlobals.score),
        Call(g_exists, self, {Real(g_seen.newId)}),
        Call(g_number, self, {Real(0)}),
    };
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_rowSlots[1] = {{"kfl_save_Step", 100000}};
GameFunctionRow g_rows[1] = {{"kfl_save_Step", AsGameFunction(OnStep), &g_rowSlots[0]}};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

TEST(GameSaveGame, ASavedGameLoadsBackInTheNextFrameAndACutSaveLeavesTheGameRunning)
{
    entrytest::TempFolder data;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", data.str().c_str(), 1);
    ClearSavePrePend();
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen = Seen{};

    const wadgen::Bytes bytes = runtest::OneObjectGame("savegame", g_rows, {{kEventStep, 0, 0}});
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "savegame.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "savegame" / "slot.sav"));
    EXPECT_EQ(g_seen.frame, 3);
    // score, the created instance exists, two instances, its x, the layer, the camera's x.
    const std::vector<double> restored = {7, 1, 2, 52.5, g_seen.layer, 10.75};
    EXPECT_EQ(g_seen.restored, restored);
    EXPECT_EQ(g_seen.buffersAfterLoad, g_seen.buffersBeforeSave)
        << "the file's buffer goes once it is applied";
    EXPECT_EQ(g_seen.newId, g_seen.created + 1) << "ids continue from the saved counter";
    const std::vector<double> refused = {7, 1, 3};
    EXPECT_EQ(g_seen.refused, refused);

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    ClearSavePrePend();
    if (oldXdg != nullptr)
    {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    else
    {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace game_save_game_test
