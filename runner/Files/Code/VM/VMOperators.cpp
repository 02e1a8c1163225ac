// The interpreter's arithmetic, remainder, bitwise, shift and unary operations on the stack:
// each takes its operands off the stack by the instruction's types, computes through the typed
// tables (VMOperatorsCore) or the value-based forms (VMOperatorsScript) that the mode nibble
// selects, and leaves its result in their place.
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VM/VMOperatorsCore.h"
#include "Files/Code/VM/VMOperatorsScript.h"
#include "Files/Code/VM/VMTypes.h"

#include <cstring>

namespace runner
{

namespace
{

// Two operands read as whole values; their items' references are released when the operation
// is over, unless it must leave the stack as it was (a reference error).
class ValueOperands
{
public:
    // Takes the left type first, although the instruction names the right operand's type first.
    // The right operand is on top of the stack, so it is read first and the left one is read from
    // where it ended.
    ValueOperands(uint32_t leftType, uint32_t rightType, uint8_t* sp)
        : leftType_(leftType), rightType_(rightType)
    {
        // Both values are made undefined before reading, so the destructor and the compute step
        // find a defined kind in them whatever the read fills in.
        SetUndefined(&left);
        SetUndefined(&right);
        const uint8_t* next = ReadStackOperand(&right, static_cast<int>(rightType), sp);
        end_ = const_cast<uint8_t*>(ReadStackOperand(&left, static_cast<int>(leftType), next));
    }
    // Works on the copies in left and right and not on the stack items, because by the time it
    // runs the result may already have been written over them.
    ~ValueOperands()
    {
        if (keep_)
        {
            return;
        }
        ReleaseItem(&left, leftType_);
        ReleaseItem(&right, rightType_);
    }
    // Not copyable: a second object would release the same two references again.
    ValueOperands(const ValueOperands&) = delete;
    ValueOperands& operator=(const ValueOperands&) = delete;

    // The stack position past both operands.
    uint8_t* End() const { return end_; }
    // The items stay on the stack, references and all.
    void Keep() { keep_ = true; }

    // Only variable and string items can carry a reference. The other types are plain numbers with
    // nothing to free.
    static void ReleaseItem(RValue* value, uint32_t type)
    {
        if (type == kVMTypeVariable || type == kVMTypeString)
        {
            FreeValue(value);
        }
    }

