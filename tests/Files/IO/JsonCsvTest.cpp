// JSON and CSV: values and data structures to JSON text and back, the int64 form, cycles, the
// wrapping rules of json_decode, and CSV files into grids.
#include "FileBuiltinsFixture.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Json.h"
#include "Platform/Csv.h"
#include "Platform/MemoryManager.h"

#include <json-c/json.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace json_csv_test
{

using namespace runner;
using namespace filestest;

namespace
{

// The value stored under key in a map; null when the map or key is missing.
const RValue* MapValue(int32_t map, const char* key)
{
    CDS_Map* m = DS_MapGet(map);
    if (m == nullptr)
    {
        return nullptr;
    }
    RValue k{};
    MakeStringValue(&k, key);
    DSMapEntry* entry = m->Find(&k);
    FreeValue(&k);
    return entry != nullptr ? &entry->value : nullptr;
}

std::string Stringify(const RValue& value)
{
    json_object* object = JSON_FromValue(&value);
    std::string text = JSON_ToText(object);
    json_object_put(object);
    return text;
}

class Json : public FileBuiltins
{
protected:
    void TearDown() override
    {
        DS_FreeAll();
        FileBuiltins::TearDown();
    }
};

}  // namespace

TEST_F(Json, Int64ValuesStayExactThroughTheirTextForm)
{
    struct Case
    {
        int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {2147483646, "2147483646"},
        {2147483647, "2147483647.0"},
        {-2147483647, "-2147483647"},
        {-2147483648LL, "-2147483648.0"},
        {int64_t{1} << 40, "1099511627776.0"},
        {(int64_t{1} << 60) + 1, "\"@i64@1000000000000001$i64$\""},
        {INT64_MIN + 1, "\"@i64@8000000000000001$i64$\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Stringify(test::Int64(c.value)), c.text);
    }
    // The text form reads back as the int64; a look-alike that is too short stays a string.
    RValue back{};
    SetUndefined(&back);
    json_object* parsed = JSON_Parse("\"@i64@1000000000000001$i64$\"");
    JSON_ToValue(parsed, &back);
    json_object_put(parsed);
    ASSERT_EQ(GetValueKind(&back), kKindInt64);
    EXPECT_EQ(back.i64, (int64_t{1} << 60) + 1);
    const Called shortForm = Call("json_parse", {Str("\"@i64@$i64$\"")});
    EXPECT_EQ(shortForm.kind, kKindString);
    EXPECT_EQ(shortForm.text, "@i64@$i64$");
}

TEST_F(Json, StringifyAndParseStructsAndArrays)
{
    const Called parsed = Call("json_parse", {Str("{\"a\": [1, \"two\", true, null], \"b\": {}}")});
    ASSERT_EQ(parsed.error, "");
    RValue value{};
    SetUndefined(&value);
    json_object* object = JSON_Parse("{\"a\": [1, \"two\", true, null], \"b\": {\"c\": 2.5}}");
    JSON_ToValue(object, &value);
    json_object_put(object);
    ASSERT_EQ(GetValueKind(&value), kKindObject);
    EXPECT_STREQ(value.obj->className, "___struct___");
    const RValue* a = value.obj->FindPropertyByName("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(GetValueKind(a), kKindArray);
    ASSERT_EQ(a->arr->Length(), 4);
    EXPECT_EQ(a->arr->ElementAt(0)->real, 1);
    EXPECT_STREQ(GetValueString(a->arr->ElementAt(1)), "two");
    EXPECT_EQ(a->arr->ElementAt(2)->real, 1);
    EXPECT_EQ(GetValueKind(a->arr->ElementAt(3)), kKindPtr);
    const std::string text = Stringify(value);
    EXPECT_NE(text.find("\"a\": [ 1.0, \"two\", 1.0, null ]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"b\": { \"c\": 2.5 }"), std::string::npos) << text;
    FreeValue(&value);

    struct Case
    {
        const char* text;
        uint32_t kind;
        double number;
        const char* error;
    };
    const Case cases[] = {
        {"true", kKindReal, 1, ""},
        {"false", kKindReal, 0, ""},
        {"3000000000", kKindReal, 3000000000.0, ""},
        {"-7", kKindReal, -7, ""},
        {"null", kKindUndefined, 0, "JSON parse error"},
        {"{oops", kKindUndefined, 0, "JSON parse error"},
        {"", kKindUndefined, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const Called called = Call("json_parse", {Str(c.text)});
        EXPECT_EQ(called.error, c.error);
        EXPECT_EQ(called.kind, c.kind);
        EXPECT_EQ(called.number, c.number);
    }
    EXPECT_EQ(Error("json_parse", {Num(1)}), "json_parse : expects a string argument");
    EXPECT_EQ(Text("json_stringify", {Num(0.5)}), "0.5");
    EXPECT_EQ(Text("json_stringify", {Str("q\"")}), "\"q\\\"\"");
    RValue undefined{};
    SetUndefined(&undefined);
    EXPECT_EQ(Text("json_stringify", {undefined}), "null");
    EXPECT_EQ(Error("json_stringify"), "json_stringify expects a parameter");
}

// Texts as python's json module writes them: deep nesting, integers beyond 64 bits, a NUL.
TEST_F(Json, RealDocumentsReadWhole)
{
    const auto nested = [](int depth, const char* inner) {
        return std::string(static_cast<size_t>(depth), '[') + inner +
               std::string(static_cast<size_t>(depth), ']');
    };
    struct Case
    {
        std::string text;
        bool parses;
    };
    // 10,000 levels of arrays and objects, whatever the innermost holds.
    const Case depths[] = {
        {nested(32, "1"), true},
        {nested(1000, "1"), true},
        {nested(kJsonReadDepth, ""), true},
        {nested(kJsonReadDepth + 1, ""), false},
        {nested(kJsonReadDepth, "1"), true},
        {nested(kJsonReadDepth + 1, "1"), false},
        {nested(kJsonReadDepth - 2, "{\"a\": {\"b\": 2}}"), true},
        {nested(kJsonReadDepth - 1, "{\"a\": {\"b\": 2}}"), false},
        {nested(kJsonReadDepth, "\"[[{\""), true},
    };
    for (const Case& c : depths)
    {
        SCOPED_TRACE(c.text.size());
        const Called called = Call("json_parse", {Str(c.text)});
        EXPECT_EQ(called.error, c.parses ? "" : "JSON parse error");
        EXPECT_EQ(called.kind, c.parses ? kKindArray : kKindUndefined);
    }
    // What is read that deep is written back whole.
    {
        json_object* object = JSON_Parse(nested(kJsonReadDepth, "7").c_str());
        ASSERT_NE(object, nullptr);
        RValue value{};
        JSON_ToValue(object, &value);
        json_object_put(object);
        const std::string text = Stringify(value);
        FreeValue(&value);
        EXPECT_EQ(std::count(text.begin(), text.end(), '['), kJsonReadDepth);
        EXPECT_NE(text.find("[ 7.0 ]"), std::string::npos);
    }
    // Deep maps and lists for json_decode too: the map's key holds the lists one inside the
    // other down to the number, and json_encode writes them back whole. The object an array is
    // wrapped in is no level of the text's.
    const auto listsDown = [](const RValue* value) {
        int lists = 0;
        while (value != nullptr && (value->kind & kKindMarkList) != 0)
        {
            const CDS_List* list = DS_ListTable().Get(static_cast<int32_t>(value->real));
            value = list != nullptr && list->count == 1 ? &list->items[0] : nullptr;
            ++lists;
        }
        return std::make_pair(lists, value != nullptr ? value->real : -1.0);
    };
    struct Decoded
    {
        std::string text;
        const char* key;
        int lists;  // 0: the text is refused
    };
    const Decoded decoded[] = {
        {"{\"d\": " + nested(kJsonReadDepth - 1, "7") + "}", "d", kJsonReadDepth - 1},
        {"{\"d\": " + nested(kJsonReadDepth, "7") + "}", "d", 0},
        {nested(kJsonReadDepth, "7"), "default", kJsonReadDepth},
        {nested(kJsonReadDepth + 1, "7"), "default", 0},
    };
    for (const Decoded& d : decoded)
    {
        SCOPED_TRACE(d.text.substr(0, 8));
        const int32_t map = JSON_DecodeText(d.text.c_str());
        if (d.lists == 0)
        {
            EXPECT_EQ(map, -1);
            continue;
        }
        ASSERT_GE(map, 0);
        EXPECT_EQ(listsDown(MapValue(map, d.key)), std::make_pair(d.lists, 7.0));
        const std::string text = Text("json_encode", {Num(map)});
        EXPECT_EQ(std::count(text.begin(), text.end(), '['), d.lists);
        EXPECT_NE(text.find("[ 7.0 ]"), std::string::npos);
        DS_FreeAll();
    }

    struct Number
    {
        const char* text;
        double value;
    };
    const Number numbers[] = {
        {"1000000000000000000000000000000", 1e30},
        {"-1000000000000000000000000000000", -1e30},
        {"18446744073709551616", 18446744073709551616.0},
        {"18446744073709551615", 18446744073709551615.0},
        {"-9223372036854775809", -9223372036854775809.0},
        {"9223372036854775807", 9223372036854775807.0},
        {"12345678901234567890123.5", 12345678901234567890123.5},
        {"1e30", 1e30},
    };
    for (const Number& n : numbers)
    {
        SCOPED_TRACE(n.text);
        const std::string array =
            std::string("[") + n.text + ", \"" + n.text + "\", " + n.text + "]";
        json_object* object = JSON_Parse(array.c_str());
        ASSERT_NE(object, nullptr);
        RValue first{};
        RValue text{};
        RValue last{};
        JSON_ScalarToValue(json_object_array_get_idx(object, 0), &first);
        JSON_ScalarToValue(json_object_array_get_idx(object, 1), &text);
        JSON_ScalarToValue(json_object_array_get_idx(object, 2), &last);
        json_object_put(object);
        EXPECT_EQ(first.real, n.value);
        EXPECT_EQ(last.real, n.value);
        EXPECT_STREQ(GetValueString(&text), n.text);
        FreeValue(&text);
    }
    const Called big = Call("json_parse", {Str("{\"n\": 1000000000000000000000000000000}")});
    EXPECT_EQ(big.error, "");

    // A NUL inside a string keeps the string whole.
    const struct
    {
        const char* text;
        std::string value;
    } strings[] = {
        {"\"a\\u0000b\"", std::string("a\0b", 3)},
        {"\"\\u0000\"", std::string("\0", 1)},
        {"\"caf\\u00e9 \\ud83d\\ude00\"", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
    };
    for (const auto& c : strings)
    {
        SCOPED_TRACE(c.text);
        json_object* object = JSON_Parse(c.text);
        ASSERT_NE(object, nullptr);
        RValue value{};
        JSON_ScalarToValue(object, &value);
        json_object_put(object);
        ASSERT_EQ(GetValueKind(&value), kKindString);
        EXPECT_EQ(std::string(value.str->text, static_cast<size_t>(value.str->length)), c.value);
        FreeValue(&value);
    }
}

// A NUL inside a string, from the text the game reads to the value it holds and back, through
// the built-ins the game calls. The texts are python's own: json.dumps(["a\0b"]) and
// json.dumps({"k": "a\0b"}); python's json.loads reads what is written back as the same.
TEST_F(Json, ANulInsideAStringIsKeptFromTheTextToTheGameAndBack)
{
    const std::string nul("a\0b", 3);
    const auto bytes = [](const RValue* v) {
        return v != nullptr && GetValueKind(v) == kKindString && v->str != nullptr
                   ? std::string(v->str->text, static_cast<size_t>(v->str->length))
                   : std::string("(no string)");
    };
    std::string error;

    RValue array = test::CallBuiltin("json_parse", {Str(R"(["a\u0000b"])")}, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(GetValueKind(&array), kKindArray);
    ASSERT_EQ(array.arr->Length(), 1);
    EXPECT_EQ(bytes(array.arr->ElementAt(0)), nul);
    EXPECT_EQ(Text("json_stringify", {array}), R"([ "a\u0000b" ])");

    const int32_t map = static_cast<int32_t>(Number("json_decode", {Str(R"({"k": "a\u0000b"})")}));
    EXPECT_EQ(bytes(MapValue(map, "k")), nul);
    EXPECT_EQ(Text("json_encode", {Num(map)}), R"({ "k": "a\u0000b" })");

    // A string the game made holds its NUL and what follows it in the text written too.
    const std::string made("\0a\0", 3);
    RValue value{};
    value.str = StringRef::CreateOfLength(static_cast<int>(made.size()));
    std::memcpy(value.str->text, made.data(), made.size());
    value.kind = kKindString;
    EXPECT_EQ(Text("json_stringify", {value}), R"("\u0000a\u0000")");
}

// JSON holds no infinity or NaN: such a number is written as null, as python's json module and
// the browsers' JSON.stringify write it, so what is written is JSON that reads back.
TEST_F(Json, NumbersJsonCannotHoldAreWrittenAsNull)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (const double number : {inf, -inf, std::numeric_limits<double>::quiet_NaN()})
    {
        SCOPED_TRACE(number);
        EXPECT_EQ(Text("json_stringify", {Num(number)}), "null");
    }

    // 1e400 reads as infinity: inside an array and a map it is written back as null, and the text
    // written parses again.
    std::string error;
    RValue array = test::CallBuiltin("json_parse", {Str("[1e400, -1e400, 0.5]")}, &error);
    ASSERT_EQ(error, "");
    const std::string arrayText = Text("json_stringify", {array});
    EXPECT_EQ(arrayText, "[ null, null, 0.5 ]");
    EXPECT_EQ(Call("json_parse", {Str(arrayText.c_str())}).error, "");

    const int32_t map = static_cast<int32_t>(Number("json_decode", {Str(R"({"k": 1e400})")}));
    EXPECT_EQ(Text("json_encode", {Num(map)}), R"({ "k": null })");
}

TEST_F(Json, ContainersMetAgainInsideThemselvesBecomeNull)
{
    // An array holding itself.
    RValue array{};
    SetUndefined(&array);
    RefDynamicArrayOfRValue* store = NewArrayResult(&array);
    ASSERT_TRUE(store->Grow(2));
    store->items[0] = test::Real(1);
    InitValueCopy(&store->items[1], &array);
    EXPECT_EQ(Stringify(array), "[ 1.0, null ]");
    FreeValue(&store->items[1]);
    SetUndefined(&store->items[1]);
    FreeValue(&array);

    // A struct holding itself.
    RValue structure{};
    SetUndefined(&structure);
    VKObjectBase* object = MakeStructValue(&structure);
    object->AddPropertyValue("self", &structure, 0);
    EXPECT_EQ(Stringify(structure), "{ \"self\": null }");

    // A map holding itself as a nested map.
    const int32_t map = static_cast<int32_t>(Number("json_decode", {Str("{\"k\": 1}")}));
    RValue nested = test::Real(map);
    nested.kind |= kKindMarkMap;
    RValue key{};
    MakeStringValue(&key, "me");
    DS_MapGet(map)->Add(&key, &nested);
    FreeValue(&key);
    const std::string text = Text("json_encode", {Num(map)});
    EXPECT_NE(text.find("\"me\": null"), std::string::npos) << text;
    EXPECT_NE(text.find("\"k\": 1.0"), std::string::npos) << text;
}

TEST_F(Json, DecodeWrapsWhatIsNoObject)
{
    const int32_t word = static_cast<int32_t>(Number("json_decode", {Str("hello")}));
    ASSERT_GE(word, 0);
    ASSERT_NE(MapValue(word, "default"), nullptr);
    EXPECT_STREQ(GetValueString(MapValue(word, "default")), "hello");

    const int32_t number = static_cast<int32_t>(Number("json_decode", {Num(1.5)}));
    EXPECT_STREQ(GetValueString(MapValue(number, "default")), "1.50");

    const int32_t list = static_cast<int32_t>(Number("json_decode", {Str(" [1, 2] ")}));
    const RValue* held = MapValue(list, "default");
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held->kind & kKindMarkList, 0u);
    const CDS_List* items = DS_ListTable().Get(static_cast<int32_t>(held->real));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->count, 2);
    EXPECT_EQ(items->items[1].real, 2);

    // An object text that does not parse is wrapped once more, as a string; a text that does not
    // parse even then gives -1.
    const int32_t broken = static_cast<int32_t>(Number("json_decode", {Str("{oops}")}));
    ASSERT_GE(broken, 0);
    EXPECT_STREQ(GetValueString(MapValue(broken, "default")), "{oops}");
    EXPECT_EQ(Number("json_decode", {Str("a \"quoted\" word")}), -1);
    EXPECT_EQ(Number("json_decode", {Str("")}), -1);
    const int32_t marked =
        static_cast<int32_t>(Number("json_decode", {Str("\xEF\xBB\xBF{\"x\": 1}")}));
    ASSERT_NE(MapValue(marked, "x"), nullptr);
    EXPECT_EQ(MapValue(marked, "x")->real, 1);
}

TEST_F(Json, NullMembersAndNullElementsDecodeDifferently)
{
    const int32_t map = static_cast<int32_t>(
        Number("json_decode", {Str("{\"none\": null, \"list\": [null, {\"in\": true}]}")}));
    const RValue* none = MapValue(map, "none");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(GetValueKind(none), kKindPtr);
    EXPECT_EQ(none->ptr, nullptr);
    const RValue* list = MapValue(map, "list");
    ASSERT_NE(list, nullptr);
    const CDS_List* items = DS_ListTable().Get(static_cast<int32_t>(list->real));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->count, 2);
    EXPECT_EQ(GetValueKind(&items->items[0]), kKindUndefined);
    EXPECT_NE(items->items[1].kind & kKindMarkMap, 0u);
    EXPECT_EQ(MapValue(static_cast<int32_t>(items->items[1].real), "in")->real, 1);
    // And back to text: the nested structures are written out.
    const std::string text = Text("json_encode", {Num(map)});
    EXPECT_NE(text.find("\"none\": null"), std::string::npos) << text;
    EXPECT_NE(text.find("\"list\": [ null, { \"in\": 1.0 } ]"), std::string::npos) << text;
    EXPECT_EQ(Text("json_encode", {Num(-1)}), "");
    EXPECT_EQ(Text("json_encode", {Num(999)}), "");
}

TEST_F(Json, MapsAreFilledByTheDirectEntries)
{
    const int32_t map = File_JSONToMap("{\"a\": 1}", -1);
    ASSERT_GE(map, 0);
    EXPECT_EQ(File_JSONToMap("{\"a\": 2, \"b\": 3}", map), -1);
    EXPECT_EQ(MapValue(map, "a")->real, 1);
    EXPECT_EQ(MapValue(map, "b")->real, 3);
    EXPECT_EQ(File_JSONToMap("not json", -1), -1);
    const std::string text = File_MapToJSON(map).value_or("-");
    EXPECT_NE(text.find("\"a\": 1.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"b\": 3.0"), std::string::npos) << text;
    EXPECT_FALSE(File_MapToJSON(map + 50).has_value());
}

TEST_F(Json, CsvFilesLoadIntoGridsOfStrings)
{
    Write(program / "table.csv",
          "name,score\r\n\"Smith, J\",10\n\nlone\rx,\"say \"\"hi\"\"\",extra\n");
    const int32_t grid = static_cast<int32_t>(Number("load_csv", {Str("table.csv")}));
    ASSERT_GE(grid, 0);
    CDS_Grid* g = DS_GridTable().Get(grid);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Width(), 2);
    EXPECT_EQ(g->Height(), 4);
    EXPECT_STREQ(GetValueString(g->Cell(0, 1)), "Smith, J");
    EXPECT_STREQ(GetValueString(g->Cell(1, 1)), "10");
    EXPECT_STREQ(GetValueString(g->Cell(0, 2)), "lone");
    EXPECT_EQ(GetValueKind(g->Cell(1, 2)), kKindReal);
    EXPECT_STREQ(GetValueString(g->Cell(1, 3)), "say \"hi\"");

    // The save folder's copy wins; missing and empty files give -1.
    Write(save / "table.csv", "a\n");
    const int32_t saved = static_cast<int32_t>(Number("load_csv", {Str("table.csv")}));
    EXPECT_EQ(DS_GridTable().Get(saved)->Width(), 1);
    Write(save / "empty.csv", "");
    EXPECT_EQ(Number("load_csv", {Str("empty.csv")}), -1);
    EXPECT_EQ(Number("load_csv", {Str("missing.csv")}), -1);
    const Called wrong = Call("load_csv", {Num(3)});
    EXPECT_EQ(wrong.error, "load_csv - parameter should be a filename");
}

// The most a table costs while it loads, in bytes of memory: each byte of its file a few times
// (the file, its fields), each cell of the grid its value and each field its string. Measured
// over every allocation (operator new is the memory manager's too).
TEST_F(Json, ATableCostsAFewTimesWhatItHolds)
{
    struct Case
    {
        const char* what;
        std::string header;
        std::string line;
    };
    const Case cases[] = {
        {"short cells", "ab,cd,ef,gh\n", "ab,cd,ef,gh\n"},
        {
            "a language table",
            "key,kr,en,ja,zh,es,de,pt\n",
            "menu_button_continue,\xEA\xB3\x84\xEC\x86\x8D,Continue,\xE7\xB6\x9A\xE3\x81\x8D,"
            "\xE7\xBB\xA7\xE7\xBB\xAD,Continuar,Weiter,Continuar\r\n",
        },
        {"a wide header over one-cell lines", "a,b,c,d,e,f,g,h\n", "x\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string text = c.header;
        while (text.size() < (size_t{1} << 20))
        {
            text += c.line;
        }
        Write(program / "table.csv", text);
        const std::optional<CsvGrid> read = CSV_ReadGrid(text);
        ASSERT_TRUE(read.has_value());
        const double cells = static_cast<double>(read->columns) * read->rows;
        const double fields = static_cast<double>(read->fieldStarts.size());
        const auto bytes = static_cast<double>(text.size());

        const int64_t before = MemoryManager::GetBytesInUse();
        MemoryManager::ResetPeak();
        const int32_t grid = static_cast<int32_t>(Number("load_csv", {Str("table.csv")}));
        const auto peak = static_cast<double>(MemoryManager::GetPeakBytes() - before);
        ASSERT_GE(grid, 0);
        // The file and the reader's copy of its fields, a value for each cell, a string holder
        // and its text for each field.
        EXPECT_LE(peak, 4 * bytes + 16 * cells + 64 * fields) << peak / bytes << " per byte";
        DS_FreeAll();
    }
}

// A table file larger than a table may be is refused by its size, before its text is read: the
// refusal costs next to nothing, whatever the file holds. The files are sparse.
TEST_F(Json, ATableFileOverTheLimitIsRefusedBeforeItIsRead)
{
    struct Case
    {
        const char* what;
        std::string start;
        uint64_t bytes;
        bool refused;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"a byte more than the limit and a byte order mark", "a,b\n", kCsvMaxBytes + 4, true},
        {"a hundred megabytes", "a,b\n", 100000123, true},
        // The text after the byte order mark is at the limit: the table is read (the zeros after
        // its first line end its text).
        {"at the limit after a byte order mark", bom + "a,b\n", kCsvMaxBytes + bom.size(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Write(program / "huge.csv", c.start);
        fs::resize_file(program / "huge.csv", c.bytes);
        const int64_t before = MemoryManager::GetBytesInUse();
        MemoryManager::ResetPeak();
        testing::internal::CaptureStdout();
        const double grid = Number("load_csv", {Str("huge.csv")});
        const std::string told = testing::internal::GetCapturedStdout();
        const int64_t peak = MemoryManager::GetPeakBytes() - before;
        if (c.refused)
        {
            EXPECT_EQ(grid, -1);
            EXPECT_LT(peak, int64_t{1} << 20);
            EXPECT_NE(told.find("load_csv: the table \"huge.csv\" is refused: its file has " +
                                std::to_string(c.bytes) + " bytes, more than the " +
                                std::to_string(kCsvMaxBytes) + " a table may have"),
                      std::string::npos)
                << told;
        }
        else
        {
            EXPECT_GE(grid, 0);
            EXPECT_EQ(told, "");
        }
        DS_FreeAll();
    }
}

}  // namespace json_csv_test
