// The static struct: the holder of a script's, a code entry's or a method's static variables.
//
// Thread: main thread.
#pragma once

namespace runner
{

class VKObjectBase;

// A new static struct: class "[[Method]]", no prototype, a "toString" method, the standard
// own-property hook, pinned as a collector root for the whole game.
VKObjectBase* CreateStaticStruct();

}  // namespace runner
