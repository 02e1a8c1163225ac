// Layer-effect descriptions: the FEDS chunk written by wadgen round trips through the reader,
// parameters take their typed defaults, minimums, maximums and sampler options, malformed parts
// are skipped or refused, and names without a description get one from a global "_info" text or
// from the naming rules.
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Shader/EffectDescription.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkFeds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effect_description_test
{

using namespace runner;

namespace
{

// The parameter list holds one edge case per entry. g_Colour gives five defaults for four
// elements, g_Steps gives two for an array of three, g_On has a boolean minimum, the bare 17 is no
// object, and g_Odd names a type the reader does not know. The tests find parameters by position,
// so inserting or moving an entry shifts their indices.
constexpr const char* kTint = R"({
  "name": "_filter_tint", "displayname": "Tint", "type": "filter",
  "parameters": [
    {"name": "g_Colour", "displayname": "Colour", "type": "float", "elements": 4,
     "defaults": [1, 0, 0.1, 1, 7], "min": [0, 0, 0, 0], "max": [1, 1, 1, 1]},
    {"name": "g_Strength", "type": "float", "elements": 1, "default": 0.5, "min": 0, "max": 2},
    {"name": "g_Steps", "type": "int", "elements": 1, "arraysize": 3, "defaults": [2.9, -4]},
    {"name": "g_On", "type": "bool", "elements": 1, "default": true, "min": true},
    {"name": "g_Noise", "type": "sampler", "elements": 1, "default": "spr_noise",
     "options": "repeat|mipmap|filter"},
    17,
    {"name": "g_Odd", "type": "double", "elements": 1, "default": 3}
  ]
})";

// The description table is global and EffectsManager_FindDescription adds to it, so it is emptied
// on both sides of each test. Otherwise a name made up in one test would be found as an existing
// entry in the next.
class EffectDescriptions : public testing::Test
{
protected:
    void SetUp() override { EffectsManager_ClearDescriptions(); }
    void TearDown() override { EffectsManager_ClearDescriptions(); }

    // Builds a whole data file in memory and locates the FEDS chunk in it. The loader takes the
    // complete file plus the chunk's offset and length, so a test can overwrite single words of
    // the file before loading.
    static test::BuiltChunk Feds(const std::vector<wadgen::EffectDescriptionData>& effects)
    {
        wadgen::DataFile f;
        wadgen::addEffectChunk(f, effects);
        f.addStringChunk();
        return test::BuildAndFind(f, "FEDS");
    }
};

}  // namespace

