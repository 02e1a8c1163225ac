// Method values of functions: the method built-in over built-in, script and code ids; methods of
// compiled scripts with their statics and constructor flag; globals named like functions.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CScript.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Function/Function_Math.h"
#include "Files/Script/Script_Main.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace method_functions_test
{

using namespace runner;

namespace
{

// Shared log of the recording functions below: one entry per call, in call order. SetUp empties
// it, and the looping tests empty it again per case, so a size of 1 proves that exactly one
// function ran.
std::vector<std::string> g_calls;

// The braces set the payload to zero and the kind to real; the number is then written into the
// payload.
RValue Number(double value)
{
    RValue v{{0}, 0, kKindReal};
    v.real = value;
    return v;
}

// A built-in that records its self and doubles its argument.
void Twice(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    // The self pointer is logged as a word, so a test can tell a call without a self from one that
    // had an object.
    g_calls.push_back(std::string("twice ") + (self != nullptr ? "bound" : "unbound"));
    *result = Number(argc > 0 ? args[0].real * 2 : -1);
}

// Has the signature of a compiled script: the answer goes into the caller's result slot, and a
// reference to that same slot is returned.
RValue& Walk(VKObjectBase*, VKObjectBase*, RValue& result, int argc, RValue**)
{
    // The argument count is part of the entry, so a call with one argument logs "walk 1".
    g_calls.push_back("walk " + std::to_string(argc));
    result = Number(3);
    return result;
}

// The tests use this function for its address, which leads MakeMethodValue to the constructor
// script; it leaves the result slot as it finds it.
RValue& MakePoint(VKObjectBase*, VKObjectBase*, RValue& result, int, RValue**)
{
    g_calls.push_back("point");
    return result;
}

// Each id is 100000 plus the position of its row in g_rows, so the two arrays must keep the same
// order.
NameIdSlot g_slots[3] = {{"a", 100000}, {"b", 100001}, {"c", 100002}};
// The position of a row is its code index. Rows 0 and 1 share the function Walk, but only codes 0
// and 2 get a script record in SetUp.
GameFunctionRow g_rows[3] = {
    {"kfl_Script_walk", AsGameFunction(&Walk), &g_slots[0]},
    {"kfl_Object_obj_Create_0", AsGameFunction(&Walk), &g_slots[1]},
    {"kfl_Script_Point", AsGameFunction(&MakePoint), &g_slots[2]},
};

// Changes only the pointer type, to pass a function's address to MakeMethodValue. Calling through
// the cast type is not valid C++; the pointer has to be cast back to its real signature first.
CompiledScriptFunction Compiled(GameScriptFunction f)
{
    return reinterpret_cast<CompiledScriptFunction>(AsGameFunction(f));
}

// Scripts "walk" (code 0) and "Point" (code 2, a constructor); the built-ins "method" and
// "twice"; a global object and a variable registry.
class MethodValues : public testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        FreeBuiltinFunctions();
        // Only "method" and "twice" stay registered, so that the code indices of the scripts
        // lie past the built-ins.
        InitMathFunctions();
        // The function pointer of "method" is fetched while the maths built-ins are registered,
        // because the next FreeBuiltinFunctions drops the record it is found through. The function
        // itself stays valid.
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction method = nullptr;
        int argc = 0;
        GetBuiltinRecord(FindBuiltinIndex("method"), &record, &method, &argc);
        FreeBuiltinFunctions();
        RegisterBuiltinFunction("method", method, 2, 0);
        // With these two registered, ids 0 and 1 mean built-ins and 2 is the first id past them. A
        // third built-in here would take id 2 away from the code index of "kfl_Script_Point".
        RegisterBuiltinFunction("twice", Twice, 1, 0);
        twiceIndex_ = FindBuiltinIndex("twice");
        InitVariableRegistry(0, 8, 0);
        // The previous global object is kept so that TearDown can put it back for other tests in
        // the same process.
        savedGlobal_ = g_globalObject;
        g_globalObject = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
        // Rooted because the collector must treat the object as live for the whole test; TearDown
        // removes the root again.
        AddGCRoot(g_globalObject);
        table_.codeCount = 3;
        table_.rows = g_rows;
        Code_SetGameFunctionTable(&table_);
        Script_Init();
        // The position in this list gives the script id: "walk" is 100000 and "kfl_Script_Point"
        // is 100001. In 0x80000002 the top bit marks a constructor and the rest is code index 2.
        Script_Load({ScriptRecord{"walk", 0}, ScriptRecord{"kfl_Script_Point", 0x80000002u}});
        // A fatal failure here makes the test framework skip the test body, while TearDown still
        // runs.
        ASSERT_TRUE(Script_Prepare({}));
    }
    void TearDown() override
    {
        Script_Free();
        SetScriptLookupHooks(nullptr, nullptr);
        Code_SetGameFunctionTable(nullptr);
        // The root must go while g_globalObject still points to the fixture's object; after the
        // next line the pointer names the saved one.
        RemoveGCRoot(g_globalObject);
        g_globalObject = savedGlobal_;
        FreeVariableRegistry();
        FreeBuiltinFunctions();
        // The error flags are process-wide, so they are reset to keep an error in one test from
        // reaching the next.
        g_errorSuppressed = false;
        g_errorPending = false;
    }

    // method(target, id) as a built-in call.
    RValue Method(RValue target, int id)
    {
        // The target is argument 0 and the id argument 1, passed as a real like any number in a
        // script.
        RValue args[2] = {target, Number(id)};
        RValue result{};
        // Starting from undefined makes a call that writes nothing visible: the caller gets
        // undefined back.
        SetUndefined(&result);
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction method = nullptr;
        int argc = 0;
        GetBuiltinRecord(FindBuiltinIndex("method"), &record, &method, &argc);
        method(&result, nullptr, nullptr, 2, args);
        return result;
    }

    // Gives null for anything but a method object. The kind and the null pointer are tested before
    // objectKind is read, and the cast is valid only once all three conditions hold.
    static CScriptRef* AsMethod(const RValue& value)
    {
        return GetValueKind(&value) == kKindObject && value.obj != nullptr &&
                       value.obj->objectKind == kObjectKindMethod
                   ? static_cast<CScriptRef*>(value.obj)
                   : nullptr;
    }

    GameFunctionTable table_{};
    int twiceIndex_ = -1;
    VKObjectBase* savedGlobal_ = nullptr;
};

}  // namespace

