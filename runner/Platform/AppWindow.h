// The program's main window as the code below start-up reaches it. Start-up makes and owns the
// window: it lends it here once made and takes it back before it frees it, and the window's
// focus events set whether it has the focus. Input, the built-ins and the frame step read both.
//
// Thread: main thread.
#pragma once

namespace runner
{

namespace host
{
class Window;
}

// The main window; null before it is made, after it is freed, and in a run without one.
host::Window* AppWindow();
void SetAppWindow(host::Window* window);

// Whether the main window has the focus (true until a focus event says otherwise).
bool AppWindowFocused();
void SetAppWindowFocused(bool focused);

}  // namespace runner
