#include "Entry/ProgramEntry.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CWeakRef.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GCState.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"
#include "Platform/MemoryManager.h"
#include "Support/ProcessMemory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <new>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace gc_test
{

using namespace runner;

namespace
{

constexpr int32_t kAttributes = kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable;

VKObjectBase* NewStruct()
{
    return AllocateObject(0, kKindUnset, kObjectKindStruct, false);
}

// True while a struct is still registered. Safe after a collection: freed structs are recycled,
// not deleted.
bool IsAlive(const VKObjectBase* object)
{
    return object->objectTableIndex >= 0 && GCGetTableObject(object->objectTableIndex) == object;
}

void Link(VKObjectBase* owner, const char* name, VKObjectBase* child)
{
    owner->AddPropertyObject(name, child, kAttributes);
}

CWeakRef* NewWeakRef(VKObjectBase* target)
{
    auto* ref = new CWeakRef();
    ref->SetTarget(target);
    target->AddWeakRef(ref);
    return ref;
}

// Runs the automatic collection, one slice per call, until the collection in progress ends.
void FinishCollection()
{
    for (int i = 0; i < 1000000 && GCIsCollecting(); ++i)
    {
        GCCollect(-1);
    }
}

// Each test runs with a global object and root container of its own (generation 4, the global in
// generation 4's remembered set, as the data file's load leaves them). Objects left in the table
// by earlier tests of the process are pinned, so that no collection here frees what they hold.
class Collector : public testing::Test
{
protected:
    void SetUp() override
    {
        GCStopThread();
        GCReset();
        GCEnable(true);
        GCSetTargetFrameTime(100);
        GCSetThreadWanted(true);
        GCSetHeadless(false);
        // Dispose methods are called through the object protocol.
        ObjectProtocol_FillCodeServices();
        savedGlobal_ = g_globalObject;
        savedContainer_ = g_gcRootContainer;
        savedMainLoop_ = g_mainLoopRunning;

        g_gcObjectState.allocGeneration = 4;
        global_ = NewStruct();
        CreateRootContainer(global_);
        g_gcObjectState.allocGeneration = 0;
        GCAddToRememberedSet(4, global_);
        g_globalObject = global_;
        for (int i = 0; i < GCGetTableCapacity(); ++i)
        {
            VKObjectBase* object = GCGetTableObject(i);
            if (object != nullptr && object != global_ && object != g_gcRootContainer)
            {
                AddGCRoot(object);
            }
        }
        startCount_ = GCGetLiveCount();
    }

    void TearDown() override
    {
        GCStopThread();
        GCSetTargetFrameTime(100);
        GCEnable(true);
        g_globalObject = savedGlobal_;
        g_gcRootContainer = savedContainer_;
        g_mainLoopRunning = savedMainLoop_;
    }

    // A pinned struct holding a chain of count structs: slow enough to mark that a slice of a
    // small budget ends before the chain is done.
    VKObjectBase* PinnedChain(int count)
    {
        VKObjectBase* root = NewStruct();
        AddGCRoot(root);
        VKObjectBase* at = root;
        for (int i = 0; i < count; ++i)
        {
            VKObjectBase* next = NewStruct();
            Link(at, "gcTestNext", next);
            at = next;
        }
        return root;
    }

    VKObjectBase* global_ = nullptr;
    int startCount_ = 0;

private:
    VKObjectBase* savedGlobal_ = nullptr;
    GCObjectContainer* savedContainer_ = nullptr;
    bool savedMainLoop_ = false;
};

// ---- Incremental collection ------------------------------------------------------------------

TEST_F(Collector, AnObjectMadeDuringACollectionSurvivesItAndOldGarbageDoesNot)
{
    PinnedChain(20000);
    VKObjectBase* garbage = NewStruct();
    GCSetTargetFrameTime(0);
    GCCollect(-1);
    ASSERT_TRUE(GCIsCollecting()) << "the first slice should end before marking is done";

    VKObjectBase* born = NewStruct();  // unreachable, but born while the collection runs
    FinishCollection();
    EXPECT_TRUE(IsAlive(born));
    EXPECT_FALSE(IsAlive(garbage));

    // The next collection finds it unreachable.
    GCCollect(0);
    EXPECT_FALSE(IsAlive(born));
}

TEST_F(Collector, StoringIntoAnObjectAlreadyMarkedKeepsTheStoredObject)
{
    VKObjectBase* root = PinnedChain(20000);
    VKObjectBase* stored = NewStruct();
    VKObjectBase* storedChild = NewStruct();
    Link(stored, "gcTestChild", storedChild);
    VKObjectBase* dropped = NewStruct();
    GCSetTargetFrameTime(0);
    GCCollect(-1);
    while (GCIsCollecting() && root->lastMark != g_gcObjectState.collectionNumber)
    {
        GCCollect(-1);
    }
    ASSERT_TRUE(GCIsCollecting()) << "the chain behind the root is not marked yet";

    Link(root, "gcTestLate", stored);
    FinishCollection();
    EXPECT_TRUE(IsAlive(stored));
    EXPECT_TRUE(IsAlive(storedChild));
    EXPECT_FALSE(IsAlive(dropped));
}

TEST_F(Collector, AForcedCollectionReplacesOneInProgressAndRunsInOneGo)
{
    PinnedChain(20000);
    VKObjectBase* garbage = NewStruct();
    GCSetTargetFrameTime(0);
    GCCollect(-1);
    ASSERT_TRUE(GCIsCollecting());
    GCRequestCollection();
    GCCollect(-1);
    EXPECT_FALSE(GCIsCollecting());
    EXPECT_FALSE(IsAlive(garbage));
    EXPECT_EQ(GCGetStats().generationCollected, 3.0);
}

TEST_F(Collector, AutomaticCollectionOffLeavesOnlyRequestsAndExplicitGenerations)
{
    GCEnable(false);
    VKObjectBase* garbage = NewStruct();
    const double step = GCGetStats().frame;
    GCCollect(-1);
    EXPECT_TRUE(IsAlive(garbage));
    EXPECT_EQ(GCGetStats().frame, step);

    GCCollect(0);
    EXPECT_FALSE(IsAlive(garbage));

    VKObjectBase* second = NewStruct();
    GCRequestCollection();
    GCCollect(-1);
    EXPECT_FALSE(IsAlive(second));
}

// ---- Generations and the barrier -----------------------------------------------------------

TEST_F(Collector, TheBarrierRemembersAnOldToYoungStore)
{
    g_gcObjectState.allocGeneration = 2;
    VKObjectBase* old = NewStruct();  // unreachable, but not collected by young collections
    g_gcObjectState.allocGeneration = 0;
    VKObjectBase* young = NewStruct();
    VKObjectBase* youngChild = NewStruct();
    Link(young, "gcTestChild", youngChild);
    Link(old, "gcTestYoung", young);
    VKObjectBase* unrelated = NewStruct();

    for (int generation : {0, 1})
    {
        SCOPED_TRACE(generation);
        GCCollect(generation);
        EXPECT_TRUE(IsAlive(old));
        EXPECT_TRUE(IsAlive(young));
        EXPECT_TRUE(IsAlive(youngChild));
        EXPECT_FALSE(IsAlive(unrelated));
    }

    // A collection that covers the old object finds all three unreachable.
    GCCollect(2);
    EXPECT_FALSE(IsAlive(old));
    EXPECT_FALSE(IsAlive(young));
    EXPECT_FALSE(IsAlive(youngChild));
}

// A value copied into an old object tells the barrier of the young object or array it refers to.
TEST_F(Collector, AValueCopiedIntoAnOldObjectKeepsItsYoungReferenceAlive)
{
    for (const bool viaArray : {false, true})
    {
        SCOPED_TRACE(viaArray ? "array value" : "object value");
        g_gcObjectState.allocGeneration = 2;
        VKObjectBase* old = NewStruct();  // unreachable, but not collected by young collections
        g_gcObjectState.allocGeneration = 0;
        // The struct that lives only as long as the stored reference keeps it.
        VKObjectBase* young = NewStruct();
        RValue value{};
        if (viaArray)
        {
            RefDynamicArrayOfRValue* array = CreateArrayObject();
            array->Grow(1);
            RValue youngValue{};
            youngValue.obj = young;
            youngValue.kind = kKindObject;
            BarrierOwnerScope owner(array);
            AssignValue(array->ElementAt(0), &youngValue);
            value.arr = array;
            value.kind = kKindArray;
        }
        else
        {
            value.obj = young;
            value.kind = kKindObject;
        }
        old->AddPropertyValue("gcTestHeld", &value, kAttributes);
        FreeValue(&value);
        VKObjectBase* unrelated = NewStruct();

        GCCollect(0);
        GCCollect(1);
        EXPECT_TRUE(IsAlive(young));
        EXPECT_FALSE(IsAlive(unrelated));
        GCCollect(2);
        EXPECT_FALSE(IsAlive(old));
        EXPECT_FALSE(IsAlive(young));
    }
}

TEST_F(Collector, PinnedObjectsSurviveEveryGenerationAndArePromoted)
{
    VKObjectBase* pinned = NewStruct();
    AddGCRoot(pinned);
    VKObjectBase* held = NewStruct();
    Link(pinned, "gcTestHeld", held);
    for (int generation : {0, 1, 2, 3, 4})
    {
        SCOPED_TRACE(generation);
        GCCollect(generation);
        ASSERT_TRUE(IsAlive(pinned));
        ASSERT_TRUE(IsAlive(held));
    }
    // Collections of generations 2, 3 and 4 promote survivors below c - 1: 0 -> 1 -> 2 -> 3.
    EXPECT_EQ(pinned->generation, 3);
    EXPECT_EQ(held->generation, 3);

    RemoveGCRoot(pinned);
    GCCollectAll();
    EXPECT_FALSE(IsAlive(pinned));
    EXPECT_FALSE(IsAlive(held));
}

TEST_F(Collector, CompactionMovesSurvivorsDownAndKeepsTheirIndicesTrue)
{
    std::vector<VKObjectBase*> kept;
    for (int i = 0; i < 300; ++i)
    {
        VKObjectBase* object = NewStruct();
        if (i % 3 == 0)
        {
            AddGCRoot(object);
            kept.push_back(object);
        }
    }
    GCCollect(2);
    for (VKObjectBase* object : kept)
    {
        ASSERT_TRUE(IsAlive(object));
    }
    // Survivors were moved down into the entries the garbage left: no hole is left among them.
    int lowest = INT32_MAX;
    int highest = -1;
    for (VKObjectBase* object : kept)
    {
        lowest = std::min(lowest, object->objectTableIndex);
        highest = std::max(highest, object->objectTableIndex);
    }
    for (int i = lowest; i <= highest; ++i)
    {
        EXPECT_NE(GCGetTableObject(i), nullptr) << "hole at " << i;
    }
}

// ---- Dispose, weak references ----------------------------------------------------------------

int g_disposeCalls = 0;
VKObjectBase* g_disposedSelf = nullptr;
VKObjectBase* g_reviveInto = nullptr;

void CountDispose(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    ++g_disposeCalls;
    g_disposedSelf = self;
    if (g_reviveInto != nullptr)
    {
        Link(g_reviveInto, "gcTestRevived", self);
    }
}

TEST_F(Collector, DisposeRunsOnceAndTheObjectIsFreedByTheNextCollection)
{
    g_mainLoopRunning = true;
    for (bool revive : {false, true})
    {
        SCOPED_TRACE(revive ? "revived" : "not revived");
        g_disposeCalls = 0;
        g_disposedSelf = nullptr;
        g_reviveInto = nullptr;
        VKObjectBase* holder = NewStruct();
        AddGCRoot(holder);
        if (revive)
        {
            g_reviveInto = holder;
        }
        VKObjectBase* object = NewStruct();
        Link(object, "@@Dispose@@", CreateFunctionObject(CountDispose, 0, false));

        GCCollect(0);
        EXPECT_EQ(g_disposeCalls, 1);
        EXPECT_EQ(g_disposedSelf, object);
        EXPECT_TRUE(IsAlive(object)) << "nothing is freed by the collection that disposes";
        EXPECT_NE(object->flags & kObjectFlagDisposed, 0u);

        GCCollect(0);
        EXPECT_EQ(g_disposeCalls, 1);
        EXPECT_EQ(IsAlive(object), revive);
        if (revive)
        {
            // Reachable again: marked normally, so it loses the disposed flag.
            EXPECT_EQ(object->flags & kObjectFlagDisposed, 0u);
        }
        g_reviveInto = nullptr;
        RemoveGCRoot(holder);
    }
}

TEST_F(Collector, NoDisposeRunsOutsideTheMainLoop)
{
    g_mainLoopRunning = false;
    g_disposeCalls = 0;
    VKObjectBase* object = NewStruct();
    Link(object, "@@Dispose@@", CreateFunctionObject(CountDispose, 0, false));
    GCCollect(0);
    EXPECT_EQ(g_disposeCalls, 0);
    EXPECT_FALSE(IsAlive(object));
}

TEST_F(Collector, AWeakReferenceReadsUndefinedOnceItsTargetIsCollected)
{
    for (bool thread : {false, true})
    {
        SCOPED_TRACE(thread ? "thread" : "main thread");
        if (thread)
        {
            GCStartThread();
            ASSERT_TRUE(GCThreadRunning());
        }
        VKObjectBase* kept = NewStruct();
        AddGCRoot(kept);
        VKObjectBase* dropped = NewStruct();
        CWeakRef* toKept = NewWeakRef(kept);
        CWeakRef* toDropped = NewWeakRef(dropped);
        AddGCRoot(toKept);
        AddGCRoot(toDropped);

        GCCollect(0);
        EXPECT_EQ(toKept->target, kept);
        EXPECT_EQ(toDropped->target, nullptr);
        RValue out{};
        SetUndefined(&out);
        CWeakRef::GetRef(toDropped, nullptr, &out, 0, nullptr);
        EXPECT_EQ(GetValueKind(&out), kKindUndefined);
        CWeakRef::GetRef(toKept, nullptr, &out, 0, nullptr);
        ASSERT_EQ(GetValueKind(&out), kKindObject);
        EXPECT_EQ(out.obj, kept);

        for (VKObjectBase* object :
             {kept, static_cast<VKObjectBase*>(toKept), static_cast<VKObjectBase*>(toDropped)})
        {
            RemoveGCRoot(object);
        }
        GCCollectAll();
        GCStopThread();
    }
}

TEST_F(Collector, ARecycledStructStartsAsCleanAsANewOne)
{
    // Dead structs that had a class, a prototype and protocol hooks go back on the free list
    // (through the collector's thread or the main thread); the structs made next reuse them.
    for (bool thread : {false, true})
    {
        SCOPED_TRACE(thread ? "thread" : "main thread");
        if (thread)
        {
            GCStartThread();
            ASSERT_TRUE(GCThreadRunning());
        }
        VKObjectBase* prototype = NewStruct();
        AddGCRoot(prototype);
        constexpr int kCount = 300;
        for (int i = 0; i < kCount; ++i)
        {
            VKObjectBase* dead = NewStruct();
            dead->className = "VKKFLException";
            dead->prototype = prototype;
            dead->getOwnProperty = JS_ArgumentsGetOwnProperty;
            dead->deleteProperty = JS_DefaultDeleteProperty;
            dead->defineOwnProperty = JS_DefaultDefineOwnProperty;
            dead->flags &= ~kObjectFlagExtensible;
        }
        GCCollectAll();
        GCCollectAll();
        int dirty = 0;
        std::vector<VKObjectBase*> made;
        for (int i = 0; i < kCount; ++i)
        {
            VKObjectBase* object = NewStruct();
            AddGCRoot(object);
            made.push_back(object);
            dirty += object->className != nullptr || object->prototype != nullptr ||
                     object->getOwnProperty != nullptr || object->deleteProperty != nullptr ||
                     object->defineOwnProperty != nullptr ||
                     (object->flags & kObjectFlagExtensible) == 0;
        }
        EXPECT_EQ(dirty, 0) << "of " << kCount << " new structs";
        for (VKObjectBase* object : made)
        {
            RemoveGCRoot(object);
        }
        RemoveGCRoot(prototype);
        GCCollectAll();
        GCStopThread();
    }
}

// ---- A random graph ------------------------------------------------------------------------

// A mirror of the script graph: each node's four edges and the node an array of it holds.
struct Node
{
    VKObjectBase* object = nullptr;
    int edges[4] = {-1, -1, -1, -1};
    int arrayChild = -1;
};

class RandomGraph
{
public:
    explicit RandomGraph(uint32_t seed) : random_(seed) {}

    // A new node: a struct, sometimes with an array holding strings and a new child node, and
    // sometimes a weak reference to a random node.
    int AddNode(int weakTarget = -1)
    {
        Node node;
        node.object = NewStruct();
        nodes_.push_back(node);
        const int index = static_cast<int>(nodes_.size()) - 1;
        if (Chance(4))
        {
            const int child = AddNode();
            nodes_[static_cast<size_t>(index)].arrayChild = child;
            RefDynamicArrayOfRValue* array = CreateArrayObject();
            array->Grow(3);
            {
                BarrierOwnerScope owner(array);
                SetStringValue(array->ElementAt(0), "gc test text");
                RValue childValue{};
                childValue.obj = nodes_[static_cast<size_t>(child)].object;
                childValue.kind = kKindObject;
                AssignValue(array->ElementAt(1), &childValue);
                SetStringValue(array->ElementAt(2), std::to_string(index).c_str());
            }
            RValue arrayValue{};
            arrayValue.arr = array;
            arrayValue.kind = kKindArray;
            nodes_[static_cast<size_t>(index)].object->AddPropertyValue("gcTestArray", &arrayValue,
                                                                        kAttributes);
            FreeValue(&arrayValue);
        }
        if (weakTarget >= 0 && Chance(8))
        {
            NewWeakRef(nodes_[static_cast<size_t>(weakTarget)].object);
        }
        if (Chance(16))
        {
            nodes_[static_cast<size_t>(index)].object->AddPropertyString("gcTestName", "node",
                                                                         kAttributes);
        }
        return index;
    }

    // Points edge k of node from at node to (-1: clears it), through the object protocol's store.
    void SetEdge(int from, int k, int to)
    {
        static const char* const kNames[] = {"gcTestE0", "gcTestE1", "gcTestE2", "gcTestE3"};
        Node& node = nodes_[static_cast<size_t>(from)];
        node.edges[k] = to;
        if (to < 0)
        {
            node.object->AddPropertyReal(kNames[k], 0.0, kAttributes);
        }
        else
        {
            Link(node.object, kNames[k], nodes_[static_cast<size_t>(to)].object);
        }
    }

    // The nodes reachable from node 0 in the mirror.
    std::vector<int> Reachable() const
    {
        std::vector<char> seen(nodes_.size(), 0);
        std::vector<int> stack{0};
        std::vector<int> found;
        seen[0] = 1;
        while (!stack.empty())
        {
            const int at = stack.back();
            stack.pop_back();
            found.push_back(at);
            const Node& node = nodes_[static_cast<size_t>(at)];
            for (int next :
                 {node.edges[0], node.edges[1], node.edges[2], node.edges[3], node.arrayChild})
            {
                if (next >= 0 && seen[static_cast<size_t>(next)] == 0)
                {
                    seen[static_cast<size_t>(next)] = 1;
                    stack.push_back(next);
                }
            }
        }
        return found;
    }

    // Random stores among reachable nodes, with new nodes linked in or dropped at once.
    void Mutate(int stores)
    {
        const std::vector<int> reachable = Reachable();
        for (int i = 0; i < stores; ++i)
        {
            const int from = reachable[Pick(reachable.size())];
            const int other = reachable[Pick(reachable.size())];
            int to = Chance(3) ? AddNode(other) : other;
            if (Chance(5))
            {
                to = -1;
            }
            SetEdge(from, static_cast<int>(Pick(4)), to);
            if (Chance(4))
            {
                AddNode(other);  // garbage from birth
            }
        }
    }

    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    bool Chance(int oneIn) { return Pick(static_cast<size_t>(oneIn)) == 0; }
    Node& At(int i) { return nodes_[static_cast<size_t>(i)]; }
    int Count() const { return static_cast<int>(nodes_.size()); }

private:
    std::mt19937 random_;
    std::vector<Node> nodes_;
};

TEST_F(Collector, ARandomGraphWithCyclesIsKeptWhileReachableAndThenFullyReclaimed)
{
    for (bool thread : {false, true})
    {
        SCOPED_TRACE(thread ? "thread" : "main thread");
        if (thread)
        {
            GCStartThread();
        }
        const int startCount = GCGetLiveCount();
        RandomGraph graph(thread ? 7u : 3u);
        graph.AddNode();
        AddGCRoot(graph.At(0).object);
        for (int i = 0; i < 3000; ++i)
        {
            graph.AddNode(static_cast<int>(graph.Pick(static_cast<size_t>(graph.Count()))));
        }
        for (int i = 0; i < 6000; ++i)
        {
            const int from = static_cast<int>(graph.Pick(static_cast<size_t>(graph.Count())));
            const int to = static_cast<int>(graph.Pick(static_cast<size_t>(graph.Count())));
            graph.SetEdge(from, static_cast<int>(graph.Pick(4)), to);
        }

        // Small slices with stores between them; after every finished collection each reachable
        // node is still there. A slice is bounded by time, so a busy machine needs more of them
        // for the twelve collections: the bound on slices only stops a collector that never ends.
        GCSetTargetFrameTime(0);
        int finished = 0;
        for (int step = 0; step < 40000 && finished < 12; ++step)
        {
            GCCollect(-1);
            if (!GCIsCollecting())
            {
                ++finished;
                for (int n : graph.Reachable())
                {
                    ASSERT_TRUE(IsAlive(graph.At(n).object)) << "node " << n;
                }
                if (finished % 4 == 0)
                {
                    GCCollect(static_cast<int>(graph.Pick(5)));
                }
            }
            graph.Mutate(20);
        }
        EXPECT_GE(finished, 12);

        RemoveGCRoot(graph.At(0).object);
        GCCollectAll();
        GCCollectAll();  // objects that only the last sweep released from weak references
        EXPECT_EQ(GCGetLiveCount(), startCount);
        GCStopThread();
    }
    EXPECT_EQ(GCGetLiveCount(), startCount_);
}

// ---- Built-ins -------------------------------------------------------------------------------

RValue CallGCBuiltin(const char* name, const RValue* arg = nullptr)
{
    int id = -1;
    EXPECT_TRUE(FindFunctionId(name, &id)) << name;
    RValue result{};
    SetUndefined(&result);
    RValue copy = arg != nullptr ? *arg : RValue{};
    RValue* args[] = {&copy};
    CallBuiltinByIndex(nullptr, nullptr, &result, arg != nullptr ? 1 : 0, id, args);
    return result;
}

RValue RealValue(double d)
{
    RValue v{};
    v.real = d;
    v.kind = kKindReal;
    return v;
}

RValue* NothingToDo(VKObjectBase*, VKObjectBase*, RValue* result, int, RValue**)
{
    return result;
}

TEST_F(Collector, AMethodKeepsTheStructItIsBoundToButNotTheInstance)
{
    // An instance belongs to its room, which deletes it whatever still names it: a method bound
    // to one (kept here by a pinned holder) must not lead marking to it, since it may be gone
    // while the method waits on the mark stack. A struct is the collector's and stays.
    struct Case
    {
        const char* name;
        bool instance;
    };
    for (const Case c : {Case{"struct", false}, Case{"instance", true}})
    {
        SCOPED_TRACE(c.name);
        VKObjectBase* holder = NewStruct();
        AddGCRoot(holder);
        VKObjectBase* bound = NewStruct();
        // Bound as what it stands for, then a plain struct again so that the sweep may free it.
        bound->objectKind = c.instance ? kObjectKindInstance : kObjectKindStruct;
        RValue method{};
        MakeMethodValue(&method, NothingToDo, bound);
        bound->objectKind = kObjectKindStruct;
        holder->AddPropertyObject("gcTestMethod", method.obj, kAttributes);
        GCCollectAll();
        EXPECT_TRUE(IsAlive(method.obj));
        EXPECT_EQ(IsAlive(bound), !c.instance);
    }
}

TEST_F(Collector, AMethodKeepsItsStaticsAndThePrototypeOfWhatItConstructs)
{
    struct Case
    {
        const char* name;
        void (*hold)(CScriptRef* method, VKObjectBase* child);
        bool kept;
    };
    const Case cases[] = {
        {"nothing", [](CScriptRef*, VKObjectBase*) {}, false},
        {"static value",
         [](CScriptRef* method, VKObjectBase* child) {
             method->staticValue.obj = child;
             method->staticValue.kind = kKindObject;
         },
         true},
        {"constructed prototype",
         [](CScriptRef* method, VKObjectBase* child) { method->constructPrototype = child; }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VKObjectBase* holder = NewStruct();
        AddGCRoot(holder);
        CScriptRef* method = CreateFunctionObject(CountDispose, 0, false);
        Link(holder, "gcTestMethod", method);
        VKObjectBase* child = NewStruct();
        c.hold(method, child);
        GCCollectAll();
        EXPECT_TRUE(IsAlive(method));
        EXPECT_EQ(IsAlive(child), c.kept);
    }
}

TEST_F(Collector, TheGcBuiltinsSwitchRequestAndReport)
{
    FreeBuiltinFunctions();
    InitGCFunctions();

    const RValue off = RealValue(0.0);
    CallGCBuiltin("gc_enable", &off);
    EXPECT_EQ(CallGCBuiltin("gc_is_enabled").real, 0.0);
    const RValue on = RealValue(1.0);
    CallGCBuiltin("gc_enable", &on);
    EXPECT_EQ(CallGCBuiltin("gc_is_enabled").real, 1.0);

    const struct
    {
        double set;
        int64_t read;
    } budgets[] = {{250.0, 250}, {-5.0, 0}, {0.0, 0}};
    for (const auto& b : budgets)
    {
        SCOPED_TRACE(b.set);
        const RValue value = RealValue(b.set);
        CallGCBuiltin("gc_target_frame_time", &value);
        const RValue read = CallGCBuiltin("gc_get_target_frame_time");
        ASSERT_EQ(GetValueKind(&read), kKindInt64);
        EXPECT_EQ(read.i64, b.read);
    }

    // gc_collect: a forced collection of generation 3 at the next step, in one go.
    PinnedChain(5000);
    VKObjectBase* garbage = NewStruct();
    CallGCBuiltin("gc_collect");
    EXPECT_TRUE(IsAlive(garbage));
    GCCollect(-1);
    EXPECT_FALSE(GCIsCollecting());
    EXPECT_FALSE(IsAlive(garbage));

    RValue stats = CallGCBuiltin("gc_get_stats");
    ASSERT_EQ(GetValueKind(&stats), kKindObject);
    VKObjectBase* object = stats.obj;
    EXPECT_EQ(object->FindPropertyByName("generation_collected")->real, 3.0);
    EXPECT_EQ(object->FindPropertyByName("num_generations")->real, 5.0);
    EXPECT_GE(object->FindPropertyByName("objects_touched")->real, 5000.0);
    EXPECT_GE(object->FindPropertyByName("objects_collected")->real, 1.0);
    for (const char* name : {"traversal_time", "collection_time", "gc_frame"})
    {
        SCOPED_TRACE(name);
        const RValue* value = object->FindPropertyByName(name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(GetValueKind(value), kKindReal);
    }
    const RValue* counts = object->FindPropertyByName("num_objects_in_generation");
    ASSERT_EQ(GetValueKind(counts), kKindArray);
    ASSERT_EQ(counts->arr->Length(), 5);
    double total = 0;
    for (int g = 0; g < 5; ++g)
    {
        total += counts->arr->ElementAt(g)->real;
    }
    // Counted before the struct and its array were made.
    EXPECT_EQ(total + 2, GCGetLiveCount());

    // Outside a step that finished a collection, the per-collection counts read 0.
    GCEnable(false);
    GCCollect(-1);
    const GCStats idle = GCGetStats();
    EXPECT_EQ(idle.objectsTouched, 0.0);
    EXPECT_EQ(idle.objectsCollected, 0.0);
    FreeBuiltinFunctions();
}

}  // namespace

}  // namespace gc_test

namespace gc_test
{

// The collector's thread frees a dead array whose queue of releases it cannot grow: the thread
// says why on standard error and leaves the array whole, the main thread frees it as it takes the
// batch back (here with the memory back), and the thread frees the next batch. Run in a child
// process whose address space is limited while the thread works on the array.
TEST_F(Collector, AnArrayTheThreadHasNoMemoryToReleaseIsFreedByTheMainThreadAndTheThreadGoesOn)
{
#if defined(RUNNER_SANITIZE)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    constexpr int kElements = 4 << 20;  // 64 MB of values; their queue takes as much again
    std::FILE* said = std::tmpfile();
    ASSERT_NE(said, nullptr);
    const int fd = fileno(said);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        ::dup2(fd, 2);
        // Nothing may go back into the test framework from the child.
        const auto run = [&] {
            GCStartThread();
            gc::CollectorState& s = gc::State();
            RefDynamicArrayOfRValue* array = CreateArrayObject();
            array->Grow(kElements);
            RValue text{};
            SetStringValue(&text, "gc test text");
            for (int i = 0; i < kElements; ++i)
            {
                InitValueCopy(array->ElementAt(i), &text);
            }
            const auto waitForThread = [&s] {
                for (int i = 0; i < 100000 && gc::BatchPending(s); ++i)
                {
                    usleep(100);
                }
                return !gc::BatchPending(s);
            };
            rlimit unlimited{};
            getrlimit(RLIMIT_AS, &unlimited);
            if (!testmemory::LimitAddressSpace(rlim_t{16} << 20, true))
            {
                std::_Exit(2);
            }
            GCCollect(0);
            const bool answered = waitForThread();
            const bool leftWhole =
                s.handed == 1 && s.batchFreed == 0 && text.str->refCount == kElements + 1;
            setrlimit(RLIMIT_AS, &unlimited);
            GCCollect(0);
            const bool freed = s.handed == 0 && text.str->refCount == 1;
            FreeValue(&text);
            VKObjectBase* next = NewStruct();
            next->AddPropertyString("gcTestName", "next", kAttributes);
            GCCollect(0);
            const bool nextHanded = s.handed == 1 && waitForThread() && s.batchFreed == 1;
            const bool running = GCThreadRunning();
            GCStopThread();
            std::fprintf(stderr, "\nanswered %d, left whole %d, freed %d, next %d, running %d\n",
                         answered, leftWhole, freed, nextHanded, running);
            std::fflush(nullptr);
            return answered && leftWhole && freed && nextHanded && running;
        };
        bool ok = false;
        try
        {
            ok = run();
        }
        catch (const std::bad_alloc&)
        {
            std::fprintf(stderr, "std::bad_alloc on the main thread\n");
        }
        std::fflush(nullptr);
        std::_Exit(ok ? 0 : 1);
    }
    int status = -1;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR)
    {}
    std::string text;
    char chunk[4096];
    ssize_t n = 0;
    ::lseek(fd, 0, SEEK_SET);
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
    {
        text.append(chunk, static_cast<size_t>(n));
    }
    std::fclose(said);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("GC Thread: Memory allocation failed: Attempting to allocate "),
              std::string::npos)
        << text;
}

}  // namespace gc_test
