// Quads submitted through the shared vertex batch and drawn headless, against the same quads
// drawn by a minimal direct loop over the GPU layer (one mapped dynamic buffer, one draw per
// frame's worth of quads), in the same run. The argument is the number of quads per frame; the
// counters give both rates and batch / direct. Both ways draw the same pixels (checked on one
// frame before timing); Mesa's rasteriser works on threads of its own, so the times are the wall
// clock.
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace runner;
using namespace runner::host;

namespace
{

const char* kVertex = R"(#version 330 core
in vec3 inPosition;
in vec4 inColour;
out vec4 colour;
void main()
{
    // Room pixels with y down, as the batch's default 2D view maps them.
    gl_Position = vec4(inPosition.x / 128.0 - 1.0, 1.0 - inPosition.y / 128.0, 0.5, 1.0);
    colour = inColour;
}
)";

const char* kFragment = R"(#version 330 core
in vec4 colour;
out vec4 outColour;
void main()
{
    outColour = colour;
}
)";

constexpr int kSize = 256;

void writeQuad(Vertex16* v, int q)
{
    const float x = static_cast<float>((q * 7) % (kSize - 4));
    const float y = static_cast<float>((q * 13) % (kSize - 4));
    const uint32_t c = 0xFF000000u | static_cast<uint32_t>(q) * 2654435761u >> 8;
    v[0] = {x, y, 0, c};
    v[1] = {x + 4, y, 0, c};
    v[2] = {x, y + 4, 0, c};
    v[3] = {x + 4, y, 0, c};
    v[4] = {x + 4, y + 4, 0, c};
    v[5] = {x, y + 4, 0, c};
}

// Waits for the GPU by reading one pixel of the frame back.
void finish(GpuDevice& gpu)
{
    CTexture* frame = GR_D3D_GetBackBufferTexture();
    benchmark::DoNotOptimize(gpu.readPixels(GR_D3D_TextureHandle(frame), Box{0, 0, 1, 1}));
}

std::vector<uint8_t> wholeFrame(GpuDevice& gpu)
{
    CTexture* frame = GR_D3D_GetBackBufferTexture();
    auto pixels = gpu.readPixels(GR_D3D_TextureHandle(frame), Box{0, 0, kSize, kSize});
    return pixels ? *pixels : std::vector<uint8_t>{};
}

void batchAgainstDirect(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = makeWindow(WindowDesc{kSize, kSize, "bench", kWindowHidden});
    if (!window)
    {
        state.SkipWithError(window.error().message.c_str());
        return;
    }
    // The device starts the texture table with itself, as start-up wires it.
    GR_Texture_FillDeviceHooks();
    if (!GR_D3D_Init(window->get(), kSize, kSize, 0) || GR_GetDevice() == nullptr)
    {
        state.SkipWithError("graphics start-up failed");
        return;
    }
    GpuDevice& gpu = *GR_GetDevice();
    const int quads = static_cast<int>(state.range(0));
    const size_t bytes = static_cast<size_t>(quads) * 6 * sizeof(Vertex16);
    auto shader =
        gpu.createShader(ShaderSource{kVertex, kFragment, {{"inPosition", 0}, {"inColour", 1}}});
    const VertexElement elements[] = {{0, VertexFormat::Float3, 0},
                                      {1, VertexFormat::UNorm8x4, 12}};
    auto layout = gpu.createInputLayout(elements, sizeof(Vertex16));
    auto buffer = gpu.createBuffer(BufferDesc{bytes, BufferKind::Vertex, BufferUsage::Dynamic});
    if (!shader || !layout || !buffer)
    {
        state.SkipWithError("direct set-up failed");
        GR_Shutdown();
        return;
    }

    // Both frames start black.
    auto batchFrame = [&] {
        GR_BeginFrame();
        GR_D3D_Clear(0xFF000000, 1.0f, 0, kClearColour | kClearDepthStencil | kClearAll);
        for (int q = 0; q < quads; ++q)
        {
            writeQuad(static_cast<Vertex16*>(VertexBatch_Alloc(4, nullptr, kVertexFormat16, 6)), q);
        }
        GR_D3D_EndScene();
    };
    auto directFrame = [&] {
        gpu.clearColour(0, {0, 0, 0, 1});
        auto mapped = gpu.mapBuffer(*buffer, 0, bytes, WriteMode::Discard);
        if (mapped)
        {
            auto* v = reinterpret_cast<Vertex16*>(mapped->data());
            for (int q = 0; q < quads; ++q)
            {
                writeQuad(v + q * 6, q);
            }
            gpu.unmapBuffer(*buffer);
        }
        gpu.setShader(*shader);
        gpu.setInputLayout(*layout);
        gpu.setVertexBuffer(*buffer, 0);
        (void)gpu.draw(Topology::TriangleList, static_cast<uint32_t>(quads) * 6, 0);
    };

    // One frame each way first: the same pixels, and not an empty frame.
    batchFrame();
    const std::vector<uint8_t> viaBatch = wholeFrame(gpu);
    directFrame();
    const std::vector<uint8_t> viaDirect = wholeFrame(gpu);
    // The quads' colours have channel values other than those of the black clear.
    const bool drawn =
        viaBatch.size() == static_cast<size_t>(kSize) * kSize * 4 &&
        std::any_of(viaBatch.begin(), viaBatch.end(), [](uint8_t b) { return b != 0 && b != 255; });
    if (!drawn || viaBatch != viaDirect)
    {
        state.SkipWithError(drawn ? "the direct loop draws other pixels than the batch"
                                  : "the batch draws nothing");
        gpu.destroyBuffer(*buffer);
        gpu.destroyInputLayout(*layout);
        gpu.destroyShader(*shader);
        GR_Shutdown();
        return;
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration batchTime{};
    Clock::duration directTime{};
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        batchFrame();
        finish(gpu);
        const auto t1 = Clock::now();
        directFrame();
        finish(gpu);
        const auto t2 = Clock::now();
        batchTime += t1 - t0;
        directTime += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    const double batchSeconds = std::chrono::duration<double>(batchTime).count();
    const double directSeconds = std::chrono::duration<double>(directTime).count();
    const double batchRate = batchSeconds > 0 ? frames * quads / batchSeconds : 0.0;
    const double directRate = directSeconds > 0 ? frames * quads / directSeconds : 0.0;
    state.counters["batch_quads_per_s"] = batchRate;
    state.counters["direct_quads_per_s"] = directRate;
    state.counters["batch_over_direct"] = directRate > 0 ? batchRate / directRate : 0.0;

    gpu.destroyBuffer(*buffer);
    gpu.destroyInputLayout(*layout);
    gpu.destroyShader(*shader);
    GR_Shutdown();
}

}  // namespace

BENCHMARK(batchAgainstDirect)
    ->Arg(256)
    ->Arg(4096)
    ->Arg(16384)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
