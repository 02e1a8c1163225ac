// The frame a player sees at 1920 x 1080 against a fixed amount of filling, in the same run.
//
// The game runs through the runner's real start-up on the data file wadgen ships, through the
// game's test fixture, headless on the offscreen video driver (Mesa's software rasteriser where
// there is no GPU): the frame is drawn into the window's own framebuffer as on a shown window, but
// the present shows nothing, so the swap and the display's copy of the frame to the screen are
// not in the figures. With SDL_VIDEODRIVER=x11 (and DISPLAY) the game runs on a shown window and
// they are; bench/gameframe_vs_love.sh times that frame against LÖVE drawing the same picture.
// The two starts: BM_GameFrame/title starts as a player starts it (the title with its
// managers and start menu); BM_GameFrame/darkRoom starts in the player's first room
// (map_humanHouse_myRoom_1), dark at full night and lit by its candles and lamps, with the
// player, the HUD and the cursor its kit brings. Both are measured once they have settled. One game
// frame is one tick of the runner: the step, the room draw with the darkness and the GUI, and the
// present.
//
// The reference draws through the same GPU device between the game's ticks: it clears the
// window's back buffer, draws a window-sized texture over it three times with alpha blending
// (three window-sized textured passes, one draw each) and presents. Its first frame is read back
// and checked against the three blends worked out by hand before anything is timed; the game's
// frame must show more than its clear colour. Each side waits for the GPU (one pixel read back)
// before its time is taken; the two alternate, one frame each.
//
// Counters: frame_ms (the game's median frame), fill3_ms (the reference's median frame),
// frame_over_fill3 (the one over the other), frame_min_ms and fill3_min_ms (the fastest frames),
// and the game's window-sized passes a frame as the room budget benchmark counts them
// (window_clears, window_quads).
//
// BM_GameFrameDraws runs the same frames with the GPU waited for after each of the runner's draws
// (and at each stage of the room draw, in brackets), and prints what the draws of a frame cost by
// kind, a kind's draws summed in each frame and the median taken over the frames, the clears and
// state changes that follow a draw counted with it: the draw's target (the window, or a letter
// in the order the frame first draws into it), the viewport, the texture (its id and size; -1 a
// texture of no page, such as a particle shape), one quad or more, and whether a game shader is
// bound. Its own frame is slower than the plain one: it shows where the time goes.
#include "game/GameFixture.h"

#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Run/FrameTick.h"
#include "Host/Gpu/Gpu.h"

#include "Interleaved.h"
#include "QuadPipeline.h"
#include "WindowPasses.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace game;
using namespace runner::host;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Past the colour fringe that nightfall starts (150 frames), so that the frame is the one a
// player sees while the room stays as it is.
constexpr int kSettleFrames = 180;
constexpr int kFrames = 60;
constexpr int kPasses = 3;

const char* kVertex = R"(#version 330 core
in vec2 inPosition;
in vec2 inTexCoord;
out vec2 texCoord;
void main()
{
    gl_Position = vec4(inPosition, 0.5, 1.0);
    texCoord = inTexCoord;
}
)";

const char* kFragment = R"(#version 330 core
uniform sampler2D picture;
in vec2 texCoord;
out vec4 outColour;
void main()
{
    outColour = texture(picture, texCoord);
}
)";

// The reference's texel of column x (every row alike): colour and an alpha from 64 to 191.
std::array<uint8_t, 4> Texel(int x)
{
    return {static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>((x >> 3) & 0xFF),
            static_cast<uint8_t>(255 - (x & 0xFF)), static_cast<uint8_t>(64 + (x % 128))};
}

constexpr bench::QuadVertex kWindowQuad[6] = {{-1, 1, 0, 0}, {1, 1, 1, 0},  {-1, -1, 0, 1},
                                              {1, 1, 1, 0},  {1, -1, 1, 1}, {-1, -1, 0, 1}};

// The reference's window-sized texture.
std::vector<std::byte> Picture()
{
    std::vector<std::byte> texels(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const auto t = Texel(x);
            std::byte* p = texels.data() + (static_cast<size_t>(y) * kWidth + x) * 4;
            for (int c = 0; c < 4; ++c)
            {
                p[c] = static_cast<std::byte>(t[static_cast<size_t>(c)]);
            }
        }
    }
    return texels;
}

