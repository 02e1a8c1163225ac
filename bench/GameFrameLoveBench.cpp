// The game's frame a player gets on a window against LÖVE 11.4 drawing the same picture, in one
// run (bench/gameframe_vs_love.sh starts both on an X server of their own, pinned to the same
// cores).
//
// The game runs through the runner's real start-up on the data file wadgen ships, through the
// game's test fixture, on SDL's x11 driver when SDL_VIDEODRIVER says so (else on the offscreen
// one, where nothing is shown): BM_GameFrameVsLove/title starts as a player starts it;
// BM_GameFrameVsLove/darkRoom starts in the player's first room (map_humanHouse_myRoom_1), dark
// at full night and lit by its candles and lamps, with the player, the HUD and the cursor. Both
// draw the frame straight into the window; the cases _oneCopy draw it into the device's back
// buffer texture, which the present copies into the window, and _twoCopies into a texture of the
// runner's own, laid into that back buffer first (the present path that came before). Once it
// has settled (past the colour fringe of nightfall), one frame is recorded draw by draw
// (FrameRecording.h) into the folder GAMEFRAME_RECORDING, with what the runner's window shows
// at its end. Then the command in GAMEFRAME_LOVE is started with that folder after it (LÖVE with
// bench/love_gameframe): it draws the recorded frame and writes what its window shows, and the
// two pictures are compared before anything is timed. Then the two take turns, frame by frame:
// the runner's frame (its step, the room draw, the GUI and the present, the GPU waited for), then
// one frame of LÖVE's, which times itself (its draws and its present). A busy machine slows both
// alike.
//
// Counters: frame_median_ms and love_median_ms (each side's median frame), frame_over_love (the
// one over the other), frame_over_love_turns (the median of each frame of the runner's over the
// frame of LÖVE's that followed it), frame_min_ms and love_min_ms (the fastest frames);
// picture_mean_error (the mean difference of the two pictures' red, green and blue, as a fraction
// of full scale), picture_max_error (the largest, in steps of 255) and picture_pixels_off (the
// share of pixels with a channel more than 2 steps apart); draws and clears (the recorded
// frame's); drawn_into (where the frame was drawn: 2 the window's framebuffer, 1 the device's back
// buffer texture, 0 a texture of the runner's own).
#include "game/GameFixture.h"

#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Run/FrameTick.h"
#include "Host/Gpu/Gpu.h"

#include "FrameRecording.h"
#include "Interleaved.h"
#include "Partner.h"
#include "QuadPipeline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace game;
using namespace runner::host;
using Clock = std::chrono::steady_clock;

// Past the colour fringe that nightfall starts (150 frames).
constexpr int kSettleFrames = 180;
constexpr int kFrames = 120;
// Frames LÖVE draws on its own before the timed ones.
constexpr int kLoveSettle = 10;
// The pictures are the same: the mean difference at most this (a fraction of full scale), and
// at most this share of pixels more than two steps apart in a channel.
constexpr double kMeanErrorAllowed = 2e-4;
constexpr double kPixelsOffAllowed = 1e-3;

enum class Stage
{
    Waiting,    // for the frame to record
    Recording,  // the recorded frame is being drawn
    Recorded,   // its picture read; LÖVE starts at the next frame
    Timing,
    Done,
};

