// The liquid particle layer: 10,000 particles in an open box of a physics world, one iteration
// one frame of CPhysicsWorld::Step (gravity, neighbours through the grid, pressure, damping and
// the collisions with the box). The reference integrates the positions of as many bodies under
// the same gravity with a plain loop in the same run: the difference is what the particle layer
// costs beyond moving its particles.
#include "Files/Physics/PhysicsWorld_Class.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

using namespace runner;

constexpr int kSide = 100;  // particles a row and a column
constexpr int kParticles = kSide * kSide;
constexpr float kScale = 0.1f;   // metres per pixel
constexpr float kRadius = 0.5f;  // pixels
constexpr float kGravity = 10.0f;
constexpr float kDt = 1.0f / 60.0f;

// Particle k's place in pixels: a square block at the particles' rest spacing above the floor.
float ParticleX(int k)
{
    return 12.5f + 1.5f * kRadius * static_cast<float>(k % kSide);
}
float ParticleY(int k)
{
    return 20.0f + 1.5f * kRadius * static_cast<float>(k / kSide);
}

// A world of scale 0.1 with an open box 100 pixels wide and its floor at y = 100.
void AddBox(CPhysicsWorld& world)
{
    b2BodyDef def;
    b2Body* body = world.World()->CreateBody(&def);
    b2PolygonShape wall;
    wall.SetAsBox(1.0f, 6.0f, b2Vec2(-1.0f, 5.0f), 0.0f);
    body->CreateFixture(&wall, 0.0f);
    wall.SetAsBox(1.0f, 6.0f, b2Vec2(11.0f, 5.0f), 0.0f);
    body->CreateFixture(&wall, 0.0f);
    wall.SetAsBox(7.0f, 1.0f, b2Vec2(5.0f, 11.0f), 0.0f);
    body->CreateFixture(&wall, 0.0f);
}

// Semi-implicit Euler over plain arrays: what moving the particles costs without the layer.
struct PlainBodies
{
    std::vector<float> x, y, vx, vy;

    explicit PlainBodies(int count) : x(count), y(count), vx(count), vy(count)
    {
        for (int k = 0; k < count; ++k)
        {
            x[k] = ParticleX(k) * kScale;
            y[k] = ParticleY(k) * kScale;
        }
    }
    void Step()
    {
        for (size_t k = 0; k < x.size(); ++k)
        {
            vy[k] += kDt * kGravity;
            x[k] += kDt * vx[k];
            y[k] += kDt * vy[k];
        }
    }
};

void BM_LiquidFrameStep(benchmark::State& state)
{
    {
        // A lone particle must move as the plain loop moves a body before anything is timed.
        CPhysicsWorld lone(kScale, 60);
        lone.SetGravity(0.0f, kGravity);
        lone.CreateParticle(0, ParticleX(0), ParticleY(0), 0, 0, 0, 1, 0);
        PlainBodies check(1);
        lone.Step(60, nullptr);
        check.Step();
        const b2Vec2 p = lone.Particles().GetPositionBuffer()[0];
        if (std::fabs(p.x - check.x[0]) > 1e-6f || std::fabs(p.y - check.y[0]) > 1e-6f)
        {
            state.SkipWithError("the particle layer and the plain loop disagree");
            return;
        }
    }
    CPhysicsWorld world(kScale, 60);
    world.SetGravity(0.0f, kGravity);
    world.Particles().SetRadius(kRadius * kScale);
    AddBox(world);
    for (int k = 0; k < kParticles; ++k)
    {
        world.CreateParticle(0, ParticleX(k), ParticleY(k), 0, 0, 0xFFFFFF, 1, 0);
    }
    for (auto _ : state)
    {
        world.Step(60, nullptr);
    }
    benchmark::DoNotOptimize(world.Particles().GetPositionBuffer());
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_LiquidFrameStep)->Unit(benchmark::kMillisecond);

void BM_PlainPositionLoop(benchmark::State& state)
{
    PlainBodies bodies(kParticles);
    for (auto _ : state)
    {
        bodies.Step();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(bodies.y.data());
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_PlainPositionLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
