#include "Files/Code/VKObjectBase.h"

#include "Files/Code/GCState.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueRefOps.h"
#include "Files/Code/VariableNames.h"

#include <cstring>

namespace runner
{

bool g_mainLoopRunning = false;

ObjectBaseHooks g_objectBaseHooks;

VKObjectBase* g_objectFreeLists[kObjectKindCount] = {};

namespace
{

constexpr int kPropertyMapInitialCapacity = 8;

// A released value slot of the map, made a fresh value of the given kind.
RValue* NewValueSlot(uint32_t kind)
{
    auto* slot = static_cast<RValue*>(AllocValueSlot());
    slot->i64 = 0;
    slot->flags = 0;
    slot->kind = kind;
    return slot;
}

void ReleaseHeldValue(RValue* value)
{
    if (HoldsReference(value->kind))
    {
        FreeValue(value);
    }
    SetUndefined(value);
}

bool IsStringOrArray(const RValue* value)
{
    const uint32_t kind = GetValueKind(value);
    return kind == kKindString || kind == kKindArray;
}

// Clears count slots to the default kind (payload 0, flags 0).
void ClearSlots(RValue* slots, uint32_t from, uint32_t to, uint32_t kind)
{
    for (uint32_t i = from; i < to; ++i)
    {
        slots[i].i64 = 0;
        slots[i].flags = 0;
        slots[i].kind = kind;
    }
}

void SetBit(uint32_t* bitmap, int bitCount, int index)
{
    if (bitmap != nullptr && index >= 0 && index < bitCount)
    {
        bitmap[index >> 5] |= 1u << (index & 31);
    }
}

}  // namespace

void MarkValue(const RValue* value)
{
    const uint32_t kind = GetValueKind(value);
    // An array is an object: obj reads an array value's pointer as the object it is.
    if ((kind == kKindArray || kind == kKindObject || kind == kKindAccessor) &&
        value->obj != nullptr)
    {
        value->obj->PushMarkStack(false);
    }
}

// ------------------------------------------------------------------------------------------------
// Construction and registration
// ------------------------------------------------------------------------------------------------

VKObjectBase::VKObjectBase(uint32_t slotCountIn, uint32_t defaultKindIn)
    : slotCount(slotCountIn),
      slotCapacity(slotCountIn),
      birthCollection(g_gcObjectState.collectionNumber),
      defaultKind(defaultKindIn)
{}

VKObjectBase::~VKObjectBase()
{
    // An object deleted while still registered (one that lived on the stack, or that its owner
    // deletes itself) leaves no dangling entry in the collector's table.
    if (objectTableIndex >= 0)
    {
        ReleaseGCObjectEntry(this);
        objectTableIndex = -1;
    }
    FreeValues(false, nullptr);
    DetachWeakRefs();
}

void RegisterNewObject(VKObjectBase* object)
{
    object->objectTableIndex = RegisterGCObject(object);
    object->generation = GetGCAllocGeneration();
    object->birthCollection = g_gcObjectState.collectionNumber;
    object->flags = kObjectFlagExtensible;
    GCExtendIndexRange(object->generation, object->objectTableIndex);
}

// ------------------------------------------------------------------------------------------------
// The collector's object table, mark stack and write barrier, on the object's side
// ------------------------------------------------------------------------------------------------

namespace
{

// The collector's own functions behind the hooks.
void ReleaseCollectorEntry(VKObjectBase* object)
{
    gc::ReleaseEntry(object, object->objectTableIndex,
                     (object->flags & kObjectFlagOnMarkStack) != 0);
    object->flags &= ~kObjectFlagOnMarkStack;
}

void PushOnCollectorMarkStack(VKObjectBase* object, bool force)
{
    const GCObjectState& state = g_gcObjectState;
    if ((object->flags & kObjectFlagOnMarkStack) != 0 || object->lastMark == state.collectionNumber)
    {
        return;
    }
    if (!force && object->generation > state.markingGeneration)
    {
        return;
    }
    object->flags |= kObjectFlagOnMarkStack;
    gc::PushMarkEntry(object, force);
}

}  // namespace

constinit GCObjectHooks g_gcObjectHooks{&gc::RegisterObject, &ReleaseCollectorEntry,
                                        &PushOnCollectorMarkStack, &gc::ExtendIndexRange};

int RegisterGCObject(VKObjectBase* object)
{
    return g_gcObjectHooks.registerObject != nullptr ? g_gcObjectHooks.registerObject(object) : -1;
}

void ReleaseGCObjectEntry(VKObjectBase* object)
{
    if (g_gcObjectHooks.releaseEntry != nullptr)
    {
        g_gcObjectHooks.releaseEntry(object);
    }
}

void GCExtendIndexRange(int generation, int index)
{
    if (g_gcObjectHooks.extendIndexRange != nullptr)
    {
        g_gcObjectHooks.extendIndexRange(generation, index);
    }
}

void VKObjectBase::PushMarkStack(bool force)
{
    if (g_gcObjectHooks.pushMarkStack != nullptr)
    {
        g_gcObjectHooks.pushMarkStack(this, force);
    }
}

void WriteBarrier(VKObjectBase* owner, VKObjectBase* child)
{
    // Objects outside the table (not registered, or registered with a stand-in table) are not
    // collected: nothing needs remembering.
    if (owner == nullptr || child == nullptr)
    {
        return;
    }
    gc::CollectorState& s = gc::State();
    if (!gc::InTable(s, owner, owner->objectTableIndex) ||
        !gc::InTable(s, child, child->objectTableIndex))
    {
        return;
    }
    const uint32_t collection = g_gcObjectState.collectionNumber;
    // While a collection runs, a child inside the range that is not yet marked must not be lost
    // by moving it into an object the marking has already passed.
    const bool childUnmarked = s.inProgress && gc::InSweepRange(s, child->objectTableIndex) &&
                               child->lastMark != collection && child->generation <= s.collecting;
    bool pushed = false;
    if (childUnmarked &&
        (owner->lastMark == collection || !gc::InSweepRange(s, owner->objectTableIndex)))
    {
        child->PushMarkStack(false);
        pushed = true;
    }
    if (child->generation < owner->generation)
    {
        s.generations[child->generation].remembered.Insert(child, child);
        if (childUnmarked && !pushed)
        {
            child->PushMarkStack(false);
        }
        for (int g = child->generation + 1; g < owner->generation; ++g)
        {
            s.generations[g].remembered.Insert(owner, owner);
        }
    }
}

namespace
{

// What a value's copy does to its object, and the kind a value's type name reads.
void StoreObjectValue(VKObjectBase* object)
{
    WriteBarrier(BarrierTopOwner(), object);
}

int32_t KindOfObject(const VKObjectBase* object)
{
    return object->objectKind;
}

[[maybe_unused]] const bool g_objectValueOpsFilled = [] {
    g_valueRefOps.objectStored = &StoreObjectValue;
    g_valueRefOps.objectKind = &KindOfObject;
    return true;
}();

}  // namespace

VKObjectBase* AllocateObject(uint32_t slotCount, uint32_t defaultKind, int32_t objectKind,
                             bool makeSlots)
{
    VKObjectBase* object = nullptr;
    VKObjectBase** freeList =
        objectKind >= 0 && objectKind < kObjectKindCount ? &g_objectFreeLists[objectKind] : nullptr;
    if (freeList != nullptr && *freeList != nullptr)
    {
        object = *freeList;
        *freeList = object->next;
        if (*freeList != nullptr)
        {
            (*freeList)->previous = nullptr;
        }
        if (object->slotCapacity < slotCount)
        {
            if (makeSlots && object->slots != nullptr)
            {
                object->slots = static_cast<RValue*>(
                    RUNNER_REALLOC(object->slots, sizeof(RValue) * uint64_t{slotCount}));
            }
            object->slotCapacity = slotCount;
        }
        object->slotCount = slotCount;
        object->defaultKind = defaultKind;
        object->objectKind = objectKind;
        // Everything the dead object was given goes: a new object starts with no class, no
        // prototype, the default hooks and no mark of an earlier collection.
        object->next = nullptr;
        object->previous = nullptr;
        object->prototype = nullptr;
        object->className = nullptr;
        object->getOwnProperty = nullptr;
        object->deleteProperty = nullptr;
        object->defineOwnProperty = nullptr;
        object->lastMark = 0;
        if (object->slots != nullptr)
        {
            ClearSlots(object->slots, 0, object->slotCount, defaultKind);
        }
    }
    else
    {
        // Objects belong to the collector, which deletes them (FreeObjectNow, FreeContents).
        object = new VKObjectBase(slotCount, defaultKind);
        object->objectKind = objectKind;
    }
    if (makeSlots && object->slots == nullptr && slotCount > 0)
    {
        object->slots =
            static_cast<RValue*>(RUNNER_ALLOC_CLEAR(sizeof(RValue) * uint64_t{slotCount}));
        object->slotCapacity = slotCount;
        ClearSlots(object->slots, 0, slotCount, defaultKind);
    }
    RegisterNewObject(object);
    return object;
}

// ------------------------------------------------------------------------------------------------
// Slot lookups
// ------------------------------------------------------------------------------------------------

PropertyMap* VKObjectBase::EnsurePropertyMap()
{
    if (propertyMap == nullptr)
    {
        propertyMap = new PropertyMap(kPropertyMapInitialCapacity);
    }
    return propertyMap;
}

RValue* VKObjectBase::AddMapSlot(int32_t id)
{
    RValue* slot = NewValueSlot(defaultKind);
    EnsurePropertyMap()->Insert(id, slot);
    return slot;
}

RValue* VKObjectBase::GetPropertySlot(int32_t id)
{
    PropertyMap* map = EnsurePropertyMap();
    RValue* slot = nullptr;
    if (auto* entry = map->Find(id))
    {
        slot = entry->value;
    }
    else if (prototype != nullptr && prototype->propertyMap != nullptr)
    {
        if (auto* inherited = prototype->propertyMap->Find(id))
        {
            slot = inherited->value;
        }
    }
    if (slot == nullptr)
    {
        slot = AddMapSlot(id);
    }
    if (slot->kind == kKindObject && slot->obj != nullptr &&
        slot->obj->objectKind == kObjectKindProperty) [[unlikely]]
    {
        if (SERVICE_FILLED(g_objectBaseHooks, readNativeProperty))
        {
            return g_objectBaseHooks.readNativeProperty(slot, this);
        }
    }
    return slot;
}

RValue* VKObjectBase::GetPropertySlotForWrite(int32_t id)
{
    PropertyMap* map = EnsurePropertyMap();
    if (auto* entry = map->Find(id))
    {
        return entry->value;
    }
    RValue* slot = NewValueSlot(defaultKind);
    if (prototype != nullptr && prototype->propertyMap != nullptr)
    {
        if (auto* inherited = prototype->propertyMap->Find(id))
        {
            const RValue* source = inherited->value;
            slot->kind = source->kind;
            slot->flags = source->flags;
            if (HoldsReference(source->kind))
            {
                CopyRefValue(slot, source);
            }
            else
            {
                slot->i64 = source->i64;
            }
        }
    }
    map->Insert(id, slot);
    return slot;
}

RValue* VKObjectBase::FindOrAddSlot(int32_t id)
{
    // Ids beyond the slot array (or negative) would land outside it: they go to the map.
    if (slots != nullptr && id >= 0 && static_cast<uint32_t>(id) < slotCount)
    {
        return &slots[id];
    }
    return FindOrAddProperty(id);
}

RValue* VKObjectBase::FindOrAddProperty(int32_t id)
{
    if (RValue* slot = FindProperty(id))
    {
        return slot;
    }
    return AddMapSlot(id);
}

RValue* VKObjectBase::FindProperty(int32_t id)
{
    if (propertyMap == nullptr)
    {
        return nullptr;
    }
    auto* entry = propertyMap->Find(id);
    return entry != nullptr ? entry->value : nullptr;
}

RValue* VKObjectBase::FindPropertyByName(const char* name)
{
    const int32_t id = LookupVariableId(name);
    return id < 0 ? nullptr : FindOrAddSlot(id);
}

RValue* VKObjectBase::FindOrAddPropertyByName(const char* name)
{
    return FindOrAddSlot(FindOrAddVariableId(name));
}

bool VKObjectBase::HasProperty(const char* name)
{
    const int32_t id = LookupVariableId(name);
    if (id < 0)
    {
        return false;
    }
    const RValue* slot = FindProperty(id);
    return slot != nullptr && GetValueKind(slot) != kKindUnset;
}

// ------------------------------------------------------------------------------------------------
// Named properties
// ------------------------------------------------------------------------------------------------

namespace
{

// The slot a named add writes, released and ready for the new value; null when the object takes
// no new properties.
RValue* NamedSlot(VKObjectBase* object, const char* name)
{
    if ((object->flags & kObjectFlagExtensible) == 0)
    {
        return nullptr;
    }
    RValue* slot = object->FindOrAddSlot(FindOrAddVariableId(name));
    ReleaseHeldValue(slot);
    return slot;
}

}  // namespace

void VKObjectBase::AddPropertyString(const char* name, const char* value, int32_t attributes)
{
    if (RValue* slot = NamedSlot(this, name))
    {
        MakeStringValue(slot, value);
        slot->flags = attributes;
    }
}

void VKObjectBase::AddPropertyValue(const char* name, const RValue* value, int32_t attributes)
{
    if (RValue* slot = NamedSlot(this, name))
    {
        BarrierPushOwner(this);
        InitValueCopy(slot, value);
        BarrierPopOwners(1);
        slot->flags = attributes;
    }
}

void VKObjectBase::AddPropertyInt(const char* name, int32_t value, int32_t attributes)
{
    AddPropertyReal(name, static_cast<double>(value), attributes);
}

void VKObjectBase::AddPropertyReal(const char* name, double value, int32_t attributes)
{
    if (RValue* slot = NamedSlot(this, name))
    {
        slot->real = value;
        slot->kind = kKindReal;
        slot->flags = attributes;
    }
}

void VKObjectBase::AddPropertyObject(const char* name, VKObjectBase* value, int32_t attributes)
{
    if (RValue* slot = NamedSlot(this, name))
    {
        slot->obj = value;
        slot->kind = kKindObject;
        slot->flags = attributes;
        WriteBarrier(this, value);
    }
}

void VKObjectBase::AddPropertyPtr(const char* name, void* value, int32_t attributes)
{
    if (RValue* slot = NamedSlot(this, name))
    {
        slot->ptr = value;
        slot->kind = kKindPtr;
        slot->flags = attributes;
    }
}

void VKObjectBase::AddPropertyInt64(const char* name, int64_t value, int32_t attributes)
{
    if (RValue* slot = NamedSlot(this, name))
    {
        slot->i64 = value;
        slot->kind = kKindInt64;
        slot->flags = attributes;
    }
}

void VKObjectBase::AddPropertyBool(const char* name, bool value, int32_t attributes)
{
    if (RValue* slot = NamedSlot(this, name))
    {
        slot->real = value ? 1.0 : 0.0;
        slot->kind = kKindBool;
        slot->flags = attributes;
    }
}

// ------------------------------------------------------------------------------------------------
// Releasing
// ------------------------------------------------------------------------------------------------

void VKObjectBase::FreeValues(bool keepMap, GCDeferredRelease* deferred)
{
    if (deferred != nullptr && propertyMap != nullptr)
    {
        deferred->MakeRoom(static_cast<size_t>(propertyMap->Count()), 0);
    }
    if (slots != nullptr)
    {
        for (uint32_t i = 0; i < slotCount; ++i)
        {
            ReleaseHeldValue(&slots[i]);
        }
        RUNNER_FREE(slots);
        slots = nullptr;
    }
    slotCount = 0;
    slotCapacity = 0;

    if (propertyMap != nullptr)
    {
        for (auto& entry : *propertyMap)
        {
            RValue* slot = entry.value;
            if (deferred != nullptr && IsStringOrArray(slot))
            {
                deferred->values.push_back({slot, 1});
                continue;
            }
            ReleaseHeldValue(slot);
            ReleaseValueSlot(slot, deferred != nullptr ? &deferred->slots : nullptr);
        }
        if (keepMap && propertyMap->Capacity() <= kPropertyMapInitialCapacity)
        {
            // Empty the small map in place for the object's reuse.
            int32_t keys[kPropertyMapInitialCapacity] = {};
            int n = 0;
            for (const auto& entry : *propertyMap)
            {
                keys[n++] = entry.key;
            }
            for (int i = 0; i < n; ++i)
            {
                propertyMap->Remove(keys[i]);
            }
        }
        else
        {
            delete propertyMap;
            propertyMap = nullptr;
        }
    }
    prototype = nullptr;
}

void VKObjectBase::FreeContents(bool keepMap)
{
    DetachWeakRefs();
    FreeValues(keepMap, nullptr);
}

void VKObjectBase::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    FreeValues(true, deferred);
}

