// The text form of the data structures: the upper-case hexadecimal text of a byte stream holding
// a version, the structure's counts and its values as value records. Game logic keeps these
// texts in INI and save files, so they are outside input: every count is checked against the
// bytes left (a value record takes at least 4), queue cursors must satisfy
// 0 <= head <= tail <= slot count, grid sizes must not overflow, and arrays nest at most
// kMaxStoredValueNesting deep. A damaged text reads as false and leaves the structure as it was
// (a map is cleared first, whatever the text). A text cut short inside its data reads zeros and
// empty strings for the missing part.
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueStream.h"
#include "Files/Support/Support_DS_Internal.h"
#include "Platform/Crc32.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace runner
{

namespace
{

constexpr int32_t kStackVersion = 103;
constexpr int32_t kQueueVersion = 203;
constexpr int32_t kListVersion = 303;
constexpr int32_t kMapVersion = 403;
constexpr int32_t kPriorityVersion = 503;
constexpr int32_t kGridVersion = 603;

// The smallest value record: its kind code.
constexpr int64_t kMinRecordBytes = 4;

// ---- Writing ---------------------------------------------------------------------------------

// Arrays being written, to stop at an array that holds itself.
using ArrayPath = std::vector<const RefDynamicArrayOfRValue*>;

void WriteValueRecord(CStream& stream, const RValue* value, ArrayPath& path)
{
    const uint32_t kind = GetValueKind(value);
    switch (kind)
    {
        case kKindReal:
        case kKindBool:
            stream.WriteInteger(static_cast<int32_t>(kind));
            stream.WriteReal(value->real);
            return;
        case kKindString:
            stream.WriteInteger(kKindString);
            stream.WriteString(GetValueString(value));
            return;
        case kKindArray:
        {
            const RefDynamicArrayOfRValue* array = value->arr;
            // An array met again inside itself, or nested too deep, is written as undefined.
            if (array != nullptr && (static_cast<int>(path.size()) >= kMaxStoredValueNesting ||
                                     std::find(path.begin(), path.end(), array) != path.end()))
            {
                stream.WriteInteger(kKindUndefined);
                return;
            }
            stream.WriteInteger(kKindArray);
            const int32_t count = array != nullptr ? array->length : 0;
            stream.WriteInteger(count);
            path.push_back(array);
            for (int32_t i = 0; i < count; ++i)
            {
                WriteValueRecord(stream, &array->items[i], path);
            }
            path.pop_back();
            return;
        }
        case kKindUndefined:
            stream.WriteInteger(kKindUndefined);
            return;
        case kKindPtr:
        case kKindInt64:
            stream.WriteInteger(static_cast<int32_t>(kind));
            stream.WriteInt64(value->i64);
            return;
        case kKindInt32:
            stream.WriteInteger(kKindInt32);
            stream.WriteInteger(value->i32);
            return;
        default:
            DebugPrintf("Attempting to WriteValue for unsupported type %d\n",
                        static_cast<int32_t>(value->kind));
            stream.WriteInteger(static_cast<int32_t>(kind));
            return;
    }
}

// ---- Reading ---------------------------------------------------------------------------------

// Values read but not yet stored; released unless they were handed on.
class ValueBatch
{
public:
    ValueBatch() = default;
    ~ValueBatch()
    {
        for (RValue& value : values)
        {
            FreeValue(&value);
        }
    }
    ValueBatch(const ValueBatch&) = delete;
    ValueBatch& operator=(const ValueBatch&) = delete;

    // A new undefined slot to read into.
    RValue* Next()
    {
        values.emplace_back();
        SetUndefined(&values.back());
        return &values.back();
    }

    std::vector<RValue> values;
};

class TextReader
{
public:
    TextReader(const char* text, bool legacy)
    {
        stream_.ReadHex(text);
        version_ = stream_.ReadInteger();
        switch (version_ % 10)
        {
            case 1:
                mode_ = ds::ReadMode::Oldest;
                break;
            case 2:
                mode_ = ds::ReadMode::TwoLevel;
                break;
            default:
                mode_ = ds::ReadMode::Current;
                break;
        }
        if (legacy)
        {
            mode_ = ds::ReadMode::Legacy;
        }
    }

    // True for the three versions first, first + 1 and first + 2.
    bool Accepts(int32_t first) const { return version_ >= first && version_ <= first + 2; }
    int32_t Int() { return stream_.ReadInteger(); }
    // A count of value records that the bytes left could hold.
    bool FitsCount(int64_t count) const
    {
        return count >= 0 && count <= (stream_.GetSize() - stream_.GetPosition()) / kMinRecordBytes;
    }

    // Reads count value records into the batch; false for a damaged text.
    bool ReadValues(ValueBatch& batch, int64_t count)
    {
        batch.values.reserve(batch.values.size() + static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
        {
            if (!Read(batch.Next(), mode_, 0))
            {
                return false;
            }
        }
        return true;
    }

    // Reads one value record into an undefined value; false for a damaged text.
    bool Read(RValue* value, ds::ReadMode mode, int depth);

private:
    bool ReadArray(RValue* value, int32_t count, ds::ReadMode mode, int depth);
    // The rows of a two-level array: rows arrays, each a count and its records.
    bool ReadRows(RValue* value, int32_t rows, ds::ReadMode mode, int depth);
    void ReadString(RValue* value)
    {
        StreamText text = stream_.ReadString();
        MakeStringValue(value, text != nullptr ? text.get() : "");
    }

    CStream stream_;
    int32_t version_ = 0;
    ds::ReadMode mode_ = ds::ReadMode::Current;
};

bool TextReader::ReadArray(RValue* value, int32_t count, ds::ReadMode mode, int depth)
{
    if (!FitsCount(count) || depth >= kMaxStoredValueNesting)
    {
        return false;
    }
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    value->arr = array;
    value->kind = kKindArray;
    array->Grow(count);
    for (int32_t i = 0; i < count; ++i)
    {
        RValue* element = array->ElementAt(i);
        SetUndefined(element);
        if (!Read(element, mode, depth + 1))
        {
            return false;
        }
    }
    return true;
}

bool TextReader::ReadRows(RValue* value, int32_t rows, ds::ReadMode mode, int depth)
{
    if (!FitsCount(rows) || depth + 1 >= kMaxStoredValueNesting)
    {
        return false;
    }
    RefDynamicArrayOfRValue* outer = CreateArrayObject();
    value->arr = outer;
    value->kind = kKindArray;
    outer->Grow(rows);
    for (int32_t r = 0; r < rows; ++r)
    {
        RValue* row = outer->ElementAt(r);
        SetUndefined(row);
        if (!ReadArray(row, stream_.ReadInteger(), mode, depth + 1))
        {
            return false;
        }
    }
    return true;
}

bool TextReader::Read(RValue* value, ds::ReadMode mode, int depth)
{
    const int32_t kind = stream_.ReadInteger();
    if (mode == ds::ReadMode::Legacy)
    {
        // A legacy record is a kind, a number and a text: kind 0 keeps the number, every other
        // kind the text.
        const double number = stream_.ReadReal();
        if (kind == kKindReal)
        {
            stream_.ReadString();
            value->real = number;
            value->kind = kKindReal;
        }
        else
        {
            ReadString(value);
        }
        return true;
    }
    switch (kind)
    {
        case kKindReal:
            value->real = stream_.ReadReal();
            value->kind = kKindReal;
            return true;
        case kKindBool:
            if (mode == ds::ReadMode::Oldest)
            {
                break;
            }
            value->real = stream_.ReadReal();
            value->kind = kKindBool;
            return true;
        case kKindString:
            ReadString(value);
            return true;
        case kKindArray:
        {
            const int32_t first = stream_.ReadInteger();
            if (mode == ds::ReadMode::Current)
            {
                return ReadArray(value, first, mode, depth);
            }
            if (mode == ds::ReadMode::TwoLevel && first == 1)
            {
                return ReadArray(value, stream_.ReadInteger(), mode, depth);
            }
            return ReadRows(value, first, mode, depth);
        }
        default:
            break;
    }
    if (mode == ds::ReadMode::Oldest)
    {
        // Any other kind takes a zero payload and nothing more is read. Kinds that would need an
        // object behind them (vectors, structs, accessors, iterators) or that no value has read
        // as undefined instead.
        switch (kind)
        {
            case kKindPtr:
            case kKindUndefined:
            case kKindInt32:
            case kKindInt64:
            case kKindNull:
            case kKindBool:
                value->i64 = 0;
                value->kind = static_cast<uint32_t>(kind);
                return true;
            default:
                return true;
        }
    }
    switch (kind)
    {
        case kKindUndefined:
            return true;
        case kKindPtr:
        case kKindInt64:
            value->i64 = stream_.ReadInt64();
            value->kind = static_cast<uint32_t>(kind);
            return true;
        case kKindInt32:
            value->i64 = 0;
            value->i32 = stream_.ReadInteger();
            value->kind = kKindInt32;
            return true;
        default:
            DebugPrintf("Attempting to ReadValue for unsupported type %d\n", kind);
            return true;
    }
}

// A stream holding the version and the numbers of a structure record's head.
std::unique_ptr<CStream> Begin(int32_t version, std::initializer_list<int32_t> head)
{
    auto stream = std::make_unique<CStream>();
    stream->WriteInteger(version);
    for (const int32_t n : head)
    {
        stream->WriteInteger(n);
    }
    return stream;
}

void WriteValues(CStream& stream, const RValue* values, int64_t count);

// The text of a record: its head, then the value records of values[0..count-1].
StreamText WriteRecord(int32_t version, std::initializer_list<int32_t> head, const RValue* values,
                       int64_t count)
{
    const auto stream = Begin(version, head);
    WriteValues(*stream, values, count);
    return stream->WriteHex();
}

// Sizes slots to exactly n and stores copies of the batch's values first..first+n-1, making the
// structure's proxy for the first collected one.
RValue* StoreBatch(RValue* slots, int32_t n, const ValueBatch& batch, size_t first,
                   DS_GCProxy*& proxy, int32_t family, void* structure)
{
    slots = ds::Resize(slots, n);
    for (int32_t i = 0; i < n; ++i)
    {
        const RValue* value = &batch.values[first + size_t(i)];
        SetUndefined(&slots[i]);
        DS_PrepareProxy(proxy, family, structure, value);
        DS_StoreCopy(&slots[i], value, proxy);
    }
    return slots;
}

}  // namespace

// ---- Value records ---------------------------------------------------------------------------

void DS_WriteValue(CStream& stream, const RValue* value)
{
    ArrayPath path;
    WriteValueRecord(stream, value, path);
}

namespace
{

void WriteValues(CStream& stream, const RValue* values, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
    {
        DS_WriteValue(stream, &values[i]);
    }
}

// The reader of the lists and stacks: a count, then that many values; the storage sized to them.
template <typename T>
bool ReadCountedRecord(T& structure, const char* text, bool legacy, int32_t firstVersion,
                       int32_t family)
{
    TextReader in(text, legacy);
    if (!in.Accepts(firstVersion))
    {
        return false;
    }
    const int32_t n = in.Int();
    ValueBatch batch;
    if (!in.FitsCount(n) || !in.ReadValues(batch, n))
    {
        return false;
    }
    structure.Clear();
    structure.items = StoreBatch(structure.items, n, batch, 0, structure.proxy, family, &structure);
    structure.capacity = n;
    structure.count = n;
    return true;
}

}  // namespace

// ---- Stack -----------------------------------------------------------------------------------

StreamText CDS_Stack::WriteToString() const
{
    return WriteRecord(kStackVersion, {count}, items, count);
}

bool CDS_Stack::ReadFromString(const char* text, bool legacy)
{
    return ReadCountedRecord(*this, text, legacy, 101, kDSFamilyStack);
}

// ---- Queue -----------------------------------------------------------------------------------

StreamText CDS_Queue::WriteToString() const
{
    return WriteRecord(kQueueVersion, {tail, head, capacity}, items, capacity);
}

bool CDS_Queue::ReadFromString(const char* text, bool legacy)
{
    TextReader in(text, legacy);
    if (!in.Accepts(201))
    {
        return false;
    }
    const int32_t newTail = in.Int();
    const int32_t newHead = in.Int();
    const int32_t n = in.Int();
    ValueBatch batch;
    if (newHead < 0 || newHead > newTail || newTail > n || !in.FitsCount(n) ||
        !in.ReadValues(batch, n))
    {
        return false;
    }
    Clear();
    items = StoreBatch(items, n, batch, 0, proxy, kDSFamilyQueue, this);
    capacity = n;
    tail = newTail;
    head = newHead;
    return true;
}

// ---- List ------------------------------------------------------------------------------------

StreamText CDS_List::WriteToString() const
{
    return WriteRecord(kListVersion, {count}, items, count);
}

bool CDS_List::ReadFromString(const char* text, bool legacy)
{
    return ReadCountedRecord(*this, text, legacy, 301, kDSFamilyList);
}

// ---- Priority queue --------------------------------------------------------------------------

StreamText CDS_Priority::WriteToString() const
{
    const auto stream = Begin(kPriorityVersion, {count});
    WriteValues(*stream, priorities, count);
    WriteValues(*stream, values, count);
    return stream->WriteHex();
}

bool CDS_Priority::ReadFromString(const char* text, bool legacy)
{
    TextReader in(text, legacy);
    if (!in.Accepts(501))
    {
        return false;
    }
    const int32_t n = in.Int();
    ValueBatch read;
    if (!in.FitsCount(int64_t{n} * 2) || !in.ReadValues(read, int64_t{n} * 2))
    {
        return false;
    }
    Clear();
    priorities = StoreBatch(priorities, n, read, 0, proxy, kDSFamilyPriority, this);
    values = StoreBatch(values, n, read, size_t(n), proxy, kDSFamilyPriority, this);
    priorityCapacity = n;
    valueCapacity = n;
    count = n;
    return true;
}

// ---- Grid ------------------------------------------------------------------------------------

StreamText CDS_Grid::WriteToString() const
{
    const auto stream = Begin(kGridVersion, {width, height});
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < height; ++y)
        {
            DS_WriteValue(*stream, Cell(x, y));
        }
    }
    return stream->WriteHex();
}

