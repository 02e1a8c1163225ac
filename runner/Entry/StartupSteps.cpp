// The steps of the start-up, the main loop and shutdown, in the order they are made.
#include "Entry/StartupSteps.h"

#include "Entry/ProgramEntry.h"
#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Debug/Breakpoints.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Debug/DebugLinkState.h"
#include "Files/Debug/DialogForms.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Debug/Profiler.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Font/Text.h"
#include "Files/Function/Function_Gif.h"
#include "Files/Graphics/BuiltinImages.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics_API/WinMetro/BackBufferClears.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/VertexBuffer.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsJointRegistry.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "Files/Run/GameSave.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Records.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/Support_DLLM.h"
#include "Host/Signals.h"
#include "Platform/Console.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>

namespace runner
{

std::function<bool(std::string_view step)>& StartupObserver()
{
    static std::function<bool(std::string_view)> observer;
    return observer;
}

bool NoteStep(std::string_view name)
{
    const std::function<bool(std::string_view)>& observer = StartupObserver();
    return !observer || observer(name);
}

namespace
{

// The splash image, decoded once for its five frames and freed at frame -1.
int g_splashTexture = -1;

}  // namespace

namespace startup
{

// ---- InitRunner ----
// The images the runner carries itself: particle shapes, the overlay font, the start-up
// image.
void StoreBuiltinImages()
{
    if (auto stored = BuiltinImages_Init(BuiltinImages_DefaultTable()); !stored)
    {
        GetErrorConsole().Output("%s\n", stored.error().describe().c_str());
    }
}

void ClearInstanceChangeLists()
{
    g_activationChangeList.Clear();
    g_depthChangeList.Clear();
}

// ---- RunnerStartUp ----
// A headless run has no window and draws nothing: it starts without a device.
bool GR_D3D_Init(host::Window* window, int width, int height, uint32_t flags)
{
    return window == nullptr || runner::GR_D3D_Init(window, width, height, flags);
}

// Input: the window's events feed the keyboard and mouse state of the step; an open dialog
// form takes its keys, text and clicks first.
void IO_Init()
{
    const CommandLineSettings& settings = GetEntryGlobals().settings;
    runner::IO_Init(InputStartOptions{settings.record, settings.recordFile, settings.playback,
                                      settings.playbackFile, settings.directInput});
}

void HandleWindowEvent(const host::WindowEvent& event)
{
    if (!DialogForms_HandleEvent(event))
    {
        IO_HandleWindowEvent(event);
    }
}

bool SetTextureInterpolation(bool on)
{
    const bool previous = GR_GetTextureInterpolation();
    GR_SetTextureInterpolation(on);
    return previous;
}

void GR_Clear(uint32_t argb)
{
    if (GR_GetDevice() != nullptr)
    {
        GR_D3D_Clear(argb, 1.0f, 0, kClearColour | kClearDepthStencil);
    }
}

// Draws the image fitted inside the window, its aspect ratio kept and centred, as one white
// quad over an orthographic view of the window. Nothing without a device or a readable image.
void DrawSplash(int frame, const std::string& path)
{
    if (frame < 0)
    {
        if (g_splashTexture >= 0)
        {
            GR_Texture_Free(g_splashTexture);
            g_splashTexture = -1;
        }
        return;
    }
    if (GR_GetDevice() == nullptr)
    {
        return;
    }
    if (g_splashTexture < 0)
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (bytes.empty())
        {
            return;
        }
        g_splashTexture = GR_Texture_CreateFromImageUnscaled(
            std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    }
    const TextureEntry* entry = GR_Texture_GetEntry(g_splashTexture);
    if (entry == nullptr || entry->imageWidth == 0 || entry->imageHeight == 0)
    {
        return;
    }
    int width = 0;
    int height = 0;
    GR_GetBackBufferSize(width, height);
    if (width <= 0 || height <= 0)
    {
        return;
    }
    GR_SetViewport(0, 0, width, height);
    GR_SetView2D(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
    const float scale = std::min(static_cast<float>(width) / entry->imageWidth,
                                 static_cast<float>(height) / entry->imageHeight);
    const float x = (static_cast<float>(width) - entry->imageWidth * scale) / 2.0f;
    const float y = (static_cast<float>(height) - entry->imageHeight * scale) / 2.0f;
    GR_Texture_Draw(g_splashTexture, 0.0f, 0.0f, x, y, scale, scale, 0.0f, 0xFFFFFF, 1.0f);
}

// The debugger link: "-debug" on the command line starts it (the runner options' "Debug"
// key only turns debug mode on, for the overlay) after the particle textures; the
// interpreter's breakpoint table starts empty.
void Debug_InitRemoteInterface()
{
    const CommandLineSettings& settings = GetEntryGlobals().settings;
    if (settings.debuggerLink)
    {
        DebugLinkOptions options;
        options.port = settings.debugPort;
        options.wait = settings.debugWait;
        Debug_Init(options);
    }
}

void VM_Init()
{
    Breakpoints_ClearAll();
    GetDebugLinkState().instructionCount = 0;
}

// ---- PrepareGame ----
// Audio: the first step of the preparation opens the output device (unless "-noaudio")
// and, when the data file's options turn the engine on, makes the listener and the sources;
// the sounds of group 0 are prepared near its end.
void Audio_Init()
{
    Audio_SetNoAudio(!GetEntryGlobals().settings.audio);
    Audio_SetEnabled(GameData().audioEngineOn);
    runner::Audio_Init();
}

// The packages' functions are defined while the game is prepared; "-ext" keeps every native
// call of the plain forms out of the libraries.
bool Extension_Prepare()
{
    DLL_SetCallsDisabled(GetEntryGlobals().settings.extensionDiagnostics);
    return runner::Extension_Prepare();
}

// ---- Run_Start and the main loop ----
// The profiler: started when the main loop is entered (with "-profiledump" it writes its
// report to that file every so many seconds), the last report at shutdown.
void StartProfiler(const std::string& file, int seconds)
{
    Profiler::Init(file.empty() ? nullptr : file.c_str(), file.empty() ? 0 : seconds,
                   GameData().gamePath);
}

// The frame tick, until the game ends, the window is closed or the process is asked to
// stop, each of which ends the game cleanly.
void FrameTick()
{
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
}

// The end of the game (which stops every voice at once); the extensions' finalisation
// functions run once the rooms are gone.
void FinishGame()
{
    runner::FinishGame();
    Extension_RunFinalisers();
    VirtualKey_DeleteAll();
}

// ---- ShutdownRunner ----
// The debugger link goes before the sockets.
void Network_CloseSockets()
{
    Debug_Shutdown();
    Network_FreeAll();
}

// HTTP transfers still running are waited for before the runner goes; the sounds play from
// the data file's block, so they go before it does.
void PlatformShutdown()
{
    InputQuery_Reset();
    Http_Shutdown();
    Audio_Shutdown();
}

// The cameras go with the rooms, and with them the stand-in instance of the room cameras,
// which belongs to an object type that the shutdown frees next; the room drawing forgets the
// game's sizes.
void Room_FreeAll()
{
    runner::Room_FreeAll();
    g_CM().DestroyAll();
    RoomDraw_ResetForShutdown();
    g_stepCounter = 0;
}

// The joint records outlive rooms and worlds; the last instances take their bodies along.
void Instances_FreeAll()
{
    DeleteAllInstances();
    PhysicsJoints_FreeAll();
    CPhysicsFixture::DeleteAll();
}

void Object_FreeAll()
{
    ObjectLists_Free();
    Object_Free();
}

// The surfaces go with the textures they drew into, and surface depth buffers are on again.
void Texture_FreeAll()
{
    GR_Texture_FreeAll();
    Surface_DeleteAll();
}

// The font table and the text layer's state and default font.
void Font_FreeAll()
{
    Font_Shutdown();
    GR_Text_Shutdown();
}

// Every buffer belongs to the game that made it.
void Buffers_FreeAll()
{
    AsyncSaveLoad_Reset();
    GameSave_Reset();
    Gif_FreeAll();
    Buffer_FreeAll();
    VertexBuffer_FreeAll();
}

}  // namespace startup

}  // namespace runner
