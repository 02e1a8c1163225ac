/*
 * Converts script values between kinds and compares them, following the ECMAScript rules with some
 * differences for numbers and instances. Objects are first reduced to a primitive by calling their
 * valueOf or toString method; the number, text and comparison functions then work on that
 * primitive. Most conversions return a status and write their answer through out, which holds a
 * usable result only when the status is kConvertDone. Because a conversion can run script methods,
 * it can also end in kConvertException, which callers pass on. The end of the unit holds the
 * number formatter, character tests and UTF-8 cursor that the conversions rely on.
 */
#include "Files/Code/ObjectConvert.h"

#include "Files/Code/CScriptRef.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/UnicodeWhiteSpace.h"
#include "Files/Code/VKObjectBase.h"
#include "Platform/Utf8.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace runner
{

namespace
{

// Optional hook that ToNumberValue consults to turn an instance into its id. While it is null,
// instances are converted through their methods like other objects. The comparisons reduce objects
// with F_JS_ToPrimitive directly and so do not consult it.
InstanceIdReader s_instanceIdReader = nullptr;

// ---- Small value helpers ---------------------------------------------------------------------

void Release(RValue* value)
{
    // The kind is left as it was, so a released value has to be overwritten or go out of scope;
    // releasing it twice would free the same reference twice.
    if (HoldsReference(value->kind))
    {
        FreeValue(value);
    }
}

// The old content is released before the new kind is written, because afterwards nothing would
// show that a reference was held. The number arrives by value, so out may be the very value it was
// read from.
void SetReal(RValue* out, double d)
{
    Release(out);
    out->real = d;
    out->flags = 0;
    out->kind = kKindReal;
}

void SetInt64(RValue* out, int64_t n)
{
    Release(out);
    out->i64 = n;
    out->flags = 0;
    out->kind = kKindInt64;
}

// The NaN of the number grammar.
void SetNaN(RValue* out)
{
    Release(out);
    // The bits are written through the integer member that shares storage with the double: all
    // exponent bits and all fraction bits are set, which is a NaN. The kind stays real, so callers
    // recognise the failure with isnan and not by a status.
    out->i64 = 0x7FFFFFFFFFFFFFFF;
    out->flags = 0;
    out->kind = kKindReal;
}

void SetText(RValue* out, const char* text)
{
    // The old content goes first, so text must not point into the string that out itself holds.
    // The callers here pass literals or a local buffer.
    Release(out);
    SetStringValue(out, text);
}

RValue Undefined()
{
    RValue value{};
    value.kind = kKindUndefined;
    return value;
}

bool IsNumericKind(uint32_t kind)
{
    return kind == kKindReal || kind == kKindInt32 || kind == kKindInt64;
}

// Lists the kinds that F_JS_ToPrimitive returns unchanged and that end the search in
// JS_DefaultValue. An unset value and an accessor are not among them.
bool IsPrimitiveKind(uint32_t kind)
{
    switch (kind)
    {
        case kKindReal:
        case kKindString:
        case kKindUndefined:
        case kKindInt32:
        case kKindInt64:
        case kKindNull:
        case kKindBool:
            return true;
        default:
            return false;
    }
}

// The number a real, int32, int64 or bool holds, as a double.
double NumberOf(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindInt32:
            return value->i32;
        case kKindInt64:
            return static_cast<double>(value->i64);
        // Bools store their truth value in the real member, so they share this branch with reals.
        // Other kinds must not be passed, since their storage would be read as a double.
        default:
            return value->real;
    }
}

// Numeric equality of two numbers (NaN never equal); two int64 values compare exactly.
bool NumbersEqual(const RValue* a, const RValue* b)
{
    // Doubles cannot tell large neighbouring integers apart: 9007199254740992 and 9007199254740993
    // become the same double. Two int64 values are therefore compared as integers, while an int64
    // and a real still meet as doubles.
    if (GetValueKind(a) == kKindInt64 && GetValueKind(b) == kKindInt64)
    {
        return a->i64 == b->i64;
    }
    return NumberOf(a) == NumberOf(b);
}

bool TextsEqual(const RValue* a, const RValue* b)
{
    return std::strcmp(GetValueString(a), GetValueString(b)) == 0;
}

// ---- Number grammar --------------------------------------------------------------------------

double StrToDouble(const char* text, char** end)
{
    // A script number uses a point as its decimal separator whatever locale the process has set,
    // so the parse is tied to the "C" locale. The locale object is made on the first call and kept
    // for the life of the process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (cLocale == static_cast<locale_t>(nullptr))
    {
        return std::strtod(text, end);
    }
    return strtod_l(text, end, cLocale);
}

// Moves text past the white-space code points at its start.
const char* SkipWhiteSpace(const char* text)
{
    while (*text != '\0')
    {
        // UTF8_GetChar moves its pointer past the code point it reads, so it works on a copy. The
        // position is taken over once the code point proves to be white space, which leaves the
        // result on the first other character or on the terminator.
        const char* next = text;
        if (!JS_IsWhiteSpace(UTF8_GetChar(&next)))
        {
            break;
        }
        text = next;
    }
    return text;
}

// The character must already have passed IsDigitInBase with base 16; the last return takes
// anything that is not 0-9 or a-f to be A-F.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return c - 'A' + 10;
}

