// The state of the debugger link (DebugLink.h) that the link's parts share: the server and the
// ping socket, the connection, pause and step state, the queued messages and the output capture,
// and what the link needs of the program around it. The breakpoints, the records and the commands
// read and change it; only the link itself runs the server and the paused loop.
//
// Thread: the main thread, or "Debugger Thread" while the main thread waits in a modal dialog.
#pragma once

#include "Platform/ServiceCheck.h"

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
#define DEBUG_LINK_HOOKS_ENTRIES(WIRING, SEAM)       \
    /* pumps window messages; false once quitting */ \
    WIRING(processMessages, bool (*)())              \
    /* the window is fullscreen */                   \
    WIRING(fullscreen, bool (*)())                   \
    /* shows the main window in front */             \
    WIRING(bringWindowToFront, void (*)())           \
    /* the game header's new-format flag */          \
    WIRING(newFormat, bool (*)())                    \
    /* the game header's quiet flag */               \
    WIRING(quiet, bool (*)())                        \
    /* the last frame's frames per second */         \
    WIRING(frameRate, float (*)())                   \
    /* frames counted in the last whole second */    \
    WIRING(framesLastSecond, int32_t (*)())          \
    WIRING(setFrameLimiting, void (*)(bool on))      \
    WIRING(requestRestart, void (*)())
struct DebugLinkHooks
{
    DEBUG_LINK_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern DebugLinkHooks g_debugLinkHooks;
// "the debugger link's services lack: ..." for the empty members; empty when none is.
std::string DebugLinkHooks_Missing();

// The heap the game uses (without the memory pools) and the bytes the pools hold.
void Debug_GetHeapUsage(int64_t* used, int64_t* pooled);
// Holds or lets go of the game: the profiler pauses with it, the step anchor is dropped, and a
// game let go brings its window to the front unless it is fullscreen.
void Debug_SetPaused(bool paused);
// Sends a whole frame on the socket; what it does not take at once waits in its output queue.
void Debug_SendBytes(vkSocket* socket, std::span<const uint8_t> bytes);

}  // namespace runner
