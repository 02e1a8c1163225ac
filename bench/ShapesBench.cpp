// draw_rectangle and draw_circle through the shared vertex batch, against the same vertices
// copied straight into the batch, in the same run. The shape path computes every vertex (corner
// offsets, the circle's sine table, colours, depth) and asks the batch for room shape by shape;
// the direct path asks for the same room and copies vertices made once before timing. Both end
// in one flush per frame. No device is opened: the batch hands its runs to an observer and drops
// them, so the times are the CPU cost of making and staging the vertices. Before timing, one
// frame of each path is captured and compared byte for byte.
#include "Files/Graphics/DrawShapes.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

using namespace runner;

namespace
{

// One batch request as the shape path made it.
struct Request
{
    int type = 0;
    uint32_t format = 0;
    const CTexture* texture = nullptr;
    int count = 0;
    std::vector<std::byte> bytes;
};

std::vector<Request>* g_capture = nullptr;

void Capture(int type, uint32_t format, const CTexture* texture,
             std::span<const std::byte> vertices, int count)
{
    if (g_capture != nullptr)
    {
        g_capture->push_back({type, format, texture, count, {vertices.begin(), vertices.end()}});
    }
}

using ShapeFn = void (*)(int i);

void Rectangle(int i)
{
    const float x = static_cast<float>((i * 7) % 250);
    const float y = static_cast<float>((i * 13) % 250);
    Graphics_DrawRectangle(x, y, x + 5, y + 4, 0);
}

void Circle(int i)
{
    const float x = static_cast<float>((i * 7) % 250);
    const float y = static_cast<float>((i * 13) % 250);
    Graphics_DrawCircle(x, y, 6, 0);
}

// The requests of one frame of shapes, one run per shape (a flush after each).
std::vector<Request> RequestsOf(ShapeFn shape, int shapes)
{
    std::vector<Request> out;
    g_capture = &out;
    VertexBatch_Flush();
    out.clear();
    for (int i = 0; i < shapes; ++i)
    {
        shape(i);
        VertexBatch_Flush();
    }
    g_capture = nullptr;
    return out;
}

void DirectFrame(const std::vector<Request>& requests)
{
    for (const Request& r : requests)
    {
        void* out = VertexBatch_Alloc(r.type, const_cast<CTexture*>(r.texture), r.format, r.count);
        std::memcpy(out, r.bytes.data(), r.bytes.size());
    }
    VertexBatch_Flush();
}

void ShapeFrame(ShapeFn shape, int shapes)
{
    for (int i = 0; i < shapes; ++i)
    {
        shape(i);
    }
    VertexBatch_Flush();
}

// The bytes of one frame, all runs joined.
std::vector<std::byte> FrameBytes(const std::function<void()>& frame)
{
    std::vector<Request> runs;
    g_capture = &runs;
    frame();
    g_capture = nullptr;
    std::vector<std::byte> out;
    for (const Request& r : runs)
    {
        out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    }
    return out;
}

void ShapesAgainstDirect(benchmark::State& state, ShapeFn shape)
{
    g_drawState = DrawState();
    Graphics_InitCirclePrecision();
    Graphics_SetCirclePrecision(32);
    VertexBatch_SetObserver(&Capture);
    const int shapes = static_cast<int>(state.range(0));
    const std::vector<Request> requests = RequestsOf(shape, shapes);

    const std::vector<std::byte> viaShapes = FrameBytes([&] { ShapeFrame(shape, shapes); });
    const std::vector<std::byte> viaDirect = FrameBytes([&] { DirectFrame(requests); });
    if (viaShapes.empty() || viaShapes != viaDirect)
    {
        state.SkipWithError(viaShapes.empty() ? "the shapes made no vertices"
                                              : "the direct copy differs from the shapes");
        VertexBatch_SetObserver(nullptr);
        return;
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration shapeTime{};
    Clock::duration directTime{};
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        ShapeFrame(shape, shapes);
        const auto t1 = Clock::now();
        DirectFrame(requests);
        const auto t2 = Clock::now();
        shapeTime += t1 - t0;
        directTime += t2 - t1;
    }
    VertexBatch_SetObserver(nullptr);
    const double frames = static_cast<double>(state.iterations());
    const double shapeSeconds = std::chrono::duration<double>(shapeTime).count();
    const double directSeconds = std::chrono::duration<double>(directTime).count();
    const double shapeRate = shapeSeconds > 0 ? frames * shapes / shapeSeconds : 0.0;
    const double directRate = directSeconds > 0 ? frames * shapes / directSeconds : 0.0;
    state.counters["shapes_per_s"] = shapeRate;
    state.counters["direct_per_s"] = directRate;
    state.counters["shapes_over_direct"] = directRate > 0 ? shapeRate / directRate : 0.0;
}

void Rectangles(benchmark::State& state)
{
    ShapesAgainstDirect(state, &Rectangle);
}

void Circles(benchmark::State& state)
{
    ShapesAgainstDirect(state, &Circle);
}

}  // namespace

BENCHMARK(Rectangles)->Arg(256)->Arg(4096)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Circles)->Arg(256)->Arg(4096)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
