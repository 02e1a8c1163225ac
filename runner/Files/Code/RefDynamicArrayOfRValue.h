// RefDynamicArrayOfRValue: a script array, shared by the array values that point at it and
// counted by them. Reaching a count of 0 does not free the array: the garbage collector does.
//
// Minimal form: the counting and owner rules that copying and freeing values rely on. The array
// module completes it (creation, copy on write, element access, growth).
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VKObjectBase.h"

#include <cstdint>

namespace runner
{

class RefDynamicArrayOfRValue : public VKObjectBase
{
public:
    RefDynamicArrayOfRValue() { objectKind = kObjectKindArray; }

    void IncRef() { ++refCount; }
    void DecRef() { --refCount; }
    // The array is claimed by the code that runs now when nobody owns it yet.
    void SetOwnerIfNone()
    {
        if (owner == nullptr)
        {
            owner = g_currentSelf;
        }
    }
    RValue* ElementAt(int i) { return &items[i]; }
    int Length() const { return length; }

    int32_t refCount = 0;           // array values sharing the array
    int32_t flags = 0;              // bit 0: immutable
    RValue* items = nullptr;        // element store, length values; null while empty
    VKObjectBase* owner = nullptr;  // the self that claimed the array
    int32_t reserved = 0;
    int32_t length = 0;
};

}  // namespace runner
