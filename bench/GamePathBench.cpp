// A room of 200 creatures that plan and follow routes on the navigation grids, against the same
// room with 200 bare instances, through the real runner on the game's data file (the game's test
// fixture boots it). The room is 1920 x 1080 (30 x 16 cells) with columns of obj_wall that routes
// must go round, and a grid manager. In every frame each creature makes one step of its route run
// (globalState_path_run on the walking grid at 6 pixels a step, toward a goal in a free cell; a
// new goal when the run ends), as a wandering creature's state does; the bare instances have
// their position read and nothing more. One iteration is one frame of the runner with the room's
// drawing switched off (its fixed cost, which both rooms pay, would hide the difference): compare
// the two within one run.
//
// Memory over the 10,000 measured frames: no path is made after the first frame however many runs
// end (paths are counted by the id a new path gets: ids are never reused; free_paths is what
// waits for the next run at the end), the grids are built once; and the counters give the growth
// of the process's resident size and of the runtime's live bytes after the first 1,000 frames,
// which let the allocator settle.
#include "game/GameFixture.h"
#include "game/framework/sc_pathFunction.h"

#include "Platform/MemoryManager.h"

#include "ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace
{

using namespace game;

// Creatures are a code-less scenery type: nothing of their own runs besides what the frame does.
constexpr Obj kCreature = obj_sign_metal;
constexpr int kCreatures = 200;
constexpr int kFrames = 10000;
constexpr int kSettleFrames = 1000;
constexpr double kSpeed = 6;
constexpr double kCell = 64;
constexpr int kAcross = 30;
constexpr int kDown = 16;

// The bytes of the runtime's live allocations (its pools' free blocks left out): a leak grows
// it, blocks kept for reuse do not.
double LiveKilobytes()
{
    int64_t bytes = 0;
    runner::MemoryManager::ReportUsage(
        [](void* user, const char*, int64_t used) { *static_cast<int64_t*>(user) = used; }, &bytes);
    return static_cast<double>(bytes) / 1024.0;
}

double ResidentKilobytes()
{
    return bench::ResidentBytes() / 1024.0;
}

// Goals and starts drawn from a fixed sequence, so that both runs and every run see the same.
struct Draw
{
    uint32_t state = 12345;
    int next(int bound)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(bound));
    }
};

// A position in a free cell of the walking grid, off the cell's middle by up to 16 pixels.
void FreeSpot(Draw& draw, double& x, double& y)
{
    const Value grid = global["nomal_grid"_v];
    for (;;)
    {
        const int c = draw.next(kAcross);
        const int r = draw.next(kDown);
        if (mp_grid_get_cell(grid, c, r) == Value(0))
        {
            x = c * kCell + 24 + draw.next(17);
            y = r * kCell + 24 + draw.next(17);
            return;
        }
    }
}

// Columns of obj_wall across the room, each with a gap that alternates between top and bottom.
void BuildWalls()
{
    for (int k = 0; k < 4; ++k)
    {
        const int column = 5 + 6 * k;
        const int gap = k % 2 == 0 ? 14 : 1;
        for (int r = 0; r < kDown; ++r)
        {
            if (r == gap)
            {
                continue;
            }
            const Value wall =
                instance_create_layer(column * kCell, r * kCell, "Instances_obj", obj_wall);
            of(wall)["mask_index"_v] = 0;
            of(wall)["image_xscale"_v] = kCell / 16;
            of(wall)["image_yscale"_v] = kCell / 16;
        }
    }
}