struct Run
{
    benchmark::State* state = nullptr;
    std::string folder;
    std::string command;
    Stage stage = Stage::Waiting;
    std::string fault;
    bench::FrameRecording recording;
    std::optional<bench::Partner> love;
    Clock::time_point frameStart;
    std::vector<double> frames;
    std::vector<double> loveFrames;
    double meanError = 0;
    double maxError = 0;
    double pixelsOff = 0;
    // Where the recorded frame was drawn: 2 the window's framebuffer, 1 the device's back buffer
    // texture, 0 a texture of the runner's own.
    int drawnInto = -1;
    void (*drawVirtualKeys)() = nullptr;
};
Run* g_run = nullptr;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void Finish(GpuDevice& gpu)
{
    bench::WaitForGpu(gpu, gpu.backBufferColour());
}

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Compares the runner's picture with LÖVE's (red, green and blue; LÖVE's window keeps no alpha).
void Compare(Run& r, int width, int height)
{
    const std::vector<uint8_t> runner = ReadAll(r.folder + "/runner.rgba");
    const std::vector<uint8_t> love = ReadAll(r.folder + "/love.rgba");
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (runner.size() != bytes || love.size() != bytes)
    {
        r.fault = "the pictures are not both " + std::to_string(width) + " x " +
                  std::to_string(height) + " (LÖVE's has " + std::to_string(love.size()) +
                  " bytes)";
        return;
    }
    double sum = 0;
    int largest = 0;
    size_t off = 0;
    for (size_t p = 0; p < bytes; p += 4)
    {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
        {
            const int d = std::abs(int(runner[p + c]) - int(love[p + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        largest = std::max(largest, worst);
        off += worst > 2 ? 1 : 0;
    }
    const double pixels = static_cast<double>(width) * height;
    r.meanError = sum / (pixels * 3 * 255);
    r.maxError = largest;
    r.pixelsOff = static_cast<double>(off) / pixels;
    if (r.meanError > kMeanErrorAllowed || r.pixelsOff > kPixelsOffAllowed)
    {
        char text[200];
        std::snprintf(text, sizeof text,
                      "LÖVE's picture differs from the runner's: mean error %.2g, %.3g%% of the "
                      "pixels off, at most %d steps",
                      r.meanError, r.pixelsOff * 100, largest);
        r.fault = text;
    }
}

// Before the present of the recorded frame: what the window will show, and the recording's end.
void BeforePresent()
{
    Run& r = *g_run;
    if (r.drawVirtualKeys != nullptr)
    {
        r.drawVirtualKeys();
    }
    if (r.stage != Stage::Recording)
    {
        return;
    }
    GpuDevice* gpu = runner::GR_GetDevice();
    if (!r.recording.End())
    {
        r.fault = "the frame could not be recorded: " + r.recording.Fault();
        r.stage = Stage::Done;
        return;
    }
    const TextureHandle back = runner::GR_D3D_TextureHandle(runner::GR_D3D_GetBackBufferTexture());
    r.drawnInto = back == gpu->backBufferColour() ? (gpu->backBufferIsWindow() ? 2 : 1) : 0;
    const Box size = gpu->backBufferSize();
    auto pixels = gpu->readPixels(back, size);
    if (!pixels)
    {
        r.fault = "the runner's picture cannot be read: " + pixels.error().message;
        r.stage = Stage::Done;
        return;
    }
    std::ofstream(r.folder + "/runner.rgba", std::ios::binary)
        .write(reinterpret_cast<const char*>(pixels->data()),
               static_cast<std::streamsize>(pixels->size()));
    r.stage = Stage::Recorded;
}

// Between two of the runner's frames (the frame tick's audio tick).
void Tick()
{
    Run& r = *g_run;
    GpuDevice* gpu = runner::GR_GetDevice();
    if (r.stage == Stage::Done || gpu == nullptr)
    {
        return;
    }
    switch (r.stage)
    {
        case Stage::Waiting:
            if (!r.recording.Begin(r.folder))
            {
                r.fault = r.recording.Fault();
                r.stage = Stage::Done;
                return;
            }
            r.stage = Stage::Recording;
            return;
        case Stage::Recorded:
        {
            r.love.emplace((r.command + " '" + r.folder + "'").c_str());
            const std::optional<std::string> line = r.love->Line();
            if (!line || *line != "love_picture")
            {
                r.fault = "LÖVE did not draw the recorded frame" +
                          (line ? ": it said \"" + *line + "\"" : std::string());
                r.stage = Stage::Done;
                return;
            }
            const Box size = gpu->backBufferSize();
            Compare(r, size.width, size.height);
            for (int i = 0; i < kLoveSettle && r.fault.empty(); ++i)
            {
                if (r.love->Turn() < 0)
                {
                    r.fault = "LÖVE stopped drawing";
                }
            }
            if (!r.fault.empty())
            {
                r.stage = Stage::Done;
                return;
            }
            if (!r.state->KeepRunning())
            {
                r.stage = Stage::Done;
                return;
            }
            r.stage = Stage::Timing;
            Finish(*gpu);
            r.frameStart = Clock::now();
            return;
        }
        case Stage::Timing:
        {
            Finish(*gpu);
            const Clock::duration took = Clock::now() - r.frameStart;
            r.frames.push_back(Milliseconds(took));
            r.state->SetIterationTime(std::chrono::duration<double>(took).count());
            const double love = r.love->Turn();
            if (love < 0)
            {
                r.fault = "LÖVE stopped drawing";
                r.stage = Stage::Done;
                return;
            }
            r.loveFrames.push_back(love);
            if (!r.state->KeepRunning())
            {
                r.stage = Stage::Done;
                return;
            }
            r.frameStart = Clock::now();
            return;
        }
        default:
            return;
    }
}

void BM_GameFrameVsLove(benchmark::State& state, bool title, runner::FrameTarget target)
{
    Run r;
    r.state = &state;
    const char* folder = std::getenv("GAMEFRAME_RECORDING");
    const char* command = std::getenv("GAMEFRAME_LOVE");
    if (folder == nullptr || *folder == 0 || command == nullptr || *command == 0)
    {
        state.SkipWithError(
            "GAMEFRAME_RECORDING and GAMEFRAME_LOVE are not set: run "
            "bench/gameframe_vs_love.sh");
        while (state.KeepRunning())
        {}
        return;
    }
    r.folder = folder;
    r.folder += title ? "/title" : "/darkRoom";
    runner::GR_D3D_SetFrameTarget(target);
    r.command = command;
    g_run = &r;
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
    run.saveFile("option", "[option]\nfullscreen=\"0\"\n");
    run.frames(kSettleFrames + static_cast<int>(state.max_iterations) + 8);
    run.at(
        kSettleFrames,
        [&](gametest::Frame& f) {
            if (!title && of(obj_light_manager)["shadow_alpha"_v].get().real() < 0.99)
            {
                r.fault = "the room is not dark";
                f.end();
                return;
            }
            runner::g_frameTickHooks.audioTick = &Tick;
            r.drawVirtualKeys = runner::g_frameTickHooks.drawVirtualKeys;
            runner::g_frameTickHooks.drawVirtualKeys = &BeforePresent;
        },
        gametest::When::DrawGuiEnd);
    run.every(
        [&](gametest::Frame& f) {
            if (!title)
            {
                of(obj_light_manager)["shadow_alpha"_v] = 1;
                of(obj_light_manager)["target_shadow_alpha"_v] = 1;
            }
            if (r.stage == Stage::Done)
            {
                f.end();
            }
        },
        gametest::When::BeginStep);
    const gametest::GameResult result = run.start();
    runner::GR_D3D_SetFrameTarget(runner::FrameTarget::Window);
    r.love.reset();
    g_run = nullptr;
    if (r.fault.empty() && !result.ranClean())
    {
        r.fault = "the game did not run clean: " + (result.printed + result.errors).substr(0, 400);
    }
    if (r.fault.empty() && r.frames.empty())
    {
        r.fault = "the game ended after " + std::to_string(result.frames) + " frames";
    }
    if (!r.fault.empty())
    {
        state.SkipWithError(r.fault.c_str());
        while (state.KeepRunning())
        {}
        return;
    }
    const double frame = bench::Median(r.frames);
    const double love = bench::Median(r.loveFrames);
    state.counters["frame_median_ms"] = frame;
    state.counters["love_median_ms"] = love;
    state.counters["frame_over_love"] = love > 0 ? frame / love : 0.0;
    std::vector<double> turns;
    for (size_t i = 0; i < r.frames.size() && i < r.loveFrames.size(); ++i)
    {
        turns.push_back(r.loveFrames[i] > 0 ? r.frames[i] / r.loveFrames[i] : 0.0);
    }
    state.counters["frame_over_love_turns"] = bench::Median(turns);
    state.counters["frame_min_ms"] = *std::min_element(r.frames.begin(), r.frames.end());
    state.counters["love_min_ms"] = *std::min_element(r.loveFrames.begin(), r.loveFrames.end());
    state.counters["picture_mean_error"] = r.meanError;
    state.counters["picture_max_error"] = r.maxError;
    state.counters["picture_pixels_off"] = r.pixelsOff;
    state.counters["drawn_into"] = r.drawnInto;
    state.counters["draws"] = r.recording.Draws();
    state.counters["clears"] = r.recording.Clears();
}

}  // namespace

BENCHMARK_CAPTURE(BM_GameFrameVsLove, title, true, runner::FrameTarget::Window)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameVsLove, darkRoom, false, runner::FrameTarget::Window)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameVsLove, title_oneCopy, true, runner::FrameTarget::DeviceTexture)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameVsLove, darkRoom_oneCopy, false, runner::FrameTarget::DeviceTexture)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameVsLove, title_twoCopies, true, runner::FrameTarget::OwnTexture)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameVsLove, darkRoom_twoCopies, false, runner::FrameTarget::OwnTexture)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
