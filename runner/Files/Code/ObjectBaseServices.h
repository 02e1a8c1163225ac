// ObjectBaseServices: the property protocol's answers to what the object base asks of it
// (ObjectBaseHooks): a native property read through its accessor's getter, and the "dispose"
// method of a struct that is being freed.
//
// Thread: main thread; filled before the game starts, never while it runs.
#pragma once

#include <string>

namespace runner
{

// Points g_objectBaseHooks at the protocol's functions.
void ObjectBase_FillServices();
// "the object base's services lack: ..." for the empty members; empty when none is.
std::string ObjectBase_MissingServices();

}  // namespace runner