// Three window-sized textured passes with alpha blending over a cleared back buffer, presented.
class Fill3
{
public:
    explicit Fill3(GpuDevice& gpu)
        : gpu_(gpu),
          pipeline_(gpu, kVertex, kFragment, "picture",
                    BufferDesc{sizeof kWindowQuad, BufferKind::Vertex},
                    std::as_bytes(std::span(kWindowQuad)))
    {
        TextureDesc desc;
        desc.width = kWidth;
        desc.height = kHeight;
        if (auto texture = gpu.createTexture(desc, Picture()))
        {
            texture_ = *texture;
        }
    }
    ~Fill3() { gpu_.destroyTexture(texture_); }
    Fill3(const Fill3&) = delete;
    Fill3& operator=(const Fill3&) = delete;
    bool ok() const { return texture_ && pipeline_.ok(); }

    // Draws the frame into the window's back buffer, then gives the runner its own bindings back.
    void Frame()
    {
        (void)gpu_.setRenderTargets({}, {});
        gpu_.setViewport(Viewport{0, 0, kWidth, kHeight, 0, 1});
        gpu_.clearColour(0, {0, 0, 0, 1});
        pipeline_.Bind(texture_);
        for (int pass = 0; pass < kPasses; ++pass)
        {
            (void)gpu_.draw(Topology::TriangleList, 6, 0);
        }
    }
    void Present()
    {
        (void)gpu_.present(0);
        gpu_.setTexture(0, TextureHandle{});
        runner::GR_D3D_ApplyRenderTargets();
        runner::GR_D3D_SetTextureStage(0, nullptr, true);
        runner::GR_D3D_AddRebuildFlags(runner::kRebuildBlend | runner::kRebuildDepthStencil |
                                       runner::kRebuildSamplers);
    }

    // Whether the back buffer holds the three blends of the texture over black (each channel
    // within one step a pass of the hand-made figure).
    bool Check()
    {
        auto pixels = gpu_.readPixels(TextureHandle{}, Box{0, 0, kWidth, kHeight});
        if (!pixels || pixels->size() != static_cast<size_t>(kWidth) * kHeight * 4)
        {
            return false;
        }
        for (int y : {0, kHeight / 2, kHeight - 1})
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const auto t = Texel(x);
                const double a = t[3] / 255.0;
                for (int c = 0; c < 3; ++c)
                {
                    double want = 0;
                    for (int pass = 0; pass < kPasses; ++pass)
                    {
                        want = t[static_cast<size_t>(c)] * a + want * (1 - a);
                    }
                    const uint8_t got = (*pixels)[(static_cast<size_t>(y) * kWidth + x) * 4 +
                                                  static_cast<size_t>(c)];
                    if (std::abs(got - want) > kPasses)
                    {
                        return false;
                    }
                }
            }
        }
        return true;
    }

private:
    GpuDevice& gpu_;
    bench::QuadPipeline pipeline_;
    TextureHandle texture_{};
};

// Waits for the GPU by reading one pixel of the window's back buffer and one of the runner's.
void Finish(GpuDevice& gpu)
{
    bench::WaitForGpu(gpu, TextureHandle{});
    bench::WaitForGpu(gpu, runner::GR_D3D_TextureHandle(runner::GR_D3D_GetBackBufferTexture()));
}

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The timed loop, run from the frame tick between two of the game's frames.
struct Timing
{
    benchmark::State* state = nullptr;
    std::optional<Fill3> fill;
    bench::WindowPasses passes;
    bool started = false;
    bool finished = false;
    std::string fault;
    Clock::time_point gameStart;
    std::vector<double> game;
    std::vector<double> fill3;
    int64_t clears = 0;
    int64_t quads = 0;
    // The draw profile: the label, start and target of the draw in flight and its index in the
    // frame; the frame's sums by label (with the index of the label's first draw), the names of
    // the frame's targets, each label's sums over the frames and its earliest index.
    bool profile = false;
    std::string drawLabel;
    Clock::time_point drawStart;
    int drawIndex = 0;
    std::map<std::string, std::pair<int, double>> frameDraws;
    TextureHandle drawTarget{};
    std::map<const runner::CTexture*, int> targetNames;
    std::map<std::string, std::vector<double>> draws;
    std::map<std::string, int> drawOrder;
};
Timing* g_timing = nullptr;

// Closes the draw in flight (waiting for the GPU) and opens the next under its label. A frame's
// times are summed by label.
void NextDraw(Timing& t, std::string label)
{
    GpuDevice* gpu = runner::GR_GetDevice();
    if (gpu != nullptr)
    {
        // The rasteriser works a target's draws when a read asks for that target's pixels.
        Finish(*gpu);
        if (t.drawTarget)
        {
            bench::WaitForGpu(*gpu, t.drawTarget);
        }
    }
    const Clock::time_point now = Clock::now();
    if (!t.drawLabel.empty())
    {
        const auto at = t.frameDraws.try_emplace(t.drawLabel, t.drawIndex, 0.0).first;
        at->second.second += Milliseconds(now - t.drawStart);
        ++t.drawIndex;
    }
    t.drawLabel = std::move(label);
    t.drawStart = now;
}

