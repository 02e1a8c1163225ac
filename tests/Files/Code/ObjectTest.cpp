/*
 * These GoogleTest cases drive the runner's script objects directly: property lookup, allocation
 * and reuse, weak references, collector marking, pinned roots and class prototypes. Objects are
 * built by hand and released with FreeObjectNow, so each test decides the order in which they
 * disappear. Several cases depend on process-wide state such as the hook table, the collection
 * counters, the root container and the main-loop flag. Tests that replace the hooks or the root
 * container put the old value back, because later cases run in the same process. Native callbacks
 * defined between the tests report what they saw through globals or their result value.
 */
#include "Entry/ProgramEntry.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/CWeakRef.h"
#include "Files/Code/ClassPrototype.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/ObjectBaseServices.h"
#include "Files/Code/RValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableNames.h"
#include "ObjectTestSupport.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace object_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Asks for zero slots, so the properties of such an object live in its map, and a slot newly added
// there starts as kKindUnset.
VKObjectBase* NewStruct()
{
    return AllocateObject(0, kKindUnset, kObjectKindStruct, false);
}

// Registers the name if it is new, so repeated calls with the same text give the same id. Use
// OwnSlot when a check must not register anything.
int32_t Id(const char* name)
{
    return FindOrAddVariableId(name);
}

// The object base's hooks as the start-up fills them, for one test.
class ProtocolHooks
{
public:
    ProtocolHooks() { ObjectBase_FillServices(); }
    ~ProtocolHooks() { g_objectBaseHooks = saved_; }
    // A copy would write the saved hooks back a second time when it went out of scope, so copying
    // is ruled out.
    ProtocolHooks(const ProtocolHooks&) = delete;
    ProtocolHooks& operator=(const ProtocolHooks&) = delete;

private:
    // This initializer runs before the constructor body, so it captures the hooks as they were
    // before ObjectBase_FillServices replaces them. Moving the copy into the body after that call
    // would save the wrong table.
    ObjectBaseHooks saved_ = g_objectBaseHooks;
};

// The own map slot of a name, without creating one.
RValue* OwnSlot(VKObjectBase* object, const char* name)
{
    // A name that was never registered looks up as -1, so a miss adds neither a variable id nor a
    // slot.
    return object->FindProperty(LookupVariableId(name));
}

// Overwrites the three fields without releasing what the slot held, so use it only on slots that
// hold no counted value such as a string. It also clears the attribute flags.
void SetReal(RValue* slot, double d)
{
    slot->real = d;
    slot->flags = 0;
    slot->kind = kKindReal;
}

}  // namespace

TEST(VariableNames, GiveUserIdsFromOneHundredThousandAndNameThemBack)
{
    const int32_t a = FindOrAddVariableId("objectTestFirstName");
    const int32_t b = FindOrAddVariableId("objectTestSecondName");
    EXPECT_GE(a, kFirstUserVariableId);
    // Consecutive ids are guaranteed only because both names are first registered here. If another
    // test in the process used either name earlier, the difference would no longer be 1.
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(FindOrAddVariableId("objectTestFirstName"), a);
    EXPECT_EQ(LookupVariableId("objectTestSecondName"), b);
    EXPECT_EQ(LookupVariableId("objectTestNeverSeen"), -1);
    EXPECT_STREQ(GetVariableName(a), "objectTestFirstName");
    // An id far past the registered names gives a placeholder text, not a null pointer.
    EXPECT_STREQ(GetVariableName(b + 100000), "<unknown variable>");
}

