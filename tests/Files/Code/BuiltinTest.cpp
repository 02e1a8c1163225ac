#include "CallTestSupport.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StaticStruct.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Script/Script_Main.h"
#include "Support/BuiltChunk.h"
#include "ValueTestSupport.h"
#include "wadgen/ChunkExtn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace builtin_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// What the last call of a recording built-in saw.
struct Seen
{
    int calls = 0;
    int argc = -1;
    VKObjectBase* self = nullptr;
    VKObjectBase* other = nullptr;
    uint32_t resultKind = 0;
    std::string name;
    std::vector<double> reals;
    int32_t firstStringCount = 0;  // reference count of a string first argument during the call
    const RValue* args = nullptr;
};
Seen g_seen;

class BuiltinRegistry : public CallTest
{};
class BuiltinCall : public CallTest
{};
class MethodCall : public CallTest
{};

void Record(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
{
    ++g_seen.calls;
    g_seen.argc = argc;
    g_seen.self = self;
    g_seen.other = other;
    g_seen.resultKind = GetValueKind(result);
    g_seen.name = g_currentBuiltinName != nullptr ? g_currentBuiltinName : "(none)";
    g_seen.args = args;
    g_seen.reals.clear();
    for (int i = 0; i < argc; ++i)
    {
        g_seen.reals.push_back(GetValueKind(&args[i]) == kKindReal ? args[i].real : -1.0);
    }
    if (argc > 0 && GetValueKind(&args[0]) == kKindString)
    {
        g_seen.firstStringCount = args[0].str->refCount;
    }
    result->real = 42.0;
    result->kind = kKindReal;
}

void ReturnOne(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    result->real = 1.0;
    result->kind = kKindReal;
}

void ReturnTwo(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    result->real = 2.0;
    result->kind = kKindReal;
}

void Fails(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    ReportRuntimeError("failing built-in");
}

// Calls the built-in at index with the given values and returns the result.
RValue Call(int index, std::vector<RValue> values, VKObjectBase* self = nullptr,
            VKObjectBase* other = nullptr)
{
    std::vector<RValue*> pointers;
    for (RValue& value : values)
    {
        pointers.push_back(&value);
    }
    RValue result{};
    SetUndefined(&result);
    CallBuiltinByIndex(self, other, &result, static_cast<int>(values.size()), index,
                       pointers.data());
    return result;
}

}  // namespace

// ---- Registry --------------------------------------------------------------------------------

TEST_F(BuiltinRegistry, DuplicateNamesFindTheFirstRecordAndReplaceChangesOnlyIt)
{
    RegisterBuiltinFunction("abs", ReturnOne, 1, 0);
    RegisterBuiltinFunction("abs", ReturnTwo, 1, 0);
    int id = -7;
    ASSERT_TRUE(FindFunctionId("abs", &id));
    EXPECT_EQ(id, 0);

    ReplaceBuiltinFunction("abs", ReturnTwo);
    ReplaceBuiltinFunction("missing", ReturnOne);  // names nothing: no change anywhere
    EXPECT_EQ(Call(0, {}).real, 2.0);
    EXPECT_EQ(Call(1, {}).real, 2.0);
    ReplaceBuiltinFunction("abs", ReturnOne);
    EXPECT_EQ(Call(0, {}).real, 1.0);
    EXPECT_EQ(Call(1, {}).real, 2.0);
    EXPECT_EQ(GetBuiltinFunctionCount(), 2);
}

TEST_F(BuiltinRegistry, FindFunctionIdFailsForNullEmptyAndUnknownNames)
{
    RegisterBuiltinFunction("known", ReturnOne, 0, 0);
    for (const char* name : {static_cast<const char*>(nullptr), "", "unknown", "know", "known "})
    {
        SCOPED_TRACE(name != nullptr ? name : "(null)");
        int id = 5;
        EXPECT_FALSE(FindFunctionId(name, &id));
        EXPECT_EQ(id, -1);
    }
}

