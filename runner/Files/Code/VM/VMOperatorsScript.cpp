/*
 * Computes the script-object operators on whole values and hands back a real, a string or a bool.
 * Each operator first refuses an unset operand with a reference error, before any conversion has
 * run, then converts its operands from left to right and writes out as its last step. ToNumber and
 * ToInt carry the numeric conversions and raise the operator's own message when one fails, so out
 * is still unwritten whenever the status is not Done. Addition in mode 1 is the one operator that
 * can concatenate. Intermediate values sit in TempValue objects, which release them on each return
 * path.
 */
#include "Files/Code/VM/VMOperatorsScript.h"

#include "Files/Code/ObjectConvert.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMTry.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace runner
{

namespace
{

// The hint that asks for neither a number nor a string (a "Date" then converts to its text).
constexpr int kHintNone = 5;

// A temporary value released when it goes out of scope.
class TempValue
{
public:
    // The value starts as undefined because the destructor frees it even when the conversion that
    // should fill it failed.
    TempValue() { SetUndefined(&value_); }
    ~TempValue() { FreeValue(&value_); }
    // Copying is ruled out since two copies would free the same reference.
    TempValue(const TempValue&) = delete;
    TempValue& operator=(const TempValue&) = delete;

    RValue* get() { return &value_; }
    const RValue* get() const { return &value_; }

private:
    RValue value_;
};

// Unset, the kind of a variable that was not found, is distinct from undefined: unset stops an
// operator with a reference error, while undefined goes on to the conversions.
bool IsUnset(const RValue* value)
{
    return GetValueKind(value) == kKindUnset;
}

// Overwrites out without freeing it, so out must not hold a reference beforehand.
void SetReal(RValue* out, double value)
{
    out->real = value;
    out->flags = 0;
    out->kind = kKindReal;
}

// Converts value with ToNumberValue; a failure raises message (a conversion that found a script
// exception in flight raises nothing). False on failure.
bool ToNumber(const RValue* value, double* number, const char* message)
{
    TempValue converted;
    const int rc = ToNumberValue(converted.get(), value, 0);
    if (rc != kConvertDone)
    {
        // Other failure codes stay silent here, so an exception already under way is not covered
        // by a second error.
        if (rc == kConvertNoPrimitive)
        {
            RaiseErrorText(message);
        }
        // The caller's number keeps its old value on failure.
        return false;
    }
    *number = NumberOfValue(converted.get());
    return true;
}

// JS_ToInt32 or JS_ToUint32 of value into an integer; a failure raises message.
bool ToInt(const RValue* value, bool unsignedForm, int64_t* number, const char* message)
{
    // The result passes through a double on its way to int64_t. That loses nothing, since a double
    // holds each int32 and uint32 exactly; int64_t is wide enough for both forms, such as -1 and
    // 4294967295.
    TempValue converted;
    const int rc =
        unsignedForm ? JS_ToUint32(converted.get(), value) : JS_ToInt32(converted.get(), value);
    if (rc != kConvertDone)
    {
        if (rc == kConvertNoPrimitive)
        {
            RaiseErrorText(message);
        }
        return false;
    }
    *number = static_cast<int64_t>(NumberOfValue(converted.get()));
    return true;
}

// Mode 1 addition: reduces both operands to primitives, then concatenates if at least one is a
// string and adds numbers otherwise. So 1 + 2 gives the real 3, while 1 + "2" gives the string
// "12".
ValueOpStatus ScriptAdd(RValue* out, const RValue* left, const RValue* right)
{
    if (IsUnset(left))
    {
        ThrowReferenceError("could not find variable before '+' operator");
        return ValueOpStatus::Thrown;
    }
    if (IsUnset(right))
    {
        ThrowReferenceError("could not find variable after '+' operator");
        return ValueOpStatus::Thrown;
    }
    // The primitives get their own temporaries because left and right are const and stay the
    // caller's to release.
    TempValue leftPrimitive;
    TempValue rightPrimitive;
    int rc = F_JS_ToPrimitive(leftPrimitive.get(), left, kHintNone);
    if (rc != kConvertDone)
    {
        if (rc == kConvertNoPrimitive)
        {
            ReportRuntimeError("Could not convert left-hand-side of add operator to a primitive");
        }
        return ValueOpStatus::Failed;
    }
    // The right operand is converted before the kind of the left one is examined, since the choice
    // between adding and concatenating needs both primitives.
    rc = F_JS_ToPrimitive(rightPrimitive.get(), right, kHintNone);
    if (rc != kConvertDone)
    {
        if (rc == kConvertNoPrimitive)
        {
            ReportRuntimeError("Could not convert right-hand-side of add operator to a primitive");
        }
        return ValueOpStatus::Failed;
    }
    // Tests the primitives and not the original operands: an object whose primitive is a string
    // must concatenate too.
    if (GetValueKind(leftPrimitive.get()) != kKindString &&
        GetValueKind(rightPrimitive.get()) != kKindString)
    {
        double a = 0.0;
        double b = 0.0;
        if (!ToNumber(leftPrimitive.get(), &a,
                      "Could not convert left-hand-side of add operator to a number") ||
            !ToNumber(rightPrimitive.get(), &b,
                      "Could not convert right-hand-side of add operator to a number"))
        {
            return ValueOpStatus::Failed;
        }
        SetReal(out, a + b);
        return ValueOpStatus::Done;
    }
    // Both sides go through JS_ToString, also the one that is already a string, so the code below
    // handles one kind of input. A failure here adds no message of its own.
    TempValue leftText;
    TempValue rightText;
    if (JS_ToString(leftText.get(), leftPrimitive.get()) != kConvertDone ||
        JS_ToString(rightText.get(), rightPrimitive.get()) != kConvertDone)
    {
        return ValueOpStatus::Failed;
    }
    // These pointers borrow the text held by leftText and rightText, which must therefore outlive
    // the copying below.
    const char* a = GetValueString(leftText.get());
    const char* b = GetValueString(rightText.get());
    const size_t lengthA = std::strlen(a);
    const size_t lengthB = std::strlen(b);
    // The length excludes the terminator, which is written separately at the end. For "ab" and "c"
    // the lengths are 2 and 1, the second copy starts at offset 2 and the zero goes to offset 3.
    StringRef* holder = StringRef::CreateOfLength(static_cast<int>(lengthA + lengthB));
    if (holder != nullptr && holder->text != nullptr)
    {
        std::memcpy(holder->text, a, lengthA);
        std::memcpy(holder->text + lengthA, b, lengthB);
        holder->text[lengthA + lengthB] = '\0';
    }
    // The new holder's reference passes to out, so it is not released here.
    out->str = holder;
    out->flags = 0;
    out->kind = kKindString;
    return ValueOpStatus::Done;
}

// The error texts of one arithmetic operator: two for unset operands and two for failed number
// conversions.
struct ArithmeticTexts
{
    const char* unsetLeft;
    const char* unsetRight;
    const char* leftNumber;
    const char* rightNumber;
};

// An op other than Add, Sub or Mul gets the division texts, which matches the default branch of
// ScriptArithmetic, where the division is done. The mode plays no part in the choice.
ArithmeticTexts TextsOf(VMBinaryOp op, int mode)
{
    switch (op)
    {
        case VMBinaryOp::Add:
            return {"could not find variable before '+'", "could not find variable after '+'",
                    "Could not convert left-hand-side of add operator to a number # 2",
                    "Could not convert right-hand-side of add operator to a number # 2"};
        case VMBinaryOp::Sub:
            return {"could not find variable before '-'", "could not find variable after '-'",
                    "Could not convert left-hand-side of subtraction operator to a number",
                    "Could not convert right-hand-side of subtraction operator to a number"};
        case VMBinaryOp::Mul:
            return {"could not find lhs variable on multiply",
                    "could not find lhs variable on multiply",
                    "Could not convert left-hand-side of '*' operator to a number",
                    "Could not convert right-hand-side of '*' operator to a number"};
        default:
            (void)mode;
            return {"could not find lhs variable on div", "could not find lhs variable on div",
                    "Could not convert left-hand-side of '*' operator to a number",
                    "Could not convert right-hand-side of '*' operator to a number"};
    }
}

// The operator sign for the unset-operand messages; both forms of shr share ">>".
const char* SymbolOf(VMBinaryOp op)
{
    switch (op)
    {
        case VMBinaryOp::And:
            return "&";
        case VMBinaryOp::Or:
            return "|";
        case VMBinaryOp::Xor:
            return "^";
        case VMBinaryOp::Shl:
            return "<<";
        default:
            return ">>";
    }
}

}  // namespace

ValueOpStatus ScriptArithmetic(VMBinaryOp op, int mode, RValue* out, const RValue* left,
                               const RValue* right)
{
    // Only this pairing can yield a string. Add in any other mode falls through to the numeric
    // path, where a string operand is converted to a number.
    if (op == VMBinaryOp::Add && mode == 1)
    {
        return ScriptAdd(out, left, right);
    }
    const ArithmeticTexts texts = TextsOf(op, mode);
    if (IsUnset(left))
    {
        ThrowReferenceError(texts.unsetLeft);
        return ValueOpStatus::Thrown;
    }
    if (IsUnset(right))
    {
        ThrowReferenceError(texts.unsetRight);
        return ValueOpStatus::Thrown;
    }
    double a = 0.0;
    double b = 0.0;
    // The right operand is not converted once the left one has failed, so at most one of the two
    // messages is raised.
    if (!ToNumber(left, &a, texts.leftNumber) || !ToNumber(right, &b, texts.rightNumber))
    {
        return ValueOpStatus::Failed;
    }
    switch (op)
    {
        case VMBinaryOp::Add:
            SetReal(out, a + b);
            break;
        case VMBinaryOp::Sub:
            SetReal(out, a - b);
            break;
        case VMBinaryOp::Mul:
            SetReal(out, a * b);
            break;
        // Division has no zero check: by floating-point rules 1 / 0 gives infinity and 0 / 0 gives
        // NaN, and neither is reported as an error.
        default:
            SetReal(out, a / b);
            break;
    }
    return ValueOpStatus::Done;
}

// Converts both operands to 32-bit integers, computes in that width and returns the outcome as a
// real. The checks for unset operands come first, so a reference error leaves both operands
// unconverted.
ValueOpStatus ScriptBitwise(VMBinaryOp op, bool flagBit15, RValue* out, const RValue* left,
                            const RValue* right)
{
    const char* symbol = SymbolOf(op);
    if (IsUnset(left))
    {
        char message[64] = {};
        std::snprintf(message, sizeof(message), "could not find variable before '%s'", symbol);
        ThrowReferenceError(message);
        return ValueOpStatus::Thrown;
    }
    if (IsUnset(right))
    {
        char message[64] = {};
        std::snprintf(message, sizeof(message), "could not find variable after '%s'", symbol);
        ThrowReferenceError(message);
        return ValueOpStatus::Thrown;
    }
    const char* name = BinaryOpName(op);
    // The suffix tells the two shr forms apart in the messages: #1 is the logical shift and #2 the
    // arithmetic one.
    const char* suffix = op != VMBinaryOp::Shr ? "" : flagBit15 ? " #1" : " #2";
    char leftMessage[96] = {};
    char rightMessage[96] = {};
    std::snprintf(leftMessage, sizeof(leftMessage), "%s - could not convert lhs expr to a number%s",
                  name, suffix);
    std::snprintf(rightMessage, sizeof(rightMessage),
                  "%s - could not convert rhs expr to a number%s", name, suffix);

    // The left operand is read as unsigned only for the logical shift, where the sign bit counts
    // as an ordinary bit. The shift count of shr is unsigned in both forms.
    const bool leftUnsigned = op == VMBinaryOp::Shr && flagBit15;
    const bool rightUnsigned = op == VMBinaryOp::Shr;
    int64_t a = 0;
    int64_t b = 0;
    if (!ToInt(left, leftUnsigned, &a, leftMessage) ||
        !ToInt(right, rightUnsigned, &b, rightMessage))
    {
        return ValueOpStatus::Failed;
    }
    // Just the low five bits of the count are used, which keeps the C++ shifts below the 32-bit
    // width: 33 shifts by 1 and -1 shifts by 31.
    const int count = static_cast<int>(b & 31);
    double result = 0.0;
    switch (op)
    {
        case VMBinaryOp::And:
            result = static_cast<int32_t>(a & b);
            break;
        case VMBinaryOp::Or:
            result = static_cast<int32_t>(a | b);
            break;
        case VMBinaryOp::Xor:
            result = static_cast<int32_t>(a ^ b);
            break;
        case VMBinaryOp::Shl:
            // Shifts as unsigned, so that bits leaving the top are simply dropped, then reads the
            // pattern as signed: 1 << 31 gives -2147483648.
            result = static_cast<int32_t>(static_cast<uint32_t>(a) << count);
            break;
        default:
            // For -8 shifted by 1, the logical form starts from 4294967288 and gives 2147483644;
            // the arithmetic form keeps the sign and gives -4.
            if (flagBit15)
            {
                result = static_cast<uint32_t>(a) >> count;
            }
            else
            {
                result = static_cast<int32_t>(a) >> count;
            }
            break;
    }
    SetReal(out, result);
    return ValueOpStatus::Done;
}

// Either unset operand raises the same text, so one test covers both.
ValueOpStatus ScriptMod(RValue* out, const RValue* left, const RValue* right)
{
    if (IsUnset(left) || IsUnset(right))
    {
        ThrowReferenceError("could not find lhs variable on mod");
        return ValueOpStatus::Thrown;
    }
    double a = 0.0;
    double b = 0.0;
    if (!ToNumber(left, &a, "Could not convert left-hand-side of '%' operator to a number") ||
        !ToNumber(right, &b, "Could not convert right-hand-side of '%' operator to a number"))
    {
        return ValueOpStatus::Failed;
    }
    // fmod truncates, so the result takes the sign of the left operand: -7 mod 3 is -1, not 2. A
    // zero divisor gives NaN and no error.
    SetReal(out, std::fmod(a, b));
    return ValueOpStatus::Done;
}

// Both modes convert to a number; mode 2 is thus the way to turn a value such as the string "5"
// into the real 5.
ValueOpStatus ScriptNegate(int mode, RValue* out, const RValue* value)
{
    if (IsUnset(value))
    {
        ThrowReferenceError(mode == 1 ? "could not find lhs variable in unary-"
                                      : "could not find lhs variable in unary - #2");
        return ValueOpStatus::Thrown;
    }
    double number = 0.0;
    if (!ToNumber(value, &number, "Unary - could not convert expr to a number"))
    {
        return ValueOpStatus::Failed;
    }
    SetReal(out, mode == 1 ? -number : number);
    return ValueOpStatus::Done;
}

// The two modes differ in result kind as well as in operation: mode 1 yields a bool value, mode 2
// a real.
ValueOpStatus ScriptNot(int mode, RValue* out, const RValue* value)
{
    if (IsUnset(value))
    {
        ThrowReferenceError(mode == 1 ? "could not find lhs variable in logical not"
                                      : "could not find lhs variable in binary not");
        return ValueOpStatus::Thrown;
    }
    if (mode == 1)
    {
        // This path has no failure branch, since JS_ToBoolean returns its answer directly. The
        // bool is stored as 0.0 or 1.0 in the real field, with the kind marking it as a bool.
        const bool truth = JS_ToBoolean(value);
        out->real = truth ? 0.0 : 1.0;
        out->flags = 0;
        out->kind = kKindBool;
        return ValueOpStatus::Done;
    }
    int64_t number = 0;
    if (!ToInt(value, false, &number, "Unary ~ could not convert expr to a number"))
    {
        return ValueOpStatus::Failed;
    }
    // The complement is taken in 32 bits before widening to a double: 5 becomes -6 and 0 becomes
    // -1.
    SetReal(out, ~static_cast<int32_t>(number));
    return ValueOpStatus::Done;
}

}  // namespace runner