TEST(ObjectProperties, LiveInTheSlotArrayOrTheMapByVariableId)
{
    VKObjectBase* withSlots = AllocateObject(4, kKindUndefined, kObjectKindStruct, true);
    ASSERT_NE(withSlots->slots, nullptr);
    // With four slots, ids 0 to 3 index the array directly, so id 2 is exactly slots[2], while id
    // 7 below needs the map.
    EXPECT_EQ(withSlots->FindOrAddSlot(2), &withSlots->slots[2]);
    EXPECT_EQ(GetValueKind(withSlots->FindOrAddSlot(2)), kKindUndefined);
    // An id past the slot array goes to the map instead of past the array's end.
    RValue* beyond = withSlots->FindOrAddSlot(7);
    EXPECT_EQ(withSlots->FindProperty(7), beyond);

    VKObjectBase* plain = NewStruct();
    RValue* slot = plain->FindOrAddSlot(Id("objectTestX"));
    EXPECT_EQ(GetValueKind(slot), kKindUnset);
    EXPECT_EQ(plain->FindProperty(Id("objectTestX")), slot);
    // Finding, adding by id and adding by name must all lead to the one slot, or a property could
    // exist twice in an object.
    EXPECT_EQ(plain->FindOrAddProperty(Id("objectTestX")), slot);
    EXPECT_EQ(plain->FindProperty(Id("objectTestY")), nullptr);
    EXPECT_EQ(plain->FindPropertyByName("objectTestNoSuchName"), nullptr);
    EXPECT_EQ(plain->FindOrAddPropertyByName("objectTestX"), slot);
    // An unset property does not count as present.
    EXPECT_FALSE(plain->HasProperty("objectTestX"));
    // The slot already exists; only its kind changes from unset to real, and that alone turns
    // HasProperty from false to true.
    SetReal(slot, 1);
    EXPECT_TRUE(plain->HasProperty("objectTestX"));

    FreeObjectNow(withSlots, false);
    FreeObjectNow(plain, false);
}

TEST(ObjectProperties, ReadingAnAbsentPropertyCreatesItInTheObjectNotThePrototype)
{
    VKObjectBase* proto = NewStruct();
    VKObjectBase* object = NewStruct();
    object->prototype = proto;
    const int32_t id = Id("objectTestAbsent");

    // A read that misses still returns a usable slot instead of null, at the cost of adding an
    // unset entry to the object's own map.
    RValue* slot = object->GetPropertySlot(id);
    EXPECT_EQ(GetValueKind(slot), kKindUnset);
    EXPECT_EQ(object->FindProperty(id), slot);
    EXPECT_EQ(proto->FindProperty(id), nullptr);
    FreeObjectNow(object, false);
    FreeObjectNow(proto, false);
}

TEST(ObjectProperties, ReadsLookOneLevelIntoThePrototype)
{
    VKObjectBase* grandparent = NewStruct();
    VKObjectBase* parent = NewStruct();
    VKObjectBase* child = NewStruct();
    parent->prototype = grandparent;
    child->prototype = parent;
    SetReal(parent->FindOrAddProperty(Id("objectTestInParent")), 5);
    SetReal(grandparent->FindOrAddProperty(Id("objectTestInGrandparent")), 7);

    RValue* inherited = child->GetPropertySlot(Id("objectTestInParent"));
    // The same address means the read hands out the parent's own slot, not a copy. Writing through
    // it would change the value for every object sharing that prototype, which is why writers go
    // through GetPropertySlotForWrite.
    EXPECT_EQ(inherited, parent->FindProperty(Id("objectTestInParent")));
    EXPECT_EQ(inherited->real, 5);
    // The prototype's own prototype is not searched: a fresh own slot is made.
    RValue* twoUp = child->GetPropertySlot(Id("objectTestInGrandparent"));
    EXPECT_EQ(GetValueKind(twoUp), kKindUnset);
    EXPECT_EQ(child->FindProperty(Id("objectTestInGrandparent")), twoUp);
    for (VKObjectBase* o : {child, parent, grandparent})
    {
        FreeObjectNow(o, false);
    }
}

