// Many small quads streamed through a dynamic vertex buffer used as a ring, drawn headless.
// The argument is the number of quads per draw call: compare the per-quad cost of one quad
// per draw against large batches in the same run.
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace runner::host;

namespace
{

struct Vertex
{
    float x, y, z;
    uint8_t r, g, b, a;
};

const char* kVertex = R"(#version 330 core
in vec3 inPosition;
in vec4 inColour;
out vec4 colour;
void main()
{
    gl_Position = vec4(inPosition, 1.0);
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

constexpr size_t kRingBytes = 0x90000;

void streamQuads(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = makeWindow(WindowDesc{256, 256, "bench", kWindowHidden});
    if (!window)
    {
        state.SkipWithError(window.error().message.c_str());
        return;
    }
    auto device = makeGpuDevice(**window);
    if (!device)
    {
        state.SkipWithError(device.error().message.c_str());
        return;
    }
    GpuDevice& gpu = **device;
    auto shader =
        gpu.createShader(ShaderSource{kVertex, kFragment, {{"inPosition", 0}, {"inColour", 1}}});
    const VertexElement elements[] = {{0, VertexFormat::Float3, 0},
                                      {1, VertexFormat::UNorm8x4, 12}};
    auto layout = gpu.createInputLayout(elements, sizeof(Vertex));
    auto ring = gpu.createBuffer(BufferDesc{kRingBytes, BufferKind::Vertex, BufferUsage::Dynamic});
    if (!shader || !layout || !ring)
    {
        state.SkipWithError("set-up failed");
        return;
    }
    gpu.setShader(*shader);
    gpu.setInputLayout(*layout);
    gpu.setVertexBuffer(*ring, 0);

    const int quadsPerDraw = static_cast<int>(state.range(0));
    constexpr int kQuadsPerFrame = 4096;
    std::vector<Vertex> batch(static_cast<size_t>(quadsPerDraw) * 6);
    for (int q = 0; q < quadsPerDraw; ++q)
    {
        const float x = -1.0f + 2.0f * static_cast<float>(q % 64) / 64.0f;
        const float y = -1.0f + 2.0f * static_cast<float>((q / 64) % 64) / 64.0f;
        const float s = 2.0f / 64.0f;
        const Vertex corners[6] = {
            {x, y + s, 0, 255, 0, 0, 255},     {x + s, y + s, 0, 255, 0, 0, 255},
            {x, y, 0, 255, 0, 0, 255},         {x, y, 0, 255, 0, 0, 255},
            {x + s, y + s, 0, 255, 0, 0, 255}, {x + s, y, 0, 255, 0, 0, 255}};
        std::memcpy(&batch[static_cast<size_t>(q) * 6], corners, sizeof corners);
    }
    const size_t batchBytes = batch.size() * sizeof(Vertex);
    size_t offset = 0;
    for (auto _ : state)
    {
        gpu.clearColour(0, {0, 0, 0, 1});
        for (int drawn = 0; drawn < kQuadsPerFrame; drawn += quadsPerDraw)
        {
            WriteMode mode = WriteMode::NoOverwrite;
            if (offset + batchBytes > kRingBytes)
            {
                offset = 0;
            }
            if (offset == 0)
            {
                mode = WriteMode::Discard;
            }
            auto span = gpu.mapBuffer(*ring, offset, batchBytes, mode);
            if (!span)
            {
                state.SkipWithError(span.error().message.c_str());
                return;
            }
            std::memcpy(span->data(), batch.data(), batchBytes);
            gpu.unmapBuffer(*ring);
            (void)gpu.draw(Topology::TriangleList, static_cast<uint32_t>(batch.size()),
                           static_cast<uint32_t>(offset / sizeof(Vertex)));
            offset += batchBytes;
        }
        // Reading one pixel waits for the frame's drawing to finish.
        auto pixel = gpu.readPixels({}, Box{0, 0, 1, 1});
        benchmark::DoNotOptimize(pixel);
    }
    state.SetItemsProcessed(state.iterations() * kQuadsPerFrame);
}

}  // namespace

BENCHMARK(streamQuads)->Arg(1)->Arg(16)->Arg(256)->Arg(4096)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
