/*
 * Turns JSON text into effect descriptions and keeps them in a process-wide table keyed by name. A
 * lookup tries the table first, then a global string variable, then a guess from the name, and
 * stores whatever it made, so the next lookup of that name ends at the table. The chunk loader
 * feeds the same parser and table, but adds nothing until the whole chunk has been read. The table
 * owns the descriptions, and callers get borrowed pointers that end when an entry is replaced or
 * the table is cleared.
 */
#include "Files/Shader/EffectDescription.h"

#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Support/Support_Json.h"
#include "Platform/ByteReader.h"
#include "Platform/Console.h"

#include <json-c/json.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace runner
{

namespace
{

// The descriptions keep stable addresses: effect instances point at theirs.
std::unordered_map<std::string, std::unique_ptr<EffectDescription>>& Descriptions()
{
    // A rehash moves the unique_ptr and not the description it owns, so adding other names leaves
    // earlier pointers valid.
    static std::unordered_map<std::string, std::unique_ptr<EffectDescription>> map;
    return map;
}

// Holds the one reference to the root of a parsed tree. Values fetched from inside the tree are
// borrowed and go away with it, so they must not be put on their own. Copying the struct would
// release the root twice.
struct JsonOwner
{
    json_object* object = nullptr;
    ~JsonOwner() { json_object_put(object); }
};

// Null stands for both an absent key and a JSON null, because json-c represents null as a null
// pointer. Callers therefore treat "min": null as if the key were missing.
json_object* Member(json_object* object, const char* key)
{
    json_object* value = nullptr;
    return json_object_object_get_ex(object, key, &value) ? value : nullptr;
}

// Numbers and booleans are not converted: "name": 5 gives an empty string, the same as no name.
std::string StringMember(json_object* object, const char* key)
{
    json_object* value = Member(object, key);
    return value != nullptr && json_object_is_type(value, json_type_string)
               ? std::string(json_object_get_string(value))
               : std::string();
}

// A number member as a JSON number reads (a real), truncated to an integer; 0 when absent.
int32_t IntMember(json_object* object, const char* key)
{
    json_object* value = Member(object, key);
    if (value == nullptr)
    {
        return 0;
    }
    const double real = json_object_get_double(value);
    // The range test comes before the cast because converting an out-of-range double or a NaN to
    // an integer is undefined. 2.9 gives 2, -2.9 gives -2 and 3000000000 gives 0.
    return real >= -2147483648.0 && real <= 2147483647.0 ? static_cast<int32_t>(real) : 0;
}

int32_t ParameterType(const std::string& type)
{
    // The match is exact, so "Float" is unknown. A parameter of unknown type is still kept, with
    // its numbers left at zero.
    if (type == "float")
    {
        return kEffectParamTypeFloat;
    }
    if (type == "int")
    {
        return kEffectParamTypeInt;
    }
    if (type == "bool")
    {
        return kEffectParamTypeBool;
    }
    if (type == "sampler")
    {
        return kEffectParamTypeSampler;
    }
    return kEffectParamTypeUnknown;
}

// One JSON value as the parameter type holds it; numbersOnly leaves bools and samplers zero.
void StoreValue(EffectValues* values, size_t at, json_object* value, int32_t type, bool numbersOnly)
{
    const double real = json_object_get_double(value);
    switch (type)
    {
        case kEffectParamTypeFloat:
            // Going through float rounds the number to what a 32-bit float can hold, so 0.1 is
            // stored as about 0.1000000015.
            values->numbers[at] = static_cast<float>(real);
            break;
        case kEffectParamTypeInt:
            values->numbers[at] =
                real >= -2147483648.0 && real <= 2147483647.0 ? static_cast<int32_t>(real) : 0;
            break;
        case kEffectParamTypeBool:
            if (!numbersOnly)
            {
                // json-c calls a non-empty string true, so the text "false" stores 1 here.
                values->numbers[at] = json_object_get_boolean(value) ? 1 : 0;
            }
            break;
        case kEffectParamTypeSampler:
            if (!numbersOnly && json_object_is_type(value, json_type_string))
            {
                // The texts are sized for samplers only, so this index is in range just for this
                // type. A value that is not a string leaves its text empty.
                values->texts[at] = json_object_get_string(value);
            }
            break;
        default:
            break;
    }
}

// A value block read from arrayKey (else singleKey) as an array of up to n values, or, for a
// single value parameter, from singleKey (else arrayKey) as one value.
EffectValues ReadValues(json_object* object, const char* arrayKey, const char* singleKey,
                        const EffectParameter& p, bool numbersOnly)
{
    EffectValues out;
    // With elements 4 and arraySize 3 there are 12 values; with arraySize 0 there are 4. Missing
    // "elements" reads as 0, which gives a present block with no values when the JSON holds an
    // array.
    const auto n = static_cast<size_t>(std::max(0, p.ValueCount()));
    json_object* array = Member(object, arrayKey);
    // A member of the wrong type is passed over like a missing one, so a scalar under arrayKey
    // does not hide an array under singleKey.
    if (array == nullptr || !json_object_is_type(array, json_type_array))
    {
        array = singleKey != nullptr ? Member(object, singleKey) : nullptr;
    }
    if (array != nullptr && json_object_is_type(array, json_type_array))
    {
        out.present = true;
        out.numbers.assign(n, 0.0);
        out.texts.assign(p.type == kEffectParamTypeSampler ? n : 0, std::string());
        // The shorter of the two lengths wins. For n = 4, [1, 2] gives 1, 2, 0, 0; for n = 2, [1,
        // 2, 3] drops the 3.
        const size_t length = std::min(n, json_object_array_length(array));
        for (size_t i = 0; i < length; ++i)
        {
            StoreValue(&out, i, json_object_array_get_idx(array, i), p.type, numbersOnly);
        }
        return out;
    }
    // A bare value is accepted just for one element that is no array. An arraySize of 1 also holds
    // one value but still needs a JSON array; without it the block stays not present.
    if (p.elements != 1 || p.arraySize != 0)
    {
        return out;
    }
    json_object* single = singleKey != nullptr ? Member(object, singleKey) : nullptr;
    if (single == nullptr)
    {
        // Minimum and maximum pass no singleKey, so a plain "min": 0 is picked up here.
        single = Member(object, arrayKey);
    }
    if (single == nullptr)
    {
        return out;
    }
    out.present = true;
    out.numbers.assign(1, 0.0);
    out.texts.assign(p.type == kEffectParamTypeSampler ? 1 : 0, std::string());
    StoreValue(&out, 0, single, p.type, numbersOnly);
    return out;
}

// Splits at each bar and compares whole words without trimming. "repeat|filter" gives "repeat"
// from 0 to 6, then starts again at 7 and finds "filter" with no bar after it, which ends the
// loop. Unknown and empty words are ignored.
void ReadOptions(EffectParameter* p, const std::string& options)
{
    size_t start = 0;
    while (start <= options.size())
    {
        const size_t bar = options.find('|', start);
        const std::string word =
            options.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (word == "repeat")
        {
            p->repeat = true;
        }
        else if (word == "filter")
        {
            p->filter = true;
        }
        if (bar == std::string::npos)
        {
            break;
        }
        start = bar + 1;
    }
}

// The description made from the name alone.
EffectDescription FromName(const std::string& name)
{
    EffectDescription d;
    d.name = name;
    d.displayName = name;
    // "effect_rain" is an effect whose script has the same name, while "tint" becomes a filter
    // with the shader "tint_shader". The prefix test is case-sensitive, and the result has no
    // parameters.
    const bool effect = name.starts_with("effect_") || name.starts_with("_effect_");
    d.kind = effect ? kEffectKindEffect : kEffectKindFilter;
    d.shaderName = effect ? name : name + "_shader";
    return d;
}

}  // namespace

bool EffectDescription_ParseJSON(EffectDescription* description, const char* text)
{
    *description = EffectDescription{};
    JsonOwner root{JSON_Parse(text)};
    if (root.object == nullptr)
    {
        return false;
    }
    // Valid JSON of another type, such as [1], counts as success. The caller then stores an empty
    // description of unknown kind instead of reporting an error.
    if (!json_object_is_type(root.object, json_type_object))
    {
        return true;
    }
    EffectDescription& d = *description;
    d.name = StringMember(root.object, "name");
    d.displayName = StringMember(root.object, "displayname");
    const std::string kind = StringMember(root.object, "type");
    d.kind = kind == "filter"   ? kEffectKindFilter
             : kind == "effect" ? kEffectKindEffect
                                : kEffectKindUnknown;
    // An unknown kind gets the "_shader" ending too, not just a filter.
    d.shaderName = d.kind == kEffectKindEffect ? d.name : d.name + "_shader";
    json_object* parameters = Member(root.object, "parameters");
    if (parameters == nullptr || !json_object_is_type(parameters, json_type_array))
    {
        return true;
    }
    const size_t count = json_object_array_length(parameters);
    for (size_t i = 0; i < count; ++i)
    {
        json_object* element = json_object_array_get_idx(parameters, i);
        if (element == nullptr || !json_object_is_type(element, json_type_object))
        {
            GetErrorConsole().Output("Malformed parameter in filter/effect %s\n", d.name.c_str());
            // Skipping leaves no gap, so later parameters move down: if element 0 is malformed,
            // element 1 becomes parameters[0].
            continue;
        }
        EffectParameter p;
        p.name = StringMember(element, "name");
        p.displayName = StringMember(element, "displayname");
        p.type = ParameterType(StringMember(element, "type"));
        p.elements = IntMember(element, "elements");
        p.arraySize = IntMember(element, "arraysize");
        // Negative counts become 0 before the count is used as a size. An arraySize of -1 thus
        // means "not an array", and elements of -3 means no values.
        if (p.elements < 0 || p.arraySize < 0)
        {
            p.elements = std::max(0, p.elements);
            p.arraySize = std::max(0, p.arraySize);
        }
        // Type, elements and arraySize must be set by now, since ReadValues takes the block's size
        // and number format from them.
        p.defaults = ReadValues(element, "defaults", "default", p, false);
        // Limits make sense for numbers only. For a bool or sampler the block can be present, but
        // its values stay zero or empty.
        p.minimum = ReadValues(element, "min", nullptr, p, true);
        p.maximum = ReadValues(element, "max", nullptr, p, true);
        if (p.type == kEffectParamTypeSampler)
        {
            ReadOptions(&p, StringMember(element, "options"));
        }
        d.parameters.push_back(std::move(p));
    }
    return true;
}

// Uses find and not operator[], so asking for an unknown name adds no empty slot.
EffectDescription* EffectsManager_LookupDescription(const std::string& name)
{
    auto it = Descriptions().find(name);
    return it != Descriptions().end() ? it->second.get() : nullptr;
}

EffectDescription* EffectsManager_AddDescription(const std::string& name,
                                                 EffectDescription description)
{
    auto& slot = Descriptions()[name];
    // Assigning to the slot destroys a description already stored there, so pointers to the old
    // one must not be used afterwards.
    slot = std::make_unique<EffectDescription>(std::move(description));
    return slot.get();
}

// The result is stored even when it was guessed from the name. A "<name>_info" global that is set
// later is thus not read until the table is cleared.
EffectDescription* EffectsManager_FindDescription(const std::string& name)
{
    if (EffectDescription* found = EffectsManager_LookupDescription(name))
    {
        return found;
    }
    const int32_t id = LookupVariableId((name + "_info").c_str());
    RValue info{};
    // Every path below frees this value, including the one where a negative id skips the variable
    // read, so it needs a defined state first.
    SetUndefined(&info);
    if (id >= 0 && GetGlobalVariable(id, kNoArrayIndex, &info, false) &&
        GetValueKind(&info) == kKindString)
    {
        // The text is copied before FreeValue, because the pointer belongs to the value.
        const std::string text = GetValueString(&info) != nullptr ? GetValueString(&info) : "";
        FreeValue(&info);
        GetErrorConsole().Output("Info string found for filter/effect \"%s\":\n%s\n", name.c_str(),
                                 text.c_str());
        EffectDescription parsed;
        if (!EffectDescription_ParseJSON(&parsed, text.c_str()))
        {
            // If the report returns, the empty description is stored below, and later lookups of
            // the name find it without parsing again.
            ReportRuntimeError("JSON parse error");
        }
        return EffectsManager_AddDescription(name, std::move(parsed));
    }
    FreeValue(&info);
    return EffectsManager_AddDescription(name, FromName(name));
}

Result<void> EffectsManager_LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                      size_t chunkLength)
{
    const ByteReader whole(file);
    const auto data = whole.slice(chunkOffset, chunkLength);
    if (!data)
    {
        return Error{"FEDS: chunk lies outside the file", chunkOffset};
    }
    ByteReader chunk(*data);
    const auto unread = chunk.u32();
    const auto count = chunk.u32();
    // The loop below reads count offsets without testing each one and relies on this check: a
    // count of 3 needs 12 more bytes.
    if (!unread || !count || !chunk.fits(*count, 4))
    {
        return Error{"FEDS: bad entry count", chunkOffset};
    }
    std::vector<std::pair<std::string, EffectDescription>> read;
    for (uint32_t i = 0; i < *count; ++i)
    {
        const std::string label = "FEDS: entry " + std::to_string(i);
        const uint32_t entryOffset = *chunk.u32();
        // Offsets count from the start of the file, so entries are sliced from the whole file and
        // may lie outside the chunk. The 8 bytes cover the two u32 reads that follow.
        const auto entry = whole.slice(entryOffset, 8);
        if (entryOffset == 0 || !entry)
        {
            return Error{label + " lies outside the file", entryOffset};
        }
        ByteReader e(*entry);
        const uint32_t nameOffset = *e.u32();
        const uint32_t textOffset = *e.u32();
        const auto name = whole.cstringAt(nameOffset);
        const auto text = whole.cstringAt(textOffset);
        if (nameOffset == 0 || !name || textOffset == 0 || !text)
        {
            return Error{label + " has a bad text offset", entryOffset};
        }
        EffectDescription d;
        if (!EffectDescription_ParseJSON(&d, std::string(*text).c_str()))
        {
            return Error{label + " (\"" + std::string(*name) + "\") is no JSON text", textOffset};
        }
        // The table key is the entry's own name, not the "name" inside the JSON, and the two may
        // differ.
        read.emplace_back(std::string(*name), std::move(d));
    }
    // Entries are added only after all have parsed, so a refused chunk leaves the table as it was.
    // For a repeated name the last entry stays.
    for (auto& [name, d] : read)
    {
        EffectsManager_AddDescription(name, std::move(d));
    }
    return {};
}

void EffectsManager_ClearDescriptions()
{
    // Destroys every description, so effect instances must have let go of their pointers first.
    Descriptions().clear();
}

}  // namespace runner