TEST(ObjectProperties, WritingAnInheritedPropertyCopiesItIntoAnOwnSlot)
{
    VKObjectBase* proto = NewStruct();
    VKObjectBase* object = NewStruct();
    object->prototype = proto;
    const int32_t id = Id("objectTestShared");
    RValue* protoSlot = proto->FindOrAddProperty(id);
    SetStringValue(protoSlot, "shared");
    // The count is followed through the whole test: 1 with the prototype alone, 2 once the own
    // slot shares the text, and 1 again after the own slot is given another string.
    StringRef* holder = protoSlot->str;
    EXPECT_EQ(holder->refCount, 1);

    RValue* own = object->GetPropertySlotForWrite(id);
    EXPECT_NE(own, protoSlot);
    EXPECT_EQ(own->str, holder);
    EXPECT_EQ(holder->refCount, 2);
    // The second request finds the own slot and must not copy again, which would overwrite a value
    // written in between.
    EXPECT_EQ(object->GetPropertySlotForWrite(id), own);
    // Replacing the own string drops one reference to the shared holder and leaves the prototype's
    // text as it was.
    SetStringValue(own, "changed");
    EXPECT_STREQ(GetValueString(protoSlot), "shared");
    EXPECT_EQ(holder->refCount, 1);
    FreeObjectNow(object, false);
    FreeObjectNow(proto, false);
}

TEST(ObjectProperties, NamedAddsStoreEachKindWithItsAttributes)
{
    VKObjectBase* object = NewStruct();
    VKObjectBase* other = NewStruct();
    int pointee = 0;
    object->AddPropertyString("objectTestString", "text", 1);
    // Integers are stored as reals, so the table below expects kKindReal and the later check reads
    // 12.0. Booleans keep their own kind but also hold their value in the real field, as 1.0.
    object->AddPropertyInt("objectTestInt", 12, 2);
    object->AddPropertyReal("objectTestReal", 2.5, 4);
    object->AddPropertyObject("objectTestObject", other, 6);
    object->AddPropertyPtr("objectTestPtr", &pointee, 0);
    // 1 << 40 does not fit in 32 bits, hence the long long literal; the value keeps a 64-bit
    // integer kind.
    object->AddPropertyInt64("objectTestInt64", 1LL << 40, 7);
    object->AddPropertyBool("objectTestBool", true, 3);
    const RValue number = Real(9);
    object->AddPropertyValue("objectTestValue", &number, 5);
    const struct
    {
        const char* name;
        uint32_t kind;
        int32_t flags;
    } cases[] = {
        {"objectTestString", kKindString, 1}, {"objectTestInt", kKindReal, 2},
        {"objectTestReal", kKindReal, 4},     {"objectTestObject", kKindObject, 6},
        {"objectTestPtr", kKindPtr, 0},       {"objectTestInt64", kKindInt64, 7},
        {"objectTestBool", kKindBool, 3},     {"objectTestValue", kKindReal, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RValue* slot = object->FindPropertyByName(c.name);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(GetValueKind(slot), c.kind);
        EXPECT_EQ(slot->flags, c.flags);
    }
    EXPECT_STREQ(GetValueString(object->FindPropertyByName("objectTestString")), "text");
    EXPECT_EQ(object->FindPropertyByName("objectTestInt")->real, 12.0);
    EXPECT_EQ(object->FindPropertyByName("objectTestObject")->obj, other);
    EXPECT_EQ(object->FindPropertyByName("objectTestBool")->real, 1.0);

    // A non-extensible object ignores named adds.
    other->flags &= ~kObjectFlagExtensible;
    other->AddPropertyReal("objectTestReal", 1, 0);
    // The name was registered by the adds on the first object, so the lookup has a valid id and
    // the null result really means that no slot was made.
    EXPECT_EQ(OwnSlot(other, "objectTestReal"), nullptr);
    // A property holding an object does not free it along with its owner, so the other object is
    // released separately.
    FreeObjectNow(object, false);
    FreeObjectNow(other, false);
}

TEST(ObjectAllocation, FreedStructsAreReusedFromTheirKindsFreeList)
{
    // Stands in for the collector and records the objects released to it and, in the marking
    // tests, those pushed for marking.
    FakeCollector gc;
    VKObjectBase* first = NewStruct();
    EXPECT_GE(first->objectTableIndex, 0);
    SetStringValue(first->FindOrAddProperty(Id("objectTestKept")), "x");
    first->className = "Custom";

    FreeObjectNow(first, true);
    ASSERT_EQ(gc.released.size(), 1u);
    // An index of -1 means the object has left the object table. Reuse must give it a valid index
    // again, which is checked on the second allocation.
    EXPECT_EQ(first->objectTableIndex, -1);
    // The small map stays with the recycled object, emptied.
    ASSERT_NE(first->propertyMap, nullptr);
    EXPECT_EQ(first->propertyMap->Count(), 0);
    EXPECT_EQ(first->className, nullptr);

    // A method is not recycled; an accessor pair reuses its own list only.
    VKObjectBase* pair = AllocateObject(2, kKindUnset, kObjectKindAccessor, true);
    EXPECT_NE(pair, first);
    VKObjectBase* second = NewStruct();
    EXPECT_EQ(second, first);
    EXPECT_GE(second->objectTableIndex, 0);
    // Exact equality, not a bit test: no flag from the object's earlier life may survive reuse.
    EXPECT_EQ(second->flags, kObjectFlagExtensible);
    EXPECT_EQ(OwnSlot(second, "objectTestKept"), nullptr);
    FreeObjectNow(second, false);
    FreeObjectNow(pair, false);
}

TEST(ObjectAllocation, RecycledSlotsTakeTheNewDefaultKind)
{
    VKObjectBase* object = AllocateObject(2, kKindUnset, kObjectKindProperty, true);
    // Leaves a recognisable value behind, so a recycled slot that was not reset would show up as a
    // real.
    SetReal(&object->slots[0], 4);
    FreeObjectNow(object, true);
    // Asks for three slots where the recycled object had two, and for another default kind. The
    // reuse therefore has to provide the extra slot and also reset the two old ones.
    VKObjectBase* again = AllocateObject(3, kKindUndefined, kObjectKindProperty, true);
    EXPECT_EQ(again, object);
    ASSERT_NE(again->slots, nullptr);
    EXPECT_EQ(again->slotCount, 3u);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetValueKind(&again->slots[i]), kKindUndefined);
    }
    FreeObjectNow(again, false);
}

