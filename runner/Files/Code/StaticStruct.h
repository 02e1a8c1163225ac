// The static struct: the holder of a script's, a code entry's or a method's static variables.
//
// Thread: main thread.
#pragma once

#include "Files/Code/CallForms.h"

namespace runner
{

class VKObjectBase;

// A new struct of class "[[Method]]": no prototype, toString as its "toString" method, the
// standard own-property hook, pinned as a collector root for the whole game.
VKObjectBase* CreateMethodClassStruct(BuiltinFunction toString);

// A new static struct: a "[[Method]]" struct whose "toString" gives the struct's text.
VKObjectBase* CreateStaticStruct();

}  // namespace runner
