// Stand-ins for the operator handlers and the try-record state until the operator module joins
// this branch: the plain numeric forms that the interpreter's own tests need (int32, double and
// real values in add, sub and set; int32-to-value conv), the exception state, and throws that
// raise the value's text as a runtime error. Everything else is a VM error.
// TODO: delete this file when VMOperators*, VMCompare* and VMTry* are merged; until then
// arithmetic beyond these forms and try/catch in bytecode do not work.
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VM/VMTypes.h"
#include "Platform/MemoryManager.h"

#include <cstring>

namespace runner
{

// The value waiting to be thrown. It starts as undefined and is what VM_ThrowPending hands to
// ThrowValue. Together with the flag and the unwind record below it is process-wide state, one set
// for the whole program and not one for each run.
RValue g_vmPendingException{{0}, 0, kKindUndefined};
bool g_vmExceptionPending = false;
VMUnwindState g_vmUnwind;

// Frees a whole chain of try records, from head along the previous links. A null head is an empty
// chain and does nothing.
void VM_FreeTryRecords(VMTryRecord* head)
{
    while (head != nullptr)
    {
        // The link is read before the record is freed, because it lives inside the memory that is
        // being released.
        VMTryRecord* previous = head->previous;
        RUNNER_FREE(head);
        head = previous;
    }
}

// Raises the value's text through ReportRuntimeError, so the value itself does not travel any
// further than its string form.
void ThrowValue(const RValue* value)
{
    ReportRuntimeError("Unable to find a handler for exception %s\n", GetValueString(value));
}

void ThrowReferenceError(const char* message)
{
    // The message goes in as an argument to "%s" and not as the format itself, so a percent sign
    // inside it is printed as it stands.
    ReportRuntimeError("%s", message);
}

void VM_ThrowPending()
{
    ThrowValue(&g_vmPendingException);
}

namespace
{

// One operand taken off the stack. d holds the number for every supported type, while i is filled
// only for 4-byte items. With neither flag set the item was a plain double.
struct Number
{
    bool isInt = false;
    bool isValue = false;
    int32_t i = 0;
    double d = 0;
};

// Reads one item of the given type into n and returns the stack pointer past it. The stack grows
// downwards, so popping adds the item's size: 4, 8 or 16 bytes.
uint8_t* PopNumber(uint32_t type, uint8_t* sp, Number* n)
{
    switch (type)
    {
        case kVMTypeInt32:
        case kVMTypeBool:
            n->isInt = true;
            n->i = VM_Read<int32_t>(sp);
            n->d = n->i;
            return sp + 4;
        case kVMTypeDouble:
            n->d = VM_Read<double>(sp);
            return sp + 8;
        case kVMTypeVariable:
        {
            RValue value;
            std::memcpy(&value, sp, sizeof value);
            n->isValue = true;
            // An int32 inside a value is widened to double here and isInt stays false, so
            // arithmetic on values is done on d alone.
            n->d = GetValueKind(&value) == kKindInt32 ? value.i32 : value.real;
            return sp + 16;
        }
        // Both callers test the types with Supported first, so this is not reached from them. It
        // would consume nothing.
        default:
            return sp;
    }
}

// Picks the result's form from the operands: a 16-byte real value if either one was a value, an
// int32 if both were 4-byte items, otherwise a double. For example, int32 2 plus double 0.5 pushes
// the double 2.5, and int32 2 plus a real value 3 pushes a real value 5.
uint8_t* PushNumber(uint8_t* sp, const Number& l, const Number& r, double d, int32_t i)
{
    if (l.isValue || r.isValue)
    {
        RValue value{{0}, 0, kKindReal};
        value.real = d;
        sp -= 16;
        std::memcpy(sp, &value, sizeof value);
        return sp;
    }
    if (l.isInt && r.isInt)
    {
        return VM_Push<int32_t>(sp, i);
    }
    return VM_Push<double>(sp, d);
}

bool Supported(uint32_t type)
{
    return type == kVMTypeInt32 || type == kVMTypeBool || type == kVMTypeDouble ||
           type == kVMTypeVariable;
}

// Declared ahead because Binary needs it before its definition.
uint8_t* Missing(uint32_t word, uint8_t* sp, VMExec* exec);

template <typename DoubleOp, typename IntOp>
uint8_t* Binary(uint32_t word, uint8_t* sp, VMExec* exec, DoubleOp dop, IntOp iop)
{
    // Both types are tested before anything is popped, so a refused instruction leaves the stack
    // pointer where it was.
    if (!Supported(VM_FirstType(word)) || !Supported(VM_SecondType(word)))
    {
        return Missing(word, sp, exec);
    }
    Number r;
    Number l;
    // The right operand was pushed last and lies on top, so it is popped first, by the
    // instruction's first type. Swapping the two pops would turn 7 - 2 into 2 - 7.
    sp = PopNumber(VM_FirstType(word), sp, &r);
    sp = PopNumber(VM_SecondType(word), sp, &l);
    // Both results are computed every time and PushNumber keeps one. When an operand is not a
    // 4-byte item its i is 0 and the integer result is dropped.
    return PushNumber(sp, l, r, dop(l.d, r.d), iop(l.i, r.i));
}

uint8_t* Missing(uint32_t word, uint8_t* sp, VMExec* exec)
{
    VMError(exec, "operator %02x is not available", VM_OpcodeByte(word));
    // VMError comes back here when errors are suppressed. The run has then been cut short, and the
    // operands are still on the stack.
    return sp;
}

}  // namespace

uint8_t* DoAdd(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Binary(
        word, sp, exec, [](double a, double b) { return a + b; },
        [](int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + b); });
}

