/*
 * Pins down the contract of RValue copies, releases, type names, text access and hashes, mostly
 * with small values built by helpers such as Real, Array and MakeValue. Copying tests watch
 * refCount on a string holder or array while values are initialised, assigned and freed, so their
 * expectations depend on the order of those calls. Array tests also depend on the global
 * g_currentSelf, which a scoped guard sets and puts back. Two tests capture raised errors through
 * ErrorOf and compare the text.
 */
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueHash.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

namespace rvalue_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Sets the current self for the duration of a test.
class CurrentSelf
{
public:
    // Remembers the previous self so that the destructor can put it back, even when a failed
    // ASSERT returns early. The object passed in is not owned and has to outlive the guard.
    explicit CurrentSelf(VKObjectBase* self) : saved_(g_currentSelf) { g_currentSelf = self; }
    ~CurrentSelf() { g_currentSelf = saved_; }

private:
    VKObjectBase* saved_;
};

}  // namespace

TEST(RValue, TheKindIsReadWithoutItsMarkBits)
{
    // Mark bits are or-ed onto the kind. Reading must strip them but leave kKindUnset intact, so
    // an unset value carrying the list mark still reads as unset.
    const RValue map = MakeValue(kKindMarkMap | kKindReal);
    const RValue list = MakeValue(kKindMarkList | kKindUnset);
    EXPECT_EQ(GetValueKind(&map), kKindReal);
    EXPECT_EQ(GetValueKind(&list), kKindUnset);
}