// Parses a whole text as one number, with white space allowed on both sides. Empty or blank text
// gives 0, and text with anything left over gives NaN. The result is a real except for hexadecimal
// text, which may give an int64. out must not be the value that owns text, because the remainder
// is still read after out has been written.
void TextToNumber(RValue* out, const char* text, int int64Hex)
{
    if (text == nullptr || *text == '\0')
    {
        SetReal(out, 0.0);
        return;
    }
    text = SkipWhiteSpace(text);
    if (*text == '\0')
    {
        SetReal(out, 0.0);
        return;
    }
    const char* rest = text;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        rest = text + 2;
        // At least one digit must follow the prefix, so "0x" alone is NaN and not 0.
        if (!IsDigitInBase(static_cast<unsigned char>(*rest), 16))
        {
            SetNaN(out);
            return;
        }
        uint64_t accumulated = 0;
        for (; IsDigitInBase(static_cast<unsigned char>(*rest), 16); ++rest)
        {
            accumulated = accumulated * 16 + static_cast<uint64_t>(HexDigitValue(*rest));
        }
        const auto n = static_cast<int64_t>(accumulated);
        // Hexadecimal numbers within the int32 range become reals unless the caller asks for
        // int64. "0x10" gives the real 16, while "0xFFFFFFFF" is 4294967295, above INT32_MAX, and
        // gives an int64.
        if (int64Hex != 0 || n < INT32_MIN || n > INT32_MAX)
        {
            SetInt64(out, n);
        }
        else
        {
            SetReal(out, static_cast<double>(n));
        }
    }
    else if (std::strncmp(text, "+Infinity", 9) == 0)
    {
        rest = text + 9;
        SetReal(out, HUGE_VAL);
    }
    else if (std::strncmp(text, "-Infinity", 9) == 0)
    {
        rest = text + 9;
        SetReal(out, -HUGE_VAL);
    }
    else if (std::strncmp(text, "Infinity", 8) == 0)
    {
        rest = text + 8;
        SetReal(out, HUGE_VAL);
    }
    else if ((*text >= '0' && *text <= '9') || *text == '.' || *text == '+' || *text == '-')
    {
        char* end = nullptr;
        SetReal(out, StrToDouble(text, &end));
        // When strtod finds no number it returns 0 and leaves end at the start of the text. A lone
        // "." or "-" therefore stores 0 here, but the check of the remainder below finds the
        // character unread and replaces the 0 with NaN.
        rest = end;
    }
    else
    {
        SetNaN(out);
        return;
    }
    // Only white space may follow the number: "12 " stays 12, while "12abc" leaves "abc" and
    // becomes NaN.
    if (*SkipWhiteSpace(rest) != '\0')
    {
        SetNaN(out);
    }
}

// ---- Comparisons -----------------------------------------------------------------------------

// Reports a failed conversion of an == operand (only when no exception is in flight already)
// and passes the result on.
int EqualsConversionFailed(int result, const char* message)
{
    if (result == kConvertNoPrimitive)
    {
        ReportRuntimeError("%s", message);
    }
    return result;
}

