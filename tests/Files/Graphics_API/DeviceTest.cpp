// Graphics start-up, display rebuilds (size requests, fullscreen in and out), device rebuild
// after a loss, multisample counts and the failure reporter.
#include "GraphicsTestSupport.h"

#include "Host/Dialogs/Dialogs.h"
#include "Platform/OsQueries.h"

#include <string>

namespace device_test
{

using namespace gfxtest;

namespace
{

// Stands in for the dialog host and keeps the text of each message box, so a test can count
// failures and compare wording without any box opening. The caption is dropped, and error dialogs
// are answered but not recorded, so the size of messages counts showMessage calls alone.
class RecordingDialogs final : public host::Dialogs
{
public:
    bool interactive() const override { return false; }
    void showMessage(std::string_view, std::string_view text) override
    {
        // The text arrives as a view, so it is copied into a string that lasts beyond the call.
        messages.emplace_back(text);
    }
    host::ErrorDialogChoice showErrorDialog(std::string_view, std::string_view, bool) override
    {
        return host::ErrorDialogChoice::Abort;
    }
    std::vector<std::string> messages;
};

// The real window with a fullscreen switch that always fails, as a system that refuses it.
class RefusingFullscreenWindow final : public host::Window
{
public:
    // The wrapped window is borrowed, not owned: it must outlive this object, and any device
    // started on this object has to be shut down before either of them goes.
    explicit RefusingFullscreenWindow(host::Window& inner) : inner_(&inner) {}
    Result<void> setFullscreen(bool on) override
    {
        // Only switching on is refused. Switching off still reaches the real window, so leaving
        // fullscreen works as usual.
        if (on)
        {
            return Error{"fullscreen refused"};
        }
        return inner_->setFullscreen(false);
    }
    bool poll(host::WindowEvent& out) override { return inner_->poll(out); }
    Result<void> injectKey(int virtualKey, bool down) override
    {
        return inner_->injectKey(virtualKey, down);
    }
    bool keyDown(int virtualKey) const override { return inner_->keyDown(virtualKey); }
    uint32_t modifiers() const override { return inner_->modifiers(); }
    host::Rect clientRect() const override { return inner_->clientRect(); }
    void setClientSize(int width, int height) override { inner_->setClientSize(width, height); }
    void setPosition(int x, int y) override { inner_->setPosition(x, y); }
    void centre() override { inner_->centre(); }
    void setMinimumSize(int width, int height) override { inner_->setMinimumSize(width, height); }
    void setMaximumSize(int width, int height) override { inner_->setMaximumSize(width, height); }
    host::Rect drawableSize() const override { return inner_->drawableSize(); }
    std::string title() const override { return inner_->title(); }
    void setTitle(const std::string& utf8) override { inner_->setTitle(utf8); }
    Result<void> setIcon(std::span<const uint8_t> rgba, int width, int height) override
    {
        return inner_->setIcon(rgba, width, height);
    }
    // Answers from the real window, which never hears of a refused request, so this stays false
    // after a failed switch.
    bool fullscreen() const override { return inner_->fullscreen(); }
    void setBordered(bool on) override { inner_->setBordered(on); }
    void setResizable(bool on) override { inner_->setResizable(on); }
    void show() override { inner_->show(); }
    void hide() override { inner_->hide(); }
    bool visible() const override { return inner_->visible(); }
    bool hasFocus() const override { return inner_->hasFocus(); }
    bool minimized() const override { return inner_->minimized(); }
    int displayCount() const override { return inner_->displayCount(); }
    int displayIndex() const override { return inner_->displayIndex(); }
    Result<host::Rect> displayBounds(int index) const override
    {
        return inner_->displayBounds(index);
    }
    Result<host::DisplayMode> currentDisplayMode(int index) const override
    {
        return inner_->currentDisplayMode(index);
    }
    Result<host::DisplayMode> desktopDisplayMode(int index) const override
    {
        return inner_->desktopDisplayMode(index);
    }
    Result<std::vector<host::DisplayMode>> displayModes(int index) const override
    {
        return inner_->displayModes(index);
    }
    void setCursorVisible(bool on) override { inner_->setCursorVisible(on); }
    bool cursorVisible() const override { return inner_->cursorVisible(); }
    void setCursorShape(host::CursorShape shape) override { inner_->setCursorShape(shape); }
    host::Rect mousePosition() const override { return inner_->mousePosition(); }
    host::Rect globalMousePosition() const override { return inner_->globalMousePosition(); }
    void warpMouse(int x, int y) override { inner_->warpMouse(x, y); }
    void warpMouseGlobal(int x, int y) override { inner_->warpMouseGlobal(x, y); }
    void captureMouse(bool on) override { inner_->captureMouse(on); }
    bool hasClipboardText() const override { return inner_->hasClipboardText(); }
    std::string clipboardText() const override { return inner_->clipboardText(); }
    Result<void> setClipboardText(const std::string& utf8) override
    {
        return inner_->setClipboardText(utf8);
    }
    void* nativeHandle() const override { return inner_->nativeHandle(); }

private:
    host::Window* inner_;
};

// Runs the display-reset countdown down as the frame tick does.
void runCountdown()
{
    // The loop stops at 1, not 0, because the reset belongs to the last count. From 10 it makes
    // nine passes, each applying a pending size before counting down; from 1 it makes none and
    // goes straight to the reset.
    while (GR_D3D_GetDisplayResetCountdown() > 1)
    {
        GR_ApplyPendingWindowSize();
        GR_D3D_SetDisplayResetCountdown(GR_D3D_GetDisplayResetCountdown() - 1);
    }
    // A countdown that was 0 on entry skips the loop and fails here, which catches a request that
    // never armed one. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(GR_D3D_GetDisplayResetCountdown(), 1);
    ASSERT_TRUE(GR_ResetDisplay(false));
    // Zero means that no reset is waiting, so a later request in the same test starts from a clear
    // state.
    GR_D3D_SetDisplayResetCountdown(0);
}

}  // namespace

TEST_F(GraphicsTest, StartupMakesDeviceSizesDefaultViewAndWhiteTexture)
{
    // The fixture has already started a device, so it is stopped first to let this test choose its
    // own size and flags.
    stop();
    // Width and height differ so that a swapped pair would show in the checks below.
    start(24, 20, kInitVsync | kInitInterpolate);
    EXPECT_TRUE(GR_D3D_IsDeviceReady());
    EXPECT_FALSE(GR_D3D_IsDeviceLost());
    EXPECT_EQ(GR_D3D_GetSwapChainWidth(), 24);
    EXPECT_EQ(GR_D3D_GetSwapChainHeight(), 20);
    EXPECT_EQ(GR_D3D_GetFrameWidth(), 24);
    EXPECT_EQ(GR_D3D_GetFrameHeight(), 20);
    EXPECT_EQ(GR_Window_GetBaseWidth(), 24);
    EXPECT_TRUE(GR_D3D_GetVsync());
    EXPECT_TRUE(GR_D3D_GetInterpolation());
    // Neither aspect keeping nor fullscreen was among the flags passed, so both must read as off
    // while the two flags given read as on.
    EXPECT_FALSE(GR_D3D_GetKeepAspect());
    EXPECT_FALSE(GR_D3D_IsFullscreenActive());
    const host::Box swapChain = GR_GetDevice()->backBufferSize();
    EXPECT_EQ(swapChain.width, 24);
    EXPECT_EQ(swapChain.height, 20);
    ASSERT_NE(GR_D3D_GetBackBufferTexture(), nullptr);
    EXPECT_EQ(GR_D3D_GetBackBufferTexture()->width, 24);
    EXPECT_EQ(GR_D3D_GetStoredViewport(), (IntRect{0, 0, 24, 20}));
    const ViewRect view = GR_GetViewRect();
    EXPECT_EQ(view.width, 24.0f);
    EXPECT_EQ(view.height, 20.0f);
    // The white texture is the first one made at start-up, so it sits at index 0 of the table.
    CTexture* white = GR_Texture_GetCTexture(0);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(GR_D3D_ReadTextureRegion(white, 0, 0, 1, 1), std::vector<uint32_t>{kWhite});
    EXPECT_FALSE(GR_D3D_GetAdapterDescription().empty());
}

TEST_F(GraphicsTest, ShutdownForgetsTheDevice)
{
    stop();
    EXPECT_EQ(GR_GetDevice(), nullptr);
    EXPECT_FALSE(GR_D3D_IsDeviceReady());
    // Without a device both frame calls report failure through their return value, so a caller can
    // skip the frame.
    EXPECT_FALSE(GR_BeginFrame());
    EXPECT_FALSE(GR_EndFrame(true));
    // Drawing without a device does nothing and does not fail.
    rect16(0, 0, 4, 4, kRed);
    VertexBatch_Flush();
    GR_D3D_Clear(kRed, 1.0f, 0, 7);
    // Ends the test with a device running, as it began.
    start(16, 16, 0);
}

TEST_F(GraphicsTest, CheckResultReportsOncePerDeviceLoss)
{
    RecordingDialogs dialogs;
    // The dialog host is set to a local object, so the last line of the test takes it out again
    // before that object goes.
    SetModalDialogHost(&dialogs, "test", nullptr);

    // An HRESULT is a failure only when its top bit is set. Both 0 and 0x087A0001 have it clear,
    // so neither gives a message.
    GR_D3D_CheckResult(0, "call", "x.cpp", 1);
    GR_D3D_CheckResult(0x087A0001, "call", "x.cpp", 1);  // success codes say nothing
    EXPECT_TRUE(dialogs.messages.empty());

    // The path is given with folders to show that the report keeps only the file name:
    // some/folder/Device.cpp becomes Device.cpp.
    GR_D3D_CheckResult(kHrFail, "GR_D3D_Device->CreateBuffer", "some/folder/Device.cpp", 42);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              "Win32 function failed: HRESULT: 0x80004005\n\nCall: "
              "GR_D3D_Device->CreateBuffer at line 42 in file Device.cpp");

