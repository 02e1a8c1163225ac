/*
 * Runs the debugger link: listens on the loopback address, polls for frames, holds the game while
 * it is paused and steps it. Debug_Init sets up the server and hooks the interpreter, the console
 * and the event notes, and the parts share one DebugLinkState. Frames are handled inside
 * PollServer, which Debug_Poll, the paused loop and the debugger thread call and which does not
 * nest. Debug_Poll takes the break words out of the code before it polls and writes them again
 * afterwards. The instruction hook polls during long runs of code and stops the game when a step
 * is complete.
 */
#include "Files/Debug/DebugLink.h"
#include "Platform/EventNotes.h"

#include "Files/Code/VM/VMBreakpoints.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Debug/Breakpoints.h"
#include "Files/Debug/DebugCommands.h"
#include "Files/Debug/DebugPacket.h"
#include "Files/Debug/Profiler.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/IO/IO_Main.h"
#include "Files/Instance/CInstance.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Networking/vkServer.h"
#include "Files/Networking/vkSocket.h"
#include "Files/Room/CGameRoom.h"
#include "Host/Net/Net.h"
#include "Platform/Console.h"
#include "Platform/ConsoleCapture.h"
#include "Platform/MemoryManager.h"
#include "Platform/Timing.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace runner
{

namespace
{

constexpr uint32_t kLoopback = 0x7F000001u;

tagIConsole& Log()
{
    return GetDebugConsole();
}

int64_t Now()
{
    return GetTimeMicroseconds();
}

bool NewFormat()
{
    return SERVICE_FILLED(g_debugLinkHooks, newFormat) && g_debugLinkHooks.newFormat();
}

void CaptureHook(const char* text)
{
    if (GetDebugLinkState().captureOn)
    {
        Debug_CaptureOutput(text);
    }
}

// Set while the server is polled: code a frame runs (a watch) must not poll it again.
int s_polling = 0;

// Polls the debug server once (every frame that arrived is handled inside).
void PollServer()
{
    DebugLinkState& s = GetDebugLinkState();
    if (s.server != nullptr && s_polling == 0)
    {
        // The destructor lowers the count when an exception passes through too; a count left
        // raised would block every later poll.
        struct Depth
        {
            Depth() { ++s_polling; }
            ~Depth() { --s_polling; }
        } depth;
        s.server->Poll();
    }
}

// Sixteen random bytes become 32 hex digits. The %02x keeps leading zeros, so byte 0x0A gives 0a,
// and piece holds two digits and the terminator.
std::string RandomToken()
{
    uint8_t bytes[16] = {};
    host::netRandomBytes(bytes);
    std::string token;
    char piece[3];
    for (const uint8_t b : bytes)
    {
        std::snprintf(piece, sizeof piece, "%02x", b);
        token += piece;
    }
    return token;
}

// ---- What the debugger server asks of the link ----

size_t AnswerSize()
{
    // Sixteen bytes come before the token, the last four of them holding its length;
    // Debug_CheckHandshakeToken reads the same layout.
    return 16 + GetDebugLinkState().token.size();
}

bool AcceptAnswer(std::span<const uint8_t> answer)
{
    return Debug_CheckHandshakeToken(answer);
}

void ClientConnected()
{
    DebuggerDestroyIPSocket();
    Debug_SetConnected(true);
}

void ClientFrame(vkSocket* client, std::span<const uint8_t> frame)
{
    ProcessDebugPacket(client, frame);
}

void ClientDisconnected()
{
    // The breakpoints go first, so that the game, once let go, does not stop at one with nobody
    // there to resume it.
    Debug_ClearBreakpoints();
    Debug_SetPaused(false);
    Debug_SetConnected(false);
}

void VMPaused(VMExec*)
{
    if (Debug_HasServer())
    {
        Debug_PausedLoop();
    }
}

// The sink of the event notes (EventNotes.h) while the link listens.
void QueueEventNote(int32_t category, const char* text)
{
    DebugLinkState& s = GetDebugLinkState();
    if (s.server == nullptr || !NewFormat() ||
        (SERVICE_FILLED(g_debugLinkHooks, quiet) && g_debugLinkHooks.quiet()))
    {
        return;
    }
    // Passed through %s because the text may hold percent signs of its own.
    Debug_QueueMessage(category, "%s", text);
}

}  // namespace

bool Debug_HasServer()
{
    return GetDebugLinkState().server != nullptr;
}

// ---- Start and end ----------------------------------------------------------------------------

bool Debug_Init(const DebugLinkOptions& options)
{
    DebugLinkState& s = GetDebugLinkState();
    // A second start returns true and ignores its options. Below, the token comes from the
    // options, else from the environment, else from random bytes, so it is not empty;
    // Debug_CheckHandshakeToken refuses every answer to an empty one.
    if (s.server != nullptr)
    {
        return true;
    }
    s.token = options.token;
    if (s.token.empty())
    {
        const char* fromEnvironment = std::getenv(kDebugTokenVariable);
        s.token = fromEnvironment != nullptr ? fromEnvironment : "";
    }
    if (s.token.empty())
    {
        s.token = RandomToken();
    }

    auto server = std::make_unique<vkServer>(false);
    server->debuggerAddress = kLoopback;
    server->handshakeTimeout = kDebugHandshakeTimeout;
    if (server->Init(kSocketTcp, options.port, 1, true) != 0)
    {
        GetErrorConsole().Output("Debugger: cannot listen on port %d\n", options.port);
        return false;
    }
    // The port is read back from the listening socket, so the messages and the ping use the one
    // really bound. Pings go to the port after it: listening on 6502 means pinging 6503.
    s.port = host::netLocalPort(server->listening->handle);
    server->listening->port = s.port;
    s.server = std::move(server);
    // Debug_Shutdown leaves the sink set; QueueEventNote drops notes while there is no server.
    g_eventNoteSink = &QueueEventNote;

    g_debuggerServerHooks = {&AnswerSize, &AcceptAnswer, &ClientConnected, &ClientFrame,
                             &ClientDisconnected};

    // The ping socket announces the runner to a debugger on this machine, and so is bound to
    // the loopback address: nothing from outside can reach it.
    {
        SocketMutexGuard lock;
        const int32_t slot = SocketSlot_Alloc();
        if (slot >= 0)
        {
            auto* socket = new vkSocket(kSocketUdp);
            socket->Create();
            socket->Bind(kLoopback, 0);
            SocketSlot* entry = SocketSlot_Get(slot);
            entry->socket = socket;
            s.pingSocket = slot;
        }
    }
    s.pingAddress = "127.0.0.1";
    s.pingPort = s.port + 1;
    s.pinging = true;
    s.waiting = options.wait;
    s.lastPingTime = 0;
    s.captureOn = true;
    SetConsoleCaptureHook(&CaptureHook);

    Breakpoints_ClearAll();
    g_vmDebuggerAttached = true;
    g_vmInstructionHook = &Debug_InstructionHook;
    VM_SetDebuggerHooks(&VMPaused, &Debug_BreakCondition);

    GetOutputConsole().Output("Debugger listening on 127.0.0.1:%d\n", s.port);
    GetOutputConsole().Output("Debugger token: %s\n", s.token.c_str());
    return true;
}

void Debug_Shutdown()
{
    DebugLinkState& s = GetDebugLinkState();
    // The thread polls the server that is freed below, so it is joined first. This comes before
    // the server test because Debug_Poll may already have dropped the server while the thread
    // still runs.
    Debug_StopThread();
    if (s.server == nullptr)
    {
        return;
    }
    Breakpoints_ClearAll();
    g_vmInstructionHook = nullptr;
    g_vmDebuggerAttached = false;
    VM_SetDebuggerHooks(nullptr, nullptr);
    SetConsoleCaptureHook(nullptr);
    DebuggerDestroyIPSocket();
    {
        SocketMutexGuard lock;
        s.server->Free();
        s.server.reset();
    }
    g_debuggerServerHooks = {};
    s.connected = false;
    s.paused = false;
    s.waiting = false;
    s.quitRequested = false;
    s.restartPending = false;
    g_breakpointsChanging = false;
    s.captureOn = false;
    s.capture.clear();
    s.captureMade = false;
    s.messages.clear();
    s.frameSamples.clear();
    s.frameSum = 0.0f;
    s.frameCount = 0;
    s.stepMode = -1;
    s.hasPendingError = false;
    s.pendingError.clear();
}

// ---- The poll ---------------------------------------------------------------------------------

void Debug_Poll()
{
    DebugLinkState& s = GetDebugLinkState();
    if (s.server == nullptr)
    {
        return;
    }
    s.lastPollTime = Now();
    Breakpoints_RestoreCode();
    PollServer();
    if (s.server == nullptr)
    {
        return;
    }
    Breakpoints_InsertCode();
    // Debug_GameStarts pauses the game while the link waits, so finding it unpaused here ends the
    // wait.
    if (s.waiting && !s.paused)
    {
        s.waiting = false;
    }
    if (s.pinging && Now() - s.lastPingTime > kDebugPingInterval)
    {
        SocketMutexGuard lock;
        s.lastPingTime = Now();
        Log().Output("PingIP %s Port:%d\n", s.pingAddress.c_str(), s.pingPort);
        if (vkSocket* socket = SocketSlot_Socket(s.pingSocket))
        {
            static constexpr char kPing[] = "KFS:Ping";
            const int sent =
                socket->SendToPacket(s.pingAddress.c_str(), s.pingPort,
                                     std::span(reinterpret_cast<const uint8_t*>(kPing), 8), true);
            Log().Output("---sent= %d\n", sent);
        }
    }
    if (s.paused)
    {
        Debug_PickInstanceUnderMouse();
    }
    else
    {
        const float rate =
            SERVICE_FILLED(g_debugLinkHooks, frameRate) ? g_debugLinkHooks.frameRate() : 0.0f;
        // The new format keeps single samples up to the limit and drops later ones; the old one
        // keeps a sum and a count, from which an average follows.
        if (NewFormat())
        {
            if (s.frameSamples.size() < size_t(kDebugMaxFrameSamples))
            {
                s.frameSamples.reserve(kDebugMaxFrameSamples);
                s.frameSamples.push_back(rate);
            }
        }
        else
        {
            s.frameSum += rate;
            ++s.frameCount;
        }
    }
    // A quit takes effect only after the client has gone, and only here, after PollServer has
    // returned: freeing the server from a frame handler would destroy it under its own Poll.
    if (!s.connected && s.quitRequested)
    {
        Log().Output("Killing debug server\n");
        s.quitRequested = false;
        SocketMutexGuard lock;
        s.server->Free();
        s.server.reset();
        g_debuggerServerHooks = {};
        g_vmInstructionHook = nullptr;
        g_vmDebuggerAttached = false;
        VM_SetDebuggerHooks(nullptr, nullptr);
    }
}

bool Debug_IsConnected()
{
    return GetDebugLinkState().connected;
}

// Holds the game until it is resumed, a step is asked for, message processing ends or the server
// goes. The result is 1 for a step and 0 otherwise. It calls PollServer and not Debug_Poll, so it
// does not move the break words itself; SteppingTest takes them out before the call and writes
// them again after it.
int Debug_PausedLoop()
{
    DebugLinkState& s = GetDebugLinkState();
    if (s_polling > 0)
    {
        // Code run for a frame (a watch) is never held: nothing could let it go on.
        return 0;
    }
    s.paused = true;
    Profiler::Pause(true);
    while (s.paused && s.server != nullptr)
    {
        Debug_PickInstanceUnderMouse();
        // Keeps the instruction hook from seeing an overdue poll right after a long pause.
        s.lastPollTime = Now();
        if (SERVICE_FILLED(g_debugLinkHooks, processMessages) &&
            !g_debugLinkHooks.processMessages())
        {
            break;
        }
        PollServer();
        if (s.stepMode >= 0)
        {
            return 1;
        }
        // A short wait per pass: the game is held, not spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

void Debug_WaitForDebugger()
{
    DebugLinkState& s = GetDebugLinkState();
    if (s.server == nullptr || !s.waiting)
    {
        return;
    }
    Log().Output("Waiting for debugger to connect...\n");
    // Two things have to happen: a poll ends the waiting state, and breakpointsReceived is set, so
    // that the game does not run ahead of its breakpoints.
    while (s.server != nullptr && (s.waiting || !s.breakpointsReceived))
    {
        Debug_Poll();
        if (SERVICE_FILLED(g_debugLinkHooks, processMessages) &&
            !g_debugLinkHooks.processMessages())
        {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Debug_GameStarts()
{
    DebugLinkState& s = GetDebugLinkState();
    s.paused = false;
    if (s.server != nullptr && s.waiting)
    {
        Log().Output("...Waiting for debugger to connect...\n");
        // Pairs with Debug_Poll, which ends the wait as soon as it finds the game unpaused.
        s.paused = true;
    }
}

void Debug_PauseOnError(const std::string& text)
{
    DebugLinkState& s = GetDebugLinkState();
    s.pendingError = text;
    s.hasPendingError = true;
    // A step still active would make the paused loop return after its first poll, and the error
    // would not hold the game.
    s.stepMode = -1;
    Debug_PausedLoop();
    s.pendingError.clear();
    s.hasPendingError = false;
}

// Picks on the press, not while the button is held: the previous state is kept, and only a change
// from up to down goes on. The press clears the last pick first, so a click on an empty spot
// leaves -1. The first hit in the active list wins.
void Debug_PickInstanceUnderMouse()
{
    DebugLinkState& s = GetDebugLinkState();
    const bool down = IO_MouseButtonDown(1, 0);
    if (down == s.previousLeftButton)
    {
        return;
    }
    s.previousLeftButton = down;
    if (!down)
    {
        return;
    }
    s.instanceUnderMouse = -1;
    int roomX = 0;
    int roomY = 0;
    GR_Window_WindowToRoomUnderPoint(IO_GetMouseX(0), IO_GetMouseY(0), &roomX, &roomY);
    if (g_runningRoom == nullptr)
    {
        return;
    }
    for (CInstance* instance = g_runningRoom->active.first; instance != nullptr;
         instance = instance->activeNext)
    {
        if ((instance->instanceFlags & (kInstanceDestroyed | kInstanceDeactivated)) == 0 &&
            instance->CollisionPoint(float(roomX), float(roomY), true))
        {
            s.instanceUnderMouse = instance->id;
            return;
        }
    }
}

// ---- The debugger thread ----------------------------------------------------------------------

void Debug_StartThread()
{
    DebugLinkState& s = GetDebugLinkState();
    Profiler::Pause(true);
    if (s.thread != nullptr || s.server == nullptr)
    {
        return;
    }
    {
        std::lock_guard lock(s.termMutex);
        s.threadStop = false;
    }
    // The capture refers to the link state itself, not to the local reference, so the thread can
    // use it after this function returns.
    s.thread = std::make_unique<std::thread>([&s] {
        pthread_setname_np(pthread_self(), "Debugger Thread");
        for (;;)
        {
            // Frames handled here change the breakpoint table while the break words stand in the
            // code; the table's removal paths put the saved words back first.
            // Memory this thread cannot have ends the thread, never the game; Debug_StopThread
            // joins it as it does a thread asked to stop.
            try
            {
                PollServer();
            }
            catch (const std::bad_alloc&)
            {
                std::fprintf(stderr,
                             "Debugger Thread: Memory allocation failed: Attempting to allocate "
                             "%llu bytes\n",
                             static_cast<unsigned long long>(MemoryManager::LastFailedSize()));
                std::fflush(stderr);
                return;
            }
            {
                std::lock_guard lock(s.termMutex);
                if (s.threadStop)
                {
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    });
}

void Debug_StopThread()
{
    DebugLinkState& s = GetDebugLinkState();
    Profiler::Pause(false);
    if (s.thread == nullptr)
    {
        return;
    }
    {
        // The lock has to be released before join, since the thread takes the same mutex to read
        // the flag and could otherwise never end.
        std::lock_guard lock(s.termMutex);
        s.threadStop = true;
    }
    // A thread that ended by itself is joined here too; until then Debug_StartThread sees it and
    // starts no other.
    s.thread->join();
    s.thread.reset();
}

// ---- Messages, capture and heap ---------------------------------------------------------------

void Debug_QueueMessage(int32_t category, const char* format, ...)
{
    DebugLinkState& s = GetDebugLinkState();
    // A full queue keeps its older messages and drops the new one.
    if (s.messages.size() >= size_t(kDebugMaxMessages))
    {
        return;
    }
    char text[kDebugMessageTextLimit + 1] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (s.messages.capacity() == 0)
    {
        s.messages.reserve(64);
    }
    s.messages.push_back({category, text});
}

void Debug_NoteEvent(int32_t category, const char* format, ...)
{
    DebugLinkState& s = GetDebugLinkState();
    if (s.server == nullptr)
    {
        return;
    }
    char text[kDebugMessageTextLimit + 1] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    QueueEventNote(category, text);
}

void Debug_CaptureOutput(const char* text)
{
    DebugLinkState& s = GetDebugLinkState();
    if (text == nullptr)
    {
        return;
    }
    if (!s.captureMade)
    {
        s.capture.reserve(kDebugCaptureSize);
        s.captureMade = true;
    }
    const size_t n = std::strlen(text);
    // A text that does not fit is dropped whole, and shorter ones may still get in after it: with
    // 10 bytes left, 12 are refused and a later 8 are kept.
    if (s.capture.size() + n > size_t(kDebugCaptureLimit))
    {
        return;
    }
    s.capture += text;
}

// ---- Run state --------------------------------------------------------------------------------

void Debug_SetConnected(bool connected)
{
    DebugLinkState& s = GetDebugLinkState();
    s.connected = connected;
    Log().Output(connected ? "Debugger connected\n" : "Debugger disconnected\n");
    GetOutputConsole().Output(connected ? "Debugger connected\n" : "Debugger disconnected\n");
    if (!connected)
    {
        // Without a debugger the game goes back to limited frames and no profiling, whatever was
        // set while one was connected.
        if (SERVICE_FILLED(g_debugLinkHooks, setFrameLimiting))
        {
            g_debugLinkHooks.setFrameLimiting(true);
        }
        Profiler::Enable(false);
    }
}

void DebuggerDestroyIPSocket()
{
    DebugLinkState& s = GetDebugLinkState();
    if (s.pingSocket >= 0)
    {
        Log().Output("DebuggerDestroyIPSocket %d\n", s.pingSocket);
        SocketMutexGuard lock;
        FreeSocketSlot(s.pingSocket);
        s.pingSocket = -1;
    }
    s.pinging = false;
}

void Debug_ClearBreakpoints()
{
    Breakpoints_ClearAll();
}

void Debug_AfterRestart()
{
    DebugLinkState& s = GetDebugLinkState();
    if (s.server != nullptr && s.restartPending)
    {
        // The flags drop before the insert, as Breakpoints_InsertCode writes nothing while a
        // restart is pending.
        s.restartPending = false;
        g_breakpointsChanging = false;
        Breakpoints_InsertCode();
    }
}

// The answer is 16 bytes, with the token length in little-endian form at offset 12, followed by
// the token. A 32-character token needs exactly 48 bytes, and trailing bytes are refused. An empty
// token of the link's own is refused as well, since a bare 16-byte answer with length 0 would
// match it.
bool Debug_CheckHandshakeToken(std::span<const uint8_t> answer)
{
    const DebugLinkState& s = GetDebugLinkState();
    if (answer.size() < 16 || s.token.empty())
    {
        return false;
    }
    const uint32_t length = ReadLe32(answer.data() + 12);
    if (length != s.token.size() || answer.size() != 16 + size_t(length))
    {
        return false;
    }
    // Compared in full whatever differs, so the time taken tells nothing of the token.
    uint8_t difference = 0;
    for (size_t i = 0; i < s.token.size(); ++i)
    {
        difference |= static_cast<uint8_t>(answer[16 + i] ^ uint8_t(s.token[i]));
    }
    return difference == 0;
}

// ---- The interpreter's hook -------------------------------------------------------------------

namespace
{

// The stepping test before each instruction while a step is on: at a new line, a step into
// stops at once, a step over once the run is no deeper than where it began, and a step out once
// it is also in other code. A stop holds the game in the paused loop.
void SteppingTest(VMExec* exec)
{
    DebugLinkState& s = GetDebugLinkState();
    // Code without source text has no line to stop at, so a step passes through it.
    if (exec->sourceText == nullptr || exec->sourceText[0] == '\0')
    {
        return;
    }
    const int32_t line = Debug_CurrentLine(exec);
    const bool otherCode = exec->sourceText != s.stepStartCode;
    if (!otherCode && line == s.stepStartLine)
    {
        return;
    }
    const int32_t depth = Debug_CurrentDepth(exec);
    const bool stop =
        s.stepMode == 0 || (s.stepStartDepth >= depth && (s.stepMode != 2 || otherCode));
    if (!stop)
    {
        return;
    }
    // Cleared before the loop, which would otherwise return at its first poll; a new step command
    // can set it again while the game is held.
    s.stepMode = -1;
    Profiler::Pause(true);
    Breakpoints_RestoreCode();
    Debug_PausedLoop();
    Breakpoints_InsertCode();
}

}  // namespace

// Runs for each instruction, so the cheap test comes first: a counter, and the clock only once per
// kDebugPollInstructions. It polls when the last poll is older than kDebugPingInterval, so a long
// loop in the game still answers the debugger.
void Debug_InstructionHook(VMExec* exec)
{
    DebugLinkState& s = GetDebugLinkState();
    if (s.server == nullptr)
    {
        return;
    }
    // Code run for a frame, such as a watch, is neither polled for nor stepped, and it does not
    // count towards the next poll.
    if (s_polling > 0)
    {
        return;
    }
    if (++s.instructionCount >= kDebugPollInstructions)
    {
        s.instructionCount = 0;
        if (Now() - s.lastPollTime > kDebugPingInterval)
        {
            Debug_Poll();
        }
    }
    if (s.stepMode >= 0)
    {
        SteppingTest(exec);
    }
}

}  // namespace runner
