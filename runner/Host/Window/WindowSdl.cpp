// The SDL2 window driver: one SDL window, its event queue translated into WindowEvent records,
// SDL's display, cursor and clipboard calls.
#include "Host/Window/KeyMap.h"
#include "Host/Window/Window.h"

#include <SDL.h>

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace runner::host
{
namespace
{

// KMOD_SHIFT, KMOD_ALT and KMOD_CTRL each cover the left and the right key, so one held side is
// enough to set the bit. SDL bits without a counterpart here, such as KMOD_GUI, are dropped.
uint32_t modifierBits(uint16_t mod)
{
    uint32_t bits = 0;
    if (mod & KMOD_SHIFT)
    {
        bits |= kModShift;
    }
    if (mod & KMOD_ALT)
    {
        bits |= kModAlt;
    }
    if (mod & KMOD_CTRL)
    {
        bits |= kModControl;
    }
    if (mod & KMOD_NUM)
    {
        bits |= kModNumLock;
    }
    if (mod & KMOD_CAPS)
    {
        bits |= kModCapsLock;
    }
    return bits;
}

// SDL counts the middle button as 2 and the right one as 3, so its numbers are mapped by name
// instead of being passed on. 0 means a button with no number here, and translate() drops such
// events.
int buttonNumber(uint8_t sdlButton)
{
    switch (sdlButton)
    {
        case SDL_BUTTON_LEFT:
            return kMouseLeft;
        case SDL_BUTTON_RIGHT:
            return kMouseRight;
        case SDL_BUTTON_MIDDLE:
            return kMouseMiddle;
        case SDL_BUTTON_X1:
            return kMouseX1;
        case SDL_BUTTON_X2:
            return kMouseX2;
        default:
            return 0;
    }
}

// The colour depth comes from the bits that SDL's pixel format says it uses:
// SDL_PIXELFORMAT_RGB888 gives 24 although a pixel takes 4 bytes, SDL_PIXELFORMAT_ARGB8888 gives
// 32.
DisplayMode fromSdl(const SDL_DisplayMode& m)
{
    return DisplayMode{m.w, m.h, m.refresh_rate, static_cast<int>(SDL_BITSPERPIXEL(m.format))};
}

// Call it straight after the SDL call that failed. SDL keeps one message per thread, which a later
// failing call overwrites; here it is copied into the Error, so it outlives the window's teardown.
Error sdlError(const std::string& what)
{
    return Error{what + ": " + SDL_GetError()};
}

// Physical key for a virtual key in the current layout: letters by the layout's symbol, the
// rest by position.
SDL_Scancode scancodeForKey(int virtualKey)
{
    // On a French AZERTY layout 'A' is looked up as the symbol 'a' and gives the key that stands
    // where a US keyboard has Q. A layout without Latin letters knows no such symbol, and the
    // lookup then falls through to the position table.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
    {
        const SDL_Scancode s =
            SDL_GetScancodeFromKey(static_cast<SDL_Keycode>('a' + virtualKey - 'A'));
        if (s != SDL_SCANCODE_UNKNOWN)
        {
            return s;
        }
    }
    return static_cast<SDL_Scancode>(scancodeFromVirtualKey(virtualKey));
}

// Xlib's own handler of a lost display connection calls exit(), whose exit handlers tear the
// window down through the dead connection and wait on it for ever. The process ends at once
// instead, with a line on stderr. libX11 is SDL's, loaded by its X11 driver; other drivers need
// nothing.
int DisplayLost(void*)
{
    // Only write() and _exit() are used: neither runs exit handlers nor touches stdio buffers. The
    // size less one leaves out the terminating zero, and the write's result is discarded because
    // the process ends either way.
    const char text[] = "The X display connection was lost: the runner ends\n";
    const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
    static_cast<void>(written);
    ::_exit(1);
}

// Call it once the video system runs, since it asks SDL which driver was chosen. The handler it
// sets is one for the whole process, not one per window.
void EndAtALostDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0)
    {
        return;
    }
    // RTLD_NOLOAD hands back the library only if it is already in the process, so the handler goes
    // into the very copy SDL uses and no second one is loaded. The handle still counts as a
    // reference, which dlclose() gives back below; SDL's own reference keeps the library loaded.
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr)
    {
        return;
    }
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(::dlsym(x11, "XSetIOErrorHandler")))
    {
        set(&DisplayLost);
    }
    ::dlclose(x11);
}

