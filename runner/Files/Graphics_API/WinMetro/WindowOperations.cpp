/*
 * Keeps the caption, background colour, cursor constant and game options in one file-wide record
 * and forwards the rest to the host window. Caption, cursor, position and mouse changes reach the
 * host at once, provided there is a window. A size request takes a longer way: it is fitted to the
 * screen, recorded as pending, and reaches the window and back buffer when
 * GR_Window_ApplyPendingSize runs. Fullscreen requests go straight to the display state. The game
 * settings must be handed over before the first size or cursor request they are meant to affect,
 * because nothing is redone when they change.
 */
#include "Files/Graphics_API/WinMetro/WindowOperations.h"

#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Host/Window/Window.h"
#include "Platform/OsQueries.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

// The single instance below is shared by the functions of this file without a lock, which is why
// they belong to the main thread.
struct WindowState
{
    uint32_t colour = 0xFFFFFFFFu;  // stored with the alpha byte set; white until the game says
    std::string caption;
    int cursor = 0;
    int minWidth = 0;
    int maxWidth = 0;
    int minHeight = 0;
    int maxHeight = 0;
    uint32_t infoFlags = 0;
    bool cursorShown = true;
} g_window;

// Asked for again on each call rather than cached, so a window that is created or goes away later
// is noticed. The result can be null, and callers have to check it.
host::Window* MainWindow()
{
    return GR_D3D_GetWindow();
}

// The cursor shape of a cursor constant, or -1 for a constant that names none.
int CursorIndex(int constant)
{
    // Several constants share a shape, so the result is an index into kCursorShapes and not a
    // renumbered constant. For example, -21 gives 10, the hand, just as -12 does.
    switch (constant)
    {
        case 0:
        case -2:
            return 0;
        case -1:
        case -5:
            return 1;
        case -3:
            return 2;
        case -4:
            return 3;
        case -6:
            return 4;
        case -7:
            return 5;
        case -8:
            return 6;
        case -9:
            return 7;
        case -10:
            return 8;
        case -11:
            return 9;
        case -12:
        case -21:
            return 10;
        case -19:
            return 12;
        case -22:
            return 14;
        default:
            // The range -13 to -18 shares index 11. A value outside it that has no case, such as
            // -20 or 5, gives -1, which GR_Window_SetCursor takes as "leave the shown cursor
            // alone".
            return constant <= -13 && constant >= -18 ? 11 : -1;
    }
}

// The host's shapes in the order of the cursor table: arrow, none, cross, I-beam, the sizing
// arrows north-east/south-west, north/south, north-west/south-east, west/east, up arrow, wait,
// hand, no, application starting, help, size all.
constexpr host::CursorShape kCursorShapes[15] = {
    host::CursorShape::Arrow,       host::CursorShape::None,     host::CursorShape::Cross,
    host::CursorShape::IBeam,       host::CursorShape::SizeNesw, host::CursorShape::SizeNs,
    host::CursorShape::SizeNwse,    host::CursorShape::SizeWe,   host::CursorShape::UpArrow,
    host::CursorShape::Wait,        host::CursorShape::Hand,     host::CursorShape::No,
    host::CursorShape::AppStarting, host::CursorShape::Help,     host::CursorShape::SizeAll};

}  // namespace

// Width is fitted first and height second, so the height test sees a height the first step may
// already have reduced. With keep-aspect, 2560x1440 on a 1920x1080 screen with a decoration of 30
// becomes 1920x1080, then 1866x1050.
WindowSize FitWindowToScreen(int width, int height, int screenWidth, int screenHeight,
                             int decorationHeight, uint32_t infoFlags)
{
    const bool keepAspect = (infoFlags & kInitKeepAspect) != 0;
    if (screenWidth > 0 && width > screenWidth)
    {
        if (keepAspect)
        {
            // Must run before width is overwritten, since the ratio needs the old width. The
            // 64-bit product keeps large sizes from overflowing, and the division rounds down.
            height = static_cast<int>(static_cast<int64_t>(height) * screenWidth / width);
        }
        width = screenWidth;
    }
    const int decoration = (infoFlags & kInitNoCaption) != 0 ? 0 : decorationHeight;
    const int usableHeight = screenHeight - decoration;
    // A screen height of 0 or less, or a decoration that uses up the whole screen, leaves the
    // height as it is instead of shrinking it to nothing.
    if (screenHeight > 0 && usableHeight > 0 && height > usableHeight)
    {
        if (keepAspect)
        {
            width = static_cast<int>(static_cast<int64_t>(width) * usableHeight / height);
        }
        height = usableHeight;
    }
    return {width, height};
}

void GR_Window_SetColour(uint32_t colour)
{
    g_window.colour = colour | 0xFF000000u;
}

uint32_t GR_Window_GetColour()
{
    return g_window.colour & 0xFFFFFFu;
}