namespace
{

int FindScript(const char* name)
{
    return std::strcmp(name, "shared") == 0 ? 4 : std::strcmp(name, "script_only") == 0 ? 0 : -1;
}

bool ScriptExists(int index)
{
    return index == 0 || index == 4;
}

// An extension package declaring "shared" and "ext_shared" with id 2.
void LoadSharedExtension()
{
    wadgen::ExtensionFileData file;
    file.fileName = "lib.so";
    file.functions = {{"shared", 2, 0, 2, "shared", {}, {}},
                      {"ext_shared", 2, 0, 2, "ext_shared", {}, {}}};
    wadgen::ExtensionPackageData package;
    package.name = "pkg";
    package.files = {file};
    wadgen::DataFile data;
    wadgen::addExtensionChunk(data, {package});
    const ::test::BuiltChunk built = ::test::BuildAndFind(data, "EXTN");
    ASSERT_TRUE(Extension_Load(built.bytes(), built.dataOffset, built.length).ok());
    // Calls by name reach the extensions as in the runner.
    Extension_FillCodeServices();
}

}  // namespace

TEST_F(BuiltinRegistry, ScriptsShadowExtensionsAndBothShadowBuiltins)
{
    RegisterBuiltinFunction("builtin_only", ReturnOne, 0, 0);
    RegisterBuiltinFunction("shared", ReturnOne, 0, 0);
    RegisterBuiltinFunction("ext_shared", ReturnOne, 0, 0);
    SetScriptLookupHooks(FindScript, ScriptExists);
    LoadSharedExtension();
    struct Case
    {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"shared", 100004},
        {"script_only", 100000},
        {"ext_shared", 500002},
        {"builtin_only", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int id = -1;
        EXPECT_TRUE(FindFunctionId(c.name, &id));
        EXPECT_EQ(id, c.id);
    }
    Extension_Clear();
}

TEST_F(BuiltinRegistry, TableGrowsKeepingEveryRecord)
{
    constexpr int kCount = 2 * kBuiltinTableGrowth + 1;
    std::vector<std::string> names;
    for (int i = 0; i < kCount; ++i)
    {
        names.push_back("f" + std::to_string(i));
        RegisterBuiltinFunction(names.back().c_str(), i % 2 == 0 ? ReturnOne : ReturnTwo, i % 7 - 1,
                                1);
    }
    ASSERT_EQ(GetBuiltinFunctionCount(), kCount);
    for (int i : {0, kBuiltinTableGrowth - 1, kBuiltinTableGrowth, kCount - 1})
    {
        SCOPED_TRACE(i);
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = -9;
        GetBuiltinRecord(i, &record, &function, &argc);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->name, names[i].c_str());
        EXPECT_EQ(function, i % 2 == 0 ? ReturnOne : ReturnTwo);
        EXPECT_EQ(argc, i % 7 - 1);
        EXPECT_EQ(record->reserved, -1);
        int id = -1;
        EXPECT_TRUE(FindFunctionId(names[i].c_str(), &id));
        EXPECT_EQ(id, i);
    }

    FreeBuiltinFunctions();
    EXPECT_EQ(GetBuiltinFunctionCount(), 0);
    int id = 0;
    EXPECT_FALSE(FindFunctionId("f0", &id));
}

TEST_F(BuiltinRegistry, GetBuiltinRecordLeavesOutputsAloneOutsideTheTable)
{
    RegisterBuiltinFunction("only", ReturnOne, 3, 0);
    for (int index : {-1, 1, 100000})
    {
        SCOPED_TRACE(index);
        BuiltinFunctionRecord sentinel{};
        BuiltinFunctionRecord* record = &sentinel;
        BuiltinFunction function = ReturnTwo;
        int argc = 77;
        GetBuiltinRecord(index, &record, &function, &argc);
        EXPECT_EQ(record, &sentinel);
        EXPECT_EQ(function, ReturnTwo);
        EXPECT_EQ(argc, 77);
    }
}