// Code points of two texts: true when a is before b.
bool TextLessThan(const char* a, const char* b)
{
    UTF8Cursor left(a);
    UTF8Cursor right(b);
    for (;;)
    {
        const uint32_t ca = left.Next();
        const uint32_t cb = right.Next();
        // The end of b is tested before the end of a, so equal texts answer false. For "ab" and
        // "abc" the third step yields 0 on the left and 'c' on the right, which makes the shorter
        // text the smaller one.
        if (cb == 0)
        {
            return false;  // b is a prefix of a (or equal)
        }
        if (ca == 0)
        {
            return true;  // a is a prefix of b
        }
        if (ca != cb)
        {
            return ca < cb;
        }
    }
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Primitives
// ------------------------------------------------------------------------------------------------

int F_JS_ToPrimitive(RValue* out, const RValue* value, int hint)
{
    const uint32_t kind = GetValueKind(value);
    if (IsPrimitiveKind(kind))
    {
        AssignValue(out, value);
        return kConvertDone;
    }
    if (kind == kKindObject)
    {
        return JS_DefaultValue(value->obj, out, hint);
    }
    ReportRuntimeError("unhandled type for F_JS_ToPrimitive (%d)", static_cast<int>(kind));
    return kConvertNoPrimitive;
}

// Tries valueOf and toString in an order set by the hint and takes the first primitive that one of
// them returns. A missing or uncallable method, or one that returns an object, leads on to the
// next name. When neither helps, the status is kConvertNoPrimitive and no error is reported here;
// wording the message is left to the caller.
int JS_DefaultValue(VKObjectBase* object, RValue* out, int hint)
{
    if (object == nullptr)
    {
        return kConvertNoPrimitive;
    }
    const bool numberHint = hint == 0 || hint == 7 || hint == 10;
    // A "Date" object prefers its text unless the hint is one of the number hints, so a neutral
    // hint such as that of an addition can join it as text. className may be null and is checked
    // before the comparison.
    const bool stringFirst = hint == kHintString || (!numberHint && object->className != nullptr &&
                                                     std::strcmp(object->className, "Date") == 0);
    const char* const names[2] = {stringFirst ? "toString" : "valueOf",
                                  stringFirst ? "valueOf" : "toString"};
    for (const char* name : names)
    {
        RValue property{};
        property.kind = kKindUnset;
        JS_Get(object, &property, name);
        if (GetValueKind(&property) == kKindAccessor && property.obj != nullptr)
        {
            // The accessor is moved to its own value first, because the getter writes its result
            // into property. JS_IsCallable treats an accessor as an unhandled kind and would
            // report an error, so it has to be resolved before that test.
            const RValue accessor = property;
            property = Undefined();
            JS_CallGetter(object, &property, &accessor);
        }
        if (!JS_IsCallable(&property))
        {
            Release(&property);
            continue;
        }
        RValue result = Undefined();
        // The cast relies on JS_IsCallable having just confirmed a non-null object of the method
        // kind. The object is passed as both leading arguments and the method gets no script
        // arguments.
        const int called = CallMethodObject(object, object, &result,
                                            static_cast<CScriptRef*>(property.obj), 0, nullptr);
        // An exception thrown by the method stops the search at once; trying the second name would
        // run more script while the exception is in flight.
        if (called == kConvertException)
        {
            Release(&result);
            return kConvertException;
        }
        if (IsPrimitiveKind(GetValueKind(&result)))
        {
            AssignValue(out, &result);
            Release(&result);
            return kConvertDone;
        }
        Release(&result);
    }
    return kConvertNoPrimitive;
}

// ------------------------------------------------------------------------------------------------
// Numbers, texts, truth values
// ------------------------------------------------------------------------------------------------

int ToNumberValue(RValue* out, const RValue* value, int int64Hex)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            SetReal(out, value->real);
            return kConvertDone;
        case kKindInt32:
            SetReal(out, value->i32);
            return kConvertDone;
        case kKindInt64:
            SetReal(out, static_cast<double>(value->i64));
            return kConvertDone;
        case kKindNull:
        case kKindUndefined:
            SetReal(out, 0.0);
            return kConvertDone;
        case kKindString:
            TextToNumber(out, GetValueString(value), int64Hex);
            return kConvertDone;
        case kKindObject:
        {
            const VKObjectBase* object = value->obj;
            // An instance counts as its id when the reader is installed, and its valueOf method is
            // then not called.
            if (object != nullptr && object->objectKind == kObjectKindInstance &&
                s_instanceIdReader != nullptr)
            {
                SetReal(out, s_instanceIdReader(object));
                return kConvertDone;
            }
            RValue primitive = Undefined();
            const int result = F_JS_ToPrimitive(&primitive, value, kHintNumber);
            if (result == kConvertDone)
            {
                // The status can be ignored because primitive now has one of the primitive kinds,
                // and each of those returns kConvertDone above. For the same reason the recursion
                // goes one level deep.
                ToNumberValue(out, &primitive, int64Hex);
            }
            Release(&primitive);
            return result;
        }
        default:
            return kConvertNoPrimitive;
    }
}

