/*
 * Builds the text of script values in a caller-owned buffer that grows through AppendText.
 * AppendValueText picks a writer by kind; arrays call it again for their elements, and structs run
 * their toString method, which may come back through NativeObjectToText or Struct_ToString with a
 * buffer of its own. Such a nested call receives nothing from the outer one, so nesting depth,
 * quoting and the open containers live in one static state that scope objects raise and lower.
 * Struct_ToString also keeps its own list of open structs, since an outermost AppendValueText call
 * clears the shared set.
 */
#include "Files/Code/ValueText.h"

#include "Files/Code/CScriptRef.h"
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableNames.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// ---- Printing state --------------------------------------------------------------------------

struct PrintingState
{
    // The AppendValueText calls now on the stack; at zero the next one is the outermost.
    int nestingDepth = 0;
    // The arrays and structs now open. Above zero strings get quotes, and at the nesting bound a
    // further container becomes a warning.
    int quoteDepth = 0;
    std::vector<const void*> containers;  // arrays and structs being printed, outermost first
};

PrintingState& Printing()
{
    static PrintingState state;
    return state;
}

// True when one more array or struct would lie deeper than a stored value may: its text is the
// marker instead, so that printing a deep nest neither recurses without end nor exhausts the
// native stack.
bool TooDeep()
{
    // Callers test this before they enter their own QuoteScope: the outermost container sees 0,
    // the 512th sees 511 and still prints, and the 513th sees 512 and is replaced by the warning.
    return Printing().quoteDepth >= kMaxValueTextNesting;
}

bool IsBeingPrinted(const void* container)
{
    // Compares addresses, so equal but distinct arrays are not taken for recursion. A container
    // that occurs twice side by side prints both times, because its first scope has ended by then.
    for (const void* c : Printing().containers)
    {
        if (c == container)
        {
            return true;
        }
    }
    return false;
}

// One AppendValueText call: the nesting depth for its lifetime. The outermost call starts with an
// empty set of containers. Scopes undo themselves when a runtime error unwinds the print.
class NestingScope
{
public:
    NestingScope()
    {
        if (Printing().nestingDepth++ == 0)
        {
            Printing().containers.clear();
        }
    }
    ~NestingScope() { --Printing().nestingDepth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

// The text of an array or struct: strings inside it are quoted.
class QuoteScope
{
public:
    QuoteScope() { ++Printing().quoteDepth; }
    ~QuoteScope() { --Printing().quoteDepth; }
    QuoteScope(const QuoteScope&) = delete;
    QuoteScope& operator=(const QuoteScope&) = delete;
};

// A container in the set while its text is written.
class ContainerScope
{
public:
    explicit ContainerScope(const void* container)
        : container_(container), position_(Printing().containers.size())
    {
        Printing().containers.push_back(container);
    }
    ~ContainerScope()
    {
        // Cutting back to the recorded position also drops whatever was left above it. The entry
        // is compared first, in case the set was changed while this scope was open.
        auto& containers = Printing().containers;
        if (position_ < containers.size() && containers[position_] == container_)
        {
            containers.resize(position_);
        }
        else
        {
            GetDebugConsole().Output("This should not happen\n");
        }
    }
    ContainerScope(const ContainerScope&) = delete;
    ContainerScope& operator=(const ContainerScope&) = delete;

private:
    const void* container_;
    size_t position_;
};

// ---- Pieces ----------------------------------------------------------------------------------

void AppendNumberText(char** cursor, char** block, int* capacity, double d)
{
    // "%.2f" of the largest doubles needs 309 integer digits.
    char text[400] = {};
    // The C library's own spelling of NaN and infinity varies between platforms, so fixed texts
    // are written instead.
    if (std::isnan(d))
    {
        AppendText(cursor, block, capacity, "NaN");
        return;
    }
    if (std::isinf(d))
    {
        AppendText(cursor, block, capacity, d < 0 ? "-inf" : "inf");
        return;
    }
    // The integer test only for doubles inside the int64 range, where the conversion is defined.
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 &&
        d == static_cast<double>(static_cast<int64_t>(d)))
    {
        // 3.0 prints as 3, and -0.0 as 0 because the integer has no negative zero.
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(static_cast<int64_t>(d)));
    }
    else
    {
        // 2.5 prints as 2.50 and 0.001 as 0.00. Whole numbers outside the int64 range also come
        // here, so 1e19 ends in .00.
        std::snprintf(text, sizeof(text), "%.2f", d);
    }
    AppendText(cursor, block, capacity, text);
}

