// Native library functions against a real library built with the tests: definitions, the
// passing rules of each argument pattern, refusals and freeing.
#include "Entry/StartUp.h"
#include "Entry/TempFolder.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_DLLM.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Support/BuiltinCall.h"
#include "Support/DebugConsoleLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dll_test
{

using namespace runner;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

// A game folder holding the test library under a name of the test's choosing.
class NativeLibrary : public testing::Test
{
protected:
    // The folder must be set before a test defines anything, since library names are resolved
    // against it. The trailing slash is part of the setting: stored paths come out as the folder,
    // "/" and the file name.
    void SetUp() override
    {
        saved_ = GetSaveAreaFolders().gameDirectory;
        GetSaveAreaFolders().gameDirectory = folder_.str() + "/";
        Install("testext.so");
    }
    // Turning calls back on here covers a test that ends early while they are disabled.
    // Definitions are left in place, which is why tests compare counts with a value read
    // beforehand and not with zero.
    void TearDown() override
    {
        GetSaveAreaFolders().gameDirectory = saved_;
        DLL_SetCallsDisabled(false);
    }

    // Copies the one built library under the given name, so a test can have several files with the
    // same exports.
    void Install(const std::string& name)
    {
        std::filesystem::copy_file(TEST_EXTENSION_PATH, folder_.path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Returns the definition's index, or -1 when it is refused. There is one flag per parameter, 0
    // for a number and 1 for a pointer or text; the text argument makes the function return a
    // string.
    static int Define(const char* library, const char* name, std::vector<int32_t> flags,
                      bool text = false)
    {
        return DLL_Define(library, name, 0, static_cast<int>(flags.size()), flags.data(), text);
    }

    // The result of calling definition index with the values (which are freed).
    static RValue Call(int index, std::vector<RValue> args)
    {
        RValue result{};
        // Starting from undefined means a later check for kKindReal proves that DLL_Call itself
        // wrote the result, even when that result is zero.
        SetUndefined(&result);
        DLL_Call(nullptr, nullptr, index, static_cast<int>(args.size()), args.data(), &result);
        // Callers must not free what they pass in; just a string result is left for them to
        // release.
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
        return result;
    }

    // Reads the library's own call counter through an ordinary definition. Reading does not raise
    // it, so two readings with no other call between them are equal. It goes through DLL_Call and
    // therefore needs calls to be enabled.
    static double Calls(const char* library = "testext.so")
    {
        const RValue n = Call(Define(library, "ext_calls", {}), {});
        return n.real;
    }

    entrytest::TempFolder folder_;
    std::string saved_;
};

// Writes the raw 64-bit payload and then the kind, to build integer, bool, pointer and undefined
// values that Real and StringValue do not cover.
RValue Value(uint32_t kind, int64_t payload)
{
    RValue v{};
    v.i64 = payload;
    v.kind = kind;
    return v;
}

}  // namespace

TEST_F(NativeLibrary, EachArgumentPatternReachesTheFunction)
{
    const int sum5 = Define("testext.so", "ext_sum5", {0, 0, 0, 0, 0});
    ASSERT_GE(sum5, 0);
    // Numbers of every kind are doubles.
    RValue r = Call(
        sum5, {Real(1), Value(kKindInt32, 2), Value(kKindInt64, 3), Value(kKindBool, 0), Real(5)});
    EXPECT_EQ(GetValueKind(&r), kKindReal);
    // Each position has its own power of ten, so a swapped, dropped or misread argument changes a
    // different digit: 1 + 2*10 + 3*100 + 0*1000 + 5*10000 = 50321.
    EXPECT_EQ(r.real, 1 + 20 + 300 + 0 + 50000);

    std::vector<int32_t> sixteen(16, 0);
    const int sum16 = Define("testext.so", "ext_sum16", sixteen);
    std::vector<RValue> args;
    double expected = 0;
    for (int i = 0; i < 16; ++i)
    {
        args.push_back(Real(i + 0.5));
        // Sixteen is the largest count DLL_Define accepts. The weight i + 1 exposes arguments in
        // the wrong order, and the halves expose any rounding to integers; the sum is 1428.
        expected += (i + 1) * (i + 0.5);
    }
    EXPECT_EQ(Call(sum16, args).real, expected);

    // (pointer, pointer, double, double): a string's text, a pointer value's address.
    static const char kPointed[] = "four";
    // The result encodes the text lengths: "abc" gives 3*1000 and "four" 4*100, then 7*10 + 2, in
    // all 3472. A null pointer counts as length -1, so two of them with zero numbers give -1000 -
    // 100 = -1100.
    const int mixed = Define("testext.so", "ext_mixed", {1, 1, 0, 0});
    EXPECT_EQ(Call(mixed, {StringValue("abc"),
                           Value(kKindPtr, reinterpret_cast<intptr_t>(kPointed)), Real(7), Real(2)})
                  .real,
              3000 + 400 + 70 + 2);
    // Anything else in a text position is a null pointer.
    EXPECT_EQ(Call(mixed, {Real(1), Value(kKindUndefined, 0), Real(0), Real(0)}).real, -1100);

    RValue greeting =
        Call(Define("testext.so", "ext_greet", {1, 0}, true), {StringValue("bob"), Real(3)});
    ASSERT_EQ(GetValueKind(&greeting), kKindString);
    EXPECT_STREQ(GetValueString(&greeting), "bob x3");
    FreeValue(&greeting);
    // A function defined to return text yields a string value even when there is no text, so
    // callers can read and free the result as usual.
    RValue none = Call(Define("testext.so", "ext_null", {}, true), {});
    ASSERT_EQ(GetValueKind(&none), kKindString);
    EXPECT_STREQ(GetValueString(&none), "");
    FreeValue(&none);

    // The runner's built-in signature: the arguments as they are, whatever their number.
    const int builtin = Define("testext.so", "ext_builtin", {});
    ASSERT_GE(builtin, 0);
    // The form is settled when the function is defined. Although no parameters are declared, the
    // two arguments below are accepted, because the count check of the other forms does not apply
    // here.
    EXPECT_EQ(DLL_GetDefinition(builtin)->form, kDllFormBuiltin);
    EXPECT_EQ(Call(builtin, {Real(7), Real(1)}).real, 207);
}

TEST_F(NativeLibrary, CallsThatDoNotReachTheLibraryGiveZero)
{
    const int sum5 = Define("testext.so", "ext_sum5", {0, 0, 0, 0, 0});
    const double before = Calls();
    // Two values for five declared parameters: the call is refused with a real zero, and the
    // missing ones are not filled in.
    RValue r = Call(sum5, {Real(1), Real(2)});
    EXPECT_EQ(GetValueKind(&r), kKindReal);
    EXPECT_EQ(r.real, 0);
    EXPECT_EQ(Call(-1, {}).real, 0);
    // The count is the first index past the end, so this and -1 test both sides of the valid
    // range.
    EXPECT_EQ(Call(DLL_GetDefinitionCount(), {}).real, 0);

    DLL_SetCallsDisabled(true);
    const int greet = Define("testext.so", "ext_greet", {1, 0}, true);
    RValue text = Call(greet, {StringValue("x"), Real(1)});
    // While calls are disabled even a text function answers with a real zero, not an empty string,
    // so there is nothing to free.
    EXPECT_EQ(GetValueKind(&text), kKindReal);
    EXPECT_EQ(text.real, 0);
    EXPECT_EQ(Call(sum5, {Real(1), Real(2), Real(3), Real(4), Real(5)}).real, 0);
    // Must come before the last reading: Calls() uses DLL_Call itself and would read zero while
    // calls are disabled.
    DLL_SetCallsDisabled(false);
    // An unchanged counter shows that the zeros above came from the runner and not from a function
    // that ran and returned zero.
    EXPECT_EQ(Calls(), before);
}

TEST_F(NativeLibrary, DefinitionsAreRefused)
{
    // Has to exist before the refused definitions, whose messages are then read back from it.
    runtest::DebugConsoleLog debug;
    std::vector<int32_t> seventeen(17, 0);
    EXPECT_EQ(Define("testext.so", "ext_sum16", seventeen), -1);
    // Up to four parameters may mix text and numbers, as {1, 1, 0, 0} does for ext_mixed. From
    // five on all must be numbers, so the single 1 at the end is enough for a refusal.
    EXPECT_EQ(Define("testext.so", "ext_sum5", {0, 0, 0, 0, 1}), -1);
    EXPECT_NE(debug.Text().find("ERROR :: DLL_Define :: function ext_sum16 has too many "
                                "parameters (limit 16) - has 17\n"),
              std::string::npos);
    EXPECT_NE(debug.Text().find("ERROR :: DLL_Define :: function ext_sum5 has more than 4 "
                                "parameters and they are not all numbers\n"),
              std::string::npos);

    EXPECT_EQ(Define("testext.so", "no_such_export", {}), -1);

    // Only a plain file name in the game folder is ever loaded.
    const std::string absolute = folder_.str() + "/testext.so";
    // The absolute path names a library that does exist, so its refusal is due to the form of the
    // name. Either slash is refused, and so is a leading ".." without any separator, as well as an
    // empty name.
    for (const std::string& name :
         {absolute, std::string("../testext.so"), std::string("sub/testext.so"),
          std::string("sub\\testext.so"), std::string("..testext.so"), std::string()})
    {
        SCOPED_TRACE(name);
        const int count = DLL_GetDefinitionCount();
        EXPECT_EQ(Define(name.c_str(), "ext_calls", {}), -1);
        // A refused definition must not use up an index.
        EXPECT_EQ(DLL_GetDefinitionCount(), count);
        // The library does export this function, as a later test calls it with success, so -1
        // shows that DLL_LoadAndCall checks names the same way as DLL_Define.
        EXPECT_EQ(DLL_LoadAndCall(name.c_str(), "PreGraphicsInitialisation", "x"), -1);
    }

    // A library in the save area is never loaded, also when the game folder has none.
    entrytest::TempFolder saveArea;
    const std::string savedPrefix = GetSaveAreaFolders().savePrePend;
    GetSaveAreaFolders().savePrePend = saveArea.str() + "/";
    std::filesystem::copy_file(TEST_EXTENSION_PATH, saveArea.path() / "saved.so");
    // A failed load prints a line; capturing it keeps it out of the test output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Define("saved.so", "ext_calls", {}), -1);
    testing::internal::GetCapturedStdout();
    // TearDown restores just the game directory, so the save prefix has to be put back here.
    GetSaveAreaFolders().savePrePend = savedPrefix;

    testing::internal::CaptureStdout();
    EXPECT_EQ(Define("missing.so", "ext_calls", {}), -1);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The reported path is the one in the game folder, with the same message text on this
    // platform.
    EXPECT_NE(
        printed.find("LoadLibraryW " + folder_.str() + "/missing.so failed with error code 2\n"),
        std::string::npos)
        << printed;
}

TEST_F(NativeLibrary, DefinitionsShareTheLibraryUntilFreed)
{
    const int sum5 = Define("testext.so", "ext_sum5", {0, 0, 0, 0, 0});
    // Library and name together identify a definition, so defining the pair again keeps the index.
    // The argument check follows the newest signature: two values are now accepted, and 1 + 2*10
    // gives the 21 below.
    const int again = Define("testext.so", "ext_sum5", {0, 0});
    EXPECT_EQ(again, sum5);
    EXPECT_EQ(DLL_GetDefinition(sum5)->argc, 2);  // the signature is replaced
    const int calls = Define("testext.so", "ext_calls", {});
    EXPECT_EQ(DLL_GetDefinition(calls)->library, DLL_GetDefinition(sum5)->library);
    EXPECT_EQ(DLL_GetDefinition(sum5)->path, folder_.str() + "/testext.so");
    EXPECT_EQ(Call(sum5, {Real(1), Real(2)}).real, 21);  // five parameters, two passed

    // Freeing by name detaches the library from both definitions that share it. Their entries
    // stay, so indexes held by game code remain valid to pass and calls through them give zero.
    DLL_Free("testext.so");
    EXPECT_EQ(DLL_GetDefinition(sum5)->library, nullptr);
    EXPECT_EQ(DLL_GetDefinition(calls)->library, nullptr);
    EXPECT_EQ(Call(sum5, {Real(1), Real(2)}).real, 0);

    // Defined again, the export loads the library again and is called.
    EXPECT_EQ(Define("testext.so", "ext_sum5", {0, 0, 0, 0, 0}), sum5);
    EXPECT_EQ(Call(sum5, {Real(1), Real(1), Real(1), Real(1), Real(1)}).real, 11111);
    // Freed by its stored path.
    DLL_Free(DLL_GetDefinition(sum5)->path.c_str());
    // DLL_Free accepts the full stored path as well as the bare name. Here the string passed in is
    // the definition's own, so it must stay intact while definitions are being matched against it.
    EXPECT_EQ(DLL_GetDefinition(sum5)->library, nullptr);
}

// A library named with another platform's suffix loads the stem's library of this platform.
TEST_F(NativeLibrary, OtherNamesOfTheStemAreTried)
{
    // Serves the "lib" prefix case: other.dll has no other.so beside it and is found as
    // libother.so. For testext.v2.dll the stem has to shrink to testext, since no file with "v2"
    // in its name is installed.
    Install("libother.so");
    for (const char* name : {"testext.dll", "other.dll", "testext.v2.dll"})
    {
        SCOPED_TRACE(name);
        EXPECT_GE(Define(name, "ext_calls", {}), 0);
    }
    // The string is handed to the export, and ext_last_text then returns it. That the text is
    // found shows that DLL_LoadAndCall and a definition under the same name reach the same loaded
    // library.
    EXPECT_EQ(DLL_LoadAndCall("other.dll", "PreGraphicsInitialisation", "arg"), 0);
    RValue text = Call(Define("other.dll", "ext_last_text", {}, true), {});
    EXPECT_STREQ(GetValueString(&text), "arg");
    FreeValue(&text);
    EXPECT_EQ(DLL_LoadAndCall("other.dll", "no_such_export", "arg"), -1);
}

// The external_* built-ins: definitions by game code, their checks and texts, calls and freeing.
TEST_F(NativeLibrary, ExternalBuiltinsDefineCallAndFree)
{
    // Empties the function table first, so that just the external_* rows are registered during the
    // test.
    FreeBuiltinFunctions();
    RegisterBuiltinRows(MiscExternalRows());
    std::string error;
    // Works like the fixture's Call, but by built-in name; the error text of the latest call is
    // left in error, so it has to be checked before the next one.
    auto call = [&](const char* name, std::vector<RValue> args) {
        RValue r = runner::test::CallBuiltin(name, args, &error);
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
        return r;
    };
    // Builds the argument order of external_define: library, name, a fixed 0, result type,
    // parameter count, then one type per parameter. In both places 0 is a number and 1 a string,
    // so ext_sum5 takes ten arguments.
    auto define = [&](const char* library, const char* name, double result,
                      std::vector<double> types) {
        std::vector<RValue> args = {StringValue(library), StringValue(name), Real(0), Real(result),
                                    Real(static_cast<double>(types.size()))};
        for (const double t : types)
        {
            args.push_back(Real(t));
        }
        return call("external_define", args);
    };

    const RValue sum = define("testext.so", "ext_sum5", 0, {0, 0, 0, 0, 0});
    EXPECT_EQ(error, "");
    ASSERT_GE(sum.real, 0);
    EXPECT_EQ(
        call("external_call", {Real(sum.real), Real(1), Real(2), Real(3), Real(4), Real(5)}).real,
        54321);
    RValue greet = define("testext.so", "ext_greet", 1, {1, 0});
    RValue text = call("external_call", {Real(greet.real), StringValue("zed"), Real(4)});
    EXPECT_STREQ(GetValueString(&text), "zed x4");
    FreeValue(&text);
    // An index that was never given out yields -1 here, while DLL_Call answers the same index with
    // zero.
    EXPECT_EQ(call("external_call", {Real(-1), Real(1)}).real, -1);

    // The first three rows fail in the built-in's own checks, each with its own text. The last two
    // pass those and are refused by the definition itself, which gives the general message. In the
    // third row extra adds a value beyond the two types announced.
    const struct
    {
        const char* library;
        std::vector<double> types;
        int extra;
        const char* error;
    } refusals[] = {
        {"testext.so",
         {0, 0, 0, 0, 0, 1},
         0,
         "DLL functions with more than 4 arguments cannot have string arguments"},
        {"testext.so", std::vector<double>(17, 0), 0,
         "DLL functions can have at most 16 arguments"},
        {"testext.so", {0, 0}, 1, "Wrong number of arguments to external_define()"},
        {"../testext.so", {}, 0, "Error defining an external function."},
        {"missing.so", {}, 0, "Error defining an external function."},
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.error);
        std::vector<RValue> args = {StringValue(r.library), StringValue("ext_sum5"), Real(0),
                                    Real(0), Real(static_cast<double>(r.types.size()))};
        for (const double t : r.types)
        {
            args.push_back(Real(t));
        }
        for (int i = 0; i < r.extra; ++i)
        {
            args.push_back(Real(0));
        }
        testing::internal::CaptureStdout();
        const RValue result = call("external_define", args);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(error, r.error);
        EXPECT_EQ(result.real, -1);
    }

    // After freeing, the index still names a definition without a library, so the call gives
    // DLL_Call's zero and not the -1 of an unknown index.
    call("external_free", {StringValue("testext.so")});
    EXPECT_EQ(
        call("external_call", {Real(sum.real), Real(1), Real(2), Real(3), Real(4), Real(5)}).real,
        0);
    FreeBuiltinFunctions();
}

// An export whose name holds "RegisterCallbacks" receives, when defined, the runner's functions
// for making and filling maps.
TEST_F(NativeLibrary, RegisterCallbacksHandsOverTheMapFunctions)
{
    // Defining this export is enough to have it called. It must come before ext_make_map, which
    // builds its map with the functions received here. The four flags are all pointers.
    ASSERT_GE(Define("testext.so", "ext_RegisterCallbacks", {1, 1, 1, 1}), 0);
    const double map = Call(Define("testext.so", "ext_make_map", {}), {}).real;
    ASSERT_GE(map, 0);
    // The library returns the handle as a double; the map itself lives in the runner, so the
    // runner's lookup finds it.
    CDS_Map* made = DS_MapGet(static_cast<int32_t>(map));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Size(), 3);
    const auto value = [&](const char* key) {
        RValue k = StringValue(key);
        const DSMapEntry* entry = made->Find(&k);
        // The key serves just for the lookup. The entry returned belongs to the map and stays
        // usable until the map is destroyed at the end of the test.
        FreeValue(&k);
        return entry;
    };
    EXPECT_EQ(value("n")->value.real, 1.5);
    EXPECT_STREQ(GetValueString(&value("t")->value), "text");
    EXPECT_EQ(value("r")->value.real, 3);
    // The library made the map but does not release it, so the test does.
    DS_DestroyMapHandle(static_cast<int32_t>(map));
}

}  // namespace dll_test