TEST_F(MethodValues, AFunctionIdCalledAsAValueRunsItsFunction)
{
    struct Case
    {
        const char* what;
        int id;
        const char* call;
        double result;
    };
    const Case cases[] = {
        {"a built-in", twiceIndex_, "twice unbound", 8},
        {"a script id", 100000, "walk 1", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        RValue four = Number(4);
        // Arguments go in as pointers to values, yet Twice reads args[0] as a value. Its result of
        // 8 from 4 shows that the call hands a built-in its arguments in the form it expects.
        RValue* args[1] = {&four};
        const RValue function = Number(c.id);
        RValue result{};
        SetUndefined(&result);
        CallMethodValue(nullptr, nullptr, &result, 1, &function, args);
        // Fatal on purpose: with an empty log the next line would read past its end.
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0], c.call);
        EXPECT_EQ(result.real, c.result);
    }
}

TEST_F(MethodValues, TheMethodBuiltinNamesBuiltinsScriptsAndCodeIndices)
{
    VKObjectBase* target = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    RValue bound{};
    bound.obj = target;
    bound.kind = kKindObject;
    RValue undefined{};
    SetUndefined(&undefined);

    // A built-in becomes a function object of its own, never bound.
    CScriptRef* builtin = AsMethod(Method(bound, twiceIndex_));
    ASSERT_NE(builtin, nullptr);
    EXPECT_EQ(builtin->nativeFunction, &Twice);
    // The call passed a struct as target, so an unset self shows that the target is ignored for a
    // built-in.
    EXPECT_EQ(GetValueKind(&builtin->boundSelf), kKindUnset);

    struct Case
    {
        const char* what;
        int id;
        const char* script;
    };
    // From 100000 on the script index; below it (past the built-ins) a script's code index.
    const Case cases[] = {{"script id", 100000, "walk"}, {"code index", 2, "kfl_Script_Point"}};
    // Id 100000 is script index 0, "walk". Id 2 is past the two built-ins, so it is taken as code
    // index 2, which belongs to "kfl_Script_Point".
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CScriptRef* method = AsMethod(Method(undefined, c.id));
        ASSERT_NE(method, nullptr);
        ASSERT_NE(method->script, nullptr);
        EXPECT_STREQ(method->script->name, c.script);
        EXPECT_NE(method->compiledFunction, nullptr);
        EXPECT_EQ(GetValueKind(&method->boundSelf), kKindUnset) << "an undefined target binds none";
    }

    // Ids that name nothing leave the result as it was.
    for (int id : {-1, 99999, 100002, 5000})
    {
        // The ids cover a negative one, the last below the script range, the first past the two
        // loaded scripts, and one past the built-ins that is no script's code index. 100002 finds
        // nothing although the code table has a row 2.
        SCOPED_TRACE(id);
        const RValue result = Method(undefined, id);
        EXPECT_EQ(GetValueKind(&result), kKindUndefined);
    }
}

