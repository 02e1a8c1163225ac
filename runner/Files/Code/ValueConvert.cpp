// Conversions of script values to machine types, and the string parsers they share with the
// comparison. Numbers in texts are read with the "C" locale's rules whatever the process locale
// is, so a game reads "1.5" the same on every system.
#include "Files/Code/RValue.h"

#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"

#include <climits>
#include <clocale>
#include <cstdlib>

namespace runner
{

namespace
{

// strtod under the "C" locale (the standard rules: leading white space, sign, decimal or
// hexadecimal digits, exponent, "inf", "infinity", "nan").
double StrToDouble(const char* text, char** end)
{
    // Created on the first call and kept for the life of the process; static initialisation runs
    // once, so later calls pay only for the parse.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // newlocale returns null on failure. The parse then follows the process locale, including its
    // decimal point.
    if (cLocale == static_cast<locale_t>(nullptr))
    {
        return std::strtod(text, end);
    }
    return strtod_l(text, end, cLocale);
}

// strtol base 10 with 32-bit saturation (long is wider than int32 here).
int32_t StrToInt32(const char* text, char** end)
{
    // strtoll saturates at the int64 limits, so the clamps below also catch longer digit runs:
    // "3000000000" gives 2147483647. end still lands after the last digit, so an overflowing text
    // counts as parsed.
    const long long v = std::strtoll(text, end, 10);
    if (v > INT32_MAX)
    {
        return INT32_MAX;
    }
    if (v < INT32_MIN)
    {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}

// The C parsers and the %s in the messages need a real string, so null is turned into "", which
// then fails to parse like any text without digits.
const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// The text of a string value, or null when it has no holder or no text.
const char* StringText(const RValue* value)
{
    return value->str != nullptr ? value->str->text : nullptr;
}

// Only text is folded to lower case, so word must be passed in lower case. A shorter text stops
// the loop at its terminator, which differs from the letter in word, and the final test rejects a
// longer one such as "trueish".
bool EqualsNoCase(const char* text, const char* word)
{
    for (; *word != '\0'; ++text, ++word)
    {
        char c = *text;
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != *word)
        {
            return false;
        }
    }
    return *text == '\0';
}

// A double truncated toward zero; NaN and numbers outside the target range give its minimum.
int32_t TruncateToInt32(double d)
{
    // The bounds are exclusive because the fraction is dropped: -2147483648.9 still truncates to
    // -2147483648. NaN fails both comparisons. The test must come before the cast, which is
    // undefined for a number out of range.
    return d > -2147483649.0 && d < 2147483648.0 ? static_cast<int32_t>(d) : INT32_MIN;
}

int64_t TruncateToInt64(double d)
{
    // Here the lower bound is inclusive: doubles of this size have no fraction, and -2^63 itself
    // fits. 2^63 does not, so the upper bound is exclusive.
    return d >= -9223372036854775808.0 && d < 9223372036854775808.0 ? static_cast<int64_t>(d)
                                                                    : INT64_MIN;
}

// An object value as a number (null when nothing converts); the result is never an object.
bool ObjectToNumber(const RValue* value, RValue* number)
{
    // Set first, so the caller's number holds a defined kind even when the function returns false.
    SetUndefined(number);
    if (value->obj == nullptr)
    {
        return false;
    }
    // Refusing an object result limits the recursion in ValueToInteger and ValueToReal to one
    // level, since they call themselves on this number.
    return ToNumberValue(number, value, 0) == 0 && GetValueKind(number) != kKindObject;
}

}  // namespace

// ---- Parsers ---------------------------------------------------------------------------------

bool ParseReal(const char* text, double* result)
{
    text = TextOrEmpty(text);
    char* end = nullptr;
    *result = StrToDouble(text, &end);
    // Success means that at least one character was consumed, not the whole text: "12abc" gives
    // 12, while "abc" and "" fail and leave 0 in the result.
    return end != text;
}

// Tries a number first, then the two words. On failure the result is left untouched, unlike the
// number parsers, which store 0, so callers initialise it.
bool ParseBool(const char* text, bool* result)
{
    text = TextOrEmpty(text);
    double number = 0.0;
    if (ParseReal(text, &number))
    {
        *result = number > 0.5;
        return true;
    }
    // The words must match from the first character: " 1" is accepted because strtod skips white
    // space, but " true" is not.
    if (EqualsNoCase(text, "true"))
    {
        *result = true;
        return true;
    }
    if (EqualsNoCase(text, "false"))
    {
        *result = false;
        return true;
    }
    return false;
}

// Reads decimal digits only and stops at the first other character, so "3.7" gives 3 and "0x10"
// gives 0, both as successes; ParseReal reads the latter as 16.
bool ParseInt32(const char* text, int32_t* result)
{
    text = TextOrEmpty(text);
    char* end = nullptr;
    *result = StrToInt32(text, &end);
    return end != text;
}

bool ParseInt64(const char* text, int64_t* result)
{
    text = TextOrEmpty(text);
    char* end = nullptr;
    *result = std::strtoll(text, &end, 10);
    return end != text;
}

// failed is written on every call and must not be null; report decides only whether a message is
// raised. CompareValues relies on this to treat unreadable text as incomparable without a message.
bool ParseBoolFlagged(const char* text, bool report, bool* failed)
{
    bool result = false;
    *failed = !ParseBool(text, &result);
    if (*failed && report)
    {
        ReportRuntimeError("unable to convert string \"%s\" to bool", TextOrEmpty(text));
    }
    return result;
}

// A failed parse returns 0.0, the same as the text "0", so the caller has to look at failed to
// tell them apart.
double ParseRealFlagged(const char* text, bool report, bool* failed)
{
    double result = 0.0;
    *failed = !ParseReal(text, &result);
    if (*failed && report)
    {
        ReportRuntimeError("unable to convert string \"%s\" to float", TextOrEmpty(text));
    }
    return result;
}

// The comparison uses this for int32 operands too and keeps the low 32 bits, so "4294967297"
// compares equal to an int32 1, whereas ValueToInt32 saturates that text to 2147483647.
int64_t ParseInt64Flagged(const char* text, bool report, bool* failed)
{
    int64_t result = 0;
    *failed = !ParseInt64(text, &result);
    if (*failed && report)
    {
        ReportRuntimeError("unable to convert string \"%s\" to int64", TextOrEmpty(text));
    }
    return result;
}

// ---- Conversions -----------------------------------------------------------------------------

bool ValueToBool(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            // The same strict threshold as in ParseBool: 0.5 and negative numbers are false, 0.51
            // is true.
            return value->real > 0.5;
        case kKindString:
        {
            const char* text = StringText(value);
            // A missing text is quietly false, but an empty one goes on to ParseBool, fails there
            // and is reported.
            if (text == nullptr)
            {
                return false;
            }
            bool result = false;
            if (!ParseBool(text, &result))
            {
                ReportRuntimeError("unable to convert string \"%s\" to bool", text);
                return false;
            }
            return result;
        }
        case kKindArray:
            ReportRuntimeError("bool argument is array");
            return false;
        case kKindPtr:
        case kKindObject:
            // An object counts as true by being non-null; unlike in the integer and real
            // conversions, it is not turned into a number first.
            return value->ptr != nullptr;
        case kKindUndefined:
            return false;
        case kKindInt32:
            // Only positive integers are true, so -1 gives false, in line with the threshold for
            // reals.
            return value->i32 > 0;
        case kKindInt64:
            return value->i64 > 0;
        case kKindUnset:
            ReportRuntimeError("bool argument is unset");
            return false;
        default:
            ReportRuntimeError("bool argument incorrect type %d",
                               static_cast<int>(GetValueKind(value)));
            return false;
    }
}

