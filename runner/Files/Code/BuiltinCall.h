// The call of one built-in function with the arguments a caller holds: what the built-in table's
// calls by index and the calls of method objects over a built-in share.
//
// Thread: main thread.
#pragma once

#include "Files/Code/CallForms.h"

#include <new>

namespace runner
{

struct RValue;
class VKObjectBase;

// Built-in calls with up to this many arguments keep them on the stack.
constexpr int kBuiltinStackArguments = 16;

// CallBuiltinFunction's case of fewer arguments given than the built-in was registered with: the
// call on a padded copy of them.
void CallBuiltinPadded(BuiltinFunction function, int registeredArgc, RValue* result,
                       VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);

// The runtime error "Memory allocation failed: Attempting to allocate N bytes" of this thread's
// last failed allocation, unless the memory manager's failure hook has already raised it (and
// errors are suppressed); sets the manager's reserve for such reports aside again.
void RaiseAllocationFailure();

// Calls a built-in function with argc values at args as a built-in registered with
// registeredArgc arguments. Built-ins are not held to their count, and most read the arguments
// they were registered with without looking at argc: when one was given fewer, it reads from a
// copy of the values padded with undefined ones, so it never reads past what the caller holds.
// It still sees argc. A built-in of any number of arguments (-1) looks at argc itself. The given
// values are handed over raw and taken back when the call is over (also by an exception), with
// what the built-in left in them.
// An allocation that failed as std::bad_alloc (a container's, a library's) raises the runtime
// error of a failed allocation, as one of the memory manager does, and the game goes on.
inline void CallBuiltinFunction(BuiltinFunction function, int registeredArgc, RValue* result,
                                VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
{
    if (argc < 0)
    {
        argc = 0;
    }
    try
    {
        if (argc >= registeredArgc)
        {
            function(result, self, other, argc, args);
            return;
        }
        CallBuiltinPadded(function, registeredArgc, result, self, other, argc, args);
    }
    catch (const std::bad_alloc&)
    {
        RaiseAllocationFailure();
    }
}

}  // namespace runner
