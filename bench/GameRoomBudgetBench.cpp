// The frame budget of the game's busiest rooms, one benchmark per room, against the runner's demo
// game holding the same number of instances, in the same run.
//
// The rooms are the table's rooms as the data file lays them out, started through the game's test
// fixture (the real runner on the game's data file) with a game manager, a light manager where the
// room places none, and a camera manager, a depth sorter and the player where the room's kit does
// not bring them, so that the managers run and the creatures have someone to hunt. The busiest
// rooms are picked from the game's manifest: the kRoomsByCount rooms that place the most instances,
// then, for each of lights, creatures and creature spawners, the room that places the most of them
// if it is not among those already. As the table stands the pick holds the rooms with the most
// lamps, the room full of saw traps, the rooms with flesh-monster and fox spawners and the lake
// room with the most monster spawners. Every room runs at full night (the light manager's
// shadow_alpha and target_shadow_alpha at 1), so that every light is drawn into the darkness.
//
// The reference is wadgen's demo (bytecode balls bouncing in a walled room, drawn through two
// views, with a caption) with as many balls as make the room's instance count together with the
// caption, run through the runner's program entry.
//
// One iteration is one frame; the iteration time is the whole frame (one Begin Step to the next).
// Counters per frame: step_ms (the game: the observer's Begin Step to its End Step; the demo: the
// start of the Begin Step stage to the end of the End Step stage), draw_ms (from there to the end
// of the Draw GUI End events, the last of the room's drawing, after the views and the composite;
// in the demo to the end of the draw stage), main_cpu_ms (the main thread's own processor time
// over both, without the rasteriser's threads), instances (the mean instance_count) and the
// window-sized passes: window_clears (clears of a whole target at least the back buffer's size),
// window_quads (quads over the whole viewport of such a target) and window_passes (both). The rooms
// also give what the manifest places in them (placed, lights, creatures, spawners). Both run on a
// clock that advances one game frame per frame, so no frame waits. Before anything is measured,
// a frame of each is checked: the room holds its player, its light manager and at least as many
// instances as it places, and its frame drew something other than the clear colour; every ball of
// the demo exists.
//
// The target: no room's step takes more than a quarter of a 60 Hz frame (4.17 ms).
#include "Support/RunGameFile.h"
#include "game/GameFixture.h"

#include "WindowPasses.h"

