// The interpreter's comparison (set): the relation is the mode nibble, the result always a
// 4-byte bool. Relations 1 to 6 compare typed operands (numbers within the comparison epsilon,
// texts byte by byte, references by identity); 7 to 15 compare whole values by the script-object
// rules.
#include "Files/Code/VM/VMCompare.h"
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VM/VMOperatorsCore.h"
#include "Files/Code/VM/VMTry.h"
#include "Files/Code/VM/VMTypes.h"

#include <cmath>
#include <cstring>

namespace runner
{

namespace
{

// A typed comparison operand after unpacking.
enum class CompareKind
{
    Double,
    Float,
    Int32,
    Int64,
    // Comes only from an operand typed bool; a bool held in a variable unpacks as Double. The
    // difference shows beside an int64: a typed bool cannot be compared with it, a bool from a
    // variable can.
    Bool,
    String,
    Reference,
    Undefined,
    Array,  // a reference that is an array
    // A type or value kind that has no comparison. CompareTyped turns it into an error before
    // TypedRelation gets to see it.
    Refused,
};

struct CompareOperand
{
    CompareKind kind = CompareKind::Undefined;
    double d = 0.0;  // numbers and bools
    // The double copy of an int64 rounds above 2^53 (9007199254740993 becomes 9007199254740992),
    // so integer pairs with an int64 are subtracted from this field. An int32 operand from Unpack
    // leaves it 0 and has its value in d.
    int64_t l = 0;   // int64 exactly
    const char* text = nullptr;
    const void* reference = nullptr;
};

// Float and Bool are left out on purpose of the callers' rules: TypedRelation counts them as
// numbers beside a text, and gives Bool its own pairs through IsBoolPairNumber.
bool IsNumberKind(CompareKind kind)
{
    return kind == CompareKind::Double || kind == CompareKind::Int32 || kind == CompareKind::Int64;
}

CompareOperand NumberOperand(CompareKind kind, double d)
{
    CompareOperand op;
    op.kind = kind;
    op.d = d;
    return op;
}

CompareOperand Int64Operand(int64_t l)
{
    CompareOperand op = NumberOperand(CompareKind::Int64, static_cast<double>(l));
    op.l = l;
    return op;
}

CompareOperand TextOperand(const StringRef* holder)
{
    CompareOperand op;
    op.kind = CompareKind::String;
    op.text = holder != nullptr ? holder->text : nullptr;
    return op;
}

CompareOperand ReferenceOperand(CompareKind kind, const void* reference)
{
    CompareOperand op;
    op.kind = kind;
    op.reference = reference;
    return op;
}

// A typed operand is read by its stack type alone, a variable by the kind stored in it. So a typed
// int32 is expected in real, already widened, while an int32 inside a variable is read from i32.
CompareOperand Unpack(const RValue& item, uint32_t type)
{
    switch (type)
    {
        case kVMTypeDouble:
            return NumberOperand(CompareKind::Double, item.real);
        case kVMTypeFloat:
            return NumberOperand(CompareKind::Float, item.real);
        case kVMTypeInt32:
            return NumberOperand(CompareKind::Int32, item.real);
        case kVMTypeInt64:
            return Int64Operand(item.i64);
        case kVMTypeBool:
            return NumberOperand(CompareKind::Bool, item.real);
        case kVMTypeString:
            return TextOperand(item.str);
        case kVMTypeVariable:
            break;
        default:
            return NumberOperand(CompareKind::Refused, 0.0);
    }
    switch (GetValueKind(&item))
    {
        case kKindReal:
        case kKindBool:
            return NumberOperand(CompareKind::Double, item.real);
        case kKindString:
            return TextOperand(item.str);
        case kKindInt32:
            return NumberOperand(CompareKind::Int32, item.i32);
        case kKindInt64:
            return Int64Operand(item.i64);
        case kKindPtr:
        case kKindObject:
            return ReferenceOperand(CompareKind::Reference, item.ptr);
        case kKindArray:
            return ReferenceOperand(CompareKind::Array, item.ptr);
        case kKindUndefined:
            return NumberOperand(CompareKind::Undefined, 0.0);
        default:
            return NumberOperand(CompareKind::Refused, 0.0);
    }
}

// The relation applied to a difference and an epsilon (0 for texts and references).
bool Relate(uint32_t relation, double diff, double epsilon)
{
    // With an epsilon of 0.001, a difference of 0.0005 makes ==, <= and >= hold and <, > and !=
    // fail. A NaN difference fails all six, which is why CompareNumbers deals with NaN before it
    // calls this.
    switch (relation)
    {
        case kSetLess:
            return diff < -epsilon;
        case kSetLessEqual:
            return diff <= epsilon;
        case kSetEqual:
            return diff >= -epsilon && diff <= epsilon;
        case kSetNotEqual:
            return diff < -epsilon || diff > epsilon;
        case kSetGreaterEqual:
            return diff >= -epsilon;
        case kSetGreater:
            return diff > epsilon;
        default:
            return false;
    }
}

// The result of a pair that cannot be compared: only != holds.
bool Incomparable(uint32_t relation)
{
    return relation == kSetNotEqual;
}

bool CompareNumbers(uint32_t relation, const CompareOperand& l, const CompareOperand& r)
{
    const double epsilon = g_mathEpsilon;
    double diff = 0.0;
    const bool integers = (l.kind == CompareKind::Int32 || l.kind == CompareKind::Int64) &&
                          (r.kind == CompareKind::Int32 || r.kind == CompareKind::Int64);
    // A pair of int32 values needs no exact path, because a double holds both and their difference
    // without rounding. An int64 beside a double is also compared as doubles, with the rounding
    // that brings.
    if (integers && (l.kind == CompareKind::Int64 || r.kind == CompareKind::Int64))
    {
        // Exact: two int64 values that differ never compare equal through rounding.
        const int64_t a = l.kind == CompareKind::Int64 ? l.l : static_cast<int64_t>(l.d);
        const int64_t b = r.kind == CompareKind::Int64 ? r.l : static_cast<int64_t>(r.d);
        // The difference of two int64 values can need 65 bits, as INT64_MIN minus INT64_MAX does,
        // so it is formed in 128 bits. Rounding it to a double afterwards cannot turn a nonzero
        // difference into 0.
        diff = static_cast<double>(static_cast<__int128>(a) - static_cast<__int128>(b));
        return Relate(relation, diff, epsilon);
    }
    diff = l.d - r.d;
    if (std::isnan(diff))
    {
        if (l.kind != CompareKind::Double || r.kind != CompareKind::Double)
        {
            return false;
        }
        // Infinities of opposite sign have an infinite difference and do not reach this branch.
        // Two infinite operands here therefore have the same sign and count as equal.
        if (std::isinf(l.d) && std::isinf(r.d))
        {
            diff = 0.0;
        }
        else if (std::isnan(l.d) && std::isnan(r.d))
        {
            // Two NaN operands get a difference outside the epsilon: while the epsilon is above 0,
            // !=, > and >= hold, and ==, < and <= fail.
            diff = 2.0 * epsilon;
        }
        else
        {
            return false;
        }
    }
    return Relate(relation, diff, epsilon);
}

// Byte-wise order of two texts; a missing text equals an empty one and is above any other.
int CompareTexts(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
    {
        const char* other = a == nullptr ? b : a;
        if (other == nullptr || *other == '\0')
        {
            return 0;
        }
        return a == nullptr ? 1 : -1;
    }
    // Only the sign of strcmp is specified, so it is reduced to -1, 0 or 1. Bytes decide, not
    // numeric value: "10" is below "9" because '1' is below '9'.
    const int c = std::strcmp(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A string compared with a number: the text parsed by the number's type. With == and != a text
// that does not parse decides without an error.
bool CompareTextWithNumber(uint32_t relation, CompareOperand text, CompareOperand number,
                           bool textOnLeft)
{
    const bool equality = relation == kSetEqual || relation == kSetNotEqual;
    bool failed = false;
    CompareOperand parsed;
    // Float and bool numbers are relabelled Double together with the parsed text, because
    // CompareNumbers resolves NaN and infinities only when both kinds are Double.
    parsed.kind = number.kind == CompareKind::Float ? CompareKind::Double : number.kind;
    switch (number.kind)
    {
        case CompareKind::Double:
        case CompareKind::Float:
            parsed.d = ParseRealFlagged(text.text, !equality, &failed);
            number.kind = CompareKind::Double;
            break;
        case CompareKind::Int32:
        case CompareKind::Int64:
            parsed.l = ParseInt64Flagged(text.text, !equality, &failed);
            parsed.d = static_cast<double>(parsed.l);
            if (number.kind == CompareKind::Int32)
            {
                // CompareNumbers reads an int32 operand from d, so the narrowing has to be done
                // there. A text parsed as 4294967297 keeps its low 32 bits and compares as 1.
                parsed.kind = CompareKind::Int32;
                parsed.d = static_cast<int32_t>(parsed.l);
            }
            break;
        default:
            parsed.d = ParseBoolFlagged(text.text, !equality, &failed) ? 1.0 : 0.0;
            parsed.kind = CompareKind::Double;
            number.kind = CompareKind::Double;
            break;
    }
    if (failed && equality)
    {
        return relation == kSetNotEqual;
    }
    // The operands go back to their source order here, since the sign of the difference carries
    // the relation: "5" < 7 gives -2 and holds, 7 < "5" gives 2 and does not.
    return textOnLeft ? CompareNumbers(relation, parsed, number)
                      : CompareNumbers(relation, number, parsed);
}

// Int64 and float are not partners of a typed bool. Beside an int64 1, a typed true ends at
// Incomparable in TypedRelation, where == is false and != is true.
bool IsBoolPairNumber(const CompareOperand& a, const CompareOperand& b)
{
    // bool with double, int32 or bool on either side
    if (a.kind == CompareKind::Bool)
    {
        return b.kind == CompareKind::Double || b.kind == CompareKind::Int32 ||
               b.kind == CompareKind::Bool;
    }
    if (b.kind == CompareKind::Bool)
    {
        return a.kind == CompareKind::Double || a.kind == CompareKind::Int32;
    }
    return false;
}

bool TypedRelation(uint32_t relation, const CompareOperand& l, const CompareOperand& r)
{
    if ((IsNumberKind(l.kind) && IsNumberKind(r.kind)) || IsBoolPairNumber(l, r))
    {
        return CompareNumbers(relation, l, r);
    }
    // Wider than IsNumberKind, and used just for pairs with a text: float and bool can be compared
    // with a text, which is parsed to suit them.
    const bool lNumber =
        IsNumberKind(l.kind) || l.kind == CompareKind::Float || l.kind == CompareKind::Bool;
    const bool rNumber =
        IsNumberKind(r.kind) || r.kind == CompareKind::Float || r.kind == CompareKind::Bool;
    if (l.kind == CompareKind::String && rNumber)
    {
        return CompareTextWithNumber(relation, l, r, true);
    }
    if (r.kind == CompareKind::String && lNumber)
    {
        return CompareTextWithNumber(relation, r, l, false);
    }
    if (l.kind == CompareKind::String && r.kind == CompareKind::String)
    {
        return Relate(relation, CompareTexts(l.text, r.text), 0.0);
    }
    const bool lRef = l.kind == CompareKind::Reference || l.kind == CompareKind::Array;
    const bool rRef = r.kind == CompareKind::Reference || r.kind == CompareKind::Array;
    if (lRef && rRef)
    {
        if (relation == kSetEqual || relation == kSetNotEqual)
        {
            return (l.reference == r.reference) == (relation == kSetEqual);
        }
        // Ordering follows the addresses, so it says nothing about contents. The same reference on
        // both sides gives 0, which makes <= and >= hold.
        const double diff = l.reference == r.reference ? 0.0 : l.reference < r.reference ? -1 : 1;
        return Relate(relation, diff, 0.0);
    }
    // Two undefined values have a difference of 0, so ==, <= and >= hold. Undefined beside a
    // number, text or reference falls through to Incomparable.
    if (l.kind == CompareKind::Undefined && r.kind == CompareKind::Undefined)
    {
        return Relate(relation, 0.0, 0.0);
    }
    return Incomparable(relation);
}

bool IsUnset(const RValue* value)
{
    return GetValueKind(value) == kKindUnset;
}

// Throws the reference error of the first unset side (before: the left, after: the right);
// true when one was thrown.
bool ThrowIfUnset(const RValue* left, const RValue* right, const char* beforeText,
                  const char* afterText)
{
    if (IsUnset(left))
    {
        ThrowReferenceError(beforeText);
        return true;
    }
    if (IsUnset(right))
    {
        ThrowReferenceError(afterText);
        return true;
    }
    return false;
}

}  // namespace

// ---- Typed and value relations ---------------------------------------------------------------

bool CompareTyped(uint32_t relation, const RValue* left, uint32_t leftType, const RValue* right,
                  uint32_t rightType, VMExec* exec, bool* refused)
{
    *refused = false;
    // The right operand is unpacked and checked first, so if both are malformed the ":1:" error,
    // the one for the right side, is reported.
    const CompareOperand r = Unpack(*right, rightType);
    const CompareOperand l = Unpack(*left, leftType);
    if (r.kind == CompareKind::Refused)
    {
        VMError(exec, "DoSet :1: Malformed variable");
        *refused = true;
        return false;
    }
    if (l.kind == CompareKind::Refused)
    {
        VMError(exec, "DoSet :2: Malformed variable");
        *refused = true;
        return false;
    }
    const bool equality = relation == kSetEqual || relation == kSetNotEqual;
    // An array may be tested with == and != against anything, but ordered only against another
    // array or undefined. Array < 5 is an error; array < undefined passes this check and then
    // comes out false as incomparable.
    const auto arrayAllowed = [&](const CompareOperand& other) {
        return equality || other.kind == CompareKind::Array || other.kind == CompareKind::Undefined;
    };
    if ((l.kind == CompareKind::Array && !arrayAllowed(r)) ||
        (r.kind == CompareKind::Array && !arrayAllowed(l)))
    {
        VMError(exec, "illegal array use");
        *refused = true;
        return false;
    }
    return TypedRelation(relation, l, r);
}

ValueOpStatus CompareValuesByRelation(uint32_t relation, const RValue* left, const RValue* right,
                                      bool* result)
{
    *result = false;
    if (relation >= 7 && relation <= 10)
    {
        if (IsUnset(left) || IsUnset(right))
        {
            ThrowReferenceError("could not find lhs variable on assignment");
            return ValueOpStatus::Thrown;
        }
        // All four orderings are built from one less-than. 7 is left < right, 8 is right < left, 9
        // is the negation of 8 and 10 the negation of 7. For 9 with 3 and 3, right < left is
        // false, so the result is true.
        const bool swapped = relation == 8 || relation == 9;
        RValue out{};
        SetUndefined(&out);
        const int rc =
            swapped ? JS_LessThan(&out, right, left, false) : JS_LessThan(&out, left, right, true);
        const bool defined = rc == kConvertDone && GetValueKind(&out) != kKindUndefined;
        const bool less = defined && out.real != 0.0;
        FreeValue(&out);
        if (rc != kConvertDone)
        {
            return ValueOpStatus::Failed;
        }
        // An undefined answer means the two values have no order. The result then stays false for
        // all four relations; negating it for 9 and 10 would wrongly make them hold.
        if (defined)
        {
            *result = relation == 7 || relation == 8 ? less : !less;
        }
        return ValueOpStatus::Done;
    }
    if (relation == 11)
    {
        if (ThrowIfUnset(left, right, "could not find variable before 'in'",
                         "could not find variable after 'in'"))
        {
            return ValueOpStatus::Thrown;
        }
        if (GetValueKind(right) != kKindObject || right->obj == nullptr)
        {
            ReportRuntimeError("right-hand side of in operator must be an object");
            return ValueOpStatus::Failed;
        }
        RValue name{};
        SetUndefined(&name);
        if (JS_ToString(&name, left) != kConvertDone)
        {
            FreeValue(&name);
            ReportRuntimeError("could not convert left-hand side of in operator to a string");
            return ValueOpStatus::Failed;
        }
        // The property counts as present unless JS_Get leaves the unset kind, so a property that
        // exists and holds undefined still gives true. The name is released after the lookup
        // because its text is passed to JS_Get.
        RValue property{};
        SetUndefined(&property);
        JS_Get(right->obj, &property, GetValueString(&name));
        *result = GetValueKind(&property) != kKindUnset;
        FreeValue(&property);
        FreeValue(&name);
        return ValueOpStatus::Done;
    }
    if (relation == 12 || relation == 13)
    {
        if (ThrowIfUnset(left, right, "could not find variable before comparison",
                         "could not find variable after comparison"))
        {
            return ValueOpStatus::Thrown;
        }
        RValue out{};
        SetUndefined(&out);
        const int rc = JS_AbstractEquals(&out, left, right);
        // A failed comparison also leaves this false, so rc has to be tested before the negation
        // for 13, or a failure would read as "not equal".
        const bool equal = rc == kConvertDone && NumberOfValue(&out) != 0.0;
        FreeValue(&out);
        if (rc != kConvertDone)
        {
            return ValueOpStatus::Failed;
        }
        *result = relation == 12 ? equal : !equal;
        return ValueOpStatus::Done;
    }
    // 14 === and 15 !==
    if (ThrowIfUnset(left, right, "could not find variable before '==='/'!=='",
                     "could not find variable after '==='/'!=='"))
    {
        return ValueOpStatus::Thrown;
    }
    // The strict comparison returns a plain bool, so apart from an unset side this branch has no
    // failure to pass on.
    const bool same = JS_StrictEquals(left, right);
    *result = relation == 14 ? same : !same;
    return ValueOpStatus::Done;
}

uint8_t* DoSet(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    const uint32_t relation = VM_Mode(word);
    const uint32_t rightType = VM_FirstType(word);
    const uint32_t leftType = VM_SecondType(word);

    // Both items as values; int64 items keep their exact bits.
    VMOperand right;
    VMOperand left;
    // The right operand is on top of the stack and is taken first. After the left one, base is the
    // stack pointer with both items removed, and the result is pushed from there.
    const uint8_t* next = TakeOperand(&right, static_cast<int>(rightType), sp);
    uint8_t* base = const_cast<uint8_t*>(TakeOperand(&left, static_cast<int>(leftType), next));
    // The float arrives in its own field, while both comparison paths read real, so it is widened
    // here before either path runs.
    if (rightType == kVMTypeFloat)
    {
        right.item.real = right.f;
    }
    if (leftType == kVMTypeFloat)
    {
        left.item.real = left.f;
    }

    bool result = false;
    if (relation >= 7)
    {
        // These are plain copies for the call, and left and right keep the ownership. Only the
        // copies are changed for an int64 and they are not released themselves, so each operand is
        // released once.
        RValue leftValue = left.item;
        RValue rightValue = right.item;
        if (leftType == kVMTypeInt64)
        {
            // The script-object rules get an operand typed int64 as a double, so above 2^53
            // neighbouring values can compare equal even with ===. An int64 inside a variable is
            // passed on as it is.
            leftValue.real = static_cast<double>(left.item.i64);
            leftValue.kind = kKindReal;
        }
        if (rightType == kVMTypeInt64)
        {
            rightValue.real = static_cast<double>(right.item.i64);
            rightValue.kind = kKindReal;
        }
        ValueOpStatus status = ValueOpStatus::Failed;
        // This path releases its operands by hand, so a C++ exception from the comparison must
        // release them as well before it travels on.
        try
        {
            status = CompareValuesByRelation(relation, &leftValue, &rightValue, &result);
        }
        catch (...)
        {
            ReleaseOperand(&left);
            ReleaseOperand(&right);
            throw;
        }
        // After a script throw the incoming stack pointer is returned and nothing is released or
        // pushed, so both items stay on the stack. A Failed status instead goes on below, where
        // false is pushed.
        if (status == ValueOpStatus::Thrown)
        {
            return sp;
        }
        ReleaseOperand(&left);
        ReleaseOperand(&right);
        return VM_Push<int32_t>(base, result ? 1 : 0);
    }

    // The typed path has no ReleaseOperand calls: held takes both operands over and covers the
    // refused return, the normal return and an exception alike. Releasing left or right here too
    // would free them twice.
    HeldOperands held;
    held.left = left;
    held.right = right;
    bool refused = false;
    result = CompareTyped(relation, &held.left.item, leftType, &held.right.item, rightType, exec,
                          &refused);
    // A refused comparison removes both operands but pushes no bool, so the stack is 4 bytes
    // shorter than after a normal comparison.
    if (refused)
    {
        return base;
    }
    return VM_Push<int32_t>(base, result ? 1 : 0);
}

}  // namespace runner
