// Services of other runtime modules that the object code calls, each in the small form the object
// code needs until its module provides it:
// - g_globalObject: the variables module (the object that holds the global variables).
// - g_mainLoopRunning: start-up (set while the main loop runs).
// - AllocScratchValue: the built-in call layer's scratch area (valid until it is next emptied).
// - ValueToJsonObject: json_encode's conversion of a value.
// - IsScriptExceptionPending: the script exception.
#pragma once

#include "Files/Code/RValue.h"

struct json_object;

namespace runner
{

extern VKObjectBase* g_globalObject;
extern bool g_mainLoopRunning;

// A value cell from the scratch area; undefined when handed out.
RValue* AllocScratchValue();

// A new JSON value for a script value (null for kinds JSON cannot hold).
json_object* ValueToJsonObject(const RValue* value);
// True while a script exception is propagating.
bool IsScriptExceptionPending();

}  // namespace runner
