// Runs of code entries: RunCode takes an entry past its plain event case (CCode.h) to its
// compiled row, its bytecode body through the interpreter, or its constant.
//
// Thread: main thread.
#pragma once

namespace runner
{

class CCode;
class VKObjectBase;
struct RValue;

// Runs an entry: a script row in the script form (no arguments; the result receives its
// result), any other row in the event form; a bytecode body through the interpreter with the
// current argument list and argc (a body the verifier refuses raises the refusal as a runtime
// error instead); a constant copies its value into the result. Nothing runs while the code switch
// is off. Always true.
bool RunCode(VKObjectBase* self, VKObjectBase* other, CCode* code, RValue* result, int argc);
// RunCode, as the event dispatcher, room start, game end and global scripts call it.
bool ExecuteCode(VKObjectBase* self, VKObjectBase* other, CCode* code, RValue* result, int argc);
// The same call for the preparation of the script table.
bool ExecuteScriptCode(VKObjectBase* self, VKObjectBase* other, CCode* code, RValue* result,
                       int argc);

}  // namespace runner