int JS_ToString(RValue* out, const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindInt32:
        case kKindInt64:
        {
            const double d = NumberOf(value);
            char text[256] = {};
            if (std::isnan(d))
            {
                SetText(out, "NaN");
            }
            else if (std::isinf(d))
            {
                SetText(out, d > 0 ? "Infinity" : "-Infinity");
            }
            else if (d == 0.0)
            {
                // Zero is answered here because NumberToShortestText would write "-0" for a
                // negative zero.
                SetText(out, "0");
            }
            else
            {
                // A digit count of 0 asks for the shortest text that reads back as the same
                // double, so 0.1 gives "0.1".
                NumberToShortestText(text, d, 0, static_cast<int>(sizeof(text)));
                SetText(out, text);
            }
            return kConvertDone;
        }
        case kKindString:
            AssignValue(out, value);
            return kConvertDone;
        case kKindUndefined:
            SetText(out, "undefined");
            return kConvertDone;
        case kKindNull:
            SetText(out, "null");
            return kConvertDone;
        case kKindBool:
            SetText(out, value->real != 0.0 ? "true" : "false");
            return kConvertDone;
        case kKindObject:
        {
            RValue primitive = Undefined();
            int result = F_JS_ToPrimitive(&primitive, value, kHintString);
            if (result == kConvertDone)
            {
                // The converted value is a primitive, so this second call takes one of the direct
                // cases and cannot come back here.
                result = JS_ToString(out, &primitive);
            }
            Release(&primitive);
            return result;
        }
        default:
            SetText(out, "[[unknown]]");
            return kConvertDone;
    }
}

// No script runs here: an object is true without its valueOf being asked. Text is false when it is
// empty and true otherwise, so "0" and "false" are both true. NaN counts as false.
bool JS_ToBoolean(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
            return value->real != 0.0 && !std::isnan(value->real);
        case kKindInt32:
            return value->i32 != 0;
        case kKindInt64:
            return value->i64 != 0;
        case kKindObject:
            return true;
        case kKindString:
            return *GetValueString(value) != '\0';
        case kKindBool:
            return value->real != 0.0;
        case kKindUndefined:
        case kKindNull:
            return false;
        default:
            ReportRuntimeError("unhandled type (%d) for JS_ToBoolean",
                               static_cast<int>(GetValueKind(value)));
            return false;
    }
}

namespace
{

// The integer part of the number modulo 2^32, in [0, 2^32); NaN and the infinities give 0.
int ToUint32Bits(const RValue* value, uint32_t* bits)
{
    RValue number = Undefined();
    const int result = ToNumberValue(&number, value, 0);
    if (result != kConvertDone)
    {
        Release(&number);
        return result;
    }
    *bits = 0;
    // Hexadecimal text outside the int32 range arrives as an int64, and its low 32 bits are taken
    // directly: "0x100000001" gives 1.
    if (GetValueKind(&number) == kKindInt64)
    {
        *bits = static_cast<uint32_t>(static_cast<uint64_t>(number.i64));
    }
    else if (!IsInfOrNaN(number.real))
    {
        // fmod keeps the sign of its first operand, so negative numbers need one more step to
        // reach the unsigned range. For -1.5 the truncation gives -1, the remainder is -1, and
        // adding 4294967296 gives 4294967295. Infinities and NaN were kept out above, since
        // converting such a remainder to an integer is undefined.
        double m = std::fmod(std::trunc(number.real), 4294967296.0);
        if (m < 0)
        {
            m += 4294967296.0;
        }
        *bits = static_cast<uint32_t>(m);
    }
    return kConvertDone;
}

}  // namespace