void GR_Window_SetCaption(const char* utf8)
{
    // Stored before the window is touched, so a caption set while there is no window is kept and
    // GR_Window_ApplyCaption can show it later.
    g_window.caption = utf8 != nullptr ? utf8 : "";
    GR_Window_ApplyCaption();
    // The dialogs take the window's caption as their title.
    SetModalDialogCaption(g_window.caption);
}

const std::string& GR_Window_GetCaption()
{
    return g_window.caption;
}

void GR_Window_ApplyCaption()
{
    if (host::Window* w = MainWindow(); w != nullptr)
    {
        w->setTitle(g_window.caption);
    }
}

// Only stores the values: GR_Window_SetSize reads the flags and GR_Window_SetCursor the cursor
// option at their next call. A cursor already shown stays as it is.
void GR_Window_SetGameSettings(uint32_t infoFlags, bool cursorShown)
{
    g_window.infoFlags = infoFlags;
    g_window.cursorShown = cursorShown;
}

void GR_Window_SetCursor(int constant)
{
    // Stored before the checks, so GR_Window_GetCursor returns the constant even when it names no
    // cursor or cannot be shown.
    g_window.cursor = constant;
    const int index = CursorIndex(constant);
    host::Window* w = MainWindow();
    if (index < 0 || w == nullptr || !g_window.cursorShown)
    {
        return;
    }
    // Index 1 is the "none" entry, the one shape that hides the cursor; any other index makes it
    // visible again.
    w->setCursorVisible(index != 1);
    w->setCursorShape(kCursorShapes[index]);
}

int GR_Window_GetCursor()
{
    return g_window.cursor;
}

// Records the constant without calling the host, so what is on screen does not change here.
void GR_Window_InitCursor(bool shown)
{
    g_window.cursor = shown ? 0 : -1;
}

void GR_Window_SetFullscreen(bool fullscreen)
{
    GR_D3D_RequestFullscreen(fullscreen);
}

bool GR_Window_GetFullscreen()
{
    return GR_D3D_IsFullscreenRequested();
}

void GR_Window_SetSize(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        return;
    }
    // A size the screen cannot hold is fitted to it as the window was at start-up, so that the
    // swap chain and the back buffer take the size the window gets.
    host::Window* w = MainWindow();
    // Without a window, or when the display reports no bounds, the requested size is recorded
    // unfitted.
    if (w != nullptr)
    {
        if (auto screen = w->displayBounds(w->displayIndex()))
        {
            // The decoration is 0 because this is a client size; the no-caption flag therefore
            // makes no difference here, only keep-aspect does.
            const WindowSize fitted = FitWindowToScreen(width, height, screen->width,
                                                        screen->height, 0, g_window.infoFlags);
            width = fitted.width;
            height = fitted.height;
        }
    }
    // Recorded ahead of the early returns below, so the request is noted even when the client area
    // already matches or fullscreen is wanted.
    GR_D3D_SetPendingClientSize(width, height);
    // With no window both queries answer 0, which never equals the positive size checked above, so
    // the request carries on to the countdown.
    if (GR_Window_GetClientWidth() == width && GR_Window_GetClientHeight() == height)
    {
        return;
    }
    if (GR_D3D_IsFullscreenRequested())
    {
        return;
    }
    const int countdown = GR_D3D_GetDisplayResetCountdown();
    // A countdown of 0 or 5 becomes 10, so repeated requests keep pushing the reset back. A value
    // of 1 is not delayed, and one above 10 is not shortened.
    if (countdown <= 10 && countdown != 1)
    {
        GR_D3D_SetDisplayResetCountdown(10);
    }
}

void GR_Window_SetPosition(int x, int y)
{
    host::Window* w = MainWindow();
    if (w != nullptr && !w->fullscreen())
    {
        // The host places the client area itself, so no border or caption is subtracted.
        w->setPosition(x, y);
    }
}

// The position changes at once, while the size waits for the pending-size path, so the two do not
// take effect together.
void GR_Window_SetRectangle(int x, int y, int width, int height)
{
    GR_Window_SetPosition(x, y);
    GR_Window_SetSize(width, height);
    GR_D3D_SetWindowPlacementSkip();
}

void GR_Window_Center()
{
    host::Window* w = MainWindow();
    if (w != nullptr && !w->fullscreen())
    {
        w->centre();
    }
}

void GR_Window_ApplyPendingSize()
{
    host::Window* w = MainWindow();
    int width = 0;
    int height = 0;
    // The pending size is asked for last, so it is not even read while there is no window or the
    // window is fullscreen.
    if (w == nullptr || w->fullscreen() || !GR_D3D_GetPendingClientSize(width, height))
    {
        return;
    }
    // A window that has the size already (the user's own resize) is left alone: asking again
    // would fight a frame being dragged.
    const host::Rect client = w->clientRect();
    if (client.width != width || client.height != height)
    {
        w->setClientSize(width, height);
    }
    // Runs even when the window was left alone, since a resize by the user still has to reach the
    // back buffer.
    GR_SetBackBufferSize(width, height);
}

