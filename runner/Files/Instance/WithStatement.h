// The with statement of compiled game code, and the variable read of the first instance that
// an id selects.
//
// WithBegin chooses the targets and sets self to the first, WithNext moves self to the next,
// WithEnd frees the target list and puts self and other back; the caller always calls WithEnd.
// The body runs with other set to the self of the surrounding code. The target list holds an
// end mark (null) first and the further targets after it, taken from the back, so the body runs
// for the instances in reverse order of their list.
//
// Thread: main thread.
#pragma once

#include "Files/Code/CodeServices.h"
#include "Files/Code/RValue.h"

#include <cstdint>

namespace runner
{

// The number of targets: the caller runs the body, then WithNext in a loop, only when it is
// above 0. -1 for noone, global and -7; 0 when the target selects nothing.
int WithBegin(WithState* state, VKObjectBase** self, VKObjectBase** other, const RValue* target);
// False when there are no further targets; otherwise self becomes the next one.
bool WithNext(WithState* state, VKObjectBase** self);
void WithEnd(WithState* state, VKObjectBase** self, VKObjectBase** other);
// Gives the interpreter's with statement its WithBegin (g_codeServices).
void WithStatement_FillCodeServices();

// Reads variable id (element index, or kNoArrayIndex) of the first instance the target selects.
// Sets *foundInstance when an instance (or struct, or the global object) was selected at all.
using FindFirstInstanceVariableHook = bool (*)(int32_t target, int32_t id, int32_t index,
                                               RValue* out, bool* foundInstance);
// The variables module's reader; the placeholder reads own variables only.
extern FindFirstInstanceVariableHook g_findFirstInstanceVariable;

// The read of compiled code; a failed read raises "Variable Index [%d] out of range [%d] -
// %d.%d(%d,%d)", "Unable to find any instance for object index '%d' name '%s'" or
// "Variable Get %d (%d, %d)".
void GetFirstInstanceVariable(int32_t target, int32_t id, int32_t index, RValue* out);

}  // namespace runner
