/*
 * Turns script values, ds_maps and ds_lists into json-c trees and back, and reads and prints JSON
 * text. On the way out JSON_FromValue picks a conversion by the value's marks and kind and calls
 * itself for nested members, while the shared stack g_visiting stops cycles and bounds the depth.
 * On the way in JSON_Parse checks and parses a text, and the tree then goes to JSON_ToValue for
 * structs and arrays or to the Fill functions for ds containers. A tree has to be released with
 * json_object_put after its contents were copied, as the text functions near the end do.
 */
#include "Files/Support/Support_Json.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueText.h"
#include "Files/Code/VariableNames.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/MemoryManager.h"

#include <json-c/json.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// The range is one narrower than int32 at both ends: 2147483646 is written as an int, 2147483647
// already takes the double route in FromInt64.
constexpr int64_t kJsonIntMin = -2147483647;
constexpr int64_t kJsonIntMax = 2147483646;
// Containers nested deeper than this convert to nothing (the stack stays bounded); whatever a
// text read gives converts back whole, json_decode's map around a text's own levels included.
constexpr size_t kMaxJsonDepth = kJsonReadDepth + 1;

// JSON_ScalarToValue skips exactly five characters to reach the digits and IsInt64Text tests for a
// length above 10, so both depend on the lengths of these two texts.
const char kInt64Prefix[] = "@i64@";
const char kInt64Suffix[] = "$i64$";

// The containers being converted, innermost last.
std::vector<const void*> g_visiting;

// Marks a container as being converted for the scope; Entered() is false when it already was,
// or when the nesting is too deep.
class VisitScope
{
public:
    explicit VisitScope(const void* container)
    {
        // A null container is refused as well, so callers may open the scope before their own null
        // check. The search covers only the containers now open: one list that appears twice side
        // by side converts both times, one that appears inside itself does not.
        entered_ = container != nullptr && g_visiting.size() < kMaxJsonDepth &&
                   std::find(g_visiting.begin(), g_visiting.end(), container) == g_visiting.end();
        if (entered_)
        {
            g_visiting.push_back(container);
        }
    }
    ~VisitScope()
    {
        // A refused scope pushed nothing and must not remove the entry of an outer one. Scopes
        // close in the reverse order of opening, so the last entry is this scope's own.
        if (entered_)
        {
            g_visiting.pop_back();
        }
    }
    // A copy would pop the same entry a second time.
    VisitScope(const VisitScope&) = delete;
    VisitScope& operator=(const VisitScope&) = delete;

    bool Entered() const { return entered_; }

private:
    bool entered_ = false;
};

// The handle a marked value holds.
int32_t HandleOf(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindInt32:
            return value->i32;
        case kKindInt64:
            return static_cast<int32_t>(value->i64);
        case kKindReal:
        case kKindBool:
            // The range is tested before the cast because converting a double that int32 cannot
            // hold is undefined. NaN fails both comparisons and gives -1; 5.9 gives 5.
            return value->real >= -2147483648.0 && value->real < 2147483648.0
                       ? static_cast<int32_t>(value->real)
                       : -1;
        default:
            return -1;
    }
}

// Takes neither the lock nor a VisitScope; JSON_FromValue holds both around the call. An element
// that converts to nothing is still added, as JSON null, so later elements keep their index.
json_object* FromDsList(const CDS_List* list)
{
    json_object* array = json_object_new_array();
    for (int i = 0; i < list->count; ++i)
    {
        json_object_array_add(array, JSON_FromValue(&list->items[i]));
    }
    return array;
}

// Tries int, then double, then marked text, and takes the first form that loses nothing.
// 9007199254740993 becomes 9007199254740992 as a double, fails the comparison and is written as
// "@i64@20000000000001$i64$".
json_object* FromInt64(int64_t v)
{
    if (v >= kJsonIntMin && v <= kJsonIntMax)
    {
        return json_object_new_int(static_cast<int32_t>(v));
    }
    const auto d = static_cast<double>(v);
    // The bounds are tested first so that the cast back to int64 stays defined: the largest int64
    // rounds up to 2^63 as a double, which int64 cannot hold. The smallest int64 is exactly -2^63,
    // fails the strict comparison and goes out as text.
    if (d > -9.2233720368547758e18 && d < 9.2233720368547758e18 && static_cast<int64_t>(d) == v)
    {
        return json_object_new_double(d);
    }
    char text[48];
    // The bits are printed as unsigned hex, so a negative value needs no sign: -1 gives sixteen f
    // digits. The longest result is 5 + 16 + 5 characters and the terminator, which fits the 48
    // bytes.
    std::snprintf(text, sizeof text, "%s%" PRIx64 "%s", kInt64Prefix, static_cast<uint64_t>(v),
                  kInt64Suffix);
    return json_object_new_string(text);
}

