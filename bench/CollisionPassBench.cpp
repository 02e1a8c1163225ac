// The collision pass: n instances moving every step in a room whose area grows with n (the same
// density at every size), every instance a collision member. Each step moves every instance and
// runs the pass (dirty boxes flushed into the tree, one tree query per instance, the Collision
// events of the pairs that touch). The time per instance should grow like log n, not like n:
// compare the per-instance figures of the two sizes within one run.
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/CollisionPass.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Sprite/Sprite_Main.h"

#include "BenchSprites.h"
#include "BoundHandlers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

using namespace runner;

int64_t g_events = 0;

void Collided(VKObjectBase*, VKObjectBase*)
{
    ++g_events;
}

// One object type whose instances collide with each other, drawn with an 8 x 8 sprite; count
// instances spread over a square room with 32 x 32 pixels per instance.
class World
{
public:
    explicit World(int count) : side_(32.0f * std::sqrt(static_cast<float>(count)))
    {
        spriteFile_ = bench::LoadSprites({bench::BoxSprite(8, 8)});
        InstallCollisionHooks();
        Object_Init();
        CGameObject* type = Object_Create(0);
        type->sprite = 0;
        type->SetEvent(kEventCollision, 0, &event_);
        CreateColPairs();
        g_runningRoom = &room_;
        CollisionTree_Clear();
        uint32_t seed = 12345;
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < count; ++i)
        {
            CInstance* instance =
                g_runningRoom->CreateInstance(next() * side_, next() * side_, 0, 0);
            instance->hspeed = next() * 4 - 2;
            instance->vspeed = next() * 4 - 2;
            instances_.push_back(instance);
        }
        ProcessCollisionEvents();
    }

    ~World()
    {
        DeleteAllInstances();
        CollisionTree_Clear();
        Object_Free();
        g_runningRoom = nullptr;
        g_instanceHooks = InstanceHooks{};
        Sprite_Init();
    }

    // Every instance moves by its speed, turning back at the room's edges.
    void Move()
    {
        for (CInstance* instance : instances_)
        {
            float nx = instance->x + instance->hspeed;
            float ny = instance->y + instance->vspeed;
            if (nx < 0 || nx > side_)
            {
                instance->hspeed = -instance->hspeed;
                nx = instance->x;
            }
            if (ny < 0 || ny > side_)
            {
                instance->vspeed = -instance->vspeed;
                ny = instance->y;
            }
            instance->xPrevious = instance->x;
            instance->yPrevious = instance->y;
            instance->SetPosition(nx, ny);
        }
    }

private:
    // Code index 0 is the Collision handler, bound as the loader binds it; before the handler
    // record, so that the record has code.
    bench::BoundHandlers handlers_{&Collided};
    wadgen::Bytes spriteFile_;  // the sprite table reads its masks from it
    float side_;
    CGameRoom room_;
    CObjectEvent event_{0, 0};
    std::vector<CInstance*> instances_;
};

void BM_CollisionPass(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World world(count);
    // At this density some instances touch in every step, and their handlers run.
    const int64_t before = g_events;
    world.Move();
    ProcessCollisionEvents();
    if (g_events == before)
    {
        state.SkipWithError("the pass ran no Collision handler");
        return;
    }
    for (auto _ : state)
    {
        world.Move();
        ProcessCollisionEvents();
    }
    benchmark::DoNotOptimize(g_events);
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["time_per_instance"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollisionPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
