// VKObjectBase: the base of every script-visible object (structs, instances, method values,
// arrays, weak references, the root container and the runner's proxies).
//
// An object keeps its properties by variable id, either in a slot array indexed directly by id
// (objects given slots at creation) or in a property map of pooled 16-byte value slots. A read
// that misses the object looks one level into its prototype; a missing property is created with
// the object's default kind, so a lookup never fails. Each property's attribute bits (enumerable,
// configurable, writable) live in its value's flag word.
//
// Objects are made by AllocateObject (which recycles structs, accessor pairs and native
// properties from per-kind free lists) or by the constructors of the derived classes, and are
// registered with the collector, which decides when they die. FreeObjectNow is the main-thread
// release of an unreachable object; the collector's thread uses FreeContentsOnGCThread.
//
// Thread: main thread, except FreeContentsOnGCThread.
#pragma once

#include "Files/Code/ObjectKind.h"
#include "Files/Code/RValue.h"
#include "Platform/OpenHashMap.h"
#include "Platform/ServiceCheck.h"

#include <cstdint>

namespace runner
{

struct GCDeferredRelease;

// Object flags.
constexpr uint32_t kObjectFlagExtensible = 1;   // named properties may be added
constexpr uint32_t kObjectFlagDisposed = 2;     // its Dispose method has run
constexpr uint32_t kObjectFlagConstructor = 4;  // a method that may be used with new
constexpr uint32_t kObjectFlagOnMarkStack = 0x10;

// Property attributes, in the flag word of the property's value.
constexpr int32_t kPropertyEnumerable = 1;
constexpr int32_t kPropertyConfigurable = 2;
constexpr int32_t kPropertyWritable = 4;

// The object protocol's property hooks (any may be null: the prototype chain's first one is used).
// Writes the own property with its attributes in the flag word, or an unset value.
using GetOwnPropertyHook = void (*)(VKObjectBase* object, RValue* out, const char* name);
// Writes a bool result.
using DeletePropertyHook = void (*)(VKObjectBase* object, RValue* out, const char* name,
                                    bool strict);
// 1 success, 0 rejected, 2 rejected with throwOnReject set; value's flags are the attributes.
using DefineOwnPropertyHook = int (*)(VKObjectBase* object, const char* name, RValue* value,
                                      bool throwOnReject);

using PropertyMap = OpenHashMap<int32_t, RValue*>;

// What the object base asks of the property protocol built on it: the read of a native property
// (a property slot holding an accessor object) and the "dispose" method a struct runs when it is
// freed. Wiring: ObjectBase_FillServices fills both at start-up and ObjectBase_MissingServices
// names an empty one. Left empty (a test of the object base alone), a native property reads as
// its accessor object and a freed struct runs nothing.
#define OBJECT_BASE_HOOKS_ENTRIES(WIRING, SEAM)                                               \
    /* The native property's value for self, through the getter of the accessor in slot: a */ \
    /* scratch value. */                                                                      \
    WIRING(readNativeProperty, RValue* (*)(RValue*, VKObjectBase*))                           \
    /* Runs the "dispose" method of a struct that is being freed, when it has one. */         \
    WIRING(runDispose, void (*)(VKObjectBase*))
struct ObjectBaseHooks
{
    OBJECT_BASE_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern ObjectBaseHooks g_objectBaseHooks;

// The abstract root: the slot array and the two slot lookups.
class CInstanceBase
{
public:
    virtual ~CInstanceBase() = default;
    virtual RValue* GetPropertySlot(int32_t id) = 0;
    virtual RValue* GetPropertySlotForWrite(int32_t id) = 0;

    RValue* slots = nullptr;  // fixed slots indexed by variable id; null for most objects
};

class VKObjectBase : public CInstanceBase
{
public:
    // Records slot count and capacity (no array is made), extensible, not registered.
    explicit VKObjectBase(uint32_t slotCount = 0, uint32_t defaultKind = kKindUnset);
    ~VKObjectBase() override;
    VKObjectBase(const VKObjectBase&) = delete;
    VKObjectBase& operator=(const VKObjectBase&) = delete;

    // ---- Virtual operations, in slot order after the destructor ----
    // The slot to read for id: own map, then the prototype's own map, else a new own slot. A
    // native property found there is read through its getter into a scratch value.
    RValue* GetPropertySlot(int32_t id) override;
    // The own slot to write for id; a new one starts as a copy of the prototype's value.
    RValue* GetPropertySlotForWrite(int32_t id) override;
    // Marks the object and pushes what it refers to; false when skipped.
    virtual bool MarkDeep(uint32_t* bitmap, int bitCount);
    virtual void MarkSelf(uint32_t* bitmap, int bitCount);
    virtual void MarkChildren(uint32_t* bitmap, int bitCount);
    // Main-thread release of the contents; kinds that are not recycled delete themselves.
    virtual void FreeContents(bool keepMap);
    // The collector thread's release; strings and arrays go on the deferred list.
    virtual void FreeContentsOnGCThread(GCDeferredRelease* deferred);
    // Clears the target of every weak reference to this object.
    virtual void DetachWeakRefs();
    // out := the "@@Dispose@@" method while the main loop runs, else unset.
    virtual void GetDisposeMethod(RValue* out);
    // A weak reference's target is gone (DetachWeakRefs of the target); nothing for the objects
    // that are no weak reference.
    virtual void LoseWeakTarget() {}

