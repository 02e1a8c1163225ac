// 100,000 live particles updated and drawn per frame, against the same number of quads written
// straight into the shared vertex batch, in the same run. The particles stand still (no speed,
// no wiggle, a life longer than the run), so both ways submit the same vertices: that is checked
// on one frame before timing. Headless: the batch drops what it flushes, so the figures are the
// CPU side of the work. The counters give both rates and particles / direct.
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Particle/Particle_Main.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

using namespace runner;

namespace
{

constexpr int kParticles = 100000;

std::vector<Vertex24> g_seen;

void Observe(int, uint32_t, const CTexture*, std::span<const std::byte> bytes, int count)
{
    const size_t at = g_seen.size();
    g_seen.resize(at + static_cast<size_t>(count));
    std::memcpy(&g_seen[at], bytes.data(), static_cast<size_t>(count) * sizeof(Vertex24));
}

struct Quad
{
    float x, y;
    uint32_t colour;
};

// The particles' quads written directly: a 64 x 64 square at each truncated centre.
void DirectFrame(const std::vector<Quad>& quads)
{
    for (const Quad& q : quads)
    {
        auto* v = static_cast<Vertex24*>(VertexBatch_Alloc(4, nullptr, kVertexFormat24, 6));
        const float l = q.x - 32, r = q.x + 32, t = q.y - 32, b = q.y + 32;
        v[0] = {0, 0, q.colour, l, t, 0};
        v[1] = {1, 0, q.colour, r, t, 0};
        v[2] = {1, 1, q.colour, r, b, 0};
        v[3] = {1, 1, q.colour, r, b, 0};
        v[4] = {0, 1, q.colour, l, b, 0};
        v[5] = {0, 0, q.colour, l, t, 0};
    }
    VertexBatch_Flush();
}

void ParticleFrame(int32_t system)
{
    ParticleSystem_Update(system);
    ParticleSystem_DrawIt(system);
    VertexBatch_Flush();
}

std::vector<Vertex24> Capture(void (*frame)(const void*), const void* arg)
{
    g_seen.clear();
    VertexBatch_SetObserver(&Observe);
    frame(arg);
    VertexBatch_SetObserver(nullptr);
    return g_seen;
}

void particlesAgainstDirect(benchmark::State& state)
{
    Particle_ResetTables();
    const int32_t system = ParticleSystem_Create(-1, true);
    const int32_t type = ParticleType_Create();
    ParticleType_SetLife(type, 1 << 30, 1 << 30);
    ParticleType_SetColourRGB(type, 0, 255, 0, 255, 0, 255);
    ParticleType_SetShape(type, 2);
    const int32_t emitter = ParticleEmitter_Create(system);
    ParticleEmitter_SetRegion(system, emitter, 0, 1024, 0, 768, 0, 0);
    ParticleEmitter_Burst(system, emitter, type, kParticles);

    std::vector<Quad> quads;
    for (int32_t i = 0; i < kParticles; ++i)
    {
        const Particle& p = ParticleSystem_Get(system)->particles[static_cast<size_t>(i)];
        quads.push_back({std::trunc(p.x), std::trunc(p.y), p.colour | 0xFF000000u});
    }
    const std::vector<Vertex24> direct = Capture(
        [](const void* q) { DirectFrame(*static_cast<const std::vector<Quad>*>(q)); }, &quads);
    const std::vector<Vertex24> drawn =
        Capture([](const void* s) { ParticleFrame(*static_cast<const int32_t*>(s)); }, &system);
    if (direct.size() != drawn.size() ||
        std::memcmp(direct.data(), drawn.data(), direct.size() * sizeof(Vertex24)) != 0)
    {
        state.SkipWithError("the particle frame and the direct frame differ");
        return;
    }

    using Clock = std::chrono::steady_clock;
    double particleSeconds = 0.0;
    double directSeconds = 0.0;
    for (auto _ : state)
    {
        const auto a = Clock::now();
        ParticleFrame(system);
        const auto b = Clock::now();
        DirectFrame(quads);
        const auto c = Clock::now();
        particleSeconds += std::chrono::duration<double>(b - a).count();
        directSeconds += std::chrono::duration<double>(c - b).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["particle_frames_per_s"] = frames / particleSeconds;
    state.counters["direct_frames_per_s"] = frames / directSeconds;
    state.counters["particles/direct"] = particleSeconds / directSeconds;
    Particle_ResetTables();
}

}  // namespace

BENCHMARK(particlesAgainstDirect)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
