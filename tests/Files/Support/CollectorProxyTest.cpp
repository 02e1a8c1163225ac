// The collector proxies: a structure holding an array or struct keeps it alive through full
// collections, and lets it be collected once the structure lets go of it.
#include "DSTestSupport.h"
#include "Files/Code/CWeakRef.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace collector_proxy_test
{

using namespace dstest;

namespace
{

// Each test runs with a global object and root container of its own, as after a data file's
// load; objects left by earlier tests are pinned so that nothing here frees them.
class Proxies : public DataStructures
{
protected:
    void SetUp() override
    {
        DataStructures::SetUp();
        // The collector's thread is stopped before the reset and the table walk below, so it does
        // not run alongside them.
        GCStopThread();
        GCReset();
        GCEnable(true);
        GCSetHeadless(false);
        savedGlobal_ = g_globalObject;
        savedContainer_ = g_gcRootContainer;
        // The global object and the root container are created with allocGeneration at 4, and the
        // setting goes back to 0 before a test allocates anything. The global is entered in the
        // remembered set under the same 4.
        g_gcObjectState.allocGeneration = 4;
        VKObjectBase* global = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
        CreateRootContainer(global);
        g_gcObjectState.allocGeneration = 0;
        GCAddToRememberedSet(4, global);
        g_globalObject = global;
        // The walk comes after the new global and container exist, so both can be told apart by
        // pointer and skipped. Table slots may be null.
        for (int i = 0; i < GCGetTableCapacity(); ++i)
        {
            VKObjectBase* object = GCGetTableObject(i);
            if (object != nullptr && object != global && object != g_gcRootContainer)
            {
                AddGCRoot(object);
            }
        }
    }
    // The base class tears down while this test's global and container are still installed; the
    // saved pointers go back last.
    void TearDown() override
    {
        DataStructures::TearDown();
        GCStopThread();
        g_globalObject = savedGlobal_;
        g_gcRootContainer = savedContainer_;
    }

    // A new array value (the caller's reference) and a pinned weak reference that tells whether
    // the array is still alive.
    RValue NewArray(CWeakRef** watch)
    {
        RefDynamicArrayOfRValue* array = CreateArrayObject();
        auto* ref = new CWeakRef();
        // The link is made both ways: the reference knows its array, and the array knows the
        // reference, whose target reads null once the array is collected. Only the reference is
        // rooted. Rooting the array too would keep it alive whatever the structures do.
        ref->SetTarget(array);
        array->AddWeakRef(ref);
        AddGCRoot(ref);
        *watch = ref;
        return Array(array);
    }

    static void CollectTwice()
    {
        GCCollectAll();
        GCCollectAll();
    }

private:
    VKObjectBase* savedGlobal_ = nullptr;
    GCObjectContainer* savedContainer_ = nullptr;
};

}  // namespace

TEST_F(Proxies, OnlyCollectedKindsMakeAProxyAndClearingDetachesIt)
{
    CDS_List list;
    Held text("text");
    const RValue number = Real(2);
    list.Add(text.get());
    list.Add(&number);
    EXPECT_EQ(list.proxy, nullptr);

    CWeakRef* watch = nullptr;
    RValue array = NewArray(&watch);
    list.Add(&array);
    ASSERT_NE(list.proxy, nullptr);
    // Clear sets list.proxy to null, so the pointer is kept here to look at the detached proxy
    // afterwards. No collection is requested in between.
    DS_GCProxy* first = list.proxy;
    EXPECT_EQ(first->family, kDSFamilyList);
    EXPECT_EQ(first->objectKind, kObjectKindContainer);
    EXPECT_EQ(first->structure, &list);

    list.Clear();
    EXPECT_EQ(list.proxy, nullptr);
    EXPECT_EQ(first->family, kDSFamilyDetached);
    list.Add(&array);
    ASSERT_NE(list.proxy, nullptr);
    EXPECT_EQ(list.proxy->family, kDSFamilyList);
    FreeValue(&array);
}

TEST_F(Proxies, EveryFamilyKeepsItsArraysThroughAFullCollectionUntilItLetsGo)
{
    // Each store call returns a closure that shares ownership of its structure, so the structure
    // outlives the call and stays alive while the first collections run.
    struct Case
    {
        const char* family;
        // Stores the array; returns the call that makes the structure let go of it.
        std::function<std::function<void()>(const RValue* array)> store;
    };
    const Case cases[] = {
        {"list item",
         [](const RValue* a) {
             auto list = std::make_shared<CDS_List>();
             list->Add(a);
             return [list] { list->Clear(); };
         }},
        {"stack item",
         [](const RValue* a) {
             auto stack = std::make_shared<CDS_Stack>();
             stack->Push(a);
             return [stack] { stack->Clear(); };
         }},
        {"dequeued queue slot",
         [](const RValue* a) {
             auto queue = std::make_shared<CDS_Queue>();
             const RValue one = Real(1);
             // The number goes in first, so the array sits in the second slot and takes two
             // Dequeue calls to reach. FreeValue then drops the reference handed out in out; the
             // queue itself is never cleared.
             queue->Enqueue(&one);
             queue->Enqueue(a);
             return [queue] {
                 RValue out{};
                 queue->Dequeue(&out);
                 queue->Dequeue(&out);
                 FreeValue(&out);
             };
         }},
        {"priority",
         [](const RValue* a) {
             auto priority = std::make_shared<CDS_Priority>();
             const RValue value = Real(1);
             // Here the array is the priority and the number 1 is the value, the reverse of the
             // usual use.
             priority->Add(&value, a);
             return [priority] { priority->Clear(); };
         }},
        {"map key",
         [](const RValue* a) {
             auto map = std::make_shared<CDS_Map>();
             const RValue value = Real(1);
             map->Add(a, &value);
             return [map] { map->Clear(); };
         }},
        {"map value",
         [](const RValue* a) {
             auto map = std::make_shared<CDS_Map>();
             Held key("k");
             map->Set(key.get(), a);
             return [map] { map->Clear(); };
         }},
        {"grid cell",
         [](const RValue* a) {
             auto grid = std::make_shared<CDS_Grid>(2, 2);
             grid->StoreCell(grid->Cell(1, 1), a);
             // The closure holds the last pointer to the grid, so reset destroys it; the other
             // cases only empty their structure.
             return [grid]() mutable { grid.reset(); };
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.family);
        CWeakRef* watch = nullptr;
        RValue array = NewArray(&watch);
        // The address is saved because FreeValue gives up the array value; it is only compared,
        // never followed.
        const RefDynamicArrayOfRValue* target = array.arr;
        std::function<void()> letGo = c.store(&array);
        FreeValue(&array);
        CollectTwice();
        EXPECT_EQ(watch->target, target) << "kept by the structure alone";
        letGo();
        CollectTwice();
        EXPECT_EQ(watch->target, nullptr) << "collected once the structure let go";
    }
}

TEST_F(Proxies, CopiesAndRegionCopiesMakeTheDestinationsProxy)
{
    CWeakRef* watch = nullptr;
    RValue array = NewArray(&watch);
    CDS_List source;
    source.Add(&array);
    CDS_List copy;
    copy.CopyFrom(&source);
    ASSERT_NE(copy.proxy, nullptr);
    EXPECT_NE(copy.proxy, source.proxy);

    CDS_Grid from(1, 1);
    from.StoreCell(from.Cell(0, 0), &array);
    CDS_Grid to(2, 2);
    // The source region is the single cell (0, 0), and it lands in cell (1, 1) of the destination.
    to.ApplyGridRegion(kDSGridSet, &from, 0, 0, 0, 0, 1, 1);
    ASSERT_NE(to.proxy, nullptr);

    // The test's own reference and both sources let go, leaving the array held by copy and to
    // alone.
    FreeValue(&array);
    source.Clear();
    from.SetSize(0, 0);
    CollectTwice();
    EXPECT_NE(watch->target, nullptr) << "the copies keep it";
    copy.Clear();
    // Shrinking from 2 x 2 to 1 x 1 cuts off cell (1, 1), the one holding the array, while the
    // grid itself lives on.
    to.SetSize(1, 1);
    CollectTwice();
    EXPECT_EQ(watch->target, nullptr);
}

}  // namespace collector_proxy_test