TEST(ObjectAllocation, FreeingReleasesPropertyValues)
{
    VKObjectBase* object = NewStruct();
    ScopedString text("held");
    AssignValue(object->FindOrAddProperty(Id("objectTestHeld")), text.get());
    // One reference belongs to the scoped string and one to the property. The scoped one keeps the
    // holder alive, so its count can still be read after the object is freed.
    EXPECT_EQ(text.holder()->refCount, 2);
    FreeObjectNow(object, false);
    EXPECT_EQ(text.holder()->refCount, 1);
    // With false as the second argument the map is gone, whereas the reuse test passes true and
    // finds it kept and emptied.
    EXPECT_EQ(object->propertyMap, nullptr);
}

namespace
{

// The native callback is a plain function pointer and cannot capture test locals, so it reports
// through these globals. Reset the counter before the action being measured, as an earlier test
// may have left it at 1.
int g_disposeCalls = 0;
VKObjectBase* g_disposeSelf = nullptr;

void CountDispose(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    ++g_disposeCalls;
    g_disposeSelf = self;
}

}  // namespace

TEST(ObjectAllocation, FreeingAStructRunsItsDisposeMethodOnce)
{
    // The dispose call goes through the object base's hooks; with an empty table the method is not
    // run, as the last test shows.
    ProtocolHooks hooks;
    VKObjectBase* object = NewStruct();
    auto* method = new CScriptRef();
    method->nativeFunction = CountDispose;
    object->AddPropertyObject("dispose", method, 7);
    g_disposeCalls = 0;
    FreeObjectNow(object, false);
    EXPECT_EQ(g_disposeCalls, 1);
    EXPECT_EQ(g_disposeSelf, object);
    // The method has to outlive the struct, because freeing the struct is what calls it.
    FreeObjectNow(method, false);
}

