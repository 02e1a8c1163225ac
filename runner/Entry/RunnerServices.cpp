#include "Entry/RunnerServices.h"

#include "Entry/MainWindow.h"
#include "Entry/ProgramEntry.h"
#include "Entry/StartUp.h"

#include "Files/Animation/SkeletonSprite.h"
#include "Files/Background/Background.h"
// The saved-game queue and its reset.
#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CodeServices.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectBaseServices.h"
#include "Files/Code/ObjectProtocol.h"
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
#include "Files/Function/ProgramServices.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/Graphics/BuiltinImages.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/GraphicsRoomHooks.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Lights.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics/TextureGroup.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/VertexBuffer.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/IO/Gamepad_Devices.h"
#include "Files/IO/IO_Gesture.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Recorder.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/IO/Joystick.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/InstanceRoomHooks.h"
#include "Files/Instance/WithStatement.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Motion/CollisionPass.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Object/CGameObject.h"
#include "Files/Particle/ParticleRoomHooks.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Path/PathTable.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsInstance.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/EffectsManager.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Room/RoomGraphicsHooks.h"
#include "Files/Room/RoomInstanceHooks.h"
#include "Files/Room/RoomMouse.h"
#include "Files/Room/RoomParticleHooks.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "Files/Run/GameSave.h"
#include "Files/Run/Run_Score.h"
#include "Files/Sequence/SequenceChunk.h"
#include "Files/Sequence/SpriteSequence.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sprite/SkeletonRig.h"
#include "Files/Sprite/SpriteRoomHooks.h"
#include "Files/Sprite/SpriteSequenceHooks.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_DLLM.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Variable/GameGlobals.h"
#include "Files/Variable/Variable_Instance.h"
#include "Host/Signals.h"
#include "Platform/AppWindow.h"
#include "Platform/Console.h"
#include "Platform/OsQueries.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>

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
            Shader_GetReportedError(&names->shaderName, &names->fragmentShader);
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

// The main window as the frame step and the event passes see it: a run without one (headless)
// counts as active and visible.
bool MainWindowActive()
{
    const RunnerGlobals& globals = GetRunnerGlobals();
    return globals.window == nullptr || AppWindowFocused();
}

bool MainWindowVisible()
{
    const RunnerGlobals& globals = GetRunnerGlobals();
    return globals.window == nullptr || globals.window->visible();
}

// The debugger link's view of the program around it.
void FillDebugLinkServices()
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
    g_debugLinkHooks.frameRate = [] {
        const float measured = DebugOverlay_GetFpsReal();
        return measured > 0.0f ? measured : static_cast<float>(g_gameGlobals.fps);
    };
    g_debugLinkHooks.framesLastSecond = [] { return g_frameTiming.measuredFps; };
    g_debugLinkHooks.setFrameLimiting = [](bool on) { g_frameTiming.vsyncPacing = on; };
    g_debugLinkHooks.requestRestart = [] { RequestGameRestart(); };
}

// The dialog forms draw over the main window and pump its events while a modal one is open.
void FillDialogFormServices()
{
    g_dialogFormServices.mainWindow = [] { return GetRunnerGlobals().window.get(); };
    g_dialogFormServices.processMessages = [] { return ProcessMessages(); };
}

// An error that aborts the game quits at the end of the tick and posts the quit message.
void QuitAfterError()
{
    g_pendingRoom = kPendingQuit;
    RequestQuit();
}

// What the program sets up around the service structs: the error reports, the debug console,
// the modal dialogs, the quit signals and the texture groups' atlas pages.
void InstallProgramServices()
{
    // Script errors: the report names the event and object it came from, clears the input state
    // and, when it aborts, quits the game.
    SetErrorNamesProvider(&FillErrorNames);
    SetErrorClearInputHook([] { IO_Clear(); });
    SetErrorQuitRequestHook(&QuitAfterError);
    SetInterpreterPositionProvider(&FillInterpreterPosition);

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
    // The runtime's DebugPrintf lines go to the debug console, which "-debugoutput" makes speak.
    SetDebugConsoleSink([](const char* text) { GetDebugConsole().Output("%s", text); });

    // A texture borrows a blob of the data file or of the built-in image table, which outlive
    // it; a shader's compile error is composed in the context of the shader's compilation.
    g_deviceRunnerHooks.blobOutlivesTextures = [](const void* blob) {
        return Wad_Contains(blob) || BuiltinImages_Contains(blob);
    };
    g_deviceRunnerHooks.raiseShaderCompileError = [](const char* text) {
        RaiseErrorInContext(ErrorEventContext{kErrorContextShaderCompile, 0, 0, 0}, text);
    };
    // The texture log lines name the group a texture belongs to.
    g_deviceRunnerHooks.logFlushed = &TextureGroup_LogFlushed;
    g_deviceRunnerHooks.logUnpacked = &TextureGroup_LogUnpacked;
    // The surfaces go before the display is rebuilt and at the device's shutdown.
    g_deviceRunnerHooks.freeSurfaces = &Surface_FreeAll;
    g_deviceRunnerHooks.deleteSurfaces = &Surface_DeleteAll;
    // A shader is given the lights as it is bound.
    g_deviceRunnerHooks.lightUniforms = &Lights_GetUniformValues;
    // The device starts and ends the texture table with itself.
    GR_Texture_FillDeviceHooks();

    // The main loop ends cleanly when the process is asked to stop (SIGINT, SIGTERM).
    host::installQuitSignalHandlers();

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

}  // namespace

