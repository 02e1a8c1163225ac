// CScriptRef: a method value's object (object kind 3). It runs one of three things: a script
// record whose code is bytecode (through the interpreter), a native built-in, or a compiled game
// function. A bound self replaces self in every call; a static value that holds a struct is the
// outer scope of the method's locals; the prototype is given to the structs it constructs.
#pragma once

#include "Files/Code/CallForms.h"
#include "Files/Code/VKObjectBase.h"

namespace runner
{

class CScript;
class CScriptRef;

// instanceof: 0 no, 1 yes, 2 the function has no prototype object.
using InstanceOfHook = int (*)(CScriptRef* method, const RValue* value, VKObjectBase* other,
                               int count);
using ConstructHook = void (*)(RValue* result, CScriptRef* method, VKObjectBase* other, int count,
                               RValue* args);

class CScriptRef : public VKObjectBase
{
public:
    // Object kind 3, no function, both values unset; registered with the collector.
    CScriptRef();

    // Marks the method's values with its properties: the static value and the bound self (never
    // an instance's, which its room keeps) and the constructed structs' prototype.
    bool MarkDeep(uint32_t* bitmap, int bitCount) override;

    CScript* script = nullptr;                          // script record with bytecode
    BuiltinFunction nativeFunction = nullptr;           // native built-in
    int32_t nativeArgc = 0;                             // its registered argument count
    CompiledScriptFunction compiledFunction = nullptr;  // compiled game function
    RValue staticValue;                                 // a struct: the locals' outer scope
    RValue boundSelf;                                   // an object: replaces self
    // boundSelf is an instance: its room owns it and deletes it, so marking never follows it
    // (a method can outlive the instance it was bound to).
    bool boundToInstance = false;
    VKObjectBase* constructPrototype = nullptr;  // prototype of constructed structs
    InstanceOfHook instanceOf = nullptr;
    ConstructHook construct = nullptr;
    void* reserved = nullptr;
};

// What a call needs to know of a method object.
struct MethodTarget
{
    CompiledScriptFunction compiled = nullptr;  // compiled game function, called directly
    BuiltinFunction native = nullptr;           // native built-in function
    RValue boundSelf{{0}, 0, kKindUnset};       // an object value (kind 6) replaces self in calls
};

// Fills target from a method object (a CScriptRef, object kind 3); false for anything else.
bool GetMethodTarget(VKObjectBase* method, MethodTarget* target);

}  // namespace runner