void AppendStringText(char** cursor, char** block, int* capacity, const RValue* value)
{
    // A missing text adds nothing, not even the pair of quotes.
    if (value->str == nullptr || value->str->text == nullptr)
    {
        return;
    }
    const bool quoted = Printing().quoteDepth > 0;
    if (quoted)
    {
        AppendText(cursor, block, capacity, "\"");
    }
    AppendText(cursor, block, capacity, value->str->text);
    if (quoted)
    {
        AppendText(cursor, block, capacity, "\"");
    }
}

void AppendArrayText(char** cursor, char** block, int* capacity, RefDynamicArrayOfRValue* array)
{
    if (TooDeep())
    {
        AppendText(cursor, block, capacity, "\"Warning: array nested too deeply\"");
        return;
    }
    QuoteScope quote;
    if (array == nullptr || IsBeingPrinted(array))
    {
        AppendText(cursor, block, capacity, "\"Warning: recursive array found\"");
        return;
    }
    // From here to the return, meeting the array again at any depth gives the warning: an array a
    // holding 1 and a itself prints as [ 1,"Warning: recursive array found" ].
    ContainerScope printing(array);
    AppendText(cursor, block, capacity, "[ ");
    // The length and store are read again at every element: an accessor or a toString that runs
    // while printing may change the array.
    for (int i = 0; i < array->length; ++i)
    {
        if (i > 0)
        {
            AppendText(cursor, block, capacity, ",");
        }
        RValue* slot = &array->items[i];
        if (IsPropertyAccessorValue(slot))
        {
            // An accessor printed as it stands would write nothing, so its current value is
            // fetched into a local, which has to be released after printing.
            RValue element{};
            SetUndefined(&element);
            GetValueAtIndex(&element, slot, nullptr, kNoArrayIndex, false, false);
            AppendValueText(cursor, block, capacity, &element);
            FreeValue(&element);
        }
        else
        {
            // A string element is held for the print: a toString that runs meanwhile may
            // overwrite the slot.
            const RValue element = *slot;
            StringRef* held = GetValueKind(&element) == kKindString ? element.str : nullptr;
            if (held != nullptr)
            {
                ++held->refCount;
            }
            AppendValueText(cursor, block, capacity, &element);
            if (held != nullptr)
            {
                held->Release();
            }
        }
    }
    AppendText(cursor, block, capacity, " ]");
}

// The own slot of a variable id: the slot array when the id falls in it, else the property map.
RValue* OwnSlot(VKObjectBase* object, int32_t id)
{
    if (object->slots != nullptr && id >= 0 && static_cast<uint32_t>(id) < object->slotCount)
    {
        return &object->slots[id];
    }
    RValue* slot = object->FindProperty(id);
    // An unset map entry counts as missing, which lets ReadObjectVariable go on to the prototype.
    return slot != nullptr && GetValueKind(slot) != kKindUnset ? slot : nullptr;
}

// Reads the object's variable of that name from the object or its prototype (no slot is made);
// out is left unset when neither has it.
void ReadObjectVariable(VKObjectBase* object, const char* name, RValue* out)
{
    // A negative id means the name is not known as a variable, so there is nothing to look up and
    // out keeps what the caller put there.
    const int32_t id = LookupVariableId(name);
    if (id < 0)
    {
        return;
    }
    RValue* slot = OwnSlot(object, id);
    if (slot == nullptr && object->prototype != nullptr)
    {
        // Only the direct prototype is tried, not the chain above it.
        slot = OwnSlot(object->prototype, id);
    }
    if (slot != nullptr)
    {
        // The object itself is passed along even when the slot belongs to its prototype.
        GetValueAtIndex(out, slot, object, kNoArrayIndex, false, false);
    }
}

// Takes the text from the object's toString method. An object without a callable one, or whose
// method returns something other than a string, adds nothing.
void AppendObjectText(char** cursor, char** block, int* capacity, VKObjectBase* object)
{
    if (object == nullptr)
    {
        AppendText(cursor, block, capacity, "null");
        return;
    }
    if (TooDeep())
    {
        AppendText(cursor, block, capacity, "\"Warning: struct nested too deeply\"");
        return;
    }
    QuoteScope quote;
    if (IsBeingPrinted(object))
    {
        AppendText(cursor, block, capacity, "\"Warning: recursive struct found\"");
        return;
    }
    // The object stays in the set while its toString runs, so a method that prints the same object
    // through AppendValueText gets the warning instead of recursing without end.
    ContainerScope printing(object);
    RValue method{};
    // The lookup leaves its output alone when it finds nothing, so method needs a defined starting
    // kind for the callable test and the release below.
    method.kind = kKindUnset;
    ReadObjectVariable(object, "toString", &method);
    if (JS_IsCallable(&method))
    {
        RValue result{};
        SetUndefined(&result);
        CallMethodIfCallable(object, &result, &method, 0, nullptr);
        if (GetValueKind(&result) == kKindString)
        {
            // Added through AppendText and not AppendStringText, so a struct's text stays unquoted
            // inside an array, as in [ 1,{ x : 2 } ].
            AppendText(cursor, block, capacity, GetValueString(&result));
        }
        FreeValue(&result);
    }
    FreeValue(&method);
}

