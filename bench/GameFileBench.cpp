// Writing the game's data file from a manifest of the game's full size: 870 object types, 3,000
// rows (events, scripts and 1,200 room entries), 112 rooms and the placeholder assets the game's
// code names (sprites to 752, sounds to 150, shaders to 7, sequences to 26, curves to 5). Every
// test of the game builds one, so a build must stay within a few milliseconds.
#include "wadgen/GameFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

std::string FullSizeManifest()
{
    std::string text = "manifest 1\n";
    constexpr int kObjects = 870;
    constexpr int kRooms = 112;
    for (int i = 0; i < kObjects; ++i)
    {
        const int parent = i % 10 == 0 || i < 10 ? -1 : i - i % 10;
        text += "object " + std::to_string(i) + " obj_" + std::to_string(i) + " " +
                std::to_string(parent) + " -1 -1 0 1 0 0\n";
    }
    for (int i = 0; i < kRooms; ++i)
    {
        text += "room " + std::to_string(i) + " map_" + std::to_string(i) + "\n";
    }
    for (int i = 0; i <= 752; i += 5)
    {
        text += "asset sprite " + std::to_string(i) + " -\n";
    }
    for (int i = 0; i <= 150; ++i)
    {
        text += "asset sound " + std::to_string(i) + " -\n";
    }
    text += "asset shader 7 -\nasset sequence 26 -\nasset curve 5 -\n";
    int code = 0;
    auto row = [&](char kind, const std::string& name, int object, int type, int number,
                   const std::string& room, int entry) {
        text += "row " + std::to_string(code++) + " " + kind + " " + name + " " +
                std::to_string(object) + " " + std::to_string(type) + " " + std::to_string(number) +
                " " + room + " " + std::to_string(entry) + "\n";
    };
    // Two events for each object type: Create and Step.
    for (int i = 0; i < kObjects; ++i)
    {
        row('E', "kfl_Object_obj_" + std::to_string(i) + "_Create_0", i, 0, 0, "-", -1);
        row('E', "kfl_Object_obj_" + std::to_string(i) + "_Step_0", i, 3, 0, "-", -1);
    }
    for (int i = 0; i < 94; ++i)
    {
        row('S', "kfl_Script_s" + std::to_string(i), -1, -1, -1, "-", -1);
    }
    for (int i = 0; i < 25; ++i)
    {
        row('G', "kfl_GlobalScript_sc" + std::to_string(i), -1, -1, -1, "-", -1);
    }
    for (int i = 0; i < 1200; ++i)
    {
        const std::string room = "map_" + std::to_string(i % 65);
        row('R', "kfl_RoomCC_" + room + "_" + std::to_string(i / 65) + "_PreCreate", -1, 14, -1,
            room, i / 65);
    }
    for (int i = 0; i < 94; ++i)
    {
        text += "script kfl_Script_s" + std::to_string(i) + " " + std::to_string(2 * kObjects + i) +
                "\n";
    }
    return text;
}

void BM_BuildGameFile(benchmark::State& state)
{
    const std::string manifest = FullSizeManifest();
    wadgen::GameFileOptions options;
    wadgen::GameRoom room;
    room.name = "room_test";
    room.instances = {{1, 100, 100}, {2, 200, 200}};
    options.rooms = {room};
    const wadgen::Built check = wadgen::buildGameFile(manifest, options);
    if (!check.ok())
    {
        state.SkipWithError(check.error.c_str());
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(wadgen::buildGameFile(manifest, options));
    }
    state.counters["bytes"] = static_cast<double>(check.bytes.size());
}
BENCHMARK(BM_BuildGameFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
