// ValueRefOps: what a value's copy and release do to the array or object it refers to. A value
// holds an array and an array holds values, so the value operations reach arrays and objects
// through this record, which needs neither class's layout; the modules that know the layouts
// fill it.
//
// Each member is filled before main by a namespace-scope initialiser of its module: arrayShared
// and arrayReleased by the array's (RefDynamicArrayOfRValue.cpp), objectStored and objectKind by
// the object base's (VKObjectBase.cpp). Every program that can make an array or an object links
// that module, so its members are set wherever such a value exists; a null member does nothing.
//
// Thread: main thread; filled during static initialisation, never changed afterwards.
#pragma once

#include <cstdint>

namespace runner
{

class RefDynamicArrayOfRValue;
class VKObjectBase;

struct ValueRefOps
{
    // A value now also refers to array: its count + 1, claimed by the running self when nobody
    // owns it, and the write barrier told of the reference (into the barrier's top owner).
    void (*arrayShared)(RefDynamicArrayOfRValue* array) = nullptr;
    // A value let go of array: its count - 1, claimed by the running self when nobody owns it.
    void (*arrayReleased)(RefDynamicArrayOfRValue* array) = nullptr;
    // A reference to object was stored: the write barrier told of it (into the barrier's top
    // owner).
    void (*objectStored)(VKObjectBase* object) = nullptr;
    // The object's kind (an ObjectKind).
    int32_t (*objectKind)(const VKObjectBase* object) = nullptr;
};
extern ValueRefOps g_valueRefOps;

}  // namespace runner
