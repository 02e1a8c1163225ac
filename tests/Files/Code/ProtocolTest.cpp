/*
 * Exercises the property and call protocol of script objects: defining, deleting, reading and
 * putting properties, element stores of arrays, script accessors, method calls, arguments and
 * function objects, and the text and JSON forms of structs. Small builders make objects with or
 * without their own hooks, and the tests then call the protocol functions directly or through
 * those hooks. Native callbacks leave what they saw in globals, which a test reads right after the
 * call. Steps within a test share one object and build on each other, so their order matters.
 */
#include "Files/Code/CScriptRef.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectIndex.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueText.h"
#include "Files/Code/VariableNames.h"
#include "Files/Support/Support_Json.h"
#include "ObjectTestSupport.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <algorithm>
#include <string>

namespace protocol_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Sets the three property hooks on the object itself, so operations on it need no prototype to
// supply them. The prototype chain test allocates its parent and child directly because it needs
// objects without hooks.
VKObjectBase* NewObject()
{
    VKObjectBase* object = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    object->getOwnProperty = JS_DefaultGetOwnProperty;
    object->deleteProperty = JS_DefaultDeleteProperty;
    object->defineOwnProperty = JS_DefaultDefineOwnProperty;
    object->className = "Object";
    return object;
}

// A define request carries its attributes in the flags of the value. The given attributes replace
// the flags as a whole, and since the value is passed by copy the caller's own value keeps its
// flags.
RValue WithAttributes(RValue value, int32_t attributes)
{
    value.flags = attributes;
    return value;
}

// Unset is the answer for a property that does not exist, and it differs from undefined, which a
// property can hold as its value.
RValue Unset()
{
    return MakeValue(kKindUnset);
}

// The own map slot of a name, without creating one.
RValue* OwnSlot(VKObjectBase* object, const char* name)
{
    // The result is null when the object has no slot for the name, which lets a test show that a
    // write went to another object or nowhere.
    return object->FindProperty(LookupVariableId(name));
}

// Taking a reference lets a temporary such as the result of Own be passed directly, although
// GetValueKind needs an address.
uint32_t KindOf(const RValue& value)
{
    return GetValueKind(&value);
}

// Reads through the protocol rather than the property map, so it also answers for the numbered
// elements of an arguments object. Starting from unset means a lookup that writes nothing still
// reads as absent.
RValue Own(VKObjectBase* object, const char* name)
{
    RValue out = Unset();
    GetOwnPropertyOf(object, &out, name);
    return out;
}

// An "Array"-class object whose element store holds length numbers 0, 1, 2, ...
VKObjectBase* NewArrayObject(int length)
{
    // The array has two slots, and slot 1 refers to a separate store object that holds the
    // elements. The store starts with no slots and grows as elements are set: a length of 3 leaves
    // 0, 1 and 2 in its slots 0 to 2.
    VKObjectBase* array = AllocateObject(2, kKindUnset, kObjectKindStruct, true);
    array->className = "Array";
    array->defineOwnProperty = JS_DefaultDefineOwnProperty;
    VKObjectBase* store = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    for (int i = 0; i < length; ++i)
    {
        const RValue number = Real(i);
        JS_ArraySetElement(store, i, &number);
    }
    array->slots[1] = Object(store);
    return array;
}

// Requires an object in slot 1, as NewArrayObject leaves it; nothing is checked here.
VKObjectBase* StoreOf(VKObjectBase* array)
{
    return array->slots[1].obj;
}

}  // namespace

TEST(DefineOwnProperty, ANonExtensibleObjectRejectsNewProperties)
{
    VKObjectBase* object = NewObject();
    // Cleared only after creation, so the object is otherwise normal and the refusals below come
    // from this flag alone.
    object->flags &= ~kObjectFlagExtensible;
    RValue value = WithAttributes(Real(1), 7);
    // The last argument decides how a refusal is reported: 2 when it is true, 0 when it is false.
    // Neither form stores anything, as the unset read afterwards shows.
    EXPECT_EQ(JS_DefaultDefineOwnProperty(object, "protoTestNew", &value, true), 2);
    EXPECT_EQ(JS_DefaultDefineOwnProperty(object, "protoTestNew", &value, false), 0);
    EXPECT_EQ(KindOf(Own(object, "protoTestNew")), kKindUnset);
    FreeObjectNow(object, false);
}

