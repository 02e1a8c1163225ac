// Helpers shared by the interpreter's operation files: the variable-reference decode, stack items
// turned into values and back, the scope lookups the push, pop and call operations share, and
// the plain structs the error and object built-ins make.
// Not for use outside the interpreter.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VM/VMTypes.h"

#include <cstdint>

namespace runner
{

// Whether a target that cannot be resolved reads as undefined (and a store to it does nothing)
// instead of raising an error.
extern bool g_vmTolerateBadReferences;

// The owner tag that setowner records for new arrays (sign-extended). Kept apart from the current
// self: an owner number is no object and must never be taken for one.
extern int64_t g_vmArrayOwner;

struct VMVarRef
{
    int32_t id = -1;
    int32_t index = kVMNoIndex;  // kVMNoIndex: no element
    int32_t instance = kInstSelf;
    uint32_t operand = 0;  // the raw reference (0 without an operand)
};

// Decodes the variable reference of a push or pop: pops the index and the instance as the form
// says. Returns the stack pointer past what was popped.
uint8_t* VM_DecodeVarRef(uint32_t word, const uint8_t* operand, uint8_t* sp, VMVarRef* ref);

// The value of a stack item of a data type, moved (a string item's holder passes to the value,
// no count). For types without data the value is undefined. *size receives the item's size.
void VM_ItemToValue(uint32_t type, const uint8_t* item, RValue* out);

// The slot of a local (null when the run has no locals or the slot is negative).
RValue* VM_LocalSlot(VMExec* exec, int32_t slot);

// The id of the built-in variables "argument_relative" and "argument" (-1 when not registered).
int32_t VM_ArgumentRelativeId();
int32_t VM_ArgumentId();

// Frees a string item's holder.
void VM_ReleaseStringItem(uint8_t* item);
// A level of a verified run whose last instruction (at exec->instructionOffset) has run and left
// items below sp: frees them as the verifier's walk types them, all but the top keepTop. Code the
// verifier did not pass, or a level with nothing left, is not touched.
void VM_ReleaseItemsLeft(VMExec* exec, const uint8_t* sp, size_t keepTop);

// A new struct (AllocateObject with slotCount and makeSlots) made extensible, with the standard
// property hooks, the prototype (write barrier recorded) and the class name.
VKObjectBase* VM_NewStruct(uint32_t slotCount, bool makeSlots, VKObjectBase* prototype,
                           const char* className);

// Makes a value real.
inline RValue VM_Real(double value)
{
    RValue result{{0}, 0, kKindReal};
    result.real = value;
    return result;
}

}  // namespace runner