// When no display answers, SDL falls back on a driver without one (offscreen, dummy), and the
// window would be drawn where nobody sees it. Such a driver is taken only when SDL_VIDEODRIVER
// (or the hint of that name) asks for it; an error otherwise.
Result<void> RefuseAnUnaskedDriverWithoutDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr ||
        (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
    {
        return {};
    }
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string names = asked != nullptr ? asked : "";
    size_t start = 0;
    // The hint may list several drivers separated by commas, and one match is enough. With
    // "x11,dummy" and the driver "dummy", the first pass compares "x11" (0 to 3), the second
    // "dummy" (4 to 9). After the last name start becomes size + 1, which ends the loop.
    while (start <= names.size())
    {
        size_t end = names.find(',', start);
        if (end == std::string::npos)
        {
            end = names.size();
        }
        if (SDL_strcasecmp(names.substr(start, end - start).c_str(), driver) == 0)
        {
            return {};
        }
        start = end + 1;
    }
    return Error{std::string("window: no display to open the window on (only SDL's \"") + driver +
                 "\" driver started, which no one sees; SDL_VIDEODRIVER=" + driver +
                 " asks for it)"};
}

// Owns the SDL window, the cursors it has made and one reference on SDL's video subsystem. open()
// must succeed before the other methods are used, as they pass window_ to SDL unchecked. Events
// run from SDL's queue through poll() and translate(), which also records key states for
// keyDown(); injectKey() feeds the same queue, so injected keys take the same path as real ones.
// Copying is deleted because two objects would free the same handles.
class WindowSdl final : public Window
{
public:
    WindowSdl() = default;
    WindowSdl(const WindowSdl&) = delete;
    WindowSdl& operator=(const WindowSdl&) = delete;

    // Also cleans up after an open() that stopped half way, so each step tests whether there is
    // something to release. Cursors and window go first because they belong to the video
    // subsystem, which is shut down last.
    ~WindowSdl() override
    {
        for (SDL_Cursor* c : cursors_)
        {
            if (c)
            {
                SDL_FreeCursor(c);
            }
        }
        if (window_)
        {
            SDL_DestroyWindow(window_);
        }
        if (videoStarted_)
        {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    Result<void> open(const WindowDesc& desc)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            return sdlError("window: cannot start the video system");
        }
        // Set before any later step can fail, so that the destructor balances the
        // SDL_InitSubSystem() call on every error path below.
        videoStarted_ = true;
        if (auto displayed = RefuseAnUnaskedDriverWithoutDisplay(); !displayed)
        {
            return displayed.error();
        }
        if (desc.width <= 0 || desc.height <= 0)
        {
            return Error{"window: size must be positive, not " + std::to_string(desc.width) + "x" +
                         std::to_string(desc.height)};
        }
        Uint32 flags = SDL_WINDOW_OPENGL;
        if (desc.flags & kWindowResizable)
        {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        if (desc.flags & kWindowBorderless)
        {
            flags |= SDL_WINDOW_BORDERLESS;
        }
        if (desc.flags & kWindowFullscreen)
        {
            // Desktop fullscreen covers the screen at its present resolution instead of switching
            // the display mode, so the window may end up larger or smaller than desc.width by
            // desc.height.
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        if (desc.flags & kWindowHidden)
        {
            flags |= SDL_WINDOW_HIDDEN;
        }
        if (desc.flags & kWindowHighDpi)
        {
            flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        }
        // The framebuffer a frame drawn straight into the window needs, where the system has it.
        setWindowFramebufferAttributes(true);
        // SDL reads the GL attributes while it creates the window, so they must be set before this
        // call; changing them afterwards would not alter this window.
        window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
        // No window with the full framebuffer could be made, so the reduced attributes get a
        // second try. They stay in force after it. If that fails too, the error carries SDL's
        // message from the second attempt.
        if (!window_)
        {
            setWindowFramebufferAttributes(false);
            window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
        }
        if (!window_)
        {
            return sdlError("window: cannot create the window");
        }
        // translateWindowEvent() compares this id with the one in each window event, so it has to
        // be known before the first poll().
        windowId_ = SDL_GetWindowID(window_);
        EndAtALostDisplay();
        return {};
    }

    // Gives one event per call and passes over those that have no WindowEvent form, so false means
    // the queue is empty, not that an event was skipped. Call it until it returns false, and use
    // out only after true: a skipped event may have left it partly filled.
    bool poll(WindowEvent& out) override
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
            if (translate(e, out))
            {
                return true;
            }
        }
        return false;
    }