TEST_F(MethodValues, AConstructorScriptsMethodsConstructWithItsStatics)
{
    // 100001 is the second loaded script, the constructor. The pointer is kept because the checks
    // below compare identity, not content.
    VKObjectBase* statics = GetScriptStatics(100001);
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(GetScriptStatics(100001), statics) << "made once";
    EXPECT_STREQ(statics->className, "kfl_Script_Point");

    RValue made{};
    // Finds the script from the function's address alone, with no self to bind.
    MakeMethodValue(&made, Compiled(&MakePoint), nullptr);
    CScriptRef* point = AsMethod(made);
    ASSERT_NE(point, nullptr);
    EXPECT_NE(point->flags & kObjectFlagConstructor, 0u);
    EXPECT_EQ(point->constructPrototype, statics);

    RValue undefined{};
    SetUndefined(&undefined);
    // The same script reached by id must carry the same flag and the same statics object as the
    // one reached by address.
    RValue fromId = Method(undefined, 100001);
    ASSERT_NE(AsMethod(fromId), nullptr);
    EXPECT_NE(AsMethod(fromId)->flags & kObjectFlagConstructor, 0u);
    EXPECT_EQ(AsMethod(fromId)->constructPrototype, statics);

    // The counter-case: a plain script's method has neither the constructor flag nor a prototype.
    RValue walk{};
    MakeMethodValue(&walk, Compiled(&Walk), nullptr);
    ASSERT_NE(AsMethod(walk), nullptr);
    EXPECT_EQ(AsMethod(walk)->flags & kObjectFlagConstructor, 0u);
    EXPECT_EQ(AsMethod(walk)->constructPrototype, nullptr);
}

TEST_F(MethodValues, ScriptStaticsByIdFallBackToTheCodeEntry)
{
    // Ids below 100000 are not script ids here, even 0, which is a valid code index.
    EXPECT_EQ(GetScriptStatics(0), nullptr);
    EXPECT_EQ(GetScriptStatics(99999), nullptr);
    EXPECT_EQ(GetScriptStatics(100007), nullptr) << "no script and no code entry";
    // Creating the entry is enough for id 100005 to find it, so the local has to live until the
    // comparisons are done.
    CCode entry(5, 0);  // no script has code index 5
    VKObjectBase* statics = GetScriptStatics(100005);
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(statics, entry.GetStatics());
    EXPECT_NE(GetScriptStatics(100000), statics);
}

TEST_F(MethodValues, AnUnsetGlobalNamedLikeAFunctionReadsAsItsMethod)
{
    struct Case
    {
        const char* name;
        const char* call;
    };
    const Case cases[] = {{"twice", "twice unbound"}, {"walk", "walk 1"}};
    for (const Case& c : cases)
    {
        // Both ways of reading a global are tried, since each must fall back to the function of
        // that name.
        for (bool scoped : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (scoped ? " scoped" : " plain"));
            g_calls.clear();
            // This only gives the name an id; no value is set, so the read below meets an unset
            // global.
            const int32_t id = FindOrAddVariableId(c.name);
            RValue value{};
            value.kind = kKindUnset;
            const bool read = scoped ? GetScopedVariable(id, kNoArrayIndex, &value)
                                     : GetGlobalVariable(id, kNoArrayIndex, &value, false);
            ASSERT_TRUE(read);
            ASSERT_NE(AsMethod(value), nullptr);
            RValue four = Number(4);
            RValue* args[1] = {&four};
            RValue result{};
            SetUndefined(&result);
            // The value that was read is called, which proves that it leads to the right function
            // and not merely to some method object.
            CallMethodValue(nullptr, nullptr, &result, 1, &value, args);
            ASSERT_EQ(g_calls.size(), 1u);
            EXPECT_EQ(g_calls[0], c.call);
        }
    }

    // A global that is set keeps its value, and a name that is no function stays unset.
    const int32_t set = FindOrAddVariableId("walk");
    // The kind tells the two outcomes apart: the stored 7 reads back as a real, a function
    // fallback would read as an object.
    const RValue seven = Number(7);
    SetGlobalVariable(set, kNoArrayIndex, &seven);
    RValue value{};
    EXPECT_TRUE(GetGlobalVariable(set, kNoArrayIndex, &value, false));
    EXPECT_EQ(GetValueKind(&value), kKindReal);
    RValue none{};
    EXPECT_FALSE(GetScopedVariable(FindOrAddVariableId("no_such_function"), kNoArrayIndex, &none));
}

}  // namespace method_functions_test
