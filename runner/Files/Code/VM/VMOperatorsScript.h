// The value-based (script-object) forms of the interpreter's operators, selected by a non-zero
// mode nibble: both operands are whole values and the operators follow the script-object rules
// (ToPrimitive, ToNumber, ToString, ToInt32, ToUint32, ToBoolean) instead of the typed tables.
//
// An unset operand is a reference error (ThrowReferenceError): the operation must leave the
// stack as it was. A conversion that fails raises a runtime error; when that returns (errors
// suppressed, or a script exception already in flight) the operation has consumed its operands
// and pushes nothing.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VM/VMOperatorsCore.h"

namespace runner
{

enum class ValueOpStatus
{
    Done,    // out holds the result
    Thrown,  // a reference error was thrown; the operands are untouched
    Failed,  // a conversion failed; nothing to push
};

// add (mode 1: script-object addition, mode 2: numeric addition), sub, mul and div (mode 1).
// out holds nothing before; on Done it is a real or a string value.
ValueOpStatus ScriptArithmetic(VMBinaryOp op, int mode, RValue* out, const RValue* left,
                               const RValue* right);
// and, or, xor, shl and shr over 32-bit integers; flagBit15 makes shr a logical shift. out is a
// real.
ValueOpStatus ScriptBitwise(VMBinaryOp op, bool flagBit15, RValue* out, const RValue* left,
                            const RValue* right);
// mod: fmod of the two numbers, as a real.
ValueOpStatus ScriptMod(RValue* out, const RValue* left, const RValue* right);
// neg: mode 1 the negated number, mode 2 the number itself, as a real.
ValueOpStatus ScriptNegate(int mode, RValue* out, const RValue* value);
// not: mode 1 the logical not (a bool value), mode 2 the complement of the int32 (a real).
ValueOpStatus ScriptNot(int mode, RValue* out, const RValue* value);

}  // namespace runner
