// Reads and writes of a value slot with an optional array index, on which every variable access
// rests, and the native property accessors that a slot may hold.
//
// An index of kNoArrayIndex means "the slot itself". Element accesses out of range never raise an
// error here: they record it in ArrayIndexError, write nothing and read the number 0; the
// variable readers report it. Every other misuse goes through ReportRuntimeError.
//
// A native property accessor is an object of kind 4 (class "Property") with three pointer slots:
// the context object (may be null), the getter and the setter, both in the compiled calling form.
// A slot holding an object value whose object is an accessor is read and written through it.
//
// Thread: main thread.
#pragma once

#include "Files/Code/CallForms.h"
#include "Files/Code/RValue.h"

#include <cstdint>

namespace runner
{

constexpr int32_t kNoArrayIndex = INT32_MIN;

// The pending out-of-range element access.
struct ArrayIndexErrorRecord
{
    bool pending = false;
    int32_t index = 0;
    int32_t index2 = 0;  // always 0 here
    int32_t length = 0;
    int32_t sentinel = -1;
};
extern ArrayIndexErrorRecord ArrayIndexError;
// Records an out-of-range access.
void SetArrayIndexError(int32_t index, int32_t length);

// The object that holds the global variables; null until the data file's load makes it. The
// barrier owner of what a slot access makes when no object is being accessed.
extern VKObjectBase* g_globalObject;
// The instance or struct whose variable is being read or written (set by the variable readers
// around their slot accesses); the barrier owner of arrays made or copied for a slot.
extern VKObjectBase* g_accessedObject;
// The array into which GetValueAtIndex last handed out an element for writing.
extern RefDynamicArrayOfRValue* g_arrayWriteOwner;

// The element slot to write for value[index] (value made an array, copied on write, grown). A
// negative index, or a refused write, records the error and gives a discard slot that nothing
// reads, never null.
RValue* PrepareArrayWrite(RValue* value, int32_t index);
// Stores source into slot, or into element index of the array in slot.
void SetValueAtIndex(RValue* slot, const RValue* source, VKObjectBase* self, int32_t index);
// The element write of the array built-ins on a value that holds its own array (no copy).
void SetArrayElement(RValue* arrayValue, const RValue* source, VKObjectBase* self, int32_t index);
// Stores source into slot, through the setter when slot holds an accessor.
void AssignToSlot(RValue* slot, const RValue* source, VKObjectBase* self, int32_t index);
// Reads slot or slot[index] into out, or for write hands out a pointer value to the element.
// True when a value or reference was produced.
bool GetValueAtIndex(RValue* out, RValue* slot, VKObjectBase* self, int32_t index, bool forWrite,
                     bool grow);
// The element, or null when value is no array or index is out of range.
const RValue* ArrayElementForRead(const RValue* value, int32_t index);

// A new native property accessor (object kind 4, class "Property", no prototype, the standard
// property hooks).
VKObjectBase* CreatePropertyAccessor(VKObjectBase* context, CompiledScriptFunction getter,
                                     CompiledScriptFunction setter);
// True when the value is an object value (kind word exactly 6) holding an accessor.
bool IsPropertyAccessorValue(const RValue* value);

}  // namespace runner
