// The operand model of the interpreter's arithmetic, bitwise, unary, conversion and comparison
// operations: how an item of the byte stack is read, how an operand is unpacked into the machine
// type that an operation computes with, the typed computation tables, and how a result is placed
// back on the stack.
//
// Items are typed by the instruction, not by themselves: 0 double (8 bytes), 1 float (4),
// 2 int32 (4), 3 int64 (8), 4 bool (4), 5 variable (a 16-byte RValue), 6 string (an 8-byte
// StringRef pointer owned by the item), 9 undefined (no bytes). A variable or string item owns
// its reference; the operations release the items they consume.
//
// The typed computations report their refusals through VMError with the texts of each operation;
// the run state is only passed on to it.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VM/VMTypes.h"

#include <cstdint>

namespace runner
{

class StringRef;

// Stack item types as signed codes (the values of the kVMType constants), plus "none".
enum VMOperandType : int
{
    kOperandDouble = 0,
    kOperandFloat = 1,
    kOperandInt32 = 2,
    kOperandInt64 = 3,
    kOperandBool = 4,
    kOperandVariable = 5,
    kOperandString = 6,
    kOperandDebugString = 7,
    kOperandUndefined = 9,
    kOperandNone = -1,  // an unpacked operand that no typed rule accepts
};
static_assert(kOperandVariable == static_cast<int>(kVMTypeVariable) &&
                  kOperandString == static_cast<int>(kVMTypeString) &&
                  kOperandUndefined == static_cast<int>(kVMTypeUndefined),
              "operand codes are the stack item types");

// Decodes one stack item into a value and returns the position after it: double, float, int32
// and int64 become numbers; bool a bool value; a variable is its 16 bytes as they are and a
// string a string value sharing the item's holder (neither counted: the value takes over the
// item's reference); 9 is undefined with no bytes; any other type leaves out unchanged.
const uint8_t* ReadStackOperand(RValue* out, int type, const uint8_t* position);

// A double truncated toward zero; NaN and numbers outside the range give the type's minimum.
int64_t TruncateToInt64(double value);
int32_t TruncateToInt32(double value);
// The number of a real, bool, int32 or int64 value; 0 for any other kind.
double NumberOfValue(const RValue* value);

// ---- Operands --------------------------------------------------------------------------------

// One item taken off the stack, and the machine value it was unpacked into.
struct VMOperand
{
    int itemType = kOperandUndefined;  // the stack item's type
    RValue item{};                     // the item as a value (ReadStackOperand)
    int type = kOperandNone;           // after unpacking: double, float, int32, int64, bool, string
    double d = 0.0;
    float f = 0.0f;
    int32_t i = 0;  // int32, and bool (0 or 1)
    int64_t l = 0;
    const char* text = nullptr;  // string: its text (null for none)

    bool IsVariable() const { return itemType == kOperandVariable; }
};

// Reads the item at position into operand (item fields only) and returns the position after it.
const uint8_t* TakeOperand(VMOperand* operand, int itemType, const uint8_t* position);
// Releases the reference the operand's item holds (variable or string); the item becomes
// undefined.
void ReleaseOperand(VMOperand* operand);

// Keeps two operands and releases both when it goes out of scope, also when an error unwinds.
class HeldOperands
{
public:
    HeldOperands() = default;
    ~HeldOperands()
    {
        ReleaseOperand(&left);
        ReleaseOperand(&right);
    }
    HeldOperands(const HeldOperands&) = delete;
    HeldOperands& operator=(const HeldOperands&) = delete;

    VMOperand left;
    VMOperand right;
};

// ---- Results ---------------------------------------------------------------------------------

// A computed result: its type (double, float, int32, int64, bool, string or variable) and value.
// A string result owns a new holder; a variable result owns its value's reference.
struct VMResult
{
    int type = kOperandNone;
    double d = 0.0;
    float f = 0.0f;
    int32_t i = 0;
    int64_t l = 0;
    StringRef* s = nullptr;
    RValue value{};  // a variable result

    static VMResult Double(double v);
    static VMResult Float(float v);
    static VMResult Int32(int32_t v);
    static VMResult Int64(int64_t v);
    static VMResult Bool(bool v);
    static VMResult String(StringRef* holder);
    // A variable result taking over value's reference.
    static VMResult Variable(const RValue& value);
};

// Writes the result below base (the stack position once the operands are gone) and returns the
// new stack top. asVariable pushes it as an RValue of the result's kind (real 0, string 1,
// int32 7, int64 10, bool 13); otherwise as a plain item of its own type. A result of type
// kOperandNone pushes nothing.
uint8_t* PushResult(uint8_t* base, VMResult* result, bool asVariable);
// The result as a value of its kind (taking over a string result's holder).
void ResultToValue(VMResult* result, RValue* out);

// ---- Typed computations ----------------------------------------------------------------------
// Each unpacks the two operands (right first, then left) and computes by their pair. False when
// a refusal was raised (the operands are still the caller's to release; nothing is to be pushed).

// The two-operand operations of the typed form.
enum class VMBinaryOp
{
    Add,
    Sub,
    Mul,
    Div,
    Rem,
    Mod,
    And,
    Or,
    Xor,
    Shl,
    Shr,
};

// The name in the operation's error texts ("DoAdd", ..., "DoShr").
const char* BinaryOpName(VMBinaryOp op);

// Computes left op right. flagBit15 is the instruction's bit 15 (shr: clear the sign).
bool ComputeTypedBinary(VMBinaryOp op, VMOperand* left, VMOperand* right, bool flagBit15,
                        VMExec* exec, VMResult* result);

// Unpacks one operand for rem, mod, and, or, xor, shl, shr, neg and not: numbers and bools as
// themselves, strings parsed to doubles, variables by kind. A refused kind raises name, marker
// and its text ("illegal array use", "illegal pointer use", "undefined value", "Malformed
// variable"; only the first and the last when onlyArrayAndMalformed is set); a string that does
// not parse raises the parse error, then name, stringMarker and "Execution Engine - Cannot
// operate on string type". False after a refusal.
bool UnpackNumericOperand(const char* name, const char* marker, const char* stringMarker,
                          bool onlyArrayAndMalformed, VMOperand* operand, VMExec* exec);

}  // namespace runner
