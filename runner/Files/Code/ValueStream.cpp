/*
 * Turns one script value into bytes appended to a vector and rebuilds it from a bounds-checked
 * reader. Both directions recurse through arrays: the writer from Write to WriteArray and back,
 * the reader from ReadStoredValue to ReadArray and back. Payload order and sizes must match on the
 * two sides, since nothing in the bytes marks where a value ends. The writer keeps a stack of the
 * arrays it is inside, which cuts cycles, while the reader needs just a depth count. A failed read
 * passes its error outward, and each array level releases what it had built.
 */
#include "Files/Code/ValueStream.h"

#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Platform/Console.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace runner
{

namespace
{

// Marks a kind word may carry in its top byte; any other bit there makes the word unknown.
constexpr uint32_t kKnownMarks = kKindMarkMap | kKindMarkList;

// The smallest stored value: a kind word alone.
constexpr size_t kSmallestStoredValue = 4;

// The template argument fixes the stored width, so callers spell it out; changing one changes the
// stored format.
template <typename T>
void Put(std::vector<std::byte>& out, T value)
{
    std::byte bytes[sizeof(T)] = {};
    std::memcpy(bytes, &value, sizeof(T));  // the build targets little-endian
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

void PutText(std::vector<std::byte>& out, const char* text)
{
    // A null text stores just the terminating zero; "ab" takes three bytes.
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    const auto* bytes = reinterpret_cast<const std::byte*>(text);
    if (length > 0)
    {
        out.insert(out.end(), bytes, bytes + length);
    }
    out.push_back(std::byte{0});
}

class ValueWriter
{
public:
    explicit ValueWriter(std::vector<std::byte>& out) : out_(out) {}

    void Write(const RValue* value)
    {
        const uint32_t kind = GetValueKind(value);
        // Decided before the kind word goes out, because a refused array must be stored as a bare
        // undefined word with no count behind it.
        if (kind == kKindArray && !CanWriteArray(value->arr))
        {
            Put<uint32_t>(out_, kKindUndefined);
            return;
        }
        // The whole word goes out, marks included, while the masked kind picks the payload. An
        // array of the number 1 and the string "a" takes 26 bytes: 8 for its kind and count, 12
        // for the number and 6 for the string.
        Put<uint32_t>(out_, value->kind);
        switch (kind)
        {
            case kKindReal:
            case kKindBool:
                Put<double>(out_, value->real);
                break;
            case kKindString:
                PutText(out_, value->str != nullptr ? value->str->text : nullptr);
                break;
            case kKindArray:
                WriteArray(value->arr);
                break;
            case kKindPtr:
                Put<uint64_t>(out_, 0);
                break;
            case kKindInt64:
                Put<int64_t>(out_, value->i64);
                break;
            case kKindInt32:
                Put<int32_t>(out_, value->i32);
                break;
            case kKindObject:
                GetErrorConsole().Output(
                    "WriteValue: a %s value is saved without its contents and loads as "
                    "undefined\n",
                    GetValueTypeName(value));
                break;
            default:
                break;
        }
    }

private:
    // False for an array that is being written further up (a cycle) or that lies too deep.
    bool CanWriteArray(const RefDynamicArrayOfRValue* array)
    {
        if (array == nullptr)
        {
            return true;
        }
        // The stack counts the arrays already entered, so 512 nested levels are written and the
        // 513th becomes undefined. ReadArray draws its limit at the same level.
        if (open_.size() >= static_cast<size_t>(kMaxStoredValueNesting))
        {
            GetErrorConsole().Output("WriteValue: arrays nested too deeply; saved as undefined\n");
            return false;
        }
        for (const RefDynamicArrayOfRValue* a : open_)
        {
            if (a == array)
            {
                GetErrorConsole().Output(
                    "WriteValue: an array that contains itself; the inner one is saved as "
                    "undefined\n");
                return false;
            }
        }
        return true;
    }

    void WriteArray(const RefDynamicArrayOfRValue* array)
    {
        if (array == nullptr)
        {
            Put<int32_t>(out_, 0);
            return;
        }
        open_.push_back(array);
        Put<int32_t>(out_, array->length);
        for (int32_t i = 0; i < array->length; ++i)
        {
            Write(&array->items[i]);
        }
        open_.pop_back();
    }

    std::vector<std::byte>& out_;
    // The arrays enclosing the value being written, not all arrays seen so far: one that occurs
    // twice side by side is written twice and loads as two separate arrays.
    std::vector<const RefDynamicArrayOfRValue*> open_;
};

Error Fail(const ByteReader& in, const std::string& what)
{
    return Error{"stored value: " + what, in.offset()};
}

Result<void> ReadStoredValue(RValue* value, ByteReader& in, int depth);

Result<void> ReadArray(RValue* value, ByteReader& in, int depth)
{
    // Kept so that errors about the count point at the count itself and not at the position behind
    // it.
    const size_t at = in.offset();
    const auto count = in.i32();
    if (!count)
    {
        return Fail(in, "array count cut short");
    }
    if (*count < 0)
    {
        return Error{"stored value: negative array count " + std::to_string(*count), at};
    }
    // An element takes at least its four-byte kind word, so a count of 1000 needs 4000 bytes left.
    // Testing this before Grow keeps a corrupt count from asking for a huge allocation.
    if (!in.fits(static_cast<uint64_t>(*count), kSmallestStoredValue))
    {
        return Error{"stored value: array count " + std::to_string(*count) +
                         " is more than the bytes left hold",
                     at};
    }
    if (depth >= kMaxStoredValueNesting)
    {
        return Error{"stored value: arrays nested too deeply", at};
    }
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    // Attached before the elements are read, so that when a later step fails, the FreeValue in
    // ReadStoredValue has the partly filled array to release.
    value->arr = array;
    value->kind = kKindArray;
    if (!array->Grow(*count))
    {
        return Error{"stored value: no memory for an array of " + std::to_string(*count), at};
    }
    for (int32_t i = 0; i < *count; ++i)
    {
        RValue* element = array->ElementAt(i);
        auto read = ReadStoredValue(element, in, depth + 1);
        if (!read)
        {
            return read;
        }
        // ReadArray sets an element's array pointer directly, so the new reference from parent to
        // child is reported here.
        if (GetValueKind(element) == kKindArray)
        {
            WriteBarrier(array, element->arr);
        }
    }
    return {};
}

Result<void> ReadStoredValue(RValue* value, ByteReader& in, int depth)
{
    // The kind is set last, so a failure on the way leaves undefined behind; only the array case,
    // which sets its kind early, has to clean up.
    SetUndefined(value);
    const size_t at = in.offset();
    const auto word = in.i32();
    if (!word)
    {
        return Fail(in, "kind word cut short");
    }
    const uint32_t kindWord = static_cast<uint32_t>(*word);
    const uint32_t kind = kindWord & kKindMask;
    // The switch sees just the masked kind, so stray bits in the top byte have to be refused here
    // or they would end up in the value.
    if ((kindWord & ~kKindMask & ~kKnownMarks) != 0)
    {
        return Error{"stored value: unknown kind word " + std::to_string(kindWord), at};
    }
    switch (kind)
    {
        case kKindReal:
        case kKindBool:
        {
            const auto d = in.f64();
            if (!d)
            {
                return Fail(in, "number cut short");
            }
            value->real = *d;
            break;
        }
        case kKindString:
        {
            const auto text = in.cstringAt(in.offset());
            if (!text)
            {
                return Fail(in, "string without its terminating zero");
            }
            const std::string copy(*text);
            (void)in.skip(text->size() + 1);
            MakeStringValue(value, copy.c_str());
            break;
        }
        case kKindArray:
        {
            auto read = ReadArray(value, in, depth);
            if (!read)
            {
                FreeValue(value);
                SetUndefined(value);
                return read;
            }
            break;
        }
        case kKindPtr:
        case kKindInt64:
        {
            // Both kinds consume their eight bytes, though a pointer's are discarded, so that the
            // next value starts at the right place.
            const auto bits = in.i64();
            if (!bits)
            {
                return Fail(in, "64-bit payload cut short");
            }
            // A saved address means nothing now: it loads as a null pointer.
            value->i64 = kind == kKindPtr ? 0 : *bits;
            break;
        }
        case kKindInt32:
        {
            const auto i = in.i32();
            if (!i)
            {
                return Fail(in, "int32 payload cut short");
            }
            value->i32 = *i;
            break;
        }
        case kKindUndefined:
        case kKindNull:
        case kKindUnset:
            break;
        // Returning from here skips the kind assignment below, so the value stays undefined.
        case kKindObject:
        case kKindVec3:
        case kKindVec4:
        case kKindVec44:
        case kKindAccessor:
        case kKindIterator:
            // Kinds whose payload is a pointer to something a save does not hold.
            return {};
        default:
            return Error{"stored value: unknown kind " + std::to_string(kind), at};
    }
    // Stores the word with its marks; ReadArray has set the plain kind only.
    value->kind = kindWord;
    return {};
}

}  // namespace

void WriteValue(const RValue* value, std::vector<std::byte>& out)
{
    ValueWriter(out).Write(value);
}

Result<void> ReadValue(RValue* value, ByteReader& in)
{
    return ReadStoredValue(value, in, 0);
}

}  // namespace runner