TEST(DefineOwnProperty, FollowsTheAttributeRules)
{
    VKObjectBase* object = NewObject();
    RValue fixed = WithAttributes(Real(3), 0);  // neither configurable nor writable
    ASSERT_EQ(JS_DefaultDefineOwnProperty(object, "protoTestFixed", &fixed, false), 1);
    RValue writable = WithAttributes(Real(3), kPropertyWritable);
    ASSERT_EQ(JS_DefaultDefineOwnProperty(object, "protoTestWritable", &writable, false), 1);

    // The cases run in order against the same two properties. A refused request must leave
    // protoTestFixed at 3 with no attributes, or the cases after it would start from the wrong
    // state.
    const struct
    {
        const char* name;
        const char* property;
        RValue request;
        int result;
    } cases[] = {
        {"same value and attributes", "protoTestFixed", WithAttributes(Real(3), 0), 1},
        {"another value", "protoTestFixed", WithAttributes(Real(4), 0), 0},
        {"becoming writable", "protoTestFixed", WithAttributes(Real(3), kPropertyWritable), 0},
        {"becoming configurable", "protoTestFixed", WithAttributes(Real(3), kPropertyConfigurable),
         0},
        {"becoming enumerable", "protoTestFixed", WithAttributes(Real(3), kPropertyEnumerable), 0},
        {"new value of a writable one", "protoTestWritable",
         WithAttributes(Real(8), kPropertyWritable), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The table is const while the define call takes a pointer to a mutable value, so each
        // case passes a copy.
        RValue request = c.request;
        EXPECT_EQ(JS_DefaultDefineOwnProperty(object, c.property, &request, false), c.result);
    }
    // Still 3 after one request for 4 and three for other attributes, so a result of 0 also means
    // that nothing was changed.
    EXPECT_EQ(Own(object, "protoTestFixed").real, 3.0);
    // The writable bit alone permits a new value, even though the property is not configurable.
    EXPECT_EQ(Own(object, "protoTestWritable").real, 8.0);
    EXPECT_EQ(Own(object, "protoTestWritable").flags, kPropertyWritable);
    FreeObjectNow(object, false);
}

TEST(DefineOwnProperty, TwoScriptAccessorsAreAnError)
{
    VKObjectBase* object = NewObject();
    const RValue none = Unset();
    RValue accessor = MakeValue(kKindAccessor);
    accessor.obj = CreateScriptAccessor(&none, &none);
    accessor.flags = kPropertyConfigurable;
    ASSERT_EQ(JS_DefaultDefineOwnProperty(object, "protoTestAccessor", &accessor, false), 1);
    // Differs from the stored accessor in both its object and its enumerable bit, so the request
    // cannot pass as a repeat of the first. The existing property is configurable, yet the define
    // raises an error instead of replacing it.
    RValue other = MakeValue(kKindAccessor);
    other.obj = CreateScriptAccessor(&none, &none);
    other.flags = kPropertyConfigurable | kPropertyEnumerable;
    EXPECT_EQ(
        ErrorOf([&] { JS_DefaultDefineOwnProperty(object, "protoTestAccessor", &other, false); }),
        "these are both accessors i guess??");
    FreeObjectNow(object, false);
}

TEST(DeleteProperty, RemovesConfigurablePropertiesOnly)
{
    VKObjectBase* object = NewObject();
    // One property is configurable but not writable and the other the reverse, which shows that
    // deletion depends on the configurable bit and not on the writable one.
    object->AddPropertyReal("protoTestLoose", 1, kPropertyConfigurable);
    object->AddPropertyReal("protoTestFast", 2, kPropertyWritable);
    RValue result{};

    JS_DefaultDeleteProperty(object, &result, "protoTestLoose", false);
    EXPECT_EQ(result.real, 1.0);
    EXPECT_EQ(GetValueKind(object->FindPropertyByName("protoTestLoose")), kKindUnset);
    EXPECT_FALSE(object->HasProperty("protoTestLoose"));

    // Without the strict argument a refusal is only reported, as a boolean 0 in the result. With
    // it the same refusal raises an error, and the property keeps its value both times.
    JS_DefaultDeleteProperty(object, &result, "protoTestFast", false);
    EXPECT_EQ(GetValueKind(&result), kKindBool);
    EXPECT_EQ(result.real, 0.0);
    EXPECT_EQ(ErrorOf([&] { JS_DefaultDeleteProperty(object, &result, "protoTestFast", true); }),
              "Trying to delete a non-configurable variable in a strict mode script.");
    EXPECT_EQ(object->FindPropertyByName("protoTestFast")->real, 2.0);

    // Deleting a name that was never there counts as success, so a result of 1 does not prove that
    // something was removed.
    JS_DefaultDeleteProperty(object, &result, "protoTestNeverThere", false);
    EXPECT_EQ(result.real, 1.0);
    FreeObjectNow(object, false);
}

TEST(DeleteProperty, AnArrayElementBecomesUndefined)
{
    VKObjectBase* array = NewArrayObject(3);
    RValue result{};
    // Index 5 lies past the three elements and yields 0, unlike a missing name on a plain object,
    // which yields 1.
    JS_DefaultDeleteProperty(array, &result, "5", false);
    EXPECT_EQ(result.real, 0.0);
    // The element is overwritten in place and the later ones do not move up: slot 2 still holds 2,
    // so indices stay stable after a delete.
    JS_DefaultDeleteProperty(array, &result, "1", false);
    EXPECT_EQ(result.real, 1.0);
    EXPECT_EQ(GetValueKind(&StoreOf(array)->slots[1]), kKindUndefined);
    EXPECT_EQ(StoreOf(array)->slots[2].real, 2.0);
}

TEST(ArraySetElement, GrowsTheStoreAndFillsTheGapWithUndefined)
{
    VKObjectBase* store = AllocateObject(4, kKindUnset, kObjectKindStruct, true);
    // The count is reset by hand so that the four allocated slots are spare room, not elements.
    // The write to index 10 must then fill slots 0 to 9, including those four.
    store->slotCount = 0;  // empty, capacity 4
    const RValue value = Real(42);
    EXPECT_TRUE(JS_ArraySetElement(store, 10, &value));
    // Index 10 needs 11 slots. Half again of 4 is only 6, so the needed size wins.
    EXPECT_EQ(store->slotCapacity, 11u);
    EXPECT_EQ(store->slotCount, 11u);
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetValueKind(&store->slots[i]), kKindUndefined);
    }
    EXPECT_EQ(store->slots[10].real, 42.0);
    EXPECT_EQ(store->slots[10].flags, kPropertyConfigurable | kPropertyWritable);

    // Growth by half again once that is the larger step.
    EXPECT_TRUE(JS_ArraySetElement(store, 11, &value));
    // Index 11 needs 12 slots, but half again of 11 is 11 + 5 = 16, which is larger. The count
    // only rises to 12, so capacity and count now differ.
    EXPECT_EQ(store->slotCapacity, 16u);
    EXPECT_EQ(store->slotCount, 12u);
}

