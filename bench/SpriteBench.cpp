// Sprites on the hot paths, each against its reference in the same run:
// - drawing: 10,000 instances drawn through CSprite::DrawInstance (frame choice, culling,
//   dispatch) against the same quads given straight to GR_Texture_DrawEntry; one frame of each
//   is read back and compared before anything is timed;
// - collisions: instance pairs whose precise masks are tested pixel by pixel against the same
//   pairs with rectangle masks, where the box overlap decides.
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Host/Window/Window.h"

#include "BenchSprites.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace runner;

namespace
{

// Also the range of the instances' positions, so some sprites hang over the edge of the target.
constexpr int kSize = 256;

// A run-time sprite of two 16 x 16 frames of distinct opaque pixels.
void MakePainted(CSprite& s)
{
    // The origin is the centre of the frame, so instances turn and scale about their middle.
    s.width = s.height = 16;
    s.originX = s.originY = 8;
    s.frameCount = 2;
    for (int f = 0; f < 2; ++f)
    {
        CBitmap32 b;
        b.valid = true;
        b.width = b.height = 16;
        for (int i = 0; i < 256; ++i)
        {
            // The multiplication is done before the shift and the shift before the OR, so the top
            // byte is free for full alpha. The f * 91 term gives the two frames different pixels,
            // which makes a wrongly chosen frame visible in the comparison.
            b.pixels.push_back(0xFF000000u | uint32_t(i * 37 + f * 91) * 2654435761u >> 8);
        }
        s.frameBitmaps.push_back(b);
    }
    // These calls take no arguments and work from the sprite's own fields, so size, origin and
    // bitmaps must be filled in before them.
    s.CreateTextures();
    s.BuildFrameEntries();
    s.ComputeBoundingRadius();
}

// The fixed seed repeats the same number sequence from run to run, which keeps the drawing load
// comparable.
std::vector<std::unique_ptr<CInstance>> MakeInstances(int count)
{
    std::vector<std::unique_ptr<CInstance>> out;
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly. The result runs from 0
        // up to 16777215 / 16777216 and never reaches 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i)
    {
        auto instance =
            std::make_unique<CInstance>(next() * kSize, next() * kSize, 100000 + i, -1, false);
        // Falls in [0, 2), so cutting off the fraction picks frame 0 or 1.
        instance->imageIndex = next() * 2;
        // Scales run from 0.5 up to just under 1.5, so 16-pixel frames are drawn 8 to 24 pixels
        // wide.
        instance->xScale = 0.5f + next();
        instance->yScale = 0.5f + next();
        instance->angle = next() * 360;
        instance->blend = 0xFFFFFF;
        out.push_back(std::move(instance));
    }
    return out;
}

void DrawByInstance(CSprite& s, const std::vector<std::unique_ptr<CInstance>>& instances)
{
    for (const auto& instance : instances)
    {
        s.DrawInstance(instance.get());
    }
}

// The reference works out the frame and the angle itself. It walks the instances in the same order
// as DrawByInstance, because the sprites are opaque and a later one covers those beneath it.
void DrawByQuads(CSprite& s, const std::vector<std::unique_ptr<CInstance>>& instances)
{
    for (const auto& i : instances)
    {
        // An image index of 1.7 becomes 1; the remainder keeps the result below frameCount.
        const auto frame = static_cast<int32_t>(i->imageIndex) % s.frameCount;
        // GR_Texture_DrawEntry is given radians while the instance holds degrees: 90 is passed as
        // about 1.5708.
        GR_Texture_DrawEntry(s.GetFrameEntry(frame), static_cast<float>(s.originX),
                             static_cast<float>(s.originY), i->x, i->y, i->xScale, i->yScale,
                             i->angle * 3.1415927f / 180.0f, i->blend, i->alpha);
    }
}

// Both paths start from the same cleared target. The flush comes before the read-back so that no
// staged quad is missing from the pixels.
std::vector<uint32_t> Render(void (*draw)(CSprite&, const std::vector<std::unique_ptr<CInstance>>&),
                             CSprite& s, const std::vector<std::unique_ptr<CInstance>>& instances)
{
    GR_BeginFrame();
    GR_D3D_Clear(0xFF000000, 1.0f, 0, kClearColour | kClearDepthStencil);
    draw(s, instances);
    VertexBatch_Flush();
    std::vector<uint32_t> pixels = GR_D3D_ReadBackBufferRegion(0, 0, kSize, kSize);
    GR_D3D_EndScene();
    return pixels;
}

// Waits for the device by reading one pixel of the frame back.
void Finish()
{
    benchmark::DoNotOptimize(GR_D3D_ReadBackBufferRegion(0, 0, 1, 1));
}

void BM_SpriteDrawInstance(benchmark::State& state)
{
    // Has to come before the window is made; a driver already set in the environment is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = host::makeWindow(host::WindowDesc{kSize, kSize, "bench", host::kWindowHidden});
    // The device starts the texture table with itself, as start-up wires it.
    GR_Texture_FillDeviceHooks();
    if (!window || !GR_D3D_Init(window->get(), kSize, kSize, 0) || GR_GetDevice() == nullptr)
    {
        state.SkipWithError("graphics start-up failed");
        return;
    }
    {
        CSprite sprite;
        MakePainted(sprite);
        const auto instances = MakeInstances(static_cast<int>(state.range(0)));
        // Comparing whole frames also covers culling: an instance dropped although part of it
        // shows would change pixels.
        if (Render(DrawByInstance, sprite, instances) != Render(DrawByQuads, sprite, instances))
        {
            // The timed loop then runs no iterations, and the clean-up below is still reached.
            state.SkipWithError("the two paths draw different pixels");
        }
        using Clock = std::chrono::steady_clock;
        Clock::duration spriteTime{};
        Clock::duration quadTime{};
        for (auto _ : state)
        {
            // Each half is a complete frame ending in a wait for the device, so neither leaves
            // drawing to be charged to the other.
            const auto t0 = Clock::now();
            GR_BeginFrame();
            DrawByInstance(sprite, instances);
            GR_D3D_EndScene();
            Finish();
            const auto t1 = Clock::now();
            GR_BeginFrame();
            DrawByQuads(sprite, instances);
            GR_D3D_EndScene();
            Finish();
            const auto t2 = Clock::now();
            spriteTime += t1 - t0;
            quadTime += t2 - t1;
        }
        const double s = std::chrono::duration<double>(spriteTime).count();
        const double q = std::chrono::duration<double>(quadTime).count();
        state.counters["sprite_over_quads"] = q > 0 ? s / q : 0.0;
        // 20 iterations of 10,000 instances in 0.5 s of sprite time give 400,000 per second.
        state.counters["instances_per_s"] =
            s > 0 ? static_cast<double>(state.iterations()) * state.range(0) / s : 0.0;
        // The sprite lets go of its contents before the texture table is freed and the device shut
        // down.
        sprite.Clear();
    }
    GR_Texture_FreeAll();
    GR_Shutdown();
}

// Pairs of 32 x 32 instances overlapping by half: precise round masks tested pixel by pixel
// (the masks never meet inside the overlap, so every pixel is looked at) against rectangle
// masks, where the boxes decide.
void BM_SpritePreciseAgainstBoxes(benchmark::State& state)
{
    wadgen::SpriteData round = bench::BoxSprite(32, 32, 1);
    std::vector<uint8_t> mask(32 * 32, 0);
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 32; ++x)
        {
            // Pixels 15 and 16 straddle the centre at 15.5, so the disc is symmetric in the
            // 32-pixel frame.
            const float ex = (x - 15.5f) / 16;
            const float ey = (y - 15.5f) / 16;
            // The limit 0.2 means a radius of about 7.2 pixels (16 times its square root).
            // Partners stand 16 apart, more than two radii, so the discs miss: columns 9 to 22
            // against 25 to 38. A larger limit or a smaller offset could make them touch and end
            // the search early.
            mask[y * 32 + x] = ex * ex + ey * ey < 0.2f ? 1 : 0;
        }
    }
    round.masks = {mask};
    // The order matters: setSprite picks the round sprite as 0 and the plain box as 1.
    const wadgen::Bytes file = bench::LoadSprites({round, bench::BoxSprite(32, 32)});
    const int pairs = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<CInstance>> instances;
    for (int i = 0; i < pairs * 2; ++i)
    {
        // Two neighbouring entries form a pair, the second 16 pixels to the right. Entry 5 belongs
        // to pair 2 and stands at 128 + 16 = 144. Pairs start 64 apart and span 48, so they don't
        // touch each other.
        instances.push_back(std::make_unique<CInstance>(float(i / 2 * 64 + (i % 2) * 16), 0,
                                                        100000 + i, -1, false));
    }
    // The bounding box is computed again because it depends on the sprite just assigned.
    auto setSprite = [&](int32_t sprite) {
        for (const auto& instance : instances)
        {
            instance->spriteIndex = sprite;
            instance->maskIndex = -1;
            instance->ComputeBoundingBox(false);
        }
    };
    using Clock = std::chrono::steady_clock;
    Clock::duration preciseTime{};
    Clock::duration boxTime{};
    int64_t hits = 0;
    for (auto _ : state)
    {
        // Switching sprites stays outside both clock spans, so the ratio holds collision tests
        // alone; the benchmark's own time per iteration does include it.
        setSprite(0);
        const auto t0 = Clock::now();
        for (int p = 0; p < pairs; ++p)
        {
            hits += instances[2 * p]->CollisionInstance(instances[2 * p + 1].get(), false) ? 1 : 0;
        }
        const auto t1 = Clock::now();
        setSprite(1);
        const auto t2 = Clock::now();
        for (int p = 0; p < pairs; ++p)
        {
            hits += instances[2 * p]->CollisionInstance(instances[2 * p + 1].get(), false) ? 1 : 0;
        }
        const auto t3 = Clock::now();
        preciseTime += t1 - t0;
        boxTime += t3 - t2;
    }
    // Using the sum keeps the compiler from dropping the collision calls.
    benchmark::DoNotOptimize(hits);
    const double precise = std::chrono::duration<double>(preciseTime).count();
    const double boxes = std::chrono::duration<double>(boxTime).count();
    state.counters["precise_over_boxes"] = boxes > 0 ? precise / boxes : 0.0;
    // Counts both passes together. With 1000 pairs, boxes that all meet and discs that all miss
    // give 1000; 2000 would mean the discs hit too.
    state.counters["hits_per_iteration"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
    instances.clear();
    Sprite_Init();
}

}  // namespace

BENCHMARK(BM_SpriteDrawInstance)->Arg(10000)->Unit(benchmark::kMillisecond);
// The argument counts pairs, so 1000 makes 2000 instances.
BENCHMARK(BM_SpritePreciseAgainstBoxes)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