TEST(ObjectDispose, TheDisposeMethodIsOfferedOnlyWhileTheMainLoopRuns)
{
    VKObjectBase* object = NewStruct();
    auto* method = new CScriptRef();
    object->AddPropertyObject("@@Dispose@@", method, 0);
    RValue out{};
    // The flag is process-wide. It is set only around the second call and cleared right after, so
    // that objects freed later are not affected by it.
    g_mainLoopRunning = false;
    object->GetDisposeMethod(&out);
    EXPECT_EQ(GetValueKind(&out), kKindUnset);
    g_mainLoopRunning = true;
    object->GetDisposeMethod(&out);
    g_mainLoopRunning = false;
    EXPECT_EQ(GetValueKind(&out), kKindObject);
    EXPECT_EQ(out.obj, method);
    FreeObjectNow(object, false);
    FreeObjectNow(method, false);
}

TEST(WeakRef, ReadsUndefinedOnceItsTargetIsFreed)
{
    // Reading "ref" goes through a native accessor, which needs the filled hooks to yield the
    // target instead of the accessor object.
    ProtocolHooks hooks;
    VKObjectBase* target = NewStruct();
    auto* ref = new CWeakRef();
    EXPECT_STREQ(ref->className, "WeakRef");
    // Linking takes both calls: SetTarget gives the reference its pointer, and AddWeakRef enters
    // the reference in the target's list. Freeing the target uses that list to clear the pointers
    // back to it.
    ref->SetTarget(target);
    target->AddWeakRef(ref);

    const int32_t refId = Id("ref");
    RValue* read = ref->GetPropertySlot(refId);
    EXPECT_EQ(GetValueKind(read), kKindObject);
    EXPECT_EQ(read->obj, target);

    FreeObjectNow(target, false);
    EXPECT_EQ(ref->target, nullptr);
    EXPECT_EQ(target->weakRefCount, 0u);
    // The property still exists after the target is gone, so it reads as undefined rather than
    // unset.
    EXPECT_EQ(GetValueKind(ref->GetPropertySlot(refId)), kKindUndefined);
    FreeObjectNow(ref, false);
}

TEST(WeakRef, MovingToAnotherTargetLeavesTheOldTargetsList)
{
    VKObjectBase* a = NewStruct();
    VKObjectBase* b = NewStruct();
    auto* first = new CWeakRef();
    auto* second = new CWeakRef();
    for (CWeakRef* ref : {first, second})
    {
        ref->SetTarget(a);
        a->AddWeakRef(ref);
    }
    ASSERT_EQ(a->weakRefCount, 2u);
    // After this pair of calls the reference is listed by b alone. The list of a drops from two
    // entries to one, and the remaining entry sits at index 0, so removal leaves no gap.
    first->SetTarget(b);
    b->AddWeakRef(first);
    ASSERT_EQ(a->weakRefCount, 1u);
    EXPECT_EQ(a->weakRefs[0], second);
    EXPECT_EQ(b->weakRefs[0], first);

    // A freed weak reference leaves its target's list too.
    FreeObjectNow(second, false);
    EXPECT_EQ(a->weakRefCount, 0u);
    // Frees the target before its reference, to show that the pointer is cleared for a reference
    // that has been moved as well.
    FreeObjectNow(b, false);
    EXPECT_EQ(first->target, nullptr);
    FreeObjectNow(first, false);
    FreeObjectNow(a, false);
}

TEST(WeakRef, IndexingRefIsAnError)
{
    auto* ref = new CWeakRef();
    RValue* slot = ref->FindPropertyByName("ref");
    ASSERT_NE(slot, nullptr);
    RValue out{};
    // Index 0 would be valid for any non-empty array, so the error comes from the kind of property
    // and not from the range.
    EXPECT_EQ(ErrorOf([&] { GetValueAtIndex(&out, slot, ref, 0, false, false); }),
              "trying to index a property which is not an array");
    FreeObjectNow(ref, false);
}