void VKObjectBase::DetachWeakRefs()
{
    for (uint32_t i = 0; i < weakRefCount; ++i)
    {
        weakRefs[i]->LoseWeakTarget();
    }
    RUNNER_FREE(weakRefs);
    weakRefs = nullptr;
    weakRefCount = 0;
}

void VKObjectBase::AddWeakRef(VKObjectBase* ref)
{
    weakRefs = static_cast<VKObjectBase**>(
        RUNNER_REALLOC(weakRefs, sizeof(VKObjectBase*) * (uint64_t{weakRefCount} + 1)));
    weakRefs[weakRefCount++] = ref;
}

void VKObjectBase::GetDisposeMethod(RValue* out)
{
    out->i64 = 0;
    out->flags = 0;
    out->kind = kKindUnset;
    if (!g_mainLoopRunning)
    {
        return;
    }
    const RValue* slot = FindProperty(LookupVariableId("@@Dispose@@"));
    if (slot != nullptr && GetValueKind(slot) != kKindUnset)
    {
        InitValueCopy(out, slot);
    }
}

namespace
{

void ReleaseTableEntry(VKObjectBase* object)
{
    if (object->objectTableIndex >= 0)
    {
        ReleaseGCObjectEntry(object);
    }
    object->objectTableIndex = -1;
}

}  // namespace

