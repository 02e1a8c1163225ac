/*
 * Checks the array built-ins by calling them by name through the MathBuiltins fixture and
 * comparing either the exact error text or the array written out as a short string by Show. Arrays
 * are shared by reference: a value passed to a built-in still refers to the test's own array, so a
 * change is visible in the variable afterwards, and most tests rely on this. The sorting tests add
 * comparison functions that call back into the built-ins while a sort is running. Those functions
 * take their extra inputs from globals, which a test has to fill before it starts the sort.
 */
#include "MathTestSupport.h"

#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VKObjectBase.h"

#include <string>
#include <vector>

namespace math_arrays_test
{

using namespace mathtest;
using runner::GetValueKind;
using runner::RefDynamicArrayOfRValue;
using runner::VKObjectBase;

namespace
{

// The elements of an array value as short texts: numbers in %g form, strings quoted, "u" for
// undefined, "[n]" for a nested array of length n.
std::string Show(const RValue& v)
{
    // An empty array gives an empty text, so a value that is no array needs a text of its own to
    // be told apart from it.
    if (GetValueKind(&v) != runner::kKindArray || v.arr == nullptr)
    {
        return "not an array";
    }
    std::string out;
    for (int i = 0; i < v.arr->Length(); ++i)
    {
        const RValue* e = v.arr->ElementAt(i);
        if (!out.empty())
        {
            out += ",";
        }
        switch (GetValueKind(e))
        {
            case runner::kKindReal:
            {
                char text[32];
                // The %g form drops trailing zeros and keeps six significant digits, so 3 prints
                // as 3, while 1.000001 would print as 1. Tests of small differences should not
                // rely on it.
                std::snprintf(text, sizeof text, "%g", e->real);
                out += text;
                break;
            }
            case runner::kKindString:
                out += std::string("\"") + runner::GetValueString(e) + "\"";
                break;
            case runner::kKindUndefined:
                out += "u";
                break;
            case runner::kKindArray:
                // Shows only the length of a nested array, which also keeps the output finite for
                // an array that contains itself.
                out += "[" + std::to_string(e->arr->Length()) + "]";
                break;
            default:
                out += "?";
        }
    }
    return out;
}

// Wraps the address of a variable as a pointer value; the variable has to outlive the call that
// uses it.
RValue PointerTo(RValue* v)
{
    return runner::test::Pointer(v);
}

}  // namespace

TEST_F(MathBuiltins, ArrayCreateAndMeasure)
{
    // Without a fill value the elements are 0. A size of 0 or no argument at all gives an empty
    // array and no error.
    EXPECT_EQ(Show(Call("array_create", {N(3)}).value), "0,0,0");
    EXPECT_EQ(Show(Call("array_create", {N(0), N(5)}).value), "");
    EXPECT_EQ(Show(Call("array_create", {}).value), "");
    EXPECT_EQ(Show(Call("array_create", {N(2), Str("x")}).value), "\"x\",\"x\"");

    // The array is 1,[1,2],3, so row 1 has length 2, and index 0, a number, -1 and 7 have no row
    // to measure.
    const RValue a = List({N(1), List({N(1), N(2)}), N(3)});
    EXPECT_EQ(Real("array_length", {a}), 3);
    EXPECT_EQ(Real("array_length_1d", {a}), 3);
    EXPECT_EQ(Kind("array_length", {N(5)}), runner::kKindUndefined);
    // This copy still refers to the same array; only an extra bit in its kind differs.
    // GetValueKind would look past that bit, but array_length does not and answers undefined.
    RValue marked = a;
    marked.kind |= runner::kKindMarkList;
    EXPECT_EQ(Kind("array_length", {marked}), runner::kKindUndefined)
        << "the whole kind word must be an array's";
    EXPECT_EQ(Real("array_length_2d", {a, N(1)}), 2);
    EXPECT_EQ(Real("array_length_2d", {a, N(0)}), 0) << "a number row";
    EXPECT_EQ(Real("array_length_2d", {a, N(-1)}), 0);
    EXPECT_EQ(Real("array_length_2d", {a, N(7)}), 0);
    EXPECT_EQ(Real("array_height_2d", {a}), 3);
    // A value that is no array has height 0, while array_length answers undefined for the same
    // argument.
    EXPECT_EQ(Real("array_height_2d", {N(5)}), 0);
    EXPECT_EQ(Real("array_height_2d", {a, N(1)}), 0) << "only with exactly one argument";
}

TEST_F(MathBuiltins, ArrayMessagesKeepTheirExactText)
{
    // Two arrays serve the whole table: a has length 2, and rows is 0,[5], with one element that
    // is not a row and one row of length 1.
    const RValue a = List({N(1), N(2)});
    const RValue rows = List({N(0), List({N(5)})});
    struct Case
    {
        const char* name;
        std::vector<RValue> args;
        const char* error;
    };
    // The texts keep the uneven spelling of the names, such as 2D beside 2d within one built-in,
    // so they must not be derived from the name called. Rows with several bad arguments also fix
    // the order of the checks: array_delete looks at the index first, then the count, and only
    // then at whether it was given an array.
    const Case cases[] = {
        {"array_get", {a}, "array_get :: takes 2 arguments"},
        {"array_get", {N(4), N(0)}, "array_get :: argument 0 is not an array 0(00000000)"},
        {"array_get", {a, N(2)}, "array_get :: Index [2] out of range [2]"},
        {"array_get", {a, N(-1)}, "array_get :: Index [-1] out of range [2]"},
        {"array_set", {a, N(0)}, "array_set :: takes 3 arguments"},
        {"array_set", {N(1), N(0), N(0)}, "array_set :: argument 0 is not an array"},
        {"array_set", {a, N(-1), N(0)}, "array_set :: variable Index [-1] out of range [2]"},
        {"array_set_pre", {N(1), N(0), N(0)}, "array_set_pre :: argument 0 is not an array"},
        {"array_set_pre", {a, N(0)}, "array_set_pre :: takes 3 arguments"},
        {"array_set_pre",
         {a, N(-3), N(0)},
         "array_set_pre :: variable Index [-3] out of range [2]"},
        {"array_set_post",
         {a, N(9), N(0)},
         "array_set_post :: variable Index [9] out of range [2]"},
        {"array_get_2D", {a, N(0)}, "array_get_2D :: takes 3 arguments"},
        {"array_get_2D", {N(0), N(0), N(0)}, "array_get_2D :: argument 0 is not an array"},
        {"array_get_2D",
         {rows, N(0), N(0)},
         "array_get_2D :: first referenced entry is not an array"},
        {"array_get_2D", {rows, N(1), N(3)}, "array_get_2d :: variable Index [3] out of range [1]"},
        {"array_get_2D", {rows, N(5), N(0)}, "array_get_2d :: variable Index [5] out of range [2]"},
        {"array_set_2D", {a, N(0), N(0)}, "array_set_2d :: takes 4 arguments"},
        {"array_set_2D", {N(0), N(0), N(0), N(0)}, "array_set_2d :: argument 0 is not an array"},
        {"array_set_2D",
         {rows, N(-1), N(0), N(0)},
         "array_set_2d :: variable Index [-1] out of range [2]"},
        {"array_set_2D",
         {rows, N(1), N(-2), N(0)},
         "array_set_2d :: variable Index [-2] out of range [1]"},
        {"array_set_2D_pre", {a}, "array_set_2d_pre :: takes 4 arguments"},
        {"array_set_2D_pre",
         {Str("x"), N(0), N(0), N(0)},
         "array_set_2d_pre :: argument 0 is not an array"},
        {"array_set_2D_post", {a}, "array_set_2d_post :: takes 4 arguments"},
        {"array_set_2D_post",
         {Str("x"), N(0), N(0), N(0)},
         "array_set_2d_post :: argument 0 is not an array"},
        {"array_set_2D_post",
         {rows, N(1), N(4), N(0)},
         "array_set_2d_post :: variable Index [4] out of range [1]"},
        {"array_equals", {a}, "array_equals :: takes 2 arguments"},
        {"array_equals", {a, N(1)}, "array_equals :: argument 1 is not an array"},
        {"array_equals", {N(1), a}, "array_equals :: argument 0 is not an array"},
        {"array_copy", {a, N(0), a, N(0)}, "array_copy :: takes 5 arguments"},
        {"array_copy", {a, N(0), N(1), N(0), N(1)}, "array_copy :: argument 2 is not an array"},
        {"array_copy", {N(1), N(0), a, N(0), N(1)}, "array_copy :: argument 0 is not an array"},
        {"array_resize", {N(1), N(2)}, "array_resize :: argument 0 is not an array"},
        {"array_pop", {N(1)}, "array_pop :: argument 0 is not an array"},
        {"array_insert", {a, N(-1), N(0)}, "array_insert :: base index cannot be negative"},
        {"array_insert", {N(1), N(0), N(0)}, "array_insert :: argument 0 is not an array"},
        {"array_delete", {N(1), N(-1), N(-1)}, "array_delete :: base index cannot be negative"},
        {"array_delete", {N(1), N(0), N(-1)}, "array_delete :: count delete cannot be negative"},
        {"array_delete", {N(1), N(0), N(1)}, "array_delete :: argument 0 is not an array"},
        {"array_delete", {a, N(3), N(1)}, "array_delete :: index is not within the array bounds"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        // Each row expects an exact text, so a call that raised nothing would fail here as well.
        EXPECT_EQ(Error(c.name, c.args), c.error) << c.name;
    }
    // Nothing above changed the arrays.
    EXPECT_EQ(Show(a), "1,2");
    // An index that is refused must not have grown the array first, nor turned element 0 of rows
    // into a row.
    EXPECT_EQ(Show(rows), "0,[1]");
}

TEST_F(MathBuiltins, ImmutableArraysRefuseResizing)
{
    RValue a = List({N(1), N(2)});
    // The flag sits on the array object and not on the value, so it holds for everything that
    // refers to this array.
    a.arr->flags |= runner::kArrayFlagImmutable;
    for (const char* name : {"array_resize", "array_insert", "array_delete"})
    {
        SCOPED_TRACE(name);
        // The same three arguments suit all of these built-ins, and the refusal comes before any
        // element is touched.
        EXPECT_EQ(Error(name, {a, N(0), N(1)}), "Unable to resize an immutable array");
    }
    EXPECT_EQ(Error("array_pop", {a}), "Unable to resize an immutable array");
    // Pushing is refused with another text than resizing, although it would lengthen the array
    // too.
    EXPECT_EQ(Error("array_push", {a, N(1)}), "Unable to write to immutable array");
    EXPECT_EQ(Show(a), "1,2");
}

TEST_F(MathBuiltins, ArrayElementReadsAndWrites)
{
    RValue a = List({N(1), N(2)});
    EXPECT_EQ(Real("array_get", {a, N(1)}), 2);
    // Index 3 is past the end of 1,2: the array grows to length 4, index 2 is filled with 0 and
    // the text lands at index 3.
    EXPECT_EQ(Error("array_set", {a, N(3), Str("x")}), "");
    EXPECT_EQ(Show(a), "1,2,0,\"x\"") << "a write past the end grows the array with zeros";
    // The pre form answers with the value just written, and the post form below with the one it
    // replaced, here 2.
    EXPECT_EQ(Text("array_set_pre", {a, N(0), Str("y")}), "y");
    EXPECT_EQ(Real("array_set_post", {a, N(1), N(9)}), 2);
    EXPECT_EQ(Show(a), "\"y\",9,0,\"x\"");

    // Through a pointer argument: the referenced value holds the array.
    RValue holderVar = a;
    EXPECT_EQ(Real("array_get", {PointerTo(&holderVar), N(1)}), 9);
    // The write goes through the variable to the array it shares with a, which is why a shows the
    // 7.
    EXPECT_EQ(Error("array_set", {PointerTo(&holderVar), N(0), N(7)}), "");
    EXPECT_EQ(Show(a), "7,9,0,\"x\"");

    // 2D: element i is made a row when it is none; the previous value comes back from post.
    RValue grid = List({N(0)});
    // Writing at row 1, column 2 of the array 0 grows both levels: the outer array gets length 2
    // and the new row becomes 0,0,5.
    EXPECT_EQ(Error("array_set_2D", {grid, N(1), N(2), N(5)}), "");
    EXPECT_EQ(Show(grid), "0,[3]");
    EXPECT_EQ(Real("array_get_2D", {grid, N(1), N(2)}), 5);
    EXPECT_EQ(Real("array_set_2D_pre", {grid, N(1), N(0), N(4)}), 4);
    // Column 0 held 4 from the pre call, so the post form answers 4 and the read after it finds 8.
    EXPECT_EQ(Real("array_set_2D_post", {grid, N(1), N(0), N(8)}), 4);
    EXPECT_EQ(Real("array_get_2D", {grid, N(1), N(0)}), 8);
    EXPECT_EQ(Error("array_set_2D", {grid, N(0), N(0), N(1)}), "")
        << "a number element becomes a row";
    EXPECT_EQ(Show(grid), "[1],[3]");
}

TEST_F(MathBuiltins, InPlaceWritesAreSeenByEveryHolder)
{
    // Two holders share the array, and another self runs the code: the built-ins still change
    // the shared array instead of copying it.
    RValue a = List({N(1)});
    RValue second{};
    // Takes a proper second reference to the array, which has to be given back at the end of the
    // test.
    runner::InitValueCopy(&second, &a);
    runner::VKObjectBase other;
    runner::VKObjectBase* saved = runner::g_currentSelf;
    // Makes another object the running self, so that a copy made because of a differing owner
    // would show up.
    runner::g_currentSelf = &other;
    // Traced: 1 becomes 1,2,3, then 0,1,2,3 by inserting at the front, then 0,1,2,3,4 by writing
    // one past the end, and last a new row with one element at index 5.
    Call("array_push", {a, N(2), N(3)});
    Call("array_insert", {a, N(0), N(0)});
    Call("array_set", {a, N(4), N(4)});
    Call("array_set_2D", {a, N(5), N(0), N(5)});
    // Must go back before the local object ends, or the global would point to an object that no
    // longer exists.
    runner::g_currentSelf = saved;
    // Equal contents would not be enough, since two copies could match; the pointers show that it
    // is still one array.
    EXPECT_EQ(second.arr, a.arr);
    EXPECT_EQ(Show(second), "0,1,2,3,4,[1]");
    runner::FreeValue(&second);
}

TEST_F(MathBuiltins, PushPopInsertDelete)
{
    RValue a = List({});
    Call("array_push", {a, N(1), N(2), N(3)});
    EXPECT_EQ(Show(a), "1,2,3") << "in argument order";
    EXPECT_EQ(Real("array_pop", {a}), 3);
    EXPECT_EQ(Show(a), "1,2");
    RValue empty = List({});
    // Popping from an empty array is no error; it answers undefined.
    EXPECT_EQ(Kind("array_pop", {empty}), runner::kKindUndefined);

    RValue b = List({N(1), N(2), N(3)});
    Call("array_insert", {b, N(10), Str("x")});
    EXPECT_EQ(Show(b), "1,2,3,0,0,0,0,0,0,0,\"x\"") << "length 11, zeros at 3 to 9";
    RValue c = List({N(1), N(2), N(3)});
    // Several values go in as a block in argument order, and the elements from the index on move
    // behind them.
    Call("array_insert", {c, N(1), Str("a"), Str("b")});
    EXPECT_EQ(Show(c), "1,\"a\",\"b\",2,3");
    // An index equal to the length appends without any padding.
    Call("array_insert", {c, N(5), N(9)});
    EXPECT_EQ(Show(c), "1,\"a\",\"b\",2,3,9") << "at the end";

    struct Case
    {
        double index, count;
        const char* expected;
    };
    const Case deletes[] = {
        {3, 1, "1,2,3"},  // index equal to the length deletes nothing
        {1, 99, "1"},     // the count is cut to what remains
        {0, 1, "2,3"},   {1, 1, "1,3"}, {0, 0, "1,2,3"},
    };
    for (const Case& d : deletes)
    {
        SCOPED_TRACE(testing::Message() << d.index << " " << d.count);
        // Every row starts with its own 1,2,3, since a deletion changes the array in place.
        RValue v = List({N(1), N(2), N(3)});
        EXPECT_EQ(Error("array_delete", {v, N(d.index), N(d.count)}), "");
        EXPECT_EQ(Show(v), d.expected);
    }
}

TEST_F(MathBuiltins, ArrayResizeGrowsWithZerosAndTreatsNegativeAsEmpty)
{
    RValue a = List({Str("a"), Str("b"), Str("c")});
    // Element 2 is the text c. Its reference count is noted here, because a shorter length alone
    // would not show whether the removed text was released.
    const runner::StringRef* holder = a.arr->ElementAt(2)->str;
    const int references = holder->refCount;
    Call("array_resize", {a, N(1)});
    EXPECT_EQ(Show(a), "\"a\"");
    EXPECT_EQ(holder->refCount, references - 1) << "the removed element's reference is dropped";
    // Growing again does not bring the old texts back: the new places hold 0.
    Call("array_resize", {a, N(3)});
    EXPECT_EQ(Show(a), "\"a\",0,0");
    // A negative size counts as 0 and raises nothing, unlike a negative index for insert or
    // delete.
    EXPECT_EQ(Error("array_resize", {a, N(-1)}), "");
    EXPECT_EQ(Real("array_length", {a}), 0);
}

TEST_F(MathBuiltins, ArrayCopyHandlesOverlapAndMissingSource)
{
    struct Case
    {
        // The order follows the arguments of the call: the position in the destination, then the
        // position in the source, then the length.
        double destIndex, srcIndex, length;
        const char* expected;
    };
    // Within one array [1,2,3,4,5].
    const Case within[] = {
        {1, 0, 3, "1,1,2,3,5"},  // onto a later position: every element read before written
        {0, 1, 3, "2,3,4,4,5"},  // onto an earlier position: every element read before written
        {3, 0, 5, "1,2,3,1,2,3,4,5"},  // grows
        {0, 3, 9, "4,5,3,4,5"},        // the source ends at 5
        {0, -2, 4, "1,2,1,2,5"},       // offsets before the source start are skipped
        {-2, 0, 4, "3,4,3,4,5"},       // negative destinations are skipped
    };
    for (const Case& c : within)
    {
        SCOPED_TRACE(testing::Message() << c.destIndex << " " << c.srcIndex << " " << c.length);
        // Source and destination are the same array, so the order of reading and writing matters.
        // In the first row a plain forward loop would copy the 1 it had just written and end in
        // 1,1,1,1,5.
        RValue a = List({N(1), N(2), N(3), N(4), N(5)});
        // Offsets are skipped in pairs, so the rest keeps its place. With source -2 and length 4,
        // offsets 0 and 1 have no source, and offsets 2 and 3 write 1 and 2 to positions 2 and 3.
        // With destination -2, the elements 3 and 4 land at 0 and 1.
        EXPECT_EQ(Error("array_copy", {a, N(c.destIndex), a, N(c.srcIndex), N(c.length)}), "");
        EXPECT_EQ(Show(a), c.expected);
    }
    RValue dest = List({});
    const RValue src = List({Str("p"), Str("q")});
    // The empty destination grows to length 4, and the positions before index 2 are filled with 0.
    Call("array_copy", {dest, N(2), src, N(0), N(2)});
    EXPECT_EQ(Show(dest), "0,0,\"p\",\"q\"");
}

TEST_F(MathBuiltins, ArrayEqualsComparesDeeplyWithTheEpsilon)
{
    struct Case
    {
        RValue a, b;
        bool equal;
    };
    const RValue self = List({N(1)});
    // Two separate arrays, each holding itself as its only element. Comparing them element by
    // element would never end, so the comparison has to recognise the repetition, and it then
    // counts them as equal.
    RValue cyclic = List({N(0)});
    runner::AssignValue(cyclic.arr->ElementAt(0), &cyclic);
    RValue cyclic2 = List({N(0)});
    runner::AssignValue(cyclic2.arr->ElementAt(0), &cyclic2);
    const Case cases[] = {
        {List({N(1), List({N(2)})}), List({N(1), List({N(2)})}), true},
        {List({N(1)}), List({N(1.000001)}), true},
        {List({N(1)}), List({N(1.1)}), false},
        {List({N(1)}), List({N(1), N(2)}), false},
        {List({Str("a")}), List({Str("a")}), true},
        {List({Str("a")}), List({N(1)}), false},
        {List({Undefined()}), List({N(0)}), false},
        {List({List({N(1)})}), List({N(1)}), false},
        {self, self, true},
        {cyclic, cyclic2, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        const Outcome out = Call("array_equals", {cases[i].a, cases[i].b});
        EXPECT_EQ(out.error, "");
        // The answer must be a real boolean; a number 1 or 0 would fail here.
        EXPECT_EQ(GetValueKind(&out.value), runner::kKindBool);
        EXPECT_EQ(out.value.real != 0, cases[i].equal);
    }
    // Unset elements cannot be compared: different, not an error.
    RValue unset = Undefined();
    // Sets the kind directly on a local value, which holds nothing that would need freeing.
    unset.kind = runner::kKindUnset;
    const RValue withUnset = List({N(1)});
    *withUnset.arr->ElementAt(0) = unset;
    const Outcome out = Call("array_equals", {withUnset, List({N(1)})});
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.value.real, 0);
    // An array that holds a reference to itself would never drop to zero references, so the cycle
    // is cut by hand. Setting the element to undefined afterwards keeps the array's own clean-up
    // from releasing the same reference twice.
    runner::FreeValue(cyclic.arr->ElementAt(0));
    runner::SetUndefined(cyclic.arr->ElementAt(0));
    runner::FreeValue(cyclic2.arr->ElementAt(0));
    runner::SetUndefined(cyclic2.arr->ElementAt(0));
}

// Checks no effect beyond two things: the name is found in the table, and a call with an integer
// owner raises nothing.
TEST_F(MathBuiltins, ArraySetOwnerIsRegistered)
{
    EXPECT_EQ(Error("@@array_set_owner@@", {Int64(5)}), "");
    EXPECT_GE(runner::FindBuiltinIndex("@@array_set_owner@@"), 0);
}

namespace
{

// Comparison functions as compiled code gives them: (a, b) -> a number.
RValue* Descending(VKObjectBase*, VKObjectBase*, RValue* result, int, RValue** args)
{
    *result = N(args[1]->real - args[0]->real);
    // A positive answer puts the second argument first: for 2 and 9 it is 9 - 2 = 7, so 9 comes
    // before 2.
    return result;
}

// Input for the comparison function below, which receives nothing but the two elements. The test
// has to set both values before sorting.
RValue g_inner{};
RValue g_innerFunction{};
int g_innerSorts = 0;

// Ascending, and every call sorts g_inner with g_innerFunction first.
RValue* AscendingAfterAnInnerSort(VKObjectBase* self, VKObjectBase* other, RValue* result, int,
                                  RValue** args)
{
    // Shallow copies of the globals that refer to the same array and function; they are not freed
    // here, because the globals still own them.
    RValue sortArgs[2] = {g_inner, g_innerFunction};
    RValue* pointers[2] = {&sortArgs[0], &sortArgs[1]};
    RValue ignored = Undefined();
    // Starts a complete second sort while the outer one waits for this answer, so any state the
    // sort keeps in one place is overwritten unless it is saved and put back.
    runner::CallBuiltinByIndex(self, other, &ignored, 2, runner::FindBuiltinIndex("array_sort"),
                               pointers);
    // Counted after the inner sort has returned, so a count above 0 proves that nested sorts
    // really ran to their end.
    ++g_innerSorts;
    *result = N(args[0]->real - args[1]->real);
    return result;
}

// The array to be emptied during its own sort; a global for the same reason as g_inner.
RValue g_victim{};

// Empties the array being sorted, then answers a descending order.
RValue* EmptiesTheArray(VKObjectBase* self, VKObjectBase* other, RValue* result, int, RValue** args)
{
    // Refers to the very array being sorted, so the resize takes its elements away while the sort
    // still has comparisons to make.
    RValue resizeArgs[2] = {g_victim, N(0)};
    RValue* pointers[2] = {&resizeArgs[0], &resizeArgs[1]};
    RValue ignored = Undefined();
    runner::CallBuiltinByIndex(self, other, &ignored, 2, runner::FindBuiltinIndex("array_resize"),
                               pointers);
    *result = N(args[1]->real - args[0]->real);
    return result;
}

// Reports an error and writes no answer, so the sort has nothing to order by and has to stop.
RValue* Refuses(VKObjectBase*, VKObjectBase*, RValue* result, int, RValue**)
{
    runner::ReportRuntimeError("comparison refused");
    return result;
}

}  // namespace

TEST_F(MathBuiltins, ArraySortByOrderOrFunction)
{
    RValue numbers = List({N(3), N(1), N(2), N(4)});
    // A boolean chooses the built-in order, true for ascending. It has to be a real boolean, since
    // a number is taken as the id of a function.
    Call("array_sort", {numbers, runner::test::Bool(true)});
    EXPECT_EQ(Show(numbers), "1,2,3,4");
    Call("array_sort", {numbers, runner::test::Bool(false)});
    EXPECT_EQ(Show(numbers), "4,3,2,1");
    RValue texts = List({Str("pear"), Str("apple"), Str("fig")});
    Call("array_sort", {texts, runner::test::Bool(true)});
    EXPECT_EQ(Show(texts), "\"apple\",\"fig\",\"pear\"");

    RValue method{};
    runner::MakeMethodValue(&method, Descending, nullptr);
    // The method answers b - a, so 2,9,4 ends in descending order, 9,4,2.
    RValue byMethod = List({N(2), N(9), N(4)});
    EXPECT_EQ(Error("array_sort", {byMethod, method}), "");
    EXPECT_EQ(Show(byMethod), "9,4,2");

    // A built-in id: angle_difference(a, b) is a - b for angles this close.
    RValue byId = List({N(30), N(10), N(20)});
    // For 30 and 10 the answer is 20, a positive number, so 10 moves ahead and the order is
    // ascending. A built-in can thus serve as the comparison without any script.
    EXPECT_EQ(Error("array_sort", {byId, N(runner::FindBuiltinIndex("angle_difference"))}), "");
    EXPECT_EQ(Show(byId), "10,20,30");

    EXPECT_EQ(Error("array_sort", {N(1), runner::test::Bool(true)}),
              "array_sort :: argument 0 is not an array");
    RValue frozen = List({N(2), N(1)});
    frozen.arr->flags |= runner::kArrayFlagImmutable;
    EXPECT_EQ(Error("array_sort", {frozen, runner::test::Bool(true)}),
              "Unable to resize an immutable array");
    // The refusal comes before sorting starts, so even the order of the elements is unchanged.
    EXPECT_EQ(Show(frozen), "2,1");
}

TEST_F(MathBuiltins, ArraySortToleratesAnOrderThatIsNotStrictWeak)
{
    // Numbers against texts that read as no number are "greater" from both sides, and numbers
    // within the epsilon are equal without being transitive: the sort must stay in the array
    // and keep every element.
    RValue mixed = List({});
    // Large enough for a sort to pass through its main partitioning steps and not just a simple
    // path for short ranges.
    mixed.arr->Grow(3000);
    for (int i = 0; i < 3000; ++i)
    {
        // Every third element is a text, 1000 in all. The rest are spread in steps of 0.000004:
        // for i = 1, 7919 % 101 is 41, which gives 0.000164. Neighbouring steps count as equal,
        // while the ends of the range do not.
        RValue v = i % 3 == 0 ? Str("x") : N(((i * 7919) % 101) * 0.000004);
        runner::AssignValue(mixed.arr->ElementAt(i), &v);
    }
    // The second round starts from what the first left behind, so an already arranged input is
    // tried as well.
    for (const bool ascending : {true, false})
    {
        EXPECT_EQ(Error("array_sort", {mixed, runner::test::Bool(ascending)}), "");
        // Stops the test at a wrong length, because the loop below reads exactly 3000 elements.
        ASSERT_EQ(mixed.arr->Length(), 3000);
        int texts = 0;
        for (int i = 0; i < 3000; ++i)
        {
            texts += GetValueKind(mixed.arr->ElementAt(i)) == runner::kKindString ? 1 : 0;
        }
        // No particular order can be demanded here, so the count of texts shows instead that none
        // was lost or doubled.
        EXPECT_EQ(texts, 1000);
    }
}

TEST_F(MathBuiltins, NestedSortsByFunctionKeepTheirOwnFunctions)
{
    RValue outer = List({N(5), N(3), N(4), N(1)});
    // The two orders are opposite on purpose: if the inner sort's descending function stayed in
    // place, the outer result would come out wrong.
    g_inner = List({N(1), N(7), N(3)});
    runner::MakeMethodValue(&g_innerFunction, Descending, nullptr);
    g_innerSorts = 0;
    RValue outerFunction{};
    runner::MakeMethodValue(&outerFunction, AscendingAfterAnInnerSort, nullptr);
    EXPECT_EQ(Error("array_sort", {outer, outerFunction}), "");
    // Guards the test itself, since without a nested sort the checks below would prove nothing.
    EXPECT_GT(g_innerSorts, 0);
    EXPECT_EQ(Show(outer), "1,3,4,5") << "the outer sort kept its own function";
    // Sorted again at every outer comparison, the inner array must still end in descending order.
    EXPECT_EQ(Show(g_inner), "7,3,1");
}

TEST_F(MathBuiltins, ArraySortSurvivesAFunctionThatChangesOrRefuses)
{
    g_victim = List({N(1), N(2), N(3), N(4), N(5)});
    RValue emptier{};
    runner::MakeMethodValue(&emptier, EmptiesTheArray, nullptr);
    // Losing the elements halfway is no error: the sort must finish without touching places that
    // are gone.
    EXPECT_EQ(Error("array_sort", {g_victim, emptier}), "");
    // The array stays empty, so the sort does not write its elements back over the change made by
    // the function.
    EXPECT_EQ(Real("array_length", {g_victim}), 0);

    RValue kept = List({N(3), N(1), N(2)});
    RValue refuser{};
    runner::MakeMethodValue(&refuser, Refuses, nullptr);
    // The message comes from the comparison function and passes through array_sort unchanged.
    EXPECT_EQ(Error("array_sort", {kept, refuser}), "comparison refused");
    EXPECT_EQ(Show(kept), "3,1,2") << "an interrupted sort leaves the array as it was";
    // The function slot was restored: a later sort by order works.
    Call("array_sort", {kept, runner::test::Bool(true)});
    EXPECT_EQ(Show(kept), "1,2,3");
}

}  // namespace math_arrays_test
