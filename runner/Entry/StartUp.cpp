#include "Entry/StartUp.h"

#include "Entry/MainWindow.h"
#include "Entry/RuntimeBinder.h"
#include "Entry/StartupSteps.h"
#include "Files/Background/Background.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptException.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Debug/DebugOverlay.h"
#include "Files/Debug/DialogForms.h"
#include "Files/Debug/Profiler.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Sound.h"
#include "Files/Function/GameFlow.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Files/IO/IO_Gesture.h"
#include "Files/Instance/CInstance.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Networking/vkSocket.h"
#include "Files/Object/CGameObject.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Path/PathTable.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "Files/Run/Run_Score.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/SequenceChunk.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_DLLM.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_DS_Secure.h"
#include "Files/Support/Support_FileM.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Variable/GameClock.h"
#include "Host/Crash/Crash.h"
#include "Host/Dialogs/Dialogs.h"
#include "Host/Fs/Fs.h"
#include "Platform/AppWindow.h"
#include "Platform/Console.h"
#include "Platform/Crc32.h"
#include "Platform/MemoryManager.h"
#include "Platform/Timing.h"

#include <cstdlib>
#include <ctime>

namespace runner
{

namespace
{

GameFunctionTableInit g_fillGameFunctionTable = nullptr;

// A failed allocation is raised as a runtime error, as any other misuse would be.
void AllocationFailed(const char* message, bool)
{
    RaiseErrorText(message);
}

// Applies the options file's decisions to the runner's settings.
void ApplyRunnerOptionsFile(const OptionsIni& file, EntryGlobals& entry, RunnerGlobals& globals)
{
    CommandLineSettings& settings = entry.settings;
    PreGraphicsSwitches switches;
    // "-multivb" and "-novb" both set vertexBufferMethodGiven; either one keeps the key unread.
    switches.multiVb = settings.vertexBufferMethodGiven;
    switches.manualVSync = settings.alternateSyncGiven;
    switches.sleepMargin = settings.sleepMarginGiven;

    PreGraphicsSettings pre;
    pre.singleVertexBuffer = settings.singleVertexBuffer;
    pre.noVertexBuffer = settings.noVertexBuffer;
    pre.manualVSync = settings.manualVsync;
    pre.sleepMargin = settings.sleepMargin;

    const PreGraphicsInitResult result =
        PreGraphicsInit(file, GameDirectoryFor(GameData().gamePath), switches, pre);
    for (const std::string& refused : result.refused)
    {
        GetErrorConsole().Output("%s\n", refused.c_str());
    }
    for (const PreGraphicsLibraryCall& call : result.calls)
    {
        // Native extensions: the options file's pre-graphics library is called before graphics
        // start.
        NoteStep("CallPreGraphicsLibrary");
        DLL_LoadAndCall(call.fileName.c_str(), "PreGraphicsInitialisation", call.argument.c_str());
    }
    settings.singleVertexBuffer = pre.singleVertexBuffer;
    settings.noVertexBuffer = pre.noVertexBuffer;
    settings.manualVsync = pre.manualVSync;
    settings.sleepMargin = pre.sleepMargin;
    Timing_SetSleepMargin(pre.sleepMargin);

    RunnerOptionSettings& options = globals.runnerOptions;
    options.debugMode = settings.debugMode;
    options.trace = settings.scriptTrace;
    LoadRunnerOptions(file, options);
    if (options.debugMode && !settings.debugMode)
    {
        settings.debugMode = true;
        settings.audioDebugLevel = 2;
        settings.physicsAssertReporting = true;
    }
    settings.scriptTrace = options.trace;
    if (options.secureMapMixing)
    {
        DS_SetSecureMixing(*options.secureMapMixing);
    }
}

// Runs a start-up or shutdown step; a script exception that escapes it ends the program.
template <typename Step>
auto Guarded(Step step)
{
    try
    {
        return step();
    }
    catch (const VKKFLException& exception)
    {
        HandleUnhandledException(exception);
    }
}

std::optional<int> FatalLoadError(const std::string& text)
{
    ShowMessage(text);
    return 1;
}

// The error dialog: a message box where a display exists, else the standard error stream; and
// whether it is shown at all ("-noerrors", "-headless") until the game's options are read. The
// same dialogs draw the text, login and file forms in the game window once it exists.
void CreateErrorDialogs()
{
    const EntryGlobals& entry = GetEntryGlobals();
    RunnerGlobals& globals = GetRunnerGlobals();
    auto dialogs = host::makeDialogs(entry.settings.headless);
    globals.errorDialogs = dialogs ? MakeWindowDialogs(std::move(*dialogs)) : nullptr;
    SetErrorDialogs(globals.errorDialogs.get(), DialogCaption());
    ConfigureErrorDisplay(!entry.settings.errorDialogs, false);
    // An abort of an earlier game of this process is over: this game's errors are shown.
    GetErrorDisplay().ClearAborting();
}

}  // namespace

void SetGameFunctionTableInit(GameFunctionTableInit init)
{
    g_fillGameFunctionTable = init;
}

void InstallCrashHandling(const CommandLineSettings& settings)
{
    RunnerGlobals& globals = GetRunnerGlobals();
    host::CrashSettings crash;
    crash.fullReport = settings.crashDumps == CrashDumps::FullMemory;
    crash.folder = settings.miniDumpDir.empty() ? GetSavePrePend() : settings.miniDumpDir;
    crash.writeReport = settings.crashDumps != CrashDumps::None && !crash.folder.empty();
    auto installed = host::InstallCrashHandler(crash);
    if (!installed)
    {
        GetErrorConsole().Output("%s\n", installed.error().describe().c_str());
    }
    InstallStackTraceCrashWriter();
    globals.crashHandling = true;
    globals.crashReportsWaitForSaveArea =
        settings.crashDumps != CrashDumps::None && settings.miniDumpDir.empty();
}

void ShowMessage(const std::string& text)
{
    const EntryGlobals& entry = GetEntryGlobals();
    auto dialogs = host::makeDialogs(entry.settings.headless);
    const std::string caption = DialogCaption();
    if (!dialogs)
    {
        GetErrorConsole().Output("%s\n", text.c_str());
        return;
    }
    (*dialogs)->showMessage(caption, text);
}

void InitRunnerGlobals()
{
    RunnerGlobals& g = GetRunnerGlobals();
    EntryGlobals& entry = GetEntryGlobals();
    // The game state: captions, score, lives, health, view, cursor, application surface.
    ResetGameGlobals();
    // A game handed over to with "-exit" runs its own game-end code and gives its own code.
    GameFlow_Reset();
    entry.running = false;
    g.debuggerPaused = false;
    entry.quitRequested = false;
    g.requestedWindowWidth = -1;
    g.requestedWindowHeight = -1;
    g.applicationSurfaceDrawEnable = true;
    for (int32_t& value : g.displayValues)
    {
        value = -1;
    }
    g.displayFlags[0] = false;
    g.displayFlags[1] = false;
}

bool InitRunner()
{
    return Guarded([] {
        SetMainThread();

        NoteStep("SetFailureHook");
        MemoryManager::SetFailureHook(&AllocationFailed);
        NoteStep("StoreBuiltinImages");
        startup::StoreBuiltinImages();
        NoteStep("Timing_Init");
        Timing_Init();
        Timing_SetSleepMargin(GetEntryGlobals().settings.sleepMargin);
        InitCrc32Table();
        MemoryManager::EnablePools();
        Directory_InitTemp();
        // A game of an earlier pass may have changed the circle precision and left view records
        // and particle types and systems.
        NoteStep("InitCircleTable");
        Graphics_InitCirclePrecision();
        NoteStep("ResetViews");
        GR_Window_ResetViewRecords();
        NoteStep("ParticleStartUp");
        Particle_ResetTables();

        NoteStep("InitRunnerGlobals");
        InitRunnerGlobals();
        ForgetQuitRequest();
        // The runner globals have just reset the game state: the rows of the built-in variables.
        NoteStep("BuiltinVariables_Init");
        BuiltinVariables_Init();
        NoteStep("Path_FreeAll");
        Path_FreeAll();
        // The high-score table starts from its defaults and is saved at shutdown when it changed.
        NoteStep("Score_Init");
        Score_Init();
        NoteStep("ClearInstanceChangeLists");
        startup::ClearInstanceChangeLists();

        Timing_SetMessagePump([] { ProcessMessages(); });
        ProcessMessages();
        return true;
    });
}

std::optional<int> RunnerLoadGame()
{
    EntryGlobals& entry = GetEntryGlobals();
    RunnerGlobals& globals = GetRunnerGlobals();
    LoaderState& state = GameData();
    ConsoleLoadLog& log = globals.loadLog;
    tagIConsole& debug = GetDebugConsole();

    debug.Output("RunnerLoadGame: %s\n",
                 entry.gameFile.empty() ? "(null)" : entry.gameFile.c_str());
    globals.functionTable = GameFunctionTable{};
    globals.functionTable.stackTraceHead = &g_stackTraceHead;
    if (g_fillGameFunctionTable != nullptr)
    {
        g_fillGameFunctionTable(globals.functionTable);
    }

    if (entry.gameFile.empty())
    {
        // There is no file dialog to ask with, so a run without a game file ends here, as a
        // cancelled choice would; the console says why, no dialog is shown.
        GetErrorConsole().Output(
            "runner: no game data file: put \"data.win\" beside the runner or name one with "
            "-game FILE\n");
        return 1;
    }
    state.gamePath = entry.gameFile;
    InitWorkingDirectory();
    debug.Output("RunnerLoadGame() - %s\n", entry.gameFile.c_str());

    DS_SetSecureMixing(kSecureMapDefaultMixing);
    // "-networkdebug" dumps the traffic from the first packet on, Create events' sends included.
    GetNetworkSettings().networkDebug = entry.settings.networkDebug;
    if (const auto options = OptionsPathFor(entry.gameFile))
    {
        debug.Output("Checking if INIFile exists at %s\n", options->c_str());
        if (host::isPlainFile(*options))
        {
            debug.Output("INIFile %s Exists, loading....\n", options->c_str());
            auto file = OptionsIni::Load(*options);
            if (file)
            {
                SetLoadedRunnerOptionsFile(std::make_unique<OptionsIni>(std::move(*file)));
                state.gamePath = entry.gameFile;
                ApplyRunnerOptionsFile(*LoadedRunnerOptionsFile(), entry, globals);
            }
            else
            {
                GetErrorConsole().Output("%s\n", file.error().describe().c_str());
            }
        }
    }
    // The debug overlay's flags word: 2 in debug mode (the command line's or the options
    // file's), with 16 from "-audiodebug".
    DebugOverlay_Flags() = entry.settings.audioDebugLevel;

    auto read = GameData_ReadFiles(state, entry.gameFile, log);
    if (!read)
    {
        return FatalLoadError(read.error().message);
    }
    return std::nullopt;
}

bool StartGraphics()
{
    RunnerGlobals& globals = GetRunnerGlobals();
    const GameHeaderValues& header = GameData().header;
    tagIConsole& debug = GetDebugConsole();
    debug.Output("GR_D3D_Init()\n");
    // Only a headless run draws without the main window: a start that could not open it ends.
    if (globals.window == nullptr && !GetEntryGlobals().settings.headless)
    {
        GetErrorConsole().Output("No window to draw in (-headless runs without one)\n");
        return false;
    }
    // The swap chain takes the window's client size: the header's, fitted to a smaller screen.
    int width = static_cast<int>(header.windowWidth);
    int height = static_cast<int>(header.windowHeight);
    if (globals.window != nullptr && !globals.window->fullscreen())
    {
        const host::Rect client = globals.window->clientRect();
        if (client.width > 0 && client.height > 0)
        {
            width = client.width;
            height = client.height;
        }
    }
    if (!NoteStep("GR_D3D_Init") ||
        !startup::GR_D3D_Init(globals.window.get(), width, height, header.infoFlags))
    {
        return false;
    }
    // Run-time sprite frames, backgrounds and tilesets get their textures once the device exists.
    debug.Output("Background_InitTextures()\n");
    NoteStep("Background_InitTextures");
    Background_InitTextures();
    debug.Output("Sprite_InitTextures()\n");
    NoteStep("Sprite_InitTextures");
    Sprite_InitTextures();
    return true;
}

bool PrepareGame()
{
    RunnerGlobals& globals = GetRunnerGlobals();
    LoaderState& state = GameData();
    tagIConsole& debug = GetDebugConsole();

    NoteStep("Audio_Init");
    startup::Audio_Init();

    NoteStep("InitGameState");
    InitGameState();
    if (globals.window != nullptr)
    {
        globals.window->setCursorVisible(state.options.cursorShown);
    }
    // Version-2 games start with the draw colour of the options chunk.
    if (state.header.version2 && state.options.drawColour)
    {
        Graphics_DrawSetColour(*state.options.drawColour);
    }

    debug.Output("Extension_Prepare() \n");
    if (!NoteStep("Extension_Prepare") || !startup::Extension_Prepare())
    {
        ShowMessage("Failed to prepare extension packages.");
        return false;
    }
    debug.Output("Script_Prepare() \n");
    NoteStep("Script_Prepare");
    if (!Script_Prepare(state.globalScripts, &Debug_WaitForDebugger))
    {
        ShowMessage("Failed to compile the scripts.");
        return false;
    }
    debug.Output("TimeLine_Prepare() \n");
    if (!NoteStep("TimeLine_Prepare") || !TimeLine_Prepare())
    {
        ShowMessage("Failed to compile the actions in the time lines.");
        return false;
    }
    debug.Output("Object_Prepare() \n");
    if (!NoteStep("Object_Prepare") || !Object_Prepare())
    {
        ShowMessage("Failed to compile the actions in the objects.");
        return false;
    }
    // The rooms need no preparation of their own.
    debug.Output("Room_Prepare() \n");
    if (!NoteStep("Sequence_Prepare") || !Sequence_PrepareEvents())
    {
        ShowMessage("Failed to prepare Sequences");
        return false;
    }
    // The sounds of audio group 0.
    NoteStep("AudioGroups_Prepare");
    Audio_PrepareSounds();
    debug.Output("InitGraphics() \n");
    NoteStep("InitGraphics");
    GR_ResetRenderStates();
    // Version-2 games step their clock at the header's game speed.
    if (state.header.version2)
    {
        g_gameClock.SetFPS(state.header.gameSpeed.value_or(0.0), FrameTick_Now());
    }
    debug.Output("Finished PrepareGame() \n");
    return true;
}

void Run_Start()
{
    EntryGlobals& entry = GetEntryGlobals();
    RunnerGlobals& globals = GetRunnerGlobals();
    if (!entry.running)
    {
        entry.running = true;
        // The object lists and the first room in room order with its start events.
        NoteStep("StartGame");
        StartGame(GameData().header.roomOrder);
    }
    globals.debuggerPaused = false;
    Debug_GameStarts();
    // The last-step time, the counted second, the frame count and rate, and the start of the
    // previous step become now / 0.
    NoteStep("ResetFrameTiming");
    ResetFrameTiming();
    globals.nextFrameTime = 0;

    ProcessMessages();
    tagIConsole& output = GetOutputConsole();
    output.Output("**********************************.\n");
    if (entry.settings.headless)
    {
        // A headless run has no main loop: the game has started, and now it ends and shuts down.
        output.Output("Headless: the game has started; no frames are run, shutting down.\n");
    }
    else
    {
        output.Output("Entering main loop.\n");
    }
    output.Output("**********************************.\n");

    if (GameData().header.debuggerOff == 0)
    {
        NoteStep("StartProfiler");
        startup::StartProfiler(entry.settings.profileDumpFile, entry.settings.profileDumpFrames);
    }
}

std::optional<int> RunnerStartUp()
{
    return Guarded([]() -> std::optional<int> {
        EntryGlobals& entry = GetEntryGlobals();
        RunnerGlobals& globals = GetRunnerGlobals();
        LoaderState& state = GameData();
        tagIConsole& debug = GetDebugConsole();

        debug.Output("Create Error Form\n");
        NoteStep("CreateErrorForm");
        CreateErrorDialogs();
        globals.errorFormCreated = true;
        debug.Output("Runner start-up\n");

        NoteStep("RunnerLoadGame");
        if (const std::optional<int> end = RunnerLoadGame())
        {
            return end;
        }
        // The interpreter's switches, from the command line and the runner options file.
        g_codeSwitchOn = entry.settings.codeSwitch;
        g_vmTrace = entry.settings.scriptTrace;
        g_vmListing = entry.settings.instructionTrace;
        g_vmHeadless = entry.settings.headless;

        debug.Output("Get Resolution\n");
        NoteStep("Code_Load");
        globals.binder =
            std::make_unique<RuntimeBinder>(state, globals.functionTable, globals.loadLog);
        auto header = Code_Load(state, *globals.binder, globals.loadLog,
                                HeaderOptions{entry.settings.windowedOnly});
        if (!header)
        {
            globals.loadLog.Error("Failed to load the game\n");
            return FatalLoadError(header.error().describe());
        }
        if (!state.hasHeader)
        {
            globals.loadLog.Error("Failed to load the game\n");
            return FatalLoadError("The game data file has no game header: " + state.gamePath);
        }
        GetConsoleSettings().newFormat = state.header.newFormat;
        SetErrorDialogs(globals.errorDialogs.get(), DialogCaption());
        // Without "-minidumpdir" crash reports go to the save area, known from the game's name.
        if (globals.crashHandling && globals.crashReportsWaitForSaveArea)
        {
            InstallCrashHandling(entry.settings);
        }
        // The save area is known from the game's name: what writes killed midway left goes.
        LoadSave_RemoveLeftoverTemps();
        RoomDraw_ResetForGame(static_cast<int32_t>(state.header.windowWidth),
                              static_cast<int32_t>(state.header.windowHeight));
        // A game starts with its draw events on, whatever an earlier game of the process left.
        g_drawEventsEnabled = true;
        globals.requestedWindowWidth = static_cast<int32_t>(state.header.windowWidth);
        globals.requestedWindowHeight = static_cast<int32_t>(state.header.windowHeight);

        debug.Output("Create Window\n");
        if (!entry.settings.headless)
        {
            NoteStep("CreateMainWindow");
            CreateMainWindow(static_cast<int>(state.header.windowWidth),
                             static_cast<int>(state.header.windowHeight));
        }

        GR_SetDrawsPixels(entry.settings.drawPixels);
        debug.Output("Init Graphics\n");
        NoteStep("StartGraphics");
        if (!StartGraphics())
        {
            GetErrorConsole().Output("Failed to start graphics\n");
            entry.exitCode = 1;
            return std::nullopt;
        }

        debug.Output("IO Init\n");
        NoteStep("IO_Init");
        startup::IO_Init();
        debug.Output("Process Messages\n");
        ProcessMessages();

        debug.Output("Splash!\n");
        if (!entry.settings.headless && SplashWanted())
        {
            NoteStep("Splash");
            RunSplash();
        }

        debug.Output("Start Frame\n");
        NoteStep("GR_BeginFrame");
        GR_BeginFrame();
        debug.Output("Part Create Textures\n");
        NoteStep("Part_CreateTextures");
        Particle_CreateShapeTextures();
        debug.Output("Debug Init Remote Interface\n");
        NoteStep("Debug_InitRemoteInterface");
        startup::Debug_InitRemoteInterface();
        debug.Output("VM Init\n");
        NoteStep("VM_Init");
        startup::VM_Init();
        debug.Output("Create Load Form\n");
        debug.Output("Do The Work\n");
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        InitCrc32Table();

        NoteStep("LoadGameData");
        auto chunks = LoadGameData(state, *globals.binder, globals.loadLog);
        bool ready = true;
        if (!chunks)
        {
            globals.loadLog.Error(chunks.error().describe() + "\n");
            globals.loadLog.Error("Failed to load the game\n");
            ready = false;
        }
        if (ready)
        {
            LoadSave_SetSandboxOff(state.options.sandboxOff);
            GR_Window_SetGameSettings(state.header.infoFlags, state.options.cursorShown);
            // The game's options decide the rest of the error display.
            ConfigureErrorDisplay(!entry.settings.errorDialogs || !state.options.errorDialogs,
                                  state.options.alwaysAbortOnErrors);
            ResetGlobalFlagTable(kGlobalFlagTableSize);
            debug.Output("PrepareGame()\n");
            NoteStep("PrepareGame");
            ready = PrepareGame();
        }
        if (ready)
        {
            debug.Output("Run_Start\n");
            NoteStep("Run_Start");
            Run_Start();
            // The system-status event follows the first room's start.
            NoteStep("Audio_SystemStatus");
            Audio_PostSystemStatus();
        }
        else
        {
            // The game never starts: the program shuts down, and says so in its exit code.
            entry.exitCode = 1;
        }
        return std::nullopt;
    });
}

void RunFrameTick()
{
    NoteStep("FrameTick");
    startup::FrameTick();
}

// Everything of one game goes, so that nothing of it survives into the next (a hand-over with
// "-exit" runs another pass in the same process).
void ShutdownRunner()
{
    Guarded([] {
        RunnerGlobals& globals = GetRunnerGlobals();

        NoteStep("Gestures_Free");
        Gesture_Shutdown();
        NoteStep("Network_CloseSockets");
        startup::Network_CloseSockets();
        // The sequences and the animation curves.
        NoteStep("AnimCurves_Free");
        Sequence_FreeAll();
        NoteStep("Score_Save");
        Score_Save();
        NoteStep("PlatformShutdown");
        startup::PlatformShutdown();
        NoteStep("FreeBuiltinFunctions");
        FreeBuiltinFunctions();

        NoteStep("MotionGrids_Free");
        MotionGrid_FreeAll();
        NoteStep("Room_FreeAll");
        startup::Room_FreeAll();
        NoteStep("Instances_FreeAll");
        startup::Instances_FreeAll();
        NoteStep("FreeCarryList");
        FreeCarryList();
        NoteStep("Object_FreeAll");
        startup::Object_FreeAll();

        NoteStep("Particles_FreeAll");
        Particle_Shutdown();
        NoteStep("Sprite_FreeAll");
        Sprite_Shutdown();
        NoteStep("VertexFormats_FreeAll");
        VertexFormat_FreeAll();
        NoteStep("Background_FreeAll");
        Background_Shutdown();
        NoteStep("Texture_FreeAll");
        startup::Texture_FreeAll();
        NoteStep("Script_Free");
        Script_Free();
        NoteStep("FreeVariableRegistry");
        FreeVariableRegistry();
        ResetBuiltinVariables();
        NoteStep("Font_FreeAll");
        startup::Font_FreeAll();
        // Files still open are closed and written back.
        NoteStep("Files_CloseAll");
        File_CloseAll();
        NoteStep("TimeLine_FreeAll");
        TimeLine_Free();
        NoteStep("GameData_Free");
        GameData_Free(GameData());
        LoadSave_SetSandboxOff(false);
        globals.binder.reset();
        Code_SetGameFunctionTable(nullptr);
        Code_SetBytecodeSource({}, nullptr);
        VM_SetDataStrings({}, {});
        SetLoadedRunnerOptionsFile(nullptr);

        NoteStep("Profiler_Free");
        Profiler::Free();
        NoteStep("GR_D3D_Finish");
        GR_D3D_Shutdown();
        NoteStep("DestroyWindow");
        SetAppWindow(nullptr);
        globals.window.reset();

        NoteStep("Buffers_FreeAll");
        startup::Buffers_FreeAll();
        NoteStep("VM_Free");
        VM_Shutdown();
        // Every structure goes after the window and before the last collection.
        NoteStep("DataStructures_FreeAll");
        DS_FreeAll();
        NoteStep("GCCollectAll");
        GCCollectAll();
        NoteStep("GCReset");
        GCReset();
    });
}

void ResetRunnerGlobals()
{
    RunnerGlobals& g = GetRunnerGlobals();
    NoteStep("ResetRunnerGlobals");
    ShareStringHolder(&g_gameGlobals.captionScore, nullptr);
    ShareStringHolder(&g_gameGlobals.captionLives, nullptr);
    ShareStringHolder(&g_gameGlobals.captionHealth, nullptr);
    GameData().gamePath.clear();
    g_gameGlobals.workingDirectory.clear();
    g_gameGlobals.workingDirectorySet = false;
    ClearGameDirectory();
    g_gameGlobals.applicationSurface = kNoApplicationSurface;
    g.requestedWindowWidth = -1;
    g.requestedWindowHeight = -1;
    g.applicationSurfaceDrawEnable = true;
    for (int32_t& value : g.displayValues)
    {
        value = -1;
    }
    g.displayFlags[0] = false;
    g.displayFlags[1] = false;
    g.errorFormCreated = false;
    SetErrorDialogs(nullptr, std::string());
    g.errorDialogs.reset();

    // The collector owns the global object, its container and the instances' prototype pinned
    // in it from here on.
    g_globalObject = nullptr;
    g_gcRootContainer = nullptr;
    g_instancePrototype = nullptr;
    // The collector's object tables stay: the objects still alive keep their entries.
    NoteStep("GCCollectAll");
    GCCollectAll();
}

}  // namespace runner