TEST(ArrayObject, IndexedReadsAndPutsUseTheElementStore)
{
    VKObjectBase* array = NewArrayObject(2);
    RValue arrayValue = Object(array);
    RValue out{};
    // The index is truncated, not rounded: 1.7 reads element 1. Rounding would give 2, which is
    // past the end of this two-element array and would read as undefined.
    const RValue index1 = Real(1.7);
    const RValue index5 = Real(5);
    const RValue index7 = Real(7);
    const RValue index8 = Real(8);
    const RValue number = Real(3);
    EXPECT_TRUE(JS_GetIndexed(&arrayValue, &index1, &out));
    EXPECT_EQ(out.real, 1.0);
    // A read past the end of an array succeeds and gives undefined, as does an undefined index.
    // The false result is kept for cases such as indexing a number.
    EXPECT_TRUE(JS_GetIndexed(&arrayValue, &index5, &out));
    EXPECT_EQ(GetValueKind(&out), kKindUndefined);
    const RValue undefinedIndex = MakeValue(kKindUndefined);
    EXPECT_TRUE(JS_GetIndexed(&arrayValue, &undefinedIndex, &out));
    EXPECT_EQ(GetValueKind(&out), kKindUndefined);
    EXPECT_FALSE(JS_GetIndexed(&number, &index1, &out));

    RValue five = Real(5);
    // A name that is a number goes to the element store: index 3 takes the count from 2 to 4. The
    // next put uses a name that is no number and becomes an ordinary property of the array.
    JS_ArrayPut(array, &five, "3");
    EXPECT_EQ(StoreOf(array)->slotCount, 4u);
    EXPECT_EQ(StoreOf(array)->slots[3].real, 5.0);
    JS_ArrayPut(array, &five, "protoTestNamed");
    EXPECT_EQ(Own(array, "protoTestNamed").real, 5.0);

    VKObjectBase* plain = NewObject();
    plain->AddPropertyReal("7", 70, 7);
    RValue plainValue = Object(plain);
    // On an object that is no array the index is looked up as a property name, so 7 finds "7". A
    // missing one returns false here, where an array would return true with undefined.
    EXPECT_TRUE(JS_GetIndexed(&plainValue, &index7, &out));
    EXPECT_EQ(out.real, 70.0);
    EXPECT_FALSE(JS_GetIndexed(&plainValue, &index8, &out));
    FreeObjectNow(plain, false);
}

