#include "Entry/RunnerServices.h"

#include "Entry/MainWindow.h"
#include "Entry/ProgramEntry.h"
#include "Entry/StartUp.h"

#include "Files/Animation/SkeletonSprite.h"
#include "Files/Background/Background.h"
// The saved-game queue and its reset.
#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/GameSave.h"
#include "Files/Buffer/VertexBuffer.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Debug/Breakpoints.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Debug/DebugOverlay.h"
#include "Files/Debug/DebugSymbols.h"
#include "Files/Debug/DialogForms.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Debug/Profiler.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Font/Text.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Gif.h"
#include "Files/Function/Function_Sound.h"
#include "Files/Function/GameFlow.h"
#include "Files/Graphics/BuiltinImages.h"
#include "Files/Graphics/RenderStateCache.h"
#include "Files/Graphics/TextureGroup.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/IO/Gamepad_Devices.h"
#include "Files/IO/IO_Gesture.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Recorder.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/IO/Joystick.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/CollisionPass.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/EventDispatch.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsInstance.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Room/RoomLayers.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/StartupServices.h"
#include "Files/Sequence/SequenceChunk.h"
#include "Files/Sequence/SpriteSequence.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/Support_DLLM.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Variable/GameGlobals.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Instance.h"
#include "Host/Signals.h"
#include "Platform/Console.h"
#include "Platform/OsQueries.h"

