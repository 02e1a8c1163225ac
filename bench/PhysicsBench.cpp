// The physics frame step: 1,000 dynamic boxes dropped in rows onto a static floor in a room with
// a physics world. One iteration is one frame: CPhysicsWorld::Step with its library step, the
// write-back of every instance and the dispatch of the frame's contacts as Collision events. The
// reference is a bare b2World::Step of the same bodies in the same run: the difference is what
// the runner adds around the library.
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"

#include "BoundHandlers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{

using namespace runner;

constexpr int kBoxes = 1000;
constexpr int kPerRow = 50;
constexpr float kScale = 0.1f;  // metres per pixel

int64_t g_events = 0;

void Collided(VKObjectBase*, VKObjectBase*)
{
    ++g_events;
}

// Box k's place in pixels: rows of 50, 12 pixels apart, above a floor at y = 400.
float BoxX(int k)
{
    return 20.0f + 12.0f * static_cast<float>(k % kPerRow);
}
float BoxY(int k)
{
    return 380.0f - 12.0f * static_cast<float>(k / kPerRow);
}

// The runner's world: object 0 the boxes (Collision events with boxes and the floor), object 1
// the floor.
class RunnerScene
{
public:
    RunnerScene()
    {
        Object_Init();
        CGameObject* box = Object_Create(0);
        box->SetEvent(kEventCollision, 0, &event_);
        box->SetEvent(kEventCollision, 1, &event_);
        Object_Create(1);
        // Pairs are kept for games whose object types use physics.
        box->physics.usesPhysics = true;
        CreateColPairs();
        g_runningRoom = &room_;
        room_.physicsWorld = new CPhysicsWorld(kScale, 60);
        world = room_.physicsWorld;

        CPhysicsFixture* floor = CPhysicsFixture::Create();
        floor->SetBoxShape(400.0f * kScale, 10.0f * kScale);
        world->BindFixture(floor, room_.CreateInstance(400, 410, 0, 1), 0, 0, false);
        CPhysicsFixture* boxFixture = CPhysicsFixture::Create();
        boxFixture->SetBoxShape(5.0f * kScale, 5.0f * kScale);
        boxFixture->def.density = 1.0f;
        for (int k = 0; k < kBoxes; ++k)
        {
            world->BindFixture(boxFixture, room_.CreateInstance(BoxX(k), BoxY(k), 0, 0), 0, 0,
                               false);
        }
        CPhysicsFixture::Delete(floor->id);
        CPhysicsFixture::Delete(boxFixture->id);
    }

    ~RunnerScene()
    {
        DeleteAllInstances();
        delete room_.physicsWorld;
        room_.physicsWorld = nullptr;
        Object_Free();
        g_runningRoom = nullptr;
    }

    CPhysicsWorld* world = nullptr;

private:
    // Code index 0 is the Collision handler, bound as the loader binds it; before the handler
    // record, so that the record has code.
    bench::BoundHandlers handlers_{&Collided};
    CGameRoom room_;
    CObjectEvent event_{0, 0};
};

// The same bodies in a bare library world with its own filter (everything collides).
class BareScene
{
public:
    BareScene() : world(b2Vec2(0.0f, 10.0f))
    {
        b2BodyDef floorDef;
        floorDef.position = b2Vec2(400.0f * kScale, 410.0f * kScale);
        b2PolygonShape floorShape;
        floorShape.SetAsBox(400.0f * kScale, 10.0f * kScale);
        world.CreateBody(&floorDef)->CreateFixture(&floorShape, 0.0f);
        b2PolygonShape boxShape;
        boxShape.SetAsBox(5.0f * kScale, 5.0f * kScale);
        for (int k = 0; k < kBoxes; ++k)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = b2Vec2(BoxX(k) * kScale, BoxY(k) * kScale);
            b2FixtureDef fixture;
            fixture.shape = &boxShape;
            fixture.density = 1.0f;
            fixture.friction = 0.2f;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
    }

    b2World world;
};

void BM_PhysicsFrameStep(benchmark::State& state)
{
    // Counted afresh in each run: the library runs the benchmark several times to calibrate it,
    // each time on a new scene.
    g_events = 0;
    RunnerScene scene;
    {
        // One frame of each must move the bodies alike before anything is timed.
        BareScene check;
        scene.world->Step(60, nullptr);
        check.world.Step(1.0f / 60.0f, 10, 10);
        const b2Vec2 a = scene.world->World()->GetBodyList()->GetPosition();
        const b2Vec2 b = check.world.GetBodyList()->GetPosition();
        if (a.x != b.x || a.y != b.y)
        {
            state.SkipWithError("the runner's frame and the bare step disagree");
            return;
        }
    }
    for (auto _ : state)
    {
        scene.world->Step(60, nullptr);
    }
    benchmark::DoNotOptimize(g_events);
    state.SetItemsProcessed(state.iterations() * kBoxes);
    state.counters["events_per_frame"] =
        static_cast<double>(g_events) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_PhysicsFrameStep)->Unit(benchmark::kMicrosecond);

void BM_BareLibraryStep(benchmark::State& state)
{
    BareScene scene;
    scene.world.Step(1.0f / 60.0f, 10, 10);
    for (auto _ : state)
    {
        scene.world.Step(1.0f / 60.0f, 10, 10);
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_BareLibraryStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
