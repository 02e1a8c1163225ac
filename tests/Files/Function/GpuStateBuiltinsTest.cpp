// The gpu_* built-ins through the built-in table: setters and getters over the render-state
// cache, their argument checks and texts, the state stack, and the whole state through a ds_map.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>
#include <string>
#include <vector>

namespace gpu_state_builtins_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Builds an array value for the calls that take their parameters as one array. The array is grown
// to its full length first, because the loop writes through pointers to elements that must already
// exist.
RValue Reals(const std::vector<double>& values)
{
    RValue v = Array(CreateArrayObject());
    v.arr->Grow(static_cast<int64_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
    {
        *v.arr->ElementAt(static_cast<int>(i)) = Real(values[i]);
    }
    return v;
}

// Wraps plain numbers as separate arguments, in contrast to Reals, which packs them into a single
// array argument.
std::vector<RValue> RealArgs(const std::vector<double>& numbers)
{
    std::vector<RValue> args;
    for (double n : numbers)
    {
        args.push_back(Real(n));
    }
    return args;
}

// The cache keeps its states as 32-bit integers, and fractional ones such as the fog end as the
// bit pattern of a float. Bits(1.0f) is 0x3F800000, not 1, so expected values must be converted
// the same way.
int32_t Bits(float f)
{
    return std::bit_cast<int32_t>(f);
}

// A copy of all render and sampler states at one moment. The defaulted comparison covers both
// arrays, so one check shows that nothing at all differs, including states a test did not think
// of.
struct Snapshot
{
    std::array<int32_t, kRenderStateCount> render{};
    std::array<int32_t, kSamplerStateCount> sampler{};
    bool operator==(const Snapshot&) const = default;
};

// Reads the states through the cache's own getters and not through the built-ins, so a mistake in
// a built-in getter cannot hide a wrong state.
Snapshot Desired()
{
    Snapshot s;
    const RenderStateCache& cache = GetRenderStateCache();
    for (int id = 0; id < kRenderStateCount; ++id)
    {
        s.render[static_cast<size_t>(id)] = cache.GetRenderState(id);
    }
    for (int b = 0; b < kSamplerStateCount; ++b)
    {
        // The flat index holds ten states per stage: index 37 is state 7 of stage 3. Tests that
        // patch a snapshot by hand have to use the same layout.
        s.sampler[static_cast<size_t>(b)] = cache.GetSamplerState(b / 10, b % 10);
    }
    return s;
}

// Runs the built-ins by name against the one global render-state cache. Since that cache and the
// built-in table are shared by the whole process, both are put back before and after each test,
// and tests can assume default states at their start.
class GpuStateBuiltins : public testing::Test
{
protected:
    void SetUp() override
    {
        // Emptying the table first leaves just the functions that Init3DFunctions registers,
        // whatever an earlier test had put there.
        FreeBuiltinFunctions();
        Init3DFunctions();
        // Error flags are global too; a pending or suppressed error from another test could change
        // how the first failing call here is reported.
        g_errorSuppressed = false;
        g_errorPending = false;
        ResetCache();
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        ResetCache();
        // Releases the maps made by the state tests, whose handles would otherwise stay in use for
        // later tests.
        DS_FreeAll();
    }
    static void ResetCache()
    {
        RenderStateCache& cache = GetRenderStateCache();
        // Popping brings back saved states, so the stack is emptied first and Reset comes last; in
        // the other order a pop could overwrite the defaults again.
        while (cache.StackDepth() > 0)
        {
            cache.PopState();
        }
        cache.Reset();
    }

    // Leaves the message of the call in error, where an empty text means that nothing was raised.
    // Check it before the next call, which reports into the same string.
    RValue Call(const char* name, std::vector<RValue> args)
    {
        return CallBuiltin(name, args, &error);
    }
    // The number result of a call that must raise nothing.
    double Number(const char* name, std::vector<double> numbers = {})
    {
        RValue r = Call(name, RealArgs(numbers));
        EXPECT_EQ(error, "") << name;
        // The number -12345 stands for a result of another kind; no case expects it, so a wrong
        // kind fails the comparison.
        return GetValueKind(&r) == kKindReal ? r.real : -12345;
    }
    // For getters that answer with several numbers in one array; like Number, it fails the test
    // when the call raises a message.
    std::vector<double> ArrayResult(const char* name)
    {
        RValue r = Call(name, {});
        EXPECT_EQ(error, "") << name;
        return ArrayOf(r);
    }

    std::string error;
};

TEST_F(GpuStateBuiltins, DefaultsReadBackThroughTheGetters)
{
    // The single argument of the _ext getters is a texture stage. Stages 8 and -1 lie outside the
    // valid 0 to 7 and raise no message; the answer is then 0 from the texfilter getter and -1
    // from the mip getters.
    const struct
    {
        const char* getter;
        std::vector<double> args;
        double value;
    } cases[] = {
        {"gpu_get_blendenable", {}, 1},
        {"gpu_get_ztestenable", {}, 0},
        {"gpu_get_zfunc", {}, 4},
        {"gpu_get_zwriteenable", {}, 1},
        {"gpu_get_cullmode", {}, 0},
        {"gpu_get_blendmode", {}, 0},
        {"gpu_get_blendmode_src", {}, 5},
        {"gpu_get_blendmode_dest", {}, 6},
        {"gpu_get_alphatestenable", {}, 0},
        {"gpu_get_alphatestref", {}, 0},
        {"gpu_get_texfilter", {}, 1},
        {"gpu_get_tex_filter_ext", {7}, 1},
        {"gpu_get_texrepeat", {}, 0},
        {"gpu_get_tex_repeat_ext", {3}, 0},
        {"gpu_get_tex_mip_filter", {}, 1},
        {"gpu_get_tex_mip_bias", {}, 0},
        {"gpu_get_tex_min_mip", {}, 0},
        {"gpu_get_tex_max_mip", {}, 16},
        {"gpu_get_tex_max_aniso", {}, 16},
        {"gpu_get_tex_mip_enable_ext", {5}, 2},
        {"gpu_get_texfilter_ext", {8}, 0},
        {"gpu_get_tex_max_mip_ext", {8}, -1},
        {"gpu_get_tex_mip_enable_ext", {-1}, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.getter);
        EXPECT_EQ(Number(c.getter, c.args), c.value);
    }
    // The fog array is enabled, colour, start, end.
    EXPECT_EQ(ArrayResult("gpu_get_fog"), (std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(ArrayResult("gpu_get_colourwriteenable"), (std::vector<double>{1, 1, 1, 1}));
    // The order is source, destination, source alpha, destination alpha. The alpha pair equals the
    // colour pair by default.
    EXPECT_EQ(ArrayResult("gpu_get_blendmode_ext_sepalpha"), (std::vector<double>{5, 6, 5, 6}));
}

TEST_F(GpuStateBuiltins, SettersChangeTheDesiredStatesTheirGettersRead)
{
    // Each row sets on a fresh cache, reads back through a getter that is often another spelling
    // or a stage variant of the setter, and may also check the raw render state. Edge rows: 0.4
    // counts as false, blend mode 9 falls back to mode 0, a separate alpha blend reads as mode -1,
    // an anisotropy of 0 or 17 leaves 16 in place, and stages 8 and 9 change nothing.
    const struct
    {
        const char* setter;
        std::vector<double> args;
        const char* getter;
        std::vector<double> getterArgs;
        double value;
        int renderId;  // the render state that must hold renderValue, or -1
        int32_t renderValue;
    } cases[] = {
        {"gpu_set_blendenable", {0}, "gpu_get_blendenable", {}, 0, kRsBlendEnable, 0},
        {"gpu_set_ztestenable", {1}, "gpu_get_ztestenable", {}, 1, kRsZTestEnable, 1},
        {"gpu_set_zwriteenable", {0.4}, "gpu_get_zwriteenable", {}, 0, kRsZWriteEnable, 0},
        {"gpu_set_zfunc", {7}, "gpu_get_zfunc", {}, 7, kRsZFunc, 7},
        {"gpu_set_cullmode", {2}, "gpu_get_cullmode", {}, 2, kRsCullMode, 2},
        {"gpu_set_alphatestenable", {1}, "gpu_get_alphatestenable", {}, 1, kRsAlphaTestEnable, 1},
        {"gpu_set_alphatestref", {200}, "gpu_get_alphatestref", {}, 200, kRsAlphaTestRef, 200},
        {"gpu_set_blendmode", {1}, "gpu_get_blendmode", {}, 1, kRsDestBlendAlpha, 2},
        {"gpu_set_blendmode", {2}, "gpu_get_blendmode", {}, 2, kRsDestBlend, 4},
        {"gpu_set_blendmode", {3}, "gpu_get_blendmode", {}, 3, kRsSrcBlendAlpha, 1},
        {"gpu_set_blendmode", {9}, "gpu_get_blendmode", {}, 0, kRsDestBlend, 6},
        {"gpu_set_blendmode_ext",
         {9, 10},
         "gpu_get_blendmode_destalpha",
         {},
         10,
         kRsSrcBlendAlpha,
         9},
        {"gpu_set_blendmode_ext_sepalpha",
         {5, 2, 5, 6},
         "gpu_get_blendmode",
         {},
         -1,
         kRsSepAlphaEnable,
         1},
        {"gpu_set_blendmode_ext_sepalpha",
         {3, 4, 7, 8},
         "gpu_get_blendmode_srcalpha",
         {},
         7,
         kRsDestBlendAlpha,
         8},
        {"gpu_set_texfilter", {0}, "gpu_get_tex_filter_ext", {6}, 0, -1, 0},
        {"gpu_set_tex_repeat", {1}, "gpu_get_texrepeat_ext", {7}, 1, -1, 0},
        {"gpu_set_texrepeat_ext", {2, 1}, "gpu_get_texrepeat_ext", {2}, 1, -1, 0},
        {"gpu_set_texrepeat_ext", {2, 1}, "gpu_get_texrepeat", {}, 0, -1, 0},
        {"gpu_set_tex_mip_filter", {2}, "gpu_get_tex_mip_filter_ext", {4}, 2, -1, 0},
        {"gpu_set_tex_mip_bias_ext", {1, -0.5}, "gpu_get_tex_mip_bias_ext", {1}, -0.5, -1, 0},
        {"gpu_set_tex_min_mip", {2.25}, "gpu_get_tex_min_mip", {}, 2.25, -1, 0},
        {"gpu_set_tex_max_mip_ext", {7, 3}, "gpu_get_tex_max_mip_ext", {7}, 3, -1, 0},
        {"gpu_set_tex_max_aniso", {4}, "gpu_get_tex_max_aniso_ext", {3}, 4, -1, 0},
        {"gpu_set_tex_max_aniso", {0}, "gpu_get_tex_max_aniso", {}, 16, -1, 0},
        {"gpu_set_tex_max_aniso", {17}, "gpu_get_tex_max_aniso", {}, 16, -1, 0},
        {"gpu_set_tex_max_aniso_ext", {9, 4}, "gpu_get_tex_max_aniso", {}, 16, -1, 0},
        {"gpu_set_tex_mip_enable_ext", {0, 1}, "gpu_get_tex_mip_enable", {}, 1, -1, 0},
        {"gpu_set_tex_filter_ext", {8, 0}, "gpu_get_texfilter", {}, 1, -1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.setter << " then " << c.getter);
        // Without this, a value set by one row could satisfy or spoil the next, since several rows
        // touch the same state.
        ResetCache();
        // The setters answer with the real number -1, also for values they do not take over.
        EXPECT_EQ(Number(c.setter, c.args), -1);
        EXPECT_EQ(Number(c.getter, c.getterArgs), c.value);
        // Sampler rows carry -1 here, because their value lives per stage and is checked through
        // the getter alone.
        if (c.renderId >= 0)
        {
            EXPECT_EQ(GetRenderStateCache().GetRenderState(c.renderId), c.renderValue);
        }
    }
    // Texture filtering sets both filters of every stage; repeat both addresses.
    ResetCache();
    Number("gpu_set_texfilter", {0});
    Number("gpu_set_texrepeat_ext", {5, 1});
    for (int stage = 0; stage < kSamplerStageCount; ++stage)
    {
        EXPECT_EQ(GetRenderStateCache().GetSamplerState(stage, kSsMinFilter), 0);
        // Repeat is stored as address mode 0 and the default, no repeat, as 1, so the raw value is
        // the reverse of what the getter gives. Just stage 5 was switched.
        EXPECT_EQ(GetRenderStateCache().GetSamplerState(stage, kSsAddressV), stage == 5 ? 0 : 1);
    }
}

TEST_F(GpuStateBuiltins, ArraysFogAndColourMask)
{
    Number("gpu_set_colourwriteenable", {1, 0, 1, 0});
    // The mask has one bit per channel, red 1, green 2, blue 4 and alpha 8: red and blue give 1 +
    // 4 = 5.
    EXPECT_EQ(GetRenderStateCache().GetRenderState(kRsColourWriteEnable), 5);
    EXPECT_EQ(ArrayResult("gpu_get_colorwriteenable"), (std::vector<double>{1, 0, 1, 0}));
    Call("gpu_set_colorwriteenable", {Reals({0, 1, 0, 7})});
    EXPECT_EQ(error, "");
    // Green and alpha give 2 + 8 = 10. The 7 passed for alpha counts as true and does not reach
    // the mask as a number.
    EXPECT_EQ(GetRenderStateCache().GetRenderState(kRsColourWriteEnable), 10);

    // An array of three: the first two.
    Call("gpu_set_blendmode_ext", {Reals({2, 9, 4})});
    EXPECT_EQ(error, "");
    EXPECT_EQ(ArrayResult("gpu_get_blendmode_ext"), (std::vector<double>{2, 9}));

    Call("gpu_set_fog", {Reals({1, 0x123456, 10, 100.5})});
    EXPECT_EQ(error, "");
    // The colour is stored with its top byte set to FF, and the getter gives it as an unsigned
    // number: 0x123456 comes back as 4279383126, not as a negative value.
    EXPECT_EQ(ArrayResult("gpu_get_fog"), (std::vector<double>{1, 0xFF123456u, 10, 100.5}));
    // Fog off leaves colour, start and end as they were.
    Number("gpu_set_fog", {0, 255, 0, 100});
    EXPECT_EQ(ArrayResult("gpu_get_fog"), (std::vector<double>{0, 0xFF123456u, 10, 100.5}));
    EXPECT_EQ(GetRenderStateCache().GetRenderState(kRsFogEnd), Bits(100.5f));
}

TEST_F(GpuStateBuiltins, WrongCallsRaiseTheirTextsAndChangeNothing)
{
    // Text and result are both fixed per built-in. The name inside a message is often not the name
    // that was called, as with gpu_get_tex_mip_filter, whose text says gpu_get_texmipfilter, so
    // the texts cannot be built from the names.
    const struct
    {
        const char* name;
        std::vector<RValue> args;
        const char* text;
        double result;
    } cases[] = {
        {"gpu_get_blendenable",
         {Real(1)},
         "gpu_get_blendenable() - shouldn't take any arguments",
         0},
        {"gpu_get_blendmode", {Real(1)}, "gpu_get_blendmode() - shouldn't take any arguments", -1},
        {"gpu_get_colourwriteenable",
         {Real(1)},
         "gpu_get_colorwriteenable_r() - shouldn't take any arguments",
         0},
        {"gpu_get_tex_mip_filter",
         {Real(0)},
         "gpu_get_texmipfilter() - shouldn't take any arguments",
         -1},
        {"gpu_get_tex_max_mip_ext", {}, "gpu_get_texmaxmip_ext() - should take stage index", -1},
        {"gpu_get_texfilter_ext",
         {},
         "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index",
         0},
        {"gpu_set_blendenable",
         {},
         "gpu_set_blendenable() - wrong number of parameters (takes a single true\false parameter)",
         -1},
        {"gpu_set_zfunc",
         {Real(1), Real(2)},
         "gpu_set_zfunc() - should be passed a single parameter",
         -1},
        {"gpu_set_blendmode_ext",
         {Real(1), Real(2), Real(3)},
         "gpu_set_blendmode_ext() - should be passed two parameters",
         -1},
        {"gpu_set_blendmode_ext",
         {Real(1)},
         "gpu_set_blendmode_ext() - invalid array (must be 2 values)",
         -1},
        {"gpu_set_blendmode_ext_sepalpha",
         {Reals({1, 2, 3, 4, 5})},
         "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)",
         -1},
        {"gpu_set_colourwriteenable",
         {Real(1), Real(1)},
         "gpu_set_colourwriteenable() - should be passed four parameters",
         -1},
        {"gpu_set_fog", {Reals({1, 2, 3})}, "gpu_set_fog() - invalid array (must be 4 values)", -1},
        {"gpu_set_tex_max_aniso_ext",
         {Real(4)},
         "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)",
         -1},
        {"gpu_set_state",
         {},
         "gpu_set_state() - wrong number of arguments - should take ds_map",
         -1},
        {"gpu_set_state", {Real(77)}, "gpu_set_state() - ds_map index is invalid", -1},
    };
    // One snapshot serves the whole table: if any rejected call wrote a state before it noticed
    // its bad arguments, the comparison after the loop would show it.
    const Snapshot before = Desired();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RValue r = Call(c.name, c.args);
        EXPECT_EQ(error, c.text);
        EXPECT_EQ(GetValueKind(&r) == kKindReal ? r.real : -12345, c.result);
    }
    EXPECT_TRUE(Desired() == before);
}

TEST_F(GpuStateBuiltins, PushAndPopRestoreTheDesiredState)
{
    // The first push saves the defaults, the second saves blend mode 1 with bias 1.5. The first
    // pop therefore undoes the cull mode alone, and the second brings back the defaults.
    const Snapshot defaults = Desired();
    Number("gpu_push_state");
    Number("gpu_set_blendmode", {1});
    Number("gpu_set_tex_mip_bias", {1.5});
    Number("gpu_push_state");
    Number("gpu_set_cullmode", {1});
    Call("gpu_pop_state", {});
    EXPECT_EQ(Number("gpu_get_cullmode"), 0);
    EXPECT_EQ(Number("gpu_get_blendmode"), 1);
    Call("gpu_pop_state", {});
    // Comparing everything also covers the mip bias, a sampler state, so the stack has to save
    // both groups.
    EXPECT_TRUE(Desired() == defaults);
}

TEST_F(GpuStateBuiltins, WholeStateGoesThroughADsMap)
{
    // The values differ from the defaults and sit on different stages, so the round trip further
    // down cannot succeed by accident.
    Number("gpu_set_blendmode_ext_sepalpha", {2, 3, 4, 7});
    Number("gpu_set_fog", {1, 0xABCDEF, 2.5, 9});
    Number("gpu_set_tex_mip_bias_ext", {3, -1.25});
    Number("gpu_set_tex_filter_ext", {7, 0});
    Number("gpu_set_tex_mip_enable_ext", {6, 1});
    const Snapshot changed = Desired();

    // The built-in answers with the handle of a new ds_map as a plain number; the map itself is
    // looked up by that handle.
    const int32_t map = static_cast<int32_t>(Number("gpu_get_state"));
    CDS_Map* m = DS_MapGet(map);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Size(), 98);
    std::map<std::string, double> entries;
    m->ForEachEntry([&](DSMapEntry* e) { entries[e->key.str->text] = e->value.real; });
    // Together with the size check this shows that the 98 keys are all different, since a std::map
    // would merge equal ones.
    EXPECT_EQ(entries.size(), 98u);
    // A sample of keys, with the stage appended to sampler names. mipbias2 stays 0 while mipbias3
    // is -1.25, and setting the filter of stage 7 changed both its magfilter and minfilter. The
    // last two entries are defaults that are stored all the same.
    const std::map<std::string, double> some = {
        {"srcblend", 2},          {"destblendalpha", 7}, {"sepalphaenable", 1},
        {"fogcolor", 0xFFABCDEF}, {"fogstart", 2.5},     {"fogend", 9},
        {"mipbias3", -1.25},      {"mipbias2", 0},       {"magfilter7", 0},
        {"minfilter7", 0},        {"maxmip0", 16},       {"mipenable6", 1},
        {"mipenable7", 2},        {"alphatestfunc", 5},  {"colorwriteenable", 15},
    };
    for (const auto& [key, value] : some)
    {
        SCOPED_TRACE(key);
        ASSERT_EQ(entries.count(key), 1u);
        EXPECT_EQ(entries[key], value);
    }

    // Back to the defaults first, so that the changed states can come from nowhere but the map.
    ResetCache();
    Number("gpu_set_state", {static_cast<double>(map)});
    EXPECT_TRUE(Desired() == changed);

    // A sampler name without a stage is stage 0; a stage past 7 is ignored.
    ResetCache();
    const Snapshot defaults = Desired();
    // Names are matched with their case: ZTESTENABLE is as unknown as the name unknown, so its 0
    // does not undo the 1 given for ztestenable.
    const DSMapPair pairs[] = {{"magfilter", 0, nullptr},   {"addressu12", 0, nullptr},
                               {"maxmip3", 2.5, nullptr},   {"ztestenable", 1, nullptr},
                               {"ZTESTENABLE", 0, nullptr}, {"unknown", 4, nullptr}};
    const int32_t small = DS_MapCreateFromPairs(pairs);
    Number("gpu_set_state", {static_cast<double>(small)});
    // Starting from the defaults and patching three states also proves that the ignored entries
    // left no trace elsewhere.
    Snapshot want = defaults;
    want.sampler[kSsMagFilter] = 0;
    // Max mip is one of the states kept as float bits, so the expected entry is the pattern of 2.5
    // and not the integer 2.
    want.sampler[3 * 10 + kSsMaxMip] = Bits(2.5f);
    want.render[kRsZTestEnable] = 1;
    EXPECT_TRUE(Desired() == want);
}

}  // namespace

}  // namespace gpu_state_builtins_test