int JS_ToInt32(RValue* out, const RValue* value)
{
    uint32_t bits = 0;
    const int result = ToUint32Bits(value, &bits);
    if (result == kConvertDone)
    {
        // The same 32 bits are read as signed: 3000000000 becomes -1294967296. The result is
        // stored as a real, not as an int32.
        SetReal(out, static_cast<double>(static_cast<int32_t>(bits)));
    }
    return result;
}

int JS_ToUint32(RValue* out, const RValue* value)
{
    uint32_t bits = 0;
    const int result = ToUint32Bits(value, &bits);
    if (result == kConvertDone)
    {
        SetReal(out, static_cast<double>(bits));
    }
    return result;
}

// ------------------------------------------------------------------------------------------------
// Comparisons
// ------------------------------------------------------------------------------------------------

int JS_AbstractEquals(RValue* out, const RValue* a, const RValue* b)
{
    // Values of different kinds are converted one side at a time and compared again. For true ==
    // "1" the bool becomes 1, the text then becomes 1, and the two numbers are equal. The
    // recursion ends because each round replaces a bool, text or object by a simpler kind. The
    // answer in out is the real 1 or 0; when a conversion fails, out is not written and the status
    // is returned.
    const uint32_t ka = GetValueKind(a);
    const uint32_t kb = GetValueKind(b);
    auto answer = [out](bool equal) {
        SetReal(out, equal ? 1.0 : 0.0);
        return kConvertDone;
    };
    // Compares a converted copy of one side with the other side.
    auto again = [out](const RValue* left, const RValue* right, RValue* converted) {
        // The comparison must finish before the converted value is released, since left or right
        // points at it.
        const int result = JS_AbstractEquals(out, left, right);
        Release(converted);
        return result;
    };

    if (ka == kb)
    {
        switch (ka)
        {
            case kKindReal:
            case kKindInt32:
            case kKindInt64:
                return answer(NumbersEqual(a, b));
            case kKindString:
                return answer(TextsEqual(a, b));
            case kKindUndefined:
            case kKindNull:
                return answer(true);
            case kKindObject:
                return answer(a->obj == b->obj);
            case kKindBool:
                return answer(a->real == b->real);
            default:
                return answer(false);
        }
    }
    if (IsNumericKind(ka) && IsNumericKind(kb))
    {
        return answer(NumbersEqual(a, b));
    }
    if ((ka == kKindUndefined && kb == kKindNull) || (ka == kKindNull && kb == kKindUndefined))
    {
        return answer(true);
    }
    if (IsNumericKind(ka) && kb == kKindString)
    {
        RValue number = Undefined();
        const int result = ToNumberValue(&number, b, 0);
        if (result != kConvertDone)
        {
            Release(&number);
            return EqualsConversionFailed(result,
                                          "Failed to convert right-hand-side of == to a number.");
        }
        return again(a, &number, &number);
    }
    if (ka == kKindString && IsNumericKind(kb))
    {
        RValue number = Undefined();
        const int result = ToNumberValue(&number, a, 0);
        if (result != kConvertDone)
        {
            Release(&number);
            return EqualsConversionFailed(result,
                                          "Failed to convert left-hand-side of == to a number.");
        }
        return again(&number, b, &number);
    }
    // The bool is converted before objects are considered, so an object compared with a bool meets
    // a number in the next round and is reduced to a primitive there.
    if (ka == kKindBool || kb == kKindBool)
    {
        const bool left = ka == kKindBool;
        RValue number = Undefined();
        const int result = ToNumberValue(&number, left ? a : b, 0);
        if (result != kConvertDone)
        {
            Release(&number);
            return EqualsConversionFailed(
                result, left ? "Failed to convert left-hand-side of == to a number."
                             : "Failed to convert right-hand-side of == to a number.");
        }
        return left ? again(&number, b, &number) : again(a, &number, &number);
    }
    if ((IsNumericKind(ka) || ka == kKindString) && kb == kKindObject)
    {
        RValue primitive = Undefined();
        const int result = F_JS_ToPrimitive(&primitive, b, kHintNumber);
        if (result != kConvertDone)
        {
            Release(&primitive);
            return EqualsConversionFailed(
                result, "Failed to convert right-hand-side of == to a primitive.");
        }
        return again(a, &primitive, &primitive);
    }
    if (ka == kKindObject && (IsNumericKind(kb) || kb == kKindString))
    {
        RValue primitive = Undefined();
        const int result = F_JS_ToPrimitive(&primitive, a, kHintNumber);
        if (result != kConvertDone)
        {
            Release(&primitive);
            return EqualsConversionFailed(result,
                                          "Failed to convert left-hand-side of == to a primitive.");
        }
        return again(&primitive, b, &primitive);
    }
    // Pairs left over here are unequal without any conversion, among them null or undefined
    // against a number, text or object. So null == 0 is false although ToNumberValue turns null
    // into 0.
    return answer(false);
}

