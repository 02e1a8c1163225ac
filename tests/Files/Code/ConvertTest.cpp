/*
 * Pins down how script values convert to numbers, texts, booleans and 32-bit integers, and how
 * they compare. Most tests walk a table of cases, build values with the shared test helpers and
 * check both the kind and the content of the output. Structs made by NewStruct carry native
 * toString and valueOf methods, which lets the tests see which method a conversion picks. String
 * values are counted by hand here: a test that makes them with StringValue frees them once its
 * case table is done.
 */
#include "Files/Code/ObjectConvert.h"

#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace convert_test
{

using namespace runner;
using namespace runner::test;

namespace
{

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A string value that lives as long as the test (tests only read it).
using runner::test::StringValue;

// Converts a value that is expected to succeed, and records a failure if the conversion returns
// anything but 0. The output is a plain number, so callers have nothing to free.
RValue Number(const RValue& value, int int64Hex = 0)
{
    // Starting as undefined keeps an output that was never written from passing as a number.
    RValue out = MakeValue(kKindUndefined);
    EXPECT_EQ(ToNumberValue(&out, &value, int64Hex), 0);
    return out;
}

std::string StringOf(const RValue& value)
{
    RValue out = MakeValue(kKindUndefined);
    EXPECT_EQ(JS_ToString(&out, &value), 0);
    // The text is copied out first because the value's string may be gone after FreeValue.
    std::string text = GetValueString(&out);
    FreeValue(&out);
    return text;
}

void ReturnsThree(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    *result = Real(3);
}

void ReturnsTwelveText(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The text reads as a number, so one method serves both conversions: "12" as a string and 12
    // after parsing.
    SetStringValue(result, "12");
}

// Gives back an object rather than a primitive, which forces a conversion to try the other method.
void ReturnsItself(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    *result = Object(self);
}

// A struct with the given toString and valueOf natives (null: no such property).
VKObjectBase* NewStruct(BuiltinFunction toString, BuiltinFunction valueOf,
                        const char* className = "Object")
{
    // Leaving out both methods gives a struct that cannot become a primitive, which the error
    // cases rely on. The class name matters too, since "Date" changes the order in which the
    // methods are tried.
    VKObjectBase* object = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    object->className = className;
    if (toString != nullptr)
    {
        object->AddPropertyObject("toString", CreateFunctionObject(toString, 0, false), 6);
    }
    if (valueOf != nullptr)
    {
        object->AddPropertyObject("valueOf", CreateFunctionObject(valueOf, 0, false), 6);
    }
    return object;
}

int32_t InstanceId(const VKObjectBase*)
{
    return 100042;
}

}  // namespace

TEST(ToNumberValue, ReadsTextsByTheNumberGrammar)
{
    struct Case
    {
        const char* text;
        int int64Hex;
        uint32_t kind;
        double number;  // NaN: the result is NaN
    };
    // Hexadecimal results stay real while they fit a signed 32-bit integer: 0x7FFFFFFF is real,
    // 0xFFFFFFFF becomes int64. With int64Hex set even 31 comes back as int64. Some literals are
    // split in two because a hex escape takes in every hex digit after it, so a following 7 or 5
    // would join the escape.
    const Case cases[] = {
        {"42", 0, kKindReal, 42},
        {"  42  ", 0, kKindReal, 42},
        {"\t\n12\r", 0, kKindReal, 12},
        {"\xC2\xA0"
         "7\xE3\x80\x80",
         0, kKindReal, 7},  // no-break and ideographic spaces
        {"\xE2\x80\xA8"
         "5",
         0, kKindReal, 5},  // line separator
        {"\xC2\x85"
         "5",
         0, kKindReal, kNaN},  // U+0085 is no white space here
        {"42a", 0, kKindReal, kNaN},
        {"1 2", 0, kKindReal, kNaN},
        {"0x1F", 0, kKindReal, 31},
        {"0X1f", 1, kKindInt64, 31},
        {"0xFFFFFFFF", 0, kKindInt64, 4294967295.0},
        {"0x7FFFFFFF", 0, kKindReal, 2147483647.0},
        {"0x", 0, kKindReal, kNaN},
        {"0xG", 0, kKindReal, kNaN},
        {"-Infinity", 0, kKindReal, -kInf},
        {"+Infinity ", 0, kKindReal, kInf},
        {"Infinity", 0, kKindReal, kInf},
        {"Infinityx", 0, kKindReal, kNaN},
        {"inf", 0, kKindReal, kNaN},
        {"", 0, kKindReal, 0},
        {"    ", 0, kKindReal, 0},
        {"1e3", 0, kKindReal, 1000},
        {".5", 0, kKindReal, 0.5},
        {"-2.5", 0, kKindReal, -2.5},
        {"+", 0, kKindReal, kNaN},
        {"abc", 0, kKindReal, kNaN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        RValue text = StringValue(c.text);
        // The number does not refer to the text, so the text can be freed before the checks.
        const RValue n = Number(text, c.int64Hex);
        FreeValue(&text);
        ASSERT_EQ(GetValueKind(&n), c.kind);
        if (c.kind == kKindInt64)
        {
            // The expected values lie far below 2^53, so comparing them as doubles is exact.
            EXPECT_EQ(static_cast<double>(n.i64), c.number);
        }
        else if (std::isnan(c.number))
        {
            // NaN never equals itself, so the stored bits are compared instead. The conversion
            // must give this one NaN pattern, not just any NaN.
            EXPECT_EQ(static_cast<uint64_t>(n.i64), 0x7FFFFFFFFFFFFFFFull);
        }
        else
        {
            EXPECT_EQ(n.real, c.number);
        }
    }
}

TEST(ToNumberValue, ConvertsOtherKindsAndObjects)
{
    EXPECT_EQ(Number(Bool(true)).real, 1.0);
    EXPECT_EQ(Number(Int32(-4)).real, -4.0);
    // An int64 input does not stay int64: the result is real.
    const RValue fromInt64 = Number(Int64(5));
    EXPECT_EQ(GetValueKind(&fromInt64), kKindReal);
    EXPECT_EQ(Number(MakeValue(kKindNull)).real, 0.0);
    EXPECT_EQ(Number(MakeValue(kKindUndefined)).real, 0.0);

    // Arrays and pointers convert to nothing and leave the output alone.
    RValue out = Real(-1);
    // Return value 1 means no conversion, and the preset -1 shows that the output was not touched.
    const RValue array = Array(CreateArrayObject());
    EXPECT_EQ(ToNumberValue(&out, &array, 0), 1);
    EXPECT_EQ(out.real, -1.0);

    EXPECT_EQ(Number(Object(NewStruct(nullptr, ReturnsThree))).real, 3.0);
    // Without valueOf the conversion falls back to toString, then parses the "12" it returns.
    EXPECT_EQ(Number(Object(NewStruct(ReturnsTwelveText, nullptr))).real, 12.0);
    const RValue neither = Object(NewStruct(nullptr, nullptr));
    out = MakeValue(kKindUndefined);
    EXPECT_EQ(ToNumberValue(&out, &neither, 0), 1);

    VKObjectBase* instance = AllocateObject(0, kKindUnset, kObjectKindInstance, false);
    // An instance has no methods here; its number comes from this hook, which gives 100042.
    SetInstanceIdReader(InstanceId);
    EXPECT_EQ(Number(Object(instance)).real, 100042.0);
    // The hook is global, so it is cleared before other tests run.
    SetInstanceIdReader(nullptr);
}

// Both methods exist and return different values, so the output tells which one ran first: "12"
// means toString, 3 means valueOf.
TEST(DefaultValue, HintChoosesTheMethodOrder)
{
    VKObjectBase* both = NewStruct(ReturnsTwelveText, ReturnsThree);
    RValue out = MakeValue(kKindUndefined);
    ASSERT_EQ(JS_DefaultValue(both, &out, kHintString), 0);
    EXPECT_STREQ(GetValueString(&out), "12");
    ASSERT_EQ(JS_DefaultValue(both, &out, kHintNumber), 0);
    EXPECT_EQ(out.real, 3.0);
    ASSERT_EQ(JS_DefaultValue(both, &out, 5), 0);  // no hint: valueOf first
    EXPECT_EQ(out.real, 3.0);

    VKObjectBase* date = NewStruct(ReturnsTwelveText, ReturnsThree, "Date");
    // Hints 5 and 7 differ for a Date: 5 tries toString first, while 7 gives the number. The plain
    // struct above gives 3 for hint 5.
    ASSERT_EQ(JS_DefaultValue(date, &out, 5), 0);
    EXPECT_STREQ(GetValueString(&out), "12");
    ASSERT_EQ(JS_DefaultValue(date, &out, 7), 0);
    EXPECT_EQ(out.real, 3.0);

    // A method that gives no primitive is passed over.
    VKObjectBase* selfish = NewStruct(ReturnsTwelveText, ReturnsItself);
    // The number hint tries valueOf first, but that returns the struct itself, so toString
    // supplies the answer.
    ASSERT_EQ(JS_DefaultValue(selfish, &out, kHintNumber), 0);
    EXPECT_STREQ(GetValueString(&out), "12");
    FreeValue(&out);

    const RValue unset = MakeValue(kKindUnset);
    // The number in the message is the value's kind, here kKindUnset.
    EXPECT_EQ(ErrorOf([&] { F_JS_ToPrimitive(&out, &unset, 0); }),
              "unhandled type for F_JS_ToPrimitive (16777215)");
}

TEST(JSToString, WritesTheScriptTexts)
{
    struct Case
    {
        RValue value;
        const char* text;
    };
    // Negative zero loses its sign here, although NumberToShortestText on its own writes "-0". The
    // struct at the end has both methods and must yield "12", not "3", because a string conversion
    // asks toString first.
    const Case cases[] = {
        {Real(1e21), "1e+21"},
        {Real(-0.0), "0"},
        {Real(0.1), "0.1"},
        {Real(123.25), "123.25"},
        {Real(kNaN), "NaN"},
        {Real(-kInf), "-Infinity"},
        {Real(kInf), "Infinity"},
        {Int32(-3), "-3"},
        {Int64(5), "5"},
        {Bool(true), "true"},
        {Bool(false), "false"},
        {MakeValue(kKindNull), "null"},
        {MakeValue(kKindUndefined), "undefined"},
        {Pointer(nullptr), "[[unknown]]"},
        {Object(NewStruct(ReturnsTwelveText, ReturnsThree)), "12"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringOf(c.value), c.text);
    }
    ScopedString same("same");
    RValue out = MakeValue(kKindUndefined);
    JS_ToString(&out, same.get());
    // Converting a string hands back the same holder instead of building a new text.
    EXPECT_EQ(out.str, same.holder());
    FreeValue(&out);
}

TEST(NumberToShortestText, ShortestDigitsThatReadBack)
{
    struct Case
    {
        double value;
        int digits;
        const char* text;
    };
    // A digits value of 0 asks for as many digits as are needed to read the same double back,
    // hence the 17 digits for 0.1 + 0.2. A positive value limits the significant digits: 3.14159
    // with 3 gives "3.14", and 1.0 with 3 stays "1" without padding. Small numbers switch to an
    // exponent between 0.000001 and 1e-7.
    const Case cases[] = {
        {0.5, 0, "0.5"},
        {123.25, 0, "123.25"},
        {1e21, 0, "1e+21"},
        {1.5e21, 0, "1500000000000000000000"},
        {1e-7, 0, "1e-7"},
        {0.000001, 0, "0.000001"},
        {1.25e-7, 0, "1.25e-7"},
        {100, 0, "100"},
        {-1.5, 0, "-1.5"},
        {0.1 + 0.2, 0, "0.30000000000000004"},
        {1.2345678901234568e20, 0, "123456789012345680000"},
        {1.7976931348623157e308, 0, "1.7976931348623157e+308"},
        {5e-324, 0, "5e-324"},
        {-0.0, 0, "-0"},
        {kNaN, 0, "NaN"},
        {-kInf, 0, "-Infinity"},
        {3.14159, 3, "3.14"},
        {1.0, 3, "1"},
        {2.5e-10, 2, "2.5e-10"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        char buffer[256] = {};
        const char* end = NumberToShortestText(buffer, c.value, c.digits, sizeof(buffer));
        ASSERT_NE(end, nullptr);
        EXPECT_STREQ(buffer, c.text);
        // The returned pointer stands on the terminator, so a caller can append there without
        // measuring the text.
        EXPECT_EQ(end, buffer + std::strlen(c.text));
    }

    char small[32] = {};
    // Capacity is checked against a minimum, not against the text: "1" would fit in 9 bytes and is
    // still refused. Asking for 5 digits is refused at 14 bytes.
    EXPECT_EQ(NumberToShortestText(small, 1.0, 0, 9), nullptr);
    EXPECT_EQ(NumberToShortestText(small, 1.0, 5, 14), nullptr);
    // "-Infinity" takes 9 characters and a terminator, so 10 bytes are just enough.
    EXPECT_NE(NumberToShortestText(small, -kInf, 0, 10), nullptr);
    // The text would not fit: nothing past the capacity is written.
    std::memset(small, '#', sizeof(small));
    // This text needs 23 characters, well over the 12 allowed.
    EXPECT_EQ(NumberToShortestText(small, 1.7976931348623157e308, 0, 12), nullptr);
    // Index 12 is the first byte past the capacity, so the fill character must still be there.
    EXPECT_EQ(small[12], '#');
}

// A string is false only when empty, so "0" is true although the number 0 is false.
TEST(JSToBoolean, TruthOfEachKind)
{
    ScopedString empty("");
    ScopedString zero("0");
    EXPECT_FALSE(JS_ToBoolean(empty.get()));
    EXPECT_TRUE(JS_ToBoolean(zero.get()));
    const RValue falsy[] = {Real(0),
                            Real(-0.0),
                            Real(kNaN),
                            Int32(0),
                            Int64(0),
                            Bool(false),
                            MakeValue(kKindUndefined),
                            MakeValue(kKindNull)};
    for (const RValue& v : falsy)
    {
        EXPECT_FALSE(JS_ToBoolean(&v)) << GetValueTypeName(&v);
    }
    // The struct has no conversion methods and still counts as true, so an object's truth does not
    // depend on a primitive value.
    const RValue truthy[] = {Real(-2),  Real(kInf), Int32(1),
                             Int64(-1), Bool(true), Object(NewStruct(nullptr, nullptr))};
    for (const RValue& v : truthy)
    {
        EXPECT_TRUE(JS_ToBoolean(&v)) << GetValueTypeName(&v);
    }
    // Arrays have no truth value: the call raises an error that names the kind, 2.
    const RValue array = Array(nullptr);
    EXPECT_EQ(ErrorOf([&] { JS_ToBoolean(&array); }), "unhandled type (2) for JS_ToBoolean");
}

// The fraction is dropped toward zero, the rest is taken modulo 2^32, and the signed form
// subtracts 2^32 from results of 2^31 or more. So -1.5 becomes -1, which reads as 4294967295
// unsigned. For 1e20 the remainder 1661992960 is below 2^31, so both forms agree. NaN and
// infinities give 0.
TEST(JSToInt32, WrapsTheIntegerPartModuloTwoToThe32)
{
    struct Case
    {
        RValue value;
        double int32;
        double uint32;
    };
    RValue hex = StringValue("0xFFFFFFFF");
    const Case cases[] = {
        {Real(4294967295.0), -1, 4294967295.0},
        {Real(2147483648.0), -2147483648.0, 2147483648.0},
        {Real(-1.5), -1, 4294967295.0},
        {Real(-4294967297.0), -1, 4294967295.0},
        {Real(1e20), 1661992960, 1661992960},
        {Real(kNaN), 0, 0},
        {Real(-kInf), 0, 0},
        {Real(-0.0), 0, 0},
        {hex, -1, 4294967295.0},
        {Bool(true), 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.int32);
        RValue out = MakeValue(kKindUndefined);
        ASSERT_EQ(JS_ToInt32(&out, &c.value), 0);
        // Both conversions store their result as a real, which has room for the full unsigned
        // range.
        EXPECT_EQ(GetValueKind(&out), kKindReal);
        EXPECT_EQ(out.real, c.int32);
        ASSERT_EQ(JS_ToUint32(&out, &c.value), 0);
        EXPECT_EQ(out.real, c.uint32);
    }
    FreeValue(&hex);
}

TEST(JSAbstractEquals, LooseEqualityTable)
{
    // Two structs with the same valueOf result: each equals the number 3, yet they differ from one
    // another because objects compare by identity.
    VKObjectBase* three = NewStruct(nullptr, ReturnsThree);
    VKObjectBase* other = NewStruct(nullptr, ReturnsThree);
    RValue one = StringValue("1");
    RValue threeText = StringValue("3");
    RValue a = StringValue("a");
    RValue b = StringValue("b");
    struct Case
    {
        const char* name;
        RValue left;
        RValue right;
        double equal;
    };
    // Null and undefined equal each other but not 0, so neither is turned into a number. A bool
    // is: true becomes 1, which matches the text "1" but not the struct whose value is 3. Arrays
    // are unequal even when both pointers are null.
    const Case cases[] = {
        {"undefined null", MakeValue(kKindUndefined), MakeValue(kKindNull), 1},
        {"null undefined", MakeValue(kKindNull), MakeValue(kKindUndefined), 1},
        {"real string", Real(1), one, 1},
        {"string real", one, Real(1), 1},
        {"bool string", Bool(true), one, 1},
        {"string bool", one, Bool(false), 0},
        {"int32 int32", Int32(3), Int32(3), 1},
        {"int32 real", Int32(3), Real(3), 1},
        {"int64 int32", Int64(3), Int32(3), 1},
        {"int32 string", Int32(1), one, 1},
        {"NaN NaN", Real(kNaN), Real(kNaN), 0},
        {"texts", a, a, 1},
        {"other texts", a, b, 0},
        {"null zero", MakeValue(kKindNull), Real(0), 0},
        {"undefined zero", MakeValue(kKindUndefined), Real(0), 0},
        {"same object", Object(three), Object(three), 1},
        {"other object", Object(three), Object(other), 0},
        {"real object", Real(3), Object(three), 1},
        {"object string", Object(three), threeText, 1},
        {"bool object", Bool(true), Object(three), 0},
        {"arrays", Array(nullptr), Array(nullptr), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RValue out = MakeValue(kKindUndefined);
        // Return value 0 means the comparison worked; the answer itself is a real 1 or 0 in the
        // output.
        ASSERT_EQ(JS_AbstractEquals(&out, &c.left, &c.right), 0);
        EXPECT_EQ(GetValueKind(&out), kKindReal);
        EXPECT_EQ(out.real, c.equal);
    }
    const RValue plain = Object(NewStruct(nullptr, nullptr));
    const RValue number = Real(1);
    RValue out = MakeValue(kKindUndefined);
    // The same struct is tried on each side because the message names the side that failed.
    EXPECT_EQ(ErrorOf([&] { JS_AbstractEquals(&out, &number, &plain); }),
              "Failed to convert right-hand-side of == to a primitive.");
    EXPECT_EQ(ErrorOf([&] { JS_AbstractEquals(&out, &plain, &number); }),
              "Failed to convert left-hand-side of == to a primitive.");
    // The case table copied these values without taking references of its own, so they are freed
    // only after the loop.
    for (RValue* v : {&one, &threeText, &a, &b})
    {
        FreeValue(v);
    }
}

// Reals, integers and bools compare by number, so real 1 strictly equals true. Other kinds must
// match first, which keeps undefined and null apart.
TEST(JSStrictEquals, NumbersAcrossKindsOtherwiseSameKind)
{
    VKObjectBase* object = NewStruct(nullptr, nullptr);
    RValue a = StringValue("a");
    // A second string with the same text shows that the content is compared, not the holder.
    RValue a2 = StringValue("a");
    struct Case
    {
        const char* name;
        RValue left;
        RValue right;
        bool equal;
    };
    // INT64_MAX and INT64_MAX - 1 both round to 2^63 as doubles, so two int64 values have to be
    // compared as integers to come out different.
    const Case cases[] = {
        {"real bool", Real(1), Bool(true), true},
        {"int32 real", Int32(3), Real(3), true},
        {"int64 int64", Int64(INT64_MAX), Int64(INT64_MAX - 1), false},
        {"NaN", Real(kNaN), Real(kNaN), false},
        {"texts", a, a2, true},
        {"text number", a, Real(0), false},
        {"undefined null", MakeValue(kKindUndefined), MakeValue(kKindNull), false},
        {"null null", MakeValue(kKindNull), MakeValue(kKindNull), true},
        {"object", Object(object), Object(object), true},
        {"arrays", Array(nullptr), Array(nullptr), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JS_StrictEquals(&c.left, &c.right), c.equal);
    }
    FreeValue(&a);
    FreeValue(&a2);
}

TEST(JSLessThan, StringsByCodePointsNumbersInIeeeOrder)
{
    RValue ab = StringValue("ab");
    RValue abc = StringValue("abc");
    // This is U+00E9, which sorts after z at U+007A. Comparing its bytes as signed characters
    // would put it first.
    RValue eAcute = StringValue("\xC3\xA9");
    RValue z = StringValue("z");
    RValue two = StringValue("2");
    RValue ten = StringValue("10");
    // A marker for the table only: real answers are 0 or 1, and a comparison with NaN must give
    // undefined instead.
    const double kUndefined = -1;
    struct Case
    {
        const char* name;
        RValue left;
        RValue right;
        double less;  // -1: undefined
    };
    // Two strings compare as texts, so "2" is not less than "10". As soon as one side is a number
    // both are compared as numbers, and 10 is not less than 9. Undefined counts as 0 here, unlike
    // in loose equality.
    const Case cases[] = {
        {"prefix", ab, abc, 1},
        {"longer", abc, ab, 0},
        {"same text", ab, ab, 0},
        {"code points", z, eAcute, 1},
        {"texts not numbers", two, ten, 0},
        {"text and number", ten, Real(9), 0},
        {"NaN left", Real(kNaN), Real(1), kUndefined},
        {"NaN right", Real(1), Real(kNaN), kUndefined},
        {"+inf +inf", Real(kInf), Real(kInf), 0},
        {"-inf -inf", Real(-kInf), Real(-kInf), 0},
        {"1 +inf", Real(1), Real(kInf), 1},
        {"+inf 1", Real(kInf), Real(1), 0},
        {"-inf 1", Real(-kInf), Real(1), 1},
        {"1 -inf", Real(1), Real(-kInf), 0},
        {"-inf +inf", Real(-kInf), Real(kInf), 1},
        {"2 3", Int32(2), Real(3), 1},
        {"3 3", Real(3), Int64(3), 0},
        {"bool", Bool(false), Bool(true), 1},
        {"undefined as 0", MakeValue(kKindUndefined), Real(1), 1},
        {"object", Object(NewStruct(nullptr, ReturnsThree)), Real(4), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The flag sets which side is converted first; these cases must give the same answer
        // either way.
        for (const bool leftFirst : {true, false})
        {
            // Starting as null makes sure an undefined answer was really written by the call.
            RValue out = MakeValue(kKindNull);
            ASSERT_EQ(JS_LessThan(&out, &c.left, &c.right, leftFirst), 0);
            if (c.less == kUndefined)
            {
                EXPECT_EQ(GetValueKind(&out), kKindUndefined);
            }
            else
            {
                EXPECT_EQ(GetValueKind(&out), kKindReal);
                EXPECT_EQ(out.real, c.less);
            }
        }
    }
    const RValue plain = Object(NewStruct(nullptr, nullptr));
    const RValue number = Real(1);
    RValue out = MakeValue(kKindUndefined);
    EXPECT_EQ(ErrorOf([&] { JS_LessThan(&out, &number, &plain, true); }),
              "Comparison failed to convert left argument to primitive value.");
    for (RValue* v : {&ab, &abc, &eAcute, &z, &two, &ten})
    {
        FreeValue(v);
    }
}

TEST(JSSameValue, SameKindAndValueOnly)
{
    RValue a = StringValue("a");
    RValue a2 = StringValue("a");
    EXPECT_TRUE(JS_SameValue(&a, &a2));
    const RValue one = Real(1);
    const RValue oneInt = Int32(1);
    EXPECT_TRUE(JS_SameValue(&one, &one));
    EXPECT_FALSE(JS_SameValue(&one, &oneInt));  // kinds differ
    const RValue yes = Bool(true);
    EXPECT_FALSE(JS_SameValue(&yes, &yes));  // bools are never the same
    const RValue undefined = MakeValue(kKindUndefined);
    EXPECT_TRUE(JS_SameValue(&undefined, &undefined));
    // Unset is not even the same as itself, in contrast to undefined above.
    const RValue unset = MakeValue(kKindUnset);
    EXPECT_FALSE(JS_SameValue(&unset, &unset));
    FreeValue(&a);
    FreeValue(&a2);
}

TEST(CharacterClasses, WhiteSpaceAndDigits)
{
    struct Space
    {
        uint32_t codePoint;
        bool white;
    };
    // The set is wider than the usual blanks: 0xAD, 0x903 and code points such as 0xD800, 0xE000
    // and 0x10FFFD count as white, while 0x85 does not. 0x110000 lies past the last Unicode code
    // point.
    const Space spaces[] = {
        {' ', true},    {'\t', true},    {'\r', true},      {0x85, false},  {0xA0, true},
        {0xAD, true},   {0x903, true},   {0x1680, true},    {0x2028, true}, {0x2029, true},
        {0x3000, true}, {0xFEFF, true},  {0xD800, true},    {0xE000, true}, {0x10FFFD, true},
        {'A', false},   {0x4E00, false}, {0x110000, false},
    };
    for (const Space& s : spaces)
    {
        SCOPED_TRACE(s.codePoint);
        EXPECT_EQ(JS_IsWhiteSpace(s.codePoint), s.white);
    }
    // Letters continue after 9 in either case, so f is 15 and the last digit of base 16, and z is
    // 35 and the last of base 36. A character whose value reaches the base is refused, as 8 is in
    // base 8.
    EXPECT_TRUE(IsDigitInBase('f', 16));
    EXPECT_TRUE(IsDigitInBase('F', 16));
    EXPECT_FALSE(IsDigitInBase('g', 16));
    EXPECT_TRUE(IsDigitInBase('7', 8));
    EXPECT_FALSE(IsDigitInBase('8', 8));
    EXPECT_TRUE(IsDigitInBase('z', 36));
    EXPECT_FALSE(IsDigitInBase('.', 36));

    EXPECT_TRUE(IsInfOrNaN(kInf));
    EXPECT_TRUE(IsInfOrNaN(kNaN));
    // The largest finite double is the closest value that must still count as a number.
    EXPECT_FALSE(IsInfOrNaN(1.7976931348623157e308));
}

TEST(UTF8Cursor, ReadsOneToFourByteSequencesAndStopsAtTheEnd)
{
    // One character of each length from one to four bytes. For example C3 A9 gives 3 * 64 + 0x29,
    // which is 0xE9.
    UTF8Cursor cursor("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(cursor.Next(), 'a');
    EXPECT_EQ(cursor.Next(), 0xE9u);
    EXPECT_EQ(cursor.Next(), 0x20ACu);
    EXPECT_EQ(cursor.Next(), 0x1F600u);
    EXPECT_EQ(cursor.Next(), 0u);
    // A second read at the end gives 0 again, so the cursor stays on the terminator instead of
    // walking past it.
    EXPECT_EQ(cursor.Next(), 0u);

    // A sequence cut short by the terminator ends there.
    const char cut[] = "\xE2\x82";
    UTF8Cursor shortened(cut);
    // What the cut sequence decodes to is left open; only the position afterwards matters. The
    // lead byte announces three bytes but the terminator comes third, and the cursor must not skip
    // it.
    shortened.Next();
    EXPECT_EQ(shortened.Next(), 0u);
}

}  // namespace convert_test
