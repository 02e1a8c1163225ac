/*
 * Opens hidden windows on SDL's offscreen driver and checks what they report back: size, caption,
 * events, key state, displays, clipboard, visibility and cursor. The window tests get theirs from
 * openHidden, except the one that expects the opening to fail. Tests about events follow a fixed
 * order: drain the queue, act on the window, then drain again and look at what the action alone
 * has queued. The KeyMap tests need no window; they call the functions that translate between
 * scancodes and Windows virtual keys, first against a table and then as a round trip.
 */
#include "Host/Window/KeyMap.h"
#include "Host/Window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace window_test
{

using namespace runner::host;

namespace
{

// Returns null after recording a test failure when the window cannot be opened, so callers must
// ASSERT the pointer before using it. The hidden flag is added to whatever flags the caller
// passes.
std::unique_ptr<Window> openHidden(int width = 64, int height = 48, uint32_t flags = 0)
{
    // The last argument 0 means "do not overwrite": a driver already named in the environment wins
    // over offscreen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = makeWindow(WindowDesc{width, height, "test", flags | kWindowHidden});
    // The message is picked conditionally because error() only has a meaning when the result is
    // not ok.
    EXPECT_TRUE(window.ok()) << (window.ok() ? "" : window.error().message);
    return window.ok() ? std::move(*window) : nullptr;
}

// Polls until the queue is empty and returns the events in the order they came. Callers also use
// it for its side effect alone, throwing the result away to start from an empty queue.
std::vector<WindowEvent> drain(Window& window)
{
    std::vector<WindowEvent> events;
    WindowEvent e;
    while (window.poll(e))
    {
        events.push_back(e);
    }
    return events;
}

}  // namespace

TEST(Window, OpensAtTheRequestedSizeAndCaption)
{
    auto window = openHidden(80, 60);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->clientRect().width, 80);
    EXPECT_EQ(window->clientRect().height, 60);
    EXPECT_EQ(window->title(), "test");
    // C3 A9 is one accented letter in UTF-8, so the title must come back byte for byte and not
    // pass through a single-byte encoding.
    window->setTitle("Caption \xC3\xA9");
    EXPECT_EQ(window->title(), "Caption \xC3\xA9");
    EXPECT_NE(window->nativeHandle(), nullptr);
}

TEST(Window, RejectsAnEmptySize)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = makeWindow(WindowDesc{0, 10, "bad", kWindowHidden});
    ASSERT_FALSE(window.ok());
    // The error must name the refused size as width x height, here 0 and 10, which reads "0x10".
    EXPECT_NE(window.error().message.find("0x10"), std::string::npos);
}