TEST_F(EffectDescriptions, TheChunkRoundTripsWithTypedParameters)
{
    // One effect for each outcome of the "type" text: filter, effect, and "shader", which is
    // neither and ends as the unknown kind without failing the load.
    test::BuiltChunk chunk =
        Feds({{"_filter_tint", kTint},
              {"_effect_rain", R"({"name": "_effect_rain", "type": "effect"})"},
              {"odd", R"({"name": "odd", "type": "shader"})"}});
    testing::internal::CaptureStdout();
    ASSERT_TRUE(EffectsManager_LoadChunk(chunk.file, chunk.dataOffset, chunk.length));
    // Comparing the whole output proves that the bare 17 is the only entry reported. The surplus
    // default, the boolean minimum and the unknown type "double" are accepted without a message.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Malformed parameter in filter/effect _filter_tint\n");

    const EffectDescription* tint = EffectsManager_LookupDescription("_filter_tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->displayName, "Tint");
    EXPECT_EQ(tint->kind, kEffectKindFilter);
    // The JSON gives no shader name; it is derived from the kind. A filter gets its own name plus
    // "_shader", while an effect such as _effect_rain uses its name unchanged.
    EXPECT_EQ(tint->shaderName, "_filter_tint_shader");
    ASSERT_EQ(tint->parameters.size(), 6u);  // the bare number is skipped

    const EffectParameter& colour = tint->parameters[0];
    EXPECT_EQ(colour.type, kEffectParamTypeFloat);
    // Four elements and no "arraysize" make four values. For g_Steps one element times an array
    // size of 3 makes three.
    EXPECT_EQ(colour.ValueCount(), 4);
    // Four values of the five given, each a 32-bit float.
    EXPECT_EQ(colour.defaults.numbers, (std::vector<double>{1, 0, double(0.1f), 1}));
    EXPECT_EQ(colour.maximum.numbers, (std::vector<double>{1, 1, 1, 1}));
    const EffectParameter& strength = tint->parameters[1];
    EXPECT_EQ(strength.defaults.numbers, (std::vector<double>{0.5}));
    EXPECT_EQ(strength.minimum.numbers, (std::vector<double>{0}));
    EXPECT_EQ(strength.maximum.numbers, (std::vector<double>{2}));
    // An int array of 3: two values given, integers, the third zero; no min or max.
    const EffectParameter& steps = tint->parameters[2];
    EXPECT_EQ(steps.type, kEffectParamTypeInt);
    // 2.9 is cut to 2 rather than rounded to 3, -4 is kept, and the missing third value is filled
    // with 0.
    EXPECT_EQ(steps.defaults.numbers, (std::vector<double>{2, -4, 0}));
    EXPECT_FALSE(steps.minimum.present);
    // A bool's default is 0 or 1; its min is not converted.
    const EffectParameter& on = tint->parameters[3];
    EXPECT_EQ(on.defaults.numbers, (std::vector<double>{1}));
    // The text gives "min": true, yet the stored number is 0, while the default true on the same
    // parameter became 1.
    EXPECT_EQ(on.minimum.numbers, (std::vector<double>{0}));
    const EffectParameter& noise = tint->parameters[4];
    EXPECT_EQ(noise.type, kEffectParamTypeSampler);
    // A sampler's default is the name of a sprite, so it is kept in texts and not in numbers. The
    // options string is split at the bars into separate flags.
    EXPECT_EQ(noise.defaults.texts, (std::vector<std::string>{"spr_noise"}));
    EXPECT_TRUE(noise.repeat);
    EXPECT_TRUE(noise.filter);
    // Index 5 is the seventh entry of the JSON list, because the skipped 17 takes up no slot. A
    // parameter of unknown type is still kept.
    EXPECT_EQ(tint->parameters[5].type, kEffectParamTypeUnknown);

    const EffectDescription* rain = EffectsManager_LookupDescription("_effect_rain");
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->kind, kEffectKindEffect);
    EXPECT_EQ(rain->shaderName, "_effect_rain");
    EXPECT_EQ(EffectsManager_LookupDescription("odd")->kind, kEffectKindUnknown);
}