// Moves a frame's sums to the profile, in the order their labels first came in the frame.
void EndProfiledFrame(Timing& t)
{
    for (const auto& [label, sum] : t.frameDraws)
    {
        t.draws[label].push_back(sum.second);
        t.drawOrder[label] =
            std::min(t.drawOrder.contains(label) ? t.drawOrder[label] : 9999, sum.first);
    }
    t.frameDraws.clear();
    t.targetNames.clear();
}

// A name for each render target in the order the frame first draws into it.
std::string TargetName(Timing& t, const runner::CTexture* target)
{
    if (target == nullptr)
    {
        return "window";
    }
    const auto at = t.targetNames.try_emplace(target, static_cast<int>(t.targetNames.size())).first;
    char name[48];
    std::snprintf(name, sizeof name, "target %c %dx%d", 'A' + at->second, target->width,
                  target->height);
    return name;
}

void ProfileDraw(int primitiveType, uint32_t vertexFormat, const runner::CTexture* texture,
                 std::span<const std::byte> vertices, int count)
{
    bench::CountWindowQuads(primitiveType, vertexFormat, texture, vertices, count);
    if (g_timing == nullptr || !g_timing->started || g_timing->finished)
    {
        return;
    }
    Timing& t = *g_timing;
    runner::CTexture* target = runner::GR_D3D_GetRenderTargets()[0];
    const runner::IntRect viewport = runner::GR_D3D_GetStoredViewport();
    char label[240];
    std::snprintf(label, sizeof label, "%s view %dx%d, texture %d %dx%d, %s%s",
                  TargetName(t, target).c_str(), viewport.width, viewport.height,
                  texture != nullptr ? texture->textureId : -1,
                  texture != nullptr ? texture->width : 0, texture != nullptr ? texture->height : 0,
                  count > 6 ? "quads" : "one quad",
                  runner::Shader_GetBoundShader() != nullptr ? ", game shader" : "");
    NextDraw(t, label);
    t.drawTarget = target != nullptr ? runner::GR_D3D_TextureHandle(target) : TextureHandle{};
}

void ProfileStage(const char* pass)
{
    if (g_timing != nullptr && g_timing->started && !g_timing->finished)
    {
        NextDraw(*g_timing, std::string("[") + pass + "]");
        g_timing->drawTarget = TextureHandle{};
    }
}

void Tick()
{
    Timing& t = *g_timing;
    GpuDevice* gpu = runner::GR_GetDevice();
    if (t.finished || gpu == nullptr)
    {
        return;
    }
    Finish(*gpu);
    const Clock::time_point end = Clock::now();
    if (!t.started)
    {
        t.fill.emplace(*gpu);
        t.fill->Frame();
        if (!t.fill->ok() || !t.fill->Check())
        {
            t.fault = "the reference did not draw its three passes";
            t.finished = true;
            return;
        }
        t.fill->Present();
        t.passes.Begin();
        t.started = true;
        if (t.profile)
        {
            runner::VertexBatch_SetObserver(&ProfileDraw);
            runner::RoomDraw_SetTrace(&ProfileStage);
        }
    }
    else if (t.profile)
    {
        NextDraw(t, "");
        t.drawTarget = TextureHandle{};
        EndProfiledFrame(t);
        t.game.push_back(Milliseconds(end - t.gameStart));
        t.state->SetIterationTime(std::chrono::duration<double>(end - t.gameStart).count());
    }
    else
    {
        t.game.push_back(Milliseconds(end - t.gameStart));
        t.state->SetIterationTime(std::chrono::duration<double>(end - t.gameStart).count());
        const Clock::time_point begin = Clock::now();
        t.fill->Frame();
        t.fill->Present();
        Finish(*gpu);
        t.fill3.push_back(Milliseconds(Clock::now() - begin));
    }
    if (!t.state->KeepRunning())
    {
        t.finished = true;
        t.clears = t.passes.Clears();
        t.quads = t.passes.Quads();
        t.fill.reset();
        runner::RoomDraw_SetTrace(nullptr);
        return;
    }
    t.gameStart = Clock::now();
    if (t.profile)
    {
        t.drawIndex = 0;
        t.drawLabel = "the step";
        t.drawStart = t.gameStart;
    }
}

