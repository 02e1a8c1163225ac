/*
 * Keeps the one link state that the debugger's parts share, with helpers for the heap figures, for
 * holding or resuming the game and for sending a reply. The state is built on the first
 * GetDebugLinkState call; the program's hooks sit beside it in a global table.
 */
#include "Files/Debug/DebugLinkState.h"

#include "Files/Debug/Profiler.h"
#include "Files/Networking/vkServer.h"
#include "Files/Networking/vkSocket.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Platform/ServiceCheck.h"

#include <malloc.h>

namespace runner
{

DebugLinkHooks g_debugLinkHooks;

std::string DebugLinkHooks_Missing()
{
    const DebugLinkHooks& link = g_debugLinkHooks;
    ServiceCheck check("the debugger link's");
    SERVICE_NEED_LIST(check, DEBUG_LINK_HOOKS_ENTRIES, link);
    return check.Line();
}

DebugLinkState& GetDebugLinkState()
{
    static DebugLinkState state;
    return state;
}

void Debug_GetHeapUsage(int64_t* used, int64_t* pooled)
{
    const struct mallinfo2 info = mallinfo2();
    int64_t inUse = static_cast<int64_t>(info.uordblks + info.hblkhd);
    // The pools are part of the bytes in use, so they are taken off and the two results do not
    // overlap: 50 MB in use with 8 MB of pools gives 42 and 8.
    const int64_t pools = MemoryManager::GetPoolBytes() + GetValueSlotPoolBytes();
    inUse -= pools;
    if (used != nullptr)
    {
        *used = inUse;
    }
    if (pooled != nullptr)
    {
        *pooled = pools;
    }
}

void Debug_SetPaused(bool paused)
{
    DebugLinkState& s = GetDebugLinkState();
    Profiler::Pause(paused);
    s.paused = paused;
    s.stepStartLine = -1;
    s.stepStartCode = nullptr;
    // An unfilled fullscreen hook counts as a window that is not fullscreen.
    if (!paused && SERVICE_FILLED(g_debugLinkHooks, bringWindowToFront) &&
        (!SERVICE_FILLED(g_debugLinkHooks, fullscreen) || !g_debugLinkHooks.fullscreen()))
    {
        g_debugLinkHooks.bringWindowToFront();
    }
}

void Debug_SendBytes(vkSocket* socket, std::span<const uint8_t> bytes)
{
    if (socket == nullptr)
    {
        return;
    }
    // The debugger's socket never blocks: what it does not take at once waits in its output
    // queue and goes out with the next polls of the link.
    if (socket->Send(bytes) < int(bytes.size()))
    {
        GetDebugConsole().Output("Debugger: a reply of %zu bytes could not be sent\n",
                                 bytes.size());
    }
}

}  // namespace runner