TEST(ObjectMarking, MarkDeepMarksOnceAndPushesWhatTheObjectRefersTo)
{
    FakeCollector gc;
    // MarkDeep stamps this number into lastMark. An object already carrying the current number is
    // not marked again, which is why the second call below returns false.
    g_gcObjectState.collectionNumber = 40;
    g_gcObjectState.markingGeneration = 0;
    VKObjectBase* proto = NewStruct();
    VKObjectBase* child = NewStruct();
    VKObjectBase* object = NewStruct();
    auto* ref = new CWeakRef();
    object->prototype = proto;
    object->AddPropertyObject("objectTestChild", child, 0);
    object->AddWeakRef(ref);
    // Set beforehand so that the test can see marking clear it.
    object->flags |= kObjectFlagDisposed;

    // Eight words of 32 bits give the 256 entries passed as the limit.
    uint32_t bitmap[8] = {};
    gc.pushed.clear();
    EXPECT_TRUE(object->MarkDeep(bitmap, 256));
    EXPECT_EQ(object->lastMark, 40u);
    EXPECT_EQ(object->flags & kObjectFlagDisposed, 0u);
    const int bit = object->objectTableIndex;
    // The table index is split into a word and a bit: index 37 would be word 1, bit 5.
    EXPECT_NE(bitmap[bit >> 5] & (1u << (bit & 31)), 0u);
    EXPECT_TRUE(gc.WasPushed(proto));
    EXPECT_TRUE(gc.WasPushed(child));
    // The target pushes its weak references, but a reference does not push its target, as the next
    // test shows.
    EXPECT_TRUE(gc.WasPushed(ref));
    EXPECT_FALSE(object->MarkDeep(bitmap, 256));

    // An older object is skipped unless the force flag is set, which one mark uses up.
    child->generation = 2;
    // Generation 2 is above the marking generation 0. The child was only pushed before, not
    // marked, so this refusal comes from its age and not from an earlier mark.
    EXPECT_FALSE(child->MarkDeep(bitmap, 256));
    g_gcObjectState.forceMark = true;
    EXPECT_TRUE(child->MarkDeep(bitmap, 256));
    EXPECT_FALSE(g_gcObjectState.forceMark);

    object->DetachWeakRefs();
    // The reference's "ref" accessor is an object of its own, which the collector would free.
    VKObjectBase* accessor = ref->FindPropertyByName("ref")->obj;
    // The accessor is fetched before the loop because the reference's map is needed to find it.
    // The cast gives the braced list a single element type, which the loop requires.
    for (VKObjectBase* o : {object, child, proto, static_cast<VKObjectBase*>(ref), accessor})
    {
        FreeObjectNow(o, false);
    }
}

TEST(ObjectMarking, AWeakReferenceDoesNotMarkItsTarget)
{
    FakeCollector gc;
    g_gcObjectState.collectionNumber = 41;
    VKObjectBase* target = NewStruct();
    auto* ref = new CWeakRef();
    ref->SetTarget(target);
    target->AddWeakRef(ref);
    gc.pushed.clear();
    // A null bitmap with size 0 is accepted; the object is still marked and only the bitmap is
    // left out.
    EXPECT_TRUE(ref->MarkDeep(nullptr, 0));
    EXPECT_FALSE(gc.WasPushed(target));
    VKObjectBase* accessor = ref->FindPropertyByName("ref")->obj;
    FreeObjectNow(target, false);
    FreeObjectNow(ref, false);
    FreeObjectNow(accessor, false);
}

TEST(RootContainer, PinnedObjectsArePushedWhenTheContainerIsMarked)
{
    FakeCollector gc;
    g_gcObjectState.collectionNumber = 42;
    GCObjectContainer* saved = g_gcRootContainer;
    VKObjectBase* global = NewStruct();
    GCObjectContainer* container = CreateRootContainer(global);
    EXPECT_EQ(container->objectKind, kObjectKindContainer);
    EXPECT_EQ(global->FindPropertyByName("ObjectContainer")->obj, container);

    // Twenty entries are enough to make the container's table grow, so the capacity check after
    // the removals has something to compare with.
    VKObjectBase* pinned[20] = {};
    for (auto& p : pinned)
    {
        p = NewStruct();
        AddGCRoot(p);
    }
    EXPECT_EQ(container->objects->Count(), 20);
    gc.pushed.clear();
    EXPECT_TRUE(container->MarkDeep(nullptr, 0));
    for (auto* p : pinned)
    {
        EXPECT_TRUE(gc.WasPushed(p));
    }
    const int grown = container->objects->Capacity();
    for (auto* p : pinned)
    {
        // Unpin before freeing, otherwise the container would keep a pointer to an object that is
        // gone.
        RemoveGCRoot(p);
        FreeObjectNow(p, false);
    }
    EXPECT_EQ(container->objects->Count(), 0);
    EXPECT_LT(container->objects->Capacity(), grown);

    FreeObjectNow(container, false);
    FreeObjectNow(global, false);
    g_gcRootContainer = saved;
}