namespace
{

// What the integer conversions of each width differ in: the truncation and parse of that width
// and the names their messages give it.
template <typename Int>
struct IntegerWidth;

// kArrayName and kName are equal here but differ for int64 ("INT64" and "I64"), so merging them
// would change the message text.
template <>
struct IntegerWidth<int32_t>
{
    static constexpr const char* kStringName = "integer";
    static constexpr const char* kArrayName = "I32";
    static constexpr const char* kName = "I32";
    static int32_t Truncate(double d) { return TruncateToInt32(d); }
    static bool Parse(const char* text, int32_t* result) { return ParseInt32(text, result); }
};

template <>
struct IntegerWidth<int64_t>
{
    static constexpr const char* kStringName = "int64";
    static constexpr const char* kArrayName = "INT64";
    static constexpr const char* kName = "I64";
    static int64_t Truncate(double d) { return TruncateToInt64(d); }
    static bool Parse(const char* text, int64_t* result) { return ParseInt64(text, result); }
};

// An int32 or int64 value keeps its low bits; an int32 widens with its sign.
template <typename Int>
Int ValueToInteger(const RValue* value)
{
    using Width = IntegerWidth<Int>;
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            return Width::Truncate(value->real);
        case kKindString:
        {
            const char* text = StringText(value);
            if (text == nullptr)
            {
                return 0;
            }
            Int result = 0;
            if (!Width::Parse(text, &result))
            {
                ReportRuntimeError("unable to convert string \"%s\" to %s", text,
                                   Width::kStringName);
                return 0;
            }
            return result;
        }
        case kKindArray:
            ReportRuntimeError("%s argument is array", Width::kArrayName);
            return 0;
        case kKindPtr:
        case kKindInt64:
            // Narrowing to int32 wraps rather than saturates: an int64 4294967301 gives 5, while
            // the same number held as a real gives INT32_MIN.
            return static_cast<Int>(value->i64);
        case kKindInt32:
            return static_cast<Int>(value->i32);
        case kKindUndefined:
            ReportRuntimeError("%s argument is undefined", Width::kName);
            return 0;
        case kKindObject:
        {
            RValue number{};
            // An object that yields no number gives 0.
            return ObjectToNumber(value, &number) ? ValueToInteger<Int>(&number) : 0;
        }
        case kKindUnset:
            ReportRuntimeError("%s argument is unset", Width::kName);
            return 0;
        default:
            ReportRuntimeError("%s argument incorrect type %d", Width::kName,
                               static_cast<int>(GetValueKind(value)));
            return 0;
    }
}

}  // namespace

