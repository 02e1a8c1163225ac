// Frames a second of a room of speed 60, run for 5 seconds through the real runner: the program
// entry on a data file from wadgen, a window on the offscreen video driver (no vertical blank to
// pace by, so the frame tick's timer paces every frame), start-up, the frame tick with its step
// and present, and shutdown. One object's Step counts the frames and ends the game once 5
// seconds have passed (after one second of warming up). Reported: the frames presented per second
// (60 is the aim) and the share of one processor core used meanwhile (the waits should sleep, not
// spin).
#include "Entry/RunnerMain.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Object/CGameObject.h"
#include "Files/Run/FrameStep.h"
#include "Platform/Timing.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/Code.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace runner;

// The first second lets the window, the graphics driver and the caches settle; the next five
// are measured.
constexpr int64_t kWarmUpMicroseconds = 1'000'000;
constexpr int64_t kRunMicroseconds = 5'000'000;

int64_t g_firstStep = -1;
int64_t g_measureStart = -1;
int64_t g_lastStep = -1;
int64_t g_steps = 0;  // steps after the measured start, that one included

void Step(VKObjectBase*, VKObjectBase*)
{
    const int64_t now = GetTimeMicroseconds();
    if (g_firstStep < 0)
    {
        g_firstStep = now;
    }
    if (now - g_firstStep < kWarmUpMicroseconds)
    {
        return;
    }
    if (g_measureStart < 0)
    {
        g_measureStart = now;
    }
    g_lastStep = now;
    ++g_steps;
    if (now - g_measureStart >= kRunMicroseconds)
    {
        g_pendingRoom = -100;
    }
}

NameIdSlot g_slot = {"kfl_pacer_Step", 100000};
GameFunctionRow g_row = {"kfl_pacer_Step", AsGameFunction(&Step), &g_slot};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = &g_row;
}

// A room of speed 60 with one obj_pacer (Step only).
bool WriteGame(const std::string& path)
{
    constexpr uint8_t kFormat = 17;
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.majorVersion = 1;
    header.gameName = "pacer";
    header.roomOrder = {0};
    wadgen::addGameHeader(f, header);
    wadgen::CodeProgram program;
    wadgen::CodeEntry entry;
    entry.name = g_row.name;
    entry.bytecode.resize(16);
    program.code.push_back(entry);
    wadgen::addCodeChunks(f, program, kFormat);
    wadgen::ObjectType pacer;
    pacer.name = "obj_pacer";
    pacer.events = {{kEventStep, 0, 0}};
    wadgen::addObjectsChunk(f, {pacer}, kFormat);
    wadgen::Room room;
    room.speed = 60;
    wadgen::RoomInstance instance;
    instance.objectIndex = 0;
    instance.id = 100001;
    room.instances = {instance};
    wadgen::addRoomChunk(f, {room}, kFormat);
    const wadgen::Built built = f.build();
    if (!built.ok())
    {
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(built.bytes.data()),
              static_cast<std::streamsize>(built.bytes.size()));
    return out.good();
}

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_SixtySpeedRoomThroughTheRunner(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("framepacing-" + std::to_string(getpid()) + ".win");
    if (!WriteGame(path.string()))
    {
        state.SkipWithError("the data file could not be written");
        return;
    }
    for (auto _ : state)
    {
        g_firstStep = g_measureStart = g_lastStep = -1;
        g_steps = 0;
        std::string program = "runner", game = "-game", file = path.string();
        char* argv[] = {program.data(), game.data(), file.data()};
        const double processStart = CpuSeconds(RUSAGE_SELF);
        const double threadStart = CpuSeconds(RUSAGE_THREAD);
        const int code = RunnerMain(3, argv, &FillTable);
        const double process = CpuSeconds(RUSAGE_SELF) - processStart;
        const double thread = CpuSeconds(RUSAGE_THREAD) - threadStart;
        if (code != 0 || g_steps < 2)
        {
            state.SkipWithError("the runner did not run the game");
            break;
        }
        // The frames between the first and the last measured step; the last one ends the game
        // and is not presented.
        const double seconds = static_cast<double>(g_lastStep - g_measureStart) / 1e6;
        const double wall = static_cast<double>(g_lastStep - g_firstStep) / 1e6;
        state.counters["frames_per_second"] = static_cast<double>(g_steps - 1) / seconds;
        state.counters["frames"] = static_cast<double>(g_steps - 1);
        // Shares of one core over the whole run: the runner's main thread (the tick, its waits
        // and the presents it issues), and the process (the software rasteriser's threads and
        // the collector's included).
        state.counters["main_thread_core_share"] = thread / wall;
        state.counters["process_core_share"] = process / wall;
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SixtySpeedRoomThroughTheRunner)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
