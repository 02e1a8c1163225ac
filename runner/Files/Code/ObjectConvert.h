// Script-object conversions and comparisons: the abstract operations by which the object layer
// turns values into primitives, numbers, texts, truth values and 32-bit integers and compares
// them, in the manner of ECMAScript 5 (ToPrimitive through toString and valueOf, ToNumber with its
// text grammar, ToString with the shortest number text that reads back exactly, ToBoolean,
// ToInt32 and ToUint32, loose and strict equality and less-than).
//
// The ordinary value conversions call ToNumberValue when a struct or an instance must become a
// number; the interpreter's operators use the rest.
//
// The conversions write into an output value that holds a value already (at least undefined;
// what it holds is released when it is replaced) and return 0 on success, 1 when no primitive or
// number could be found and 2 when a script exception is in flight; callers pass 1 and 2 on.
// Misuses go to ReportRuntimeError.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>

namespace runner
{

// Results of the conversions.
constexpr int kConvertDone = 0;
constexpr int kConvertNoPrimitive = 1;
constexpr int kConvertException = 2;

// Hints of F_JS_ToPrimitive and JS_DefaultValue: 1 asks for a string; 0 (also 7 and 10) for a
// number.
constexpr int kHintNumber = 0;
constexpr int kHintString = 1;

// ---- Primitives ------------------------------------------------------------------------------

// Reals, strings, undefined, int32, int64, null and bools are copied; an object goes through
// JS_DefaultValue; any other kind raises "unhandled type for F_JS_ToPrimitive (%d)" and gives 1.
int F_JS_ToPrimitive(RValue* out, const RValue* value, int hint);
// The first primitive result of the object's toString and valueOf methods, in the order the hint
// asks (toString first for hint 1, and for a "Date" object unless the hint is a number); 1 when
// neither gives one.
int JS_DefaultValue(VKObjectBase* object, RValue* out, int hint);

// ---- Numbers, texts, truth values ------------------------------------------------------------

// out := the value as a number (a real, or an int64 for a hexadecimal text outside the int32
// range or when int64Hex is set). Reals and bools are the real, int32 and int64 converted,
// null and undefined 0; an instance gives its id, any other object its primitive (hint 0) as a
// number. A text is read by the script grammar: white space around it, "0x" hexadecimal, the
// infinities, the standard decimal forms; a text of white space only is 0, anything else is NaN.
// Arrays, pointers and the vector kinds leave out as it was and give 1.
int ToNumberValue(RValue* out, const RValue* value, int int64Hex);
// out := the script text of value: "NaN", "Infinity", "-Infinity", "0" for either zero, the
// shortest number text; the same string; "undefined", "null", "true", "false"; an object's
// primitive (hint 1) as text; "[[unknown]]" for any other kind.
int JS_ToString(RValue* out, const RValue* value);
// A real is false when 0 or NaN, an int32 or int64 when 0; objects are true, strings when not
// empty, bools their value; undefined and null false. Other kinds raise "unhandled type (%d) for
// JS_ToBoolean" and give false.
bool JS_ToBoolean(const RValue* value);
// out := the real of the number's integer part modulo 2^32, as a signed (JS_ToInt32) or unsigned
// (JS_ToUint32) 32-bit value; NaN and the infinities give 0.
int JS_ToInt32(RValue* out, const RValue* value);
int JS_ToUint32(RValue* out, const RValue* value);
// False for plain kinds, true for a method object; any other kind raises
// "unhandled type for JS_IsCallable %d".
bool JS_IsCallable(const RValue* value);

// ---- Comparisons -----------------------------------------------------------------------------

// Loose equality: out := the real 1 for equal, 0 for not.
int JS_AbstractEquals(RValue* out, const RValue* a, const RValue* b);
// Strict equality: equal kinds (reals, int32, int64 and bools all count as numbers), NaN never
// equal, strings by text, objects by identity.
bool JS_StrictEquals(const RValue* a, const RValue* b);
// a < b on primitives (hint 0; a first when leftFirst is set): strings by code points, otherwise
// as numbers. out := the real 0 or 1, or undefined when either number is NaN.
int JS_LessThan(RValue* out, const RValue* a, const RValue* b, bool leftFirst);

// ---- Number text and character classes -------------------------------------------------------

// True when the exponent field of the double is all ones (an infinity or a NaN).
bool IsInfOrNaN(double value);
// Writes the text of value into buffer and returns the end of the text (its NUL), or null when a
// capacity (bytes, NUL included) below max(digits, 0) + 10 is given or the text does not fit.
// digits 0 asks for the shortest digits that read back as the same double (the one nearest the
// exact value when several are equally short); digits > 0 for that many significant digits.
// Exponent form ("1e+21", "1e-7") for exponents below -5 or past the digits by more than 20.
char* NumberToShortestText(char* buffer, double value, int digits, int capacity);
// White space of the number grammar: 32, 9 to 13, 0xA0 and 0x2028, and above 0xA0 the code points
// of the categories Mc, Zs, Zl, Zp, Cc, Cf, Cs and Co.
bool JS_IsWhiteSpace(uint32_t codePoint);
// True when the character is a digit of the base (2 to 36): 0-9, then a-z or A-Z.
bool IsDigitInBase(int character, int base);

// The code-point reader of the string comparison: one to four bytes by the lead byte (below 0x80
// one; bit 0x20 clear two; then bit 0x10 set four, else three); continuation bytes are taken as
// they come, and a sequence cut short ends at the terminator.
class UTF8Cursor
{
public:
    explicit UTF8Cursor(const char* text) : cursor_(text != nullptr ? text : "") {}
    // The next code point, or 0 at the end of the text (the cursor stays there).
    uint32_t Next();

private:
    const char* cursor_;
};

// ---- Instances -------------------------------------------------------------------------------

// How ToNumberValue reads the id of an instance (object kind 1) until the instances provide it.
using InstanceIdReader = int32_t (*)(const VKObjectBase* instance);
void SetInstanceIdReader(InstanceIdReader reader);

}  // namespace runner