bool CDS_Grid::ReadFromString(const char* text, bool legacy)
{
    TextReader in(text, legacy);
    if (!in.Accepts(601))
    {
        return false;
    }
    const int32_t newWidth = in.Int();
    const int32_t newHeight = in.Int();
    const int64_t n = int64_t{newWidth} * newHeight;
    ValueBatch batch;
    if (newWidth < 0 || newHeight < 0 || !in.FitsCount(n) || !in.ReadValues(batch, n))
    {
        return false;
    }
    // A grid without cells is held by no values: its columns or rows may not outnumber the
    // characters of the text, so that 2^31 - 1 columns of no rows cannot be claimed.
    if (n == 0 && static_cast<size_t>(std::max(newWidth, newHeight)) > std::strlen(text))
    {
        return false;
    }
    SetSize(newWidth, newHeight);
    size_t next = 0;
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < height; ++y)
        {
            StoreCell(Cell(x, y), &batch.values[next++]);
        }
    }
    return true;
}

// ---- Map -------------------------------------------------------------------------------------

StreamText CDS_Map::WriteToString() const
{
    const auto stream = Begin(kMapVersion, {Size()});
    ForEachEntry([&](const DSMapEntry* entry) {
        DS_WriteValue(*stream, &entry->key);
        DS_WriteValue(*stream, &entry->value);
    });
    return stream->WriteHex();
}