// The own properties of one object in map order, for NativeObjectToText.
void AppendNativeProperties(TextBuffer& text, VKObjectBase* holder, VKObjectBase* self)
{
    if (holder->propertyMap == nullptr)
    {
        return;
    }
    // Starts afresh for each holder, because NativeObjectToText writes the separator between one
    // holder and the next.
    bool first = true;
    for (const auto& entry : *holder->propertyMap)
    {
        RValue* slot = entry.value;
        if (slot->kind == kKindUnset)
        {
            continue;
        }
        if (!first)
        {
            text.Append(", ");
        }
        first = false;
        text.Append(GetVariableName(entry.key));
        text.Append(" : ");
        if (GetValueKind(slot) == kKindUndefined)
        {
            text.Append("undefined");
            continue;
        }
        // The set is filled by AppendObjectText, so this finds objects whose toString is running
        // further up; a direct call of NativeObjectToText does not enter its object.
        if (slot->kind == kKindObject && IsBeingPrinted(slot->obj))
        {
            text.Append("\"Warning: recursive struct found\"");
            continue;
        }
        RValue value{};
        SetUndefined(&value);
        GetValueAtIndex(&value, slot, self, kNoArrayIndex, false, false);
        // A stored undefined was printed above, so this is reached when reading the slot gave
        // undefined, for instance through an accessor.
        if (GetValueKind(&value) == kKindUndefined)
        {
            ReportRuntimeError("unable to add undefined to a string");
            continue;
        }
        // AppendValueText works on the three-variable buffer and not on a TextBuffer, so each
        // value gets a temporary block. It stays null for kinds that write nothing, such as
        // vectors.
        char* block = nullptr;
        char* cursor = nullptr;
        int capacity = 0;
        AppendValueText(&cursor, &block, &capacity, &value);
        FreeValue(&value);
        if (block != nullptr)
        {
            text.Append(block);
            MemoryManager::Free(block);
        }
    }
}

}  // namespace

// The text must not point into the block itself, since growing may move the block before the text
// is copied.
void AppendText(char** cursor, char** block, int* capacity, const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    // Kept as an offset, because the old cursor means nothing once the block has moved. Without a
    // block the cursor is not read.
    const int64_t used = *block != nullptr ? *cursor - *block : 0;
    const int64_t length = static_cast<int64_t>(std::strlen(text));
    if (*block == nullptr || used + length + 1 > *capacity)
    {
        // Computed in 64 bits so that doubling cannot overflow. With capacity 16, 14 bytes used
        // and 3 to add, 18 are needed and the block grows to 32; from an empty buffer, a
        // two-character text asks for 4.
        int64_t grown = static_cast<int64_t>(*capacity) * 2;
        if (grown < used + length + 2)
        {
            grown = used + length + 2;
        }
        if (grown > INT32_MAX)
        {
            return;
        }
        // A local receives the new address, so the caller's block, cursor and capacity change
        // together and only after success.
        void* resized = *block;
        if (MemoryManager::ReallocatePtr(&resized, static_cast<uint64_t>(grown), __FILE__,
                                         __LINE__) == nullptr)
        {
            return;
        }
        *block = static_cast<char*>(resized);
        *cursor = *block + used;
        *capacity = static_cast<int>(grown);
    }
    // The extra byte is the terminating zero. The cursor stops on it, so the next append
    // overwrites it and the text stays terminated in between.
    std::memcpy(*cursor, text, static_cast<size_t>(length) + 1);
    *cursor += length;
}

