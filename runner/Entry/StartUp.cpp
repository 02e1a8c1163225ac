#include "Entry/StartUp.h"

#include "Entry/MainWindow.h"
#include "Entry/RuntimeBinder.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptException.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Debug/DebugOverlay.h"
#include "Files/Debug/DialogForms.h"
#include "Files/Function/GameFlow.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Files/Instance/CInstance.h"
#include "Files/Networking/vkSocket.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "Files/Run/StartupServices.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_DS_Secure.h"
#include "Files/Support/Support_FileM.h"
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

constexpr int64_t kStandInFrameMicroseconds = 1000000 / 60;

GameFunctionTableInit g_fillGameFunctionTable = nullptr;

// Tells the observer about a call the runner makes itself, so that the order of the runner's own
// steps and of the services reads as one list.
void Note(std::string_view name)
{
    const StartupServices& services = GetStartupServices();
    if (services.observe)
    {
        services.observe(name);
    }
}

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
        CallService("CallPreGraphicsLibrary", GetStartupServices().CallPreGraphicsLibrary,
                    call.fileName, call.argument);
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
        const StartupServices& s = GetStartupServices();
        SetMainThread();

        Note("SetFailureHook");
        MemoryManager::SetFailureHook(&AllocationFailed);
        CallService("StoreBuiltinImages", s.StoreBuiltinImages);
        Note("Timing_Init");
        Timing_Init();
        Timing_SetSleepMargin(GetEntryGlobals().settings.sleepMargin);
        InitCrc32Table();
        MemoryManager::EnablePools();
        Directory_InitTemp();
        CallService("InitCircleTable", s.InitCircleTable);
        CallService("ResetViews", s.ResetViews);
        CallService("ParticleStartUp", s.ParticleStartUp);

        Note("InitRunnerGlobals");
        InitRunnerGlobals();
        ForgetQuitRequest();
        CallService("BuiltinVariables_Init", s.BuiltinVariables_Init);
        CallService("Path_FreeAll", s.Path_FreeAll);
        CallService("Score_Init", s.Score_Init);
        CallService("ClearInstanceChangeLists", s.ClearInstanceChangeLists);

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
    const StartupServices& s = GetStartupServices();
    RunnerGlobals& globals = GetRunnerGlobals();
    const GameHeaderValues& header = GameData().header;
    tagIConsole& debug = GetDebugConsole();
    debug.Output("GR_D3D_Init()\n");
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
    if (!CallService("GR_D3D_Init", s.GR_D3D_Init, globals.window.get(), width, height,
                     header.infoFlags))
    {
        return false;
    }
    debug.Output("Background_InitTextures()\n");
    CallService("Background_InitTextures", s.Background_InitTextures);
    debug.Output("Sprite_InitTextures()\n");
    CallService("Sprite_InitTextures", s.Sprite_InitTextures);
    return true;
}

bool PrepareGame()
{
    const StartupServices& s = GetStartupServices();
    RunnerGlobals& globals = GetRunnerGlobals();
    LoaderState& state = GameData();
    tagIConsole& debug = GetDebugConsole();

    CallService("Audio_Init", s.Audio_Init);

    Note("InitGameState");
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
    if (!CallService("Extension_Prepare", s.Extension_Prepare))
    {
        ShowMessage("Failed to prepare extension packages.");
        return false;
    }
    debug.Output("Script_Prepare() \n");
    Note("Script_Prepare");
    if (!Script_Prepare(state.globalScripts, &Debug_WaitForDebugger))
    {
        ShowMessage("Failed to compile the scripts.");
        return false;
    }
    debug.Output("TimeLine_Prepare() \n");
    if (!CallService("TimeLine_Prepare", s.TimeLine_Prepare))
    {
        ShowMessage("Failed to compile the actions in the time lines.");
        return false;
    }
    debug.Output("Object_Prepare() \n");
    if (!CallService("Object_Prepare", s.Object_Prepare))
    {
        ShowMessage("Failed to compile the actions in the objects.");
        return false;
    }
    // The rooms need no preparation of their own.
    debug.Output("Room_Prepare() \n");
    if (!CallService("Sequence_Prepare", s.Sequence_Prepare))
    {
        ShowMessage("Failed to prepare Sequences");
        return false;
    }
    CallService("AudioGroups_Prepare", s.AudioGroups_Prepare);
    debug.Output("InitGraphics() \n");
    CallService("InitGraphics", s.InitGraphics);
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
    const StartupServices& s = GetStartupServices();
    EntryGlobals& entry = GetEntryGlobals();
    RunnerGlobals& globals = GetRunnerGlobals();
    if (!entry.running)
    {
        entry.running = true;
        CallService("StartGame", s.StartGame);
    }
    globals.debuggerPaused = false;
    Debug_GameStarts();
    CallService("ResetFrameTiming", s.ResetFrameTiming);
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
        CallService("StartProfiler", s.StartProfiler, entry.settings.profileDumpFile,
                    entry.settings.profileDumpFrames);
    }
}