uint8_t* DoSub(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Binary(
        word, sp, exec, [](double a, double b) { return a - b; },
        [](int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - b); });
}

uint8_t* DoSet(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    if (!Supported(VM_FirstType(word)) || !Supported(VM_SecondType(word)))
    {
        return Missing(word, sp, exec);
    }
    Number r;
    Number l;
    sp = PopNumber(VM_FirstType(word), sp, &r);
    sp = PopNumber(VM_SecondType(word), sp, &l);
    // The comparison is the sign of left minus right, taken in double so that two int32 operands
    // cannot overflow. For 3 < 5 the difference is -2, which is below 0, and the result is 1.
    const double diff = l.d - r.d;
    bool result = false;
    switch (VM_Mode(word))
    {
        case kSetLess:
            result = diff < 0;
            break;
        case kSetLessEqual:
            result = diff <= 0;
            break;
        case kSetEqual:
            result = diff == 0;
            break;
        case kSetNotEqual:
            result = diff != 0;
            break;
        case kSetGreaterEqual:
            result = diff >= 0;
            break;
        case kSetGreater:
            result = diff > 0;
            break;
        default:
            break;
    }
    return VM_Push<int32_t>(sp, result ? 1 : 0);
}

uint8_t* DoConv(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    if (VM_FirstType(word) == kVMTypeInt32 && VM_SecondType(word) == kVMTypeVariable)
    {
        RValue value{{0}, 0, kKindReal};
        value.real = VM_Read<int32_t>(sp);
        // The 4-byte integer gives way to a 16-byte value, so the stack pointer ends 12 bytes
        // lower. The integer has to be read before the copy, which overwrites its bytes.
        sp += 4 - 16;
        std::memcpy(sp, &value, sizeof value);
        return sp;
    }
    return Missing(word, sp, exec);
}

uint8_t* DoMul(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}
uint8_t* DoDiv(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}
uint8_t* DoRem(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}
uint8_t* DoMod(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}
uint8_t* DoAnd(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}
uint8_t* DoOr(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}
uint8_t* DoXor(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}
uint8_t* DoNeg(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}
uint8_t* DoNot(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}
uint8_t* DoShl(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}
uint8_t* DoShr(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    return Missing(word, sp, exec);
}

}  // namespace runner
