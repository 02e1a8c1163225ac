// CompareValues: the ordering of two script values used by the relational operators of compiled
// code and the interpreter. Numbers compare within the comparison epsilon, numbers against texts
// through the text's number, texts byte by byte; undefined against a number is incomparable.
#include "Files/Code/RValue.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace runner
{

namespace
{

bool IsNumber(uint32_t kind)
{
    return kind == kKindReal || kind == kKindBool;
}

bool IsInteger(uint32_t kind)
{
    return kind == kKindInt32 || kind == kKindInt64;
}

// number, bool, int32 or int64.
bool IsNumeric(uint32_t kind)
{
    return IsNumber(kind) || IsInteger(kind);
}

// The order of two integers. Compared directly rather than by the sign of a - b, which would
// wrap for operands far apart and give the wrong order.
template <typename T>
int Order(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// 0 within epsilon, else the sign of d; a NaN difference counts as greater.
int WithinEpsilon(double d, double epsilon)
{
    if (std::fabs(d) <= epsilon)
    {
        return 0;
    }
    return d < 0 ? -1 : 1;
}

// The sign of d, 0 only when d is exactly 0; NaN counts as greater.
int ExactSign(double d)
{
    if (d == 0.0)
    {
        return 0;
    }
    return d < 0 ? -1 : 1;
}

float ToSingle(double d)
{
    if (d > FLT_MAX)
    {
        return HUGE_VALF;
    }
    if (d < -FLT_MAX)
    {
        return -HUGE_VALF;
    }
    return static_cast<float>(d);
}

int32_t TruncateToInt32(double d)
{
    return d > -2147483649.0 && d < 2147483648.0 ? static_cast<int32_t>(d) : INT32_MIN;
}

int64_t TruncateToInt64(double d)
{
    return d >= -9223372036854775808.0 && d < 9223372036854775808.0 ? static_cast<int64_t>(d)
                                                                    : INT64_MIN;
}

// An integer value (int32 or int64) widened to 64 bits.
int64_t IntegerOf(const RValue* value)
{
    return GetValueKind(value) == kKindInt32 ? value->i32 : value->i64;
}

// The text of a string value; null when it has no holder or no text.
const char* TextOf(const RValue* value)
{
    return value->str != nullptr ? value->str->text : nullptr;
}

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

int CompareTexts(const char* a, const char* b)
{
    // A missing text equals a missing or empty one and is greater than any other, on either side.
    if (a == nullptr || b == nullptr)
    {
        const char* other = a == nullptr ? b : a;
        return other == nullptr || other[0] == '\0' ? 0 : 1;
    }
    const int c = std::strcmp(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// number with number, int32 or int64 (in either order): left is a number or bool.
int CompareNumberWith(double a, const RValue* right, double epsilon, bool numberOnLeft)
{
    const uint32_t rk = GetValueKind(right);
    double d = 0.0;
    if (IsNumber(rk))
    {
        const double b = right->real;
        d = numberOnLeft ? a - b : b - a;
        if (std::isnan(d))
        {
            d = std::isinf(a) && std::isinf(b) ? 0.0 : 2.0 * epsilon;
        }
    }
    else if (rk == kKindInt32)
    {
        const float fa = ToSingle(a);
        const float fb = static_cast<float>(right->i32);
        d = numberOnLeft ? fa - fb : fb - fa;
    }
    else
    {
        const double b = static_cast<double>(right->i64);
        d = numberOnLeft ? a - b : b - a;
    }
    return WithinEpsilon(d, epsilon);
}

// A number or bool against a text: the text read as a number, exact sign.
int CompareNumberText(double number, const char* text, bool numberOnLeft, bool report)
{
    bool failed = false;
    const double parsed = ParseRealFlagged(TextOrEmpty(text), report, &failed);
    if (failed)
    {
        return 1;
    }
    double d = numberOnLeft ? number - parsed : parsed - number;
    if (std::isnan(d) && std::isinf(number) && std::isinf(parsed))
    {
        d = 0.0;
    }
    return ExactSign(d);
}

// A text against an integer (int32 in 32 bits, int64 in 64 bits).
int CompareTextInteger(const char* text, const RValue* integer, bool textOnLeft, bool report)
{
    bool failed = false;
    const int64_t parsed = ParseInt64Flagged(TextOrEmpty(text), report, &failed);
    if (failed)
    {
        return 1;
    }
    if (GetValueKind(integer) == kKindInt32)
    {
        const int32_t t = static_cast<int32_t>(static_cast<uint32_t>(parsed));
        return textOnLeft ? Order(t, integer->i32) : Order(integer->i32, t);
    }
    return textOnLeft ? Order(parsed, integer->i64) : Order(integer->i64, parsed);
}

// A text against a bool: the text's truth (0 or 1) against the bool truncated to int32.
int CompareTextBool(const char* text, double boolean, bool textOnLeft, bool report)
{
    bool failed = false;
    const int32_t t = ParseBoolFlagged(TextOrEmpty(text), report, &failed) ? 1 : 0;
    if (failed)
    {
        return 1;
    }
    const int32_t b = TruncateToInt32(boolean);
    return textOnLeft ? Order(t, b) : Order(b, t);
}

// Two of int32, int64 and bool, at least one an integer.
int CompareIntegers(const RValue* left, const RValue* right)
{
    const uint32_t lk = GetValueKind(left);
    const uint32_t rk = GetValueKind(right);
    if (lk == kKindInt32 && rk == kKindInt32)
    {
        return Order(left->i32, right->i32);
    }
    if (lk == kKindBool)
    {
        return rk == kKindInt32 ? Order(TruncateToInt32(left->real), right->i32)
                                : Order(TruncateToInt64(left->real), right->i64);
    }
    if (rk == kKindBool)
    {
        return lk == kKindInt32 ? Order(left->i32, TruncateToInt32(right->real))
                                : Order(left->i64, TruncateToInt64(right->real));
    }
    return Order(IntegerOf(left), IntegerOf(right));
}

}  // namespace

int CompareValues(const RValue* left, const RValue* right, double epsilon, bool report)
{
    const uint32_t lk = GetValueKind(left);
    const uint32_t rk = GetValueKind(right);

    // Numbers, bools and integers among themselves.
    if (IsNumber(lk) && (IsNumber(rk) || (lk == kKindReal && IsInteger(rk))))
    {
        return CompareNumberWith(left->real, right, epsilon, true);
    }
    if (IsInteger(lk) && rk == kKindReal)
    {
        return CompareNumberWith(right->real, left, epsilon, false);
    }
    if (IsNumeric(lk) && IsNumeric(rk))
    {
        return CompareIntegers(left, right);
    }

    // Texts.
    if (lk == kKindString && rk == kKindString)
    {
        return CompareTexts(TextOf(left), TextOf(right));
    }
    if (lk == kKindString && IsNumeric(rk))
    {
        if (rk == kKindReal)
        {
            return CompareNumberText(right->real, TextOf(left), false, report);
        }
        if (rk == kKindBool)
        {
            return CompareTextBool(TextOf(left), right->real, true, report);
        }
        return CompareTextInteger(TextOf(left), right, true, report);
    }
    if (rk == kKindString && IsNumeric(lk))
    {
        if (lk == kKindReal)
        {
            return CompareNumberText(left->real, TextOf(right), true, report);
        }
        if (lk == kKindBool)
        {
            return CompareTextBool(TextOf(right), left->real, false, report);
        }
        return CompareTextInteger(TextOf(right), left, false, report);
    }

    // Arrays, undefined, pointers and objects.
    if (lk == kKindArray && rk == kKindArray)
    {
        return left->arr != nullptr && left->arr == right->arr ? 0 : 1;
    }
    if (lk == kKindArray && rk == kKindUndefined)
    {
        return left->arr != nullptr ? 1 : 0;
    }
    if (lk == kKindUndefined && rk == kKindArray)
    {
        return right->arr != nullptr ? 1 : 0;
    }
    if (lk == kKindUndefined && rk == kKindUndefined)
    {
        return 0;
    }
    if ((lk == kKindPtr && rk == kKindPtr) || (lk == kKindObject && rk == kKindObject))
    {
        const uintptr_t a = reinterpret_cast<uintptr_t>(left->ptr);
        const uintptr_t b = reinterpret_cast<uintptr_t>(right->ptr);
        if (a == b)
        {
            return 0;
        }
        return a < b ? 1 : -1;
    }
    const bool leftPlain = IsNumeric(lk) || lk == kKindObject;
    const bool rightPlain = IsNumeric(rk) || rk == kKindObject;
    if ((lk == kKindArray && rightPlain) || (rk == kKindArray && leftPlain))
    {
        if (report)
        {
            ReportRuntimeError("Illegal array use");
        }
        return 1;
    }
    if ((lk == kKindUndefined && rightPlain) || (rk == kKindUndefined && leftPlain))
    {
        return -2;
    }
    const bool leftUnsetPartner = leftPlain || lk == kKindArray || lk == kKindUnset;
    const bool rightUnsetPartner = rightPlain || rk == kKindArray || rk == kKindUnset;
    if ((lk == kKindUnset && rightUnsetPartner) || (rk == kKindUnset && leftUnsetPartner))
    {
        ReportRuntimeError("Cannot compare unset variables");
        return 0;
    }
    return lk == kKindReal ? -1 : 1;
}

}  // namespace runner
