/*
 * Checks the byte form in which script values are stored: WriteValue appends a value to a buffer,
 * and ReadValue takes one back through a ByteReader that keeps its place between calls. The tests
 * fix the exact bytes, compare values after a round trip, and feed damaged bytes that must be
 * refused with a reason. Stored, Load and SameStoredValue are the steps of the round trip. Strings
 * and arrays that were loaded belong to the test, which releases them with FreeValue.
 */
#include "Files/Code/ValueStream.h"

#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace value_stream_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Takes ints so that the tables can mix numbers and character literals; std::byte accepts neither
// without a cast. Values are meant to lie between 0 and 255.
std::vector<std::byte> Bytes(std::initializer_list<int> values)
{
    std::vector<std::byte> out;
    for (int v : values)
    {
        out.push_back(static_cast<std::byte>(v));
    }
    return out;
}

std::vector<std::byte> Stored(const RValue& value)
{
    std::vector<std::byte> out;
    WriteValue(&value, out);
    return out;
}

// Reads one stored value and checks that every byte was used.
RValue Load(const std::vector<std::byte>& bytes)
{
    ByteReader in(bytes);
    RValue value{};
    auto read = ReadValue(&value, in);
    // The error may be asked for only after a failed read, hence the second test of ok() in the
    // message.
    EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().describe());
    EXPECT_EQ(in.remaining(), 0u);
    return value;
}

RefDynamicArrayOfRValue* NewArray(std::initializer_list<RValue> values)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(static_cast<int64_t>(values.size()));
    int i = 0;
    for (const RValue& v : values)
    {
        // Initialises the slot from v by the runtime's own copy call, so a ScopedString put in a
        // list still releases its own reference later.
        InitValueCopy(array->ElementAt(i++), &v);
    }
    return array;
}

// Equal kind words and payloads, arrays element by element, strings by text.
bool SameStoredValue(const RValue& a, const RValue& b)
{
    // Compares the whole kind word, so a mark bit such as kKindMarkList that got lost in storage
    // counts as a difference.
    if (a.kind != b.kind)
    {
        return false;
    }
    switch (GetValueKind(&a))
    {
        case kKindString:
            return std::strcmp(GetValueString(&a), GetValueString(&b)) == 0;
        case kKindArray:
        {
            // A null array counts as length 0 and so equals an empty one; both are stored with a
            // count of 0.
            const int n = a.arr != nullptr ? a.arr->length : 0;
            const int m = b.arr != nullptr ? b.arr->length : 0;
            if (n != m)
            {
                return false;
            }
            for (int i = 0; i < n; ++i)
            {
                if (!SameStoredValue(a.arr->items[i], b.arr->items[i]))
                {
                    return false;
                }
            }
            return true;
        }
        case kKindReal:
        case kKindBool:
            // NaN never equals itself, so two NaN payloads are accepted as the same by a separate
            // test.
            return a.real == b.real || (std::isnan(a.real) && std::isnan(b.real));
        default:
            // Looks at all 64 payload bits, also for an int32. That works because Int32 and Load
            // both start from a zeroed value, which leaves the upper four bytes equal.
            return a.i64 == b.i64;
    }
}

}  // namespace

