// The debugger link: a debugger attaches to the running game over TCP, reads its state, pauses,
// resumes and steps it, and sets breakpoints.
//
// The runner is the server. Debug_Init (the "-debug" switch at start-up) makes one debugger
// server that listens on the loopback address only, and a UDP socket that announces the runner
// with "KFS:Ping" datagrams every half second until a debugger connects. A debugger client passes
// the ordinary greeting and handshake, and its handshake answer must carry the link's token
// (printed at start, or taken from RUNNER_DEBUG_TOKEN): a client without it is refused. After that
// every frame it sends is handled by ProcessDebugPacket (DebugCommands.h), which answers on the
// same connection.
//
// Debug_Poll runs at the end of every frame tick and, every 20,000 instructions and half second,
// inside long interpreter runs; the code holds break words only between polls (the saved words are
// put back while frames are handled). Debug_PausedLoop holds the interpreter at a breakpoint, at
// the end of a step or on a script error. "Debugger Thread" keeps the link answering while a modal
// dialog blocks the main thread.
//
// Thread: the main thread, or "Debugger Thread" while the main thread waits in a modal dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace runner
{

class vkServer;
class vkSocket;
struct VMExec;

constexpr int32_t kDebugDefaultPort = 6502;
constexpr int64_t kDebugPingInterval = 500000;
// A client that has not passed the handshake this many microseconds after it connected is
// closed, so a silent peer cannot hold the link's one client place.
constexpr int64_t kDebugHandshakeTimeout = 3000000;
constexpr int32_t kDebugMaxMessages = 4096;
constexpr int32_t kDebugMessageTextLimit = 511;
constexpr int32_t kDebugCaptureSize = 32768;
constexpr int32_t kDebugCaptureLimit = 32766;
constexpr int32_t kDebugMaxFrameSamples = 128;
constexpr int32_t kDebugPollInstructions = 20000;
constexpr const char* kDebugTokenVariable = "RUNNER_DEBUG_TOKEN";

// What the command line asks of the link.
struct DebugLinkOptions
{
    int32_t port = kDebugDefaultPort;  // 0: any free port (the chosen one is logged)
    bool wait = false;                 // start-up waits for a debugger
    std::string token;                 // empty: from RUNNER_DEBUG_TOKEN, else a random one
};

struct DebugMessage
{
    int32_t category = 0;
    std::string text;
};

struct DebugLinkState
{
    std::unique_ptr<vkServer> server;  // null while no link exists
    int32_t pingSocket = -1;
    std::string pingAddress;
    int32_t pingPort = 0;
    int32_t port = 0;  // the port the server listens on
    std::string token;
    bool pinging = false;
    bool waiting = false;
    bool connected = false;
    bool paused = false;
    bool quitRequested = false;
    bool restartPending = false;
    bool breakpointsReceived = false;
    int64_t lastPollTime = 0;
    int64_t lastPingTime = 0;
    int32_t instanceUnderMouse = -1;
    bool previousLeftButton = false;
    std::string pendingError;
    bool hasPendingError = false;
    // Frame rates: samples with the new-format flag, else a sum and a count.
    std::vector<float> frameSamples;
    float frameSum = 0.0f;
    int32_t frameCount = 0;
    std::vector<DebugMessage> messages;
    std::string capture;
    bool captureMade = false;
    bool captureOn = false;
    // The step anchor: mode -1 none, 0 into, 1 over, 2 out.
    int32_t stepMode = -1;
    int32_t stepStartLine = -1;
    const char* stepStartCode = nullptr;
    int32_t stepStartDepth = 0;
    // Code from the peer (watches, conditions) runs; off where only the decoding of frames is
    // wanted (the fuzz target).
    bool runPeerCode = true;
    // Instructions since the last interpreter poll.
    int32_t instructionCount = 0;
    // "Debugger Thread" and its stop flag under "TermMutex".
    std::unique_ptr<std::thread> thread;
    std::mutex termMutex;
    bool threadStop = false;
};

DebugLinkState& GetDebugLinkState();

// What the link needs of the program around it: every member is wiring, filled by the program
// entry at start-up (the window, the message pump, the frame timing and the restart are the
// program's) and checked by DebugLinkHooks_Missing before a game starts.
struct DebugLinkHooks
{
    bool (*processMessages)() = nullptr;      // pumps window messages; false once quitting
    bool (*fullscreen)() = nullptr;           // the window is fullscreen
    void (*bringWindowToFront)() = nullptr;   // shows the main window in front
    bool (*newFormat)() = nullptr;            // the game header's new-format flag
    bool (*quiet)() = nullptr;                // the game header's quiet flag
    float (*frameRate)() = nullptr;           // the last frame's frames per second
    int32_t (*framesLastSecond)() = nullptr;  // frames counted in the last whole second
    void (*setFrameLimiting)(bool on) = nullptr;
    void (*requestRestart)() = nullptr;
};
extern DebugLinkHooks g_debugLinkHooks;
// "the debugger link's services lack: ..." for the empty members; empty when none is.
std::string DebugLinkHooks_Missing();

// Starts the link: the server on the loopback address, the ping socket, the token, the capture.
// False (logged) when the server cannot listen.
bool Debug_Init(const DebugLinkOptions& options);
// Ends the link (shutdown): the thread, the server, the ping socket; the interpreter hooks go.
void Debug_Shutdown();
// True while a link exists.
bool Debug_HasServer();

void Debug_Poll();
bool Debug_IsConnected();
int Debug_PausedLoop();
void Debug_StartThread();
void Debug_StopThread();
[[gnu::format(printf, 2, 3)]] void Debug_QueueMessage(int32_t category, const char* format, ...);
// What the game's subsystems report to the debugger's log: queued while a link exists, with the
// new-format flag, for a game that is not quiet. Categories: 1 dialogs and debug output, 2 game
// events (restart, load, save, room switch), 4 surfaces and textures.
[[gnu::format(printf, 2, 3)]] void Debug_NoteEvent(int32_t category, const char* format, ...);
void Debug_CaptureOutput(const char* text);
void Debug_GetHeapUsage(int64_t* used, int64_t* pooled);
void Debug_SetPaused(bool paused);
void Debug_SetConnected(bool connected);
void DebuggerDestroyIPSocket();
void Debug_ClearBreakpoints();
void Debug_PickInstanceUnderMouse();
void Debug_SendBytes(vkSocket* socket, std::span<const uint8_t> bytes);
void Debug_AfterRestart();

// Start-up's wait for a debugger ("-debugwait"): polls the link until a debugger has connected,
// sent its breakpoints and let the game go on, or the program is asked to quit.
void Debug_WaitForDebugger();
// Run_Start: the game starts running, or held for the debugger while start-up still waits.
void Debug_GameStarts();

// The script-error path while a debugger is connected: the text becomes the pending error, the
// step ends and the game is held until the debugger lets it go on.
void Debug_PauseOnError(const std::string& text);

// The handshake answer of a debugger client: the ordinary 16-byte answer whose fourth word is the
// token's length, followed by the token. True when it carries this link's token.
bool Debug_CheckHandshakeToken(std::span<const uint8_t> answer);

// The per-instruction test of the interpreter's debug loop: the poll every 20,000 instructions
// and half second, and the stepping test.
void Debug_InstructionHook(VMExec* exec);

}  // namespace runner