TEST(PropertyProtocol, GetFollowsThePrototypeChainThroughInheritedHooks)
{
    VKObjectBase* grandparent = NewObject();
    // Neither this object nor the child gets hooks, so each operation on the child has to find
    // them two levels up, on the grandparent.
    VKObjectBase* parent = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    VKObjectBase* child = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    parent->prototype = grandparent;
    child->prototype = parent;
    grandparent->AddPropertyReal("protoTestDeep", 9, 7);
    child->AddPropertyReal("protoTestOwn", 1, 7);

    RValue out = Unset();
    JS_Get(child, &out, "protoTestDeep");
    EXPECT_EQ(out.real, 9.0);
    JS_Get(child, &out, "protoTestOwn");
    EXPECT_EQ(out.real, 1.0);
    // The output still holds 1 from the previous read, so an unset result proves that a failed
    // lookup overwrites the old value.
    JS_Get(child, &out, "protoTestMissing");
    EXPECT_EQ(GetValueKind(&out), kKindUnset);
    // The child has no hooks of its own: the grandparent's define hook is applied to the child.
    RValue value = WithAttributes(Real(2), 7);
    EXPECT_EQ(DefineOwnPropertyOf(child, "protoTestDefined", &value, false), 1);
    EXPECT_EQ(child->FindPropertyByName("protoTestDefined")->real, 2.0);
    EXPECT_EQ(OwnSlot(grandparent, "protoTestDefined"), nullptr);
}

TEST(PropertyProtocol, ANativeAccessorTakesTheStandardHooks)
{
    // A native property accessor names no hooks and has no prototype: defining, reading and
    // deleting its own properties follow the standard rules.
    VKObjectBase* accessor = CreatePropertyAccessor(nullptr, nullptr, nullptr);
    ASSERT_EQ(accessor->prototype, nullptr);
    RValue value = WithAttributes(Real(5), kPropertyConfigurable | kPropertyWritable);
    EXPECT_EQ(DefineOwnPropertyOf(accessor, "protoTestTag", &value, false), 1);
    RValue out = Unset();
    JS_Get(accessor, &out, "protoTestTag");
    EXPECT_EQ(out.real, 5.0);

    // With no attributes this property can be neither changed nor deleted, so both later attempts
    // on it must leave it in place.
    RValue fixed = WithAttributes(Real(6), 0);
    EXPECT_EQ(DefineOwnPropertyOf(accessor, "protoTestFixed", &fixed, false), 1);
    RValue other = WithAttributes(Real(7), 0);
    EXPECT_EQ(DefineOwnPropertyOf(accessor, "protoTestFixed", &other, false), 0);
    EXPECT_EQ(accessor->FindPropertyByName("protoTestFixed")->real, 6.0);

    RValue result{};
    DeletePropertyOf(accessor, &result, "protoTestTag", false);
    EXPECT_FALSE(accessor->HasProperty("protoTestTag"));
    DeletePropertyOf(accessor, &result, "protoTestFixed", false);
    EXPECT_TRUE(accessor->HasProperty("protoTestFixed"));
    FreeObjectNow(accessor, false);
}

