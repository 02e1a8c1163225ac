// The graphics back end through the real program entry, as `runner -game FILE` starts it: a
// window on the offscreen video driver, the runner's own start-up and frame tick, and a game
// whose one Step handler draws, reads pixels back or asks for a new display size, then ends
// the game.
#include "Entry/RunnerMain.h"
#include "Entry/StartupSteps.h"
#include "Entry/TempFolder.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Graphics/BuiltinImages.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/ImageFiles.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/TextureRelease.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Image/ImageContainer.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace graphics_entry_test
{

using namespace runner;

namespace
{

// The game header asks for this size and the handlers read back exactly this many pixels, so the
// offsets and probe points in the tests hold only for 64 x 48.
constexpr int kWindowWidth = 64;
constexpr int kWindowHeight = 48;

// What the Step handler does on step n (from 1); true ends the game.
std::function<bool(int step)> g_onStep;
// Handler calls in the current run. SetUp puts it back to 0, because the tests share this global.
int g_steps = 0;

NameIdSlot g_slots[1] = {{"kfl_g_Step", 100000}};
// The unary plus turns the lambda into a plain function pointer, which can't capture anything.
// That is why the test's own code is reached through the global g_onStep.
GameFunctionRow g_rows[1] = {
    {"kfl_g_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
         // The count goes up before the call, so the first step sees 1. A test must set g_onStep
         // before Run, since calling an empty std::function throws.
         if (g_onStep(++g_steps))
         {
             g_pendingRoom = -100;
         }
     }),
     &g_slots[0]},
};

// RunnerMain receives this as a callback. The count must match the number of rows in g_rows.
void FillTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = g_rows;
}

// One object with the Step handler, one room holding one of it, and the texture pages given.
wadgen::Bytes Game(const std::vector<wadgen::TexturePageData>& pages = {})
{
    // The header, the handler code, the object and the room all take this one format number, so
    // they can't disagree about the layout.
    constexpr uint8_t kFormat = 17;
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.majorVersion = 2;
    header.gameName = "graphics";
    header.roomOrder = {0};
    header.gameSpeed = 60.0f;
    header.windowWidth = kWindowWidth;
    header.windowHeight = kWindowHeight;
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, g_rows, kFormat);
    // Without pages neither texture chunk is written, so most tests run a game that has no texture
    // pages of its own.
    if (!pages.empty())
    {
        std::vector<wadgen::TexturePageItemData> items;
        for (size_t i = 0; i < pages.size(); ++i)
        {
            // Each page gets one item, and the item's last value is the index of that page.
            items.push_back({0, 0, 1, 1, 0, 0, 1, 1, 1, 1, static_cast<int16_t>(i)});
        }
        wadgen::addTexturePageItemChunk(f, items);
        wadgen::addTexturePageChunk(f, pages, true);
    }
    wadgen::ObjectType object;
    object.name = "obj_g";
    object.events = {{kEventStep, 0, 0}};
    wadgen::addObjectsChunk(f, {object}, kFormat);
    wadgen::Room room;
    room.name = "room_g";
    wadgen::RoomInstance instance;
    // Index 0 is the only object. With a single instance the handler runs once in a step, so
    // g_steps is also the step number.
    instance.objectIndex = 0;
    instance.id = 100001;
    room.instances = {instance};
    wadgen::addRoomChunk(f, {room}, kFormat);
    const wadgen::Built built = f.build();
    // A failed build becomes empty bytes, which Run reports as a failed expectation.
    return built.ok() ? built.bytes : wadgen::Bytes{};
}

// A test sets g_onStep, calls Run and then checks what the handler stored. The handler runs inside
// RunnerMain, so drawing and reading back happen there and the results go into locals of the test.
class GraphicsEntry : public testing::Test
{
protected:
    void SetUp() override
    {
        g_frameTickHooks = FrameTickHooks{};
        g_frameStepHooks = FrameStepHooks{};
        // These globals outlive a run. The room request that ended the previous game would
        // otherwise still be pending when the next one starts.
        g_pendingRoom = -1;
        g_steps = 0;
    }
    void TearDown() override
    {
        // The handlers capture locals of the test body by reference. Those are gone by now, so the
        // function must not stay callable.
        g_onStep = nullptr;
        g_frameTickHooks = FrameTickHooks{};
        g_frameStepHooks = FrameStepHooks{};
        g_eventPassHooks = EventPassHooks{};
        g_pendingRoom = -1;
    }

