// Services of other runtime modules that the object code calls, each in the small form the object
// code needs until its module provides it:
// - g_globalObject: the variables module (the object that holds the global variables).
// - g_mainLoopRunning: start-up (set while the main loop runs).
// - AllocScratchValue: the built-in call layer's scratch area (valid until it is next emptied).
// - IsScriptExceptionPending: the script exception.
#pragma once

#include "Files/Code/RValue.h"

namespace runner
{

extern VKObjectBase* g_globalObject;
extern bool g_mainLoopRunning;

// A value cell from the scratch area; undefined when handed out.
RValue* AllocScratchValue();

// True while a script exception is propagating.
bool IsScriptExceptionPending();

}  // namespace runner
