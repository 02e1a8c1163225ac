/*
 * Checks script built-ins for type names, the unhandled-exception handler, object construction,
 * instanceof and literals. The fixture rebuilds the built-in table with a stub "method" in front,
 * and methods made here run RecordConstruction, which stores its receiver and argument count in
 * globals for the tests to read. Call runs a built-in on an undefined result. ErrorOf catches the
 * text of a raised error, while under a SuppressedErrorScope the text is read through
 * PendingMessage.
 */
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/ScriptException.h"
#include "Files/Code/VM/VMBuiltins.h"
#include "Files/Code/VariableNames.h"
#include "Files/Script/Script_Main.h"
#include "Support/ScriptRuntimeBuiltins.h"
#include "VMOpsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace builtins_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Runs a built-in on a fresh undefined result.
RValue Call(BuiltinFunction function, std::vector<RValue> args, VKObjectBase* self = nullptr,
            VKObjectBase* other = nullptr)
{
    RValue result{};
    SetUndefined(&result);
    // args is a copy owned by this function, so what the built-in does to its argument slots is
    // lost to the caller.
    function(&result, self, other, static_cast<int>(args.size()), args.data());
    return result;
}

// What the test constructor saw.
VKObjectBase* g_constructedSelf = nullptr;
// -1 tells "never called" apart from a construction with no arguments.
int g_constructorArgc = -1;
RValue* RecordConstruction(VKObjectBase* self, VKObjectBase*, RValue* result, int argc, RValue**)
{
    g_constructedSelf = self;
    g_constructorArgc = argc;
    return result;
}

// The "method" built-in of the tests: a method over the recording function for any id.
void MethodStub(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    MakeMethodValue(result, RecordConstruction, nullptr);
}

class ObjectBuiltins : public VMOpsTest
{
protected:
    void SetUp() override
    {
        VMOpsTest::SetUp();
        // The table must be empty before "method" is registered so that the stub gets index 0; the
        // runtime functions then follow from index 1.
        FreeBuiltinFunctions();
        RegisterBuiltinFunction("method", MethodStub, 2, 0);
        InitScriptRuntimeFunctions();
        SetUndefined(&g_unhandledExceptionHandler);
        g_constructedSelf = nullptr;
        g_constructorArgc = -1;
    }
    void TearDown() override
    {
        // Gives up the method a test may have installed. Setting the global to undefined
        // afterwards keeps it from referring to a released value in the next test.
        FreeValue(&g_unhandledExceptionHandler);
        SetUndefined(&g_unhandledExceptionHandler);
        FreeBuiltinFunctions();
        SetScriptLookupHooks(nullptr, nullptr);
        VMOpsTest::TearDown();
    }
};

RValue MethodOver(CompiledScriptFunction function, bool constructor)
{
    RValue v{};
    MakeMethodValue(&v, function, nullptr);
    if (constructor)
    {
        // Without this flag F_NewKFLObject refuses the method, so one recording function serves
        // for both the accepted and the refused case.
        v.obj->flags |= kObjectFlagConstructor;
    }
    return v;
}

}  // namespace

TEST_F(ObjectBuiltins, RegisteredInTheirOrder)
{
    // "method" came first in this table.
    for (size_t i = 0; i < std::size(kScriptRuntimeBuiltinNames); ++i)
    {
        EXPECT_EQ(FindBuiltinIndex(kScriptRuntimeBuiltinNames[i]), int(i) + 1)
            << kScriptRuntimeBuiltinNames[i];
    }
}