    // Runs the runner on the game with the debug console written to a file; the exit code.
    int Run(const wadgen::Bytes& bytes)
    {
        EXPECT_FALSE(bytes.empty());
        const std::string path = (folder.path() / "graphics.win").string();
        {
            // The inner block closes the stream, so the whole file is on disk before RunnerMain
            // opens it.
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        // The argument array needs writable char pointers, so the fixed words live in local
        // strings that last until RunnerMain returns. The five entries match the count passed to
        // it.
        std::string program = "runner", game = "-game", debug = "-debugoutput";
        char* argv[] = {program.data(), game.data(), const_cast<char*>(path.c_str()), debug.data(),
                        const_cast<char*>(logPath.c_str())};
        testing::internal::CaptureStdout();
        const int code = RunnerMain(5, argv, &FillTable);
        printed = testing::internal::GetCapturedStdout();
        return code;
    }

    // Returns the whole log, or an empty text if the file can't be opened. The tests read it after
    // Run has returned.
    std::string DebugLog() const
    {
        std::ifstream in(logPath);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Members are initialised in the order they are declared, so the folder has to stand before
    // logPath, which is built from its path.
    entrytest::TempFolder folder;
    const std::string logPath = (folder.path() / "debug.txt").string();
    std::string printed;
};

}  // namespace

TEST_F(GraphicsEntry, DebugPrintfLinesReachTheDebugOutput)
{
    g_onStep = [](int) {
        // One pop more than was pushed.
        GetRenderStateCache().PopState();
        return true;
    };
    EXPECT_EQ(Run(Game()), 0) << printed;
    EXPECT_EQ(g_steps, 1);
    EXPECT_NE(DebugLog().find("Attempting to drop below bottom of GPU state stack\n"),
              std::string::npos)
        << DebugLog();
}

TEST_F(GraphicsEntry, BuiltinImagesAreThereAndDraw)
{
    std::vector<uint32_t> drawn;
    bool shapes = true;
    g_onStep = [&](int) {
        for (int i = kBuiltinImageFirstShape; i < kBuiltinImageFirstShape + kBuiltinImageShapeCount;
             ++i)
        {
            // The flag can only go from true to false, so one check after the run covers all the
            // shapes. The null test comes first and keeps the size from being read through a null
            // pointer.
            CTexture* shape = BuiltinImages_CreateTexture(i);
            shapes = shapes && shape != nullptr && shape->width == 64 && shape->height == 64;
            GR_D3D_FreeTexture(shape);
        }
        shapes = shapes && BuiltinImages_CreateTexture(kBuiltinImageCount) == nullptr;
        // A window-sized part of the start-up image, one texel per pixel.
        CTexture* t = BuiltinImages_CreateTexture(kBuiltinImageStartup);
        if (t == nullptr)
        {
            return true;
        }
        // The texture coordinates cover texels 128 to 192 across and 66 to 114 down, exactly 64 x
        // 48. Any other span would scale the image, and the exact comparison below would fail.
        const float u0 = 128.0f / t->width, v0 = 66.0f / t->height;
        const float u1 = (128.0f + kWindowWidth) / t->width;
        const float v1 = (66.0f + kWindowHeight) / t->height;
        GR_Texture_AddQuad(t, 0, 0, kWindowWidth, 0, kWindowWidth, kWindowHeight, 0, kWindowHeight,
                           u0, v0, u1, v1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
        // The quad waits in the batch until the flush, so reading back earlier would miss it. The
        // texture must also live until then, which is why it is freed last.
        VertexBatch_Flush();
        drawn = GR_D3D_ReadBackBufferRegion(0, 0, kWindowWidth, kWindowHeight);
        GR_D3D_FreeTexture(t);
        return true;
    };
    EXPECT_EQ(Run(Game()), 0) << printed;
    EXPECT_TRUE(shapes) << "the fourteen particle shapes are 64 x 64 textures, and no more";
    ASSERT_TRUE(BuiltinImages_GetImage(kBuiltinImageStartup).has_value()) << "kept by start-up";
    const auto image = ImageContainer_Decode(*BuiltinImages_GetImage(kBuiltinImageStartup));
    ASSERT_TRUE(image.ok());
    ASSERT_EQ(drawn.size(), static_cast<size_t>(kWindowWidth) * kWindowHeight);
    for (int y = 0; y < kWindowHeight; ++y)
    {
        for (int x = 0; x < kWindowWidth; ++x)
        {
            const uint8_t* p =
                &image->pixels[(static_cast<size_t>(66 + y) * image->width + 128 + x) * 4];
            // The first byte goes into the lowest bits: the bytes FF 00 00 FF give 0xFF0000FF, the
            // same value the splash test uses for red. The last byte is widened first so that the
            // shift by 24 can't reach a sign bit.
            const uint32_t want = p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
            ASSERT_EQ(drawn[static_cast<size_t>(y) * kWindowWidth + x], want) << x << "," << y;
        }
    }
}

TEST_F(GraphicsEntry, TheSplashImageIsFittedIntoTheWindowWithItsAspectKept)
{
    // A 2 x 1 image, red then blue, in a 64 x 48 window: scaled by 32 to 64 x 32, centred,
    // with black bars of 8 rows above and below.
    const std::string image = (folder.path() / "picture.png").string();
    const uint32_t red = 0xFF0000FF, blue = 0xFFFF0000, black = 0xFF000000;
    const std::vector<uint32_t> pixels = {red, blue};
    ASSERT_TRUE(write_png_file(image, pixels, 2, 1));
    std::vector<uint32_t> drawn;
    g_onStep = [&](int) {
        // Clearing first gives the bars a known colour, whatever the frame has drawn before the
        // handler runs.
        startup::GR_Clear(black);
        startup::DrawSplash(0, image);
        VertexBatch_Flush();
        drawn = GR_D3D_ReadBackBufferRegion(0, 0, kWindowWidth, kWindowHeight);
        startup::DrawSplash(-1, image);
        return true;
    };
    EXPECT_EQ(Run(Game()), 0) << printed;
    ASSERT_EQ(drawn.size(), static_cast<size_t>(kWindowWidth) * kWindowHeight);
    // The picture fills rows 8 to 39 and changes colour at column 32. Row 9 lies just inside its
    // top edge, row 38 just inside its bottom edge, and rows 2 and 45 lie in the bars.
    const struct
    {
        int x, y;
        uint32_t colour;
    } probes[] = {
        {32, 2, black}, {4, 9, red}, {20, 24, red}, {44, 24, blue}, {60, 38, blue}, {32, 45, black},
    };
    for (const auto& probe : probes)
    {
        EXPECT_EQ(drawn[static_cast<size_t>(probe.y) * kWindowWidth + probe.x], probe.colour)
            << probe.x << "," << probe.y;
    }
}

TEST_F(GraphicsEntry, ASizeRequestRebuildsTheDisplayWhenTheCountdownEnds)
{
    struct Seen
    {
        int swapWidth = 0, swapHeight = 0, frameWidth = 0, frameHeight = 0;
    };
    std::vector<Seen> seen;
    g_onStep = [&](int step) {
        // The sizes are recorded before the request is made, so entry 0 still shows the window as
        // the game header set it.
        seen.push_back({GR_D3D_GetSwapChainWidth(), GR_D3D_GetSwapChainHeight(),
                        GR_D3D_GetFrameWidth(), GR_D3D_GetFrameHeight()});
        if (step == 1)
        {
            // What a window size request leaves for the frame tick.
            GR_D3D_SetPendingClientSize(40, 30);
            GR_D3D_SetDisplayResetCountdown(10);
        }
        // Ending at step 12 leaves two steps after the rebuild, entries 10 and 11, which shows
        // that the new size also lasts.
        return step == 12;
    };
    EXPECT_EQ(Run(Game()), 0) << printed;
    ASSERT_EQ(seen.size(), 12u);
    EXPECT_EQ(seen[0].swapWidth, kWindowWidth);
    EXPECT_EQ(seen[0].frameHeight, kWindowHeight);
    // The countdown runs 9 frames, then the rebuild happens before the eleventh step.
    EXPECT_EQ(seen[9].swapWidth, kWindowWidth);
    for (int i : {10, 11})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].swapWidth, 40);
        EXPECT_EQ(seen[i].swapHeight, 30);
        EXPECT_EQ(seen[i].frameWidth, 40);
        EXPECT_EQ(seen[i].frameHeight, 30);
    }
}