TEST(Window, ResizeRaisesAResizedEventWithTheNewSize)
{
    auto window = openHidden(64, 48, kWindowResizable);
    ASSERT_TRUE(window);
    // Drops whatever opening the window has queued, so that a Resized event found later comes from
    // setClientSize.
    drain(*window);
    window->setClientSize(100, 70);
    bool seen = false;
    // Other kinds of event may come along with the resize and are passed over, but each Resized
    // event must carry the new size in x and y.
    for (const WindowEvent& e : drain(*window))
    {
        if (e.kind == EventKind::Resized)
        {
            seen = true;
            EXPECT_EQ(e.x, 100);
            EXPECT_EQ(e.y, 70);
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(window->clientRect().width, 100);
}

TEST(Window, InjectedKeysComeOutAsVirtualKeys)
{
    auto window = openHidden();
    ASSERT_TRUE(window);
    drain(*window);
    // A key with a left and a right form reports two codes: virtualKey is the generic one and
    // sideKey tells the side. Injecting kVkRControl gives kVkControl and kVkRControl; for a key
    // such as 'A' both are the same.
    struct Case
    {
        int inject;
        int virtualKey;
        int sideKey;
    };
    const Case cases[] = {
        {'A', 'A', 'A'},
        {'7', '7', '7'},
        {kVkLeft, kVkLeft, kVkLeft},
        {kVkReturn, kVkReturn, kVkReturn},
        {kVkF1 + 11, kVkF1 + 11, kVkF1 + 11},
        {kVkRControl, kVkControl, kVkRControl},
        {kVkLShift, kVkShift, kVkLShift},
        {kVkRMenu, kVkMenu, kVkRMenu},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "vk " << c.inject);
        ASSERT_TRUE(window->injectKey(c.inject, true).ok());
        auto down = drain(*window);
        // Exactly one event may come out of one injection. The assertion also guards the down[0]
        // reads below.
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(down[0].kind, EventKind::KeyDown);
        EXPECT_EQ(down[0].virtualKey, c.virtualKey);
        EXPECT_EQ(down[0].sideKey, c.sideKey);
        EXPECT_TRUE(window->keyDown(c.inject));
        // Key state answers to both codes: while the right Control is held, kVkRControl and
        // kVkControl both read as down.
        EXPECT_TRUE(window->keyDown(c.virtualKey));

        // The release is part of the case, because a key left down would carry its state into the
        // next one.
        ASSERT_TRUE(window->injectKey(c.inject, false).ok());
        auto up = drain(*window);
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0].kind, EventKind::KeyUp);
        EXPECT_EQ(up[0].virtualKey, c.virtualKey);
        EXPECT_FALSE(window->keyDown(c.inject));
    }
    EXPECT_FALSE(window->injectKey(0x07, true).ok());  // no key gives code 7
}