void InstallRunnerServices()
{
    InstallProgramServices();
    FrameStep_FillServices(&MainWindowActive);
    FrameTick_FillServices();
    EventPasses_FillServices(&MainWindowVisible);
    VariableServices_Fill();
    // The phy_ variables read and write bodies of the room's physics world.
    Physics_InstallVariableHooks();
    // The instance code's collision calls go to the collision tree.
    InstallCollisionHooks();
    RoomLayers_FillServices();
    FillDebugLinkServices();
    FillDialogFormServices();
    // Event handlers run the code table's entries.
    BindEventCodeToCodeTable();
    // The script runtime reaches the extensions, the debug information, the instances, the
    // interpreter and the object protocol.
    Extension_FillCodeServices();
    Debug_FillCodeServices(&GameData().debug);
    WithStatement_FillCodeServices();
    VM_FillCodeServices();
    ObjectProtocol_FillCodeServices();
    // Objects read their native properties and run their dispose methods through the protocol.
    ObjectBase_FillServices();
    DebugOverlay_FillServices();
    GameData_FillServices();
    // The queries of the window read the swap chain's size.
    GR_FillOsQueryServices();
    // Sprites and skeletons read the running room and the active camera.
    g_spriteRoomHooks.roomSpeed = [] {
        return g_runningRoom != nullptr ? static_cast<float>(g_runningRoom->speed) : 30.0f;
    };
    g_spriteRoomHooks.invalidateInstanceBoxes = &Room_InvalidateSpriteBoxes;
    g_spriteRoomHooks.activeCameraNot2D = &Camera_ActiveIsNot2D;
    // The drawing reads the running room's views and its cameras.
    RoomGraphics_FillHooks();
    // The instance built-ins make their instances in the running room.
    RoomInstances_FillHooks();
    // Particle systems draw through elements of the running room's layers.
    RoomParticles_FillHooks();
    // Sprites hold the rigs the skeleton sprites make, and draw through them.
    Skeleton_FillSpriteServices();
    // Sprites read and let go of the sequences their records carry.
    Sequence_FillSpriteServices();
    // The built-ins pump the window and read the command line through the program.
    g_programServices.processMessages = &ProcessMessages;
    g_programServices.parameters = []() -> const std::vector<std::string>& {
        return GetEntryGlobals().tokens.list;
    };
}

std::vector<std::string> MissingRunnerServices()
{
    std::vector<std::string> lines;
    for (std::string line : {FrameStep_MissingServices(),     FrameTick_MissingServices(),
                             EventPasses_MissingServices(),   VariableServices_Missing(),
                             InstanceVariableHooks_Missing(), InstanceHooks_Missing(),
                             RoomLayers_MissingServices(),    DebugLinkHooks_Missing(),
                             EventCodeHooks_Missing(),        CodeServices_Missing(),
                             ObjectBase_MissingServices(),    GraphicsDevice_MissingServices(),
                             SaveArea_MissingServices(),      DebugOverlay_MissingServices(),
                             DialogForms_MissingServices(),   ProgramServices_Missing(),
                             SpriteRoomHooks_Missing(),       GraphicsRoomHooks_Missing(),
                             SpriteSkeletonHooks_Missing(),   InstanceRoomHooks_Missing(),
                             ParticleRoomHooks_Missing(),     SpriteSequenceHooks_Missing(),
                             OsQueries_MissingServices()})
    {
        if (!line.empty())
        {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace runner