// Compares without converting text or objects, so no script runs. The numeric kinds and bool count
// as one family: the bool true equals the real 1, whereas the text "1" does not. Null and
// undefined differ in kind and are unequal.
bool JS_StrictEquals(const RValue* a, const RValue* b)
{
    const uint32_t ka = GetValueKind(a);
    const uint32_t kb = GetValueKind(b);
    const bool numericA = IsNumericKind(ka) || ka == kKindBool;
    const bool numericB = IsNumericKind(kb) || kb == kKindBool;
    if (ka != kb)
    {
        return numericA && numericB && NumbersEqual(a, b);
    }
    switch (ka)
    {
        case kKindReal:
        case kKindInt32:
        case kKindInt64:
        case kKindBool:
            return NumbersEqual(a, b);
        case kKindString:
            return TextsEqual(a, b);
        case kKindUndefined:
        case kKindNull:
            return true;
        case kKindObject:
            return a->obj == b->obj;
        default:
            return false;
    }
}

// Answers a < b with 1 or 0, or with undefined when either side is NaN. Callers that swap or
// negate the answer to build the other operators have to handle undefined separately. leftFirst
// sets only which operand is converted first, which scripts can notice because valueOf may have
// side effects; a and b keep their places in the comparison.
int JS_LessThan(RValue* out, const RValue* a, const RValue* b, bool leftFirst)
{
    RValue pa = Undefined();
    RValue pb = Undefined();
    int result = kConvertDone;
    if (leftFirst)
    {
        result = F_JS_ToPrimitive(&pa, a, kHintNumber);
        if (result == kConvertDone)
        {
            result = F_JS_ToPrimitive(&pb, b, kHintNumber);
        }
    }
    else
    {
        result = F_JS_ToPrimitive(&pb, b, kHintNumber);
        if (result == kConvertDone)
        {
            result = F_JS_ToPrimitive(&pa, a, kHintNumber);
        }
    }
    if (result != kConvertDone)
    {
        Release(&pa);
        Release(&pb);
        if (result == kConvertNoPrimitive)
        {
            ReportRuntimeError("Comparison failed to convert left argument to primitive value.");
        }
        return result;
    }

    // Two texts are ordered by code point and everything else by number. "10" < "9" is true
    // because '1' comes before '9', while "10" < 9 compares 10 with 9 and is false.
    if (GetValueKind(&pa) == kKindString && GetValueKind(&pb) == kKindString)
    {
        const bool less = TextLessThan(GetValueString(&pa), GetValueString(&pb));
        Release(&pa);
        Release(&pb);
        SetReal(out, less ? 1.0 : 0.0);
        return kConvertDone;
    }

    RValue na = Undefined();
    RValue nb = Undefined();
    // Both operands are primitives by now, so these conversions succeed and their statuses carry
    // no news.
    ToNumberValue(&na, &pa, 0);
    ToNumberValue(&nb, &pb, 0);
    Release(&pa);
    Release(&pb);
    // Hexadecimal text may have left an int64 in na or nb, so the numbers are read through
    // NumberOf and not straight from the real member.
    const double da = NumberOf(&na);
    const double db = NumberOf(&nb);
    if (std::isnan(da) || std::isnan(db))
    {
        Release(out);
        SetUndefined(out);
        return kConvertDone;
    }
    // Ordinary IEEE order also gives the ECMAScript answers for the infinities: equal values
    // (equal infinities included) are not less than each other, +infinity on the left is never
    // less and -infinity on the right is never greater.
    bool less = da < db;
    if (GetValueKind(&na) == kKindInt64 && GetValueKind(&nb) == kKindInt64)
    {
        less = na.i64 < nb.i64;
    }
    SetReal(out, less ? 1.0 : 0.0);
    return kConvertDone;
}

