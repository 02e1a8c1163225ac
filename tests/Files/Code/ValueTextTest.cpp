/*
 * Checks the text that script values print as, from plain numbers to nested arrays and structs,
 * and the growing buffer that the text is written into. TextOf runs AppendValueText on an empty
 * buffer and returns the result as a string. Structs print through a toString method, so NewStruct
 * gives them a prototype with one of the small native functions defined here. The printer
 * remembers between calls which arrays and structs are being printed; several tests therefore
 * print again after an error or a deep nest, to see that nothing was left over.
 */
#include "Files/Code/ValueText.h"

#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Platform/MemoryManager.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace value_text_test
{

using namespace runner;
using namespace runner::test;

namespace
{

std::string TextOf(const RValue& value)
{
    // The block is freed also when the text raises an error.
    struct Block
    {
        char* text = nullptr;
        ~Block() { MemoryManager::Free(text); }
    } block;
    // Printing starts with no block and no capacity, so the first appended text has to allocate
    // one. A value that prints nothing may leave the pointer null, and the return below turns that
    // into "".
    char* cursor = nullptr;
    int capacity = 0;
    AppendValueText(&cursor, &block.text, &capacity, &value);
    // The string is built before block is destroyed, so the text is copied out before its memory
    // is freed.
    return block.text != nullptr ? block.text : "";
}

// A new array holding copies of the given values.
RefDynamicArrayOfRValue* NewArray(std::initializer_list<RValue> values)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(static_cast<int64_t>(values.size()));
    int i = 0;
    for (const RValue& v : values)
    {
        InitValueCopy(array->ElementAt(i++), &v);
    }
    return array;
}

// Gives Struct_ToString the signature of a script method; self is the struct being printed.
void StructText(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    Struct_ToString(result, self);
}

void NativeText(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    NativeObjectToText(result, self);
}

// Stands for a toString that answers with something other than a string.
void ReturnsNumber(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    *result = Real(5);
}

// A struct whose prototype holds a "toString" method running native.
VKObjectBase* NewStruct(BuiltinFunction native)
{
    VKObjectBase* prototype = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    // The method sits on the prototype, so it is not among the object's own properties, and
    // Struct_ToString does not list it in the texts expected below.
    prototype->AddPropertyObject("toString", CreateFunctionObject(native, 0, false), 6);
    VKObjectBase* object = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    object->prototype = prototype;
    return object;
}

}  // namespace