TEST(PropertyProtocol, PutRespectsWritableBitsAndTheExtensibleFlag)
{
    VKObjectBase* proto = NewObject();
    VKObjectBase* object = NewObject();
    object->prototype = proto;
    // The read-only property sits on the prototype, not on the object. It still blocks a put
    // through the object, because an inherited property that is not writable may not be shadowed
    // this way.
    proto->AddPropertyReal("protoTestLocked", 1, 0);
    object->AddPropertyReal("protoTestOpen", 1, kPropertyWritable | kPropertyConfigurable);
    EXPECT_FALSE(JS_CanPut(object, "protoTestLocked"));
    EXPECT_TRUE(JS_CanPut(object, "protoTestOpen"));
    EXPECT_TRUE(JS_CanPut(object, "protoTestFresh"));

    RValue two = Real(2);
    // Refused silently without the strict argument, and no own slot appears on the object. The
    // strict form below raises an error instead.
    JS_Put(object, &two, "protoTestLocked", false);
    EXPECT_EQ(OwnSlot(object, "protoTestLocked"), nullptr);
    EXPECT_EQ(ErrorOf([&] { JS_Put(object, &two, "protoTestLocked", true); }), "NoMessage");

    // Overwriting an existing property keeps its attributes, while a put that creates one gives it
    // the attributes 7.
    JS_Put(object, &two, "protoTestOpen", false);
    EXPECT_EQ(Own(object, "protoTestOpen").real, 2.0);
    EXPECT_EQ(Own(object, "protoTestOpen").flags, kPropertyWritable | kPropertyConfigurable);
    JS_Put(object, &two, "protoTestFresh", false);
    EXPECT_EQ(Own(object, "protoTestFresh").flags, 7);

    // With the flag cleared a name found nowhere on the chain can no longer be put, although
    // protoTestFresh was accepted before.
    object->flags &= ~kObjectFlagExtensible;
    EXPECT_FALSE(JS_CanPut(object, "protoTestOther"));
}

namespace
{

// Global because the setter below is a plain function and has no other place to leave the value
// for the test.
double g_setterValue = 0;

// Adds the argument count to 100, so the value read back also shows how the getter was called:
// exactly 100 means without arguments.
void GetterNative(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    result->real = 100 + argc;
    result->flags = 0;
    result->kind = kKindReal;
}

// Stores -1 unless there is exactly one argument, so a wrong call shows up as a wrong value and
// arguments that were not passed are not read.
void SetterNative(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    g_setterValue = argc == 1 ? args[0].real : -1;
}

// The function object is wrapped in a value of accessor kind, not object kind, before it goes into
// the getter or setter place of CreateScriptAccessor.
RValue MethodAccessorSlot(BuiltinFunction function)
{
    RValue value = MakeValue(kKindAccessor);
    value.obj = CreateFunctionObject(function, 0, false);
    return value;
}

}  // namespace