    RValue left;
    RValue right;

private:
    uint32_t leftType_;
    uint32_t rightType_;
    uint8_t* end_ = nullptr;
    bool keep_ = false;
};

// Writes the value below base and returns its address. The bytes are copied without touching a
// reference count, so whatever the value holds passes to the stack item and the caller must not
// free it as well.
uint8_t* PushValue(uint8_t* base, const RValue& value)
{
    base -= sizeof(RValue);
    std::memcpy(base, &value, sizeof(RValue));
    return base;
}

// The value-based form of a two-operand operation.
template <typename Compute>
uint8_t* ValueForm(uint32_t word, uint8_t* sp, Compute compute)
{
    // The types are passed second then first, to match the constructor's left and right.
    ValueOperands operands(VM_SecondType(word), VM_FirstType(word), sp);
    RValue out{};
    SetUndefined(&out);
    const ValueOpStatus status = compute(&out, &operands.left, &operands.right);
    if (status == ValueOpStatus::Thrown)
    {
        // After a throw the stack pointer is returned unchanged, with both items still in place.
        // Releasing them here would leave those items pointing at references already given up.
        operands.Keep();
        return sp;
    }
    uint8_t* base = operands.End();
    if (status == ValueOpStatus::Failed)
    {
        // A failed operation has used up its operands: they are released on the way out and no
        // result is pushed.
        return base;
    }
    // With two 16-byte values at address 1000, End() is 1032 and the result lands at 1016, inside
    // the left operand's old slot. The operands are released only after this write.
    return PushValue(base, out);
}

// The typed form of a two-operand operation.
uint8_t* TypedForm(VMBinaryOp op, uint32_t word, uint8_t* sp, VMExec* exec)
{
    // Holds both operands until the function returns, since PushResult still asks their kind after
    // the computation.
    HeldOperands held;
    const uint8_t* next = TakeOperand(&held.right, static_cast<int>(VM_FirstType(word)), sp);
    uint8_t* base =
        const_cast<uint8_t*>(TakeOperand(&held.left, static_cast<int>(VM_SecondType(word)), next));
    VMResult result;
    if (!ComputeTypedBinary(op, &held.left, &held.right, VM_Bit15(word), exec, &result))
    {
        // The computation gave no result, so the stack is left with both operands gone and nothing
        // in their place.
        return base;
    }
    // If either operand was a variable, the result is pushed as a variable too. This must agree
    // with the item type that the following instruction expects.
    return PushResult(base, &result, held.left.IsVariable() || held.right.IsVariable());
}

// Shared by add, sub, mul and div. The slot and the mode nibble together decide between the two
// forms, and the mode is also handed on to the value-based computation.
uint8_t* ArithmeticOp(VMBinaryOp op, uint32_t word, uint8_t* sp, VMExec* exec)
{
    const uint32_t mode = VM_Mode(word);
    if (VM_BinaryValueForm(VM_Slot(word), mode))
    {
        return ValueForm(word, sp, [op, mode](RValue* out, const RValue* l, const RValue* r) {
            return ScriptArithmetic(op, static_cast<int>(mode), out, l, r);
        });
    }
    return TypedForm(op, word, sp, exec);
}

// Shared by and, or, xor and both shifts. Unlike ArithmeticOp it passes bit 15 of the instruction,
// and not the mode, to the value-based computation.
uint8_t* BitwiseOp(VMBinaryOp op, uint32_t word, uint8_t* sp, VMExec* exec)
{
    if (VM_BinaryValueForm(VM_Slot(word), VM_Mode(word)))
    {
        const bool bit15 = VM_Bit15(word);
        return ValueForm(word, sp, [op, bit15](RValue* out, const RValue* l, const RValue* r) {
            return ScriptBitwise(op, bit15, out, l, r);
        });
    }
    return TypedForm(op, word, sp, exec);
}

// ---- Unary operations ------------------------------------------------------------------------

// The value-based form of neg and not: the operand becomes the result (a real value, or for the
// logical not a 4-byte bool).
template <typename Compute>
uint8_t* UnaryValueForm(uint32_t word, uint8_t* sp, bool boolItem, Compute compute)
{
    const uint32_t type = VM_FirstType(word);
    RValue operand{};
    SetUndefined(&operand);
    uint8_t* base = const_cast<uint8_t*>(ReadStackOperand(&operand, static_cast<int>(type), sp));
    RValue out{};
    SetUndefined(&out);
    const ValueOpStatus status = compute(&out, &operand);
    if (status == ValueOpStatus::Thrown)
    {
        // The operand has not been released yet, so the stack is exactly as the instruction found
        // it.
        return sp;
    }
    ValueOperands::ReleaseItem(&operand, type);
    if (status == ValueOpStatus::Failed)
    {
        return base;
    }
    if (boolItem)
    {
        // The item shrinks from the operand's size to 4 bytes. For a 16-byte value at address
        // 1000, base is 1016 and the bool goes to 1012. The answer is taken from the result's real
        // field.
        return VM_Push<int32_t>(base, out.real != 0.0 ? 1 : 0);
    }
    return PushValue(base, out);
}

// Pushes a 16-byte real value whatever the operand's size was, so a string operand of 8 bytes is
// replaced by a larger item.
uint8_t* PushReal(uint8_t* base, double value)
{
    RValue out{};
    out.real = value;
    out.kind = kKindReal;
    return PushValue(base, out);
}

// A variable or string operand of neg and not that needs unpacking: a string parsed to a double
// (the parse error when it does not), other kinds refused with the operation's texts. The item
// is released in every case; after a refusal nothing is pushed, otherwise the real compute
// makes of the number.
template <typename Compute>
uint8_t* UnpackedUnary(const char* name, const char* marker, bool onlyArrayAndMalformed,
                       uint32_t type, uint8_t* sp, VMExec* exec, Compute compute)
{
    // Callers pass only the variable or string type, so the item is either a whole value or an
    // 8-byte string item.
    uint8_t* base = sp + (type == kVMTypeVariable ? sizeof(RValue) : 8);
    double number = 0.0;
    {
        // The inner block ends the operand's life before PushReal writes over its slot, which is
        // why the number is copied out first.
        HeldOperands held;
        TakeOperand(&held.right, static_cast<int>(type), sp);
        if (!UnpackNumericOperand(name, marker, " :: ", onlyArrayAndMalformed, &held.right, exec))
        {
            return base;
        }
        number = held.right.d;
    }
    return PushReal(base, compute(number));
}

}  // namespace

// ---- Operations ------------------------------------------------------------------------------

uint8_t* DoAdd(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return ArithmeticOp(VMBinaryOp::Add, word, sp, exec);
}

uint8_t* DoSub(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return ArithmeticOp(VMBinaryOp::Sub, word, sp, exec);
}

uint8_t* DoMul(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return ArithmeticOp(VMBinaryOp::Mul, word, sp, exec);
}

uint8_t* DoDiv(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return ArithmeticOp(VMBinaryOp::Div, word, sp, exec);
}

uint8_t* DoRem(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    // The remainder operation has no value-based form here, so the mode nibble is not looked at.
    return TypedForm(VMBinaryOp::Rem, word, sp, exec);
}

uint8_t* DoMod(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    // Tests the slot constant directly, as this handler serves one slot only. ScriptMod needs
    // neither the mode nor bit 15, so its lambda captures nothing.
    if (VM_BinaryValueForm(kSlotMod, VM_Mode(word)))
    {
        return ValueForm(word, sp, [](RValue* out, const RValue* l, const RValue* r) {
            return ScriptMod(out, l, r);
        });
    }
    return TypedForm(VMBinaryOp::Mod, word, sp, exec);
}

uint8_t* DoAnd(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return BitwiseOp(VMBinaryOp::And, word, sp, exec);
}

uint8_t* DoOr(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return BitwiseOp(VMBinaryOp::Or, word, sp, exec);
}

uint8_t* DoXor(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return BitwiseOp(VMBinaryOp::Xor, word, sp, exec);
}

uint8_t* DoShl(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return BitwiseOp(VMBinaryOp::Shl, word, sp, exec);
}

uint8_t* DoShr(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return BitwiseOp(VMBinaryOp::Shr, word, sp, exec);
}

uint8_t* DoNeg(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    const uint32_t mode = VM_Mode(word);
    // A mode other than 0 selects the value-based form. With mode 0 the numeric items below are
    // rewritten in place, so their size and the stack pointer do not change.
    if (mode != 0)
    {
        return UnaryValueForm(word, sp, false, [mode](RValue* out, const RValue* value) {
            return ScriptNegate(static_cast<int>(mode), out, value);
        });
    }
    const uint32_t type = VM_FirstType(word);
    switch (type)
    {
        case kVMTypeDouble:
            VM_Write<double>(sp, -VM_Read<double>(sp));
            return sp;
        case kVMTypeFloat:
            VM_Write<float>(sp, -VM_Read<float>(sp));
            return sp;
        case kVMTypeInt32:
        case kVMTypeBool:
            // Negated as unsigned because negating the lowest int32 overflows in signed
            // arithmetic. Here -2147483648 stays -2147483648, and 5 becomes -5.
            VM_Write<int32_t>(sp, static_cast<int32_t>(0u - VM_Read<uint32_t>(sp)));
            return sp;
        case kVMTypeInt64:
            VM_Write<int64_t>(sp, static_cast<int64_t>(0ull - VM_Read<uint64_t>(sp)));
            return sp;
        case kVMTypeVariable:
        {
            // A numeric value is negated inside its own item and keeps its kind. Real and bool
            // kinds both keep their number in the real field.
            RValue* value = VM_AsValue(sp);
            switch (GetValueKind(value))
            {
                case kKindReal:
                case kKindBool:
                    value->real = -value->real;
                    return sp;
                case kKindInt32:
                    value->i32 = static_cast<int32_t>(0u - static_cast<uint32_t>(value->i32));
                    return sp;
                case kKindInt64:
                    value->i64 = static_cast<int64_t>(0ull - static_cast<uint64_t>(value->i64));
                    return sp;
                default:
                    break;
            }
            // Any other kind goes on to the unpacking path. type still says variable there, so 16
            // bytes are taken off and not the 8 of a string item.
            [[fallthrough]];
        }
        case kVMTypeString:
            return UnpackedUnary("DoNeg", " :1: ", false, type, sp, exec,
                                 [](double number) { return -number; });
        default:
            // With errors suppressed VMError returns, and the unknown item stays on the stack
            // untouched.
            VMError(exec, "DoNeg :: Execution Error");
            return sp;
    }
}

uint8_t* DoNot(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    const uint32_t mode = VM_Mode(word);
    if (mode != 0)
    {
        // Mode 1 is the logical not, which leaves a 4-byte bool. The other nonzero modes leave a
        // whole 16-byte value.
        return UnaryValueForm(word, sp, mode == 1, [mode](RValue* out, const RValue* value) {
            return ScriptNot(static_cast<int>(mode), out, value);
        });
    }
    const uint32_t type = VM_FirstType(word);
    switch (type)
    {
        case kVMTypeDouble:
            // The complement needs an integer, so the double goes through int64 and back: 5.0
            // becomes 5, then -6, and -6.0 is stored. The float case below goes through int32 in
            // the same way.
            VM_Write<double>(sp, static_cast<double>(~TruncateToInt64(VM_Read<double>(sp))));
            return sp;
        case kVMTypeFloat:
            VM_Write<float>(sp, static_cast<float>(~TruncateToInt32(VM_Read<float>(sp))));
            return sp;
        case kVMTypeInt32:
            VM_Write<int32_t>(sp, ~VM_Read<int32_t>(sp));
            return sp;
        case kVMTypeInt64:
            VM_Write<int64_t>(sp, ~VM_Read<int64_t>(sp));
            return sp;
        case kVMTypeBool:
            // A bool item is inverted logically and stays 0 or 1. The bitwise complement of 1
            // would be -2, which still counts as true.
            VM_Write<int32_t>(sp, VM_Read<int32_t>(sp) != 0 ? 0 : 1);
            return sp;
        case kVMTypeVariable:
        {
            RValue* value = VM_AsValue(sp);
            switch (GetValueKind(value))
            {
                case kKindReal:
                case kKindBool:
                    // The same trip through int64 as for a double item, but stored back into the
                    // value, which keeps its kind.
                    value->real = static_cast<double>(~TruncateToInt64(value->real));
                    return sp;
                case kKindInt32:
                    value->i32 = ~value->i32;
                    return sp;
                case kKindInt64:
                    value->i64 = ~value->i64;
                    return sp;
                default:
                    break;
            }
            [[fallthrough]];
        }
        case kVMTypeString:
            // Passes true for the narrower set of refusals where DoNeg passes false, so the two
            // operations do not refuse the same operand kinds in the same way. The result is a
            // 16-byte real value, even for a string.
            return UnpackedUnary("DoNot", " :: ", true, type, sp, exec, [](double number) {
                return static_cast<double>(~TruncateToInt64(number));
            });
        default:
            VMError(exec, "DoNot :: Execution Error");
            return sp;
    }
}

}  // namespace runner