// ------------------------------------------------------------------------------------------------
// Number text and character classes
// ------------------------------------------------------------------------------------------------

bool IsInfOrNaN(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    // Infinities and NaN are the doubles whose eleven exponent bits are all set; the sign and the
    // fraction do not matter for this test.
    return (bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull;
}

// Returns a pointer to the terminating zero it wrote, so that a caller can continue the text
// there, or null when the text does not fit, in which case buffer is unchanged. A positive digits
// asks for that many significant digits; 0 or less asks for the shortest exact form. capacity must
// be at least digits + 10 even if the text would be shorter.
char* NumberToShortestText(char* buffer, double value, int digits, int capacity)
{
    if (buffer == nullptr || capacity < (digits > 0 ? digits : 0) + 10)
    {
        return nullptr;
    }
    auto put = [buffer, capacity](const char* text) -> char* {
        const size_t length = std::strlen(text);
        if (length + 1 > static_cast<size_t>(capacity))
        {
            return nullptr;
        }
        std::memcpy(buffer, text, length + 1);
        return buffer + length;
    };
    if (std::isnan(value))
    {
        return put("NaN");
    }
    if (std::isinf(value))
    {
        return put(value < 0 ? "-Infinity" : "Infinity");
    }
    if (value == 0.0)
    {
        return put(std::signbit(value) ? "-0" : "0");
    }

    // The digits d1...dn and exponent e with |value| = 0.d1...dn x 10^e, from the scientific form
    // "d.ddde+XX" of the shortest (or the requested number of) significant digits.
    char scientific[64] = {};
    const double magnitude = std::fabs(value);
    // The precision of to_chars counts the digits after the point, hence digits - 1. One byte of
    // the array is held back for the terminator written below, and a digit count too large for the
    // array ends in the error return.
    const std::to_chars_result converted =
        digits > 0 ? std::to_chars(scientific, scientific + sizeof(scientific) - 1, magnitude,
                                   std::chars_format::scientific, digits - 1)
                   : std::to_chars(scientific, scientific + sizeof(scientific) - 1, magnitude,
                                   std::chars_format::scientific);
    if (converted.ec != std::errc{})
    {
        return nullptr;
    }
    *converted.ptr = '\0';
    char mantissa[64] = {};
    int n = 0;
    const char* c = scientific;
    for (; *c != '\0' && *c != 'e'; ++c)
    {
        if (*c >= '0' && *c <= '9')
        {
            mantissa[n++] = *c;
        }
    }
    // The scientific form has one digit before the point and this form has none, so the exponent
    // grows by one. For 1234.5 the text "1.2345e+03" gives the mantissa "12345", n = 5 and e = 4.
    const int e = std::atoi(*c == 'e' ? c + 1 : "0") + 1;
    // With five digits requested, 2 arrives as "20000" and is cut to "2". The first digit is kept
    // in any case.
    while (n > 1 && mantissa[n - 1] == '0')
    {
        --n;  // a requested digit count keeps no trailing zeros
    }
    mantissa[n] = '\0';

    // Longest text: a sign, 17 + 20 digits or "0." with 5 zeros and 17 digits, or an exponent
    // form; all well below this.
    char text[128] = {};
    int length = 0;
    auto append = [&text, &length](const char* piece, int count) {
        for (int i = 0; i < count && length < static_cast<int>(sizeof(text)) - 1; ++i)
        {
            text[length++] = piece[i];
        }
    };
    if (value < 0)
    {
        append("-", 1);
    }
    // Plain notation is used while at most 5 zeros follow "0." or at most 20 zeros follow the
    // digits. 0.000001 has e = -5 and stays plain, whereas 0.0000001 has e = -6 and becomes
    // "1e-7". 1e20 has n = 1 and e = 21 and is written out; 1e21 has e = 22 and becomes "1e+21".
    if (e < -5 || e > n + 20)
    {
        append(mantissa, 1);
        if (n > 1)
        {
            append(".", 1);
            append(mantissa + 1, n - 1);
        }
        char exponent[16] = {};
        std::snprintf(exponent, sizeof(exponent), "e%c%d", e - 1 < 0 ? '-' : '+', std::abs(e - 1));
        append(exponent, static_cast<int>(std::strlen(exponent)));
    }
    else if (e > 0)
    {
        if (e >= n)
        {
            append(mantissa, n);
            for (int i = n; i < e; ++i)
            {
                append("0", 1);
            }
        }
        else
        {
            // The point falls inside the digits: with "12345" and e = 4 this writes "1234", the
            // point and "5".
            append(mantissa, e);
            append(".", 1);
            append(mantissa + e, n - e);
        }
    }
    else
    {
        append("0.", 2);
        for (int i = 0; i < -e; ++i)
        {
            append("0", 1);
        }
        append(mantissa, n);
    }
    text[length] = '\0';
    return put(text);
}

bool JS_IsWhiteSpace(uint32_t codePoint)
{
    if (codePoint == 32 || (codePoint >= 9 && codePoint <= 13) || codePoint == 0xA0 ||
        codePoint == 0x2028)
    {
        return true;
    }
    // Whatever is left up to 0xA0 is not white space, including the 0 that marks the end of a
    // text, so the category lookup is needed just for higher code points.
    if (codePoint <= 0xA0 || codePoint > 0x10FFFF)
    {
        return false;
    }
    return HasWhiteSpaceCategory(codePoint);
}

bool IsDigitInBase(int character, int base)
{
    // 99 stands for a character that is no digit and lies above every base that digits and letters
    // can express, which is 36 at most. The terminator gets it too, and that ends the digit loop
    // in TextToNumber.
    int value = 99;
    if (character >= '0' && character <= '9')
    {
        value = character - '0';
    }
    else if (character >= 'a' && character <= 'z')
    {
        value = character - 'a' + 10;
    }
    else if (character >= 'A' && character <= 'Z')
    {
        value = character - 'A' + 10;
    }
    return value < base;
}

uint32_t UTF8Cursor::Next()
{
    const auto lead = static_cast<unsigned char>(*cursor_);
    // The cursor stays on the terminator, so further calls keep returning 0. TextLessThan depends
    // on this when one text ends before the other.
    if (lead == 0)
    {
        return 0;
    }
    ++cursor_;
    if (lead < 0x80)
    {
        return lead;
    }
    int continuation = 1;
    uint32_t codePoint = lead & 0x1Fu;
    // The bits after the lead byte's top two tell the length: 0x20 clear means one continuation
    // byte, 0x20 set means two, or three when 0x10 is set as well. The bytes E2 82 AC start with
    // 2, then give 130 and finally 8364, which is U+20AC.
    if ((lead & 0x20) != 0)
    {
        continuation = (lead & 0x10) != 0 ? 3 : 2;
        codePoint = continuation == 3 ? (lead & 0x07u) : (lead & 0x0Fu);
    }
    // A text that breaks off inside a sequence ends the loop at its terminator, so the cursor does
    // not move past the end.
    for (int i = 0; i < continuation && *cursor_ != '\0'; ++i)
    {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(*cursor_) & 0x3Fu);
        ++cursor_;
    }
    return codePoint;
}

// Passing null removes the reader, and instances are then converted through valueOf and toString
// again.
void SetInstanceIdReader(InstanceIdReader reader)
{
    s_instanceIdReader = reader;
}

bool JS_IsCallable(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindString:
        case kKindUndefined:
        case kKindInt32:
        case kKindInt64:
        case kKindNull:
        case kKindBool:
        // An unset value is what JS_DefaultValue starts from before it looks up a method, so it
        // answers false quietly and does not count as an unhandled kind.
        case kKindUnset:
            return false;
        case kKindObject:
            return value->obj != nullptr && value->obj->objectKind == kObjectKindMethod;
        default:
            ReportRuntimeError("unhandled type for JS_IsCallable %d",
                               static_cast<int>(GetValueKind(value)));
            return false;
    }
}

}  // namespace runner
