/*
 * Carries binary operations of the VM from stack bytes to result bytes. TakeOperand lifts an item
 * off the stack into a VMOperand, ComputeTypedBinary unpacks both sides and computes, and
 * PushResult or ResultToValue hands the VMResult on. An operand keeps two type codes: itemType is
 * the form it had on the stack, while type is the form the computation uses, filled in by
 * unpacking. Strings are borrowed from the operand's item during the computation, so
 * ReleaseOperand must come after it. Failures are raised through VMError and reported as false,
 * with the result left unwritten.
 */
#include "Files/Code/VM/VMOperatorsCore.h"

#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMExec.h"

#include <cmath>
#include <cstring>

namespace runner
{

namespace
{

// Packs two operand types into one switch value, left type in the high part. Pairs stay distinct
// only while each type code is below 16.
int Pair(int left, int right)
{
    return left * 16 + right;
}

// The first letter is the left operand's type, so kID and kDI are different cases. No pair names
// kOperandFloat, so an operand still typed as float lands in NumberPair::None and the binary
// computations refuse it.
constexpr int kDD = kOperandDouble * 16 + kOperandDouble;
constexpr int kDI = kOperandDouble * 16 + kOperandInt32;
constexpr int kDL = kOperandDouble * 16 + kOperandInt64;
constexpr int kDS = kOperandDouble * 16 + kOperandString;
constexpr int kDB = kOperandDouble * 16 + kOperandBool;
constexpr int kID = kOperandInt32 * 16 + kOperandDouble;
constexpr int kII = kOperandInt32 * 16 + kOperandInt32;
constexpr int kIL = kOperandInt32 * 16 + kOperandInt64;
constexpr int kIS = kOperandInt32 * 16 + kOperandString;
constexpr int kLD = kOperandInt64 * 16 + kOperandDouble;
constexpr int kLI = kOperandInt64 * 16 + kOperandInt32;
constexpr int kLL = kOperandInt64 * 16 + kOperandInt64;
constexpr int kLS = kOperandInt64 * 16 + kOperandString;
constexpr int kSS = kOperandString * 16 + kOperandString;
constexpr int kBB = kOperandBool * 16 + kOperandBool;
constexpr int kBD = kOperandBool * 16 + kOperandDouble;

// The classes of the number pairs the typed computations share: a double on either side computes
// in doubles, two int32 in int32, an int64 with an int32 or int64 in int64.
enum class NumberPair
{
    Real,
    Int32,
    Int64,
    None,  // not two numbers of double, int32 or int64
};

// Bool and string pairs give None as well, so callers that accept some of them, such as ComputeAdd
// and ComputeBitwise, must switch on the pair itself afterwards.
NumberPair ClassOfPair(int pair)
{
    switch (pair)
    {
        case kDD:
        case kDI:
        case kDL:
        case kID:
        case kLD:
            return NumberPair::Real;
        case kII:
            return NumberPair::Int32;
        case kIL:
        case kLI:
        case kLL:
            return NumberPair::Int64;
        default:
            return NumberPair::None;
    }
}

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// The default branch reads the int32 field, which also holds the 0 or 1 of a bool operand.
double AsDouble(const VMOperand& op)
{
    switch (op.type)
    {
        case kOperandDouble:
            return op.d;
        case kOperandFloat:
            return op.f;
        case kOperandInt64:
            return static_cast<double>(op.l);
        default:
            return op.i;
    }
}

// A double loses its fraction here and becomes INT64_MIN when it is out of range or NaN, as
// TruncateToInt64 defines. Integers pass through exactly, and a bool gives 0 or 1.
int64_t AsInt64(const VMOperand& op)
{
    switch (op.type)
    {
        case kOperandDouble:
            return TruncateToInt64(op.d);
        case kOperandInt64:
            return op.l;
        default:
            return op.i;
    }
}

// The wrapping helpers compute in unsigned types because signed overflow is undefined in C++. For
// example, 2147483647 + 1 comes out as -2147483648.
int32_t WrapAdd32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapSub32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapMul32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int64_t WrapAdd64(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t WrapSub64(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t WrapMul64(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// Truncating integer quotient and remainder; the one overflowing case (the minimum divided by
// -1) wraps instead of trapping.
int64_t Quotient64(int64_t a, int64_t b)
{
    return b == -1 ? WrapSub64(0, a) : a / b;
}
int32_t Quotient32(int32_t a, int32_t b)
{
    return b == -1 ? WrapSub32(0, a) : a / b;
}
// Any integer leaves remainder 0 when divided by -1, so answering directly changes no value and
// avoids the overflowing division of the minimum. A zero divisor must be ruled out by the caller.
// Otherwise the sign follows the left side: -7 by 3 gives -1.
int64_t Remainder64(int64_t a, int64_t b)
{
    return b == -1 ? 0 : a % b;
}
int32_t Remainder32(int32_t a, int32_t b)
{
    return b == -1 ? 0 : a % b;
}

// ---- Unpacking -------------------------------------------------------------------------------

void SetString(VMOperand* op, StringRef* holder)
{
    op->type = kOperandString;
    op->text = holder != nullptr ? holder->text : nullptr;
}

// Undoes the widening done when the item was read: float, int32 and bool were stored as a real,
// which represents them exactly, so casting back loses nothing. An int64 is taken from i64 because
// TakeOperand stored its raw bits there. Item types not listed become kOperandNone, which matches
// no computation.
void SetFromNumberItem(VMOperand* op)
{
    switch (op->itemType)
    {
        case kOperandDouble:
            op->type = kOperandDouble;
            op->d = op->item.real;
            break;
        case kOperandFloat:
            op->type = kOperandFloat;
            op->f = static_cast<float>(op->item.real);
            break;
        case kOperandInt32:
            op->type = kOperandInt32;
            op->i = static_cast<int32_t>(op->item.real);
            break;
        case kOperandInt64:
            op->type = kOperandInt64;
            op->l = op->item.i64;
            break;
        case kOperandBool:
            op->type = kOperandBool;
            op->i = op->item.real != 0.0 ? 1 : 0;
            break;
        default:
            op->type = kOperandNone;
            break;
    }
}

// Parses the operand's string into a double: the runtime error, then the VM error made of name
// and the string marker, when it does not parse.
bool ParseStringOperand(VMOperand* op, const char* name, const char* stringMarker, VMExec* exec)
{
    // The operand is changed only after a successful parse, so on failure it is still typed as a
    // string.
    double value = 0.0;
    if (!ParseReal(op->text, &value))
    {
        ReportRuntimeError("unable to convert string \"%s\" to float", TextOrEmpty(op->text));
        VMError(exec, "%s%sExecution Engine - Cannot operate on string type", name, stringMarker);
        return false;
    }
    op->type = kOperandDouble;
    op->d = value;
    return true;
}

// The operand of a variable item by its value's kind; false for the kinds without a number
// (the caller raises its own text for them).
bool SetFromVariable(VMOperand* op)
{
    const RValue& v = op->item;
    switch (GetValueKind(&v))
    {
        // A bool held in a variable becomes a double, unlike a bool machine item, which stays
        // kOperandBool. Two true variables under And therefore take the Real path and give the
        // double 1.0 instead of a bool.
        case kKindReal:
        case kKindBool:
            op->type = kOperandDouble;
            op->d = v.real;
            return true;
        case kKindInt32:
            op->type = kOperandInt32;
            op->i = v.i32;
            return true;
        case kKindInt64:
            op->type = kOperandInt64;
            op->l = v.i64;
            return true;
        case kKindString:
            SetString(op, v.str);
            return true;
        default:
            return false;
    }
}

// Raises the refusal of a variable kind the typed form has no rule for.
void RefuseVariable(VMExec* exec, const char* name, const char* marker, uint32_t kind,
                    bool onlyArrayAndMalformed)
{
    const char* text = "Malformed variable";
    if (kind == kKindArray)
    {
        text = "illegal array use";
    }
    else if (!onlyArrayAndMalformed && kind == kKindPtr)
    {
        text = "illegal pointer use";
    }
    else if (!onlyArrayAndMalformed && kind == kKindUndefined)
    {
        text = "undefined value";
    }
    VMError(exec, "%s%s%s", name, marker, text);
}

// Step 1 of add, sub, mul and div.
bool UnpackArithmeticOperand(VMBinaryOp op, VMOperand* operand, bool right, VMExec* exec)
{
    const char* name = BinaryOpName(op);
    const bool parseStrings = op == VMBinaryOp::Sub || op == VMBinaryOp::Div;
    if (operand->itemType == kOperandVariable)
    {
        if (!SetFromVariable(operand))
        {
            const uint32_t kind = GetValueKind(&operand->item);
            // Mul words its refusals differently from the other three: no operation name or side
            // marker, and the array text is used for the right operand only.
            if (op == VMBinaryOp::Mul)
            {
                const char* text = "Variable is malformed";
                if (kind == kKindArray && right)
                {
                    text = "illegal array use";
                }
                else if (kind == kKindPtr)
                {
                    text = "illegal pointer use";
                }
                else if (kind == kKindUndefined)
                {
                    text = "undefined value";
                }
                VMError(exec, "%s", text);
                return false;
            }
            // In these messages :1: stands for the right operand and :2: for the left, matching
            // the order in which the operands are unpacked.
            RefuseVariable(exec, name, right ? " :1: " : " :2: ", kind, false);
            return false;
        }
    }
    else if (operand->itemType == kOperandString)
    {
        SetString(operand, operand->item.str);
    }
    else
    {
        SetFromNumberItem(operand);
    }
    if (operand->type == kOperandString && parseStrings)
    {
        const char* marker = " :: ";
        if (op == VMBinaryOp::Div && right && operand->itemType == kOperandVariable)
        {
            marker = " :1: ";
        }
        return ParseStringOperand(operand, name, marker, exec);
    }
    return true;
}

// ---- Computations ----------------------------------------------------------------------------

VMResult Concatenate(const char* left, const char* right)
{
    left = TextOrEmpty(left);
    right = TextOrEmpty(right);
    const size_t leftLength = std::strlen(left);
    const size_t rightLength = std::strlen(right);
    StringRef* holder = StringRef::CreateOfLength(static_cast<int>(leftLength + rightLength));
    // When no buffer was obtained the copy is skipped and the result carries the holder as it is,
    // which may be null.
    if (holder != nullptr && holder->text != nullptr)
    {
        std::memcpy(holder->text, left, leftLength);
        std::memcpy(holder->text + leftLength, right, rightLength);
        holder->text[leftLength + rightLength] = '\0';
    }
    return VMResult::String(holder);
}

// Wraps both arguments as values for RepeatStringValue, which leaves its result in the first one,
// so countValue changes from a number into the repeated string.
VMResult Repeat(int32_t count, const char* text)
{
    RValue countValue{};
    countValue.real = count;
    countValue.kind = kKindReal;
    RValue textValue{};
    StringRef* holder = StringRef::Create(text);
    textValue.str = holder;
    textValue.kind = kKindString;
    RepeatStringValue(&countValue, &textValue);
    // The temporary holder was needed only as input, so this function's reference to it is dropped
    // once the call is done.
    holder->Release();
    // If the value did not turn into a string, it is freed and an empty string is returned.
    // Otherwise its reference moves into the result, so countValue must not be freed on that path.
    if (GetValueKind(&countValue) != kKindString)
    {
        FreeValue(&countValue);
        return VMResult::String(StringRef::Create(""));
    }
    return VMResult::String(countValue.str);
}

// Number pairs are settled first; what remains is a string on the right, or two strings, which are
// joined. A string on the left with a number on the right has no rule and is refused.
bool ComputeAdd(const VMOperand& l, const VMOperand& r, VMExec* exec, VMResult* out)
{
    const int pair = Pair(l.type, r.type);
    switch (ClassOfPair(pair))
    {
        case NumberPair::Real:
            *out = VMResult::Double(AsDouble(l) + AsDouble(r));
            return true;
        case NumberPair::Int32:
            *out = VMResult::Int32(WrapAdd32(l.i, r.i));
            return true;
        case NumberPair::Int64:
            *out = VMResult::Int64(WrapAdd64(AsInt64(l), AsInt64(r)));
            return true;
        case NumberPair::None:
            break;
    }
    bool failed = false;
    switch (pair)
    {
        // The parsed text is cut to an int32 before adding, so 1.5 + "2.7" becomes 1.5 + 2 = 3.5.
        // The left side keeps its fraction.
        case kDS:
        {
            const double parsed = ParseRealFlagged(r.text, true, &failed);
            *out = VMResult::Double(l.d + TruncateToInt32(parsed));
            return true;
        }
        // The text is parsed as an int64 and then narrowed to int32, so the sum stays in the left
        // operand's type and wraps there.
        case kIS:
        {
            const int64_t parsed = ParseInt64Flagged(r.text, true, &failed);
            *out = VMResult::Int32(WrapAdd32(l.i, static_cast<int32_t>(parsed)));
            return true;
        }
        case kLS:
        {
            const int64_t parsed = ParseInt64Flagged(r.text, true, &failed);
            *out = VMResult::Int64(WrapAdd64(l.l, parsed));
            return true;
        }
        case kSS:
            *out = Concatenate(l.text, r.text);
            return true;
        default:
            VMError(exec, "DoAdd :: Execution Error");
            return false;
    }
}

// sub, mul and div over the nine number pairs; false when the pair has none.
bool ComputeNumberPair(VMBinaryOp op, const VMOperand& l, const VMOperand& r, VMExec* exec,
                       VMResult* out, bool* refused)
{
    *refused = false;
    switch (ClassOfPair(Pair(l.type, r.type)))
    {
        case NumberPair::Real:
        {
            const double a = AsDouble(l);
            const double b = AsDouble(r);
            // Real division has no zero check: under IEEE arithmetic 1.0 / 0.0 gives infinity and
            // 0.0 / 0.0 gives NaN. Only the integer classes below raise an error.
            const double v = op == VMBinaryOp::Sub ? a - b : op == VMBinaryOp::Mul ? a * b : a / b;
            *out = VMResult::Double(v);
            return true;
        }
        case NumberPair::Int32:
            if (op == VMBinaryOp::Div)
            {
                if (r.i == 0)
                {
                    VMError(exec, "DoDiv :: Divide by zero");
                    *refused = true;
                    return false;
                }
                *out = VMResult::Int32(Quotient32(l.i, r.i));
                return true;
            }
            *out =
                VMResult::Int32(op == VMBinaryOp::Sub ? WrapSub32(l.i, r.i) : WrapMul32(l.i, r.i));
            return true;
        case NumberPair::Int64:
        {
            const int64_t a = AsInt64(l);
            const int64_t b = AsInt64(r);
            if (op == VMBinaryOp::Div)
            {
                if (b == 0)
                {
                    VMError(exec, "DoDiv :: Divide by zero");
                    *refused = true;
                    return false;
                }
                *out = VMResult::Int64(Quotient64(a, b));
                return true;
            }
            *out = VMResult::Int64(op == VMBinaryOp::Sub ? WrapSub64(a, b) : WrapMul64(a, b));
            return true;
        }
        case NumberPair::None:
            break;
    }
    return false;
}

bool ComputeRem(const VMOperand& l, const VMOperand& r, VMExec* exec, VMResult* out)
{
    const int pair = Pair(l.type, r.type);
    const NumberPair numbers = ClassOfPair(pair);
    if (numbers == NumberPair::None)
    {
        VMError(exec, "DoRem :: Execution Error");
        return false;
    }
    // The zero test runs on the truncated divisor, so a fractional one such as 0.5 becomes 0 and
    // is refused as a divide by zero.
    const int64_t divisor = AsInt64(r);
    if (divisor == 0)
    {
        VMError(exec, "DoRem :: Divide by zero");
        return false;
    }
    if (numbers == NumberPair::Int32)
    {
        *out = VMResult::Int32(Quotient32(l.i, r.i));
        return true;
    }
    const int64_t quotient = Quotient64(AsInt64(l), divisor);
    // The result type depends on operand order: an int64 left with a double right returns a
    // double, while the reverse pair is excluded here and falls through to int64.
    if (numbers == NumberPair::Real && pair != kDL)
    {
        *out = VMResult::Double(static_cast<double>(quotient));
        return true;
    }
    // A double by an int64 gives an int64 too, and int64 by int32 writes its quotient as a whole
    // 8-byte int64.
    *out = VMResult::Int64(quotient);
    return true;
}

bool ComputeMod(const VMOperand& l, const VMOperand& r, VMExec* exec, VMResult* out)
{
    switch (ClassOfPair(Pair(l.type, r.type)))
    {
        case NumberPair::Real:
            // A double divisor closer to zero than 1e-10 counts as zero. Above that, fmod keeps
            // the sign of the left side, so -7.5 by 2.0 gives -1.5.
            if (r.type == kOperandDouble && std::fabs(r.d) < 1e-10)
            {
                VMError(exec, "DoMod :: Divide by zero");
                return false;
            }
            *out = VMResult::Double(std::fmod(AsDouble(l), AsDouble(r)));
            return true;
        case NumberPair::Int32:
            if (r.i == 0)
            {
                VMError(exec, "DoMod :: Divide by zero");
                return false;
            }
            *out = VMResult::Int32(Remainder32(l.i, r.i));
            return true;
        case NumberPair::Int64:
            if (AsInt64(r) == 0)
            {
                VMError(exec, "DoMod :: Divide by zero");
                return false;
            }
            *out = VMResult::Int64(Remainder64(AsInt64(l), AsInt64(r)));
            return true;
        case NumberPair::None:
            break;
    }
    VMError(exec, "DoMod :: Execution Error");
    return false;
}

// The default branch stands for Xor, so callers may pass only And, Or and Xor.
int64_t BitOp64(VMBinaryOp op, int64_t a, int64_t b)
{
    switch (op)
    {
        case VMBinaryOp::And:
            return a & b;
        case VMBinaryOp::Or:
            return a | b;
        default:
            return a ^ b;
    }
}

bool ComputeBitwise(VMBinaryOp op, const VMOperand& l, const VMOperand& r, VMExec* exec,
                    VMResult* out)
{
    const int pair = Pair(l.type, r.type);
    switch (ClassOfPair(pair))
    {
        // Doubles are cut to int64 for the operation, so 6.9 And 3.0 is 6 & 3 = 2.0. Converting
        // back to double rounds results that need more than 53 significant bits.
        case NumberPair::Real:
            *out = VMResult::Double(static_cast<double>(BitOp64(op, AsInt64(l), AsInt64(r))));
            return true;
        // Both sides are sign-extended to 64 bits, and the low 32 bits of the result equal those
        // of a 32-bit operation, so the narrowing cast loses nothing.
        case NumberPair::Int32:
            *out = VMResult::Int32(static_cast<int32_t>(BitOp64(op, l.i, r.i)));
            return true;
        case NumberPair::Int64:
            *out = VMResult::Int64(BitOp64(op, AsInt64(l), AsInt64(r)));
            return true;
        case NumberPair::None:
            break;
    }
    switch (pair)
    {
        // Two bools are combined by truth and stay a bool; Xor is true when they differ.
        case kBB:
        {
            const bool a = l.i != 0;
            const bool b = r.i != 0;
            *out = VMResult::Bool(op == VMBinaryOp::And  ? (a && b)
                                  : op == VMBinaryOp::Or ? (a || b)
                                                         : (a != b));
            return true;
        }
        // A bool mixed with a double is accepted for Or only: 4.0 Or true is 4 | 1 = 5.0. And and
        // Xor leave the switch and end in the execution error.
        case kDB:
        case kBD:
            if (op == VMBinaryOp::Or)
            {
                *out = VMResult::Double(static_cast<double>(AsInt64(l) | AsInt64(r)));
                return true;
            }
            break;
        default:
            break;
    }
    VMError(exec, "%s :: Execution Error", BinaryOpName(op));
    return false;
}

bool ComputeShift(VMBinaryOp op, const VMOperand& l, const VMOperand& r, bool clearSign,
                  VMExec* exec, VMResult* out)
{
    if (ClassOfPair(Pair(l.type, r.type)) == NumberPair::None)
    {
        VMError(exec, "%s :: Execution Error", BinaryOpName(op));
        return false;
    }
    // The left operand decides the width, except that an int64 count widens an int32. An int32
    // shifted by a double count is still a 32-bit shift, although its result is returned as a
    // double.
    const bool wide = l.type != kOperandInt32 || r.type == kOperandInt64;
    const bool doubleResult = l.type == kOperandDouble || r.type == kOperandDouble;
    if (!wide)
    {
        // The count is reduced modulo 32, since shifting by the full width or more is undefined in
        // C++. A count of 33 therefore shifts by 1, and -1 shifts by 31.
        const int count = static_cast<int>(AsInt64(r) & 31);
        uint32_t bits = 0;
        if (op == VMBinaryOp::Shl)
        {
            bits = static_cast<uint32_t>(l.i) << count;
        }
        else
        {
            bits = static_cast<uint32_t>(l.i >> count);
            // The right shift copies the sign bit, and the flag then clears just the top bit. So
            // -8 by 1 gives 0x7FFFFFFC, and by 2 gives 0x7FFFFFFE, which is not a zero-filling
            // shift. Even a count of 0 loses the sign.
            if (clearSign)
            {
                bits &= 0x7FFFFFFFu;
            }
        }
        // For a double result, a left shift is read as signed but a right shift as unsigned.
        // Without the flag, int32 -8 shifted right by 1.0 becomes 4294967292.0, not -4.0.
        if (!doubleResult)
        {
            *out = VMResult::Int32(static_cast<int32_t>(bits));
        }
        else if (op == VMBinaryOp::Shl)
        {
            *out = VMResult::Double(static_cast<int32_t>(bits));
        }
        else
        {
            *out = VMResult::Double(bits);
        }
        return true;
    }
    // The same steps in 64 bits, with the count reduced modulo 64. A double on the left arrives
    // here as its truncated int64.
    const int count = static_cast<int>(AsInt64(r) & 63);
    const int64_t value = AsInt64(l);
    uint64_t bits = 0;
    if (op == VMBinaryOp::Shl)
    {
        bits = static_cast<uint64_t>(value) << count;
    }
    else
    {
        bits = static_cast<uint64_t>(value >> count);
        if (clearSign)
        {
            bits &= 0x7FFFFFFFFFFFFFFFull;
        }
    }
    if (!doubleResult)
    {
        *out = VMResult::Int64(static_cast<int64_t>(bits));
    }
    else if (op == VMBinaryOp::Shl)
    {
        *out = VMResult::Double(static_cast<double>(static_cast<int64_t>(bits)));
    }
    else
    {
        *out = VMResult::Double(static_cast<double>(bits));
    }
    return true;
}

}  // namespace

// ---- Items -----------------------------------------------------------------------------------

namespace
{

// A number item of the machine type T as a real value.
template <typename T>
const uint8_t* ReadNumberItem(RValue* out, const uint8_t* position)
{
    T number{};
    // Copied bytewise because stack items are packed in 4, 8 and 16 byte steps, so the position
    // may not be aligned for T.
    std::memcpy(&number, position, sizeof(T));
    out->real = static_cast<double>(number);
    out->flags = 0;
    out->kind = kKindReal;
    return position + sizeof(T);
}

}  // namespace

// Returns the position just after the item, so successive reads walk the stack. Variables and
// strings are copied as raw bytes without a new reference, so out takes over the one the stack
// held and the consumed slot must not be freed as well.
const uint8_t* ReadStackOperand(RValue* out, int type, const uint8_t* position)
{
    switch (type)
    {
        case kOperandDouble:
            return ReadNumberItem<double>(out, position);
        case kOperandFloat:
            return ReadNumberItem<float>(out, position);
        case kOperandInt32:
            return ReadNumberItem<int32_t>(out, position);
        case kOperandInt64:
            return ReadNumberItem<int64_t>(out, position);
        // A bool occupies four bytes on the stack, like an int32, and any nonzero value is
        // normalised to 1.0.
        case kOperandBool:
        {
            int32_t b = 0;
            std::memcpy(&b, position, sizeof(b));
            out->real = b != 0 ? 1.0 : 0.0;
            out->flags = 0;
            out->kind = kKindBool;
            return position + 4;
        }
        // The step of 16 must stay equal to sizeof(RValue), which PushResult uses when it writes a
        // variable.
        case kOperandVariable:
            std::memcpy(out, position, sizeof(RValue));
            return position + 16;
        case kOperandString:
        {
            StringRef* holder = nullptr;
            std::memcpy(&holder, position, sizeof(holder));
            out->str = holder;
            out->flags = 0;
            out->kind = kKindString;
            return position + 8;
        }
        // An undefined item takes up no stack bytes, so the position does not move.
        case kOperandUndefined:
            SetUndefined(out);
            return position;
        default:
            return position;
    }
}

// Converting an out-of-range double to an integer is undefined, so such values and NaN give
// INT64_MIN instead. The lower literal rounds to -2^63 as a double; that exact value fails the
// test but still gets the right answer from the fallback.
int64_t TruncateToInt64(double value)
{
    return value > -9223372036854775809.0 && value < 9223372036854775808.0
               ? static_cast<int64_t>(value)
               : INT64_MIN;
}

// The lower bound lies one below the minimum because truncation goes toward zero: -2147483648.9 is
// still valid and becomes -2147483648. Values such as 3000000000.0, and NaN, give INT32_MIN.
int32_t TruncateToInt32(double value)
{
    return value > -2147483649.0 && value < 2147483648.0 ? static_cast<int32_t>(value) : INT32_MIN;
}

// Kinds without a number, strings included, count as 0.0 and raise no error; no text is parsed
// here.
double NumberOfValue(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            return value->real;
        case kKindInt32:
            return value->i32;
        case kKindInt64:
            return static_cast<double>(value->i64);
        default:
            return 0.0;
    }
}

// Prepares an operand for unpacking and returns the position after the item. The type stays
// kOperandNone until an unpack function sets it, so computing straight after this call would match
// no pair.
const uint8_t* TakeOperand(VMOperand* operand, int itemType, const uint8_t* position)
{
    operand->itemType = itemType;
    operand->type = kOperandNone;
    // Cleared before reading because ReadStackOperand leaves its output untouched for an item type
    // it does not know.
    SetUndefined(&operand->item);
    // The machine items keep their exact bits: an int64 must not go through a double.
    switch (itemType)
    {
        case kOperandInt32:
        case kOperandFloat:
        {
            const uint8_t* next = ReadStackOperand(&operand->item, itemType, position);
            if (itemType == kOperandFloat)
            {
                std::memcpy(&operand->f, position, sizeof(float));
            }
            return next;
        }
        case kOperandInt64:
        {
            // Going through ReadStackOperand would turn the number into a double, and
            // 9007199254740993 would come back as 9007199254740992.
            std::memcpy(&operand->item.i64, position, sizeof(int64_t));
            operand->item.kind = kKindInt64;
            return position + 8;
        }
        default:
            return ReadStackOperand(&operand->item, itemType, position);
    }
}

// Only variable and string items can own something, so only they are freed. Resetting itemType
// makes a second call free nothing, and the text pointer is cleared because it pointed into the
// item's string.
void ReleaseOperand(VMOperand* operand)
{
    if (operand->itemType == kOperandVariable || operand->itemType == kOperandString)
    {
        FreeValue(&operand->item);
    }
    SetUndefined(&operand->item);
    operand->itemType = kOperandUndefined;
    operand->text = nullptr;
}

// ---- Results ---------------------------------------------------------------------------------

VMResult VMResult::Double(double v)
{
    VMResult r;
    r.type = kOperandDouble;
    r.d = v;
    return r;
}

VMResult VMResult::Float(float v)
{
    VMResult r;
    r.type = kOperandFloat;
    r.f = v;
    return r;
}

VMResult VMResult::Int32(int32_t v)
{
    VMResult r;
    r.type = kOperandInt32;
    r.i = v;
    return r;
}

VMResult VMResult::Int64(int64_t v)
{
    VMResult r;
    r.type = kOperandInt64;
    r.l = v;
    return r;
}

VMResult VMResult::Bool(bool v)
{
    VMResult r;
    r.type = kOperandBool;
    r.i = v ? 1 : 0;
    return r;
}

// Takes over the caller's reference to the holder without adding one. ResultToValue or PushResult
// later moves it out.
VMResult VMResult::String(StringRef* holder)
{
    VMResult r;
    r.type = kOperandString;
    r.s = holder;
    return r;
}

VMResult VMResult::Variable(const RValue& value)
{
    VMResult r;
    r.type = kOperandVariable;
    r.value = value;
    return r;
}

// Moves the result into out: a string or variable is cleared from the result afterwards, so its
// reference keeps a single owner. The old content of out is overwritten without being freed.
void ResultToValue(VMResult* result, RValue* out)
{
    out->flags = 0;
    switch (result->type)
    {
        case kOperandDouble:
            out->real = result->d;
            out->kind = kKindReal;
            break;
        case kOperandFloat:
            out->real = result->f;
            out->kind = kKindReal;
            break;
        case kOperandInt32:
            // Zeroes the whole 64-bit field first so that no stale upper bytes remain beside the
            // int32.
            out->i64 = 0;
            out->i32 = result->i;
            out->kind = kKindInt32;
            break;
        case kOperandInt64:
            out->i64 = result->l;
            out->kind = kKindInt64;
            break;
        case kOperandBool:
            out->real = result->i != 0 ? 1.0 : 0.0;
            out->kind = kKindBool;
            break;
        case kOperandString:
            out->str = result->s;
            out->kind = kKindString;
            result->s = nullptr;
            break;
        case kOperandVariable:
            *out = result->value;
            SetUndefined(&result->value);
            break;
        default:
            SetUndefined(out);
            break;
    }
}

// The stack grows downward: base is lowered by the item's size, the item is written there, and the
// new base is returned. An Int32 result takes 4 bytes as a machine item but a full RValue when
// asVariable is set. A kOperandNone result pushes nothing.
uint8_t* PushResult(uint8_t* base, VMResult* result, bool asVariable)
{
    if (result->type == kOperandNone)
    {
        return base;
    }
    if (asVariable || result->type == kOperandVariable)
    {
        RValue value{};
        ResultToValue(result, &value);
        base -= sizeof(RValue);
        std::memcpy(base, &value, sizeof(RValue));
        return base;
    }
    switch (result->type)
    {
        case kOperandDouble:
            base -= 8;
            std::memcpy(base, &result->d, 8);
            break;
        case kOperandFloat:
            base -= 4;
            std::memcpy(base, &result->f, 4);
            break;
        case kOperandInt32:
        case kOperandBool:
            base -= 4;
            std::memcpy(base, &result->i, 4);
            break;
        case kOperandInt64:
            base -= 8;
            std::memcpy(base, &result->l, 8);
            break;
        case kOperandString:
            base -= 8;
            std::memcpy(base, &result->s, 8);
            // The stack slot now owns the reference, so the result must let go of it.
            result->s = nullptr;
            break;
        default:
            break;
    }
    return base;
}

// ---- Typed computations ----------------------------------------------------------------------

const char* BinaryOpName(VMBinaryOp op)
{
    switch (op)
    {
        case VMBinaryOp::Add:
            return "DoAdd";
        case VMBinaryOp::Sub:
            return "DoSub";
        case VMBinaryOp::Mul:
            return "DoMul";
        case VMBinaryOp::Div:
            return "DoDiv";
        case VMBinaryOp::Rem:
            return "DoRem";
        case VMBinaryOp::Mod:
            return "DoMod";
        case VMBinaryOp::And:
            return "DoAnd";
        case VMBinaryOp::Or:
            return "DoOr";
        case VMBinaryOp::Xor:
            return "DoXor";
        case VMBinaryOp::Shl:
            return "DoShl";
        case VMBinaryOp::Shr:
            return "DoShr";
    }
    return "";
}

// Unlike UnpackArithmeticOperand, this never succeeds with a string: the text is parsed to a
// double or the call fails. The first marker goes into refusals of variable kinds, the second into
// failed string parses.
bool UnpackNumericOperand(const char* name, const char* marker, const char* stringMarker,
                          bool onlyArrayAndMalformed, VMOperand* operand, VMExec* exec)
{
    if (operand->itemType == kOperandVariable)
    {
        if (!SetFromVariable(operand))
        {
            RefuseVariable(exec, name, marker, GetValueKind(&operand->item), onlyArrayAndMalformed);
            return false;
        }
    }
    else if (operand->itemType == kOperandString)
    {
        SetString(operand, operand->item.str);
    }
    else
    {
        SetFromNumberItem(operand);
    }
    if (operand->type == kOperandString)
    {
        return ParseStringOperand(operand, name, stringMarker, exec);
    }
    return true;
}

// Returns true only when result has been written; on false an error has been raised. Both operands
// are modified by unpacking but not released, which stays with the caller. The flagBit15 argument
// matters to the shifts alone, where it becomes clearSign.
bool ComputeTypedBinary(VMBinaryOp op, VMOperand* left, VMOperand* right, bool flagBit15,
                        VMExec* exec, VMResult* result)
{
    switch (op)
    {
        case VMBinaryOp::Add:
        case VMBinaryOp::Sub:
        case VMBinaryOp::Mul:
        case VMBinaryOp::Div:
        {
            // The right operand is unpacked first and a failure stops there, so when both sides
            // are bad only the right one is reported.
            if (!UnpackArithmeticOperand(op, right, true, exec) ||
                !UnpackArithmeticOperand(op, left, false, exec))
            {
                return false;
            }
            if (op == VMBinaryOp::Add)
            {
                return ComputeAdd(*left, *right, exec, result);
            }
            bool refused = false;
            if (ComputeNumberPair(op, *left, *right, exec, result, &refused))
            {
                return true;
            }
            if (refused)
            {
                return false;
            }
            // Multiplying a number by a string repeats the string: 3 * "ab" gives "ababab", and a
            // count of 2.9 is cut to 2. The number must be on the left and be a double or int32;
            // an int64 count or a string on the left ends in the error below.
            if (op == VMBinaryOp::Mul && right->type == kOperandString &&
                (left->type == kOperandDouble || left->type == kOperandInt32))
            {
                const int32_t count =
                    left->type == kOperandDouble ? TruncateToInt32(left->d) : left->i;
                *result = Repeat(count, right->text);
                return true;
            }
            VMError(exec, "%s",
                    op == VMBinaryOp::Sub   ? "DoSub:: Execution Error"
                    : op == VMBinaryOp::Mul ? "DoMul :: Execution Error"
                                            : "DoDiv :: Execution Error");
            return false;
        }
        default:
            break;
    }

    const char* name = BinaryOpName(op);
    // The markers only shape the error texts: Shl leaves the side number out for its right
    // operand, and Rem adds it for a string that came from a variable.
    const char* rightMarker = op == VMBinaryOp::Shl ? " :: " : " :1: ";
    const char* rightStringMarker =
        op == VMBinaryOp::Rem && right->itemType == kOperandVariable ? " :1: " : " :: ";
    if (!UnpackNumericOperand(name, rightMarker, rightStringMarker, false, right, exec) ||
        !UnpackNumericOperand(name, " :2: ", " :: ", false, left, exec))
    {
        return false;
    }
    switch (op)
    {
        case VMBinaryOp::Rem:
            return ComputeRem(*left, *right, exec, result);
        case VMBinaryOp::Mod:
            return ComputeMod(*left, *right, exec, result);
        case VMBinaryOp::And:
        case VMBinaryOp::Or:
        case VMBinaryOp::Xor:
            return ComputeBitwise(op, *left, *right, exec, result);
        // Shl and Shr are the operations left at this point, because the first switch returns for
        // the four arithmetic ones.
        default:
            return ComputeShift(op, *left, *right, flagBit15, exec, result);
    }
}

}  // namespace runner
