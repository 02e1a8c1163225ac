// Window and display operations of the graphics back end, over the host window: caption,
// background colour, cursor, fullscreen and size requests, position, centring, size limits,
// mouse position and warping, focus, the visible part of a rectangle on each display, and where
// the application surface is shown in the window.
//
// Size and fullscreen requests only record what is wanted and start the display-reset countdown;
// the display rebuild applies them. Without a window the queries answer 0 and the moves do
// nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runner
{

// The window background colour becomes colour (0xBBGGRR) with an opaque alpha.
void GR_Window_SetColour(uint32_t colour);
// The window background colour without its alpha (0xBBGGRR).
uint32_t GR_Window_GetColour();

// Keeps a copy of the text ("" for null) and makes it the window title.
void GR_Window_SetCaption(const char* utf8);
const std::string& GR_Window_GetCaption();
void GR_Window_ApplyCaption();

// What the loaded game decides about its window, handed over once its options are read: the
// header's info flags (how a size request is fitted to the screen) and the show-cursor option.
// Until then the flags are 0 and the cursor shows.
void GR_Window_SetGameSettings(uint32_t infoFlags, bool cursorShown);

// Stores the cursor constant and, when it names a cursor and the show-cursor option is on,
// shows that cursor: 0 and -2 arrow, -1 and -5 none, -3 cross, -4 I-beam, -6 to -9 the four
// sizing arrows, -10 up arrow, -11 wait, -12 and -21 hand, -13 to -18 no, -19 application
// starting, -22 size all. Other values change nothing but the stored constant.
void GR_Window_SetCursor(int constant);
int GR_Window_GetCursor();
// The constant at start: -1 when the cursor starts hidden, else 0.
void GR_Window_InitCursor(bool shown);

// A change of the requested state starts the display-reset countdown (10 frames).
void GR_Window_SetFullscreen(bool fullscreen);
bool GR_Window_GetFullscreen();
// Records a pending client size (nothing for a size of 0 or less); when it differs from the
// client area and the window is windowed the countdown becomes 10 (or stays 1).
void GR_Window_SetSize(int width, int height);
// Moves the client area's top-left corner to (x, y) on the desktop; windowed only.
void GR_Window_SetPosition(int x, int y);
void GR_Window_SetRectangle(int x, int y, int width, int height);
// Centres the window on its display; windowed only.
void GR_Window_Center();
// Applies a pending client size to a windowed window and the back buffer.
void GR_Window_ApplyPendingSize();

int GR_Window_GetX();
int GR_Window_GetY();
int GR_Window_GetClientWidth();
int GR_Window_GetClientHeight();
bool GR_Window_HasFocus();
bool GR_Window_IsVisible();

// Mouse position in client coordinates; warping only while the window has the focus.
void GR_Window_SetMouse(int x, int y);
int GR_Window_GetMouseX();
int GR_Window_GetMouseY();

void GR_Window_SetMinWidth(int value);
void GR_Window_SetMaxWidth(int value);
void GR_Window_SetMinHeight(int value);
void GR_Window_SetMaxHeight(int value);

// Mouse position on the desktop; warping only while the window has the focus.
int GR_Display_GetMouseX();
int GR_Display_GetMouseY();
void GR_Display_SetMouse(int x, int y);

// Eight numbers per display: the part of (x1, y1, x2, y2) on it as left, top, right, bottom (four
// zeros when they do not overlap), then the display's desktop rectangle.
std::vector<double> GR_Display_GetVisibleRects(int x1, int y1, int x2, int y2);

struct WindowRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// Where a surface of the given size is shown in a window of the given size: the whole window, or
// with letterboxing the centred part that keeps the surface's aspect ratio.
WindowRect GR_Window_LetterboxRect(int windowWidth, int windowHeight, int surfaceWidth,
                                   int surfaceHeight, bool letterbox);

struct WindowSize
{
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize&) const = default;
};

// The header's window size fitted to the screen: a width wider than the screen becomes the
// screen width, and a height taller than the screen less the decoration becomes that; with the
// keep-aspect-ratio flag (0x10) the other side is scaled by the same ratio. The borderless flag
// (0x4000) leaves no decoration.
WindowSize FitWindowToScreen(int width, int height, int screenWidth, int screenHeight,
                             int decorationHeight, uint32_t infoFlags);

}  // namespace runner