// The text of a map key: a string's own text, any other key's value text.
std::string KeyText(const RValue* key)
{
    if (GetValueKind(key) == kKindString)
    {
        return GetValueString(key);
    }
    // The block that AppendValueText leaves behind belongs to this function; it is copied into the
    // string before it is freed.
    char* block = nullptr;
    char* cursor = nullptr;
    int capacity = 0;
    AppendValueText(&cursor, &block, &capacity, key);
    std::string text = block != nullptr ? block : "";
    MemoryManager::Free(block);
    return text;
}

void SetNullPointer(RValue* out)
{
    out->ptr = nullptr;
    out->flags = 0;
    out->kind = kKindPtr;
}

// A handle is stored as a plain real with the container mark added to its kind: map handle 7
// becomes 7.0 with kKindMarkMap. A double holds every int32 exactly, so HandleOf gets the same
// handle back.
void SetReal(RValue* out, double value, uint32_t marks = 0)
{
    out->real = value;
    out->flags = 0;
    out->kind = kKindReal | marks;
}

bool IsInt64Text(const char* text, size_t length)
{
    const size_t prefix = sizeof kInt64Prefix - 1;
    const size_t suffix = sizeof kInt64Suffix - 1;
    // The length test comes first: it demands at least one character between prefix and suffix,
    // and it keeps text + length - suffix inside the string.
    return length > 10 && std::strncmp(text, kInt64Prefix, prefix) == 0 &&
           std::strcmp(text + length - suffix, kInt64Suffix) == 0;
}

// A nested structure value for an object or array member, or a scalar.
void MemberToDsValue(json_object* member, RValue* out, bool nullIsUndefined)
{
    switch (json_object_get_type(member))
    {
        case json_type_null:
            // JSON_FillDsMap asks for a null pointer value here, JSON_FillDsList for undefined.
            // Both go out as JSON null again.
            if (nullIsUndefined)
            {
                SetUndefined(out);
            }
            else
            {
                SetNullPointer(out);
            }
            break;
        case json_type_object:
            // The nested container gets its own slot in the handle table, and out holds only the
            // marked handle. Whoever drops the value without storing it has to destroy the
            // container too, as JSON_FillDsMap does.
            SetReal(out, JSON_ToNewDsMap(member), kKindMarkMap);
            break;
        case json_type_array:
            SetReal(out, JSON_ToNewDsList(member, nullptr), kKindMarkList);
            break;
        default:
            JSON_ScalarToValue(member, out);
            break;
    }
}

}  // namespace

// ---- Out ---------------------------------------------------------------------------------------

