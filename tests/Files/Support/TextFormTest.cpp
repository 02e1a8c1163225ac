// The text form of every family: exact texts, the older versions and the legacy layouts, and
// damaged texts that must leave the structure as it was.
#include "DSTestSupport.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VKObjectBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace text_form_test
{

using namespace dstest;

namespace
{

// Little-endian hexadecimal pieces of a text, as the writer spells them.
std::string HexBytes(const void* data, size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
    {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}
std::string I(int32_t v)
{
    return HexBytes(&v, 4);
}
std::string D(double v)
{
    return HexBytes(&v, 8);
}
std::string S(const std::string& text)
{
    return I(static_cast<int32_t>(text.size())) + HexBytes(text.data(), text.size());
}
// Value records.
std::string Number(double v)
{
    return I(0) + D(v);
}
std::string Text(const std::string& text)
{
    return I(1) + S(text);
}

std::string Written(StreamText text)
{
    return text != nullptr ? text.get() : "<null>";
}

std::vector<std::string> Items(const CDS_List& list)
{
    return Describe(list.items, list.count);
}

void AddNumber(CDS_List& list, double n)
{
    const RValue v = Real(n);
    list.Add(&v);
}

}  // namespace

TEST_F(DataStructures, ListTextsAreTheHexOfVersionCountAndRecords)
{
    CDS_List list;
    EXPECT_EQ(Written(list.WriteToString()), "2F01000000000000");
    AddNumber(list, 1);
    EXPECT_EQ(Written(list.WriteToString()), "2F0100000100000000000000000000000000F03F");
    CDS_List text;
    Held ab("ab");
    text.Add(ab.get());
    EXPECT_EQ(Written(text.WriteToString()),
              "2F010000"
              "01000000"
              "01000000"
              "02000000"
              "6162");

    CDS_List read;
    AddNumber(read, 5);
    EXPECT_TRUE(read.ReadFromString("2f01000000000000", false)) << "lower case";
    EXPECT_EQ(read.Size(), 0);
    EXPECT_EQ(read.capacity, 0) << "storage sized to the text";
    EXPECT_TRUE(read.ReadFromString((I(303) + I(1) + Text("ab")).c_str(), false));
    EXPECT_EQ(Items(read), (std::vector<std::string>{"\"ab\""}));
    EXPECT_EQ(read.capacity, 1);
}

TEST_F(DataStructures, EveryKindRoundTripsAndUnsupportedKindsReadAsUndefined)
{
    CDS_List list;
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(2);
    *array->ElementAt(1) = Int32(-7);
    Held hello("hello");
    RValue undefined{};
    SetUndefined(&undefined);
    const RValue values[] = {Real(2.5), Bool(true),       *hello.get(), Array(array),
                             undefined, Int64(1LL << 40), Int32(-3)};
    for (const RValue& v : values)
    {
        list.Add(&v);
    }
    VKObjectBase* object = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    const RValue structValue = Object(object);
    DebugLog log;
    list.Add(&structValue);
    AddNumber(list, 9);
    const StreamText text = list.WriteToString();
    EXPECT_EQ(log.Text(), "Attempting to WriteValue for unsupported type 6\n");

    CDS_List read;
    ASSERT_TRUE(read.ReadFromString(text.get(), false));
    EXPECT_EQ(Items(read),
              (std::vector<std::string>{"2.5", "bool 1", "\"hello\"", "array", "undefined",
                                        "int64 1099511627776", "int32 -3", "undefined", "9"}));
    const RefDynamicArrayOfRValue* copy = read.items[3].arr;
    ASSERT_EQ(copy->length, 2);
    EXPECT_EQ(Describe(copy->items[0]), "0");
    EXPECT_EQ(Describe(copy->items[1]), "int32 -7");
    EXPECT_NE(copy, array);
    EXPECT_NE(log.Text().find("Attempting to ReadValue for unsupported type 6\n"),
              std::string::npos);
}

TEST_F(DataStructures, OlderVersionsReadArraysAsRows)
{
    // 301: an array is always rows of arrays. 302: one row is a plain array.
    const std::string rows = I(2) + I(2) + I(1) + Number(1) + I(0);
    CDS_List oldest;
    ASSERT_TRUE(oldest.ReadFromString((I(301) + I(1) + rows).c_str(), false));
    const RefDynamicArrayOfRValue* outer = oldest.items[0].arr;
    ASSERT_EQ(outer->length, 2);
    ASSERT_EQ(GetValueKind(&outer->items[0]), kKindArray);
    EXPECT_EQ(Describe(outer->items[0].arr->items[0]), "1");
    EXPECT_EQ(outer->items[1].arr->length, 0);

    CDS_List twoLevel;
    const std::string flat = I(2) + I(1) + I(2) + Number(4) + Text("z");
    ASSERT_TRUE(twoLevel.ReadFromString((I(302) + I(1) + flat).c_str(), false));
    const RefDynamicArrayOfRValue* array = twoLevel.items[0].arr;
    ASSERT_EQ(array->length, 2);
    EXPECT_EQ(Describe(array->items[0]), "4");
    EXPECT_EQ(Describe(array->items[1]), "\"z\"");

    // 301 gives other kinds a zero payload and reads nothing more for them.
    CDS_List zeros;
    ASSERT_TRUE(zeros.ReadFromString((I(301) + I(3) + I(7) + I(13) + Number(6)).c_str(), false));
    EXPECT_EQ(Items(zeros), (std::vector<std::string>{"int32 0", "bool 0", "6"}));

    // The legacy flag: every record is a kind, a number and a text.
    CDS_List legacy;
    const std::string records = I(0) + D(3) + S("") + I(1) + D(0) + S("word");
    ASSERT_TRUE(legacy.ReadFromString((I(303) + I(2) + records).c_str(), true));
    EXPECT_EQ(Items(legacy), (std::vector<std::string>{"3", "\"word\""}));
}

TEST_F(DataStructures, EachFamilyWritesItsLayout)
{
    CDS_Grid wide(2, 1);
    Held a("a");
    const RValue five = Real(5);
    wide.StoreCell(wide.Cell(0, 0), a.get());
    wide.StoreCell(wide.Cell(1, 0), &five);
    EXPECT_EQ(Written(wide.WriteToString()), I(603) + I(2) + I(1) + Text("a") + Number(5));
    CDS_Grid tall(1, 2);
    tall.StoreCell(tall.Cell(0, 1), &five);
    EXPECT_EQ(Written(tall.WriteToString()), I(603) + I(1) + I(2) + Number(0) + Number(5));

    CDS_Priority priority;
    Held x("x");
    const RValue three = Real(3);
    priority.Add(x.get(), &three);
    EXPECT_EQ(Written(priority.WriteToString()), I(503) + I(1) + Number(3) + Text("x"));

    CDS_Stack stack;
    stack.Push(&five);
    EXPECT_EQ(Written(stack.WriteToString()), I(103) + I(1) + Number(5));

    CDS_Map map;
    map.Add(a.get(), &five);
    EXPECT_EQ(Written(map.WriteToString()), I(403) + I(1) + Text("a") + Number(5));

    // A queue writes every storage slot, and reading restores head and tail.
    CDS_Queue queue;
    for (int i = 0; i < 3; ++i)
    {
        const RValue v = Real(i);
        queue.Enqueue(&v);
    }
    RValue out{};
    queue.Dequeue(&out);
    const StreamText text = queue.WriteToString();
    EXPECT_EQ(std::string(text.get()).substr(0, 32), I(203) + I(3) + I(1) + I(16));
    CDS_Queue back;
    ASSERT_TRUE(back.ReadFromString(text.get(), false));
    EXPECT_EQ(back.head, 1);
    EXPECT_EQ(back.tail, 3);
    EXPECT_EQ(back.capacity, 16);
    ASSERT_TRUE(back.Dequeue(&out));
    EXPECT_EQ(Describe(out), "1");

    // Every family reads its own text back.
    CDS_Grid grid(1, 1);
    ASSERT_TRUE(grid.ReadFromString(Written(wide.WriteToString()).c_str(), false));
    EXPECT_EQ(grid.width, 2);
    EXPECT_EQ(Describe(*grid.Cell(0, 0)), "\"a\"");
    CDS_Priority p;
    ASSERT_TRUE(p.ReadFromString(Written(priority.WriteToString()).c_str(), false));
    EXPECT_EQ(Describe(*p.FindMax()), "\"x\"");
    CDS_Stack s;
    ASSERT_TRUE(s.ReadFromString(Written(stack.WriteToString()).c_str(), false));
    EXPECT_EQ(Describe(*s.Top()), "5");
}

TEST_F(DataStructures, RefusedVersionsLeaveTheStructureButAMapIsClearedFirst)
{
    for (const int32_t version : {100, 104, 0, 303})
    {
        SCOPED_TRACE(version);
        CDS_Stack stack;
        const RValue v = Real(8);
        stack.Push(&v);
        EXPECT_FALSE(stack.ReadFromString((I(version) + I(0)).c_str(), false));
        EXPECT_EQ(stack.Size(), 1);
    }
    CDS_Map map;
    Held key("k");
    const RValue v = Real(1);
    map.Add(key.get(), &v);
    EXPECT_FALSE(map.ReadFromString((I(400) + I(0)).c_str()));
    EXPECT_EQ(map.Size(), 0);
    EXPECT_FALSE(map.ReadFromString("4"));
    EXPECT_FALSE(map.ReadFromString(nullptr));
    EXPECT_TRUE(map.ReadFromString((I(401) + I(1) + Text("k") + Number(2)).c_str()));
    EXPECT_EQ(map.Size(), 1);
}

TEST_F(DataStructures, LegacyMapTextsAreHexFieldsKeepingRepeatedKeys)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"3:61:62", {"\"a\"=\"b\""}},
        {"0:3FF0000000000000:4000000000000000", {"1=2"}},
        {"1:61:0000000000000000,1:61:3FF0000000000000", {"\"a\"=0", "\"a\"=1"}},
        {"2:4:", {"2=\"\""}},
        {"3:616263:,", {"\"abc\"=\"\""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CDS_Map map;
        ASSERT_TRUE(map.ReadFromString(c.text));
        std::vector<std::string> entries;
        map.ForEachEntry([&](const DSMapEntry* e) {
            entries.push_back(Describe(e->key) + "=" + Describe(e->value));
        });
        EXPECT_EQ(entries, c.entries);
    }
    Held a("a");
    CDS_Map map;
    ASSERT_TRUE(map.ReadFromString("3:61:62"));
    EXPECT_NE(map.Find(a.get()), nullptr) << "entries land in the key's bucket";
}

TEST_F(DataStructures, MarksAreNotKeptByTheTextForm)
{
    CDS_List list;
    RValue marked = Real(4);
    marked.kind |= kKindMarkMap;
    list.Add(&marked);
    CDS_List back;
    ASSERT_TRUE(back.ReadFromString(Written(list.WriteToString()).c_str(), false));
    EXPECT_EQ(Items(back), (std::vector<std::string>{"4"}));
    list.items[0].kind = kKindReal;  // no map 4 to destroy
}

TEST_F(DataStructures, AnArrayInsideItselfIsWrittenAsUndefined)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(2);
    RValue self = Array(array);
    array->IncRef();
    *array->ElementAt(0) = self;
    CDS_List list;
    list.Add(&self);
    EXPECT_EQ(Written(list.WriteToString()), I(303) + I(1) + I(2) + I(2) + I(5) + Number(0));
    list.Clear();
}