TEST_F(EffectDescriptions, DamagedChunksAndTextsThatAreNoJsonAreRefused)
{
    struct Case
    {
        const char* what;
        // Word 1 is the number of entries and word 2 the offset of the first one. The byte to
        // patch is dataOffset + 4 * word, so word 2 lies 8 bytes into the data.
        size_t word;  // u32 position in the chunk data
        uint32_t value;
    };
    const Case cases[] = {
        {"count past the chunk", 1, 1000},
        {"entry past the file", 2, 0xFFFFFF},
        {"entry offset 0", 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Built anew for each case, since putU32 damages the chunk and a leftover change would
        // hide which word caused the refusal.
        test::BuiltChunk chunk = Feds({{"_filter_a", R"({"name": "_filter_a"})"}});
        chunk.putU32(chunk.dataOffset + 4 * c.word, c.value);
        EXPECT_FALSE(EffectsManager_LoadChunk(chunk.file, chunk.dataOffset, chunk.length));
    }
    // Loading is all or nothing. The second text breaks off after its colon, and the valid
    // _filter_a before it must not stay in the table either.
    test::BuiltChunk chunk =
        Feds({{"_filter_a", R"({"name": "_filter_a"})"}, {"_filter_b", R"({"name": )"}});
    EXPECT_FALSE(EffectsManager_LoadChunk(chunk.file, chunk.dataOffset, chunk.length));
    EXPECT_EQ(EffectsManager_LookupDescription("_filter_a"), nullptr);

    // Top levels that are no objects give empty descriptions.
    EffectDescription d;
    // The return value tells whether the text is JSON, not whether it described anything: an array
    // parses and gives true, an unclosed brace gives false.
    EXPECT_TRUE(EffectDescription_ParseJSON(&d, "[1, 2]"));
    EXPECT_EQ(d.kind, kEffectKindUnknown);
    EXPECT_TRUE(d.parameters.empty());
    EXPECT_FALSE(EffectDescription_ParseJSON(&d, "{"));
}

TEST_F(EffectDescriptions, NamesWithoutADescriptionFollowTheNamingRules)
{
    struct Case
    {
        const char* name;
        int32_t kind;
        const char* shader;
    };
    // A name starting with "effect_" or "_effect_" is an effect. Any other name counts as a
    // filter, even one without a prefix such as "wobble", so this path does not yield the unknown
    // kind.
    const Case cases[] = {
        {"effect_glow", kEffectKindEffect, "effect_glow"},
        {"_effect_glow", kEffectKindEffect, "_effect_glow"},
        {"_filter_blur", kEffectKindFilter, "_filter_blur_shader"},
        {"wobble", kEffectKindFilter, "wobble_shader"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EffectDescription* d = EffectsManager_FindDescription(c.name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->name, c.name);
        EXPECT_EQ(d->displayName, c.name);
        EXPECT_EQ(d->kind, c.kind);
        EXPECT_EQ(d->shaderName, c.shader);
        EXPECT_TRUE(d->parameters.empty());
        // The description stays in the table.
        EXPECT_EQ(EffectsManager_LookupDescription(c.name), d);
        // Pointers are compared, not contents: a second call must return the entry made by the
        // first instead of building another.
        EXPECT_EQ(EffectsManager_FindDescription(c.name), d);
    }
}

TEST_F(EffectDescriptions, AGlobalInfoTextDescribesAnEffect)
{
    // The registry has to exist before FindOrAddVariableId can hand out ids for the two globals,
    // and it is freed last.
    InitVariableRegistry(0, 8, 0);
    VKObjectBase* savedGlobal = g_globalObject;
    g_globalObject = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    // The new struct is registered as a root so that a garbage collection during the test cannot
    // free it while it serves as the global object.
    AddGCRoot(g_globalObject);
    const std::string info =
        R"({"name": "wave", "type": "effect", "parameters": [{"name": "speed", "type": "float", "elements": 1, "default": 2}]})";
    RValue text{};
    SetStringValue(&text, info.c_str());
    // The lookup appends "_info" to the effect's name, so "wave" is described by the global
    // wave_info. The stored text must outlive the FreeValue that follows, because it is read only
    // later.
    SetGlobalVariable(FindOrAddVariableId("wave_info"), kNoArrayIndex, &text);
    FreeValue(&text);
    SetStringValue(&text, "{ not json");
    SetGlobalVariable(FindOrAddVariableId("broken_info"), kNoArrayIndex, &text);
    FreeValue(&text);

    testing::internal::CaptureStdout();
    const EffectDescription* wave = EffectsManager_FindDescription("wave");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Info string found for filter/effect \"wave\":\n" + info + "\n");
    // By the naming rules "wave" would be a filter using "wave_shader". Getting an effect with
    // shader "wave" shows that the info text takes precedence.
    EXPECT_EQ(wave->kind, kEffectKindEffect);
    EXPECT_EQ(wave->shaderName, "wave");
    ASSERT_EQ(wave->parameters.size(), 1u);
    EXPECT_EQ(wave->parameters[0].defaults.numbers, (std::vector<double>{2}));

    // A text that is no JSON raises the error and leaves an empty description.
    testing::internal::CaptureStdout();
    {
        SuppressedErrorScope quiet;
        const EffectDescription* broken = EffectsManager_FindDescription("broken");
        // Checked while the scope is still open, as the scope governs the error state.
        EXPECT_TRUE(g_errorPending);
        // The kind is unknown and not filter, so a broken info text does not fall back to the
        // naming rules. The returned pointer is still usable.
        EXPECT_EQ(broken->kind, kEffectKindUnknown);
    }
    // The output is dropped, but the capture must be ended, since GoogleTest allows only one
    // stdout capture at a time.
    testing::internal::GetCapturedStdout();

    // Must come before the old pointer is restored; afterwards g_globalObject would no longer name
    // the struct that was registered.
    RemoveGCRoot(g_globalObject);
    g_globalObject = savedGlobal;
    FreeVariableRegistry();
}

}  // namespace effect_description_test