void BM_GameFrame(benchmark::State& state, bool title, bool profile)
{
    Timing timing;
    timing.state = &state;
    timing.profile = profile;
    g_timing = &timing;
    gametest::GameRun run;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::string(driver) == "x11")
    {
        run.videoDriver(driver);
    }
    if (title)
    {
        run.titleStart();
    }
    else
    {
        run.tableRoom("map_humanHouse_myRoom_1", {{"map_humanHouse_myRoom_1", "obj_game_manager"}});
    }
    // Windowed on a screen of the game's size: the whole 1920 x 1080 a player's screen shows
    // (full screen on the offscreen driver would be its own 1024 x 768).
    run.saveFile("option", "[option]\nfullscreen=\"0\"\n");
    run.frames(kSettleFrames + static_cast<int>(state.max_iterations) + 3);
    run.at(
        kSettleFrames,
        [&](gametest::Frame& f) {
            // The frame must show more than the clear colour; at full night in the dark room.
            bool drawn = false;
            for (int y = 0; y < kHeight && !drawn; y += 4)
            {
                for (int x = 0; x < kWidth && !drawn; x += 4)
                {
                    drawn = (f.screenPixel(x, y) & 0xFFFFFF) != 0;
                }
            }
            if (!title && of(obj_light_manager)["shadow_alpha"_v].get().real() < 0.99)
            {
                timing.fault = "the room is not dark";
            }
            if (!drawn)
            {
                timing.fault = "the frame shows nothing but black";
            }
            if (!timing.fault.empty())
            {
                f.end();
                return;
            }
            runner::g_frameTickHooks.audioTick = &Tick;
        },
        gametest::When::DrawGuiEnd);
    run.every(
        [&](gametest::Frame& f) {
            if (!title)
            {
                of(obj_light_manager)["shadow_alpha"_v] = 1;
                of(obj_light_manager)["target_shadow_alpha"_v] = 1;
            }
            if (timing.finished)
            {
                f.end();
            }
        },
        gametest::When::BeginStep);
    const gametest::GameResult result = run.start();
    g_timing = nullptr;
    if (timing.fault.empty() && !result.ranClean())
    {
        timing.fault =
            "the game did not run clean: " + (result.printed + result.errors).substr(0, 400);
    }
    if (timing.fault.empty() && (!timing.finished || timing.game.empty()))
    {
        timing.fault = "the game ended after " + std::to_string(result.frames) + " frames";
    }
    if (!timing.fault.empty())
    {
        state.SkipWithError(timing.fault.c_str());
        while (state.KeepRunning())
        {}
        return;
    }
    if (profile)
    {
        std::printf("%s, the draws of a frame (median ms over %zu frames):\n",
                    title ? "title" : "darkRoom", timing.game.size());
        std::vector<std::pair<int, std::string>> order;
        for (const auto& [label, first] : timing.drawOrder)
        {
            order.emplace_back(first, label);
        }
        std::sort(order.begin(), order.end());
        double total = 0;
        for (const auto& [first, label] : order)
        {
            const std::vector<double>& times = timing.draws[label];
            const double median = bench::Median(times);
            total += median;
            std::printf("  %7.2f  %s (in %zu frames)\n", median, label.c_str(), times.size());
        }
        std::printf("  %7.2f  in all\n", total);
        state.counters["frame_ms"] = bench::Median(timing.game);
        return;
    }
    const double frame = bench::Median(timing.game);
    const double fill3 = bench::Median(timing.fill3);
    state.counters["frame_ms"] = frame;
    state.counters["fill3_ms"] = fill3;
    state.counters["frame_over_fill3"] = fill3 > 0 ? frame / fill3 : 0.0;
    state.counters["frame_min_ms"] = *std::min_element(timing.game.begin(), timing.game.end());
    state.counters["fill3_min_ms"] = *std::min_element(timing.fill3.begin(), timing.fill3.end());
    const double frames = static_cast<double>(timing.game.size());
    state.counters["window_clears"] = static_cast<double>(timing.clears) / frames;
    state.counters["window_quads"] = static_cast<double>(timing.quads) / frames;
}

}  // namespace

BENCHMARK_CAPTURE(BM_GameFrame, title, true, false)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, darkRoom, false, false)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, drawsTitle, true, true)
    ->Name("BM_GameFrameDraws/title")
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, drawsDarkRoom, false, true)
    ->Name("BM_GameFrameDraws/darkRoom")
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