namespace runner
{

namespace
{

// The names an error report shows for the context it was raised in.
void FillErrorNames(const ErrorEventContext& context, ErrorContextNames* names)
{
    switch (context.eventType)
    {
        case kErrorContextRoomCreation:
        {
            if (const CGameRoom* room = g_runningRoom)
            {
                names->roomName = room->name;
            }
            break;
        }
        case kErrorContextShaderCompile:
            Shader_FillErrorNames(context, names);
            break;
        case kErrorContextTimeline:
            // Timelines have no names to show yet.
            break;
        case kErrorContextParticles:
            // The particle stage names its system by number.
            break;
        default:
            names->eventName = Event_GetName(context.eventType, context.eventNumber);
            names->objectName = Object_GetName(context.objectIndex);
            break;
    }
}

// The running interpreter's position for an error report: the code's name and, with debug
// information, the source line and its text.
bool FillInterpreterPosition(InterpreterPosition* position)
{
    const VMExec* exec = g_vmCurrentRun;
    if (exec == nullptr)
    {
        return false;
    }
    position->contextName = exec->name != nullptr ? exec->name : "";
    position->codeName =
        exec->code != nullptr && exec->code->name != nullptr ? exec->code->name : "";
    LineEntry entry;
    if (exec->lineTable != nullptr && exec->sourceText != nullptr && exec->sourceText[0] != '\0' &&
        Debug_FindLineEntry(static_cast<const LineTable*>(exec->lineTable), exec->instructionOffset,
                            &entry))
    {
        position->hasDebugInfo = true;
        position->line = Debug_MapSourceLine(&entry, exec->sourceText, nullptr);
        position->sourceLine = Debug_GetSourceLineText(&entry, exec->sourceText);
    }
    return true;
}

// The debugger link's view of the program around it.
void InstallDebugLinkHooks()
{
    g_debugLinkHooks.processMessages = [] { return ProcessMessages(); };
    g_debugLinkHooks.fullscreen = [] {
        const RunnerGlobals& globals = GetRunnerGlobals();
        return globals.window != nullptr && globals.window->fullscreen();
    };
    g_debugLinkHooks.bringWindowToFront = [] {
        RunnerGlobals& globals = GetRunnerGlobals();
        if (globals.window != nullptr)
        {
            globals.window->show();
        }
    };
    g_debugLinkHooks.newFormat = [] { return GameData().header.newFormat; };
    g_debugLinkHooks.quiet = [] { return GameData().header.debuggerOff != 0; };
    // While a debugger is connected it keeps being answered while a modal dialog is open.
    SetModalDialogDebuggerHooks(
        [] {
            if (Debug_IsConnected())
            {
                Debug_NoteEvent(1, "Show modal dialog");
                Debug_StartThread();
            }
        },
        [] {
            if (GetDebugLinkState().thread != nullptr)
            {
                Debug_StopThread();
            }
        });
    g_debugLinkHooks.frameRate = [] {
        const float measured = DebugOverlay_GetFpsReal();
        return measured > 0.0f ? measured : static_cast<float>(g_gameGlobals.fps);
    };
    g_debugLinkHooks.framesLastSecond = [] { return g_frameTiming.measuredFps; };
    g_debugLinkHooks.setFrameLimiting = [](bool on) { g_frameTiming.vsyncPacing = on; };
    g_debugLinkHooks.requestRestart = [] { RequestGameRestart(); };
}

// An error that aborts the game quits at the end of the tick and posts the quit message.
void QuitAfterError()
{
    g_pendingRoom = kPendingQuit;
    RequestQuit();
}

void InstallErrorServices()
{
    // Script errors: the report names the event and object it came from, clears the input state
    // and, when it aborts, quits the game.
    SetErrorNamesProvider(&FillErrorNames);
    SetErrorClearInputHook([] { IO_Clear(); });
    SetErrorQuitRequestHook(&QuitAfterError);
    SetInterpreterPositionProvider(&FillInterpreterPosition);
}

void InstallDebugServices()
{
    StartupServices& s = GetStartupServices();
    // The debugger link: "-debug" on the command line starts it (the runner options' "Debug"
    // key only turns debug mode on, for the overlay) after the particle textures, the interpreter's
    // breakpoint table starts empty, every tick ends with its poll, a restart it asked for puts
    // the break words back, and it goes before the sockets at shutdown.
    InstallDebugLinkHooks();
    s.Debug_InitRemoteInterface = [] {
        const CommandLineSettings& settings = GetEntryGlobals().settings;
        if (settings.debuggerLink)
        {
            DebugLinkOptions options;
            options.port = settings.debugPort;
            options.wait = settings.debugWait;
            Debug_Init(options);
        }
    };
    s.VM_Init = [] {
        Breakpoints_ClearAll();
        GetDebugLinkState().instructionCount = 0;
    };
    g_frameTickHooks.debugPoll = &Debug_Poll;
    g_frameTickHooks.noteRestart = &Debug_AfterRestart;

    // The runtime's DebugPrintf lines go to the debug console, which "-debugoutput" makes speak.
    SetDebugConsoleSink([](const char* text) { GetDebugConsole().Output("%s", text); });

    // The profiler: started when the main loop is entered (with "-profiledump" it writes its
    // report to that file every so many seconds), one profiler frame per frame tick, the last
    // report at shutdown.
    s.StartProfiler = [](const std::string& file, int seconds) {
        Profiler::Init(file.empty() ? nullptr : file.c_str(), file.empty() ? 0 : seconds);
    };
    s.FinishProfilerOutput = [] { Profiler::DumpAtExit(); };
    s.Profiler_Free = [] { Profiler::Free(); };
    g_frameTickHooks.profilerBeginFrame = &Profiler::StartFrame;
    // The texts built-ins make of non-string arguments live until the next frame: native game
    // code calls built-ins without the interpreter's reset after each call.
    g_frameTickHooks.resetScratchText = &ResetScratchText;
    g_frameTickHooks.profilerEndFrame = &Profiler::EndFrame;
}

void InstallGraphicsServices()
{
    StartupServices& s = GetStartupServices();
    // The images the runner carries itself: particle shapes, the overlay font, the start-up
    // image.
    s.StoreBuiltinImages = [] {
        if (auto stored = BuiltinImages_Init(BuiltinImages_DefaultTable()); !stored)
        {
            GetErrorConsole().Output("%s\n", stored.error().describe().c_str());
        }
    };

    // A headless run has no window and draws nothing: it starts without a device.
    s.GR_D3D_Init = [](host::Window* window, int width, int height, uint32_t flags) {
        return window == nullptr || GR_D3D_Init(window, width, height, flags);
    };
    s.GR_BeginFrame = [] { GR_BeginFrame(); };
    s.GR_EndFrame = [] { GR_EndFrame(true); };
    s.FlushVertexBatch = [] { VertexBatch_Flush(); };
    s.SetTextureInterpolation = [](bool on) {
        const bool previous = GR_GetTextureInterpolation();
        GR_SetTextureInterpolation(on);
        return previous;
    };
    s.GR_D3D_Finish = [] { GR_D3D_Shutdown(); };
    // The display-reset countdown of the frame tick: the pending window size while it runs, the
    // display rebuild at its end.
    g_frameTickHooks.displayResetStep = [](bool final) {
        if (GR_GetDevice() == nullptr)
        {
            return;
        }
        if (final)
        {
            GR_ResetDisplay(GameData().header.version2);
        }
        else
        {
            GR_ApplyPendingWindowSize();
        }
    };

    // The sprite table: run-time frames get their textures once the device exists; the table
    // is freed at shutdown.
    s.Sprite_InitTextures = [] { Sprite_InitTextures(); };
    // Backgrounds and tilesets the same way: their own textures at graphics start-up, the
    // table freed with its textures at shutdown.
    s.Background_InitTextures = [] { Background_InitTextures(); };
    s.Background_FreeAll = [] { Background_Shutdown(); };
    s.Sprite_FreeAll = [] { Sprite_Shutdown(); };
    // The font table and the text layer's state and default font.
    s.Font_FreeAll = [] {
        Font_Shutdown();
        GR_Text_Shutdown();
    };

    // The Draw stage draws the room through its views; a headless run without a device skips
    // it. An open asynchronous dialog form is drawn over the whole frame by the tick.
    g_frameStepHooks.roomDraw = [] { Room_Draw(); };
    g_frameTickHooks.drawWindowForms = &DialogForms_DrawOverlay;
    // The layer-effect stage: effect states follow their requests, hosts step, the temporary
    // surfaces age.
    g_frameStepHooks.layerEffectsStep = [] { EffectsManager_Step(nullptr); };
    // A texture group lists the atlas pages of its skeleton sprites after its own pages.
    TextureGroup_SetSkeletonAtlasSource([](int32_t sprite) {
        std::vector<int32_t> pages;
        const CSprite* s = Sprite_Get(sprite);
        for (int page = 0;
             s != nullptr && s->skeleton != nullptr && page < s->skeleton->GetAtlasPageCount();
             ++page)
        {
            pages.push_back(s->skeleton->GetAtlasTexture(page));
        }
        return pages;
    });
}

void InstallScriptServices()
{
    StartupServices& s = GetStartupServices();
    // The runner globals (InitRunnerGlobals) have just reset the game state.
    s.BuiltinVariables_Init = [] { BuiltinVariables_Init(); };

    s.VM_Free = [] { VM_Shutdown(); };
    s.GCCollectAll = [] { GCCollectAll(); };
    s.GCReset = [] { GCReset(); };
}

void InstallAudioServices()
{
    StartupServices& s = GetStartupServices();
    // Audio: the first step of the game's preparation opens the output device (unless
    // "-noaudio") and, when the data file's options turn the engine on, makes the listener and
    // the sources; the sounds of group 0 are prepared near the end of it; the system-status
    // event follows the first room's start; every frame tick runs the audio tick before the
    // step.
    // Native extensions: the packages' functions are defined while the game is prepared;
    // "-ext" keeps every native call of the plain forms out of the libraries; the options
    // file's pre-graphics library is called before graphics start.
    s.Extension_Prepare = [] {
        DLL_SetCallsDisabled(GetEntryGlobals().settings.extensionDiagnostics);
        return Extension_Prepare();
    };
    s.CallPreGraphicsLibrary = [](const std::string& library, const std::string& argument) {
        DLL_LoadAndCall(library.c_str(), "PreGraphicsInitialisation", argument.c_str());
    };
    s.Audio_Init = [] {
        Audio_SetNoAudio(!GetEntryGlobals().settings.audio);
        Audio_SetEnabled(GameData().audioEngineOn);
        Audio_Init();
    };
    s.AudioGroups_Prepare = [] { Audio_PrepareSounds(); };
    s.Audio_SystemStatus = [] { Audio_PostSystemStatus(); };
    // An audio-tick hook put in place before start-up (a test counting ticks) is kept.
    if (g_frameTickHooks.audioTick == nullptr)
    {
        g_frameTickHooks.audioTick = &Audio_Tick;
    }
}

void InstallInputServices()
{
    StartupServices& s = GetStartupServices();
    // Input: the window's events feed the keyboard and mouse state of the step.
    s.IO_Init = [] { IO_Init(); };
    s.StopInputRecording = [] { IO_Shutdown(); };
    g_frameStepHooks.emptyStepHook = &EmptyStepHook;
    g_frameTickHooks.drawVirtualKeys = &IO_DrawVirtualKeys;
    // Gamepads: a restart announces the connected pads again; the legacy joystick events run in
    // the step's input stage.
    g_frameTickHooks.postGamepadDiscovered = &Gamepad_PostDiscoveredEvents;
    g_frameStepHooks.joystickUpdate = &Joystick_Update;
    // An open dialog form takes its keys, text and clicks first.
    s.HandleWindowEvent = [](const host::WindowEvent& event) {
        if (!DialogForms_HandleEvent(event))
        {
            IO_HandleWindowEvent(event);
        }
    };
    // mouse_x and mouse_y are the pointer in room space, through the view under it.
    g_variableServices.mouseRoomX = &GR_Window_GetDeviceMouseRoomX;
    g_variableServices.mouseRoomY = &GR_Window_GetDeviceMouseRoomY;

    // Gestures are recognised first in the mouse pass, in games of the new format only.
    g_eventPassHooks.gestureUpdate = [] {
        if (GameData().header.newFormat)
        {
            Gesture_Update();
        }
    };
    s.Gestures_Free = [] { Gesture_Shutdown(); };
}

void InstallMainLoopServices()
{
    StartupServices& s = GetStartupServices();
    // The main loop: the frame tick, until the game ends, the window is closed or the process
    // is asked to stop (SIGINT, SIGTERM), each of which ends the game cleanly.
    host::installQuitSignalHandlers();
    s.ResetFrameTiming = [] { runner::ResetFrameTiming(); };
    s.FrameTick = [] {
        EntryGlobals& entry = GetEntryGlobals();
        if (host::quitSignalled())
        {
            entry.running = false;
            entry.quitRequested = true;
            return;
        }
        const FrameTickContext context{&GameData(), &entry.running, &GetDebugLinkState().paused,
                                       &entry.exitCode};
        // The touch points the window reported since the last tick become the game's.
        IO_CopyTouchPoints();
        runner::FrameTick(context);
    };

    g_frameStepHooks.frozen = [] {
        const RunnerGlobals& globals = GetRunnerGlobals();
        return GameData().options.freezeWhileInactive && globals.window != nullptr &&
               !globals.windowFocus;
    };

    g_eventPassHooks.windowVisible = [] {
        const RunnerGlobals& globals = GetRunnerGlobals();
        return globals.window == nullptr || globals.window->visible();
    };
}

void InstallInstanceServices()
{
    StartupServices& s = GetStartupServices();
    // The first room in room order with its start events, and the end of the game.
    s.StartGame = [] { runner::StartGame(GameData()); };
    // The end of the game (which stops every voice at once).
    s.FinishGame = [] {
        runner::FinishGame();
        // The extensions' finalisation functions run once the rooms are gone.
        Extension_RunFinalisers();
        VirtualKey_DeleteAll();
    };
    s.FreeCarryList = [] { runner::FreeCarryList(); };

    // The instance code's collision calls go to the collision tree.
    InstallCollisionHooks();
    // The phy_ variables read and write bodies of the room's physics world.
    Physics_InstallVariableHooks();

    g_frameStepHooks.processCollisionEvents = [] { ProcessCollisionEvents(); };

    // A saved game that game_load or game_load_buffer queued replaces the game before input.
    g_frameStepHooks.applyQueuedLoad = [] { GameSave_ApplyQueuedLoad(); };

    // Object types, rooms and instances: prepared at start-up, freed at shutdown in the
    // shutdown's order, so that nothing of one game survives into the next (a hand-over with
    // "-exit" runs another pass in the same process).
    s.Object_Prepare = [] { return Object_Prepare(); };
    s.TimeLine_Prepare = [] { return TimeLine_Prepare(); };
    s.TimeLine_FreeAll = [] { TimeLine_Free(); };

    // The cameras go with the rooms, and with them the stand-in instance of the room cameras,
    // which belongs to an object type that the shutdown frees next; the room drawing forgets the
    // game's sizes.
    s.Room_FreeAll = [] {
        Room_FreeAll();
        g_CM().DestroyAll();
        RoomDraw_ResetForShutdown();
        g_stepCounter = 0;
    };
    // The joint records outlive rooms and worlds; the last instances take their bodies along.
    s.Instances_FreeAll = [] {
        DeleteAllInstances();
        PhysicsJoints_FreeAll();
        CPhysicsFixture::DeleteAll();
    };
    s.Object_FreeAll = [] {
        ObjectLists_Free();
        Object_Free();
    };

    // The animation reads the sprite's frames and playback speed from the sprite table.
    g_frameStepHooks.spriteAnimation = [](int32_t sprite, FrameStepHooks::SpriteAnimation* out) {
        const CSprite* s = Sprite_Get(sprite);
        if (s == nullptr)
        {
            return false;
        }
        out->frameCount = s->frameCount;
        out->skeleton = s->kind == kSpriteKindSkeleton;
        out->speed = s->playbackSpeed;
        out->speedPerGameFrame = s->playbackSpeedType == 1;
        SpriteSequence_Describe(s->embeddedSequence, out);
        return true;
    };

    g_eventPassHooks.collisionPoint = [](CInstance* instance, float x, float y) {
        return instance->CollisionPoint(x, y, true);
    };

    g_eventPassHooks.spriteExists = [](int32_t sprite) { return Sprite_Exists(sprite); };
}

void InstallSequenceServices()
{
    StartupServices& s = GetStartupServices();
    Sequence_InstallHooks();
    s.Sequence_Prepare = [] { return Sequence_PrepareEvents(); };
    s.AnimCurves_Free = [] { Sequence_FreeAll(); };
}

void InstallParticleServices()
{
    StartupServices& s = GetStartupServices();
    // Particles: the tables at start, the shape textures once graphics run, the step's update,
    // the deferred lists and the shutdown.
    s.ParticleStartUp = [] { Particle_ResetTables(); };
    s.Part_CreateTextures = [] { Particle_CreateShapeTextures(); };
    s.Particles_FreeAll = [] { Particle_Shutdown(); };
    g_frameStepHooks.particleUpdateAll = &Particle_UpdateAll;
    g_frameStepHooks.destroyParticleSystem = &ParticleSystem_Destroy;
    g_frameStepHooks.particleApplyDepths = &Particle_ProcessDeferredDepths;
}

void InstallNetworkServices()
{
    StartupServices& s = GetStartupServices();
    // Networking: every socket and server is driven in the step's Network stage and freed at
    // shutdown.
    g_frameStepHooks.networkPoll = [] { Network_Poll(); };
    s.Network_CloseSockets = [] {
        Debug_Shutdown();
        Network_FreeAll();
    };
}

void InstallStorageServices()
{
    StartupServices& s = GetStartupServices();
    // The end of the run frees every structure after the window and before the last
    // collection.
    s.DataStructures_FreeAll = [] { DS_FreeAll(); };
    // Every buffer belongs to the game that made it.
    s.Buffers_FreeAll = [] {
        AsyncSaveLoad_Reset();
        GameSave_Reset();
        Gif_FreeAll();
        Buffer_FreeAll();
        VertexBuffer_FreeAll();
    };
    // HTTP transfers still running are waited for before the runner goes.
    // The sounds play from the data file's block: they go before it does.
    s.PlatformShutdown = [] {
        InputQuery_Reset();
        Http_Shutdown();
        Audio_Shutdown();
    };

    // The high-score table starts from its defaults and is saved at shutdown when it changed;
    // files still open at shutdown are closed and written back.
    s.Score_Init = [] { Score_Init(); };
    s.Score_Save = [] { Score_Save(); };
    s.Files_CloseAll = [] { File_CloseAll(); };
}

// ---- The check ---------------------------------------------------------------------------------

// Gathers the wiring entries a service struct lacks, under its owner's name ("the frame step's").
class MissingList
{
public:
    explicit MissingList(std::vector<std::string>* lines) : lines_(lines) {}

