#include "CallTestSupport.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace builtin_args_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// The fetchers run as if inside the built-in "probe".
class ArgFetch : public CallTest
{
protected:
    void SetUp() override
    {
        CallTest::SetUp();
        g_currentBuiltinName = "probe";
    }
    void TearDown() override
    {
        g_currentBuiltinName = nullptr;
        ResetScratchText();
        CallTest::TearDown();
    }
};

struct Fetcher
{
    const char* name;
    std::function<void(const RValue*, int)> fetch;
    const char* expecting;  // the text after "expecting a "
    const char* accepts;    // the kinds it takes, by GetValueTypeName, blank-separated
};

const std::vector<Fetcher>& Fetchers()
{
    static const std::vector<Fetcher> fetchers = {
        {"GetArgBool", [](const RValue* a, int i) { GetArgBool(a, i); }, "Boolean (VKGB)",
         " number bool int32 int64 ptr struct undefined "},
        {"GetArgFloat", [](const RValue* a, int i) { GetArgFloat(a, i); }, "Number (VKGF)",
         " number bool int32 int64 digits minusdigits "},
        {"GetArgInt32", [](const RValue* a, int i) { GetArgInt32(a, i); }, "Number (VKGI32)",
         " number bool int32 int64 digits "},
        {"GetArgUInt32", [](const RValue* a, int i) { GetArgUInt32(a, i); }, "Number (VKGU32)",
         " number bool int32 int64 digits "},
        {"GetArgInt64", [](const RValue* a, int i) { GetArgInt64(a, i); }, "Number",
         " number bool int32 int64 digits "},
        {"GetArgReal", [](const RValue* a, int i) { GetArgReal(a, i); }, "Number (VKGR)",
         " number bool int32 int64 digits "},
        {"GetArgNumberOrPointer", [](const RValue* a, int i) { GetArgNumberOrPointer(a, i); },
         "Number or Pointer", " number int32 int64 ptr "},
        {"GetArgPointer", [](const RValue* a, int i) { GetArgPointer(a, i); }, "Pointer", " ptr "},
        {"GetArgString", [](const RValue* a, int i) { GetArgString(a, i); }, "String (VKGS)",
         " number bool int32 int64 struct string digits minusdigits blankdigits nulltext "},
    };
    return fetchers;
}

}  // namespace

TEST_F(ArgFetch, EveryFetcherAcceptsItsKindsAndNamesTheOthers)
{
    int marker = 0;
    VKObjectBase plainStruct;
    ScopedString word("word");
    ScopedString digits("12");
    ScopedString minusDigits("-3");
    ScopedString blankDigits(" 12");
    ScopedString nullText(nullptr);
    struct Kind
    {
        const char* tag;  // the word in Fetcher::accepts
        RValue value;
    };
    const Kind kinds[] = {
        {"number", Real(2.5)},
        {"string", *word.get()},
        {"digits", *digits.get()},
        {"minusdigits", *minusDigits.get()},
        {"blankdigits", *blankDigits.get()},
        {"nulltext", *nullText.get()},
        {"array", Array(nullptr)},
        {"ptr", Pointer(&marker)},
        {"vec3", MakeValue(kKindVec3)},
        {"undefined", MakeValue(kKindUndefined)},
        {"struct", Object(&plainStruct)},
        {"int32", Int32(3)},
        {"vec4", MakeValue(kKindVec4)},
        {"vec44", MakeValue(kKindVec44)},
        {"int64", Int64(4)},
        {"accessor", MakeValue(kKindAccessor)},
        {"null", MakeValue(kKindNull)},
        {"bool", Bool(true)},
        {"iterator", MakeValue(kKindIterator)},
        {"unset", MakeValue(kKindUnset)},
    };
    for (const Fetcher& fetcher : Fetchers())
    {
        for (const Kind& kind : kinds)
        {
            SCOPED_TRACE(std::string(fetcher.name) + " of " + kind.tag);
            // The argument sits second, so the text names argument 2.
            const RValue args[2] = {Real(0.0), kind.value};
            const bool accepted =
                std::strstr(fetcher.accepts, (std::string(" ") + kind.tag + " ").c_str()) !=
                nullptr;
            const std::string expected =
                accepted ? ""
                         : std::string("probe argument 2 incorrect type (") +
                               GetValueTypeName(&kind.value) + ") expecting a " + fetcher.expecting;
            EXPECT_EQ(ErrorOf([&] { fetcher.fetch(args, 1); }), expected);
        }
    }
}

TEST_F(ArgFetch, RefusedArgumentsGiveTheFallbackWhenErrorsAreSuppressed)
{
    const RValue args[1] = {MakeValue(kKindVec3)};
    SuppressedErrorScope quiet;
    EXPECT_FALSE(GetArgBool(args, 0));
    EXPECT_EQ(GetArgFloat(args, 0), 0.0f);
    EXPECT_EQ(GetArgInt32(args, 0), 0);
    EXPECT_EQ(GetArgUInt32(args, 0), 0u);
    EXPECT_EQ(GetArgInt64(args, 0), 0);
    EXPECT_EQ(GetArgReal(args, 0), 0.0);
    EXPECT_EQ(GetArgNumberOrPointer(args, 0), -1);
    EXPECT_EQ(GetArgPointer(args, 0), nullptr);
    EXPECT_STREQ(GetArgString(args, 0), "");
    EXPECT_TRUE(g_errorPending);
}