TEST(ScriptAccessor, GetterAndSetterRunThroughTheProtocol)
{
    VKObjectBase* object = NewObject();
    const RValue getter = MethodAccessorSlot(GetterNative);
    const RValue setter = MethodAccessorSlot(SetterNative);
    RValue accessor = MakeValue(kKindAccessor);
    accessor.obj = CreateScriptAccessor(&getter, &setter);
    // The writable bit is left out, yet JS_CanPut is true below: for an accessor the presence of a
    // setter decides, not that bit.
    accessor.flags = kPropertyConfigurable;
    ASSERT_EQ(JS_DefaultDefineOwnProperty(object, "protoTestComputed", &accessor, false), 1);

    RValue out = Unset();
    JS_GetValue(object, &out, "protoTestComputed");
    EXPECT_EQ(out.real, 100.0);
    EXPECT_TRUE(JS_CanPut(object, "protoTestComputed"));
    RValue six = Real(6);
    JS_Put(object, &six, "protoTestComputed", true);
    EXPECT_EQ(g_setterValue, 6.0);

    // Without a setter the accessor cannot be written.
    const RValue none = Unset();
    RValue readOnly = MakeValue(kKindAccessor);
    readOnly.obj = CreateScriptAccessor(&getter, &none);
    JS_DefaultDefineOwnProperty(object, "protoTestReadOnly", &readOnly, false);
    EXPECT_FALSE(JS_CanPut(object, "protoTestReadOnly"));
    FreeObjectNow(object, false);
}

namespace
{

VKObjectBase* g_seenSelf = nullptr;
VKObjectBase* g_seenOther = nullptr;
VKObjectBase* g_seenBarrierOwner = nullptr;
double g_seenSum = 0;

// Compiled functions receive an array of pointers to values and return the result pointer, whereas
// native ones receive the values in one contiguous array and return nothing. The caller passes the
// same plain array for both.
RValue* CompiledSum(VKObjectBase* self, VKObjectBase* other, RValue* result, int argc,
                    RValue** args)
{
    g_seenSelf = self;
    g_seenOther = other;
    // Sampled during the call, because the barrier entry is gone once CallMethodObject has
    // returned.
    g_seenBarrierOwner = BarrierTopOwner();
    g_seenSum = 0;
    for (int i = 0; i < argc; ++i)
    {
        g_seenSum += args[i]->real;
    }
    result->real = g_seenSum;
    result->kind = kKindReal;
    return result;
}

void NativeRecord(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue*)
{
    g_seenSelf = self;
    g_seenOther = other;
    g_seenBarrierOwner = BarrierTopOwner();
    result->real = argc;
    result->kind = kKindReal;
}

}  // namespace

TEST(CallMethodObject, RunsCompiledAndNativeFunctionsWithTheBoundSelf)
{
    VKObjectBase self;
    VKObjectBase other;
    VKObjectBase bound;
    // Allocated on the heap because FreeObjectNow releases it at the end, while the three plain
    // objects above live on the stack and are never freed that way.
    auto* compiled = new CScriptRef();
    compiled->compiledFunction = CompiledSum;
    RValue args[3] = {Real(1), Real(2), Real(4)};
    RValue result = MakeValue(kKindUndefined);
    EXPECT_EQ(CallMethodObject(&self, &other, &result, compiled, 3, args), 0);
    // 1 + 2 + 4 = 7, so all three arguments reached the function through the pointer array.
    EXPECT_EQ(result.real, 7.0);
    EXPECT_EQ(g_seenSelf, &self);
    EXPECT_EQ(g_seenOther, &other);
    EXPECT_EQ(g_seenBarrierOwner, &self);
    EXPECT_EQ(BarrierTopOwner(), nullptr);

    auto* native = new CScriptRef();
    native->nativeFunction = NativeRecord;
    // A bound self replaces the self given to the call, and the barrier owner follows it: both are
    // the bound object below, not self.
    native->boundSelf = Object(&bound);
    EXPECT_EQ(CallMethodObject(&self, &other, &result, native, 2, args), 0);
    EXPECT_EQ(result.real, 2.0);
    EXPECT_EQ(g_seenSelf, &bound);
    EXPECT_EQ(g_seenBarrierOwner, &bound);

    // A method with nothing to run is not called; a value that is no method calls nothing.
    auto* empty = new CScriptRef();
    // A recognisable value, so the test can tell that calling the empty method leaves the result
    // untouched, even though the call itself returns 0.
    result = Real(-5);
    EXPECT_EQ(CallMethodObject(&self, &other, &result, empty, 0, nullptr), 0);
    EXPECT_EQ(result.real, -5.0);
    const RValue number = Real(1);
    // Here 1 means that the value was not callable and 0 that the call was made. The native
    // function then writes its argument count of 1 to the result.
    EXPECT_EQ(CallMethodIfCallable(&self, &result, &number, 0, nullptr), 1);
    const RValue method = Object(native);
    EXPECT_EQ(CallMethodIfCallable(&self, &result, &method, 1, args), 0);
    EXPECT_EQ(result.real, 1.0);
    for (CScriptRef* m : {compiled, native, empty})
    {
        FreeObjectNow(m, false);
    }
}

