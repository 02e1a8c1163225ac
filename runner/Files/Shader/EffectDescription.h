// Effect descriptions: what each kind of layer effect is and which typed parameters it takes.
//
// A layer effect is a filter (a game shader run over what a layer drew) or a scripted effect (a
// struct made by a constructor script). Each kind is described by an EffectDescription, read
// from the FEDS chunk of the game data, from a global string variable "<name>_info", or made from
// the name alone ("effect_..." and "_effect_..." are scripted effects, anything else a filter).
//
// FEDS chunk (u32 values; offsets from the start of the data file): a word that is not read, the
// entry count N, N offsets of entries {name offset, description text offset}. The description
// is JSON text:
//   {"name", "displayname", "type": "filter" | "effect",
//    "parameters": [{"name", "displayname", "type": "float" | "int" | "bool" | "sampler",
//                    "elements", "arraysize", "defaults" or "default", "min", "max",
//                    "options": "repeat|filter"}]}
// Keys are case-sensitive. Main thread only.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner
{

enum EffectKind : int32_t
{
    kEffectKindUnknown = 0,
    kEffectKindFilter = 1,
    kEffectKindEffect = 2,
};

enum EffectParameterType : int32_t
{
    kEffectParamTypeUnknown = 0,
    kEffectParamTypeFloat = 1,
    kEffectParamTypeInt = 2,
    kEffectParamTypeBool = 3,
    kEffectParamTypeSampler = 4,
};

// A block of n values of one parameter type: numbers as their type holds them (a float as a
// 32-bit float, an int as a 32-bit integer, a bool as 0 or 1), texts for samplers (sprite names).
struct EffectValues
{
    bool present = false;
    std::vector<double> numbers;
    std::vector<std::string> texts;
};

struct EffectParameter
{
    std::string name;
    std::string displayName;
    int32_t type = kEffectParamTypeUnknown;
    int32_t elements = 0;
    int32_t arraySize = 0;  // 0: not an array
    EffectValues defaults;
    EffectValues minimum;
    EffectValues maximum;
    bool repeat = false;  // sampler options
    bool filter = false;

    // Values per parameter: elements x (array size, or 1 when it is 0).
    int32_t ValueCount() const { return elements * (arraySize != 0 ? arraySize : 1); }
};

struct EffectDescription
{
    std::string name;
    std::string displayName;
    std::string shaderName;  // a filter's shader, or an effect's constructor script
    int32_t kind = kEffectKindUnknown;
    std::vector<EffectParameter> parameters;
};

// Fills a fresh description from its JSON text. False when the text is no JSON (the description
// stays empty); a top level that is not an object also leaves it empty. A parameter that is not
// an object logs "Malformed parameter in filter/effect %s\n" and is skipped.
bool EffectDescription_ParseJSON(EffectDescription* description, const char* text);

// The description table of the effects manager.
// The description under the name (exact text), or null.
EffectDescription* EffectsManager_LookupDescription(const std::string& name);
// Adds the description under the name, replacing one of the same name.
EffectDescription* EffectsManager_AddDescription(const std::string& name,
                                                 EffectDescription description);
// The description of a name, made when missing: from the global variable "<name>_info" when it
// holds text (logged as "Info string found for filter/effect \"%s\":\n%s\n"; text that is no
// JSON raises "JSON parse error"), else from the name alone. Never null.
EffectDescription* EffectsManager_FindDescription(const std::string& name);
// FEDS: adds every entry's description in order. A damaged chunk is refused; a description text
// that is no JSON is refused as well.
Result<void> EffectsManager_LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                      size_t chunkLength);
// Forgets every description (a new data file).
void EffectsManager_ClearDescriptions();

}  // namespace runner