    // Only queues the event: keyDown() sees the change once poll() has taken it out of the queue.
    // A press stays held until a release is injected or a real release of the same key is polled.
    Result<void> injectKey(int virtualKey, bool down) override
    {
        const SDL_Scancode scancode = scancodeForKey(virtualKey);
        if (scancode == SDL_SCANCODE_UNKNOWN)
        {
            return Error{"window: no key gives virtual key " + std::to_string(virtualKey)};
        }
        // Zeroed first, so fields not set below, such as the repeat count, are 0 and the press is
        // reported as a fresh one.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId_;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        // The modifiers are those SDL holds at this moment.
        e.key.keysym.mod = static_cast<Uint16>(SDL_GetModState());
        // Only a negative result is a failure. SDL returns 0 when an event filter swallowed the
        // event, and that passes as success here.
        if (SDL_PushEvent(&e) < 0)
        {
            return sdlError("window: cannot queue the key event");
        }
        return {};
    }

    // A key counts as held if either SDL's table or pumped_ says so. Shift, Control and Alt have
    // no side in their general virtual keys, so both physical keys are asked; other keys go
    // through the same lookup as injectKey().
    bool keyDown(int virtualKey) const override
    {
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        // Injected keys never reach SDL's own table, so the pump keeps a copy of its own.
        auto held = [&](int scancode) {
            // Scancode 0 is SDL_SCANCODE_UNKNOWN, so a virtual key without a physical key reads as
            // not held. The upper bound guards pumped_, and the test against count guards SDL's
            // array, whose length SDL decides.
            return scancode > 0 && scancode < SDL_NUM_SCANCODES &&
                   ((scancode < count && state[scancode]) || pumped_[scancode]);
        };
        switch (virtualKey)
        {
            case kVkShift:
                return held(SDL_SCANCODE_LSHIFT) || held(SDL_SCANCODE_RSHIFT);
            case kVkControl:
                return held(SDL_SCANCODE_LCTRL) || held(SDL_SCANCODE_RCTRL);
            case kVkMenu:
                return held(SDL_SCANCODE_LALT) || held(SDL_SCANCODE_RALT);
            default:
                return held(scancodeForKey(virtualKey));
        }
    }

    uint32_t modifiers() const override
    {
        return modifierBits(static_cast<uint16_t>(SDL_GetModState()));
    }

    // Position and size are in SDL's window units, and the position is that of the client area,
    // without title bar and borders. On a high-DPI window the size in pixels can be larger;
    // drawableSize() gives that one.
    Rect clientRect() const override
    {
        Rect r;
        SDL_GetWindowPosition(window_, &r.x, &r.y);
        SDL_GetWindowSize(window_, &r.width, &r.height);
        return r;
    }

