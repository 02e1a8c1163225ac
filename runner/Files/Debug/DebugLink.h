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

#include "Files/Debug/DebugLinkState.h"

#include <cstdint>
#include <span>
#include <string>

namespace runner
{

class vkSocket;
struct VMExec;

// What the command line asks of the link.
struct DebugLinkOptions
{
    int32_t port = kDebugDefaultPort;  // 0: any free port (the chosen one is logged)
    bool wait = false;                 // start-up waits for a debugger
    std::string token;                 // empty: from RUNNER_DEBUG_TOKEN, else a random one
};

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
void Debug_SetConnected(bool connected);
void DebuggerDestroyIPSocket();
void Debug_ClearBreakpoints();
void Debug_PickInstanceUnderMouse();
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
