// The comparison cores of the interpreter's set operation, for the typed relations (1 <, 2 <=,
// 3 ==, 4 !=, 5 >=, 6 >) and the value-based ones (7 <, 8 >, 9 <=, 10 >=, 11 in, 12 ==, 13 !=,
// 14 ===, 15 !==). DoSet (VMTypes.h) takes the operands off the stack and pushes the bool.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VM/VMOperatorsScript.h"

#include <cstdint>

namespace runner
{

struct VMExec;

// A typed relation between two stack items read as values (ReadStackOperand, with an int64 item
// as an int64 value): numbers within g_mathEpsilon, texts byte by byte, references by identity.
// refused is set after a VM error (malformed variables, an array where an order is asked).
bool CompareTyped(uint32_t relation, const RValue* left, uint32_t leftType, const RValue* right,
                  uint32_t rightType, VMExec* exec, bool* refused);

// A value-based relation (7 to 15); *result is the relation's truth on Done.
ValueOpStatus CompareValuesByRelation(uint32_t relation, const RValue* left, const RValue* right,
                                      bool* result);

}  // namespace runner
