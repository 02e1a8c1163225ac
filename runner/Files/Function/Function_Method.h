// The method built-in: method(target, function) makes a method value of a function id.
//
// A function id below the number of built-ins wraps that built-in's native function; from 100000
// on it names the script of index id - 100000; any other id the first script whose code entry has
// that code index. A script's method carries the script (its name, its static struct and, for a
// constructor, the right to be used with new). A target instance or struct binds the method to
// it; an undefined target, or an object value holding no object, leaves it unbound. An id that
// names nothing, or a function that is no number, leaves the result unchanged.
//
// The call layer turns numbers into callable values through it (CallMethodValue, calls by value).
// Main thread only.
#pragma once

#include "Files/Code/RValue.h"

namespace runner
{

void F_Method(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args);

// Registers the method built-in (a step of the maths built-ins' registration).
void RegisterMethodFunctions();

}  // namespace runner