    void setClientSize(int width, int height) override
    {
        SDL_SetWindowSize(window_, width, height);
    }
    void setPosition(int x, int y) override { SDL_SetWindowPosition(window_, x, y); }
    void centre() override
    {
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    void setMinimumSize(int width, int height) override
    {
        SDL_SetWindowMinimumSize(window_, width, height);
    }
    void setMaximumSize(int width, int height) override
    {
        SDL_SetWindowMaximumSize(window_, width, height);
    }

    // Only width and height are filled from SDL, in pixels of the GL framebuffer; use these for
    // the viewport.
    Rect drawableSize() const override
    {
        Rect r;
        SDL_GL_GetDrawableSize(window_, &r.width, &r.height);
        return r;
    }

    std::string title() const override { return SDL_GetWindowTitle(window_); }
    void setTitle(const std::string& utf8) override { SDL_SetWindowTitle(window_, utf8.c_str()); }

    // Expects rows packed without gaps, four bytes per pixel in the memory order R, G, B, A. A 16
    // x 16 icon needs at least 16 * 16 * 4 = 1024 bytes; bytes beyond that are ignored.
    Result<void> setIcon(std::span<const uint8_t> rgba, int width, int height) override
    {
        // The signs are tested before the casts, since a negative size cast to size_t would become
        // a huge number. Multiplying as size_t keeps the product from overflowing int.
        if (width <= 0 || height <= 0 ||
            rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        {
            return Error{"window: icon pixels do not cover " + std::to_string(width) + "x" +
                         std::to_string(height)};
        }
        // SDL only reads the pixels while it makes its own copy.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                               width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface)
        {
            return sdlError("window: cannot wrap the icon pixels");
        }
        // SDL converts the surface into an icon of its own here, so the surface can be freed at
        // once and the caller's pixels need not outlive the call. Freeing it leaves those pixels
        // alone, as the surface only borrows them.
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
        return {};
    }

    Result<void> setFullscreen(bool on) override
    {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        {
            return sdlError(on ? "window: cannot enter fullscreen"
                               : "window: cannot leave fullscreen");
        }
        return {};
    }

    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test holds for
    // the desktop fullscreen that setFullscreen() enters.
    bool fullscreen() const override { return hasFlag(SDL_WINDOW_FULLSCREEN); }
    void setBordered(bool on) override
    {
        SDL_SetWindowBordered(window_, on ? SDL_TRUE : SDL_FALSE);
    }
    void setResizable(bool on) override
    {
        SDL_SetWindowResizable(window_, on ? SDL_TRUE : SDL_FALSE);
    }
    void show() override { SDL_ShowWindow(window_); }
    void hide() override { SDL_HideWindow(window_); }
    bool visible() const override
    {
        return hasFlag(SDL_WINDOW_SHOWN) && !hasFlag(SDL_WINDOW_HIDDEN);
    }
    bool hasFocus() const override { return hasFlag(SDL_WINDOW_INPUT_FOCUS); }
    bool minimized() const override { return hasFlag(SDL_WINDOW_MINIMIZED); }

    // SDL reports a failure as a negative number; callers get 0 and can loop up to the count
    // without a check.
    int displayCount() const override
    {
        const int n = SDL_GetNumVideoDisplays();
        return n > 0 ? n : 0;
    }

    // Falls back on the first display when SDL cannot tell where the window is, so the result is
    // never negative.
    int displayIndex() const override
    {
        const int i = SDL_GetWindowDisplayIndex(window_);
        return i >= 0 ? i : 0;
    }

    Result<Rect> displayBounds(int index) const override
    {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(index, &r) != 0)
        {
            return sdlError("window: no bounds for display " + std::to_string(index));
        }
        // The offscreen driver's display is 1024 x 768 on every machine. A headless run may give
        // it the size of another screen ("WIDTHxHEIGHT"), which the window is then fitted to.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* size = std::getenv("RUNNER_OFFSCREEN_DISPLAY");
        int width = 0;
        int height = 0;
        // The override applies to the offscreen driver alone and needs both numbers, each above 0:
        // "1920x1080" replaces the size, while "1920" or "0x1080" leaves SDL's own. The position
        // is kept. The two display mode methods do not read the variable.
        if (driver != nullptr && std::strcmp(driver, "offscreen") == 0 && size != nullptr &&
            std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
        {
            r.w = width;
            r.h = height;
        }
        return Rect{r.x, r.y, r.w, r.h};
    }

    Result<DisplayMode> currentDisplayMode(int index) const override
    {
        SDL_DisplayMode m;
        if (SDL_GetCurrentDisplayMode(index, &m) != 0)
        {
            return sdlError("window: no current mode for display " + std::to_string(index));
        }
        return fromSdl(m);
    }

    Result<DisplayMode> desktopDisplayMode(int index) const override
    {
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(index, &m) != 0)
        {
            return sdlError("window: no desktop mode for display " + std::to_string(index));
        }
        return fromSdl(m);
    }

    // A mode that SDL cannot describe is left out, so the list may be shorter than SDL's count and
    // its positions need not be SDL's mode indices. Only a failed count is an error.
    Result<std::vector<DisplayMode>> displayModes(int index) const override
    {
        const int n = SDL_GetNumDisplayModes(index);
        if (n < 0)
        {
            return sdlError("window: no modes for display " + std::to_string(index));
        }
        std::vector<DisplayMode> modes;
        for (int i = 0; i < n; ++i)
        {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(index, i, &m) == 0)
            {
                modes.push_back(fromSdl(m));
            }
        }
        return modes;
    }