TEST_F(BuiltinRegistry, NamesThatDoNotFitAreCutSafelyAndStillFoundWhole)
{
    const std::string exact(63, 'a');  // fits with its terminator
    const std::string one(64, 'b');    // one byte too long
    // 62 ASCII bytes, then a two-byte character across the cut, then more.
    const std::string utf8 = std::string(62, 'c') + "\xC3\xA9" + std::string(40, 'd');
    RegisterBuiltinFunction(exact.c_str(), ReturnOne, 0, 0);
    RegisterBuiltinFunction(one.c_str(), ReturnTwo, 0, 0);
    RegisterBuiltinFunction(utf8.c_str(), ReturnOne, 0, 0);
    RegisterBuiltinFunction("next", ReturnTwo, 5, 0);

    struct Case
    {
        const std::string* name;
        size_t storedLength;
    };
    const Case cases[] = {{&exact, 63}, {&one, 63}, {&utf8, 62}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(i, &record, &function, &argc);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(std::strlen(record->name), cases[i].storedLength);
        EXPECT_EQ(std::string(record->name), cases[i].name->substr(0, cases[i].storedLength));
        EXPECT_EQ(GetBuiltinName(record), *cases[i].name);
        int id = -1;
        EXPECT_TRUE(FindFunctionId(cases[i].name->c_str(), &id));
        EXPECT_EQ(id, i);
    }
    // The cut form names nothing: only the whole name matches.
    int id = -1;
    EXPECT_FALSE(FindFunctionId(one.substr(0, 63).c_str(), &id));

    // The record after the long names is intact.
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = nullptr;
    int argc = 0;
    GetBuiltinRecord(3, &record, &function, &argc);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "next");
    EXPECT_EQ(function, ReturnTwo);
    EXPECT_EQ(argc, 5);
}

// ---- Calls by index --------------------------------------------------------------------------

TEST_F(BuiltinCall, CallByIndexBorrowsArgumentsAndNamesTheBuiltin)
{
    RegisterBuiltinFunction("first", ReturnOne, 0, 0);
    RegisterBuiltinFunction("record", Record, -1, 0);
    g_seen = {};
    VKObjectBase self;
    VKObjectBase other;

    ScopedString text("shared");
    ASSERT_EQ(text.holder()->refCount, 1);
    RValue old{};
    MakeStringValue(&old, "previous result");
    StringRef* oldHolder = old.str;
    oldHolder->refCount++;  // keep the holder readable after the call releases it

    RValue number = Real(2.5);
    RValue* args[] = {text.get(), &number};
    CallBuiltinByIndex(&self, &other, &old, 2, 1, args);

    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.argc, 2);
    EXPECT_EQ(g_seen.self, &self);
    EXPECT_EQ(g_seen.other, &other);
    EXPECT_EQ(g_seen.resultKind, kKindUndefined);
    EXPECT_EQ(g_seen.name, "record");
    EXPECT_EQ(g_seen.firstStringCount, 1);  // moved, not counted
    EXPECT_EQ(g_seen.reals, (std::vector<double>{-1.0, 2.5}));
    EXPECT_EQ(oldHolder->refCount, 1);  // the old result was released
    EXPECT_EQ(text.holder()->refCount, 1);
    EXPECT_EQ(old.real, 42.0);
    EXPECT_EQ(g_currentBuiltinName, nullptr);
    oldHolder->Release();
}

TEST_F(BuiltinCall, CallByIndexPassesManyArgumentsInOneArray)
{
    RegisterBuiltinFunction("record", Record, -1, 0);
    for (int count : {0, 1, 16, 17, 40})
    {
        SCOPED_TRACE(count);
        g_seen = {};
        std::vector<RValue> values;
        std::vector<double> expected;
        for (int i = 0; i < count; ++i)
        {
            values.push_back(Real(i * 1.5));
            expected.push_back(i * 1.5);
        }
        Call(0, values);
        EXPECT_EQ(g_seen.argc, count);
        EXPECT_EQ(g_seen.reals, expected);
    }
}

TEST_F(BuiltinCall, CurrentBuiltinNameIsRestoredWhenAnErrorLeavesTheCall)
{
    RegisterBuiltinFunction("outer", Record, 0, 0);
    RegisterBuiltinFunction("fails", Fails, 0, 0);
    const char* before = "caller";
    g_currentBuiltinName = before;
    EXPECT_EQ(ErrorOf([] { Call(1, {}); }), "failing built-in");
    EXPECT_EQ(g_currentBuiltinName, before);
    g_currentBuiltinName = nullptr;
}