void AppendValueText(char** cursor, char** block, int* capacity, const RValue* value)
{
    NestingScope nesting;
    // Room for the longest text formatted here, the 20 characters of the smallest int64 and its
    // zero.
    char text[32] = {};
    switch (GetValueKind(value))
    {
        case kKindReal:
            AppendNumberText(cursor, block, capacity, value->real);
            break;
        case kKindString:
            AppendStringText(cursor, block, capacity, value);
            break;
        case kKindArray:
            AppendArrayText(cursor, block, capacity, value->arr);
            break;
        case kKindPtr:
            if (value->ptr == nullptr)
            {
                AppendText(cursor, block, capacity, "null");
            }
            else
            {
                // The same text on every platform: sixteen upper-case hexadecimal digits.
                std::snprintf(text, sizeof(text), "%016" PRIX64,
                              static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value->ptr)));
                AppendText(cursor, block, capacity, text);
            }
            break;
        case kKindUndefined:
            AppendText(cursor, block, capacity, "undefined");
            break;
        case kKindObject:
            AppendObjectText(cursor, block, capacity, value->obj);
            break;
        case kKindInt32:
            std::snprintf(text, sizeof(text), "%d", value->i32);
            AppendText(cursor, block, capacity, text);
            break;
        case kKindInt64:
            std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(value->i64));
            AppendText(cursor, block, capacity, text);
            break;
        case kKindBool:
            // NaN counts as not 0.
            AppendText(cursor, block, capacity, value->real != 0.0 ? "1" : "0");
            break;
        case kKindUnset:
            ReportRuntimeError("STRING argument is unset");
            break;
        default:
            break;
    }
}

void NativeObjectToText(RValue* result, VKObjectBase* object)
{
    TextBuffer text;
    text.Append("{ ");
    for (VKObjectBase* holder = object; holder != nullptr; holder = holder->prototype)
    {
        // An object with a = 1 whose prototype has b = 2 gives { a : 1, b : 2 }. Levels are not
        // compared, so a name set on both is printed twice.
        if (holder != object)
        {
            text.Append(", ");
        }
        AppendNativeProperties(text, holder, object);
    }
    text.Append(" }");
    // Released after the walk, so a result that refers to the object keeps its reference until the
    // text is complete.
    FreeValue(result);
    SetStringValue(result, text.data);
}

// ---- Struct text -------------------------------------------------------------------------------

namespace
{

// The structs whose text is being written, outermost first.
std::vector<VKObjectBase*>& StructsInText()
{
    // Kept apart from the shared container set, which the first AppendValueText call made by a
    // directly called Struct_ToString would empty.
    static std::vector<VKObjectBase*> printing;
    return printing;
}

bool IsInStructText(const VKObjectBase* object)
{
    for (const VKObjectBase* o : StructsInText())
    {
        if (o == object)
        {
            return true;
        }
    }
    return false;
}

class StructTextScope
{
public:
    explicit StructTextScope(VKObjectBase* object) { StructsInText().push_back(object); }
    // Removes the last entry without looking at it, which relies on scopes ending in the reverse
    // order of their creation.
    ~StructTextScope() { StructsInText().pop_back(); }
    StructTextScope(const StructTextScope&) = delete;
    StructTextScope& operator=(const StructTextScope&) = delete;
};

}  // namespace

// String properties are quoted only when the call comes from inside a container that
// AppendValueText is printing; called directly, the quote depth is 0 and they print bare.
void Struct_ToString(RValue* out, VKObjectBase* structure)
{
    TextBuffer text;
    text.Append("{ ");
    // A null struct, or one without a map, gives the two braces with two spaces between them.
    if (structure != nullptr && structure->propertyMap != nullptr)
    {
        StructTextScope printing(structure);
        bool first = true;
        for (const auto& entry : *structure->propertyMap)
        {
            const RValue* value = entry.value;
            if (GetValueKind(value) == kKindUnset)
            {
                continue;
            }
            if (!first)
            {
                text.Append(", ");
            }
            first = false;
            text.Append(GetVariableName(entry.key));
            text.Append(" : ");
            if (GetValueKind(value) == kKindUndefined)
            {
                text.Append("undefined");
            }
            else if (GetValueKind(value) == kKindObject && value->obj != nullptr &&
                     IsInStructText(value->obj))
            {
                text.Append("\"Warning: recursive struct found\"");
            }
            else
            {
                char* block = nullptr;
                char* cursor = nullptr;
                int capacity = 0;
                AppendValueText(&cursor, &block, &capacity, value);
                // Kinds without a text leave the block null, and the property then shows its name
                // and colon alone.
                if (block != nullptr)
                {
                    text.Append(block);
                }
                RUNNER_FREE(block);
            }
        }
    }
    text.Append(" }");
    // What out held is let go of only now, so it may refer to the struct whose text was just
    // built.
    if (HoldsReference(out->kind))
    {
        FreeValue(out);
    }
    SetUndefined(out);
    MakeStringValue(out, text.data);
}

}  // namespace runner
