// Services of other runtime modules that the object code calls, each in the small form the object
// code needs until its module provides it:
// - g_globalObject: the variables module (the object that holds the global variables).
// - g_mainLoopRunning: start-up (set while the main loop runs).
// - AllocScratchValue: the built-in call layer's scratch area (valid until it is next emptied).
// - AppendValueText, NativeObjectToText: value text.
// - ValueToJsonObject: json_encode's conversion of a value.
// - JS_SameValue: the script-object comparisons.
// - IsScriptExceptionPending: the script exception.
// - g_runBytecodeMethod: the interpreter, for method objects whose script runs as bytecode.
#pragma once

#include "Files/Code/CallSeams.h"
#include "Files/Code/RValue.h"

struct json_object;

namespace runner
{

class CScriptRef;

extern VKObjectBase* g_globalObject;
extern bool g_mainLoopRunning;

// A value cell from the scratch area; undefined when handed out.
RValue* AllocScratchValue();

// AppendValueText is declared with the call layer's seams (CallSeams.h).
// result := a string value holding the text of a native-class object.
void NativeObjectToText(RValue* result, VKObjectBase* object);
// A new JSON value for a script value (null for kinds JSON cannot hold).
json_object* ValueToJsonObject(const RValue* value);
// Property redefinition's sameness: equal kinds, numbers by value, strings by bytes, objects by
// identity; bools and other kinds are never the same.
bool JS_SameValue(const RValue* a, const RValue* b);
// True while a script exception is propagating.
bool IsScriptExceptionPending();

// Runs a method whose script record holds bytecode: locals, padded arguments, an arguments
// object when the code needs one, the interpreter run. Null until the interpreter is there.
using RunBytecodeMethodHook = void (*)(CScriptRef* method, VKObjectBase* self, VKObjectBase* other,
                                       RValue* result, int argc, RValue* args);
extern RunBytecodeMethodHook g_runBytecodeMethod;

}  // namespace runner