json_object* JSON_FromValue(const RValue* value)
{
    // The marks are tested before the kind because a marked value is still a number underneath;
    // the switch below would write the handle itself.
    if ((value->kind & kKindMarkMap) != 0)
    {
        // Held from the lookup to the end of the conversion, so the map cannot be changed or
        // removed by another holder of the mutex in between. JSON_FromDsMap and nested containers
        // take the guard again on the same thread, so it has to allow nesting.
        DsMutexGuard lock;
        const CDS_Map* map = DS_MapTable().Get(HandleOf(value));
        // No VisitScope here: JSON_FromDsMap opens one for the same map and would find it already
        // entered, turning every map into null.
        return map != nullptr ? JSON_FromDsMap(map) : nullptr;
    }
    if ((value->kind & kKindMarkList) != 0)
    {
        DsMutexGuard lock;
        const CDS_List* list = DS_ListTable().Get(HandleOf(value));
        if (list == nullptr)
        {
            return nullptr;
        }
        const VisitScope visit(list);
        return visit.Entered() ? FromDsList(list) : nullptr;
    }
    switch (GetValueKind(value))
    {
        case kKindReal:
            // JSON has no infinity or NaN: they are written as null, as the common encoders do.
            return std::isfinite(value->real) ? json_object_new_double(value->real) : nullptr;
        case kKindString:
        {
            // Whole, a NUL inside included (json-c writes it as "\u0000").
            const StringRef* holder = value->str;
            return holder != nullptr && holder->text != nullptr
                       ? json_object_new_string_len(holder->text, holder->length)
                       : json_object_new_string("");
        }
        case kKindArray:
        {
            RefDynamicArrayOfRValue* array = value->arr;
            const VisitScope visit(array);
            if (array == nullptr || !visit.Entered())
            {
                return nullptr;
            }
            json_object* out = json_object_new_array();
            for (int i = 0; i < array->Length(); ++i)
            {
                json_object_array_add(out, JSON_FromValue(array->ElementAt(i)));
            }
            return out;
        }
        case kKindPtr:
        {
            // Null is the value that a JSON null reads into, so it survives a round trip. Any
            // other pointer comes back as a string.
            if (value->ptr == nullptr)
            {
                return nullptr;
            }
            char text[32];
            std::snprintf(text, sizeof text, "%p", value->ptr);
            return json_object_new_string(text);
        }
        case kKindObject:
        {
            VKObjectBase* object = value->obj;
            const VisitScope visit(object);
            // A method converts to null here, as an array element for example, whereas
            // Struct_ToJsonObject leaves a method member out entirely.
            if (object == nullptr || object->IsMethod() || !visit.Entered())
            {
                return nullptr;
            }
            return Struct_ToJsonObject(object);
        }
        case kKindInt32:
            return json_object_new_int(value->i32);
        case kKindInt64:
            return FromInt64(value->i64);
        case kKindBool:
            return json_object_new_boolean(value->real != 0.0);
        default:
            return nullptr;
    }
}

// Opens the scope itself, so direct callers such as File_MapToJSON are covered against cycles too.
// An empty map gives an empty object; only a null, already open or too deeply nested map gives
// null.
json_object* JSON_FromDsMap(const CDS_Map* map)
{
    const VisitScope visit(map);
    if (map == nullptr || !visit.Entered())
    {
        return nullptr;
    }
    DsMutexGuard lock;
    json_object* object = json_object_new_object();
    map->ForEachEntry([&](const DSMapEntry* entry) {
        // The key is passed as a C string and ends at its first NUL. json-c replaces a member of
        // the same name, so when two keys have the same text the entry visited later wins.
        json_object_object_add(object, KeyText(&entry->key).c_str(), JSON_FromValue(&entry->value));
    });
    return object;
}

std::string JSON_ToText(json_object* object)
{
    // The printed text belongs to the object and goes with it, so it is copied into the returned
    // string before the caller releases the object.
    const char* text = json_object_to_json_string(object);
    return text != nullptr ? text : "null";
}

// ---- In ----------------------------------------------------------------------------------------

