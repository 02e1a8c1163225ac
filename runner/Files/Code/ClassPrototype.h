// ClassPrototype: the shared prototypes of the runner's native classes (sequences, curves,
// nine-slice data, effects and their kin). A class's prototype is a struct made on first use
// from the class's property rows, each an accessor pair of native functions, with a "toString"
// method that gives the object's text; it is pinned as a root and shared by every object of the
// class.
//
// Thread: main thread.
#pragma once

#include "Files/Code/CallForms.h"

namespace runner
{

class VKObjectBase;

// One row of a native class's properties: a name and its accessor pair (setter may be null).
struct ClassPropertyRow
{
    const char* name;
    CompiledScriptFunction getter;
    CompiledScriptFunction setter;
};

// Makes object an extensible object of the class name with the default property hooks and, when
// cache is given, the class's shared prototype, built into *cache on first use.
void InitClassPrototype(VKObjectBase* object, VKObjectBase** cache, const char* name,
                        const char* prototypeName, const ClassPropertyRow* rows, int count);

}  // namespace runner