// A stored value is a four-byte kind word, lowest byte first, then a payload that depends on the
// kind. Int32(-2) is 0xFFFFFFFE and so ends in FE FF FF FF; a bool is stored as the double 1.0 or
// 0.0. A string ends with a zero byte, and an array is a four-byte count followed by whole stored
// values. A pointer writes eight zero bytes instead of its address, and undefined and unset have
// no payload.
TEST(StoredValue, LayoutOfEachPayload)
{
    struct Case
    {
        const char* name;
        RValue value;
        std::vector<std::byte> bytes;
    };
    ScopedString ab("ab");
    RValue marked = Real(1);
    // The mark shares the kind word with the kind and must be written too; it shows as 0x80 in the
    // fourth byte of the last row.
    marked.kind = kKindReal | kKindMarkMap;
    const Case cases[] = {
        {"int32", Int32(-2), Bytes({7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF})},
        {"real", Real(2.5), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0x40})},
        {"bool", Bool(true), Bytes({13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"string", *ab.get(), Bytes({1, 0, 0, 0, 'a', 'b', 0})},
        {"int64", Int64(0x0102030405060708), Bytes({10, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1})},
        {"pointer", Pointer(&ab), Bytes({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"undefined", MakeValue(kKindUndefined), Bytes({5, 0, 0, 0})},
        {"unset", MakeValue(kKindUnset), Bytes({0xFF, 0xFF, 0xFF, 0})},
        {"array", Array(NewArray({Int32(1)})),
         Bytes({2, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0})},
        {"null array", Array(nullptr), Bytes({2, 0, 0, 0, 0, 0, 0, 0})},
        {"marked real", marked, Bytes({0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Stored(c.value), c.bytes);
    }
}

TEST(StoredValue, RoundTripKeepsEveryStorableKind)
{
    // The two escaped bytes are one UTF-8 letter; bytes above 0x7F must pass through unchanged.
    ScopedString text("h\xC3\xA9llo");
    RValue emptyText{};
    emptyText.kind = kKindString;
    RValue marked = Int32(12);
    marked.kind = kKindInt32 | kKindMarkList;
    RefDynamicArrayOfRValue* inner = NewArray({Real(2), MakeValue(kKindNull)});
    const RValue values[] = {
        Real(-0.25),
        Real(std::nan("")),
        Bool(false),
        *text.get(),
        Int32(INT32_MIN),
        Int64(INT64_MAX),
        MakeValue(kKindUndefined),
        MakeValue(kKindNull),
        MakeValue(kKindUnset),
        marked,
        Array(NewArray({Real(1), *text.get(), Int64(5), Array(inner), Array(NewArray({}))})),
    };
    for (const RValue& value : values)
    {
        SCOPED_TRACE(GetValueTypeName(&value));
        RValue loaded = Load(Stored(value));
        EXPECT_TRUE(SameStoredValue(loaded, value));
        EXPECT_EQ(loaded.flags, 0);
        FreeValue(&loaded);
    }
    // A string without text loads as the empty text.
    RValue loaded = Load(Stored(emptyText));
    EXPECT_EQ(GetValueKind(&loaded), kKindString);
    EXPECT_STREQ(GetValueString(&loaded), "");
    FreeValue(&loaded);
}

TEST(StoredValue, PointersAndObjectsNeverLoadLive)
{
    int target = 0;
    RValue pointer = Load(Stored(Pointer(&target)));
    EXPECT_EQ(GetValueKind(&pointer), kKindPtr);
    EXPECT_EQ(pointer.ptr, nullptr);

    // A pointer's 64 bits in a save, whatever they say, load as a null pointer.
    pointer = Load(Bytes({3, 0, 0, 0, 0x10, 0x20, 0x30, 0x40, 0, 0, 0, 0}));
    EXPECT_EQ(pointer.ptr, nullptr);

    // One object with a property serves all the kinds below, so a writer that stored any of its
    // content would produce more than four bytes.
    VKObjectBase* object = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    object->AddPropertyReal("storedNumber", 1, 7);
    for (const uint32_t kind :
         {kKindObject, kKindVec3, kKindVec4, kKindVec44, kKindAccessor, kKindIterator})
    {
        SCOPED_TRACE(kind);
        RValue value = MakeValue(kind);
        value.obj = object;
        const auto bytes = Stored(value);
        EXPECT_EQ(bytes.size(), 4u);  // the kind word alone
        const RValue loaded = Load(bytes);
        // The kind is lost on purpose: what comes back is a plain undefined value with no payload.
        EXPECT_EQ(loaded.kind, kKindUndefined);
        EXPECT_EQ(loaded.i64, 0);
    }
}

TEST(StoredValue, ArrayInsideItselfIsWrittenAsUndefined)
{
    RefDynamicArrayOfRValue* array = NewArray({Real(1), Real(0)});
    *array->ElementAt(1) = Array(array);
    // The inner meeting of the array becomes a bare undefined word, which ends the writing. The
    // bytes are 4 for the kind, 4 for the count, 12 for the real and 4 for undefined, 24 in all.
    RValue loaded = Load(Stored(Array(array)));
    ASSERT_EQ(GetValueKind(&loaded), kKindArray);
    ASSERT_EQ(loaded.arr->length, 2);
    EXPECT_EQ(loaded.arr->items[0].real, 1.0);
    EXPECT_EQ(loaded.arr->items[1].kind, kKindUndefined);
    FreeValue(&loaded);
}

TEST(StoredValue, DamagedBytesAreRefusedWithTheReason)
{
    struct Case
    {
        const char* name;
        std::vector<std::byte> bytes;
        const char* reason;
    };
    std::vector<std::byte> deep;
    // The loop runs to the limit inclusive and so makes one array level more than allowed, each
    // holding one element.
    for (int i = 0; i <= kMaxStoredValueNesting; ++i)
    {
        const auto level = Bytes({2, 0, 0, 0, 1, 0, 0, 0});
        deep.insert(deep.end(), level.begin(), level.end());
    }
    const auto undefined = Bytes({5, 0, 0, 0});
    // Closing the nest with a complete element leaves its depth as the sole reason to refuse it.
    deep.insert(deep.end(), undefined.begin(), undefined.end());

    // The array count is checked against the bytes left: 4 bytes can hold one bare kind word at
    // most, far fewer than 2147483647 elements. In the row with the cut element the first element
    // is complete, so the reader fails with an array already begun. 0xFFFFFE lies one below the
    // word for unset and must not pass as it. A wrong mark is reported with the whole word,
    // 0x01000000 being 16777216.
    const Case cases[] = {
        {"nothing", {}, "kind word cut short"},
        {"short kind word", Bytes({1, 0}), "kind word cut short"},
        {"short number", Bytes({0, 0, 0, 0, 1, 2, 3}), "number cut short"},
        {"open string", Bytes({1, 0, 0, 0, 'a', 'b'}), "string without its terminating zero"},
        {"short int64", Bytes({10, 0, 0, 0, 1}), "64-bit payload cut short"},
        {"short int32", Bytes({7, 0, 0, 0, 1}), "int32 payload cut short"},
        {"short count", Bytes({2, 0, 0, 0, 1}), "array count cut short"},
        {"negative count", Bytes({2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), "negative array count -1"},
        {"count past the bytes", Bytes({2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 5, 0, 0, 0}),
         "array count 2147483647 is more than the bytes left hold"},
        {"element cut short", Bytes({2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 1}),
         "number cut short"},
        {"unknown kind", Bytes({15, 0, 0, 0}), "unknown kind 15"},
        {"unknown kind 0xFFFFFE", Bytes({0xFE, 0xFF, 0xFF, 0}), "unknown kind 16777214"},
        {"unknown mark", Bytes({0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}),
         "unknown kind word 16777216"},
        {"nested too deeply", deep, "arrays nested too deeply"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ByteReader in(c.bytes);
        RValue value{};
        auto read = ReadValue(&value, in);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().message.find(c.reason), std::string::npos) << read.error().message;
        // Searching backwards from position 0 can match just at the start, so this checks the
        // prefix.
        EXPECT_EQ(read.error().message.rfind("stored value: ", 0), 0u);
        // The value began zeroed, which is the kind word of a real, so undefined here shows that
        // the failed read set it.
        EXPECT_EQ(value.kind, kKindUndefined);
    }
}

TEST(StoredValue, ValuesFollowEachOtherInOneBuffer)
{
    std::vector<std::byte> bytes;
    ScopedString text("next");
    const RValue first = Array(NewArray({Real(3)}));
    WriteValue(&first, bytes);
    WriteValue(text.get(), bytes);
    // One reader serves both reads, so the second starts where the first stopped. The array takes
    // 4 + 4 + 12 = 20 bytes and the text 4 + 5 = 9, and after 29 bytes nothing may remain.
    ByteReader in(bytes);
    RValue a{};
    RValue b{};
    ASSERT_TRUE(ReadValue(&a, in).ok());
    ASSERT_TRUE(ReadValue(&b, in).ok());
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_TRUE(SameStoredValue(a, first));
    EXPECT_STREQ(GetValueString(&b), "next");
    FreeValue(&a);
    FreeValue(&b);
}

}  // namespace value_stream_test