int32_t ValueToInt32(const RValue* value)
{
    return ValueToInteger<int32_t>(value);
}

int64_t ValueToInt64(const RValue* value)
{
    return ValueToInteger<int64_t>(value);
}

// Kept apart from ValueToInteger because texts are read as hexadecimal and an object gives its
// address instead of its numeric value.
int64_t ValueToPointer(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            return TruncateToInt64(value->real);
        case kKindString:
        {
            const char* text = StringText(value);
            // With no end pointer, unreadable text gives 0 without a message. "ff" and "0xff" both
            // give 255.
            return text != nullptr ? std::strtoll(text, nullptr, 16) : 0;
        }
        case kKindArray:
            ReportRuntimeError("PTR argument is array");
            return 0;
        case kKindPtr:
        case kKindObject:
        case kKindInt64:
            return value->i64;
        case kKindUndefined:
            ReportRuntimeError("PTR argument is undefined");
            return 0;
        case kKindInt32:
            return value->i32;
        case kKindUnset:
            ReportRuntimeError("PTR argument is unset");
            return 0;
        default:
            ReportRuntimeError("PTR argument incorrect type %d",
                               static_cast<int>(GetValueKind(value)));
            return 0;
    }
}

double ValueToReal(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            return value->real;
        case kKindString:
        {
            const char* text = StringText(value);
            if (text == nullptr)
            {
                return 0.0;
            }
            double result = 0.0;
            if (!ParseReal(text, &result))
            {
                ReportRuntimeError("unable to convert string \"%s\" to number", text);
                return 0.0;
            }
            return result;
        }
        case kKindObject:
        {
            RValue number{};
            return ObjectToNumber(value, &number) ? ValueToReal(&number) : 0.0;
        }
        case kKindInt32:
            return value->i32;
        case kKindInt64:
            // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(value->i64);
        case kKindUnset:
            ReportRuntimeError("REAL argument is unset");
            return 0.0;
        // Arrays, pointers and undefined have no case of their own, so they are reported here by
        // type name and give 0.0.
        default:
            ReportRuntimeError("REAL argument incorrect type %s", GetValueTypeName(value));
            return 0.0;
    }
}

}  // namespace runner