namespace
{

// An integer literal too big for 64 bits is stored clamped by json-c; written as a real it reads
// as the value it stands for. The copy of text with ".0" after each such literal, or an empty
// text when there is none (the usual case, which costs one pass).
std::string WidenHugeIntegers(const char* text)
{
    // Here copied marks how much of the text has already gone into widened. It stays 0 until the
    // first oversized literal, which is how the end of the function knows whether there is a tail
    // to add. "[18446744073709551616]" becomes "[18446744073709551616.0]".
    std::string widened;
    size_t copied = 0;
    bool inString = false;
    size_t i = 0;
    while (text[i] != '\0')
    {
        const char c = text[i];
        if (inString)
        {
            // The character after a backslash is skipped so that an escaped quote does not end the
            // string. The test for the terminator keeps the scan from stepping over the end of the
            // text.
            if (c == '\\' && text[i + 1] != '\0')
            {
                ++i;
            }
            else if (c == '"')
            {
                inString = false;
            }
            ++i;
            continue;
        }
        if (c == '"')
        {
            inString = true;
            ++i;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9'))
        {
            ++i;
            continue;
        }
        const size_t start = i;
        i += c == '-' ? 1 : 0;
        while (text[i] >= '0' && text[i] <= '9')
        {
            ++i;
        }
        const char next = text[i];
        if (next == '.' || next == 'e' || next == 'E' || i - start < 19)
        {
            continue;
        }
        // Shorter runs cannot overflow: the smallest numbers that do, 18446744073709551616 and
        // -9223372036854775809, both take 20 characters with the sign. errno is cleared because
        // the conversions set it on overflow but leave it alone on success. Negative literals are
        // held against the signed 64-bit limit, positive ones against the unsigned limit.
        errno = 0;
        if (c == '-')
        {
            static_cast<void>(std::strtoll(text + start, nullptr, 10));
        }
        else
        {
            static_cast<void>(std::strtoull(text + start, nullptr, 10));
        }
        if (errno == ERANGE)
        {
            widened.append(text + copied, i - copied);
            widened += ".0";
            copied = i;
        }
    }
    if (copied > 0)
    {
        widened.append(text + copied);
    }
    return widened;
}

// How deep the arrays and objects of text nest (brackets inside strings aside).
int NestingDepth(const char* text)
{
    // "[[1],{}]" gives 2, since the closing bracket brings the count down before the brace opens.
    // This only counts: whether brackets match is left to the parser, and a closing one without an
    // opener is ignored.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (inString)
        {
            if (*c == '\\' && c[1] != '\0')
            {
                ++c;
            }
            else if (*c == '"')
            {
                inString = false;
            }
        }
        else if (*c == '"')
        {
            inString = true;
        }
        else if (*c == '[' || *c == '{')
        {
            deepest = std::max(deepest, ++depth);
        }
        else if ((*c == ']' || *c == '}') && depth > 0)
        {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

// Any type without a case of its own, JSON null included, ends as a null pointer value. Booleans
// become the reals 1.0 and 0.0, so a bool does not come back as a bool.
void JSON_ScalarToValue(json_object* object, RValue* out)
{
    switch (json_object_get_type(object))
    {
        case json_type_boolean:
            SetReal(out, json_object_get_boolean(object) ? 1.0 : 0.0);
            break;
        case json_type_double:
            SetReal(out, json_object_get_double(object));
            break;
        case json_type_int:
            // Read whole: integers beyond 32 bits (times, ids) keep their value as far as a
            // double holds it.
            SetReal(out, json_object_get_double(object));
            break;
        case json_type_string:
        {
            // Whole, a "\u0000" inside included.
            const char* text = json_object_get_string(object);
            const int length = json_object_get_string_len(object);
            if (IsInt64Text(text, static_cast<size_t>(length)))
            {
                // The read starts behind the five-character prefix and stops at the "$" of the
                // suffix. It is unsigned so that all 64 bits fit: sixteen f digits come back as
                // -1.
                out->i64 = static_cast<int64_t>(std::strtoull(text + 5, nullptr, 16));
                out->flags = 0;
                out->kind = kKindInt64;
            }
            else
            {
                StringRef* holder = StringRef::CreateOfLength(length);
                if (holder->text != nullptr)
                {
                    std::memcpy(holder->text, text, static_cast<size_t>(length));
                }
                out->str = holder;
                out->kind = kKindString;
            }
            break;
        }
        default:
            SetNullPointer(out);
            break;
    }
}

// Calls itself for members and elements and leaves the rest to JSON_ScalarToValue. The depth of
// the recursion is that of the tree, which JSON_Parse has limited for parsed texts.
void JSON_ToValue(json_object* object, RValue* out)
{
    switch (json_object_get_type(object))
    {
        case json_type_object:
        {
            VKObjectBase* structure = MakeStructValue(out);
            structure->className = kJsonStructClass;
            json_object_object_foreach(object, name, member)
            {
                RValue converted{};
                // JSON_ToValue does not release what its target held, so each member starts from a
                // fresh undefined value and the local is released at the end of its round.
                SetUndefined(&converted);
                JSON_ToValue(member, &converted);
                structure->AddPropertyValue(name, &converted, 0);
                FreeValue(&converted);
            }
            break;
        }
        case json_type_array:
        {
            SetUndefined(out);
            RefDynamicArrayOfRValue* array = NewArrayResult(out);
            const auto length = static_cast<int>(json_object_array_length(object));
            // An empty JSON array, or a failed Grow, leaves the new array as NewArrayResult made
            // it.
            if (length > 0 && array->Grow(length))
            {
                // Filled from the last index down. Each element is stored under its own index, so
                // the order of the text is kept.
                for (int i = length - 1; i >= 0; --i)
                {
                    RValue converted{};
                    SetUndefined(&converted);
                    JSON_ToValue(json_object_array_get_idx(object, static_cast<size_t>(i)),
                                 &converted);
                    SetArrayElement(out, &converted, g_currentSelf, i);
                    FreeValue(&converted);
                }
            }
            break;
        }
        default:
            JSON_ScalarToValue(object, out);
            break;
    }
}

void JSON_FillDsMap(json_object* object, CDS_Map* map)
{
    // A value that is not an object, or a missing map, changes nothing and reports nothing.
    // File_JSONToMap passes its table lookup straight in and depends on this check.
    if (!json_object_is_type(object, json_type_object) || map == nullptr)
    {
        return;
    }
    DsMutexGuard lock;
    json_object_object_foreach(object, name, member)
    {
        RValue key{};
        MakeStringValue(&key, name);
        RValue value{};
        SetUndefined(&value);
        MemberToDsValue(member, &value, false);
        // A refusal comes from a key the map held before the call: json-c has already merged
        // repeated names within one text, the last one winning. With "a" already present,
        // {"a":{"b":1}} first creates a map for the inner object, which then has to be destroyed.
        if (!map->Add(&key, &value))
        {
            // The key keeps its value; a structure made for the new one goes again.
            DS_DestroyMarked(&value);
        }
        FreeValue(&key);
        FreeValue(&value);
    }
}

int32_t JSON_ToNewDsMap(json_object* object)
{
    // One lock covers reserving the index, storing the map and filling it, so no other holder of
    // the mutex meets a half-made entry.
    DsMutexGuard lock;
    const int32_t handle = DS_AllocMapIndex();
    DS_MapTable().slots[handle] = new CDS_Map();
    // The fill gets the map's pointer rather than its slot, since nested objects reserve further
    // slots while it runs. An object argument of another type still yields a handle, to an empty
    // map.
    JSON_FillDsMap(object, DS_MapTable().slots[handle]);
    return handle;
}

void JSON_FillDsList(json_object* value, const char* member, CDS_List* list)
{
    json_object* array = value;
    // Without a member name the value itself must be the array. A missing name, or a value that is
    // no object, leaves the list as it was.
    if (member != nullptr && !json_object_object_get_ex(value, member, &array))
    {
        return;
    }
    if (!json_object_is_type(array, json_type_array) || list == nullptr)
    {
        return;
    }
    DsMutexGuard lock;
    const size_t length = json_object_array_length(array);
    for (size_t i = 0; i < length; ++i)
    {
        RValue item{};
        SetUndefined(&item);
        MemberToDsValue(json_object_array_get_idx(array, i), &item, true);
        list->Add(&item);
        FreeValue(&item);
    }
}

// The handle is returned even when there was nothing to fill, so the caller then owns an empty
// list.
int32_t JSON_ToNewDsList(json_object* value, const char* member)
{
    DsMutexGuard lock;
    const int32_t handle = DS_ListCreate();
    JSON_FillDsList(value, member, DS_ListTable().Get(handle));
    return handle;
}

json_object* JSON_Parse(const char* text, int depth)
{
    // The depth is checked on the text before json-c sees it.
    if (text == nullptr || NestingDepth(text) > depth)
    {
        return nullptr;
    }
    // Has to live until the parse call is done, which reads straight from its buffer. Empty means
    // that the original text needs no change.
    const std::string widened = WidenHugeIntegers(text);
    // json-c counts the value inside the innermost array or object as a level of its own.
    json_tokener* tokener = json_tokener_new_ex(depth + 1);
    if (tokener == nullptr)
    {
        return nullptr;
    }
    json_object* object =
        json_tokener_parse_ex(tokener, widened.empty() ? text : widened.c_str(), -1);
    // A text that is just "null" parses without error and also gives a null pointer, so callers
    // cannot tell it from a failure.
    if (json_tokener_get_error(tokener) != json_tokener_success)
    {
        json_object_put(object);
        object = nullptr;
    }
    json_tokener_free(tokener);
    return object;
}

// ---- Maps as text ------------------------------------------------------------------------------

std::optional<std::string> File_MapToJSON(int32_t map)
{
    // Keeps the map alive from the lookup until its text is finished.
    DsMutexGuard lock;
    const CDS_Map* m = DS_MapTable().Get(map);
    if (m == nullptr)
    {
        return std::nullopt;
    }
    json_object* object = JSON_FromDsMap(m);
    std::string text = JSON_ToText(object);
    json_object_put(object);
    return text;
}

// The -1 after filling an existing map is the same as for a parse error, so the result only tells
// something when a new map was asked for.
int32_t File_JSONToMap(const char* text, int32_t map)
{
    json_object* object = JSON_Parse(text);
    if (object == nullptr)
    {
        return -1;
    }
    int32_t result = -1;
    if (map < 0)
    {
        result = JSON_ToNewDsMap(object);
    }
    else
    {
        DsMutexGuard lock;
        JSON_FillDsMap(object, DS_MapTable().Get(map));
    }
    json_object_put(object);
    return result;
}

// The result is a map in every successful case, so a text that is no object becomes the member
// "default" of one. "[1,2]" is wrapped as { "default" : [1,2] }, and 42 as { "default" : "42" }, a
// string rather than a number.
int32_t JSON_DecodeText(const char* text)
{
    if (text == nullptr || text[0] == '\0')
    {
        return -1;
    }
    std::string current = text;
    // A byte order mark would otherwise count as the first character and hide the opening brace or
    // bracket.
    if (current.size() >= 3 && current.compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        current.erase(0, 3);
    }
    const char* const space = " \t\r\n\f\v";
    const size_t first = current.find_first_not_of(space);
    const size_t last = current.find_last_not_of(space);
    // A text of nothing but white space has no first character; the zero matches no bracket, so it
    // is wrapped as a string.
    const char open = first == std::string::npos ? '\0' : current[first];
    const char close = last == std::string::npos ? '\0' : current[last];
    // The object a text is wrapped in is no level of the text's own.
    int depth = kJsonReadDepth;
    if (!(open == '{' && close == '}'))
    {
        current = (open == '[' && close == ']') ? "{ \"default\" : " + current + " }"
                                                : "{ \"default\" : \"" + current + "\" }";
        ++depth;
    }
    json_object* object = JSON_Parse(current.c_str(), depth);
    if (object == nullptr)
    {
        // A text can have the outer braces and still be no JSON: {abc} fails the first parse and
        // is read here as { "default" : "{abc}" }.
        current = "{ \"default\" : \"" + current + "\" }";
        object = JSON_Parse(current.c_str(), depth + 1);
    }
    if (object == nullptr)
    {
        return -1;
    }
    int32_t handle = -1;
    if (json_object_is_type(object, json_type_object))
    {
        handle = JSON_ToNewDsMap(object);
    }
    json_object_put(object);
    return handle;
}

// Opens no VisitScope of its own; JSON_FromValue does so before calling. Called directly on a
// struct whose member a is the struct itself, it still ends, one level later: {"a":{"a":null}}.
json_object* Struct_ToJsonObject(VKObjectBase* structure)
{
    json_object* object = json_object_new_object();
    // A missing struct or one without members gives an empty object, not null.
    if (structure == nullptr || structure->propertyMap == nullptr)
    {
        return object;
    }
    for (const auto& entry : *structure->propertyMap)
    {
        const RValue* value = entry.value;
        const uint32_t kind = GetValueKind(value);
        // Unset members and methods are left out, while a member holding undefined stays and is
        // written as null.
        if (kind == kKindUnset ||
            (kind == kKindObject && value->obj != nullptr && value->obj->IsMethod()))
        {
            continue;
        }
        json_object_object_add(object, GetVariableName(entry.key), JSON_FromValue(value));
    }
    return object;
}

}  // namespace runner
