// What the physics built-in files share: the check of real arguments and the padding of short
// calls. Private to Files/Function.
//
// Thread: main thread.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"

#include <cstddef>

namespace runner
{

// A real argument that the library can take (finite, not huge); false after the error
// "<built-in> argument <i> is not a usable number" otherwise.
bool PhysicsRealArg(RValue* args, int i, float* out);

// Several reals at once, from argument `first` on; false after the first refused one.
template <size_t N>
bool PhysicsRealArgs(RValue* args, int first, float (&out)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        if (!PhysicsRealArg(args, first + static_cast<int>(i), &out[i]))
        {
            return false;
        }
    }
    return true;
}

// Calls F with a short call padded by undefined arguments up to the N it reads.
template <BuiltinFunction F, int N>
void PhysicsPadded(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
{
    if (argc >= N)
    {
        F(result, self, other, argc, args);
        return;
    }
    RValue padded[N];
    for (int i = 0; i < N; ++i)
    {
        if (i < argc)
        {
            padded[i] = args[i];
        }
        else
        {
            SetUndefined(&padded[i]);
        }
    }
    F(result, self, other, N, padded);
}

// A registration row whose built-in reads `reads` arguments.
#define PHYSICS_ROW_READING(name, function, count, reads)              \
    {                                                                  \
        name, &PhysicsPadded<function, (reads > 0 ? reads : 1)>, count \
    }
#define PHYSICS_ROW(name, function, count) PHYSICS_ROW_READING(name, function, count, count)

}  // namespace runner