TEST(ArgumentsObject, HoldsTheArgumentsWithTheirAttributes)
{
    auto* method = CreateFunctionObject(NativeRecord, 3, false);
    RValue args[3] = {Real(10), MakeValue(kKindUndefined), MakeValue(kKindUndefined)};
    RValue out{};
    CreateArgumentsObject(&out, method, 3, args, false);
    ASSERT_EQ(GetValueKind(&out), kKindObject);
    VKObjectBase* arguments = out.obj;
    EXPECT_STREQ(arguments->className, "Arguments");

    const RValue length = Own(arguments, "length");
    EXPECT_EQ(length.real, 3.0);
    EXPECT_EQ(length.flags, kPropertyConfigurable | kPropertyWritable);
    const RValue first = Own(arguments, "0");
    EXPECT_EQ(first.real, 10.0);
    // Elements carry the attributes 7, unlike length and callee, which are only configurable and
    // writable.
    EXPECT_EQ(first.flags, 7);
    EXPECT_EQ(KindOf(Own(arguments, "2")), kKindUndefined);
    const RValue callee = Own(arguments, "callee");
    EXPECT_EQ(callee.obj, method);
    EXPECT_EQ(callee.flags, kPropertyConfigurable | kPropertyWritable);

    RValue five = Real(5);
    JS_ArgumentsPut(arguments, &five, "1");
    EXPECT_EQ(Own(arguments, "1").real, 5.0);
    JS_ArgumentsPut(arguments, &five, "9");  // past the store: nothing written
    EXPECT_EQ(KindOf(Own(arguments, "9")), kKindUnset);

    // Fewer arguments than the method declares: the store still holds the declared count.
    RValue shortOut{};
    // Only one argument is passed to a method that declares three, so length is 1 while the store
    // has 3 slots and index 2 reads as undefined, not unset. The last argument is true here, which
    // leaves callee out.
    CreateArgumentsObject(&shortOut, method, 1, args, true);
    EXPECT_EQ(Own(shortOut.obj, "length").real, 1.0);
    EXPECT_EQ(shortOut.obj->slots[1].obj->slotCount, 3u);
    EXPECT_EQ(KindOf(Own(shortOut.obj, "2")), kKindUndefined);
    EXPECT_EQ(KindOf(Own(shortOut.obj, "callee")), kKindUnset);
}

TEST(FunctionObject, HasClassLengthAndInstanceTest)
{
    CScriptRef* function = CreateFunctionObject(NativeRecord, 2, true);
    EXPECT_STREQ(function->className, "Function");
    const RValue length = Own(function, "length");
    EXPECT_EQ(length.real, 2.0);
    EXPECT_EQ(length.flags, 0);
    ASSERT_NE(function->construct, nullptr);
    // The construct hook is set only when the last argument of CreateFunctionObject is true.
    EXPECT_EQ(CreateFunctionObject(NativeRecord, 0, false)->construct, nullptr);

    // No prototype object in slot 0 yet.
    VKObjectBase* instance = NewObject();
    const RValue instanceValue = Object(instance);
    // A result of 2 is neither yes nor no: without a prototype object in slot 0 the test cannot be
    // answered.
    EXPECT_EQ(Function_HasInstance(function, &instanceValue), 2);

    VKObjectBase* prototype = NewObject();
    VKObjectBase* middle = NewObject();
    // Puts an object between the instance and the prototype, so a positive answer requires walking
    // the chain beyond its first link.
    middle->prototype = prototype;
    instance->prototype = middle;
    function->slots = static_cast<RValue*>(RUNNER_ALLOC_CLEAR(sizeof(RValue)));
    // Slots are attached by hand, so count and capacity must be set to match the single allocated
    // value.
    function->slotCount = function->slotCapacity = 1;
    function->slots[0] = Object(prototype);
    EXPECT_EQ(Function_HasInstance(function, &instanceValue), 1);
    const RValue number = Real(1);
    EXPECT_EQ(Function_HasInstance(function, &number), 0);
    const RValue prototypeValue = Object(prototype);
    // The walk starts at the prototype of the value, not at the value itself, so the prototype
    // object is not an instance of its own function.
    EXPECT_EQ(Function_HasInstance(function, &prototypeValue), 0);
    EXPECT_EQ(function->instanceOf(function, &instanceValue, nullptr, 0), 1);

    RValue constructed{};
    function->construct(&constructed, function, nullptr, 0, nullptr);
    ASSERT_EQ(GetValueKind(&constructed), kKindObject);
    EXPECT_STREQ(constructed.obj->className, "Object");
    EXPECT_EQ(constructed.obj->prototype, nullptr);  // the Object prototype stays null
}