TEST_F(ArgFetch, NumbersConvertByEachFetchersRule)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        RValue value;
        int64_t int32, uint32, int64;
    };
    const Case cases[] = {
        {"4294967295", Real(4294967295.0), -1, 4294967295, 4294967295},
        {"-1", Real(-1.0), -1, 4294967295, -1},
        {"-2.7 truncates toward zero", Real(-2.7), -2, 4294967294, -2},
        {"2^32 + 5 keeps the low bits", Real(4294967301.0), 5, 5, 4294967301},
        {"int64 2^32 + 5", Int64(4294967301), 5, 5, 4294967301},
        {"int32 -5", Int32(-5), -5, 4294967291, -5},
        {"bool", Bool(true), 1, 1, 1},
        {"NaN", Real(nan), 0, 0, std::numeric_limits<int64_t>::min()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetArgInt32(&c.value, 0), c.int32);
        EXPECT_EQ(GetArgUInt32(&c.value, 0), c.uint32);
        EXPECT_EQ(GetArgInt64(&c.value, 0), c.int64);
    }

    const RValue half = Real(0.5);
    const RValue aboveHalf = Real(0.51);
    const RValue nanBool = MakeValue(kKindBool, 0x7FF8000000000000);
    const RValue zero32 = Int32(0);
    const RValue minus64 = Int64(-1);
    const RValue nullPointer = Pointer(nullptr);
    const RValue undefinedValue = MakeValue(kKindUndefined);
    EXPECT_FALSE(GetArgBool(&half, 0));
    EXPECT_TRUE(GetArgBool(&aboveHalf, 0));
    EXPECT_TRUE(GetArgBool(&nanBool, 0));
    EXPECT_FALSE(GetArgBool(&zero32, 0));
    EXPECT_FALSE(GetArgBool(&minus64, 0));
    EXPECT_FALSE(GetArgBool(&nullPointer, 0));
    EXPECT_FALSE(GetArgBool(&undefinedValue, 0));

    int marker = 0;
    const RValue pointer = Pointer(&marker);
    const RValue int32 = Int32(-2);
    const RValue real = Real(-3.9);
    EXPECT_EQ(GetArgNumberOrPointer(&pointer, 0), reinterpret_cast<int64_t>(&marker));
    EXPECT_EQ(GetArgNumberOrPointer(&int32, 0), -2);
    EXPECT_EQ(GetArgNumberOrPointer(&real, 0), -3);
    EXPECT_EQ(GetArgPointer(&pointer, 0), &marker);
    EXPECT_EQ(GetArgReal(&int32, 0), -2.0);
    EXPECT_EQ(GetArgFloat(&real, 0), -3.9f);
}

TEST_F(ArgFetch, DigitLeadingStringsAreReadAsNumbers)
{
    ScopedString twelve("12");
    ScopedString minusThree("-3");
    ScopedString fraction("2.75");
    ScopedString wideHex("0x100000000");
    ScopedString trailing("12abc");
    EXPECT_EQ(GetArgReal(twelve.get(), 0), 12.0);
    EXPECT_EQ(GetArgInt32(twelve.get(), 0), 12);
    EXPECT_EQ(GetArgUInt32(twelve.get(), 0), 12u);
    EXPECT_EQ(GetArgFloat(minusThree.get(), 0), -3.0f);
    EXPECT_EQ(GetArgInt32(fraction.get(), 0), 2);
    EXPECT_EQ(GetArgInt64(wideHex.get(), 0), 4294967296);
    EXPECT_TRUE(std::isnan(GetArgReal(trailing.get(), 0)));
    EXPECT_EQ(ErrorOf([&] { GetArgReal(minusThree.get(), 0); }),
              "probe argument 1 incorrect type (string) expecting a Number (VKGR)");
}

TEST_F(ArgFetch, StringsOfOtherKindsUseTheValueText)
{
    ScopedString text("as is");
    struct Case
    {
        RValue value;
        const char* text;
    };
    const Case cases[] = {
        {Real(3.0), "3"},          {Real(2.5), "2.50"},
        {Real(-0.126), "-0.13"},   {Real(1e20), "100000000000000000000.00"},
        {Bool(true), "1"},         {Bool(false), "0"},
        {Int32(-7), "-7"},         {Int64(1), "1"},
        {Object(nullptr), "null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(GetArgString(&c.value, 0), c.text);
    }
    EXPECT_EQ(GetArgString(text.get(), 0), text.holder()->text);  // no copy for a string
    ScopedString nullText(nullptr);
    EXPECT_STREQ(GetArgString(nullText.get(), 0), "");
}

TEST_F(ArgFetch, ScratchTextsStayInPlaceUntilTheReset)
{
    std::vector<std::pair<const char*, std::string>> handedOut;
    for (int i = 0; i < 3000; ++i)
    {
        const RValue value = Real(i * 1000003.0);
        const char* text = GetArgString(&value, 0);
        handedOut.emplace_back(text, text);
    }
    // A request far larger than the area still fits, and earlier texts are untouched.
    char* big = ScratchText(1 << 20);
    ASSERT_NE(big, nullptr);
    std::memset(big, 'x', 1 << 20);
    for (const auto& [pointer, copy] : handedOut)
    {
        ASSERT_EQ(std::string(pointer), copy);
    }

    ResetScratchText();
    char* first = ScratchText(16);
    char* second = ScratchText(16);
    EXPECT_EQ(second, first + 16);
    ResetScratchText();
    EXPECT_EQ(ScratchText(16), first);
}

}  // namespace builtin_args_test