TEST(AppendValueText, ScalarsPrintInTheirFormats)
{
    struct Case
    {
        RValue value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A whole number inside the int64 range prints without decimals, and other finite numbers
    // print with two. So -2^63 prints as an integer, while 2^63 and 1e20 get ".00" although they
    // are whole. Negative zero loses its sign. Pointers print as 16 uppercase hex digits, filled
    // up with zeros.
    const Case cases[] = {
        {Real(3), "3"},
        {Real(2.5), "2.50"},
        {Real(-2.5), "-2.50"},
        {Real(-0.0), "0"},
        {Real(-inf), "-inf"},
        {Real(inf), "inf"},
        {Real(std::nan("")), "NaN"},
        {Real(1e15), "1000000000000000"},
        {Real(1e20), "100000000000000000000.00"},
        {Real(-9223372036854775808.0), "-9223372036854775808"},
        {Real(9223372036854775808.0), "9223372036854775808.00"},  // just past the int64 range
        {Int32(-7), "-7"},
        {Int64(int64_t{1} << 40), "1099511627776"},
        {Bool(true), "1"},
        {Bool(false), "0"},
        {[] {
             // Bool() can make just 1 or 0, so the payload is set by hand; the kind decides, and
             // the text is 1 rather than NaN.
             RValue v = Real(std::nan(""));
             v.kind = kKindBool;
             return v;
         }(),
         "1"},
        {MakeValue(kKindUndefined), "undefined"},
        {Pointer(nullptr), "null"},
        {Pointer(reinterpret_cast<void*>(0xAB12)), "000000000000AB12"},
        {Object(nullptr), "null"},
        {MakeValue(kKindNull), ""},
        {MakeValue(kKindVec3), ""},
        {MakeValue(kKindIterator), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextOf(c.value), c.text);
    }
}

TEST(AppendValueText, QuotesStringsOnlyInsideArrays)
{
    ScopedString ab("ab");
    EXPECT_EQ(TextOf(*ab.get()), "ab");

    RefDynamicArrayOfRValue* inner = NewArray({Real(2)});
    RefDynamicArrayOfRValue* outer = NewArray({Real(1), *ab.get(), Array(inner)});
    // The string gets quotes here but had none at the top level above.
    EXPECT_EQ(TextOf(Array(outer)), "[ 1,\"ab\",[ 2 ] ]");
    // The opening and the closing bracket each bring their own space, which leaves two when there
    // are no elements.
    EXPECT_EQ(TextOf(Array(NewArray({}))), "[  ]");

    // A string without text prints nothing, not even quotes.
    RValue empty{};
    empty.kind = kKindString;
    EXPECT_EQ(TextOf(Array(NewArray({empty}))), "[  ]");
}

TEST(AppendValueText, ArrayInsideItselfPrintsTheWarningOnce)
{
    RefDynamicArrayOfRValue* array = NewArray({Real(1), Real(0)});
    *array->ElementAt(1) = Array(array);
    // The array is already being printed when its second element is reached, so the warning takes
    // the place of that element and the outer brackets still close.
    EXPECT_EQ(TextOf(Array(array)), "[ 1,\"Warning: recursive array found\" ]");

    // The same array twice side by side is no recursion: it leaves the set after its text.
    RefDynamicArrayOfRValue* shared = NewArray({Real(7)});
    EXPECT_EQ(TextOf(Array(NewArray({Array(shared), Array(shared)}))), "[ [ 7 ],[ 7 ] ]");

    // A null array gets the same warning, with no brackets around it.
    EXPECT_EQ(TextOf(Array(nullptr)), "\"Warning: recursive array found\"");
}

TEST(AppendValueText, ANestTooDeepPrintsTheMarkerAtTheBound)
{
    // 60000 arrays, each holding the next: printing must neither recurse that deep nor crash.
    RefDynamicArrayOfRValue* outermost = NewArray({Real(0)});
    RefDynamicArrayOfRValue* at = outermost;
    // The nest is built from the outside in: the new array goes into slot 0 of the last one, and
    // at moves down to it.
    for (int i = 0; i < 60000; ++i)
    {
        RefDynamicArrayOfRValue* next = NewArray({Real(0)});
        *at->ElementAt(0) = Array(next);
        at = next;
    }
    const std::string text = TextOf(Array(outermost));
    const std::string marker = "\"Warning: array nested too deeply\"";
    ASSERT_NE(text.find(marker), std::string::npos);
    // An opened array adds "[ ", two characters, and nothing else precedes its first element, so
    // the marker starts at twice the bound.
    EXPECT_EQ(text.find(marker), static_cast<size_t>(2 * kMaxValueTextNesting))
        << "the marker takes the place of the first array past the bound";
    EXPECT_EQ(std::count(text.begin(), text.end(), '['), kMaxValueTextNesting);

    // A nest exactly at the bound prints whole.
    RefDynamicArrayOfRValue* shallow = NewArray({Real(1)});
    // Starts at 1 because shallow is already one array, which makes exactly kMaxValueTextNesting
    // of them.
    for (int i = 1; i < kMaxValueTextNesting; ++i)
    {
        shallow = NewArray({Array(shallow)});
    }
    const std::string whole = TextOf(Array(shallow));
    EXPECT_EQ(whole.find("Warning"), std::string::npos);
    EXPECT_EQ(std::count(whole.begin(), whole.end(), '['), kMaxValueTextNesting);

    // The print left no state behind.
    EXPECT_EQ(TextOf(Array(NewArray({Real(7)}))), "[ 7 ]");
}

TEST(AppendValueText, UnsetRaisesAndAnUnwoundPrintLeavesNoState)
{
    EXPECT_EQ(ErrorOf([] { TextOf(MakeValue(kKindUnset)); }), "STRING argument is unset");

    // The error unwinds from inside an array: the next print starts at the top level again.
    RefDynamicArrayOfRValue* array = NewArray({Real(1), MakeValue(kKindUnset)});
    // The 1 has been printed and the array is still open when the unset element raises.
    EXPECT_EQ(ErrorOf([array] { TextOf(Array(array)); }), "STRING argument is unset");
    ScopedString ab("ab");
    // Strings are quoted inside arrays, so a text without quotes shows that the nesting depth is
    // back at zero.
    EXPECT_EQ(TextOf(*ab.get()), "ab");
    *array->ElementAt(1) = Real(2);
    // Had the array stayed in the set of arrays being printed, this would give the recursion
    // warning instead.
    EXPECT_EQ(TextOf(Array(array)), "[ 1,2 ]");
}

TEST(AppendValueText, StructsPrintThroughTheirCallableToString)
{
    VKObjectBase* object = NewStruct(StructText);
    object->AddPropertyString("vtName", "hi", 7);
    EXPECT_EQ(TextOf(Object(object)), "{ vtName : \"hi\" }");

    // A struct met again inside its own text, through an array, is the struct warning.
    VKObjectBase* cyclic = NewStruct(StructText);
    // The list is made before it becomes a property, which closes the ring: struct, array, the
    // same struct.
    const RValue list = Array(NewArray({Object(cyclic)}));
    cyclic->AddPropertyValue("vtList", &list, 7);
    EXPECT_EQ(TextOf(Object(cyclic)), "{ vtList : [ \"Warning: recursive struct found\" ] }");

    // No callable toString, or one that gives no string: nothing.
    VKObjectBase* plain = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    plain->AddPropertyReal("vtNumber", 1, 7);
    // The property alone is not enough; without a toString to call, the struct prints as nothing.
    EXPECT_EQ(TextOf(Object(plain)), "");
    EXPECT_EQ(TextOf(Object(NewStruct(ReturnsNumber))), "");
}

TEST(NativeObjectToText, ListsOwnThenPrototypeProperties)
{
    VKObjectBase* prototype = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    prototype->AddPropertyString("ntKind", "thing", 7);
    VKObjectBase* object = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    object->prototype = prototype;
    object->AddPropertyReal("ntCount", 2.5, 7);
    // Adds the name without a value. It must be missing from the text, while a property explicitly
    // set to undefined is listed further down.
    object->FindOrAddPropertyByName("ntNeverSet");

    RValue text = MakeValue(kKindUndefined);
    NativeObjectToText(&text, object);
    // Own properties come first, then those of the prototype. The string "thing" has no quotes
    // here, unlike the strings that Struct_ToString writes.
    EXPECT_STREQ(GetValueString(&text), "{ ntCount : 2.50, ntKind : thing }");

    RValue undefined = MakeValue(kKindUndefined);
    VKObjectBase* single = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    single->AddPropertyValue("ntNothing", &undefined, 7);
    NativeObjectToText(&text, single);
    EXPECT_STREQ(GetValueString(&text), "{ ntNothing : undefined }");
    FreeValue(&text);
}

TEST(NativeObjectToText, StructBeingPrintedIsTheWarning)
{
    VKObjectBase* object = NewStruct(NativeText);
    object->AddPropertyObject("ntSelf", object, 7);
    const std::string text = TextOf(Object(object));
    // Only the beginning is compared, because the prototype's toString property is listed after
    // ntSelf. Going through TextOf matters: it marks the struct as being printed before NativeText
    // meets it again.
    EXPECT_EQ(text.rfind("{ ntSelf : \"Warning: recursive struct found\", ", 0), 0u) << text;
}

TEST(AppendText, GrowsToTwiceTheCapacityOrWhatTheTextNeeds)
{
    int capacity = 16;
    // The cleared block is an empty text, and the cursor marks its end, where the next text goes.
    char* block = static_cast<char*>(RUNNER_ALLOC_CLEAR(capacity));
    char* cursor = block;
    const std::string twenty(20, 'x');
    AppendText(&cursor, &block, &capacity, twenty.c_str());
    EXPECT_EQ(capacity, 32);  // twice 16 is enough for 20 + 2
    AppendText(&cursor, &block, &capacity, twenty.c_str());
    // 40 + 2 bytes do not fit into 32, so the capacity doubles again.
    EXPECT_EQ(capacity, 64);
    const std::string hundred(100, 'y');
    AppendText(&cursor, &block, &capacity, hundred.c_str());
    EXPECT_EQ(capacity, 142);  // 40 used + 100 + 2 is more than twice 64
    // A null text adds nothing, so the content and the cursor checked below stay as they were.
    AppendText(&cursor, &block, &capacity, nullptr);
    EXPECT_EQ(std::string(block), twenty + twenty + hundred);
    // Growing may move the block, so the cursor has to be set again inside the new one; after 20 +
    // 20 + 100 characters it stands at offset 140.
    EXPECT_EQ(cursor, block + 140);
    MemoryManager::Free(block);
}

}  // namespace value_text_test