TEST_F(ObjectBuiltins, TypeOfNamesEveryKind)
{
    RValue method = MethodOver(RecordConstruction, false);
    RValue array = Array(CreateArrayObject());
    ScopedString text("x");
    struct Case
    {
        const char* name;
        RValue value;
        const char* expected;
    };
    // Undefined and unset share one name, as the three numeric kinds do. Null is "object" both as
    // its own kind and as an object value with a null pointer, while arrays and pointers both get
    // "[[unknown]]".
    const Case cases[] = {
        {"real", Real(1), "number"},
        {"int64", Int64(1), "number"},
        {"int32", Int32(1), "number"},
        {"string", *text.get(), "string"},
        {"undefined", MakeValue(kKindUndefined), "undefined"},
        {"unset", MakeValue(kKindUnset), "undefined"},
        {"method", method, "function"},
        {"null object", Object(nullptr), "object"},
        {"null", MakeValue(kKindNull), "object"},
        {"bool", Bool(true), "boolean"},
        {"array", array, "[[unknown]]"},
        {"pointer", Pointer(nullptr), "[[unknown]]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RValue result = Call(F_TypeOf, {c.value});
        EXPECT_EQ(std::string(GetValueString(&result)), c.expected);
        // The result is a string value made for this row, so it is released before the next one.
        FreeValue(&result);
    }
    FreeValue(&array);
}

TEST_F(ObjectBuiltins, TheUnhandledHandlerReturnsThePreviousOne)
{
    RValue first = Call(F_ExceptionUnhandledHandler, {MethodOver(RecordConstruction, false)});
    EXPECT_EQ(GetValueKind(&first), kKindUndefined);
    ASSERT_TRUE(JS_IsCallable(&g_unhandledExceptionHandler));
    // The raw pointer is kept because the next call clears the global; it is then compared with
    // the previous handler which that call returns.
    VKObjectBase* set = g_unhandledExceptionHandler.obj;

    RValue second = Call(F_ExceptionUnhandledHandler, {MakeValue(kKindUndefined)});
    EXPECT_EQ(second.obj, set);
    EXPECT_EQ(GetValueKind(&g_unhandledExceptionHandler), kKindUndefined);

    // A function id is made into a method value.
    RValue third = Call(F_ExceptionUnhandledHandler, {Real(0)});
    EXPECT_EQ(GetValueKind(&third), kKindUndefined);
    // Id 0 is valid because the fixture registered the "method" stub first.
    EXPECT_TRUE(JS_IsCallable(&g_unhandledExceptionHandler));

    // Valid ids run from 0 to count - 1, so count itself is the first one refused. The stub would
    // accept any id, so the error has to come from a check of the id.
    const int count = GetBuiltinFunctionCount();
    EXPECT_EQ(ErrorOf([&] { Call(F_ExceptionUnhandledHandler, {Real(count)}); }),
              "attempting to call invalid function with script index " + std::to_string(count));
    EXPECT_EQ(ErrorOf([&] { Call(F_ExceptionUnhandledHandler, {Real(100003)}); }),
              "attempting to call invalid function with script index 100003");
    EXPECT_EQ(ErrorOf([&] { Call(F_ExceptionUnhandledHandler, {Int32(-1)}); }),
              "attempting to call invalid function with script index -1");
    ScopedString text("not callable");
    EXPECT_EQ(ErrorOf([&] { Call(F_ExceptionUnhandledHandler, {*text.get()}); }),
              "argument needs to be callable");
    // The refusal must not leave an extra reference on the string.
    EXPECT_EQ(text.holder()->refCount, 1);
}

TEST_F(ObjectBuiltins, NewKFLObjectConstructsThroughAConstructorMethod)
{
    RValue constructor = MethodOver(RecordConstruction, true);
    // The first argument is the constructor itself and is not passed on, so the two numbers after
    // it give an argument count of 2.
    RValue result = Call(F_NewKFLObject, {constructor, Real(1), Real(2)});
    ASSERT_EQ(GetValueKind(&result), kKindObject);
    VKObjectBase* made = result.obj;
    EXPECT_STREQ(made->className, "Object");
    EXPECT_EQ(g_constructedSelf, made);
    EXPECT_EQ(g_constructorArgc, 2);

    RValue plain = MethodOver(RecordConstruction, false);
    EXPECT_EQ(ErrorOf([&] { Call(F_NewKFLObject, {plain}); }),
              "target function for 'new' must be a constructor");
    EXPECT_EQ(ErrorOf([&] { Call(F_NewKFLObject, {Real(5)}); }),
              "Trying to construct something that isn't a function");

    // From here to the end of the test an error is recorded and not raised, so ErrorOf would have
    // nothing to catch.
    SuppressedErrorScope quiet;
    Call(F_NewKFLObject, {MakeValue(kKindUnset)});
    EXPECT_EQ(PendingMessage(), "Trying to find a constructor which does not exist");
}

TEST_F(ObjectBuiltins, NewAndInstanceOfRefuseWhatTheyCannotUse)
{
    RValue plain = MethodOver(RecordConstruction, false);
    // An object that cannot be called, which gets past the check for being an object and reaches
    // the later refusals.
    VKObjectBase* structure = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    EXPECT_EQ(ErrorOf([&] { Call(F_New, {plain}); }),
              "Trying to construct something that does not have a constructor");
    EXPECT_EQ(ErrorOf([&] { Call(F_New, {Object(structure)}); }),
              "Trying to construct something that isn't a function");
    EXPECT_EQ(ErrorOf([&] { Call(F_New, {Real(1)}); }),
              "Trying to construct something which isn't an object");

    // Both operands are unusable in this call, and the text about the left one wins.
    EXPECT_EQ(ErrorOf([&] {
                  Call(F_InstanceOf, {Real(1), Object(structure)});
              }),
              "Trying to look for instances of something which isn't an object");
    EXPECT_EQ(ErrorOf([&] {
                  Call(F_InstanceOf, {Object(structure), Object(structure)});
              }),
              "Trying to find instances of something which isn't a function (2)");
    EXPECT_EQ(ErrorOf([&] {
                  Call(F_InstanceOf, {plain, Object(structure)});
              }),
              "Trying to find instances of something which isn't a function (1)");
    // A null object on the left gives false without an error, even though the right side is not a
    // function. The bool keeps its value in real, hence the comparison with 0.0.
    RValue none = Call(F_InstanceOf, {Object(nullptr), Object(structure)});
    EXPECT_EQ(GetValueKind(&none), kKindBool);
    EXPECT_EQ(none.real, 0.0);

    SuppressedErrorScope quiet;
    Call(F_InstanceOf, {plain, MakeValue(kKindUnset)});
    EXPECT_EQ(PendingMessage(), "lhs of instanceof does not exist");
    // An earlier text was already recorded in this scope, and the one from this call must be the
    // one seen.
    Call(F_InstanceOf, {MakeValue(kKindUnset), Real(1)});
    EXPECT_EQ(PendingMessage(), "rhs of instanceof does not exist");
}

TEST_F(ObjectBuiltins, LiteralsAndSmallObjects)
{
    ScopedString text("b");
    RValue array = Call(F_NewKFLArray, {Real(1), *text.get(), Bool(true)});
    ASSERT_EQ(GetValueKind(&array), kKindArray);
    ASSERT_EQ(array.arr->Length(), 3);
    EXPECT_EQ(array.arr->ElementAt(0)->real, 1.0);
    EXPECT_STREQ(GetValueString(array.arr->ElementAt(1)), "b");
    EXPECT_EQ(GetValueKind(array.arr->ElementAt(2)), kKindBool);
    // One count belongs to text and one to the array element, so the array holds a reference of
    // its own.
    EXPECT_EQ(text.holder()->refCount, 2);
    FreeValue(&array);

    ScopedString name("hp");
    // The arguments are a name followed by its value. The name becomes a property that is found
    // again through its variable id.
    RValue object = Call(F_NewObject, {*name.get(), Real(10)});
    ASSERT_EQ(GetValueKind(&object), kKindObject);
    RValue* hp = object.obj->FindProperty(FindOrAddVariableId("hp"));
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->real, 10.0);
    EXPECT_EQ(hp->flags, 7);

    RValue null = Call(F_Null, {});
    EXPECT_EQ(GetValueKind(&null), kKindNull);
    RValue nullObject = Call(F_NullObject, {});
    EXPECT_EQ(GetValueKind(&nullObject), kKindObject);
    // Unlike F_Null, this keeps the object kind and only the pointer is null.
    EXPECT_EQ(nullObject.obj, nullptr);
    VKObjectBase* self = object.obj;
    EXPECT_EQ(Call(F_This, {}, self).obj, self);
    EXPECT_EQ(Call(F_Other, {}, nullptr, self).obj, self);

    // delete frees the argument itself.
    std::vector<RValue> args(1);
    // The arguments are built by hand because Call works on a copy, which would hide the change to
    // the slot.
    MakeStringValue(&args[0], "gone");
    RValue result{};
    SetUndefined(&result);
    F_Delete(&result, nullptr, nullptr, 1, args.data());
    EXPECT_EQ(GetValueKind(&args[0]), kKindUndefined);

    // The number is turned into the error text without decimals, so 3 is raised as "3".
    EXPECT_EQ(ErrorOf([&] { Call(F_Fail, {Real(3)}); }), "3");
}

}  // namespace builtins_test
