/*
 * Runs the built-ins that test, name and convert values, and those for method values and weak
 * references, calling each by its registered name and checking the result's kind, its payload or
 * the message raised. The fixture registers the maths group before each test and frees the
 * results, strings and arrays it made afterwards. Structs are different: a test creates them
 * through NewStruct and must release them itself with FreeObjectNow, after the last call that
 * reads them. The weak reference test depends on the moment of that release, since freeing the
 * target is what turns a live reference into a dead one.
 */
#include "MathTestSupport.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/CWeakRef.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/VKObjectBase.h"

#include <cmath>
#include <limits>
#include <string>

namespace math_values_test
{

using namespace mathtest;
using runner::GetValueKind;
using runner::VKObjectBase;

namespace
{

// Builds a value from a bare kind and payload. The zero default is enough where a type test is
// expected to look at the kind alone.
RValue Kinded(uint32_t kind, int64_t payload = 0)
{
    return runner::test::MakeValue(kind, payload);
}

RValue ObjectValue(VKObjectBase* object)
{
    return runner::test::Object(object);
}

// A struct of the given class, freed by the test.
VKObjectBase* NewStruct(const char* className)
{
    // The value is only a way to reach the object. It is dropped without FreeValue, so the caller
    // is left holding the object and must pass it to FreeObjectNow.
    RValue v{};
    VKObjectBase* object = runner::MakeStructValue(&v);
    object->className = className;
    return object;
}

// Gives method values a native function to point at. It returns the result slot untouched, so a
// method made from it has no effect of its own.
RValue* Unused(VKObjectBase*, VKObjectBase*, RValue* result, int, RValue**)
{
    return result;
}

}  // namespace

TEST_F(MathBuiltins, TypeTestsReadTheWholeOrTheLowKindWord)
{
    VKObjectBase* plain = NewStruct("Object");
    RValue method{};
    runner::MakeMethodValue(&method, Unused, nullptr);
    // A real with an extra mark bit in its kind word. is_real compares the whole word and answers
    // 0, while is_numeric ignores the mark and answers 1.
    RValue marked = N(3);
    marked.kind |= runner::kKindMarkMap;

    struct Case
    {
        const char* name;
        RValue value;
        double expected;
    };
    // Most tests appear with a value that passes and a near miss that must not: an int64 is
    // numeric but not real, the number 1 is not a bool, and an object value holding a null pointer
    // is not a struct although its kind is object. A method passes is_struct too, but a plain
    // struct does not pass is_method.
    const Case cases[] = {
        {"is_real", N(1), 1},
        {"is_real", marked, 0},
        {"is_numeric", marked, 1},
        {"is_real", Int64(1), 0},
        {"is_numeric", Int64(1), 1},
        {"is_numeric", runner::test::Int32(1), 1},
        {"is_numeric", runner::test::Bool(false), 1},
        {"is_numeric", Str("1"), 0},
        {"is_string", Str(""), 1},
        {"is_array", List({}), 1},
        {"is_ptr", Kinded(runner::kKindPtr), 1},
        {"is_vec3", Kinded(runner::kKindVec3), 1},
        {"is_vec4", Kinded(runner::kKindVec4), 1},
        {"is_undefined", Undefined(), 1},
        {"is_int32", runner::test::Int32(0), 1},
        {"is_int64", Int64(0), 1},
        {"is_bool", runner::test::Bool(true), 1},
        {"is_bool", N(1), 0},
        {"is_struct", ObjectValue(plain), 1},
        {"is_struct", method, 1},
        {"is_struct", ObjectValue(nullptr), 0},
        {"is_method", method, 1},
        {"is_method", ObjectValue(plain), 0},
        {"is_matrix", Kinded(runner::kKindVec44), 1},
        {"is_nan", N(std::nan("")), 1},
        {"is_nan", N(1), 0},
        {"is_infinity", N(-std::numeric_limits<double>::infinity()), 1},
        {"is_infinity", N(1e308), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Real also requires the answer to be of kind real, so a type test that began to answer a
        // bool would fail here even with the right truth value.
        EXPECT_EQ(Real(c.name, {c.value}), c.expected) << runner::GetValueTypeName(&c.value);
    }

    // is_matrix accepts an array as well as the matrix kind. Sixteen slots that were grown but
    // never assigned already count; one bool among them, or a length of 1, does not. The local
    // value and the fixture's copy point at the same array, so growing it here needs no extra
    // release.
    RValue sixteen = List({});
    sixteen.arr->Grow(16);
    EXPECT_EQ(Real("is_matrix", {sixteen}), 1);
    *sixteen.arr->ElementAt(5) = runner::test::Bool(true);
    EXPECT_EQ(Real("is_matrix", {sixteen}), 0) << "a bool element";
    EXPECT_EQ(Real("is_matrix", {List({N(1)})}), 0);
    runner::FreeObjectNow(plain, false);
}

TEST_F(MathBuiltins, TypeofNamesTheKind)
{
    VKObjectBase* plain = NewStruct("Object");
    RValue method{};
    runner::MakeMethodValue(&method, Unused, nullptr);
    EXPECT_EQ(Text("typeof", {N(1)}), "number");
    EXPECT_EQ(Text("typeof", {Str("a")}), "string");
    EXPECT_EQ(Text("typeof", {List({})}), "array");
    EXPECT_EQ(Text("typeof", {Int64(1)}), "int64");
    EXPECT_EQ(Text("typeof", {runner::test::Bool(true)}), "bool");
    EXPECT_EQ(Text("typeof", {Undefined()}), "undefined");
    EXPECT_EQ(Text("typeof", {ObjectValue(plain)}), "struct");
    EXPECT_EQ(Text("typeof", {method}), "method");
    // Starts as a well-formed undefined value and then has its kind overwritten. Undefined has a
    // name, but unset raises an error instead of giving text.
    RValue unset = Undefined();
    unset.kind = runner::kKindUnset;
    EXPECT_EQ(Error("typeof", {unset}), "typeof : argument is unset");
    runner::FreeObjectNow(plain, false);
}

TEST_F(MathBuiltins, InstanceofNamesTheClass)
{
    // The four names take different paths: "kfl_Script_Enemy" loses its prefix and gives "Enemy",
    // "___struct___12" gives "struct" without its number, "Vector" comes back whole, and a null
    // name gives "<unknown>".
    VKObjectBase* constructed = NewStruct("kfl_Script_Enemy");
    VKObjectBase* literal = NewStruct("___struct___12");
    VKObjectBase* named = NewStruct("Vector");
    VKObjectBase* nameless = NewStruct(nullptr);
    RValue method{};
    runner::MakeMethodValue(&method, Unused, nullptr);
    auto* weak = new runner::CWeakRef();

    EXPECT_EQ(Text("instanceof", {ObjectValue(constructed)}), "Enemy");
    EXPECT_EQ(Text("instanceof", {ObjectValue(literal)}), "struct");
    EXPECT_EQ(Text("instanceof", {ObjectValue(named)}), "Vector");
    EXPECT_EQ(Text("instanceof", {ObjectValue(nameless)}), "<unknown>");
    EXPECT_EQ(Text("instanceof", {method}), "function");
    EXPECT_EQ(Text("instanceof", {ObjectValue(weak)}), "weakref");
    EXPECT_EQ(Kind("instanceof", {N(1)}), runner::kKindUndefined);
    EXPECT_EQ(Kind("instanceof", {ObjectValue(nullptr)}), runner::kKindUndefined);
    EXPECT_EQ(Error("instanceof", {N(1), N(2)}), "too many arguments to instanceof");
    EXPECT_EQ(Error("instanceof", {}), "too many arguments to instanceof");
    for (VKObjectBase* object : {constructed, literal, named, nameless})
    {
        runner::FreeObjectNow(object, false);
    }
    // Freed apart from the others because a braced list with two different pointer types could not
    // be deduced in the loop above.
    runner::FreeObjectNow(weak, false);
}

TEST_F(MathBuiltins, ConversionsGiveTheirKinds)
{
    // A bool result carries its truth value in the real member, as 1 or 0, so that is the member
    // to compare.
    const Outcome b = Call("bool", {N(0.7)});
    EXPECT_EQ(GetValueKind(&b.value), runner::kKindBool);
    EXPECT_EQ(b.value.real, 1);
    // The fraction is cut towards zero: -7.9 becomes -7, where rounding down would give -8.
    const Outcome i = Call("int64", {N(-7.9)});
    EXPECT_EQ(GetValueKind(&i.value), runner::kKindInt64);
    EXPECT_EQ(i.value.i64, -7);
    const Outcome p = Call("ptr", {Int64(0x1234)});
    EXPECT_EQ(GetValueKind(&p.value), runner::kKindPtr);
    EXPECT_EQ(p.value.i64, 0x1234);
    EXPECT_NE(Error("int64", {Str("x1")}), "") << "the conversion refuses text that is no number";
    EXPECT_EQ(Kind("vkAsm", {Str("mov eax, 1")}), runner::kKindUndefined);
}

TEST_F(MathBuiltins, MethodOfABuiltinIsAnUnboundFunctionObject)
{
    const int normalised = runner::FindBuiltinIndex("dot_product_normalised");
    const int normalized = runner::FindBuiltinIndex("dot_product_normalized");
    VKObjectBase* target = NewStruct("Object");
    // The second argument is a built-in's index. The result is a new function object, and the
    // target passed as self is not stored in it, as the unset boundSelf shows.
    const Outcome made = Call("method", {ObjectValue(target), N(normalised)});
    // Must stop the test on failure, because the cast below reads the result as an object.
    ASSERT_EQ(GetValueKind(&made.value), runner::kKindObject);
    const auto* function = static_cast<runner::CScriptRef*>(made.value.obj);
    EXPECT_EQ(function->objectKind, runner::kObjectKindMethod);
    EXPECT_EQ(GetValueKind(&function->boundSelf), runner::kKindUnset) << "never bound";
    // Both names share one function: the search from the last entry finds the later name.
    EXPECT_EQ(Real("method_get_index", {made.value}), normalized);
    EXPECT_EQ(Kind("method_get_self", {made.value}), runner::kKindUndefined);

    // Indices that lead to no function answer undefined without an error, since Kind also fails on
    // a raised message.
    EXPECT_EQ(Kind("method", {Undefined(), N(-1)}), runner::kKindUndefined);
    EXPECT_EQ(Kind("method", {Undefined(), N(0x1000000 + 5)}), runner::kKindUndefined);
    EXPECT_EQ(Kind("method", {Undefined(), N(100000 + 3)}), runner::kKindUndefined)
        << "no such script";
    EXPECT_EQ(Kind("method_get_index", {N(3)}), runner::kKindUndefined);
    EXPECT_EQ(Kind("method_get_self", {ObjectValue(target)}), runner::kKindUndefined);

    // A compiled function that no script runs has no index.
    RValue compiled{};
    runner::MakeMethodValue(&compiled, Unused, target);
    EXPECT_EQ(Real("method_get_index", {compiled}), -1);
    const Outcome self = Call("method_get_self", {compiled});
    ASSERT_EQ(GetValueKind(&self.value), runner::kKindObject);
    // A compiled method does keep its self, unlike the function object made from a built-in above.
    EXPECT_EQ(self.value.obj, target);
    // A method that runs no script gives no new method.
    EXPECT_EQ(Kind("method", {Undefined(), compiled}), runner::kKindUndefined);
    runner::FreeObjectNow(target, false);
}

TEST_F(MathBuiltins, MethodSelfIdsThatFindNothing)
{
    EXPECT_EQ(Error("method", {N(100123), N(0)}), "Unable to find instance for id 100123")
        << "the self is resolved first";
    EXPECT_EQ(Error("method", {N(-16), N(100000)}), "") << "-16 gives an unbound method";
    // Both arguments are bad here, and the message about the self wins, which pins the order in
    // which they are resolved.
    EXPECT_EQ(Error("method", {N(100123), N(100000)}), "Unable to find instance for id 100123");
}

TEST_F(MathBuiltins, WeakReferencesFollowTheirTarget)
{
    VKObjectBase* target = NewStruct("Object");
    const Outcome made = Call("weak_ref_create", {ObjectValue(target)});
    ASSERT_EQ(made.error, "");
    ASSERT_EQ(GetValueKind(&made.value), runner::kKindObject);
    const RValue ref = made.value;
    EXPECT_EQ(ref.obj->objectKind, runner::kObjectKindWeakRef);

    const Outcome alive = Call("weak_ref_alive", {ref});
    EXPECT_EQ(GetValueKind(&alive.value), runner::kKindBool);
    EXPECT_EQ(alive.value.real, 1);
    EXPECT_EQ(Kind("weak_ref_alive", {ObjectValue(target)}), runner::kKindUndefined)
        << "not a weak reference";

    // The second target is freed straight after its reference is made. The reference object lives
    // on and answers 0, giving the later cases a dead entry.
    VKObjectBase* other = NewStruct("Object");
    const RValue otherRef = Call("weak_ref_create", {ObjectValue(other)}).value;
    runner::FreeObjectNow(other, false);
    EXPECT_EQ(Call("weak_ref_alive", {otherRef}).value.real, 0);

    // Element 0 is dead, 1 is alive and 2 is no reference at all. The cases select runs of these
    // by start and length; start -1 with length 2 covers positions -1 and 0, which leaves element
    // 0 alone.
    const RValue refs = List({otherRef, ref, N(5)});
    struct Case
    {
        std::vector<RValue> args;
        int expected;  // 1 true, 0 false, -1 undefined
    };
    const Case cases[] = {
        {{refs}, -1},             // the number makes it undefined, although ref is alive
        {{refs, N(0), N(2)}, 1},  // otherRef dead, ref alive
        {{refs, N(0), N(1)}, 0},  // only the dead one
        {{refs, N(1), N(1)}, 1},
        {{refs, N(3)}, -1},        // a start at the end
        {{refs, N(-1), N(2)}, 0},  // a negative start shortens the run: only element 0
        {{refs, N(0), N(0)}, -1},  // nothing to look at
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        const Outcome out = Call("weak_ref_any_alive", cases[i].args);
        EXPECT_EQ(out.error, "");
        if (cases[i].expected < 0)
        {
            EXPECT_EQ(GetValueKind(&out.value), runner::kKindUndefined);
        }
        else
        {
            EXPECT_EQ(GetValueKind(&out.value), runner::kKindBool);
            EXPECT_EQ(out.value.real, cases[i].expected);
        }
    }

    struct Refusal
    {
        const char* name;
        std::vector<RValue> args;
        const char* error;
    };
    // An array that never received an element is refused with its own message, not treated as a
    // run with nothing alive.
    RValue noStore = List({});
    const Refusal refusals[] = {
        {"weak_ref_create", {}, "incorrect number of arguments to weak_ref_create"},
        {"weak_ref_create", {N(1)}, "invalid argument passed to weak_ref_create"},
        {"weak_ref_create", {ObjectValue(nullptr)}, "invalid argument passed to weak_ref_create"},
        {"weak_ref_alive", {ref, ref}, "incorrect number of arguments to weak_ref_alive"},
        {"weak_ref_any_alive", {}, "incorrect number of arguments to weak_ref_any_alive"},
        {"weak_ref_any_alive",
         {refs, N(0), N(1), N(2)},
         "incorrect number of arguments to weak_ref_any_alive"},
        {"weak_ref_any_alive", {N(1)}, "first argument to weak_ref_any_alive is not an array"},
        {"weak_ref_any_alive", {noStore}, "array passed to weak_ref_any_alive is invalid"},
    };
    for (const Refusal& r : refusals)
    {
        SCOPED_TRACE(r.error);
        EXPECT_EQ(Error(r.name, r.args), r.error);
    }
    runner::FreeObjectNow(target, false);
    // The reference was alive earlier in this test; only the release of its target has changed the
    // answer to 0.
    EXPECT_EQ(Call("weak_ref_alive", {ref}).value.real, 0);
}

}  // namespace math_values_test
