// Start-up and shutdown driven directly, over data files from wadgen: the order of the steps (as
// the start-up services see them), what a good, a missing and a damaged file lead to, the runner
// options file, and the main window under the offscreen video driver.
#include "Entry/MainWindow.h"
#include "Entry/ProgramEntry.h"
#include "Entry/RunnerMain.h"
#include "Entry/RunnerServices.h"
#include "Entry/StartUp.h"
#include "Entry/StartupSteps.h"
#include "Entry/TempFolder.h"
#include "Files/Code/CodeServices.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Debug/DebugLinkState.h"
#include "Files/Debug/DebugOverlay.h"
#include "Files/Debug/DialogForms.h"
#include "Files/Function/ProgramServices.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/GraphicsRoomHooks.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/Graphics_API/WinMetro/BackBufferClears.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Instance/InstanceHooks.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/InstanceRoomHooks.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Object/CGameObject.h"
#include "Files/Particle/ParticleRoomHooks.h"
#include "Files/Path/PathTable.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "Files/Sprite/SkeletonRig.h"
#include "Files/Sprite/SpriteRoomHooks.h"
#include "Files/Sprite/SpriteSequenceHooks.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_FileM.h"
#include "Files/Variable/Variable_Instance.h"
#include "Platform/OsQueries.h"
#include "Platform/Timing.h"
#include "wadgen/ChunkOptn.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace start_up_test
{

using namespace runner;
using entrytest::TempFolder;
using entrytest::WriteFile;
namespace fs = std::filesystem;

namespace
{

// The string is built with an explicit length, so zero bytes inside the data file do not cut it
// short.
void WriteBytes(const fs::path& path, const wadgen::Bytes& bytes)
{
    WriteFile(path, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Builds the named recipe's data file in memory. An unknown name or a failed build is recorded as
// a test failure together with the name or the builder's message.
wadgen::Bytes Recipe(std::string_view name)
{
    const wadgen::Recipe* recipe = wadgen::findRecipe(name);
    EXPECT_NE(recipe, nullptr) << name;
    const wadgen::Built built = recipe->build();
    EXPECT_TRUE(built.ok()) << built.error;
    return built.bytes;
}

// Runs the start-up steps on the runner's globals, recording every call the services see, and
// always shuts down at the end so that the next test starts from nothing.
class StartUp : public testing::Test
{
protected:
    // Entry settings live in process-wide globals, so each test gets fresh ones here: headless and
    // without error dialogs. A test that wants a window sets headless to false before it calls
    // Start.
    void SetUp() override
    {
        Observe();
        // The game folders and the overlay's title come from the loaded game, as in the runner.
        GameData_FillServices();
        EntryGlobals& entry = GetEntryGlobals();
        entry.settings = CommandLineSettings{};
        entry.settings.headless = true;
        entry.settings.errorDialogs = false;
        entry.exitCode = 0;
        entry.running = false;
        entry.quitRequested = false;
        // The sleep margin is process-wide too, and some tests change it through options files, so
        // it is kept here and put back in TearDown.
        savedMargin = Timing_GetSleepMargin();
    }
    // Shuts down even when the test has already done so, which means ShutdownRunner and
    // ResetRunnerGlobals must bear being called twice in a row. The observer holds a pointer to
    // this fixture, so it has to be removed before the fixture is destroyed; it stays installed
    // during the shutdown itself.
    void TearDown() override
    {
        ShutdownRunner();
        ResetRunnerGlobals();
        StartupObserver() = nullptr;
        GetEntryGlobals().gameFile.clear();
        GetEntryGlobals().running = false;
        Timing_SetSleepMargin(savedMargin);
    }

    // Every step's name goes to calls; the step named failing (if any) fails.
    void Observe(const char* failing = nullptr)
    {
        // The returned value is the verdict on the step: true lets it go on, false makes it fail.
        // Names are compared by content. The closure keeps the failing pointer itself, so the text
        // must outlive the observer; the callers pass string literals.
        StartupObserver() = [this, failing](std::string_view name) {
            calls.emplace_back(name);
            return failing == nullptr || name != failing;
        };
    }

    // InitRunner, then RunnerStartUp on the file; stdout and stderr are kept.
    std::optional<int> Start(const std::string& gameFile)
    {
        // The result is a number when start-up ends the program at once, as with a missing file.
        // It is std::nullopt when the normal path goes on, but that alone does not mean that a
        // game runs: after a failed step running stays false and exitCode is 1, so tests check
        // those as well.
        GetEntryGlobals().gameFile = gameFile;
        EXPECT_TRUE(InitRunner());
        // Steps recorded during InitRunner are dropped, so calls begins with the first step of
        // RunnerStartUp.
        calls.clear();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> end = RunnerStartUp();
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return end;
    }

    // The name is the same for each recipe, so a second call in one test overwrites the earlier
    // file.
    std::string GameFile(std::string_view recipe)
    {
        const fs::path path = folder.path() / "game.win";
        WriteBytes(path, Recipe(recipe));
        return path.string();
    }

    // Holds the game file, and next to it the options.ini and splash.png that some tests add; the
    // runner finds both beside the game.
    TempFolder folder;
    std::vector<std::string> calls;
    std::string out;
    std::string err;
    // The 10 is only a placeholder, since SetUp overwrites it with the margin in force.
    int savedMargin = 10;
};

TEST_F(StartUp, InitRunnerSetsTheRunnerGlobalsToTheirStartValues)
{
    RunnerGlobals& g = GetRunnerGlobals();
    GameGlobals& game = g_gameGlobals;
    // These fields first get values that differ from their start values, so the checks below
    // cannot pass on what was already there: lives goes from 3 to -1, health from 5 to 100.
    game.score = 12;
    game.lives = 3;
    game.health = 5;
    game.cursorSprite = 7;
    game.viewCurrent = 2;
    game.applicationSurface = 4;
    g.requestedWindowWidth = 800;
    g.displayValues[2] = 9;
    ASSERT_TRUE(InitRunner());

    // Stops the test on null, since the next lines read through the pointer. A reference count of
    // 1 means that the globals hold the only reference to the caption.
    ASSERT_NE(game.captionScore, nullptr);
    EXPECT_STREQ(game.captionScore->text, "Score: '");
    EXPECT_EQ(game.captionScore->refCount, 1);
    EXPECT_STREQ(game.captionLives->text, "Lives: ");
    EXPECT_STREQ(game.captionHealth->text, "Health: ");
    EXPECT_FALSE(GetEntryGlobals().running);
    EXPECT_FALSE(GetEntryGlobals().quitRequested);
    EXPECT_FALSE(g.debuggerPaused);
    EXPECT_EQ(game.transitionKind, 0);
    EXPECT_EQ(game.score, 0);
    EXPECT_TRUE(game.showScore);
    EXPECT_EQ(game.lives, -1);
    EXPECT_FALSE(game.showLives);
    EXPECT_EQ(game.health, 100.0);
    EXPECT_FALSE(game.showHealth);
    EXPECT_EQ(game.viewCurrent, 0);
    EXPECT_EQ(game.cursorSprite, -1);
    // Compared as unsigned bits: 0xFEEEDEAD is above the largest int32_t, so a signed 32-bit
    // reading of it would be negative.
    EXPECT_EQ(static_cast<uint32_t>(game.applicationSurface), 0xFEEEDEADu);
    EXPECT_EQ(g.requestedWindowWidth, -1);
    EXPECT_EQ(g.requestedWindowHeight, -1);
    EXPECT_TRUE(g.applicationSurfaceDrawEnable);
    // Only entry 2 was changed above, but the whole array has to come back as -1.
    for (const int32_t value : g.displayValues)
    {
        EXPECT_EQ(value, -1);
    }
    const std::string temp = Directory_GetTemp();
    EXPECT_FALSE(temp.empty());
    // The closing slash is part of the result, so a file name can be appended to it directly.
    EXPECT_EQ(temp.back(), '/');
}

TEST_F(StartUp, InitRunnerClearsWhatAnEarlierPassOfTheProcessLeft)
{
    // A game of an earlier pass (a hand-over with "-exit") changed the circle precision, drew
    // through a view, added a path and queued activation and depth changes.
    InstallRunnerServices();
    // Differs from the start value of 24 that is checked below, so the check shows that InitRunner
    // wrote it.
    Graphics_SetCirclePrecision(64);
    GR_Window_SetViewRecord(3, 0.0f, 0.0f, 100.0f, 50.0f, 10.0f, 20.0f, 100.0f, 50.0f, 0.0f, -1);
    Path_Add();
    int stale = 0;
    // Stands for an instance that no longer exists. It points at an int, so the lists may hold and
    // drop the address but must not read through it; an InitRunner that visited the queued
    // instances would read foreign memory here.
    CInstance* const gone = reinterpret_cast<CInstance*>(&stale);
    g_activationChangeList.Add(gone);
    g_depthChangeList.Add(gone);

    ASSERT_TRUE(InitRunner());
    EXPECT_EQ(Graphics_GetCirclePrecision(), 24);
    // The record of view 3 remains available after the reset; only its inUse flag drops.
    ASSERT_NE(GR_Window_GetViewRecord(3), nullptr);
    EXPECT_FALSE(GR_Window_GetViewRecord(3)->inUse);
    EXPECT_EQ(Path_Count(), 0);
    EXPECT_EQ(g_activationChangeList.Count(), 0);
    EXPECT_EQ(g_depthChangeList.Count(), 0);
    // Cleared once more in case the checks above failed. Otherwise the global lists would keep a
    // pointer into this function's stack frame, and TearDown or a later test could follow it.
    g_activationChangeList.Clear();
    g_depthChangeList.Clear();
}

TEST_F(StartUp, StepsRunInTheirFixedOrder)
{
    ASSERT_EQ(Start(GameFile("oneroom")), std::nullopt) << out << err;
    const std::vector<std::string> startUp = {
        "CreateErrorForm",
        "RunnerLoadGame",
        "Code_Load",
        "StartGraphics",  // no window: headless
        "GR_D3D_Init",
        "Background_InitTextures",
        "Sprite_InitTextures",
        "IO_Init",
        "GR_BeginFrame",  // no splash: headless
        "Part_CreateTextures",
        "Debug_InitRemoteInterface",
        "VM_Init",
        "LoadGameData",
        "PrepareGame",
        "Audio_Init",
        "InitGameState",
        "Extension_Prepare",
        "Script_Prepare",
        "TimeLine_Prepare",
        "Object_Prepare",
        "Sequence_Prepare",
        "AudioGroups_Prepare",
        "InitGraphics",
        "Run_Start",
        "StartGame",
        "ResetFrameTiming",
        "Audio_SystemStatus",
    };
    // The lists are compared whole, so a step that is added, dropped or moved fails the test. A
    // deliberate change to the start-up order has to be made in the list above too.
    EXPECT_EQ(calls, startUp);
    EXPECT_TRUE(GetEntryGlobals().running);
    EXPECT_EQ(GetEntryGlobals().exitCode, 0);
    EXPECT_NE(out.find("Headless: the game has started; no frames are run, shutting down.\n"),
              std::string::npos)
        << out;

    // Emptied so that the shutdown is compared on its own, without the start-up steps before it.
    calls.clear();
    // Both calls report into one list. GCCollectAll is expected twice: once after the data
    // structures are freed, and again at the very end, after ResetRunnerGlobals.
    ShutdownRunner();
    ResetRunnerGlobals();
    const std::vector<std::string> shutdown = {
        "Gestures_Free",
        "Network_CloseSockets",
        "AnimCurves_Free",
        "Score_Save",
        "PlatformShutdown",
        "FreeBuiltinFunctions",
        "MotionGrids_Free",
        "Room_FreeAll",
        "Instances_FreeAll",
        "FreeCarryList",
        "Object_FreeAll",
        "Particles_FreeAll",
        "Sprite_FreeAll",
        "VertexFormats_FreeAll",
        "Background_FreeAll",
        "Texture_FreeAll",
        "Script_Free",
        "FreeVariableRegistry",
        "Font_FreeAll",
        "Files_CloseAll",
        "TimeLine_FreeAll",
        "GameData_Free",
        "Profiler_Free",
        "GR_D3D_Finish",
        "DestroyWindow",
        "Buffers_FreeAll",
        "VM_Free",
        "DataStructures_FreeAll",
        "GCCollectAll",
        "GCReset",
        "ResetRunnerGlobals",
        "GCCollectAll",
    };
    EXPECT_EQ(calls, shutdown);
    EXPECT_TRUE(GameData().block.empty());
    // The pointer is null after the reset instead of pointing at a released string, so the next
    // InitRunner can set it afresh.
    EXPECT_EQ(g_gameGlobals.captionScore, nullptr);
}

TEST_F(StartUp, RecipesLoadHeadlessAndShutDownCleanly)
{
    // Three full passes run in one process, so anything that a shutdown leaves behind can show up
    // as a failure of the next recipe.
    for (const char* recipe : {"empty", "oneroom", "objects"})
    {
        SCOPED_TRACE(recipe);
        calls.clear();
        ASSERT_EQ(Start(GameFile(recipe)), std::nullopt) << out << err;
        EXPECT_TRUE(GetEntryGlobals().running);
        EXPECT_EQ(GetEntryGlobals().exitCode, 0);
        EXPECT_EQ(GetRunnerGlobals().window, nullptr) << "no window when headless";
        // These recipes give their game the recipe's own name, which proves that the header read
        // is the one from the file just written.
        EXPECT_EQ(GameData().header.gameName, recipe);
        EXPECT_EQ(err, "") << "nothing shown";
        ShutdownRunner();
        ResetRunnerGlobals();
        EXPECT_TRUE(GameData().block.empty());
        // Lowered by hand so that the next pass's check of running tests its own start and not the
        // value left by this one.
        GetEntryGlobals().running = false;
    }
}

TEST_F(StartUp, ObjectTypesAndRoomsOfTheDataFileAreLoaded)
{
    ASSERT_EQ(Start(GameFile("objects")), std::nullopt) << out << err;
    ASSERT_NE(FindGameObject(2), nullptr);
    // Type 2 reaches type 0 through another type, so the lookup has to follow more than one
    // parent. The line after it checks that inheritance does not run the other way.
    EXPECT_TRUE(FindGameObject(2)->InheritsFrom(0)) << "grandchild of the first type";
    EXPECT_FALSE(FindGameObject(0)->InheritsFrom(2));
    // The size is asserted before rooms[0] is read, since indexing an empty table would be
    // undefined.
    ASSERT_EQ(Room_Table().rooms.size(), 1u);
    ASSERT_NE(Room_Table().rooms[0], nullptr);
    EXPECT_EQ(Room_Table().rooms[0]->InstanceEntries().size(), 3u);
    ShutdownRunner();
    ResetRunnerGlobals();
    GetEntryGlobals().running = false;
}

TEST_F(StartUp, RunnerMainRunsARecipeHeadlessToExitZero)
{
    const std::string path = GameFile("oneroom");
    std::string program = "runner", game = "-game", headless = "-headless";
    // argv takes mutable char pointers, so they point into local strings that stay alive for the
    // whole call.
    char* argv[] = {program.data(), game.data(), const_cast<char*>(path.c_str()), headless.data()};
    testing::internal::CaptureStdout();
    // Runs the entire program path, initialisation and shutdown included, in place of the
    // fixture's Start. The filler of the function table and the callback that edits the services
    // are left at their defaults.
    const int code = RunnerMain(4, argv);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << printed;
    // No main loop runs headless, and the log says so instead of announcing one.
    EXPECT_EQ(printed.find("Entering main loop."), std::string::npos) << printed;
    EXPECT_NE(printed.find("Headless: the game has started; no frames are run, shutting down.\n"),
              std::string::npos)
        << printed;
    EXPECT_TRUE(GameData().block.empty()) << "shut down";
}

TEST_F(StartUp, RunnerMainRefusesToStartWithWiringMissing)
{
    // Each case takes entries out of the installed services before they are checked: wiring
    // refuses the start and is named, a seam may stay empty.
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing and work on
        // the global service structs directly.
        void (*takeOut)();
        int exitCode;
        // One line for each struct that lacks something, with its missing entries joined by
        // commas. An empty string means that no such line may appear.
        const char* shown;  // the error lines, in full
    };
    const Case cases[] = {
        {"nothing", [] {}, 0, ""},
        {"seams",
         [] {
             // Seams from two structs are emptied at once; the run still has to end with 0 and
             // name none of them.
             g_frameStepHooks.stageTrace = nullptr;
             g_frameStepHooks.gcCollect = nullptr;
             g_frameTickHooks.now = nullptr;
         },
         0, ""},
        {"the room draw", [] { g_frameStepHooks.roomDraw = nullptr; }, 1,
         "the frame step's services lack: roomDraw\n"},
        {"the code that event handlers run",
         [] {
             g_eventCodeHooks.createCode = nullptr;
             g_eventCodeHooks.executeCode = nullptr;
         },
         1, "the event handlers' services lack: createCode, executeCode\n"},
        {"what the script runtime asks of the extensions and the debug symbols",
         [] {
             g_codeServices.extensionCall = nullptr;
             g_codeServices.attachDebugInfo = nullptr;
         },
         1, "the script runtime's services lack: extensionCall, attachDebugInfo\n"},
        {"the interpreter that runs methods of bytecode for native calls",
         [] { g_codeServices.runMethod = nullptr; }, 1,
         "the script runtime's services lack: runMethod\n"},
        {"the object protocol's call of a method value, for Dispose methods",
         [] { g_codeServices.callMethod = nullptr; }, 1,
         "the script runtime's services lack: callMethod\n"},
        {"what the object base asks of the property protocol",
         [] {
             g_objectBaseHooks.readNativeProperty = nullptr;
             g_objectBaseHooks.runDispose = nullptr;
         },
         1, "the object base's services lack: readNativeProperty, runDispose\n"},
        {"the overlay the device draws", [] { g_deviceOverlayHooks.draw = nullptr; }, 1,
         "the graphics device's services lack: draw\n"},
        {"the game that names the save area and the overlay's panel",
         [] {
             // The two entries belong to different structs, so two lines are expected, each with
             // its own owner.
             g_saveAreaServices.gameName = nullptr;
             g_debugOverlayServices.gameTitle = nullptr;
         },
         1,
         "the save area's services lack: gameName\n"
         "the debug overlay's services lack: gameTitle\n"},
        {"the window the dialog forms draw over", [] { g_dialogFormServices.mainWindow = nullptr; },
         1, "the dialog forms' services lack: mainWindow\n"},
        {"what the built-ins ask of the program",
         [] {
             g_programServices.processMessages = nullptr;
             g_programServices.parameters = nullptr;
         },
         1, "the built-ins' services lack: processMessages, parameters\n"},
        {"what sprites and skeletons ask of the running room",
         [] {
             g_spriteRoomHooks.roomSpeed = nullptr;
             g_spriteRoomHooks.activeCameraNot2D = nullptr;
         },
         1, "the sprites' services lack: roomSpeed, activeCameraNot2D\n"},
        {"what the drawing asks of the running room and its cameras",
         [] {
             g_graphicsRoomHooks.setDefaultView = nullptr;
             g_graphicsRoomHooks.cameraMatrix = nullptr;
         },
         1, "the drawing's services lack: setDefaultView, cameraMatrix\n"},
        {"the rigs of skeleton sprites", [] { g_spriteSkeletonHooks.fromFile = nullptr; }, 1,
         "the sprites' skeleton services lack: fromFile\n"},
        {"what the device asks of the runner around it",
         [] {
             g_deviceRunnerHooks.blobOutlivesTextures = nullptr;
             g_deviceRunnerHooks.raiseShaderCompileError = nullptr;
         },
         1, "the graphics device's services lack: blobOutlivesTextures, raiseShaderCompileError\n"},
        {"the texture log lines the device writes",
         [] {
             g_deviceRunnerHooks.logFlushed = nullptr;
             g_deviceRunnerHooks.logUnpacked = nullptr;
         },
         1, "the graphics device's services lack: logFlushed, logUnpacked\n"},
        {"the surfaces the device frees", [] { g_deviceRunnerHooks.freeSurfaces = nullptr; }, 1,
         "the graphics device's services lack: freeSurfaces\n"},
        {"an entry the layers make sequences with",
         [] { g_layerSequenceHooks.freeInstance = nullptr; }, 1,
         "the room layers' services lack: freeInstance\n"},
        {"entries of three structs",
         [] {
             // Emptied in the order roomDraw, frozen but reported as "frozen, roomDraw": within a
             // line the names do not follow the order of removal. The structs likewise come out as
             // separate lines in a fixed order.
             g_frameStepHooks.roomDraw = nullptr;
             g_frameStepHooks.frozen = nullptr;
             g_eventPassHooks.collisionPoint = nullptr;
             g_debugLinkHooks.requestRestart = nullptr;
         },
         1,
         "the frame step's services lack: frozen, roomDraw\n"
         "the event passes' services lack: collisionPoint\n"
         "the debugger link's services lack: requestRestart\n"},
    };
    const std::string path = GameFile("oneroom");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string program = "runner", game = "-game", headless = "-headless";
        char* argv[] = {program.data(), game.data(), const_cast<char*>(path.c_str()),
                        headless.data()};
        testing::internal::CaptureStdout();
        // The null third argument means no filler for the function table. The callback runs after
        // the services are installed, so each call starts from a full set and the gaps of one case
        // do not carry over to the next.
        const int code = RunnerMain(4, argv, nullptr, c.takeOut);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, c.exitCode) << printed;
        std::string lines;
        std::istringstream in(printed);
        for (std::string line; std::getline(in, line);)
        {
            // The log holds many other lines, so only the ones naming missing services are kept.
            // getline strips the line end, and it is added back so that the result can be compared
            // with the expected text as a whole.
            if (line.find(" services lack: ") != std::string::npos)
            {
                lines += line + "\n";
            }
        }
        EXPECT_EQ(lines, c.shown) << printed;
        // A refused start never loads the game.
        EXPECT_EQ(printed.find("Headless: the game has started") != std::string::npos,
                  c.exitCode == 0)
            << printed;
    }
}

// The rows of every service list: each entry with its struct's owner, whether it is wiring, and
// how it is emptied. An entry added to a list is a row here without a word of this test.
struct ServiceRow
{
    // The text that stands before " services lack: " in the message. It need not be unique: two
    // structs share "the graphics device's".
    std::string owner;
    std::string name;
    bool wiring;
    // Resets this one entry in the global struct and leaves its neighbours alone.
    std::function<void()> empty;
};

// Each list macro takes two macros and applies the first to its wiring entries and the second to
// its seams, so the rows follow the lists themselves. A new entry needs no change here, but a new
// service struct needs a line of its own.
std::vector<ServiceRow> ServiceRows()
{
    std::vector<ServiceRow> rows;
// #name turns the entry into text, and decltype(hooks.name){} gives the empty value of whatever
// type the entry has. For roomDraw this makes the row "the frame step's", "roomDraw", true. The
// lambda outlives the block it is made in, which works because hooks refers to a global.
#define SERVICE_ROW_WIRING(name, ...) \
    rows.push_back({owner, #name, true, [&hooks] { hooks.name = decltype(hooks.name){}; }});
// Same row with wiring set to false, so the test expects no message when the entry is empty.
#define SERVICE_ROW_SEAM(name, ...) \
    rows.push_back({owner, #name, false, [&hooks] { hooks.name = decltype(hooks.name){}; }});
// The braces give each list its own hooks and owner, the two names that the row macros expect to
// find in scope.
#define SERVICE_ROWS(LIST, object, ownerText)      \
    {                                              \
        auto& hooks = (object);                    \
        const char* owner = ownerText;             \
        LIST(SERVICE_ROW_WIRING, SERVICE_ROW_SEAM) \
    }
    // The owner texts have to match the start-up's messages word for word, as the test builds its
    // expected lines from them.
    SERVICE_ROWS(FRAME_STEP_HOOKS_ENTRIES, g_frameStepHooks, "the frame step's");
    SERVICE_ROWS(FRAME_TICK_HOOKS_ENTRIES, g_frameTickHooks, "the frame tick's");
    SERVICE_ROWS(EVENT_PASS_HOOKS_ENTRIES, g_eventPassHooks, "the event passes'");
    SERVICE_ROWS(VARIABLE_SERVICES_ENTRIES, g_variableServices, "the built-in variables'");
    SERVICE_ROWS(INSTANCE_VARIABLE_HOOKS_ENTRIES, g_instanceVariableHooks,
                 "the instance variables'");
    SERVICE_ROWS(INSTANCE_HOOKS_ENTRIES, g_instanceHooks, "the instances'");
    SERVICE_ROWS(LAYER_SEQUENCE_HOOKS_ENTRIES, g_layerSequenceHooks, "the room layers'");
    SERVICE_ROWS(DEBUG_LINK_HOOKS_ENTRIES, g_debugLinkHooks, "the debugger link's");
    SERVICE_ROWS(EVENT_CODE_HOOKS_ENTRIES, g_eventCodeHooks, "the event handlers'");
    SERVICE_ROWS(CODE_SERVICES_ENTRIES, g_codeServices, "the script runtime's");
    SERVICE_ROWS(OBJECT_BASE_HOOKS_ENTRIES, g_objectBaseHooks, "the object base's");
    SERVICE_ROWS(DEVICE_OVERLAY_HOOKS_ENTRIES, g_deviceOverlayHooks, "the graphics device's");
    SERVICE_ROWS(DEVICE_RUNNER_HOOKS_ENTRIES, g_deviceRunnerHooks, "the graphics device's");
    SERVICE_ROWS(SAVE_AREA_SERVICES_ENTRIES, g_saveAreaServices, "the save area's");
    SERVICE_ROWS(DEBUG_OVERLAY_SERVICES_ENTRIES, g_debugOverlayServices, "the debug overlay's");
    SERVICE_ROWS(DIALOG_FORM_SERVICES_ENTRIES, g_dialogFormServices, "the dialog forms'");
    SERVICE_ROWS(PROGRAM_SERVICES_ENTRIES, g_programServices, "the built-ins'");
    SERVICE_ROWS(SPRITE_ROOM_HOOKS_ENTRIES, g_spriteRoomHooks, "the sprites'");
    SERVICE_ROWS(GRAPHICS_ROOM_HOOKS_ENTRIES, g_graphicsRoomHooks, "the drawing's");
    // Reads oddly alone, but " services lack: " is appended, giving "the sprites' skeleton
    // services lack: fromFile".
    SERVICE_ROWS(SPRITE_SKELETON_HOOKS_ENTRIES, g_spriteSkeletonHooks, "the sprites' skeleton");
    SERVICE_ROWS(INSTANCE_ROOM_HOOKS_ENTRIES, g_instanceRoomHooks, "the instance creation's");
    SERVICE_ROWS(PARTICLE_ROOM_HOOKS_ENTRIES, g_particleRoomHooks, "the particle systems'");
    SERVICE_ROWS(SPRITE_SEQUENCE_HOOKS_ENTRIES, g_spriteSequenceHooks, "the sprites' sequence");
    SERVICE_ROWS(OS_QUERY_SERVICES_ENTRIES, g_osQueryServices, "the OS queries'");
#undef SERVICE_ROWS
#undef SERVICE_ROW_SEAM
#undef SERVICE_ROW_WIRING
    return rows;
}

TEST(ServiceLists, EachWiringEntryLeftEmptyIsNamedByTheStartUpAndEachSeamMayStayEmpty)
{
    const std::vector<ServiceRow> rows = ServiceRows();
    ASSERT_FALSE(rows.empty());
    InstallRunnerServices();
    // The baseline: if an entry were missing here already, each row below would fail for a reason
    // that has nothing to do with it.
    ASSERT_EQ(MissingRunnerServices(), std::vector<std::string>{}) << "all filled";
    for (const ServiceRow& row : rows)
    {
        SCOPED_TRACE(row.owner + " " + row.name);
        // Installed anew for each row, so the wiring emptied by the previous row is back and at
        // most one gap is reported.
        InstallRunnerServices();
        row.empty();
        // For the wiring entry roomDraw this is the single line "the frame step's services lack:
        // roomDraw"; for a seam it is an empty list.
        const std::vector<std::string> expected =
            row.wiring ? std::vector<std::string>{row.owner + " services lack: " + row.name}
                       : std::vector<std::string>{};
        EXPECT_EQ(MissingRunnerServices(), expected);
    }
    // The services are globals, so the last row's gap is filled before other tests run.
    InstallRunnerServices();
}

TEST_F(StartUp, MissingOrDamagedFilesEndWithOneAndNoDialog)
{
    wadgen::Bytes good = Recipe("oneroom");
    wadgen::Bytes badLength = good;
    // Byte 4 is the first one after the four of the magic and belongs to the length word, which
    // then disagrees with the file.
    badLength[4] = std::byte{0x7F};
    wadgen::Bytes badMagic = good;
    // Only the first four bytes change; lengths and contents stay as they were, so the magic alone
    // is to blame for the refusal.
    std::memcpy(badMagic.data(), "MROF", 4);
    wadgen::Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    // Well formed as a container, since the same builder writes it, but it holds nothing except
    // the string chunk.
    wadgen::Bytes noHeader = [] {
        wadgen::DataFile file;
        file.addStringChunk();
        return file.build().bytes;
    }();

    struct Case
    {
        const char* name;
        std::optional<wadgen::Bytes> bytes;  // none: no file at all
        const char* shown;                   // part of the message on stderr
    };
    const Case cases[] = {
        {"missing", std::nullopt, "Unable to find game!!: "},
        {"bad length word", badLength, "game data file"},
        {"bad magic", badMagic, "game data file"},
        {"truncated", truncated, "game data file"},
        {"no game header", noHeader, "no game header"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Each case has a file name of its own, so "missing.win" cannot exist because of an
        // earlier case.
        const fs::path path = folder.path() / (std::string(c.name) + ".win");
        if (c.bytes)
        {
            WriteBytes(path, *c.bytes);
        }
        // These files end start-up with an exit code at once, unlike the unknown chunk further
        // down, where the result is std::nullopt.
        EXPECT_EQ(Start(path.string()), 1);
        EXPECT_NE(err.find(c.shown), std::string::npos) << err;
        EXPECT_FALSE(GetEntryGlobals().running);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "LoadGameData"), 0);
        EXPECT_EQ(GetRunnerGlobals().window, nullptr);
        // Shutting down has to work after a start that broke off early, when many of the things it
        // frees were not created.
        ShutdownRunner();
        ResetRunnerGlobals();
    }
}

TEST_F(StartUp, NoGameFileHeadlessEndsWithOneWithoutAMessage)
{
    // An empty name means that no game was given. Unlike a named file that is missing, this prints
    // nothing, but the exit code is 1 all the same.
    EXPECT_EQ(Start(""), 1);
    EXPECT_EQ(err, "");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Code_Load"), 0);
}

TEST_F(StartUp, AnUnknownChunkSkipsTheGameAndShutsDown)
{
    const wadgen::Bytes bytes = [] {
        wadgen::DataFile file;
        wadgen::addGameHeader(file, wadgen::GameHeader{});
        // The header is valid and the builder writes proper chunk lengths, so the only thing wrong
        // with the file is a chunk name the loader does not know.
        file.addChunk("ZZZZ", [](wadgen::ChunkWriter& w) { w.u32(1); });
        file.addStringChunk();
        return file.build().bytes;
    }();
    const fs::path path = folder.path() / "unknown.win";
    WriteBytes(path, bytes);
    // No exit code is returned here: the failure is found after the file has been accepted, so the
    // normal shutdown path follows and the 1 is left in exitCode.
    EXPECT_EQ(Start(path.string()), std::nullopt);
    EXPECT_NE(out.find("Failed to load the game\n"), std::string::npos) << out;
    EXPECT_FALSE(GetEntryGlobals().running) << "the main loop never runs";
    EXPECT_EQ(GetEntryGlobals().exitCode, 1) << "a game that never ran does not succeed";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PrepareGame"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Run_Start"), 0);
}

TEST_F(StartUp, FailedStepsSkipTheRestOfStartUp)
{
    struct Case
    {
        const char* name;
        // Serves both as the name handed to Observe and as the point from which the recorded calls
        // are searched.
        const char* lastCall;  // the step that fails
        const char* shown;     // the message PrepareGame shows, if any
    };
    const Case cases[] = {
        {"graphics", "GR_D3D_Init", nullptr},
        {"extensions", "Extension_Prepare", "Failed to prepare extension packages."},
        {"objects", "Object_Prepare", "Failed to compile the actions in the objects."},
        {"sequences", "Sequence_Prepare", "Failed to prepare Sequences"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Steps are still recorded as before; only the verdict on the named one changes.
        Observe(c.lastCall);
        EXPECT_EQ(Start(GameFile("empty")), std::nullopt);
        EXPECT_FALSE(GetEntryGlobals().running);
        EXPECT_EQ(GetEntryGlobals().exitCode, 1);
        // The assertion below shows that the step was really reached. Counting from it onwards
        // then proves that neither Run_Start nor StartGame came after the failure.
        const auto failed = std::find(calls.begin(), calls.end(), c.lastCall);
        ASSERT_NE(failed, calls.end());
        EXPECT_EQ(std::count(failed, calls.end(), "Run_Start"), 0);
        EXPECT_EQ(std::count(failed, calls.end(), "StartGame"), 0);
        if (c.shown != nullptr)
        {
            EXPECT_NE(err.find(c.shown), std::string::npos) << err;
        }
        ShutdownRunner();
        ResetRunnerGlobals();
        // The failing observer is replaced only after the shutdown, so that the next case starts
        // from the plain one.
        Observe();
        // Set back by hand, since a 1 left over from this case could make the next case's check
        // pass on its own.
        GetEntryGlobals().exitCode = 0;
    }
}

TEST_F(StartUp, OptionsFileKeysAreApplied)
{
    const std::string game = GameFile("empty");
    // The keys sit in two sections and differ from the values a run has without the file, so each
    // check shows that its key was read. Both 1 and the word True count as yes.
    WriteFile(folder.path() / "options.ini",
              "; runner options\n"
              "[Windows]\n"
              "SleepMargin=3\n"
              "VertexBufferMethod=2\n"
              "AlternateSyncMethod=1\n"
              "[DEFAULT]\n"
              "Debug=1\n"
              "OrientPortrait=True\n");
    ASSERT_EQ(Start(game), std::nullopt) << out << err;
    const CommandLineSettings& settings = GetEntryGlobals().settings;
    EXPECT_EQ(Timing_GetSleepMargin(), 3);
    // VertexBufferMethod=2 sets both flags: the single buffer goes off and noVertexBuffer comes
    // on.
    EXPECT_FALSE(settings.singleVertexBuffer);
    EXPECT_TRUE(settings.noVertexBuffer);
    EXPECT_TRUE(settings.manualVsync);
    EXPECT_TRUE(settings.debugMode);
    // Debug=1 switches on debugMode without opening the debugger link.
    EXPECT_FALSE(settings.debuggerLink);
    EXPECT_EQ(settings.audioDebugLevel, 2);
    EXPECT_TRUE(GetRunnerGlobals().runnerOptions.orientPortrait);
    EXPECT_FALSE(GetRunnerGlobals().runnerOptions.orientLandscape);
}

TEST_F(StartUp, CommandLineSwitchesWinOverTheOptionsFile)
{
    const std::string game = GameFile("empty");
    WriteFile(folder.path() / "options.ini",
              "[Windows]\nSleepMargin=3\nVertexBufferMethod=2\nAlternateSyncMethod=1\n");
    CommandLineSettings& settings = GetEntryGlobals().settings;
    // Set directly, in the state that parsed switches would leave. The Given flags are what make
    // the options file's keys be ignored; for the vertex buffer and the sync method no value is
    // set, so the defaults have to survive.
    settings.sleepMargin = 7;
    settings.sleepMarginGiven = true;
    settings.vertexBufferMethodGiven = true;
    settings.alternateSyncGiven = true;
    ASSERT_EQ(Start(game), std::nullopt) << out << err;
    EXPECT_EQ(Timing_GetSleepMargin(), 7);
    // Without the flag, VertexBufferMethod=2 would have turned this off, as the test before this
    // one shows.
    EXPECT_TRUE(settings.singleVertexBuffer);
    EXPECT_FALSE(settings.noVertexBuffer);
    EXPECT_FALSE(settings.manualVsync);
}

TEST_F(StartUp, TheOptionsChunkSetsTheSleepMarginTheDrawColourTheWindowColourAndWholePixels)
{
    // The data file's "@@SleepMargin" is read after the command line and the options file, and
    // wins over both; "@@DrawColour" is written in C notation. Its collision bit makes the
    // collisions whole-pixel until the game's data is freed.
    WriteFile(folder.path() / "options.ini", "[Windows]\nSleepMargin=5\n");
    wadgen::GameHeader header;
    header.gameName = "options";
    wadgen::DataFile file;
    wadgen::addGameHeader(file, header);
    wadgen::OptionsChunk options;
    options.windowColour = 0x123456;
    // Added with |= so that the bits the chunk has by default stay set.
    options.bits |= wadgen::kOptnCollision;
    options.constants = {{"@@SleepMargin", "3"}, {"@@DrawColour", "0x00ff80"}};
    wadgen::addOptionsChunk(file, options);
    file.addStringChunk();
    const wadgen::Built built = file.build();
    ASSERT_TRUE(built.ok()) << built.error;
    const fs::path path = folder.path() / "game.win";
    WriteBytes(path, built.bytes);
    CommandLineSettings& settings = GetEntryGlobals().settings;
    // The three sources ask for different margins: 7 on the command line, 5 in the options file
    // and 3 in the data file. The 3 read back below therefore names the winner.
    settings.sleepMargin = 7;
    settings.sleepMarginGiven = true;
    // The drawing state and the window colour are globals that this file changes, so the test
    // keeps them and puts them back itself at the end.
    const DrawState savedDraw = g_drawState;
    const uint32_t savedWindow = GR_Window_GetColour();

    ASSERT_EQ(Start(path.string()), std::nullopt) << out << err;
    EXPECT_EQ(Timing_GetSleepMargin(), 3);
    // The mask keeps the low 24 bits, which hold the colour, and leaves out whatever the top byte
    // carries.
    EXPECT_EQ(Graphics_DrawGetColour() & 0xFFFFFFu, 0x00FF80u);
    EXPECT_EQ(GR_Window_GetColour(), 0x123456u);
    EXPECT_TRUE(Collision_WholePixel());
    ShutdownRunner();
    EXPECT_FALSE(Collision_WholePixel());
    g_drawState = savedDraw;
    GR_Window_SetColour(savedWindow);
}

TEST_F(StartUp, AWindowedRunOpensTheWindowAndHandsItToGraphics)
{
    GetEntryGlobals().settings.headless = false;
    ASSERT_EQ(Start(GameFile("oneroom")), std::nullopt) << out << err;
    host::Window* window = GetRunnerGlobals().window.get();
    // A machine without a usable video driver still gets through start-up but has no window, so
    // the test is skipped there instead of failing.
    if (window == nullptr)
    {
        GTEST_SKIP() << "no video driver here: " << out;
    }
    // Graphics only borrows the pointer; the runner globals own the window.
    EXPECT_EQ(GR_D3D_GetWindow(), window);
    EXPECT_EQ(GR_D3D_GetFrameWidth(), 1024);
    EXPECT_EQ(window->title(), "oneroom");
    EXPECT_TRUE(window->visible());
    EXPECT_TRUE(ProcessMessages()) << "nothing asked to quit";
    EXPECT_TRUE(GetEntryGlobals().running);
    ShutdownRunner();
    // Asked through the globals, because the local pointer dangles once the shutdown has destroyed
    // the window.
    EXPECT_EQ(GetRunnerGlobals().window, nullptr);
}

TEST_F(StartUp, TheSplashShowsFiveFramesOnlyWhenItsImageIsThere)
{
    GetEntryGlobals().settings.headless = false;
    ASSERT_EQ(Start(GameFile("empty")), std::nullopt);
    // The first pass has no splash.png beside the game and has to draw no splash, even with a
    // window.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DrawSplash"), 0);
    ShutdownRunner();
    ResetRunnerGlobals();

    // Five frames, each between a frame's begin and end, then the image is freed.
    WriteFile(folder.path() / "splash.png", "png");
    GetEntryGlobals().running = false;
    calls.clear();
    ASSERT_EQ(Start(GameFile("empty")), std::nullopt);
    std::vector<std::string> splash;
    // Searching backwards and taking base() gives the position just past the last DrawSplash. The
    // range up to it includes that call and leaves out the frames that start-up begins later.
    const auto last = std::find(calls.rbegin(), calls.rend(), "DrawSplash").base();
    for (auto call = calls.begin(); call != last; ++call)
    {
        if (*call == "GR_BeginFrame" || *call == "DrawSplash" || *call == "GR_EndFrame")
        {
            splash.push_back(*call);
        }
    }
    std::vector<std::string> expected;
    for (int frame = 0; frame < 5; ++frame)
    {
        expected.insert(expected.end(), {"GR_BeginFrame", "DrawSplash", "GR_EndFrame"});
    }
    // The sixth DrawSplash stands outside any frame and is the call that frees the image, so the
    // list has 5 * 3 + 1 = 16 entries.
    expected.push_back("DrawSplash");
    EXPECT_EQ(splash, expected);
}

TEST(MainWindow, HeaderSizeIsFittedToTheScreen)
{
    struct Case
    {
        int width, height;
        uint32_t flags;
        WindowSize fitted;
    };
    // A 1920 x 1080 screen with a decoration of 40 pixels.
    const Case cases[] = {
        {1024, 768, 0, {1024, 768}},
        {3840, 768, 0, {1920, 768}},
        {3840, 768, kInfoKeepAspectRatio, {1920, 384}},
        {1024, 2080, 0, {1024, 1040}},
        {1040, 2080, kInfoKeepAspectRatio, {520, 1040}},
        {1024, 1060, kInfoBorderless, {1024, 1060}},  // no decoration without a frame
        {1024, 1060, 0, {1024, 1040}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << 'x' << c.height << " flags " << c.flags);
        // With a frame, 1080 - 40 = 1040 pixels of height remain. Each side is cut on its own
        // unless the ratio is kept: 3840 x 768 is then halved to 1920 x 384, and 1040 x 2080 to
        // 520 x 1040. A height of 1060 fits only without a frame.
        EXPECT_EQ(FitWindowToScreen(c.width, c.height, 1920, 1080, 40, c.flags), c.fitted);
    }
}

}  // namespace

}  // namespace start_up_test
