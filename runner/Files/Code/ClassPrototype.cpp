/*
 * Sets up an object of a native class and links it to a prototype that every call with the same
 * cache shares. The first call to find the cache empty builds the prototype, pins it as a
 * collector root and stores it. Later calls go straight to the link and ignore their rows and
 * prototype name, so a cache must serve one class only and keep its value between calls.
 */
#include "Files/Code/ClassPrototype.h"

#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueText.h"
#include "Files/Code/VariableNames.h"

namespace runner
{

namespace
{

// The toString native of class prototypes: the object's text.
void ClassObjectToString(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    NativeObjectToText(result, self);
}

}  // namespace

void InitClassPrototype(VKObjectBase* object, VKObjectBase** cache, const char* name,
                        const char* prototypeName, const ClassPropertyRow* rows, int count)
{
    object->flags |= kObjectFlagExtensible;
    object->getOwnProperty = JS_DefaultGetOwnProperty;
    object->deleteProperty = JS_DefaultDeleteProperty;
    object->defineOwnProperty = JS_DefaultDefineOwnProperty;
    object->className = name;
    // Without a cache the object keeps the prototype it came with.
    if (cache == nullptr)
    {
        return;
    }
    if (*cache == nullptr)
    {
        VKObjectBase* shared = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
        shared->flags |= kObjectFlagExtensible;
        shared->prototype = nullptr;
        shared->className = prototypeName;
        CScriptRef* toString = CreateFunctionObject(ClassObjectToString, 0, false);
        shared->AddPropertyObject("toString", toString, kPropertyConfigurable | kPropertyWritable);
        shared->getOwnProperty = JS_DefaultGetOwnProperty;
        for (int i = 0; i < count; ++i)
        {
            // A row named like a built-in variable takes that variable's id, 0 included; other
            // names get theirs from the variable name table.
            const int32_t builtin = FindBuiltinVariable(rows[i].name);
            const int32_t id = builtin >= 0 ? builtin : FindOrAddVariableId(rows[i].name);
            RValue* slot = shared->FindOrAddSlot(id);
            // When two rows resolve to one slot, the earlier accessor is released before the later
            // one replaces it.
            if (HoldsReference(slot->kind))
            {
                FreeValue(slot);
            }
            slot->obj = CreatePropertyAccessor(nullptr, rows[i].getter, rows[i].setter);
            slot->flags = 0;
            slot->kind = kKindObject;
            WriteBarrier(shared, slot->obj);
        }
        // The pin keeps the prototype alive while no object of the class exists.
        AddGCRoot(shared);
        *cache = shared;
    }
    object->prototype = *cache;
    WriteBarrier(object, object->prototype);
}

}  // namespace runner