TEST(StructToString, ListsSetPropertiesAndWarnsOfRecursion)
{
    VKObjectBase* object = NewObject();
    object->AddPropertyReal("protoTestNumber", 3, 7);
    // The object refers to itself, so the conversion has to notice the cycle and write a warning
    // in place of the nested struct, or it would never end.
    object->AddPropertyObject("protoTestSelf", object, 7);
    object->FindOrAddPropertyByName("protoTestUnset");
    RValue undefined = MakeValue(kKindUndefined);
    object->AddPropertyValue("protoTestNothing", &undefined, 7);
    RValue out{};
    Struct_ToString(&out, object);
    // Copied into a string before FreeValue, since the text belongs to the value and must not be
    // used after the release.
    const std::string text = GetValueString(&out);
    FreeValue(&out);
    EXPECT_EQ(text.rfind("{ ", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 2), " }");
    EXPECT_NE(text.find("protoTestNumber : 3"), std::string::npos);
    EXPECT_NE(text.find("protoTestSelf : \"Warning: recursive struct found\""), std::string::npos);
    EXPECT_NE(text.find("protoTestNothing : undefined"), std::string::npos);
    EXPECT_EQ(text.find("protoTestUnset"), std::string::npos);
    // Three members are listed, which makes two separating commas. The slot that was added but
    // never set contributes neither a name nor a comma.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 2);

    VKObjectBase* empty = NewObject();
    Struct_ToString(&out, empty);
    // The opening brace with its space and the closing space with its brace meet directly, which
    // gives two spaces.
    EXPECT_STREQ(GetValueString(&out), "{  }");
    FreeValue(&out);
}

TEST(StructToJson, HasAMemberPerSetPropertyThatIsNoMethod)
{
    VKObjectBase* object = NewObject();
    object->AddPropertyReal("protoTestJsonNumber", 1.5, 7);
    object->AddPropertyString("protoTestJsonText", "hi", 7);
    object->AddPropertyObject("protoTestJsonMethod", CreateFunctionObject(NativeRecord, 0, false),
                              7);
    object->FindOrAddPropertyByName("protoTestJsonUnset");
    json_object* json = Struct_ToJsonObject(object);
    // Four properties were added but only the number and the text count: the method and the unset
    // slot are left out.
    EXPECT_EQ(json_object_object_length(json), 2);
    json_object* member = nullptr;
    ASSERT_TRUE(json_object_object_get_ex(json, "protoTestJsonNumber", &member));
    EXPECT_EQ(json_object_get_double(member), 1.5);
    ASSERT_TRUE(json_object_object_get_ex(json, "protoTestJsonText", &member));
    EXPECT_STREQ(json_object_get_string(member), "hi");
    EXPECT_FALSE(json_object_object_get_ex(json, "protoTestJsonMethod", nullptr));
    // Drops the only reference held here. The members fetched above are borrowed from this object,
    // so they must not be read after this line.
    json_object_put(json);
    FreeObjectNow(object, false);
}

}  // namespace protocol_test