TEST(RValue, OnlyStringsArraysAndObjectsHoldReferences)
{
    // The entry kKindMarkMap | 1u shows that the mark is ignored here too: kind 1 counts as a
    // reference with or without it. Pointers, accessors and iterators do not count, so copying
    // them must not touch a reference count.
    const struct
    {
        uint32_t kind;
        bool holds;
    } cases[] = {
        {kKindString, true},       {kKindArray, true},  {kKindObject, true},
        {kKindMarkMap | 1u, true}, {kKindReal, false},  {kKindPtr, false},
        {kKindUndefined, false},   {kKindInt32, false}, {kKindInt64, false},
        {kKindAccessor, false},    {kKindBool, false},  {kKindIterator, false},
        {kKindUnset, false},       {kKindNull, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(HoldsReference(c.kind), c.holds);
    }
}

TEST(RValueCopy, StringCopiesShareTheHolder)
{
    RValue a{};
    StringRef* holder = MakeStringValue(&a, "hello");
    a.flags = 4;
    RValue b;
    // InitValueCopy has to treat its destination as raw memory. With every byte set to 0xCD, an
    // attempt to release the old contents would follow a garbage pointer.
    std::memset(&b, 0xCD, sizeof(b));
    InitValueCopy(&b, &a);
    EXPECT_EQ(b.str, holder);
    EXPECT_EQ(b.kind, kKindString);
    EXPECT_EQ(b.flags, 4);
    EXPECT_EQ(holder->refCount, 2);

    // Only the payload is copied; the kind is the caller's to set.
    RValue c{};
    // The kind is set by hand so that the later FreeValue(&c) knows there is a string to release.
    c.kind = kKindString;
    CopyRefValue(&c, &b);
    EXPECT_EQ(c.str, holder);
    EXPECT_EQ(holder->refCount, 3);

    // Three values share the holder here. Freeing a and then c takes the count from 3 to 2 to 1,
    // and the text must stay readable through b until the last release.
    FreeValue(&a);
    EXPECT_EQ(a.str, nullptr);
    EXPECT_EQ(holder->refCount, 2);
    FreeValue(&c);
    EXPECT_EQ(holder->refCount, 1);
    EXPECT_STREQ(GetValueString(&b), "hello");
    FreeValue(&b);
}

TEST(RValueCopy, AssignReleasesTheOldReferenceAndCopiesKindAndFlags)
{
    ScopedString shared("old");
    RValue dest{};
    InitValueCopy(&dest, shared.get());
    // One reference belongs to the ScopedString and one to dest. The drop to 1 after the next
    // assignment is therefore exactly the release of dest's old string.
    ASSERT_EQ(shared.holder()->refCount, 2);

    RValue number = Real(2.5);
    number.flags = 7;
    AssignValue(&dest, &number);
    EXPECT_EQ(shared.holder()->refCount, 1);
    EXPECT_EQ(dest.kind, kKindReal);
    EXPECT_EQ(dest.flags, 7);
    EXPECT_EQ(dest.real, 2.5);

    // The flags are overwritten, not merged: the 7 left by the number gives way to the string's 0.
    AssignValue(&dest, shared.get());
    EXPECT_EQ(shared.holder()->refCount, 2);
    EXPECT_EQ(dest.flags, 0);
    FreeValue(&dest);
}

TEST(RValueCopy, AssigningAValueToItselfKeepsItsString)
{
    RValue v{};
    StringRef* holder = MakeStringValue(&v, "only reference");
    // The count is 1, so releasing the old value before taking the new reference would destroy the
    // string while it is still being copied.
    AssignValue(&v, &v);
    EXPECT_EQ(v.str, holder);
    EXPECT_EQ(holder->refCount, 1);
    EXPECT_STREQ(GetValueString(&v), "only reference");
    FreeValue(&v);
}

TEST(RValueCopy, PlainKindsCopyAllEightBytes)
{
    const RValue cases[] = {Int64(0x0123456789ABCDEFLL), MakeValue(kKindReal, 0x7FF8DEADBEEF0001LL),
                            MakeValue(kKindAccessor, 0x1234), MakeValue(kKindUnset, -1)};
    for (const auto& src : cases)
    {
        SCOPED_TRACE(src.kind);
        // The destination starts as an int32, so a copy that wrote just part of the payload would
        // leave stale bytes behind.
        RValue dest = Int32(99);
        AssignValue(&dest, &src);
        // Comparing memory covers payload, flags and kind at once, and catches a changed bit
        // pattern that a comparison of doubles could miss.
        EXPECT_EQ(std::memcmp(&dest, &src, sizeof(RValue)), 0);
    }
}

TEST(RValueCopy, ArrayCopiesCountAndClaimTheArray)
{
    VKObjectBase self;
    CurrentSelf current(&self);
    RefDynamicArrayOfRValue array;
    // Array() adds no reference itself, so the count of 1 stands for the value a.
    array.refCount = 1;
    RValue a = Array(&array);

    RValue b{};
    InitValueCopy(&b, &a);
    EXPECT_EQ(b.arr, &array);
    EXPECT_EQ(array.refCount, 2);
    EXPECT_EQ(array.owner, &self);

    FreeValue(&b);
    FreeValue(&a);
    // The collector, not the last release, frees an array.
    EXPECT_EQ(array.refCount, 0);
    EXPECT_EQ(array.owner, &self);
}

// The collector's marking reads an array value's pointer as the object it is.
TEST(RValueCopy, AnArrayValueReadsAsTheArraysObject)
{
    RefDynamicArrayOfRValue array;
    const RValue value = Array(&array);
    // The cast yields the address of the base object inside the array. It must equal the stored
    // pointer, because arr and obj are read from the same payload without any conversion.
    EXPECT_EQ(value.obj, static_cast<VKObjectBase*>(&array));
}

TEST(RValueCopy, ArrayCopiesKeepAnExistingOwner)
{
    VKObjectBase first;
    VKObjectBase second;
    RefDynamicArrayOfRValue array;
    array.refCount = 1;
    array.owner = &first;
    // The current self differs from the owner already set, so a copy that claimed the array
    // unconditionally would show up as second.
    CurrentSelf current(&second);
    RValue a = Array(&array);
    RValue b{};
    InitValueCopy(&b, &a);
    EXPECT_EQ(array.owner, &first);
    FreeValue(&b);
    EXPECT_EQ(array.refCount, 1);
}

TEST(RValueCopy, NullReferencesCopyAsNullWithNothingCounted)
{
    // Both the copy and the later FreeValue must check for null before they reach for a count.
    const RValue cases[] = {Array(nullptr), Object(nullptr), MakeValue(kKindString, 0)};
    for (const auto& src : cases)
    {
        SCOPED_TRACE(src.kind);
        RValue dest{};
        InitValueCopy(&dest, &src);
        EXPECT_EQ(dest.ptr, nullptr);
        EXPECT_EQ(dest.kind, src.kind);
        FreeValue(&dest);
    }
}

TEST(RValueCopy, ObjectCopiesShareThePointer)
{
    VKObjectBase object;
    RValue a = Object(&object);
    RValue b = Real(1);
    AssignValue(&b, &a);
    EXPECT_EQ(b.obj, &object);
    EXPECT_EQ(b.kind, kKindObject);
}

TEST(GetValueTypeName, NamesEveryKind)
{
    // Of the object kinds tried here, just kObjectKindMethod gets its own name. A default object,
    // an instance and a null object pointer all read as "struct", so the pointer must be checked
    // before objectKind is read.
    VKObjectBase method;
    method.objectKind = kObjectKindMethod;
    VKObjectBase structure;
    VKObjectBase instance;
    instance.objectKind = kObjectKindInstance;
    const struct
    {
        RValue value;
        const char* name;
    } cases[] = {
        {Real(1), "number"},
        {MakeValue(kKindString), "string"},
        {MakeValue(kKindArray), "array"},
        {MakeValue(kKindPtr), "ptr"},
        {MakeValue(kKindVec3), "vec3"},
        {MakeValue(kKindUndefined), "undefined"},
        {Object(&method), "method"},
        {Object(&structure), "struct"},
        {Object(&instance), "struct"},
        {Object(nullptr), "struct"},
        {Int32(1), "int32"},
        {MakeValue(kKindVec4), "vec4"},
        {MakeValue(kKindVec44), "vec44"},
        {Int64(1), "int64"},
        {MakeValue(kKindAccessor), "accessor"},
        {MakeValue(kKindNull), "null"},
        {Bool(true), "bool"},
        {MakeValue(kKindIterator), "iterator"},
        {MakeValue(kKindMarkList | kKindReal), "number"},
        {MakeValue(20), "unknown"},
        {MakeValue(kKindUnset), "unknown"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(GetValueTypeName(&c.value), c.name);
    }
}

TEST(GetValueString, GivesEmptyTextForAnythingButAStringWithText)
{
    // Two different nulls are covered: a holder whose text is null, and a string value with no
    // holder at all. Both give "" and not a null pointer.
    ScopedString text("abc");
    ScopedString noText(nullptr);
    const RValue number = Real(3);
    const RValue noHolder = MakeValue(kKindString, 0);
    EXPECT_STREQ(GetValueString(text.get()), "abc");
    EXPECT_STREQ(GetValueString(noText.get()), "");
    EXPECT_STREQ(GetValueString(&number), "");
    EXPECT_STREQ(GetValueString(&noHolder), "");
}

TEST(HashValue, HashesEachKind)
{
    ScopedString digits("123456789");
    ScopedString empty("");
    ScopedString noText(nullptr);
    RefDynamicArrayOfRValue array;
    // An array hashes by the address of its element block, not by its contents, so the test needs
    // a real allocation. Two arrays with equal elements hash differently.
    RValue* items = static_cast<RValue*>(RUNNER_ALLOC_CLEAR(2 * sizeof(RValue)));
    array.items = items;
    array.length = 2;
    RefDynamicArrayOfRValue emptyArray;
    // Numbers are truncated toward zero, so -3.7 gives -3; 1e20 and NaN, which no 32-bit integer
    // can hold, give 0x80000000. Wider payloads keep their low 32 bits: 0x1234567800000009 hashes
    // to 9. Undefined ignores its payload of 77 and gives 1.
    const struct
    {
        const char* name;
        RValue value;
        uint32_t hash;
    } cases[] = {
        {"number", Real(3.7), 3u},
        {"negative number", Real(-3.7), static_cast<uint32_t>(-3)},
        {"huge number", Real(1e20), 0x80000000u},
        {"NaN", Real(std::numeric_limits<double>::quiet_NaN()), 0x80000000u},
        {"string", *digits.get(), 0x340BC6D9u},
        {"empty string", *empty.get(), 0xFFFFFFFFu},
        {"string without text", *noText.get(), 0xFFFFFFFFu},
        {"string without holder", MakeValue(kKindString, 0), 0u},
        {"array", Array(&array), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(items))},
        {"array without elements", Array(&emptyArray), 0u},
        {"null array", Array(nullptr), 0u},
        {"undefined", MakeValue(kKindUndefined, 77), 1u},
        {"int32", Int32(-1), 0xFFFFFFFFu},
        {"int64", Int64(0x1234567800000009LL), 9u},
        {"bool", Bool(true), 0u},
        {"ptr", MakeValue(kKindPtr, 0xAB00000042LL), 0x42u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HashValue(&c.value), c.hash);
    }
    // An unset value has no hash and raises an error, unlike undefined.
    const RValue unset = MakeValue(kKindUnset, 5);
    EXPECT_EQ(ErrorOf([&] { HashValue(&unset); }), "HASH argument is unset");
}

TEST(ReportRuntimeError, KeepsAtMost1023Characters)
{
    // The formatted text would be 3001 characters long. The cut falls inside the run of x, so the
    // closing "!" is lost.
    const std::string longText(3000, 'x');
    const std::string error = ErrorOf([&] { ReportRuntimeError("%s!", longText.c_str()); });
    EXPECT_EQ(error, std::string(1023, 'x'));
    EXPECT_EQ(ErrorOf([] { ReportRuntimeError("value %d of %s", 3, "four"); }), "value 3 of four");
}

}  // namespace rvalue_test
