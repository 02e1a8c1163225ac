// VKObjectBase: the base of every script-visible object (structs, instances, method values,
// arrays, weak references, the root container and the runner's proxies).
//
// Minimal form: the value operations only need to know what kind of object a value points at.
// The script-object module completes this class (slots, property map, prototype, hooks, the
// virtual operations and the collector's bookkeeping).
#pragma once

#include <cstdint>

namespace runner
{

// Object kinds, the values of VKObjectBase::objectKind.
enum ObjectKind : int32_t
{
    kObjectKindStruct = 0,
    kObjectKindInstance = 1,
    kObjectKindAccessor = 2,  // script accessor pair
    kObjectKindMethod = 3,
    kObjectKindProperty = 4,  // native property ("Property")
    kObjectKindArray = 5,
    kObjectKindWeakRef = 6,
    kObjectKindContainer = 7,  // the collector's root container
};

class VKObjectBase
{
public:
    int32_t objectKind = kObjectKindStruct;
};

}  // namespace runner
