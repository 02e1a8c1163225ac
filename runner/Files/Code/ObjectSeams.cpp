// Placeholder forms of the services in ObjectSeams.h; each goes when its module lands.
#include "Files/Code/ObjectSeams.h"

namespace runner
{

VKObjectBase* g_globalObject = nullptr;
bool g_mainLoopRunning = false;

RValue* AllocScratchValue()
{
    // A ring of cells: a cell stays valid until 64 more have been handed out.
    static RValue cells[64] = {};
    static int next = 0;
    RValue* cell = &cells[next];
    next = (next + 1) % 64;
    FreeValue(cell);
    SetUndefined(cell);
    return cell;
}

bool IsScriptExceptionPending()
{
    return false;
}

}  // namespace runner
