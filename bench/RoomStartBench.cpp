// Room start of a layered room with 10,000 placed instances on 20 instance layers, and of ones with
// 80,000 and 160,000, started in turn, each followed by one step of the layer upkeep: the template
// copy (instances created in creation order, entered in the id map, the active list and the
// collision tree), the layer copy and the binding of each instance to its layer. The rooms come
// from a ROOM chunk written by wadgen and read by the runner's reader. Each start begins with the
// caches swept, so that no start finds what the room before it left there. The reference copies
// the same instance and layer records into plain vectors; the containers reference does the
// start's work (an element per placed instance on its layer, the instance made and entered in
// two object lists, the id map and its element, then looked up again for its creation) through
// the standard library's containers, for the growth from 10,000 to 80,000 instances of that work
// on the machine: past the caches (about 1 KB a room instance) every start costs more an
// instance, and what linear means is that it costs no more again from 80,000 to 160,000.
//
// Room end of the same room with 10,000 to 80,000 instances: every instance leaves its layer,
// the id map, the active list and its object type's lists, and is deleted. The instances sit in
// the active list by layer depth, not in creation order, so a removal that searched the object's
// list from its head would cost the square of the count. The work per instance is the same at
// every size; the time per instance grows once the room's instances and maps no longer fit the
// cache (between 10,000 and 20,000 here) and holds from there on. The reference frees as many
// blocks of an instance's size.
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomChunk.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/GameData.h"
#include "Files/Run/GameHeader.h"
#include "Platform/MemoryManager.h"
#include "wadgen/ChunkRoom.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{

using namespace runner;

constexpr int kInstances = 10000;
constexpr int kLayers = 20;

// The rooms' templates in the room table, read from a ROOM chunk: one room per count given, each
// with that many instances.
class World
{
public:
    explicit World(std::initializer_list<int> counts = {kInstances})
    {
        MemoryManager::EnablePools();
        g_version2 = true;
        Object_Init();
        Object_Create(0);
        ObjectLists_Build();
        RoomLayers_InitPools();
        std::vector<std::optional<wadgen::Room>> rooms;
        int32_t nextId = kFirstInstanceId;
        for (const int instances : counts)
        {
            wadgen::Room& room = rooms.emplace_back().emplace();
            room.name = "room_big" + std::to_string(rooms.size() - 1);
            room.width = room.height = 4096;
            for (int l = 0; l < kLayers; ++l)
            {
                wadgen::RoomLayer layer;
                layer.name = "Layer" + std::to_string(l);
                layer.id = l + 1;
                layer.depth = l * 100;
                layer.hspeed = 1.0f;
                room.layers.push_back(layer);
            }
            for (int i = 0; i < instances; ++i)
            {
                wadgen::RoomInstance instance;
                instance.x = (i * 37) % 4096;
                instance.y = (i * 53) % 4096;
                instance.id = nextId++;
                room.instances.push_back(instance);
                room.layers[static_cast<size_t>(i % kLayers)].instanceIds.push_back(instance.id);
            }
        }
        wadgen::DataFile file;
        wadgen::addRoomChunk(file, rooms, 17);
        wadgen::Built built = file.build();
        uint32_t length = 0;
        for (int i = 0; built.ok() && i < 4; ++i)
        {
            length |= static_cast<uint32_t>(built.bytes[12 + i]) << (8 * i);
        }
        bytes_ = std::move(built.bytes);
        auto read = ReadRoomChunk(bytes_, 16, length, 17);
        if (!built.ok() || !read)
        {
            std::fprintf(stderr, "bench: the room chunk did not load\n");
            std::abort();
        }
        Room_Load(Room_Table(), std::move(*read));
    }
    ~World()
    {
        Room_FreeAll();
        DeleteAllInstances();
        Room_Init(Room_Table());
        ObjectLists_Free();
        Object_Free();
        g_version2 = false;
    }