TEST_F(GraphicsEntry, APngPageWithADamagedHeaderKeepsA1x1Texture)
{
    wadgen::Bytes damaged = wadgen::makePngImage(2, 2, std::vector<uint8_t>(16, 200));
    // A PNG file starts with 8 signature bytes, then the header chunk has 4 for its length, 4 for
    // its type and 13 of data, so its checksum begins at byte 29. Flipping all the bits of a byte
    // is sure to change it.
    damaged[29] ^= std::byte{0xFF};  // the header chunk's checksum
    const std::vector<wadgen::TexturePageData> pages = {
        {1, 0, wadgen::makeRawImage(2, 2, std::vector<uint8_t>(16, 100))}, {1, 0, damaged}};
    std::vector<std::pair<int, int>> sizes;
    g_onStep = [&](int) {
        for (const TexturePageEntry* e : TexturePage_FileEntries())
        {
            const CTexture* t = GR_Texture_GetCTexture(e->texture);
            // A missing texture is recorded as -1, so it can't pass for the 1 x 1 texture that the
            // damaged page should have.
            sizes.emplace_back(t != nullptr ? t->width : -1, t != nullptr ? t->height : -1);
        }
        return true;
    };
    EXPECT_EQ(Run(Game(pages)), 0) << printed;
    EXPECT_EQ(g_steps, 1) << "the game ran";
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{2, 2}, {1, 1}}));
    EXPECT_NE(DebugLog().find("an error occured\n"), std::string::npos) << DebugLog();
}

}  // namespace graphics_entry_test
