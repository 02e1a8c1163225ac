/*
 * Keeps one process-wide dirty flag that starts out true, so the first check already reports stale
 * bounds.
 */
#include "Platform/Misc.h"

namespace runner
{

namespace
{

bool g_cullRectDirty = true;

}  // namespace

bool ReturnFalse()
{
    return false;
}

void InvalidateCullRect()
{
    g_cullRectDirty = true;
}

bool IsCullRectDirty()
{
    return g_cullRectDirty;
}

void ClearCullRectDirty()
{
    g_cullRectDirty = false;
}

}  // namespace runner