    // A lost device logs instead of showing a box, and silences every later failure.
    GR_D3D_CheckResult(kHrDeviceRemoved, "", "Device.cpp", 7);
    EXPECT_TRUE(GR_D3D_IsDeviceLost());
    GR_D3D_CheckResult(kHrFail, "", "Device.cpp", 8);
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Making the device again clears the loss.
    GR_D3D_RecreateDevice();
    EXPECT_FALSE(GR_D3D_IsDeviceLost());
    // The same code that was silent during the loss is reported again, so the count goes from 1 to
    // 2.
    GR_D3D_CheckResult(kHrFail, "", "Device.cpp", 9);
    EXPECT_EQ(dialogs.messages.size(), 2u);
    SetModalDialogHost(nullptr, "", nullptr);
}

TEST_F(GraphicsTest, RecreatedDeviceDrawsAgain)
{
    // The three colour bytes all differ, so a swapped channel in the remade texture would change
    // the pixel read back.
    const uint32_t texel = 0xFF112233;
    CTexture* t = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(1, 1, std::span(&texel, 1)));
    ASSERT_NE(t, nullptr);
    // The fixture leaves a frame open for drawing. It is closed before the device is replaced, and
    // GR_BeginFrame opens a new one on the new device.
    GR_D3D_EndScene();
    // Read before the rebuild, because the check is that one rebuild raises the count by exactly
    // one.
    const int32_t generation = GR_D3D_GetDeviceGeneration();
    GR_D3D_RecreateDevice();
    ASSERT_NE(GR_GetDevice(), nullptr);
    EXPECT_TRUE(GR_D3D_IsDeviceReady());
    // Objects of the old device are stale: the state model remakes its own.
    EXPECT_EQ(GR_D3D_GetDeviceGeneration(), generation + 1);
    ASSERT_TRUE(GR_BeginFrame());
    GR_D3D_Clear(kBlack, 1.0f, 0, 7);
    // The texture's device copy is made again from what the runner kept.
    rect24(t, 0, 0, 8, 8, kWhite);
    rect16(8, 8, 16, 16, kGreen);
    VertexBatch_Flush();
    const auto px = frame();
    EXPECT_EQ(at(px, 0, 0), texel);
    EXPECT_EQ(at(px, 15, 15), kGreen);
    // This corner lies in neither rectangle, so it shows that the clear worked on the new device
    // too.
    EXPECT_EQ(at(px, 15, 0), kBlack);
}