    void Begin(const char* owner)
    {
        owner_ = owner;
        names_.clear();
    }
    void Need(bool filled, const char* name)
    {
        if (!filled)
        {
            names_ += names_.empty() ? "" : ", ";
            names_ += name;
        }
    }
    void End()
    {
        if (!names_.empty())
        {
            lines_->push_back(std::string(owner_) + " services lack: " + names_);
        }
    }

private:
    std::vector<std::string>* lines_;
    const char* owner_ = "";
    std::string names_;
};

// A start-up service is missing while it is empty or still holds its do-nothing default.
template <typename Function>
bool Replaced(const Function& service, const Function& fallback)
{
    return static_cast<bool>(service) && service.target_type() != fallback.target_type();
}

}  // namespace

void InstallRunnerServices()
{
    InstallErrorServices();
    InstallDebugServices();
    InstallGraphicsServices();
    InstallScriptServices();
    InstallAudioServices();
    InstallInputServices();
    InstallMainLoopServices();
    InstallInstanceServices();
    InstallSequenceServices();
    InstallParticleServices();
    InstallNetworkServices();
    InstallStorageServices();
}

#define RUNNER_NEED(hooks, member) missing.Need(hooks.member != nullptr, #member)
#define RUNNER_NEED_SERVICE(member) missing.Need(Replaced(s.member, fallback.member), #member)

std::vector<std::string> MissingRunnerServices()
{
    std::vector<std::string> lines;
    MissingList missing(&lines);

    const StartupServices& s = GetStartupServices();
    const StartupServices fallback;
    missing.Begin("the start-up's");
    RUNNER_NEED_SERVICE(StoreBuiltinImages);
    RUNNER_NEED_SERVICE(ParticleStartUp);
    RUNNER_NEED_SERVICE(BuiltinVariables_Init);
    RUNNER_NEED_SERVICE(Score_Init);
    RUNNER_NEED_SERVICE(CallPreGraphicsLibrary);
    RUNNER_NEED_SERVICE(GR_D3D_Init);
    RUNNER_NEED_SERVICE(Background_InitTextures);
    RUNNER_NEED_SERVICE(Sprite_InitTextures);
    RUNNER_NEED_SERVICE(IO_Init);
    RUNNER_NEED_SERVICE(HandleWindowEvent);
    RUNNER_NEED_SERVICE(SetTextureInterpolation);
    RUNNER_NEED_SERVICE(GR_BeginFrame);
    RUNNER_NEED_SERVICE(GR_EndFrame);
    RUNNER_NEED_SERVICE(FlushVertexBatch);
    RUNNER_NEED_SERVICE(Part_CreateTextures);
    RUNNER_NEED_SERVICE(Debug_InitRemoteInterface);
    RUNNER_NEED_SERVICE(VM_Init);
    RUNNER_NEED_SERVICE(Audio_Init);
    RUNNER_NEED_SERVICE(Extension_Prepare);
    RUNNER_NEED_SERVICE(TimeLine_Prepare);
    RUNNER_NEED_SERVICE(Object_Prepare);
    RUNNER_NEED_SERVICE(Sequence_Prepare);
    RUNNER_NEED_SERVICE(AudioGroups_Prepare);
    RUNNER_NEED_SERVICE(StartGame);
    RUNNER_NEED_SERVICE(ResetFrameTiming);
    RUNNER_NEED_SERVICE(StartProfiler);
    RUNNER_NEED_SERVICE(Audio_SystemStatus);
    RUNNER_NEED_SERVICE(FrameTick);
    RUNNER_NEED_SERVICE(FinishGame);
    RUNNER_NEED_SERVICE(StopInputRecording);
    RUNNER_NEED_SERVICE(FinishProfilerOutput);
    RUNNER_NEED_SERVICE(Gestures_Free);
    RUNNER_NEED_SERVICE(Network_CloseSockets);
    RUNNER_NEED_SERVICE(AnimCurves_Free);
    RUNNER_NEED_SERVICE(Score_Save);
    RUNNER_NEED_SERVICE(PlatformShutdown);
    RUNNER_NEED_SERVICE(Room_FreeAll);
    RUNNER_NEED_SERVICE(Instances_FreeAll);
    RUNNER_NEED_SERVICE(FreeCarryList);
    RUNNER_NEED_SERVICE(Object_FreeAll);
    RUNNER_NEED_SERVICE(Particles_FreeAll);
    RUNNER_NEED_SERVICE(Sprite_FreeAll);
    RUNNER_NEED_SERVICE(Background_FreeAll);
    RUNNER_NEED_SERVICE(Font_FreeAll);
    RUNNER_NEED_SERVICE(Files_CloseAll);
    RUNNER_NEED_SERVICE(TimeLine_FreeAll);
    RUNNER_NEED_SERVICE(Profiler_Free);
    RUNNER_NEED_SERVICE(GR_D3D_Finish);
    RUNNER_NEED_SERVICE(Buffers_FreeAll);
    RUNNER_NEED_SERVICE(VM_Free);
    RUNNER_NEED_SERVICE(DataStructures_FreeAll);
    RUNNER_NEED_SERVICE(GCCollectAll);
    RUNNER_NEED_SERVICE(GCReset);
    missing.End();

    const FrameStepHooks& step = g_frameStepHooks;
    missing.Begin("the frame step's");
    RUNNER_NEED(step, applyQueuedLoad);
    RUNNER_NEED(step, frozen);
    RUNNER_NEED(step, sequenceRoomEvent);
    RUNNER_NEED(step, networkPoll);
    RUNNER_NEED(step, joystickUpdate);
    RUNNER_NEED(step, layerEffectsStep);
    RUNNER_NEED(step, sequenceUpdateAll);
    RUNNER_NEED(step, sequenceBroadcasts);
    RUNNER_NEED(step, processCollisionEvents);
    RUNNER_NEED(step, particleUpdateAll);
    RUNNER_NEED(step, roomDraw);
    RUNNER_NEED(step, emptyStepHook);
    RUNNER_NEED(step, destroyParticleSystem);
    RUNNER_NEED(step, particleApplyDepths);
    RUNNER_NEED(step, spriteAnimation);
    RUNNER_NEED(step, sequenceFrameAt);
    RUNNER_NEED(step, sequenceHeadOfFrame);
    RUNNER_NEED(step, sequenceAdvanceHead);
    RUNNER_NEED(step, queueSequenceMessages);
    missing.End();

    const FrameTickHooks& tick = g_frameTickHooks;
    missing.Begin("the frame tick's");
    RUNNER_NEED(tick, resetScratchText);
    RUNNER_NEED(tick, profilerBeginFrame);
    RUNNER_NEED(tick, profilerEndFrame);
    RUNNER_NEED(tick, audioTick);
    RUNNER_NEED(tick, drawVirtualKeys);
    RUNNER_NEED(tick, drawWindowForms);
    RUNNER_NEED(tick, debugPoll);
    RUNNER_NEED(tick, displayResetStep);
    RUNNER_NEED(tick, postGamepadDiscovered);
    RUNNER_NEED(tick, noteRestart);
    missing.End();

    const EventPassHooks& passes = g_eventPassHooks;
    missing.Begin("the event passes'");
    RUNNER_NEED(passes, windowVisible);
    RUNNER_NEED(passes, gestureUpdate);
    RUNNER_NEED(passes, collisionPoint);
    RUNNER_NEED(passes, spriteExists);
    RUNNER_NEED(passes, sequenceRoomEvent);
    missing.End();

    missing.Begin("the built-in variables'");
    RUNNER_NEED(g_variableServices, mouseRoomX);
    RUNNER_NEED(g_variableServices, mouseRoomY);
    RUNNER_NEED(g_instanceVariableHooks, readBody);
    RUNNER_NEED(g_instanceVariableHooks, writeBody);
    RUNNER_NEED(g_instanceVariableHooks, worldScale);
    RUNNER_NEED(g_instanceVariableHooks, collisionPointCount);
    RUNNER_NEED(g_instanceVariableHooks, collisionPoint);
    RUNNER_NEED(g_instanceVariableHooks, collisionNormal);
    missing.End();

    missing.Begin("the instances'");
    RUNNER_NEED(g_instanceHooks, markCollisionDirty);
    RUNNER_NEED(g_instanceHooks, removeFromCollision);
    RUNNER_NEED(g_instanceHooks, computeBoundingBox);
    missing.End();

    missing.Begin("the room layers'");
    RUNNER_NEED(g_layerSequenceHooks, createInstance);
    RUNNER_NEED(g_layerSequenceHooks, freeInstance);
    RUNNER_NEED(g_layerSequenceHooks, sequenceExists);
    missing.End();

    const DebugLinkHooks& link = g_debugLinkHooks;
    missing.Begin("the debugger link's");
    RUNNER_NEED(link, processMessages);
    RUNNER_NEED(link, fullscreen);
    RUNNER_NEED(link, bringWindowToFront);
    RUNNER_NEED(link, newFormat);
    RUNNER_NEED(link, quiet);
    RUNNER_NEED(link, frameRate);
    RUNNER_NEED(link, framesLastSecond);
    RUNNER_NEED(link, setFrameLimiting);
    RUNNER_NEED(link, requestRestart);
    missing.End();
    return lines;
}

#undef RUNNER_NEED_SERVICE
#undef RUNNER_NEED

}  // namespace runner
