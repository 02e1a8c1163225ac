// The argument fetchers of built-in functions and the scratch text area.
//
// A built-in reads its arguments only through the fetchers. Each converts args[i] to the C++
// type it needs; a kind it does not accept raises
//   "<built-in> argument <i + 1> incorrect type (<kind name>) expecting a <kind>"
// through ReportRuntimeError and gives the fetcher's fallback (when errors are suppressed).
// Fetchers never change the argument.
//
// The scratch text area holds the texts GetArgString makes from non-string arguments. Every text
// handed out stays valid and in place until ResetScratchText, which the interpreter calls after
// each built-in and script call and the frame tick once per frame (native game code calls
// built-ins directly, so the frame's reset is what releases their texts).
//
// Thread: main thread only.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>

namespace runner
{

bool GetArgBool(const RValue* args, int i);
float GetArgFloat(const RValue* args, int i);
int32_t GetArgInt32(const RValue* args, int i);
uint32_t GetArgUInt32(const RValue* args, int i);
int64_t GetArgInt64(const RValue* args, int i);
double GetArgReal(const RValue* args, int i);
// A number (truncated), an int32 (sign-extended), an int64 or a pointer payload; fallback -1.
int64_t GetArgNumberOrPointer(const RValue* args, int i);
void* GetArgPointer(const RValue* args, int i);
// The text of a string, or the value text of a number, bool, int32, int64 or object (in the
// scratch text area); fallback "".
const char* GetArgString(const RValue* args, int i);

// size bytes (size < 0 counts as 0) at the fill position of the scratch text area. When they do
// not fit, a new region of at least 1.5 times the capacity (1.5 times size when that is larger)
// is started; regions handed out earlier stay where they are until the reset.
char* ScratchText(int size);
// Empties the scratch text area: the fill position returns to the start.
void ResetScratchText();
// The bytes handed out since the last reset (the regions retired since then included).
int64_t ScratchTextInUse();

}  // namespace runner