    LoaderState state;

private:
    wadgen::Bytes bytes_;
};

int32_t CountBound(const CGameRoom& room)
{
    int32_t n = 0;
    for (const CRoomLayer* layer = room.layers.first; layer != nullptr; layer = layer->next)
    {
        n += layer->elementCount;
    }
    return n;
}

// Writes a buffer twice the size of the caches of this class of machine (32 MB), so that none of
// the room's memory is left in them.
void SweepCaches()
{
    static std::vector<uint64_t> sweep((64u << 20) / sizeof(uint64_t));
    for (size_t i = 0; i < sweep.size(); i += 64 / sizeof(uint64_t))
    {
        sweep[i] += i;
    }
    benchmark::DoNotOptimize(sweep.data());
}

// One room start with the layer upkeep, the caches swept first; seconds.
double TimedStart(int32_t room)
{
    SweepCaches();
    const auto start = std::chrono::steady_clock::now();
    StartRoom(room, false);
    g_runningRoom->UpdateLayers();
    benchmark::DoNotOptimize(g_runningRoom->layers.first);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EndRoom(false);
    return seconds;
}

bool StartsWhole(int32_t room, int instances)
{
    StartRoom(room, false);
    g_runningRoom->UpdateLayers();
    const bool whole = g_runningRoom != nullptr && CountBound(*g_runningRoom) == instances &&
                       g_runningRoom->layers.count == kLayers &&
                       g_runningRoom->layers.first->x == 1.0f;
    EndRoom(false);
    return whole;
}

constexpr int kLarge = 80000;
constexpr int kLargest = 160000;

// Rooms of 10,000, 80,000 and 160,000 instances started in turn; each one's figure is its fastest
// start. Counters: us_per_instance_10k, _80k and _160k, per_instance_80k_over_10k and
// per_instance_160k_over_80k (1 when the start is linear in the count).
void BM_RoomStart(benchmark::State& state)
{
    World world({kInstances, kLarge, kLargest});
    if (!StartsWhole(0, kInstances) || !StartsWhole(1, kLarge) || !StartsWhole(2, kLargest))
    {
        state.SkipWithError("the room did not start with every instance on its layer");
        return;
    }
    double small = 1e9;
    double large = 1e9;
    double largest = 1e9;
    for (auto _ : state)
    {
        small = std::min(small, TimedStart(0) / kInstances);
        large = std::min(large, TimedStart(1) / kLarge);
        largest = std::min(largest, TimedStart(2) / kLargest);
    }
    state.counters["us_per_instance_10k"] = small * 1e6;
    state.counters["us_per_instance_80k"] = large * 1e6;
    state.counters["us_per_instance_160k"] = largest * 1e6;
    state.counters["per_instance_80k_over_10k"] = large / small;
    state.counters["per_instance_160k_over_80k"] = largest / large;
}
BENCHMARK(BM_RoomStart)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same records copied into plain vectors: every placed instance's entry and every layer
// with its instance ids.
void BM_RoomStartReference(benchmark::State& state)
{
    World world;
    const CGameRoom* templ = Room_Get(0);
    const RoomInstanceEntries& entries = templ->InstanceEntries();
    struct LayerCopy
    {
        int32_t id;
        int32_t depth;
        std::vector<int32_t> instanceIds;
    };
    for (auto _ : state)
    {
        std::vector<RoomInstanceEntry> instances(entries.begin(), entries.end());
        std::vector<LayerCopy> layers;
        for (const CRoomLayer* layer = templ->layers.first; layer != nullptr; layer = layer->next)
        {
            LayerCopy copy{layer->id, layer->depth, {}};
            for (const CLayerElement* e = layer->firstElement; e != nullptr; e = e->next)
            {
                copy.instanceIds.push_back(
                    static_cast<const CLayerInstanceElement*>(e)->instanceId);
            }
            layers.push_back(std::move(copy));
        }
        benchmark::DoNotOptimize(instances.data());
        benchmark::DoNotOptimize(layers.data());
    }
}
BENCHMARK(BM_RoomStartReference)->Unit(benchmark::kMillisecond);