namespace
{

// Writes into the caller's result and returns that same pointer. The value tells whether a self
// object arrived: 64 if so, -1 if it was null.
RValue* ReadWidth(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue**)
{
    result->real = self != nullptr ? 64.0 : -1.0;
    result->flags = 0;
    result->kind = kKindReal;
    return result;
}

}  // namespace

TEST(ClassPrototype, IsBuiltOnceAndServesTheClassProperties)
{
    ProtocolHooks hooks;
    GCObjectContainer* saved = g_gcRootContainer;
    // The class prototype is pinned when it is built, so a root container must exist first. Null
    // is accepted here and means there is no global object to publish the container on.
    CreateRootContainer(nullptr);
    const ClassPropertyRow rows[] = {{"objectTestWidth", ReadWidth, nullptr}};
    VKObjectBase* cache = nullptr;
    VKObjectBase* a = NewStruct();
    VKObjectBase* b = NewStruct();
    InitClassPrototype(a, &cache, "Thing", "ThingPrototype", rows, 1);
    ASSERT_NE(cache, nullptr);
    VKObjectBase* shared = cache;
    // The cache is already filled, so this call links b to the existing prototype instead of
    // building a second one.
    InitClassPrototype(b, &cache, "Thing", "ThingPrototype", rows, 1);
    EXPECT_EQ(cache, shared);
    EXPECT_EQ(a->prototype, shared);
    EXPECT_EQ(b->prototype, shared);
    EXPECT_STREQ(a->className, "Thing");
    EXPECT_STREQ(shared->className, "ThingPrototype");
    EXPECT_TRUE(g_gcRootContainer->objects->Find(shared) != nullptr);

    const RValue* toString = shared->FindPropertyByName("toString");
    ASSERT_NE(toString, nullptr);
    EXPECT_EQ(toString->flags, kPropertyConfigurable | kPropertyWritable);
    EXPECT_TRUE(toString->obj->IsMethod());
    // The accessor row is read through its getter with the reading object as self.
    const RValue* width = a->GetPropertySlot(Id("objectTestWidth"));
    EXPECT_EQ(GetValueKind(width), kKindReal);
    EXPECT_EQ(width->real, 64.0);

    FreeObjectNow(a, false);
    FreeObjectNow(b, false);
    FreeObjectNow(g_gcRootContainer, false);
    g_gcRootContainer = saved;
}

TEST(ObjectBaseHooks, LeftEmptyANativePropertyReadsAsItsAccessorAndNoDisposeRuns)
{
    const ObjectBaseHooks saved = g_objectBaseHooks;
    // Emptied by hand, since ProtocolHooks would fill the table, which is the opposite of what
    // this test needs.
    g_objectBaseHooks = {};
    VKObjectBase* object = NewStruct();
    VKObjectBase* accessor = CreatePropertyAccessor(nullptr, ReadWidth, nullptr);
    RValue* slot = object->FindOrAddSlot(Id("objectTestWidth"));
    slot->obj = accessor;
    slot->kind = kKindObject;
    // Without the hook the getter is not called, so the read returns the raw slot holding the
    // accessor and not the value 64.
    EXPECT_EQ(object->GetPropertySlot(Id("objectTestWidth")), slot);

    auto* method = new CScriptRef();
    method->nativeFunction = CountDispose;
    object->AddPropertyObject("dispose", method, 7);
    g_disposeCalls = 0;
    FreeObjectNow(object, false);
    EXPECT_EQ(g_disposeCalls, 0);
    FreeObjectNow(method, false);
    // Restored only after the last free, so that the frees above also run with the empty table.
    g_objectBaseHooks = saved;
}

}  // namespace object_test