namespace
{

bool IsLegacyDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

int LegacyDigit(char c)
{
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

bool EndsField(char c)
{
    return c == ':' || c == ',' || c == '\0';
}

// The number field at *cursor: at most 16 digits, the double's bytes most significant first.
bool DecodeNumberField(const char** cursor, double* number)
{
    const char* p = *cursor;
    uint64_t bits = 0;
    int digits = 0;
    for (; !EndsField(*p); ++p, ++digits)
    {
        if (digits >= 16 || !IsLegacyDigit(*p))
        {
            return false;
        }
        bits |= uint64_t(LegacyDigit(*p)) << (60 - 4 * digits);
    }
    std::memcpy(number, &bits, sizeof bits);
    *cursor = p;
    return true;
}

// A legacy map text: "F:key:value" records separated by ','; F's bit 0 marks a text key, bit 1
// a text value. Repeated keys are all kept.
bool ReadLegacyMap(CDS_Map& map, const char* text)
{
    struct Field
    {
        bool isText = false;
        StreamText text;
        double number = 0.0;
    };
    struct Pair
    {
        Field key;
        Field value;
    };
    std::vector<Pair> pairs;
    const auto readField = [](const char** cursor, bool isText, Field* field) {
        field->isText = isText;
        if (isText)
        {
            field->text = DS_DecodeHexString(cursor);
            return field->text != nullptr;
        }
        return DecodeNumberField(cursor, &field->number);
    };
    const char* p = text;
    while (*p != '\0')
    {
        const char flag = *p++;
        if (*p++ != ':')
        {
            return false;
        }
        Pair pair;
        if (!readField(&p, (flag & 1) != 0, &pair.key) || *p++ != ':' ||
            !readField(&p, (flag & 2) != 0, &pair.value))
        {
            return false;
        }
        pairs.push_back(std::move(pair));
        if (*p == '\0')
        {
            break;
        }
        if (*p++ != ',')
        {
            return false;
        }
    }
    const auto makeValue = [](const Field& field, RValue* value) {
        if (field.isText)
        {
            MakeStringValue(value, field.text.get());
        }
        else
        {
            value->real = field.number;
            value->kind = kKindReal;
        }
    };
    for (const Pair& pair : pairs)
    {
        RValue key{};
        RValue value{};
        makeValue(pair.key, &key);
        makeValue(pair.value, &value);
        map.AppendEntry(&key, &value, DS_ValueHash(&key));
        FreeValue(&key);
        FreeValue(&value);
    }
    return true;
}

}  // namespace

StreamText DS_DecodeHexString(const char** cursor)
{
    const char* p = *cursor;
    size_t digits = 0;
    while (!EndsField(p[digits]))
    {
        if (!IsLegacyDigit(p[digits]))
        {
            return nullptr;
        }
        ++digits;
    }
    StreamText text{static_cast<char*>(RUNNER_ALLOC_CLEAR(digits / 2 + 1))};
    for (size_t i = 0; i + 1 < digits; i += 2)
    {
        text.get()[i / 2] = static_cast<char>((LegacyDigit(p[i]) << 4) | LegacyDigit(p[i + 1]));
    }
    *cursor = p + digits;
    return text;
}

bool CDS_Map::ReadFromString(const char* text)
{
    Clear();
    if (text == nullptr || text[0] == '\0' || text[1] == '\0')
    {
        return false;
    }
    if (text[1] == ':')
    {
        return ReadLegacyMap(*this, text);
    }
    TextReader in(text, false);
    if (!in.Accepts(401))
    {
        return false;
    }
    const int32_t n = in.Int();
    ValueBatch batch;
    if (!in.FitsCount(int64_t{n} * 2) || !in.ReadValues(batch, int64_t{n} * 2))
    {
        return false;
    }
    for (int32_t i = 0; i < n; ++i)
    {
        Add(&batch.values[size_t(2 * i)], &batch.values[size_t(2 * i + 1)]);
    }
    return true;
}

}  // namespace runner