// A device that takes textures of any size (OpenGL 3.3) gets them at the size asked for: an
// image made into a texture is not padded to a power of two, neither in the record nor on the
// device, and its texture coordinates span the whole texture.
TEST_F(GraphicsTest, TexturesAreAllocatedAtTheSizeOfTheirImage)
{
    // The sizes below hold only on a device without the power-of-two limit, so the test stops here
    // on one that has it.
    ASSERT_FALSE(GR_GetDevice()->caps().powerOfTwoTextures);
    struct Case
    {
        int width, height;
    };
    // Two sizes that padding would enlarge (300 x 200 would become 512 x 256, and 1025 is just
    // past 1024), the smallest possible one, and one that is already a power of two.
    const Case cases[] = {{300, 200}, {1025, 3}, {1, 1}, {64, 64}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        std::vector<uint32_t> image(static_cast<size_t>(c.width) * c.height);
        for (size_t i = 0; i < image.size(); ++i)
        {
            // Scatters the index over the colour bytes so that neighbouring texels differ, and
            // forces alpha to full. Index 0 gives 0xFF000000 and index 1 gives 0xFF9E3779.
            image[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        }
        const int id = GR_Texture_CreateFromPixels(c.width, c.height, image);
        CTexture* t = GR_Texture_GetCTexture(id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, c.width);
        EXPECT_EQ(t->height, c.height);
        EXPECT_FLOAT_EQ(GR_Texture_GetEntry(id)->texelWidth, 1.0f / c.width);
        // The used share is 1 only without padding. An image 300 wide in a texture 512 wide would
        // give about 0.59.
        EXPECT_FLOAT_EQ(GR_Texture_GetUsedWidth(id), 1.0f);
        EXPECT_FLOAT_EQ(GR_Texture_GetUsedHeight(id), 1.0f);
        // The device's own texture has to exist before its handle can be looked up and its
        // description compared.
        GR_D3D_EnsureTexture(t, false, 0);
        const host::TextureDesc* device = GR_GetDevice()->textureDesc(GR_D3D_TextureHandle(t));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->width, c.width);
        EXPECT_EQ(device->height, c.height);
        // Reads the far corner, where a wrong size or row length would show. For 300 x 200 that is
        // texel (299, 199), index 199 * 300 + 299 = 59999, the last of the image.
        EXPECT_EQ(GR_D3D_ReadTextureRegion(t, c.width - 1, c.height - 1, 1, 1),
                  std::vector<uint32_t>{image.back()});

        // A texture made without pixels must follow the same size rule.
        const int empty = GR_Texture_CreateEmpty(c.width, c.height, false, false, 0, 0);
        ASSERT_NE(GR_Texture_GetCTexture(empty), nullptr);
        EXPECT_EQ(GR_Texture_GetCTexture(empty)->width, c.width);
        EXPECT_EQ(GR_Texture_GetCTexture(empty)->height, c.height);
        GR_Texture_Free(id);
        GR_Texture_Free(empty);
    }
}