TEST_F(DataStructures, DamagedTextsReadAsFalseAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"negative list count", I(303) + I(-1)},
        {"huge list count", I(303) + I(0x7FFFFFFF) + Number(1)},
        {"count beyond the bytes", I(303) + I(4) + Number(1)},
        {"huge array", I(303) + I(1) + I(2) + I(0x40000000)},
        {"negative array", I(303) + I(1) + I(2) + I(-5)},
        {"huge rows", I(302) + I(1) + I(2) + I(0x10000000) + I(1)},
        {"huge row", I(301) + I(1) + I(2) + I(1) + I(0x10000000)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDS_List list;
        AddNumber(list, 3);
        EXPECT_FALSE(list.ReadFromString(c.text.c_str(), false));
        EXPECT_EQ(Items(list), (std::vector<std::string>{"3"}));
    }

    const std::string queues[] = {
        I(203) + I(2) + I(3) + I(4) + Number(0) + Number(0) + Number(0) + Number(0),  // head > tail
        I(203) + I(5) + I(0) + I(4) + Number(0) + Number(0) + Number(0) + Number(0),  // tail > n
        I(203) + I(0) + I(-1) + I(0),                                                 // head < 0
        I(203) + I(0) + I(0) + I(0x20000000),
    };
    for (const std::string& text : queues)
    {
        SCOPED_TRACE(text);
        CDS_Queue queue;
        const RValue v = Real(1);
        queue.Enqueue(&v);
        EXPECT_FALSE(queue.ReadFromString(text.c_str(), false));
        EXPECT_EQ(queue.Size(), 1);
    }

    const std::string grids[] = {
        I(603) + I(0x10000) + I(0x10000),  // 2^32 cells: overflows a 32-bit count
        I(603) + I(-2) + I(-3),           I(603) + I(3) + I(-1) + Number(1),
        I(603) + I(0x7FFFFFFF) + I(0),  // columns of no rows that the text cannot hold
        I(603) + I(0) + I(0x7FFFFFFF),
    };
    for (const std::string& text : grids)
    {
        SCOPED_TRACE(text);
        CDS_Grid grid(1, 1);
        EXPECT_FALSE(grid.ReadFromString(text.c_str(), false));
        EXPECT_EQ(grid.width, 1);
    }
    CDS_Grid empty(1, 1);
    ASSERT_TRUE(empty.ReadFromString((I(603) + I(5) + I(0)).c_str(), false))
        << "an empty grid's own text";
    EXPECT_EQ(empty.width, 5);
    EXPECT_EQ(empty.height, 0);

    CDS_Priority priority;
    EXPECT_FALSE(priority.ReadFromString((I(503) + I(0x40000000)).c_str(), false));

    for (const char* text : {"0:3FF00000000000000:4000000000000000", "1:6G:00", "3:61",
                             "3:61:62;1:61:62", "0:0000000000000000000000000000000000:0"})
    {
        SCOPED_TRACE(text);
        CDS_Map map;
        EXPECT_FALSE(map.ReadFromString(text));
        EXPECT_EQ(map.Size(), 0);
    }
}

TEST_F(DataStructures, ATextCutShortReadsZerosForWhatIsMissing)
{
    CDS_List list;
    // Three records claimed, one there: the count fits the bytes left, the rest reads as 0.
    ASSERT_TRUE(list.ReadFromString((I(303) + I(3) + Number(7)).c_str(), false));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"7", "0", "0"}));
    CDS_List cut;
    ASSERT_TRUE(cut.ReadFromString((I(303) + I(2) + Text("abcdef").substr(0, 20)).c_str(), false));
    EXPECT_EQ(Items(cut), (std::vector<std::string>{"\"ab\"", "0"}));
}

}  // namespace text_form_test