    // ---- Properties by id and by name ----
    RValue* FindOrAddSlot(int32_t id);
    RValue* FindOrAddProperty(int32_t id);
    RValue* FindProperty(int32_t id);
    RValue* FindPropertyByName(const char* name);
    RValue* FindOrAddPropertyByName(const char* name);
    bool HasProperty(const char* name);

    // Named adds: nothing unless the object is extensible.
    void AddPropertyString(const char* name, const char* value, int32_t attributes);
    void AddPropertyValue(const char* name, const RValue* value, int32_t attributes);
    void AddPropertyInt(const char* name, int32_t value, int32_t attributes);
    void AddPropertyReal(const char* name, double value, int32_t attributes);
    void AddPropertyObject(const char* name, VKObjectBase* value, int32_t attributes);
    void AddPropertyPtr(const char* name, void* value, int32_t attributes);
    void AddPropertyInt64(const char* name, int64_t value, int32_t attributes);
    void AddPropertyBool(const char* name, bool value, int32_t attributes);

    // Releases every property value; keepMap keeps a small map for reuse.
    void FreeValues(bool keepMap, GCDeferredRelease* deferred);
    // Adds a weak reference (a CWeakRef) to the object's list of weak references to it.
    void AddWeakRef(VKObjectBase* ref);
    bool IsMethod() const { return objectKind == kObjectKindMethod; }
    // Pushes the object on the collector's mark stack.
    void PushMarkStack(bool force);

    VKObjectBase* next = nullptr;       // free-list link
    VKObjectBase* previous = nullptr;   // free-list back link; the global object's scope link
    VKObjectBase* prototype = nullptr;  // where lookups continue
    const char* className = nullptr;
    GetOwnPropertyHook getOwnProperty = nullptr;
    DeletePropertyHook deleteProperty = nullptr;
    DefineOwnPropertyHook defineOwnProperty = nullptr;
    PropertyMap* propertyMap = nullptr;  // made on first use, capacity 8
    VKObjectBase** weakRefs = nullptr;   // weak references whose target is this object
    uint32_t weakRefCount = 0;
    uint32_t slotCount = 0;
    uint32_t flags = kObjectFlagExtensible;
    uint32_t slotCapacity = 0;
    uint32_t lastMark = 0;         // collection number of the last mark
    int32_t generation = 0;        // collector generation 0-4
    uint32_t birthCollection = 0;  // collection number when made
    int32_t objectTableIndex = -1;
    int32_t objectKind = kObjectKindStruct;
    uint32_t defaultKind = kKindUnset;  // kind of a property slot created by a lookup

protected:
    // Creates the property map when there is none.
    PropertyMap* EnsurePropertyMap();
    // A new map slot for id holding the default kind.
    RValue* AddMapSlot(int32_t id);
    // The base part of MarkDeep after the generation and mark tests.
    void MarkContents(uint32_t* bitmap, int bitCount);
};

// Gives a new object its entry in the collector's table, its generation, birth collection and
// flags (extensible). Every constructor of a registered class ends with it.
void RegisterNewObject(VKObjectBase* object);

// ---- What objects ask of the collector ----
//
// Entry points of the collector's object table and mark stack. Every member is a seam that
// starts as the collector's own function with the object's side of it (constant-initialised, so
// that objects made during static initialisation are registered too); a test of objects without
// the collector replaces them, and a null member does nothing: with a null hook an object is
// simply not registered (object-table index -1) and pushes go nowhere.
struct GCObjectHooks
{
    // Gives the object an entry and returns its index (stored by the caller).
    int (*registerObject)(VKObjectBase* object);
    // Empties the object's entry (its index back on the free-index stack).
    void (*releaseEntry)(VKObjectBase* object);
    // Pushes the object on the mark stack (the collector's own tests of generation and marks).
    void (*pushMarkStack)(VKObjectBase* object, bool force);
    // Widens the index range of a generation to hold index.
    void (*extendIndexRange)(int generation, int index);
};
extern GCObjectHooks g_gcObjectHooks;

// Gives object an entry in the object table: -1 when there is no table.
int RegisterGCObject(VKObjectBase* object);
// Removes object from the object table (entry emptied, index back to the free stack).
void ReleaseGCObjectEntry(VKObjectBase* object);
void GCExtendIndexRange(int generation, int index);

// Tells the collector that owner now refers to child; nothing when either is null.
void WriteBarrier(VKObjectBase* owner, VKObjectBase* child);

// A struct-like object of an object kind: recycled from the kind's free list when possible.
VKObjectBase* AllocateObject(uint32_t slotCount, uint32_t defaultKind, int32_t objectKind,
                             bool makeSlots);
// The main-thread release of an unreachable object (runs its "dispose" method for a struct).
void FreeObjectNow(VKObjectBase* object, bool keepMap);
// Deletes every object on the free lists (shutdown).
void FreeRecycledObjects();
// The per-kind free lists, doubly linked through next and previous.
extern VKObjectBase* g_objectFreeLists[kObjectKindCount];

// Pushes the object of an array, object or accessor value on the mark stack.
void MarkValue(const RValue* value);

// Set while the main loop runs; an object's "@@Dispose@@" method is looked up only then.
extern bool g_mainLoopRunning;

}  // namespace runner