TEST_F(BuiltinCall, CallByIndexRefusesAnIndexOutsideTheTable)
{
    RegisterBuiltinFunction("only", ReturnOne, 0, 0);
    for (int index : {-1, 1, 100000})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(ErrorOf([index] { Call(index, {}); }),
                  "attempting to call invalid function with script index " + std::to_string(index));
        SuppressedErrorScope quiet;
        const RValue result = Call(index, {});
        EXPECT_EQ(GetValueKind(&result), kKindUndefined);
    }
}

// ---- Method values ---------------------------------------------------------------------------

namespace
{

VKObjectBase* g_compiledSelf = nullptr;
int g_compiledArgc = -1;
RValue** g_compiledArgs = nullptr;

RValue* Compiled(VKObjectBase* self, VKObjectBase*, RValue* result, int argc, RValue** args)
{
    g_compiledSelf = self;
    g_compiledArgc = argc;
    g_compiledArgs = args;
    result->real = 7.0;
    result->kind = kKindReal;
    return result;
}

// The "method" built-in as the test needs it: makes a method running the built-in whose index is
// the second argument.
// A script id gives a method running Record.
CScriptRef* g_made = nullptr;
double g_madeFor = -1.0;
void MakeMethod(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    ASSERT_EQ(argc, 2);
    EXPECT_EQ(GetValueKind(&args[0]), kKindUndefined);
    g_madeFor = args[1].real;
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = Record;
    int count = 0;
    GetBuiltinRecord(static_cast<int>(args[1].real), &record, &function, &count);
    g_made->nativeFunction = function;
    *result = MethodValue(g_made);
}

}  // namespace

TEST_F(MethodCall, CompiledMethodRunsWithItsBoundSelfOrTheCallersSelf)
{
    VKObjectBase caller;
    VKObjectBase bound;
    CScriptRef method;
    method.compiledFunction = Compiled;
    const RValue value = MethodValue(&method);

    RValue arg = Real(1.0);
    RValue* args[] = {&arg};
    RValue result = Real(0.0);
    CallMethodValue(&caller, nullptr, &result, 1, &value, args);
    EXPECT_EQ(g_compiledSelf, &caller);
    EXPECT_EQ(g_compiledArgc, 1);
    EXPECT_EQ(g_compiledArgs, args);  // the caller's pointers, passed straight through
    EXPECT_EQ(result.real, 7.0);

    method.boundSelf = Object(&bound);
    CallMethodValue(&caller, nullptr, &result, 1, &value, args);
    EXPECT_EQ(g_compiledSelf, &bound);
}

TEST_F(MethodCall, OtherMethodsRunOnCountedCopiesOfTheArguments)
{
    VKObjectBase caller;
    VKObjectBase bound;
    CScriptRef method;
    method.nativeFunction = Record;
    method.boundSelf = Object(&bound);
    const RValue value = MethodValue(&method);
    g_seen = {};

    ScopedString text("argument");
    RValue* args[] = {text.get()};
    RValue result{};
    SetUndefined(&result);
    CallMethodValue(&caller, nullptr, &result, 1, &value, args);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.self, &bound);
    EXPECT_EQ(g_seen.firstStringCount, 2);  // the copy holds its own reference
    EXPECT_NE(g_seen.args, text.get());
    EXPECT_EQ(text.holder()->refCount, 1);  // and releases it afterwards
    EXPECT_EQ(result.real, 42.0);
}

TEST_F(MethodCall, FunctionIdsHeldAsNumbersBecomeMethodsThroughTheMethodBuiltin)
{
    RegisterBuiltinFunction("record", Record, -1, 0);
    RegisterBuiltinFunction("method", MakeMethod, 2, 0);
    SetScriptLookupHooks(FindScript, ScriptExists);
    VKObjectBase caller;
    CScriptRef made;
    g_made = &made;
    for (const RValue& id : {Real(0.0), Int32(0), Int64(0), Bool(false), Real(100004.0)})
    {
        SCOPED_TRACE(GetValueTypeName(&id));
        g_seen = {};
        g_made->compiledFunction = nullptr;
        g_made->nativeFunction = nullptr;
        g_madeFor = -1.0;
        RValue arg = Real(9.0);
        RValue* args[] = {&arg};
        RValue result{};
        SetUndefined(&result);
        CallMethodValue(&caller, nullptr, &result, 1, &id, args);
        EXPECT_EQ(g_madeFor, ValueToReal(&id));
        EXPECT_EQ(g_seen.calls, 1);
        EXPECT_EQ(g_seen.reals, std::vector<double>{9.0});
        EXPECT_EQ(result.real, 42.0);
    }
    g_made = nullptr;
}

