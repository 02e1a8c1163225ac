// Script exceptions inside the interpreter: the pending exception, the try records that the
// try hooks push on interpreter call frames, and the unwinding that hands a thrown value to the
// nearest catch or finally of the chain of interpreter runs (ThrowValue, ThrowReferenceError and
// VM_ThrowPending are declared with the run state in VMTypes.h).
//
// A throw (the "@@throw@@" built-in, ThrowValue, ThrowReferenceError) makes the value the pending
// exception and calls VM_ThrowPending. That walks the runs from the current one outward, popping
// frames without a try record, and when a frame's record has a catch (else a finally) target it
// records that run as the unwinding target (g_vmUnwind) and sets its program counter there: the
// run loop then sees the in-flight flag, resets its stack to the record's position, pushes the
// exception value and goes on at the target. With no such record anywhere, a native script
// exception (a struct of class "VKKFLException") goes on as that C++ exception; any other value
// is reported as "Unable to find a handler for exception ...".
//
// Thread: main thread. The state is process-wide and not locked.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VM/VMTypes.h"

#include <cstdint>

namespace runner
{

// The prototype of reference errors; nothing fills it, so reference errors have none.
extern VKObjectBase* g_referenceErrorPrototype;

// out := an error object (class "Error", prototype the one given) with "message" (the text of
// args[0] when argc > 0, else ""), "name" and "callstack" (""); its internal slot 0 holds a plain
// object whose "constructor" is the error object. out holds nothing before (nothing released).
void CreateErrorObject(const char* name, VKObjectBase* prototype, RValue* out, int argc,
                       const RValue* args);

// Sets the pending exception (a copy; the previous value is released) and its flag.
void SetPendingException(const RValue* value);
// Clears the pending flag and the run that held the chosen record ("@@finish_catch@@").
void FinishCatch();
// Forgets the pending exception and the unwinding state (the runner's shutdown, and tests).
void ResetScriptExceptionState();

// The try hooks on the current run's innermost frame. PushTryRecord saves self, other, the
// resume stack position (stackTop, from the start of the block), the argument count and base.
void PushTryRecord(VMExec* exec, int32_t catchTarget, int32_t finallyTarget,
                   const uint8_t* stackTop);
// Pops the newest record of the innermost frame, restoring the run's self and other; false when
// the frame has none.
bool PopTryRecord(VMExec* exec);

}  // namespace runner
