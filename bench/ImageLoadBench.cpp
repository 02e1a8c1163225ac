// The memory an image file costs as it becomes a sprite: sprite_add of a 9000 x 9000 PNG (a few
// hundred kilobytes of file for 324 MB of pixels) in the running runner, headless on the
// offscreen video driver with its GPU device, so that the texture is made as a game makes it.
// The game is wadgen's demo; the load runs between two of its frames.
//
// Before the load the process's peak resident size is reset (/proc/self/clear_refs) and its
// resident size read; after it the peak and the resident size are read again. Counters, as
// multiples of the image's pixels (width x height x 4 bytes) over the resident size before:
// peak_over_pixels (the most the load held at once) and kept_over_pixels (what the sprite keeps
// once loaded). The sprite is checked first: one frame of the image's size, its middle pixel
// the image's. The GPU's copy of the texture is made at the sprite's first draw; the benchmark
// then has it made and reads the two again: device_peak_over_pixels and device_kept_over_pixels
// (the device's memory is the process's own on a software rasteriser). Not a time: one
// iteration.
#include "Entry/RunnerMain.h"
#include "Files/Graphics/Bitmap32.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_RunTime.h"
#include "Files/Support/SaveArea.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/Recipes.h"

#include "ProcessMemory.h"

#include <benchmark/benchmark.h>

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

constexpr int kSide = 9000;
constexpr uint32_t kMiddle = 0xFF336699u;  // the middle pixel as the bitmap holds it

// A field of one grey with a coloured square in the middle: compresses to a small file.
wadgen::Bytes MakeImage()
{
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4, 0x80);
    for (int y = kSide / 2 - 50; y < kSide / 2 + 50; ++y)
    {
        for (int x = kSide / 2 - 50; x < kSide / 2 + 50; ++x)
        {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
            p[0] = 0x99;
            p[1] = 0x66;
            p[2] = 0x33;
            p[3] = 0xFF;
        }
    }
    return wadgen::makePngImage(kSide, kSide, rgba);
}

benchmark::State* g_state = nullptr;
int g_ticks = 0;
std::string g_fault;

void Measure()
{
    benchmark::State& state = *g_state;
    const std::string folder = GetSavePrePend();
    std::filesystem::create_directories(folder);
    {
        const wadgen::Bytes png = MakeImage();
        std::ofstream out(folder + "/big.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        state.counters["file_kb"] = static_cast<double>(png.size()) / 1024.0;
    }
    const double pixels = static_cast<double>(kSide) * kSide * 4;
    for (auto _ : state)
    {
        bench::ResetPeakResident();
        const double before = bench::ResidentBytes();
        const int32_t index = Sprite_Add("big.png", 1, false, false, false, true, 0, 0);
        const double peak = bench::PeakResidentBytes();
        const double kept = bench::ResidentBytes();
        const CSprite* sprite = Sprite_Get(index);
        if (index < 0 || sprite == nullptr || sprite->width != kSide || sprite->height != kSide ||
            sprite->frameBitmaps.size() != 1 ||
            sprite->frameBitmaps[0].At(kSide / 2, kSide / 2) != kMiddle)
        {
            g_fault = "the sprite is not the image";
            break;
        }
        state.counters["peak_over_pixels"] = (peak - before) / pixels;
        state.counters["kept_over_pixels"] = (kept - before) / pixels;
        CTexture* texture =
            sprite->textures.empty() ? nullptr : GR_Texture_GetCTexture(sprite->textures[0]);
        if (texture != nullptr)
        {
            GR_D3D_EnsureTexture(texture, false, 0);
        }
        if (texture == nullptr || !texture->device)
        {
            g_fault = "the sprite's texture has no device copy";
            break;
        }
        state.counters["device_peak_over_pixels"] = (bench::PeakResidentBytes() - before) / pixels;
        state.counters["device_kept_over_pixels"] = (bench::ResidentBytes() - before) / pixels;
        Sprite_Delete(index);
    }
    std::filesystem::remove(folder + "/big.png");
}

void BM_SpriteAddPeak(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("imageload-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const std::string path = (folder / "demo.win").string();
    {
        const wadgen::Built built = wadgen::buildDemo(1);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(built.bytes.data()),
                  static_cast<std::streamsize>(built.bytes.size()));
    }
    g_state = &state;
    g_ticks = 0;
    g_fault.clear();
    g_frameTickHooks.audioTick = [] {
        if (++g_ticks == 3)
        {
            Measure();
            g_pendingRoom = -100;
        }
    };
    std::string program = "runner", option = "-game";
    char* argv[] = {program.data(), option.data(), const_cast<char*>(path.c_str())};
    const int code = RunnerMain(3, argv, nullptr);
    g_frameTickHooks = FrameTickHooks{};
    g_state = nullptr;
    std::filesystem::remove_all(folder);
    if (g_fault.empty() && (code != 0 || g_ticks < 3))
    {
        g_fault = "the game did not run";
    }
    if (!g_fault.empty())
    {
        state.SkipWithError(g_fault.c_str());
    }
}

}  // namespace

BENCHMARK(BM_SpriteAddPeak)->Iterations(1);

BENCHMARK_MAIN();
