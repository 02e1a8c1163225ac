// Services of other runtime modules that the object code calls, each in the small form the object
// code needs until its module provides it:
// - g_globalObject: the variables module (the object that holds the global variables).
// - g_mainLoopRunning: start-up (set while the main loop runs).
// - AllocScratchValue: the built-in call layer's scratch area (valid until it is next emptied).
// - ValueToJsonObject: json_encode's conversion of a value.
// - IsScriptExceptionPending: the script exception.
// - g_runBytecodeMethod: the interpreter, for method objects whose script runs as bytecode.
#pragma once

#include "Files/Code/RValue.h"

struct json_object;

namespace runner
{

class CScriptRef;

extern VKObjectBase* g_globalObject;
extern bool g_mainLoopRunning;

// A value cell from the scratch area; undefined when handed out.
RValue* AllocScratchValue();

// A new JSON value for a script value (null for kinds JSON cannot hold).
json_object* ValueToJsonObject(const RValue* value);
// True while a script exception is propagating.
bool IsScriptExceptionPending();

// Runs a method whose script record holds bytecode: locals, padded arguments, an arguments
// object when the code needs one, the interpreter run. Null until the interpreter is there.
using RunBytecodeMethodHook = void (*)(CScriptRef* method, VKObjectBase* self, VKObjectBase* other,
                                       RValue* result, int argc, RValue* args);
extern RunBytecodeMethodHook g_runBytecodeMethod;

}  // namespace runner