TEST(KeyMap, ScancodesTranslateToWindowsVirtualKeys)
{
    // The symbol is the character the layout gives the key, 0 for none. It decides letters, while
    // the digit row goes by position. numLock matters for the keypad: scancode 89 is kVkNumpad0 +
    // 1 with it on and kVkEnd with it off. Scancodes without a key, negative or too large ones
    // included, give 0 for both codes.
    struct Case
    {
        int scancode;
        int symbol;
        bool numLock;
        int virtualKey;
        int sideKey;
    };
    const Case cases[] = {
        {4, 'a', true, 'A', 'A'},
        {20, 'a', true, 'A', 'A'},  // layout with A on the US Q key: the symbol wins
        {20, 0, true, 'Q', 'Q'},
        {39, '0', true, '0', '0'},
        {30, '&', true, '1', '1'},  // digit row by position whatever it types
        {44, ' ', true, kVkSpace, kVkSpace},
        {42, 8, true, kVkBack, kVkBack},
        {41, 27, true, kVkEscape, kVkEscape},
        {88, 13, true, kVkReturn, kVkReturn},  // keypad Enter
        {89, 0, true, kVkNumpad0 + 1, kVkNumpad0 + 1},
        {89, 0, false, kVkEnd, kVkEnd},
        {93, 0, false, kVkClear, kVkClear},
        {98, 0, false, kVkInsert, kVkInsert},
        {99, 0, true, kVkDecimal, kVkDecimal},
        {99, 0, false, kVkDelete, kVkDelete},
        {58, 0, true, kVkF1, kVkF1},
        {115, 0, true, kVkF24, kVkF24},
        {82, 0, true, kVkUp, kVkUp},
        {225, 0, true, kVkShift, kVkLShift},
        {229, 0, true, kVkShift, kVkRShift},
        {224, 0, true, kVkControl, kVkLControl},
        {230, 0, true, kVkMenu, kVkRMenu},
        {56, '/', true, 0xBF, 0xBF},
        {0, 0, true, 0, 0},
        {500, 0, true, 0, 0},
        {-1, 0, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scancode " << c.scancode << " numlock " << c.numLock);
        const KeyTranslation t = virtualKeyFromScancode(c.scancode, c.symbol, c.numLock);
        EXPECT_EQ(t.virtualKey, c.virtualKey);
        EXPECT_EQ(t.sideKey, c.sideKey);
    }
}

TEST(KeyMap, EveryMappedVirtualKeyLeadsBackToItsKey)
{
    // Walks the whole one-byte range of virtual keys; a scancode of 0 means that no key produces
    // the code, and such codes are skipped.
    for (int vk = 1; vk < 256; ++vk)
    {
        const int scancode = scancodeFromVirtualKey(vk);
        if (scancode == 0)
        {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "vk " << vk);
        // Symbol 0 leaves the position to decide, as no layout is involved. Num Lock is on so that
        // keypad digit codes come back as digits and not as navigation keys.
        const KeyTranslation t = virtualKeyFromScancode(scancode, 0, true);
        // Either field may match. kVkShift leads to scancode 225, which gives kVkShift as
        // virtualKey; kVkLShift can only be found again in sideKey.
        EXPECT_TRUE(t.virtualKey == vk || t.sideKey == vk);
    }
    EXPECT_EQ(scancodeFromVirtualKey(kVkShift), 225);  // generic codes pick the left key
    EXPECT_EQ(scancodeFromVirtualKey(0), 0);
    EXPECT_EQ(scancodeFromVirtualKey(0x1234), 0);
}

TEST(Window, ReportsAtLeastOneDisplayWithItsModes)
{
    auto window = openHidden();
    ASSERT_TRUE(window);
    // An assertion and not an expectation, since the queries below use display 0.
    ASSERT_GE(window->displayCount(), 1);
    auto bounds = window->displayBounds(0);
    ASSERT_TRUE(bounds.ok());
    EXPECT_GT(bounds->width, 0);
    auto mode = window->currentDisplayMode(0);
    ASSERT_TRUE(mode.ok());
    EXPECT_EQ(mode->width, bounds->width);
    // A refresh rate of 0 is accepted; only a negative one fails.
    EXPECT_GE(mode->refreshRate, 0);
    auto modes = window->displayModes(0);
    ASSERT_TRUE(modes.ok());
    EXPECT_FALSE(modes->empty());
    // An index past the last display and a negative one must both give an error result.
    EXPECT_FALSE(window->displayBounds(99).ok());
    EXPECT_FALSE(window->currentDisplayMode(-1).ok());
}

TEST(Window, ClipboardKeepsUtf8Text)
{
    auto window = openHidden();
    ASSERT_TRUE(window);
    // Holds a two-byte and a three-byte UTF-8 character, so a conversion that loses either would
    // show.
    ASSERT_TRUE(window->setClipboardText("h\xC3\xA9llo \xE2\x82\xAC").ok());
    EXPECT_TRUE(window->hasClipboardText());
    EXPECT_EQ(window->clipboardText(), "h\xC3\xA9llo \xE2\x82\xAC");
}

TEST(Window, ShowAndHideChangeVisibility)
{
    auto window = openHidden();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->visible());
    window->show();
    EXPECT_TRUE(window->visible());
    window->hide();
    EXPECT_FALSE(window->visible());
}

TEST(Window, CursorCanBeHiddenAndShown)
{
    auto window = openHidden();
    ASSERT_TRUE(window);
    window->setCursorVisible(false);
    EXPECT_FALSE(window->cursorVisible());
    // Choosing a real shape also brings back a cursor hidden before, and CursorShape::None hides
    // it again, so the shape and the visibility are not independent.
    window->setCursorShape(CursorShape::Hand);
    EXPECT_TRUE(window->cursorVisible());
    window->setCursorShape(CursorShape::None);
    EXPECT_FALSE(window->cursorVisible());
}

TEST(Window, PositionPlacesTheClientOrigin)
{
    auto window = openHidden();
    ASSERT_TRUE(window);
    // The position is that of the client area and not of a frame around it, so clientRect must
    // return the same numbers.
    window->setPosition(40, 30);
    EXPECT_EQ(window->clientRect().x, 40);
    EXPECT_EQ(window->clientRect().y, 30);
}

}  // namespace window_test