    void setCursorVisible(bool on) override { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }
    bool cursorVisible() const override { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

    void setCursorShape(CursorShape shape) override
    {
        // None has no cursor image and must return before the table is indexed.
        if (shape == CursorShape::None)
        {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        // Indexed by the number of the CursorShape, so the order here must follow that
        // enumeration, and the length must match cursors_. Entries without a cursor of their own
        // use the arrow.
        static constexpr std::array<SDL_SystemCursor, 15> kSystem = {
            SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_CROSSHAIR,
            SDL_SYSTEM_CURSOR_IBEAM,     SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENESW,
            SDL_SYSTEM_CURSOR_SIZEWE,    SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_ARROW,
            SDL_SYSTEM_CURSOR_WAIT,      SDL_SYSTEM_CURSOR_HAND,     SDL_SYSTEM_CURSOR_NO,
            SDL_SYSTEM_CURSOR_WAITARROW, SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_SIZEALL,
        };
        const auto i = static_cast<size_t>(shape);
        // Each system cursor is made at its first use and kept until the destructor. If SDL cannot
        // make one, the slot stays null, the previous cursor remains in use, and the next call
        // tries again.
        if (!cursors_[i])
        {
            cursors_[i] = SDL_CreateSystemCursor(kSystem[i]);
        }
        if (cursors_[i])
        {
            SDL_SetCursor(cursors_[i]);
        }
        // Needed after a None, which hid the cursor. It also means that choosing a shape undoes an
        // earlier setCursorVisible(false).
        SDL_ShowCursor(SDL_ENABLE);
    }

    // The Rect serves as a point: only x and y are read from SDL, relative to the window that has
    // the mouse focus. globalMousePosition() gives desktop coordinates instead.
    Rect mousePosition() const override
    {
        Rect r;
        SDL_GetMouseState(&r.x, &r.y);
        return r;
    }

    Rect globalMousePosition() const override
    {
        Rect r;
        SDL_GetGlobalMouseState(&r.x, &r.y);
        return r;
    }

    void warpMouse(int x, int y) override { SDL_WarpMouseInWindow(window_, x, y); }
    void warpMouseGlobal(int x, int y) override { SDL_WarpMouseGlobal(x, y); }
    void captureMouse(bool on) override { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }

    bool hasClipboardText() const override { return SDL_HasClipboardText() == SDL_TRUE; }

    std::string clipboardText() const override
    {
        char* text = SDL_GetClipboardText();
        if (!text)
        {
            return {};
        }
        std::string copy = text;
        // SDL allocated this text for the caller, and it must go back through SDL_free(), not
        // free() or delete. The copy is made first for that reason.
        SDL_free(text);
        return copy;
    }

    Result<void> setClipboardText(const std::string& utf8) override
    {
        if (SDL_SetClipboardText(utf8.c_str()) != 0)
        {
            return sdlError("window: cannot set the clipboard text");
        }
        return {};
    }

    // This is the SDL_Window pointer, not the handle of the system's window. The object keeps
    // ownership, so a caller must not destroy it.
    void* nativeHandle() const override { return window_; }

private:
    // True if any bit of the mask is set; a mask of several bits is not tested as a whole.
    bool hasFlag(Uint32 flag) const { return (SDL_GetWindowFlags(window_) & flag) != 0; }

    // Returns whether the event is to be reported. Clearing out first keeps fields of an event
    // skipped earlier in the same poll() from leaking into this one.
    bool translate(const SDL_Event& e, WindowEvent& out)
    {
        out = WindowEvent{};
        switch (e.type)
        {
            case SDL_QUIT:
                out.kind = EventKind::Quit;
                return true;
            case SDL_WINDOWEVENT:
                return translateWindowEvent(e.window, out);
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            {
                const bool numLock = (e.key.keysym.mod & KMOD_NUM) != 0;
                const KeyTranslation key =
                    virtualKeyFromScancode(e.key.keysym.scancode, e.key.keysym.sym, numLock);
                // A key without a virtual key is dropped before pumped_ is touched, so it leaves
                // no trace in the key state either.
                if (key.virtualKey == 0)
                {
                    return false;
                }
                out.kind = e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
                if (e.key.keysym.scancode > 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
                {
                    // Both real and injected keys are recorded here, in the order they are polled,
                    // so pumped_ agrees with the events the caller has received so far. The range
                    // test above keeps an odd scancode from writing outside the array.
                    pumped_[e.key.keysym.scancode] = e.type == SDL_KEYDOWN;
                }
                out.virtualKey = key.virtualKey;
                out.sideKey = key.sideKey;
                out.repeat = e.key.repeat != 0;
                out.modifiers = modifierBits(e.key.keysym.mod);
                return true;
            }
            case SDL_TEXTINPUT:
                out.kind = EventKind::TextInput;
                out.text = e.text.text;
                return true;
            case SDL_MOUSEMOTION:
                out.kind = EventKind::MouseMove;
                out.x = e.motion.x;
                out.y = e.motion.y;
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseButtonDown
                                                         : EventKind::MouseButtonUp;
                out.button = buttonNumber(e.button.button);
                out.x = e.button.x;
                out.y = e.button.y;
                // The kind is already set at this point, but a button without a number makes the
                // result false, and poll() moves on.
                return out.button != 0;
            case SDL_MOUSEWHEEL:
            {
                // With the system's reversed ("natural") scrolling SDL delivers negated amounts
                // and marks them FLIPPED. The sign turns them back: -1.0 flipped becomes 1.0. The
                // precise values keep the fractions of a notch that touchpads and fine wheels
                // send.
                const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                out.kind = EventKind::MouseWheel;
                out.wheelX = sign * e.wheel.preciseX;
                out.wheelY = sign * e.wheel.preciseY;
                return true;
            }
            // Every display event gives the same kind without details, so the receiver has to
            // query the displays again.
            case SDL_DISPLAYEVENT:
                out.kind = EventKind::DisplaysChanged;
                return true;
            // SDL treats a game controller as a joystick as well, so plugging in one device can
            // give more than one DevicesChanged. The receiver should list the devices anew, not
            // count events.
            case SDL_JOYDEVICEADDED:
            case SDL_JOYDEVICEREMOVED:
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                out.kind = EventKind::DevicesChanged;
                return true;
            default:
                return false;
        }
    }

    bool translateWindowEvent(const SDL_WindowEvent& w, WindowEvent& out)
    {
        // Keeps out events of any other SDL window in the process, which would otherwise close or
        // resize this one in the caller's eyes.
        if (w.windowID != windowId_)
        {
            return false;
        }
        switch (w.event)
        {
            case SDL_WINDOWEVENT_CLOSE:
                out.kind = EventKind::CloseRequested;
                return true;
            // SIZE_CHANGED comes for every change, the user's and the program's own.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The new size travels in x and y: a change to 800 x 600 gives x = 800 and y =
                // 600. SDL_WINDOWEVENT_RESIZED is left to the default case, because it comes along
                // with SIZE_CHANGED and would report the same change twice.
                out.kind = EventKind::Resized;
                out.x = w.data1;
                out.y = w.data2;
                return true;
            case SDL_WINDOWEVENT_MOVED:
                out.kind = EventKind::Moved;
                out.x = w.data1;
                out.y = w.data2;
                return true;
            case SDL_WINDOWEVENT_SHOWN:
                out.kind = EventKind::Shown;
                return true;
            case SDL_WINDOWEVENT_HIDDEN:
                out.kind = EventKind::Hidden;
                return true;
            case SDL_WINDOWEVENT_MINIMIZED:
                out.kind = EventKind::Minimized;
                return true;
            case SDL_WINDOWEVENT_MAXIMIZED:
                out.kind = EventKind::Maximized;
                return true;
            case SDL_WINDOWEVENT_RESTORED:
                out.kind = EventKind::Restored;
                return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                out.kind = EventKind::FocusGained;
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out.kind = EventKind::FocusLost;
                return true;
            case SDL_WINDOWEVENT_ENTER:
                out.kind = EventKind::MouseEntered;
                return true;
            case SDL_WINDOWEVENT_LEAVE:
                out.kind = EventKind::MouseLeft;
                return true;
            default:
                return false;
        }
    }

    SDL_Window* window_ = nullptr;
    Uint32 windowId_ = 0;
    bool videoStarted_ = false;
    // Indexed by CursorShape; null until a shape is first used.
    std::array<SDL_Cursor*, 15> cursors_{};
    std::array<bool, SDL_NUM_SCANCODES> pumped_{};  // key state as the pump last saw it
};

}  // namespace

// SDL treats these sizes as minimums and keeps them for the whole process until they are set
// again. Full asks for 8 bits per channel with alpha, a 24-bit depth and an 8-bit stencil buffer;
// otherwise 3-3-2 colour is enough and no alpha, depth or stencil is required.
void setWindowFramebufferAttributes(bool full)
{
    const int bits = full ? 8 : 0;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, full ? 8 : 3);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, full ? 8 : 3);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, full ? 8 : 2);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, full ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits);
}

// If open() fails, the unique_ptr destroys the half-opened object on return, and its destructor
// releases what had been started. On success the caller owns the window through the base class,
// whose destructor is virtual.
Result<std::unique_ptr<Window>> makeWindow(const WindowDesc& desc)
{
    auto window = std::make_unique<WindowSdl>();
    if (auto opened = window->open(desc); !opened)
    {
        return opened.error();
    }
    return std::unique_ptr<Window>(std::move(window));
}

}  // namespace runner::host