void RunRoom(benchmark::State& state, bool walk)
{
    wadgen::GameRoom room;
    room.name = "room_path_bench";
    room.width = static_cast<int32_t>(kAcross * kCell);
    room.height = static_cast<int32_t>(kDown * kCell);

    Draw draw;
    bool measuring = false;
    bool finished = false;
    std::string fault;
    double residentStart = 0, residentSettled = 0, residentEnd = 0;
    double liveSettled = 0, liveEnd = 0, freePaths = 0;
    double pathStart = 0, pathEnd = 0;
    int64_t runsEnded = 0;

    gametest::GameRun run;
    run.room(room).frames(kFrames + 10);
    run.every(
        [&](gametest::Frame& f) {
            // Without drawing, the game ends one frame after the last one asked for.
            if (finished)
            {
                return;
            }
            if (f.number() == 1)
            {
                // The room is not drawn: the frames are the steps alone.
                call(BuiltinFn<"draw_enable_drawevent">(), false);
                BuildWalls();
                instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
                for (int i = 0; i < kCreatures; ++i)
                {
                    double x = 0, y = 0, gx = 0, gy = 0;
                    FreeSpot(draw, x, y);
                    FreeSpot(draw, gx, gy);
                    const Value c = instance_create_layer(x, y, "Instances_obj", kCreature);
                    of(c)["target_x"_v] = gx;
                    of(c)["target_y"_v] = gy;
                }
            }
            else if (f.number() == 2)
            {
                // The first frame's output: every creature planned, follows its route and took
                // one step of it from its start.
                int i = 0;
                for (Inst c : with(kCreature))
                {
                    const double moved =
                        std::hypot(c["x"_v].get().real() - c["xstart"_v].get().real(),
                                   c["y"_v].get().real() - c["ystart"_v].get().real());
                    if (walk &&
                        (c["path_break_reason"_v].get().text() != "p_created" ||
                         c["path_index"_v].get().real() < 0 || std::fabs(moved - kSpeed) > 1.0))
                    {
                        fault = "a creature did not take the first step of its route";
                    }
                    ++i;
                }
                if (i != kCreatures)
                {
                    fault = "the room does not hold every creature";
                }
                if (!fault.empty())
                {
                    f.end();
                    return;
                }
            }
            if (f.number() >= 2)
            {
                if (!measuring)
                {
                    measuring = true;
                    residentStart = ResidentKilobytes();
                    const Value p = path_add();
                    pathStart = p.real();
                    path_delete(p);
                }
                // The first thousand frames let the allocator and the tables settle.
                if (f.number() == 2 + kSettleFrames)
                {
                    residentSettled = ResidentKilobytes();
                    liveSettled = LiveKilobytes();
                }
                if (!state.KeepRunning())
                {
                    finished = true;
                    residentEnd = ResidentKilobytes();
                    liveEnd = LiveKilobytes();
                    if (walk && global["__path_pool"_v].exists())
                    {
                        freePaths = ds_list_size(global["__path_pool"_v]).real();
                    }
                    const Value p = path_add();
                    pathEnd = p.real();
                    path_delete(p);
                    f.end();
                    return;
                }
            }
            if (!walk)
            {
                for (Inst c : with(kCreature))
                {
                    benchmark::DoNotOptimize(c["x"_v].get().real());
                }
                return;
            }
            const Value grid = global["nomal_grid"_v];
            for (Inst c : with(kCreature))
            {
                const bool running = globalState_path_run(c["x"_v], c["y"_v], c["target_x"_v],
                                                          c["target_y"_v], noone, grid, kSpeed)
                                         .truthy();
                if (!running)
                {
                    double gx = 0, gy = 0;
                    FreeSpot(draw, gx, gy);
                    c["target_x"_v] = gx;
                    c["target_y"_v] = gy;
                    ++runsEnded;
                }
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
    state.counters["creatures"] = kCreatures;
    state.counters["runs_ended"] = static_cast<double>(runsEnded);
    state.counters["paths_made"] = pathEnd - pathStart - 1;
    state.counters["rss_start_kB"] = residentStart;
    state.counters["rss_growth_kB"] = residentEnd - residentStart;
    state.counters["rss_growth_settled_kB"] = residentEnd - residentSettled;
    state.counters["live_growth_settled_kB"] = liveEnd - liveSettled;
    state.counters["free_paths"] = freePaths;
}

void BM_BareInstancesFrame(benchmark::State& state)
{
    RunRoom(state, false);
}
BENCHMARK(BM_BareInstancesFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_PathCreaturesFrame(benchmark::State& state)
{
    RunRoom(state, true);
}
BENCHMARK(BM_PathCreaturesFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