// The containers reference's records: an instance of the runner's instance size, its element.
struct PlainInstance
{
    uint32_t flags = 0;
    int32_t id = 0;
    unsigned char rest[sizeof(CInstance) - 8] = {};
};
struct PlainElement
{
    int32_t id = 0;
    int32_t instanceId = 0;
    PlainInstance* instance = nullptr;
    PlainElement* next = nullptr;
};

// One start of the work through the standard containers, the caches swept first; seconds.
double ContainersStart(int instances)
{
    SweepCaches();
    const auto start = std::chrono::steady_clock::now();
    const auto n = static_cast<size_t>(instances);
    std::vector<PlainElement*> layers(kLayers, nullptr);
    std::unordered_map<int32_t, PlainElement*> elementIds(n);
    std::unordered_map<int32_t, PlainElement*> instanceElements(n);
    std::unordered_map<int32_t, PlainInstance*> ids(n);
    std::unordered_set<PlainInstance*> exactType(n);
    std::unordered_set<PlainInstance*> withDescendants(n);
    std::vector<int32_t> made;
    made.reserve(n);
    for (int l = 0; l < kLayers; ++l)
    {
        for (int i = l; i < instances; i += kLayers)
        {
            auto* element = new PlainElement{i, i, nullptr, layers[static_cast<size_t>(l)]};
            layers[static_cast<size_t>(l)] = element;
            elementIds.emplace(i, element);
            instanceElements.emplace(i, element);
        }
    }
    for (int i = 0; i < instances; ++i)
    {
        auto* instance = new PlainInstance{};
        instance->id = i;
        exactType.insert(instance);
        withDescendants.insert(instance);
        instanceElements.find(i)->second->instance = instance;
        ids.emplace(i, instance);
        made.push_back(i);
    }
    for (const int32_t id : made)
    {
        ids.find(id)->second->flags |= 4;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& [id, element] : elementIds)
    {
        delete element;
    }
    for (const auto& [id, instance] : ids)
    {
        delete instance;
    }
    return seconds;
}

void BM_RoomStartContainersReference(benchmark::State& state)
{
    double small = 1e9;
    double large = 1e9;
    for (auto _ : state)
    {
        small = std::min(small, ContainersStart(kInstances) / kInstances);
        large = std::min(large, ContainersStart(kLarge) / kLarge);
    }
    state.counters["us_per_instance_10k"] = small * 1e6;
    state.counters["us_per_instance_80k"] = large * 1e6;
    state.counters["per_instance_80k_over_10k"] = large / small;
}
BENCHMARK(BM_RoomStartContainersReference)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_RoomEnd(benchmark::State& state)
{
    const int instances = static_cast<int>(state.range(0));
    World world({instances});
    StartRoom(0, false);
    if (g_runningRoom == nullptr || g_runningRoom->active.count != instances)
    {
        state.SkipWithError("the room did not start with every instance");
        return;
    }
    EndRoom(false);
    if (FindGameObject(0)->instances.Count() != 0)
    {
        state.SkipWithError("the room end left instances in their object's list");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        StartRoom(0, false);
        state.ResumeTiming();
        EndRoom(false);
    }
    state.SetItemsProcessed(state.iterations() * instances);
}
BENCHMARK(BM_RoomEnd)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond);

void BM_RoomEndReference(benchmark::State& state)
{
    const auto instances = static_cast<size_t>(state.range(0));
    std::vector<void*> blocks(instances);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (void*& block : blocks)
        {
            block = ::operator new(sizeof(CInstance));
        }
        state.ResumeTiming();
        for (void* block : blocks)
        {
            ::operator delete(block);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(instances));
}
BENCHMARK(BM_RoomEndReference)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
