// A frame of 4096 small quads streamed through a dynamic vertex buffer used as a ring, drawn
// headless. The argument is the number of quads per draw call: every argument draws the same
// 4096 quads (a 64 x 64 grid over the 256 x 256 target, each quad its own colour), so the runs
// compare the per-quad cost of one quad per draw against large batches on the same pixels.
// Mesa's rasteriser works on threads of its own: the time is the wall clock.
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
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
constexpr int kSize = 256;
constexpr int kGrid = 64;
constexpr int kCell = kSize / kGrid;
constexpr int kQuadsPerFrame = kGrid * kGrid;

// Quad q fills grid cell (q % 64, q / 64), counted from the top-left, in a colour of its own.
uint8_t red(int q)
{
    return static_cast<uint8_t>(q % kGrid * 4);
}
uint8_t green(int q)
{
    return static_cast<uint8_t>(q / kGrid * 4);
}

std::vector<Vertex> frameQuads()
{
    std::vector<Vertex> quads(static_cast<size_t>(kQuadsPerFrame) * 6);
    const float s = 2.0f / kGrid;
    for (int q = 0; q < kQuadsPerFrame; ++q)
    {
        const float x = -1.0f + s * static_cast<float>(q % kGrid);
        const float top = 1.0f - s * static_cast<float>(q / kGrid);
        const uint8_t r = red(q), g = green(q);
        // Two clockwise triangles: top-left, top-right, bottom-left; bottom-left, top-right,
        // bottom-right.
        const Vertex corners[6] = {
            {x, top, 0, r, g, 255, 255},     {x + s, top, 0, r, g, 255, 255},
            {x, top - s, 0, r, g, 255, 255}, {x, top - s, 0, r, g, 255, 255},
            {x + s, top, 0, r, g, 255, 255}, {x + s, top - s, 0, r, g, 255, 255}};
        std::memcpy(&quads[static_cast<size_t>(q) * 6], corners, sizeof corners);
    }
    return quads;
}

// What the frame must show: every cell in its quad's colour.
std::string checkFrame(const std::vector<uint8_t>& rgba)
{
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            const int q = y / kCell * kGrid + x / kCell;
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            if (p[0] != red(q) || p[1] != green(q) || p[2] != 255 || p[3] != 255)
            {
                return "pixel " + std::to_string(x) + "," + std::to_string(y) +
                       " is not its quad's colour";
            }
        }
    }
    return {};
}

void streamQuads(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = makeWindow(WindowDesc{kSize, kSize, "bench", kWindowHidden});
    if (!window)
    {
        state.SkipWithError(window.error().message.c_str());
        return;
    }
    GpuDeviceDesc desc;
    desc.backBufferWidth = kSize;
    desc.backBufferHeight = kSize;
    auto device = makeGpuDevice(**window, desc);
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
    // The quads are 2D: no depth test, no culling, no blending.
    DepthStencilDesc depth;
    depth.depthEnable = false;
    auto noDepth = gpu.createDepthStencilState(depth);
    RasterizerDesc raster;
    raster.cullMode = d3d11::kCullNone;
    auto noCull = gpu.createRasterizerState(raster);
    if (!shader || !layout || !ring || !noDepth || !noCull)
    {
        state.SkipWithError("set-up failed");
        return;
    }
    gpu.setShader(*shader);
    gpu.setInputLayout(*layout);
    gpu.setVertexBuffer(*ring, 0);
    gpu.setDepthStencilState(*noDepth, 0);
    gpu.setRasterizerState(*noCull);

    const int quadsPerDraw = static_cast<int>(state.range(0));
    const std::vector<Vertex> quads = frameQuads();
    const size_t drawBytes = static_cast<size_t>(quadsPerDraw) * 6 * sizeof(Vertex);
    size_t offset = 0;
    auto drawFrame = [&]() -> bool {
        gpu.clearColour(0, {0, 0, 0, 1});
        for (int first = 0; first < kQuadsPerFrame; first += quadsPerDraw)
        {
            WriteMode mode = WriteMode::NoOverwrite;
            if (offset + drawBytes > kRingBytes)
            {
                offset = 0;
            }
            if (offset == 0)
            {
                mode = WriteMode::Discard;
            }
            auto span = gpu.mapBuffer(*ring, offset, drawBytes, mode);
            if (!span)
            {
                state.SkipWithError(span.error().message.c_str());
                return false;
            }
            std::memcpy(span->data(), &quads[static_cast<size_t>(first) * 6], drawBytes);
            gpu.unmapBuffer(*ring);
            (void)gpu.draw(Topology::TriangleList, static_cast<uint32_t>(quadsPerDraw) * 6,
                           static_cast<uint32_t>(offset / sizeof(Vertex)));
            offset += drawBytes;
        }
        return true;
    };

    // One frame first: it must show every quad, whatever the batch size.
    if (!drawFrame())
    {
        return;
    }
    auto pixels = gpu.readPixels({}, Box{0, 0, kSize, kSize});
    if (!pixels)
    {
        state.SkipWithError(pixels.error().message.c_str());
        return;
    }
    if (const std::string wrong = checkFrame(*pixels); !wrong.empty())
    {
        state.SkipWithError(wrong.c_str());
        return;
    }

    for (auto _ : state)
    {
        if (!drawFrame())
        {
            return;
        }
        // Reading one pixel waits for the frame's drawing to finish.
        auto pixel = gpu.readPixels({}, Box{0, 0, 1, 1});
        benchmark::DoNotOptimize(pixel);
    }
    state.SetItemsProcessed(state.iterations() * kQuadsPerFrame);
}

}  // namespace

BENCHMARK(streamQuads)
    ->Arg(1)
    ->Arg(16)
    ->Arg(256)
    ->Arg(4096)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