TEST_F(MethodCall, MadeMethodsRunTheirFunctionWithTheBoundSelf)
{
    VKObjectBase caller;
    VKObjectBase bound;
    RValue unbound{};
    MakeMethodValue(&unbound, Compiled, nullptr);
    RValue boundValue{};
    MakeMethodValue(&boundValue, Compiled, &bound);
    struct Case
    {
        const char* what;
        const RValue* method;
        VKObjectBase* self;
    };
    const Case cases[] = {{"unbound", &unbound, &caller}, {"bound", &boundValue, &bound}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(GetValueKind(c.method), kKindObject);
        EXPECT_EQ(c.method->obj->objectKind, kObjectKindMethod);
        g_compiledSelf = nullptr;
        RValue result{};
        SetUndefined(&result);
        CallMethodValue(&caller, nullptr, &result, 0, c.method, nullptr);
        EXPECT_EQ(g_compiledSelf, c.self);
        EXPECT_EQ(result.real, 7.0);
    }
    FreeObjectNow(unbound.obj, false);
    FreeObjectNow(boundValue.obj, false);
}

TEST_F(MethodCall, StaticStructsAreClassMethodWithACallableToString)
{
    RValue structValue{};
    VKObjectBase* plain = MakeStructValue(&structValue);
    EXPECT_EQ(structValue.obj, plain);
    EXPECT_EQ(plain->objectKind, kObjectKindStruct);

    VKObjectBase* statics = CreateStaticStruct();
    EXPECT_STREQ(statics->className, "[[Method]]");
    EXPECT_EQ(statics->prototype, nullptr);
    const RValue* toString = statics->FindPropertyByName("toString");
    ASSERT_NE(toString, nullptr);
    ASSERT_EQ(GetValueKind(toString), kKindObject);
    EXPECT_TRUE(toString->obj->IsMethod());
    EXPECT_EQ(toString->flags, 6);
    RValue text{};
    SetUndefined(&text);
    CallMethodValue(statics, nullptr, &text, 0, toString, nullptr);
    EXPECT_EQ(GetValueKind(&text), kKindString);
    FreeValue(&text);
    FreeObjectNow(toString->obj, false);
    FreeObjectNow(statics, false);
    FreeObjectNow(plain, false);
}

TEST_F(MethodCall, ValuesThatAreNoMethodAreRefused)
{
    RegisterBuiltinFunction("record", Record, -1, 0);
    SetScriptLookupHooks(FindScript, ScriptExists);
    VKObjectBase plainStruct;
    ScopedString text("record");
    struct Case
    {
        const char* what;
        RValue value;
        const char* error;
    };
    const Case cases[] = {
        {"number -1", Real(-1.0), "attempting to call invalid function with script index -1"},
        {"past the table", Int32(1), "attempting to call invalid function with script index 1"},
        {"script id without script", Real(100001.0),
         "attempting to call invalid function with script index 100001"},
        {"string", *text.get(), "argument is not a method, unable to call"},
        {"struct", Object(&plainStruct), "argument is not a method, unable to call"},
        {"null object", Object(nullptr), "argument is not a method, unable to call"},
        {"undefined", MakeValue(kKindUndefined), "argument is not a method, unable to call"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RValue result = Real(5.0);
        EXPECT_EQ(
            ErrorOf([&] { CallMethodValue(nullptr, nullptr, &result, 0, &c.value, nullptr); }),
            c.error);

        // With errors suppressed the call gives up and leaves the result as it was.
        g_errorPending = false;
        {
            SuppressedErrorScope quiet;
            CallMethodValue(nullptr, nullptr, &result, 0, &c.value, nullptr);
            EXPECT_TRUE(g_errorPending);
        }
        EXPECT_EQ(GetValueKind(&result), kKindReal);
        EXPECT_EQ(result.real, 5.0);
    }
}

}  // namespace builtin_test