TEST_F(GraphicsTest, MultisampleCountNeedsSupport)
{
    // Each bit of the mask has the value of the sample count it stands for, so mask & 4 asks
    // whether 4 samples are supported.
    const uint32_t mask = GR_D3D_GetMultisampleMask();
    const int maxSamples = GR_GetDevice()->caps().maxSamples;
    EXPECT_EQ((mask & 4) != 0, maxSamples >= 4);
    struct Case
    {
        int requested;
        int kept;
    };
    // An unsupported count falls to 0, not to the next lower one: with 4 supported but not 8,
    // asking for 8 keeps 0. What the adapter offers varies, so the expected values for 4 and 8
    // come from the mask.
    const Case cases[] = {
        {0, 0},
        {4, (mask & 4) ? 4 : 0},
        {8, (mask & 8) ? 8 : 0},
        {32, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        GR_D3D_SetMultisampleLevel(c.requested);
        EXPECT_EQ(GR_D3D_GetMultisampleLevel(), c.kept);
    }
}

TEST_F(GraphicsTest, PendingClientSizeRebuildsTheDisplayAtThatSize)
{
    // The open frame is closed before the back buffer it draws to is rebuilt.
    GR_D3D_EndScene();
    GR_D3D_SetPendingClientSize(40, 24);
    GR_D3D_SetDisplayResetCountdown(10);
    runCountdown();
    // The size is held in several places: the swap chain, the frame, the window base, the device,
    // the back buffer texture and the window itself. The checks make sure that none keeps the old
    // 16 x 16.
    EXPECT_EQ(GR_D3D_GetSwapChainWidth(), 40);
    EXPECT_EQ(GR_D3D_GetSwapChainHeight(), 24);
    EXPECT_EQ(GR_D3D_GetFrameWidth(), 40);
    EXPECT_EQ(GR_Window_GetBaseHeight(), 24);
    EXPECT_EQ(GR_GetDevice()->backBufferSize().width, 40);
    EXPECT_EQ(GR_D3D_GetBackBufferTexture()->height, 24);
    int w = 0;
    int h = 0;
    GR_GetBackBufferSize(w, h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 24);
    const host::Rect client = window_->clientRect();
    EXPECT_EQ(client.width, 40);
    EXPECT_EQ(client.height, 24);

    // The new size draws: a rectangle at the far corner of the room.
    width_ = 40;
    height_ = 24;
    ASSERT_TRUE(GR_BeginFrame());
    GR_D3D_Clear(kBlack, 1.0f, 0, 7);
    // This rectangle ends exactly at the right and bottom edges and lies wholly outside the old 16
    // x 16 area, so it shows only if the whole new size can be drawn to.
    rect16(36, 20, 40, 24, kRed);
    VertexBatch_Flush();
    expectRect(frame(), 36, 20, 40, 24, kRed, kBlack);
}

TEST_F(GraphicsTest, FullscreenIsActiveOnlyWhenTheSwitchWorkedAndLeavingRestoresTheSize)
{
    GR_D3D_EndScene();
    GR_D3D_RequestFullscreen(true);
    // The request only records the wish and arms the countdown at 10. The window switches later,
    // when the countdown has run out and the display is reset.
    EXPECT_EQ(GR_D3D_GetDisplayResetCountdown(), 10);
    EXPECT_TRUE(GR_D3D_IsFullscreenRequested());
    runCountdown();
    // A system may refuse the switch, so the flag is compared with the window's real state instead
    // of with true.
    EXPECT_EQ(GR_D3D_IsFullscreenActive(), window_->fullscreen());
    // A negative display index is raised to 0, so the first display is used when the window
    // reports none.
    auto screen = window_->desktopDisplayMode(std::max(0, window_->displayIndex()));
    ASSERT_TRUE(screen.ok());
    // The back buffer takes the desktop size whether or not the switch worked, so this check does
    // not depend on the one above.
    EXPECT_EQ(GR_D3D_GetSwapChainWidth(), screen->width);
    EXPECT_EQ(GR_D3D_GetFrameHeight(), screen->height);

    GR_D3D_RequestFullscreen(false);
    runCountdown();
    EXPECT_FALSE(GR_D3D_IsFullscreenActive());
    EXPECT_FALSE(window_->fullscreen());
    // The size from before the switch comes back, though the swap chain held the desktop size in
    // between.
    EXPECT_EQ(GR_D3D_GetSwapChainWidth(), 16);
    EXPECT_EQ(GR_D3D_GetSwapChainHeight(), 16);
    EXPECT_EQ(GR_D3D_GetFrameWidth(), 16);
    // A frame must still open after two display rebuilds.
    ASSERT_TRUE(GR_BeginFrame());
}

TEST_F(GraphicsTest, StartingFullscreenTakesTheScreenAndRemembersTheWindowedSize)
{
    stop();
    start(16, 16, kInitFullscreen);
    auto screen = window_->desktopDisplayMode(std::max(0, window_->displayIndex()));
    ASSERT_TRUE(screen.ok());
    EXPECT_TRUE(GR_D3D_IsFullscreenRequested());
    EXPECT_EQ(GR_D3D_IsFullscreenActive(), window_->fullscreen());
    EXPECT_EQ(GR_D3D_GetSwapChainWidth(), screen->width);
    EXPECT_EQ(GR_D3D_GetFrameWidth(), screen->width);
    int w = 0;
    int h = 0;
    GR_GetBackBufferSize(w, h);
    // In fullscreen this call gives the remembered windowed size, limited to the screen, while the
    // swap chain has the screen's size. On a screen 1920 wide it gives 16, not 1920.
    EXPECT_EQ(w, std::min(16, screen->width));

    GR_D3D_EndScene();
    GR_D3D_RequestFullscreen(false);
    runCountdown();
    // The window was never shown at this size before, so 16 x 16 can only come from the size
    // passed at start-up.
    EXPECT_EQ(GR_D3D_GetSwapChainWidth(), 16);
    EXPECT_EQ(GR_D3D_GetSwapChainHeight(), 16);
    ASSERT_TRUE(GR_BeginFrame());
}

TEST_F(GraphicsTest, TheDeviceStartsTheTextureTableWithItsWhiteTextureOnlyWhenWired)
{
    for (const bool wired : {true, false})
    {
        SCOPED_TRACE(wired ? "wired" : "a device alone");
        stop();
        const uint32_t pixel = kRed;
        // This texture is made while no device exists. Its table row then tells whether starting
        // and stopping a device touches rows that were there before.
        const int before = GR_Texture_CreateFromPixels(1, 1, std::span(&pixel, 1));
        ASSERT_GE(before, 0);
        // Only the address is compared later. In the wired case the table is emptied, so the
        // record must not be read through this pointer after the device starts.
        const CTexture* const record = GR_Texture_GetCTexture(before);
        auto window =
            host::makeWindow(host::WindowDesc{16, 16, "graphics test", host::kWindowHidden});
        ASSERT_TRUE(window.ok()) << window.error().message;
        // The hooks are filled first and the texture ones then cleared, and both come before
        // GR_D3D_Init, which starts the table through them.
        GR_Texture_FillDeviceHooks();
        if (!wired)
        {
            g_deviceRunnerHooks.resetTextures = nullptr;
            g_deviceRunnerHooks.releaseTextures = nullptr;
            g_deviceRunnerHooks.makeWhiteTexture = nullptr;
            g_deviceRunnerHooks.freeTexture = nullptr;
        }
        ASSERT_TRUE(GR_D3D_Init(window->get(), 16, 16, 0));
        // Wired, the table starts empty (its rows are given out again) with the white texture.
        EXPECT_EQ(GR_Texture_GetCTexture(before) == record, !wired);
        const int white = GR_D3D_DisplayState().whiteTexture;
        EXPECT_EQ(white >= 0, wired);
        // The index is tested first so that a negative one, meaning no white texture, is never
        // looked up.
        EXPECT_EQ(white >= 0 && GR_Texture_GetCTexture(white) != nullptr, wired);
        // The device goes before the window it was started on, which is destroyed at the end of
        // this pass.
        GR_Shutdown();
        EXPECT_EQ(GR_Texture_GetCTexture(before) == record, !wired);
        // Without the hooks the early row outlives the shutdown, so the table is emptied by hand
        // before the fixture starts its own device.
        GR_Texture_ResetTable();
        start(16, 16, 0);
    }
}

TEST_F(GraphicsTest, RefusedFullscreenIsReportedAndNotActive)
{
    stop();
    auto window = host::makeWindow(host::WindowDesc{16, 16, "graphics test", host::kWindowHidden});
    ASSERT_TRUE(window.ok()) << window.error().message;
    RefusingFullscreenWindow refusing(**window);
    RecordingDialogs dialogs;
    SetModalDialogHost(&dialogs, "test", nullptr);

    // The device is started directly, not through start(), so that it gets the refusing window.
    // The refusal does not fail the start: the device runs windowed, with fullscreen still
    // requested.
    ASSERT_TRUE(GR_D3D_Init(&refusing, 16, 16, kInitFullscreen));
    EXPECT_TRUE(GR_D3D_IsFullscreenRequested());
    EXPECT_FALSE(GR_D3D_IsFullscreenActive());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("Call: SetFullscreenState"), std::string::npos);

    // The next display rebuild tries again, and is refused and reported again.
    GR_D3D_SetDisplayResetCountdown(1);
    runCountdown();
    EXPECT_FALSE(GR_D3D_IsFullscreenActive());
    EXPECT_EQ(dialogs.messages.size(), 2u);

    SetModalDialogHost(nullptr, "", nullptr);
    // Shut down while the wrapper and the window beneath it still exist, since both are locals of
    // this test.
    GR_Shutdown();
    start(16, 16, 0);
}

}  // namespace device_test