std::optional<int> RunnerStartUp()
{
    return Guarded([]() -> std::optional<int> {
        const StartupServices& s = GetStartupServices();
        EntryGlobals& entry = GetEntryGlobals();
        RunnerGlobals& globals = GetRunnerGlobals();
        LoaderState& state = GameData();
        tagIConsole& debug = GetDebugConsole();

        debug.Output("Create Error Form\n");
        Note("CreateErrorForm");
        CreateErrorDialogs();
        globals.errorFormCreated = true;
        debug.Output("Runner start-up\n");

        Note("RunnerLoadGame");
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
        Note("Code_Load");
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
            Note("CreateMainWindow");
            CreateMainWindow(static_cast<int>(state.header.windowWidth),
                             static_cast<int>(state.header.windowHeight));
        }

        GR_SetDrawsPixels(entry.settings.drawPixels);
        debug.Output("Init Graphics\n");
        Note("StartGraphics");
        if (!StartGraphics())
        {
            GetErrorConsole().Output("Failed to start graphics\n");
            entry.exitCode = 1;
            return std::nullopt;
        }

        debug.Output("IO Init\n");
        CallService("IO_Init", s.IO_Init);
        debug.Output("Process Messages\n");
        ProcessMessages();

        debug.Output("Splash!\n");
        if (!entry.settings.headless && SplashWanted())
        {
            Note("Splash");
            RunSplash();
        }

        debug.Output("Start Frame\n");
        CallService("GR_BeginFrame", s.GR_BeginFrame);
        debug.Output("Part Create Textures\n");
        CallService("Part_CreateTextures", s.Part_CreateTextures);
        debug.Output("Debug Init Remote Interface\n");
        CallService("Debug_InitRemoteInterface", s.Debug_InitRemoteInterface);
        debug.Output("VM Init\n");
        CallService("VM_Init", s.VM_Init);
        debug.Output("Create Load Form\n");
        debug.Output("Do The Work\n");
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        InitCrc32Table();

        Note("LoadGameData");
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
            Note("PrepareGame");
            ready = PrepareGame();
        }
        if (ready)
        {
            debug.Output("Run_Start\n");
            Note("Run_Start");
            Run_Start();
            CallService("Audio_SystemStatus", s.Audio_SystemStatus);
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
    const StartupServices& s = GetStartupServices();
    if (s.FrameTick)
    {
        CallService("FrameTick", s.FrameTick);
        return;
    }
    // The stand-in: no game step yet, only the pace of a 60 frames-a-second game.
    RunnerGlobals& globals = GetRunnerGlobals();
    const int64_t now = GetTimeMicroseconds();
    if (globals.nextFrameTime == 0 || now - globals.nextFrameTime > kStandInFrameMicroseconds)
    {
        globals.nextFrameTime = now;
    }
    globals.nextFrameTime += kStandInFrameMicroseconds;
    PreciseWaitMicroseconds(globals.nextFrameTime - now, false);
}

void ShutdownRunner()
{
    Guarded([] {
        const StartupServices& s = GetStartupServices();
        RunnerGlobals& globals = GetRunnerGlobals();

        CallService("Gestures_Free", s.Gestures_Free);
        CallService("Network_CloseSockets", s.Network_CloseSockets);
        CallService("AnimCurves_Free", s.AnimCurves_Free);
        CallService("Score_Save", s.Score_Save);
        CallService("PlatformShutdown", s.PlatformShutdown);
        Note("FreeBuiltinFunctions");
        FreeBuiltinFunctions();

        CallService("MotionGrids_Free", s.MotionGrids_Free);
        CallService("Room_FreeAll", s.Room_FreeAll);
        CallService("Instances_FreeAll", s.Instances_FreeAll);
        CallService("FreeCarryList", s.FreeCarryList);
        CallService("Object_FreeAll", s.Object_FreeAll);

        CallService("Particles_FreeAll", s.Particles_FreeAll);
        CallService("Sprite_FreeAll", s.Sprite_FreeAll);
        CallService("VertexFormats_FreeAll", s.VertexFormats_FreeAll);
        CallService("Background_FreeAll", s.Background_FreeAll);
        CallService("Texture_FreeAll", s.Texture_FreeAll);
        Note("Script_Free");
        Script_Free();
        Note("FreeVariableRegistry");
        FreeVariableRegistry();
        ResetBuiltinVariables();
        CallService("Font_FreeAll", s.Font_FreeAll);
        CallService("Files_CloseAll", s.Files_CloseAll);
        CallService("TimeLine_FreeAll", s.TimeLine_FreeAll);
        Note("GameData_Free");
        GameData_Free(GameData());
        LoadSave_SetSandboxOff(false);
        globals.binder.reset();
        Code_SetGameFunctionTable(nullptr);
        Code_SetBytecodeSource({}, nullptr);
        VM_SetDataStrings({}, {});
        SetLoadedRunnerOptionsFile(nullptr);

        CallService("Profiler_Free", s.Profiler_Free);
        CallService("GR_D3D_Finish", s.GR_D3D_Finish);
        Note("DestroyWindow");
        SetAppWindow(nullptr);
        globals.window.reset();

        CallService("Buffers_FreeAll", s.Buffers_FreeAll);
        CallService("VM_Free", s.VM_Free);
        CallService("DataStructures_FreeAll", s.DataStructures_FreeAll);
        CallService("GCCollectAll", s.GCCollectAll);
        CallService("GCReset", s.GCReset);
    });
}

void ResetRunnerGlobals()
{
    const StartupServices& s = GetStartupServices();
    RunnerGlobals& g = GetRunnerGlobals();
    Note("ResetRunnerGlobals");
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
    CallService("GCCollectAll", s.GCCollectAll);
}

}  // namespace runner