void FreeObjectNow(VKObjectBase* object, bool keepMap)
{
    if (object->objectKind == kObjectKindMethod)
    {
        ReleaseTableEntry(object);
        object->DetachWeakRefs();
        delete object;
        return;
    }
    ReleaseTableEntry(object);
    object->generation = 0;

    if (object->objectKind == kObjectKindStruct && object->slots == nullptr &&
        SERVICE_FILLED(g_objectBaseHooks, runDispose))
    {
        g_objectBaseHooks.runDispose(object);
    }

    object->className = nullptr;
    object->prototype = nullptr;
    object->flags = kObjectFlagExtensible;
    const int32_t kind = object->objectKind;
    object->FreeContents(keepMap);
    if (kind == kObjectKindStruct || kind == kObjectKindAccessor || kind == kObjectKindProperty)
    {
        VKObjectBase*& head = g_objectFreeLists[kind];
        object->previous = nullptr;
        object->next = head;
        if (head != nullptr)
        {
            head->previous = object;
        }
        head = object;
    }
}

void FreeRecycledObjects()
{
    for (VKObjectBase*& head : g_objectFreeLists)
    {
        while (head != nullptr)
        {
            VKObjectBase* object = head;
            head = object->next;
            delete object;
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Marking
// ------------------------------------------------------------------------------------------------

bool VKObjectBase::MarkDeep(uint32_t* bitmap, int bitCount)
{
    GCObjectState& gc = g_gcObjectState;
    const bool forced = gc.forceMark;
    gc.forceMark = false;
    if (!forced && generation > gc.markingGeneration)
    {
        return false;
    }
    if (lastMark == gc.collectionNumber)
    {
        return false;
    }
    lastMark = gc.collectionNumber;
    ++gc.touched;
    flags &= ~kObjectFlagDisposed;
    SetBit(bitmap, bitCount, objectTableIndex);
    MarkContents(bitmap, bitCount);
    return true;
}

void VKObjectBase::MarkContents(uint32_t*, int)
{
    if (prototype != nullptr)
    {
        prototype->PushMarkStack(false);
    }
    if (propertyMap != nullptr)
    {
        for (const auto& entry : *propertyMap)
        {
            MarkValue(entry.value);
        }
    }
    if (slots != nullptr)
    {
        for (uint32_t i = 0; i < slotCount; ++i)
        {
            MarkValue(&slots[i]);
        }
    }
    for (uint32_t i = 0; i < weakRefCount; ++i)
    {
        weakRefs[i]->PushMarkStack(false);
    }
}

void VKObjectBase::MarkSelf(uint32_t* bitmap, int bitCount)
{
    if (lastMark != g_gcObjectState.collectionNumber)
    {
        lastMark = g_gcObjectState.collectionNumber;
        SetBit(bitmap, bitCount, objectTableIndex);
    }
}

void VKObjectBase::MarkChildren(uint32_t* bitmap, int bitCount)
{
    if (prototype != nullptr)
    {
        prototype->MarkSelf(bitmap, bitCount);
    }
    auto markObject = [&](const RValue* value) {
        const uint32_t kind = GetValueKind(value);
        if ((kind == kKindObject || kind == kKindAccessor) && value->obj != nullptr)
        {
            value->obj->MarkSelf(bitmap, bitCount);
        }
    };
    if (propertyMap != nullptr)
    {
        for (const auto& entry : *propertyMap)
        {
            markObject(entry.value);
        }
    }
    if (slots != nullptr)
    {
        for (uint32_t i = 0; i < slotCount; ++i)
        {
            markObject(&slots[i]);
        }
    }
}

}  // namespace runner
