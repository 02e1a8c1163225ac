// The busiest light room, 50 light presets over a 1920 x 1080 view at full night, against the
// same room without lights, through the real runner on the game's data file (the game's test
// fixture boots it). Both rooms hold a camera manager and a light manager whose level and target
// are 1; in the light room 50 presets without a source (strength 1, the light sprite 128 pixels
// large) stand on a grid of 10 by 5 over the view, each with its standard glow. One iteration is
// one frame of the runner with its drawing: the darkness surface cleared, every light drawn into
// it, the surface laid over the view, the glows, and the Draw GUI passes. Compare the two within
// one run.
//
// The first frame's output is checked before anything is measured: at full night the bare ground
// is black in both rooms, and in the light room the middle of every light shows the ground
// (brightened by its glow).
#include "game/GameFixture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace
{

using namespace game;

constexpr int kAcross = 10;
constexpr int kDown = 5;
constexpr int kFrames = 100;
constexpr double kLightSprite = 753;
constexpr double kScale = 8;  // 128-pixel lights of the 16-pixel sprite
constexpr double kCellW = 192;
constexpr double kCellH = 216;
constexpr uint32_t kGround = 0x808080;

// The top-left corner of light i.
double LightX(int i)
{
    return (i % kAcross) * kCellW + 32;
}
double LightY(int i)
{
    return (i / kAcross) * kCellH + 44;
}

int Red(uint32_t pixel)
{
    return static_cast<int>(pixel & 0xFF);
}

void RunRoom(benchmark::State& state, bool lights)
{
    wadgen::GameRoom room;
    room.name = "room_light_bench";
    room.backgroundColour = kGround;
    // The instance layers in front of the camera manager's camera, front to back.
    room.layers = {{"Instances_gui", 0},
                   {"Instances_light", 100},
                   {"Instances_effect", 200},
                   {"Instances_obj", 300},
                   {"Instances_handle", 400}};
    wadgen::RoomView view;
    view.visible = true;
    view.viewWidth = view.portWidth = wadgen::kGameWidth;
    view.viewHeight = view.portHeight = wadgen::kGameHeight;
    room.views.push_back(view);

    bool finished = false;
    std::string fault;
    gametest::GameRun run;
    run.room(room)
        .place(obj_camera_manager, wadgen::kGameWidth / 2, wadgen::kGameHeight / 2)
        .place(obj_light_manager, 0, 0, "Instances_light")
        .frames(kFrames + 10);
    run.at(
        1,
        [&](gametest::Frame&) {
            of(obj_light_manager)["shadow_alpha"_v] = 1;
            of(obj_light_manager)["target_shadow_alpha"_v] = 1;
            global["sfx_vol"_v] = 0;
            for (int i = 0; lights && i < kAcross * kDown; ++i)
            {
                const Value p = instance_create_layer(LightX(i), LightY(i), "Instances_light",
                                                      obj_light_preset);
                of(p)["sprite_index"_v] = kLightSprite;
                of(p)["image_xscale"_v] = kScale;
                of(p)["image_yscale"_v] = kScale;
                of(p)["max_light_strangth"_v] = 1;
            }
        },
        gametest::When::BeginStep);
    run.at(
        1,
        [&](gametest::Frame& f) {
            if (Red(f.surfacePixel(16, 16)) != 0)
            {
                fault = "the bare ground is not dark at full night";
            }
            for (int i = 0; lights && i < kAcross * kDown; ++i)
            {
                const int r = Red(f.surfacePixel(static_cast<int>(LightX(i)) + 64,
                                                 static_cast<int>(LightY(i)) + 64));
                if (r < 0x80)
                {
                    fault = "light " + std::to_string(i) + " does not cut the darkness";
                }
            }
            if (!fault.empty())
            {
                f.end();
            }
        },
        gametest::When::DrawGuiEnd);
    run.every(
        [&](gametest::Frame& f) {
            if (finished || f.number() < 2)
            {
                return;
            }
            if (!state.KeepRunning())
            {
                finished = true;
                f.end();
            }
        },
        gametest::When::BeginStep);
    const gametest::GameResult result = run.start();
    if (fault.empty() && !result.ranClean())
    {
        fault = "the game did not run clean: " + result.printed + result.errors;
    }
    if (fault.empty() && !finished)
    {
        fault = "the game ended before the measured frames";
    }
    if (!fault.empty())
    {
        state.SkipWithError(fault.c_str());
        while (state.KeepRunning())
        {}
        return;
    }
    state.counters["lights"] = lights ? kAcross * kDown : 0;
}

void BM_DarkRoomWithoutLightsFrame(benchmark::State& state)
{
    RunRoom(state, false);
}
BENCHMARK(BM_DarkRoomWithoutLightsFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_DarkRoomWith50LightsFrame(benchmark::State& state)
{
    RunRoom(state, true);
}
BENCHMARK(BM_DarkRoomWith50LightsFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