#include "Files/Graphics/Surface.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Variable/GameGlobals.h"
#include "game/core/Manifest.h"
#include "game/core/RoomLayout.h"
#include "wadgen/GameManifestReader.h"
#include "wadgen/Recipes.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace
{

using namespace game;
using Clock = std::chrono::steady_clock;

constexpr int kRoomsByCount = 8;
// The camera manager resets the display some 10 frames in; the rooms' own starts are over by then.
constexpr int kSettleFrames = 30;
constexpr int kFrames = 300;
constexpr int kDemoBallType = 0;
constexpr uint32_t kClearColour = 0x000000;  // 0xBBGGRR, every table room's

// What a room places, by kind.
enum Kind
{
    kLight,     // a type whose name, or a parent's, holds "light" or "lamp"
    kCreature,  // a type whose name starts with "obj_npc_"
    kSpawner,   // a type that makes creatures as the room runs ("...Spowner"), not items
    kKindCount,
};

struct Pick
{
    std::string room;
    int placed = 0;
    int kinds[kKindCount] = {};
    bool hasLightManager = false;
};

bool Holds(std::string_view name, const char* part)
{
    return name.find(part) != std::string_view::npos;
}

// The kinds an object type of the manifest is of, one bit each.
unsigned KindsOf(const wadgen::GameManifestRecords& m, int32_t object)
{
    unsigned kinds = 0;
    for (bool own = true; object >= 0; own = false)
    {
        const auto o =
            std::find_if(m.objects.begin(), m.objects.end(),
                         [&](const wadgen::ManifestObject& x) { return x.index == object; });
        if (o == m.objects.end())
        {
            break;
        }
        if (Holds(o->name, "light") || Holds(o->name, "lamp"))
        {
            kinds |= 1u << kLight;
        }
        if (own && o->name.starts_with("obj_npc_"))
        {
            kinds |= 1u << kCreature;
        }
        if (own && Holds(o->name, "pown") && !Holds(o->name, "item"))
        {
            kinds |= 1u << kSpawner;
        }
        object = o->parent;
    }
    return kinds;
}

// The busiest rooms of the manifest: the most placed instances first, then the rooms with the
// most of each kind that are not among them.
std::vector<Pick> PickRooms()
{
    static const std::string text = GameManifest();
    wadgen::GameManifestRecords m;
    std::string error;
    if (!wadgen::readGameManifest(text, &m, &error))
    {
        std::fprintf(stderr, "the game's manifest: %s\n", error.c_str());
        std::abort();
    }
    std::map<std::string_view, Pick> rooms;
    for (const wadgen::ManifestPlace& p : m.places)
    {
        Pick& pick = rooms[p.room];
        pick.room = std::string(p.room);
        ++pick.placed;
        const unsigned kinds = KindsOf(m, p.object);
        for (int k = 0; k < kKindCount; ++k)
        {
            pick.kinds[k] += (kinds >> k) & 1u;
        }
        const auto o =
            std::find_if(m.objects.begin(), m.objects.end(),
                         [&](const wadgen::ManifestObject& x) { return x.index == p.object; });
        pick.hasLightManager = pick.hasLightManager || o->name == "obj_light_manager";
    }
    std::vector<Pick> all;
    for (const auto& [name, pick] : rooms)
    {
        all.push_back(pick);
    }
    // Ties go by name, so that the pick is the same in every run.
    std::stable_sort(all.begin(), all.end(),
                     [](const Pick& a, const Pick& b) { return a.placed > b.placed; });
    std::vector<Pick> picked(all.begin(),
                             all.begin() + std::min<size_t>(all.size(), kRoomsByCount));
    for (int k = 0; k < kKindCount; ++k)
    {
        const auto most =
            std::max_element(all.begin(), all.end(),
                             [k](const Pick& a, const Pick& b) { return a.kinds[k] < b.kinds[k]; });
        if (most != all.end() && std::none_of(picked.begin(), picked.end(),
                                              [&](const Pick& p) { return p.room == most->room; }))
        {
            picked.push_back(*most);
        }
    }
    return picked;
}

// Per-frame sums over the measured frames.
struct Figures
{
    Clock::duration step{};
    double mainCpu = 0;  // seconds
    Clock::duration draw{};
    Clock::duration frame{};
    double instances = 0;
    int64_t frames = 0;
    // Window-sized passes over the measured frames: whole-target clears and quads.
    int64_t windowClears = 0;
    int64_t windowQuads = 0;
};

// Counts the window-sized passes between Begin and End.
class PassCount
{
public:
    void Begin() { passes_.Begin(); }
    void End(Figures* f) const
    {
        f->windowClears = passes_.Clears();
        f->windowQuads = passes_.Quads();
    }

private:
    bench::WindowPasses passes_;
};

// The processor time of the calling thread, in seconds.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Milliseconds(Clock::duration d, int64_t frames)
{
    return frames > 0 ? std::chrono::duration<double, std::milli>(d).count() / frames : 0.0;
}

void Report(benchmark::State& state, const Figures& f)
{
    state.counters["step_ms"] = Milliseconds(f.step, f.frames);
    state.counters["draw_ms"] = Milliseconds(f.draw, f.frames);
    state.counters["main_cpu_ms"] =
        f.frames > 0 ? f.mainCpu * 1e3 / static_cast<double>(f.frames) : 0.0;
    state.counters["frame_ms"] = Milliseconds(f.frame, f.frames);
    state.counters["instances"] = f.frames > 0 ? f.instances / static_cast<double>(f.frames) : 0;
    const double frames = f.frames > 0 ? static_cast<double>(f.frames) : 1.0;
    state.counters["window_clears"] = static_cast<double>(f.windowClears) / frames;
    state.counters["window_quads"] = static_cast<double>(f.windowQuads) / frames;
    state.counters["window_passes"] = static_cast<double>(f.windowClears + f.windowQuads) / frames;
}

void Skip(benchmark::State& state, const std::string& why)
{
    state.SkipWithError(why.c_str());
    while (state.KeepRunning())
    {}
}

// The first script error of the runner's output, or all of it.
std::string ErrorOf(const gametest::GameResult& result)
{
    const std::string all = result.printed + result.errors;
    const size_t at = all.find("ERROR");
    return all.substr(at == std::string::npos ? 0 : at, 400);
}

// The mean instance count each room was measured with: the demo of the same room matches it.
std::map<std::string, int> g_roomInstances;

// Runs the room; measures when state is given, else only settles and gives the instance count.
// Empty on success, else what went wrong.
std::string RunRoom(const Pick& pick, benchmark::State* state, Figures* figures, int* instances)
{
    // The game manager comes into the game in its first room and is carried on from there; the
    // room's kit brings the camera manager, the depth sorter and the player where it holds them
    // (a room without a layout of its own gets the playing kit).
    const RoomLayout* layout = FindRoomLayout(pick.room.c_str());
    const uint32_t kit = layout != nullptr ? layout->pieces : kPlayRoom;
    std::vector<wadgen::GameFileOptions::TablePlace> places;
    places.push_back({pick.room, "obj_game_manager"});
    if ((kit & kRoomCamera) == 0)
    {
        places.push_back({pick.room, "obj_camera_manager"});
        places.push_back({pick.room, "obj_depth_sorter"});
    }
    if (!pick.hasLightManager)
    {
        places.push_back({pick.room, "obj_light_manager", "Instances_light"});
    }
    if ((kit & kRoomPlayer) == 0)
    {
        places.push_back({pick.room, "obj_player"});
    }

    const int measured = state != nullptr ? static_cast<int>(state->max_iterations) : 0;
    std::string fault;
    bool measuring = false;
    bool finished = state == nullptr;
    Clock::time_point begin;
    Clock::time_point endStep;
    double beginCpu = 0;
    PassCount passes;
    gametest::GameRun run;
    run.tableRoom(pick.room, places).frames(kSettleFrames + measured + 2);
    run.every(
        [&](gametest::Frame& f) {
            of(obj_light_manager)["shadow_alpha"_v] = 1;
            of(obj_light_manager)["target_shadow_alpha"_v] = 1;
            if (finished || f.number() <= kSettleFrames)
            {
                return;
            }
            const Clock::time_point now = Clock::now();
            if (measuring)
            {
                const Clock::duration frame = now - begin;
                figures->frame += frame;
                state->SetIterationTime(std::chrono::duration<double>(frame).count());
            }
            if (!state->KeepRunning())
            {
                finished = true;
                passes.End(figures);
                f.end();
                return;
            }
            if (!measuring)
            {
                passes.Begin();
            }
            measuring = true;
            beginCpu = ThreadSeconds();
            begin = Clock::now();
        },
        gametest::When::BeginStep);
    run.every(
        [&](gametest::Frame&) {
            if (measuring && !finished)
            {
                endStep = Clock::now();
                figures->step += endStep - begin;
            }
        },
        gametest::When::EndStep);
    run.every(
        [&](gametest::Frame& f) {
            if (measuring && !finished)
            {
                figures->draw += Clock::now() - endStep;
                figures->mainCpu += ThreadSeconds() - beginCpu;
                figures->instances += global["instance_count"_v].get().real();
                ++figures->frames;
            }
            if (f.number() != kSettleFrames)
            {
                return;
            }
            *instances = static_cast<int>(global["instance_count"_v].get().real());
            if (instance_number(obj_player).real() != 1 ||
                instance_number(obj_light_manager).real() < 1)
            {
                fault = "the room holds " + std::to_string(instance_number(obj_player).real()) +
                        " players and " +
                        std::to_string(instance_number(obj_light_manager).real()) +
                        " light managers, not one player and a light manager";
            }
            if (*instances < pick.placed)
            {
                fault = "the room holds " + std::to_string(*instances) + " instances of the " +
                        std::to_string(pick.placed) + " it places";
            }
            const std::vector<uint32_t> pixels =
                runner::Surface_ReadPixels(runner::g_gameGlobals.applicationSurface, 0, 0,
                                           wadgen::kGameWidth, wadgen::kGameHeight);
            if (std::all_of(pixels.begin(), pixels.end(),
                            [](uint32_t p) { return (p & 0xFFFFFF) == kClearColour; }))
            {
                fault = "the room's frame drew nothing but the clear colour";
            }
            if (!fault.empty() || state == nullptr)
            {
                f.end();
            }
        },
        gametest::When::DrawGuiEnd);
    const gametest::GameResult result = run.start();
    if (!result.ranClean())
    {
        return "a script error: " + ErrorOf(result);
    }
    if (!fault.empty())
    {
        return fault;
    }
    if (!finished || result.frames < kSettleFrames)
    {
        return "the game ended after " + std::to_string(result.frames) + " frames";
    }
    return {};
}

void BM_GameRoom(benchmark::State& state, const Pick& pick)
{
    Figures figures;
    int instances = 0;
    const std::string fault = RunRoom(pick, &state, &figures, &instances);
    if (!fault.empty())
    {
        Skip(state, pick.room + ": " + fault);
        return;
    }
    Report(state, figures);
    g_roomInstances[pick.room] =
        static_cast<int>(std::lround(figures.instances / static_cast<double>(figures.frames)));
    state.counters["placed"] = pick.placed;
    state.counters["lights"] = pick.kinds[kLight];
    state.counters["creatures"] = pick.kinds[kCreature];
    state.counters["spawners"] = pick.kinds[kSpawner];
}

// The demo's run: plain hooks, so its state lives here.
struct DemoRun
{
    benchmark::State* state = nullptr;
    int balls = 0;
    int frame = 0;
    bool measuring = false;
    bool finished = false;
    std::string fault;
    Clock::time_point begin;
    Clock::time_point endStep;
    double beginCpu = 0;
    Figures figures;
    PassCount* passes = nullptr;
};
DemoRun* g_demo = nullptr;
int64_t g_demoNow = 0;

int CountBalls()
{
    int balls = 0;
    for (const runner::CInstance* i = runner::g_runningRoom->active.first; i != nullptr;
         i = i->activeNext)
    {
        balls += i->objectIndex == kDemoBallType ? 1 : 0;
    }
    return balls;
}

void DemoStage(const char* stage)
{
    DemoRun& d = *g_demo;
    if (d.finished)
    {
        return;
    }
    if (std::strcmp(stage, "BeginStep") == 0)
    {
        ++d.frame;
        if (d.frame == kSettleFrames && CountBalls() != d.balls)
        {
            d.fault = "the demo holds " + std::to_string(CountBalls()) + " balls, not " +
                      std::to_string(d.balls);
            d.finished = true;
            runner::g_pendingRoom = -100;
            return;
        }
        if (d.frame <= kSettleFrames)
        {
            return;
        }
        const Clock::time_point now = Clock::now();
        if (d.measuring)
        {
            const Clock::duration frame = now - d.begin;
            d.figures.frame += frame;
            d.state->SetIterationTime(std::chrono::duration<double>(frame).count());
        }
        if (!d.state->KeepRunning())
        {
            d.finished = true;
            d.passes->End(&d.figures);
            runner::g_pendingRoom = -100;  // the game ends after this step
            return;
        }
        if (!d.measuring)
        {
            d.passes->Begin();
        }
        d.measuring = true;
        d.beginCpu = ThreadSeconds();
        d.begin = Clock::now();
    }
    else if (d.measuring && std::strcmp(stage, "Particles") == 0)
    {
        d.endStep = Clock::now();
        d.figures.step += d.endStep - d.begin;
    }
    else if (d.measuring && std::strcmp(stage, "Scroll") == 0)
    {
        d.figures.draw += Clock::now() - d.endStep;
        d.figures.mainCpu += ThreadSeconds() - d.beginCpu;
        d.figures.instances += runner::g_runningRoom->active.count;
        ++d.figures.frames;
    }
}

void ResetHooks()
{
    runner::g_frameTickHooks = runner::FrameTickHooks{};
    runner::g_frameStepHooks = runner::FrameStepHooks{};
    runner::g_eventPassHooks = runner::EventPassHooks{};
    runner::g_pendingRoom = -1;
}

void BM_DemoOfSameCount(benchmark::State& state, const Pick& pick)
{
    if (!g_roomInstances.count(pick.room))
    {
        // Run without the room's own benchmark: the room's count once it has settled.
        Figures unused;
        int instances = 0;
        const std::string fault = RunRoom(pick, nullptr, &unused, &instances);
        if (!fault.empty())
        {
            Skip(state, pick.room + ": " + fault);
            return;
        }
        g_roomInstances[pick.room] = instances;
    }
    PassCount passes;
    DemoRun demo;
    demo.state = &state;
    demo.passes = &passes;
    demo.balls = std::max(1, g_roomInstances[pick.room] - 1);  // and the caption
    const wadgen::Built built = wadgen::buildDemo(demo.balls);
    if (!built.ok())
    {
        Skip(state, "the demo: " + built.error);
        return;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ResetHooks();
    g_demo = &demo;
    g_demoNow = 0;
    runner::g_frameTickHooks.now = [] { return g_demoNow; };
    runner::g_frameTickHooks.wait = [](int64_t microseconds, bool) {
        g_demoNow += std::max<int64_t>(microseconds, 0);
    };
    runner::g_frameTickHooks.vblankPacing = [] { return false; };
    // A safety net should the game never reach its measured frames.
    runner::g_frameTickHooks.audioTick = [] {
        if (g_demo->frame > kSettleFrames + kFrames * 10)
        {
            runner::g_pendingRoom = -100;
        }
    };
    runner::g_frameStepHooks.stageTrace = &DemoStage;
    std::string printed;
    const int code = runtest::RunGameFile(built.bytes, "demo.win", nullptr, &printed);
    ResetHooks();
    g_demo = nullptr;

    if (demo.fault.empty() && (code != 0 || printed.find("ERROR") != std::string::npos))
    {
        demo.fault = "the demo did not run clean: " + printed.substr(0, 400);
    }
    if (demo.fault.empty() && !demo.finished)
    {
        demo.fault = "the demo ended after " + std::to_string(demo.frame) + " frames";
    }
    if (!demo.fault.empty())
    {
        Skip(state, demo.fault);
        return;
    }
    Report(state, demo.figures);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (const Pick& pick : PickRooms())
    {
        benchmark::RegisterBenchmark(("BM_GameRoom/" + pick.room).c_str(), BM_GameRoom, pick)
            ->Iterations(kFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DemoOfSameCount/" + pick.room).c_str(),
                                     BM_DemoOfSameCount, pick)
            ->Iterations(kFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
