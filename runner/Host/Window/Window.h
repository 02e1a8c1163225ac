// Host/Window: the main window, its event pump, the monitors, the cursor and the clipboard.
//
// The runtime's window code (start-up, the window procedure stand-in, the window and display
// built-ins) talks to this interface only. Events come out as the runtime's own records: keys
// carry Windows virtual-key codes, mouse buttons are numbered 1 left, 2 right, 3 middle, 4 and 5
// the side buttons, positions are client pixels with y down. Main thread only: the window, the
// pump, the cursor and the clipboard all belong to the thread that created the window.
//
// makeWindow() opens the SDL driver. SDL_VIDEODRIVER=offscreen runs it without any display (the
// offscreen driver fakes one monitor and still gives GL contexts), which is how tests run; a
// driver without a display that SDL falls back on by itself, unasked, is refused.
#pragma once

#include "Host/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runner::host
{

// Window creation flags (OR them together).
enum WindowFlag : uint32_t
{
    kWindowResizable = 0x1,
    kWindowBorderless = 0x2,  // no caption bar or frame
    kWindowFullscreen = 0x4,  // desktop-sized fullscreen
    kWindowHidden = 0x8,      // created hidden; show() makes it visible
    kWindowHighDpi = 0x10,    // drawable may be larger than the client size
};

struct WindowDesc
{
    int width = 640;
    int height = 480;
    std::string title;
    uint32_t flags = 0;  // WindowFlag bits
};

enum class EventKind : uint8_t
{
    Quit,            // the user or the system asked the program to end
    CloseRequested,  // the window's close button
    Resized,         // x, y: the new client size (also after setClientSize)
    Moved,           // x, y: the new client origin, when the system reports a move
    Shown,
    Hidden,
    Minimized,
    Maximized,
    Restored,
    FocusGained,
    FocusLost,
    MouseEntered,
    MouseLeft,
    KeyDown,  // virtualKey, sideKey, repeat, modifiers
    KeyUp,
    TextInput,        // text: UTF-8, possibly several code points
    MouseMove,        // x, y
    MouseButtonDown,  // button, x, y
    MouseButtonUp,
    MouseWheel,       // wheelX, wheelY: positive y is away from the user
    DisplaysChanged,  // a monitor was added, removed or changed
    DevicesChanged,   // a joystick or game controller was attached or removed
};

// Modifier bits of key events, sampled when the event was raised.
enum KeyModifier : uint32_t
{
    kModShift = 0x1,
    kModAlt = 0x2,
    kModControl = 0x4,
    kModNumLock = 0x8,
    kModCapsLock = 0x10,
};

enum MouseButton : int
{
    kMouseLeft = 1,
    kMouseRight = 2,
    kMouseMiddle = 3,
    kMouseX1 = 4,
    kMouseX2 = 5,
};

struct WindowEvent
{
    EventKind kind = EventKind::Quit;
    int x = 0;
    int y = 0;
    // Key events: the Windows virtual-key code as a key-down message carries it (16 shift,
    // 17 control, 18 alt for either side) and the code of the physical key (0xA0..0xA5 for the
    // left and right shift, control and alt keys; equal to virtualKey for every other key).
    int virtualKey = 0;
    int sideKey = 0;
    bool repeat = false;
    uint32_t modifiers = 0;  // KeyModifier bits
    int button = 0;          // MouseButton
    float wheelX = 0.0f;
    float wheelY = 0.0f;
    std::string text;
};

struct DisplayMode
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz; 0 when the system does not say
    int bitsPerPixel = 0;
};

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The shapes of the system cursor the runtime can ask for. Shapes the platform lacks (the up
// arrow and the help cursor) show the arrow.
enum class CursorShape : uint8_t
{
    Arrow,
    None,
    Cross,
    IBeam,
    SizeNwse,
    SizeNesw,
    SizeWe,
    SizeNs,
    UpArrow,
    Wait,
    Hand,
    No,
    AppStarting,
    Help,
    SizeAll,
};

class Window
{
public:
    virtual ~Window() = default;

    // Event pump: fills out with the next pending event and returns true, or returns false when
    // none is pending. Events of no interest to the runtime are skipped.
    virtual bool poll(WindowEvent& out) = 0;
    // Queues a synthetic key press or release (the stand-in for injected key strokes). It comes
    // out of poll() like a real one. Fails for a virtual key with no physical key.
    virtual Result<void> injectKey(int virtualKey, bool down) = 0;
    // Live keyboard state by virtual key (generic or side code), as of the last pump.
    virtual bool keyDown(int virtualKey) const = 0;
    virtual uint32_t modifiers() const = 0;  // KeyModifier bits as of the last pump

    // Client area and placement. Positions are desktop pixels of the client origin.
    virtual Rect clientRect() const = 0;
    virtual void setClientSize(int width, int height) = 0;
    virtual void setPosition(int x, int y) = 0;
    virtual void centre() = 0;  // centres the client area on its monitor
    virtual void setMinimumSize(int width, int height) = 0;
    virtual void setMaximumSize(int width, int height) = 0;
    // Size of the drawable in pixels (differs from the client size only with kWindowHighDpi).
    virtual Rect drawableSize() const = 0;

    virtual std::string title() const = 0;
    virtual void setTitle(const std::string& utf8) = 0;
    // rgba: width x height pixels, 4 bytes each, red first, row 0 at the top.
    virtual Result<void> setIcon(std::span<const uint8_t> rgba, int width, int height) = 0;

    virtual Result<void> setFullscreen(bool on) = 0;  // desktop-sized fullscreen
    virtual bool fullscreen() const = 0;
    virtual void setBordered(bool on) = 0;
    virtual void setResizable(bool on) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool visible() const = 0;
    virtual bool hasFocus() const = 0;
    virtual bool minimized() const = 0;

    // Monitors. Index 0 is the primary one.
    virtual int displayCount() const = 0;
    virtual int displayIndex() const = 0;  // the monitor that holds the window
    virtual Result<Rect> displayBounds(int index) const = 0;
    virtual Result<DisplayMode> currentDisplayMode(int index) const = 0;
    virtual Result<DisplayMode> desktopDisplayMode(int index) const = 0;
    virtual Result<std::vector<DisplayMode>> displayModes(int index) const = 0;

    // Cursor and mouse.
    virtual void setCursorVisible(bool on) = 0;
    virtual bool cursorVisible() const = 0;
    virtual void setCursorShape(CursorShape shape) = 0;
    virtual Rect mousePosition() const = 0;        // client pixels (width, height unused)
    virtual Rect globalMousePosition() const = 0;  // desktop pixels
    virtual void warpMouse(int x, int y) = 0;      // client pixels
    virtual void warpMouseGlobal(int x, int y) = 0;
    virtual void captureMouse(bool on) = 0;  // keep mouse events while a button is held outside

    // Clipboard, UTF-8 text. clipboardText() gives "" when there is none or it cannot be read.
    virtual bool hasClipboardText() const = 0;
    virtual std::string clipboardText() const = 0;
    virtual Result<void> setClipboardText(const std::string& utf8) = 0;

    // The platform's own window object (the SDL_Window for the SDL driver), for the GPU layer
    // and for code that reports a window handle.
    virtual void* nativeHandle() const = 0;
};

// Opens the window. The error says why the video system or the window could not be made.
Result<std::unique_ptr<Window>> makeWindow(const WindowDesc& desc);

// The OpenGL framebuffer that windows and their contexts are made with (SDL's attributes, set
// before either is made): `full`, 8-bit red, green, blue and alpha with a 24-bit depth and an
// 8-bit stencil buffer, which a frame drawn straight into the window needs; else no more than any
// window has (no alpha, depth or stencil asked for).
void setWindowFramebufferAttributes(bool full);

}  // namespace runner::host
