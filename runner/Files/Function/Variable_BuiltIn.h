// The rows of the built-in variable table: every instance, global, room and system variable the
// runner provides. Registration happens once at runner start, before any game code exists, in a
// fixed order that gives every variable its id: the instance rows first (ids from 0), then the
// global rows, then the OS rows.
//
// Thread: main thread.
#pragma once

#include "Files/Code/CodeGates.h"
#include "Files/Code/RValue.h"

namespace runner
{

// Builds the table: the name map, then the instance rows, then the global rows.
void BuiltinVariables_Init();
// The instance rows, ids 0 upward (Variable_InstanceRows.cpp).
void BuiltinVariables_RegisterInstance();
// Records the instance-variable count, then the global rows and the six OS rows.
void BuiltinVariables_RegisterGlobal();
// Sets the working directory from the game file path (GameData().gamePath): the path up to and
// with its last separator, empty without one. Only the first call has an effect.
void InitWorkingDirectory();
// out := a string value of the path with a '/' appended when it ends in neither a slash nor a
// backslash. An empty path gives the empty text, so that it never names the root folder.
void SetDirectoryValue(RValue* out, const char* path);

}  // namespace runner