int GR_Window_GetX()
{
    host::Window* w = MainWindow();
    return w != nullptr ? w->clientRect().x : 0;
}

int GR_Window_GetY()
{
    host::Window* w = MainWindow();
    return w != nullptr ? w->clientRect().y : 0;
}

int GR_Window_GetClientWidth()
{
    host::Window* w = MainWindow();
    return w != nullptr ? w->clientRect().width : 0;
}

int GR_Window_GetClientHeight()
{
    host::Window* w = MainWindow();
    return w != nullptr ? w->clientRect().height : 0;
}

bool GR_Window_HasFocus()
{
    host::Window* w = MainWindow();
    return w != nullptr && w->hasFocus();
}

bool GR_Window_IsVisible()
{
    host::Window* w = MainWindow();
    return w != nullptr && w->visible();
}

void GR_Window_SetMouse(int x, int y)
{
    // Focus implies a window, because GR_Window_HasFocus is false without one; the pointer below
    // needs no check of its own.
    if (GR_Window_HasFocus())
    {
        MainWindow()->warpMouse(x, y);
    }
}

int GR_Window_GetMouseX()
{
    host::Window* w = MainWindow();
    return w != nullptr ? w->mousePosition().x : 0;
}

int GR_Window_GetMouseY()
{
    host::Window* w = MainWindow();
    return w != nullptr ? w->mousePosition().y : 0;
}

void GR_Window_SetMinWidth(int value)
{
    g_window.minWidth = value;
}

void GR_Window_SetMaxWidth(int value)
{
    g_window.maxWidth = value;
}

void GR_Window_SetMinHeight(int value)
{
    g_window.minHeight = value;
}

void GR_Window_SetMaxHeight(int value)
{
    g_window.maxHeight = value;
}

int GR_Display_GetMouseX()
{
    host::Window* w = MainWindow();
    return w != nullptr ? w->globalMousePosition().x : 0;
}

int GR_Display_GetMouseY()
{
    host::Window* w = MainWindow();
    return w != nullptr ? w->globalMousePosition().y : 0;
}

void GR_Display_SetMouse(int x, int y)
{
    if (GR_Window_HasFocus())
    {
        MainWindow()->warpMouseGlobal(x, y);
    }
}

std::vector<double> GR_Display_GetVisibleRects(int x1, int y1, int x2, int y2)
{
    std::vector<double> out;
    host::Window* w = MainWindow();
    // A count of 0 for a missing window keeps the loop from using the null pointer.
    const int count = w != nullptr ? w->displayCount() : 0;
    for (int i = 0; i < count; ++i)
    {
        const auto bounds = w->displayBounds(i);
        if (!bounds)
        {
            // A display without bounds adds nothing, so the position of a group of eight in the
            // result need not equal the display's index.
            continue;
        }
        const int left = bounds->x;
        const int top = bounds->y;
        const int right = bounds->x + bounds->width;
        const int bottom = bounds->y + bounds->height;
        // The comparisons are strict, so a rectangle that merely touches a display's edge does not
        // overlap it. On a 1920x1080 display at (0, 0), (-100, 50, 500, 400) gives 0, 50, 500,
        // 400.
        if (x2 > left && x1 < right && y2 > top && y1 < bottom)
        {
            out.insert(out.end(), {double(std::max(x1, left)), double(std::max(y1, top)),
                                   double(std::min(x2, right)), double(std::min(y2, bottom))});
        }
        else
        {
            out.insert(out.end(), {0.0, 0.0, 0.0, 0.0});
        }
        out.insert(out.end(), {double(left), double(top), double(right), double(bottom)});
    }
    return out;
}

// The result holds edges, not a position and size. A surface of 1600x800 has the ratio 2: a
// 1000x1000 window gives {0, 250, 1000, 750}, and a 1000x400 window gives {100, 0, 900, 400}.
WindowRect GR_Window_LetterboxRect(int windowWidth, int windowHeight, int surfaceWidth,
                                   int surfaceHeight, bool letterbox)
{
    // Also keeps a surface height of 0 out of the division below.
    if (!letterbox || surfaceWidth <= 0 || surfaceHeight <= 0)
    {
        return {0, 0, windowWidth, windowHeight};
    }
    const float a = static_cast<float>(surfaceWidth) / static_cast<float>(surfaceHeight);
    const float W = static_cast<float>(windowWidth);
    const float H = static_cast<float>(windowHeight);
    // The window is taller than the surface needs at full width, so the bars go above and below.
    // Equal ratios take the other path, where the left offset comes out as 0.
    if (H > W / a)
    {
        const int top = static_cast<int>(std::trunc((H - W / a) / 2.0f));
        return {0, top, windowWidth, static_cast<int>(std::trunc(W / a + static_cast<float>(top)))};
    }
    const int left = static_cast<int>(std::trunc((W - a * H) / 2.0f));
    return {left, 0, static_cast<int>(std::trunc(a * H + static_cast<float>(left))), windowHeight};
}

}  // namespace runner
