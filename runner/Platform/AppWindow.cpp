/*
 * Keeps a borrowed window pointer and a focus flag in two unsynchronised variables; setting one
 * never changes the other, nor frees anything.
 */
#include "Platform/AppWindow.h"

namespace runner
{

namespace
{

host::Window* g_appWindow = nullptr;
bool g_appWindowFocused = true;

}  // namespace

host::Window* AppWindow()
{
    return g_appWindow;
}

void SetAppWindow(host::Window* window)
{
    g_appWindow = window;
}

bool AppWindowFocused()
{
    return g_appWindowFocused;
}

void SetAppWindowFocused(bool focused)
{
    g_appWindowFocused = focused;
}

}  // namespace runner
