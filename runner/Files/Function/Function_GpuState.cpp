// The gpu_* built-ins over the render-state cache. The simple getters and setters are rows of
// small tables instantiated as one function each; the blend, fog, colour-mask and whole-state
// built-ins are written out.
#include "Files/Function/Function_GpuState.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace runner
{

namespace
{

using Result = RValue*;

// The single point where this code reaches the cache. Getters and setters all go through it, so a
// value written by one built-in is what the next one reads.
RenderStateCache& Cache()
{
    return GetRenderStateCache();
}

// The text is passed as an argument to "%s" rather than as the format, so a percent sign in a
// message would be printed and not interpreted.
void RaiseError(const char* text)
{
    ReportRuntimeError("%s", text);
}

// Float states are kept in the cache as the raw bits of a 32-bit float. The stored integer
// 1065353216 (0x3F800000) reads back as 1.0; a numeric cast would give 1065353216.0 instead.
double FloatOfBits(int32_t bits)
{
    return static_cast<double>(std::bit_cast<float>(bits));
}

// Goes through uint32_t so that a state with its top bit set reads as a large positive number: a
// stored -1 becomes 4294967295.
double Unsigned(int32_t value)
{
    return static_cast<double>(static_cast<uint32_t>(value));
}

// How a stored state reads back: a flag, an unsigned integer, a float, or 1 exactly when the
// value is one (texture filtering: linear) or zero (addressing: wrap).
enum class Show
{
    Flag,
    Integer,
    Float,
    IsOne,
    IsZero,
};

// Turns a cached integer into the number a script sees. It must mirror the Take that wrote the
// state: a float state shown as Integer would expose its bit pattern.
double Shown(Show show, int32_t value)
{
    switch (show)
    {
        case Show::Flag:
            return value != 0 ? 1 : 0;
        case Show::Float:
            return FloatOfBits(value);
        case Show::IsOne:
            return value == 1 ? 1 : 0;
        case Show::IsZero:
            return value == 0 ? 1 : 0;
        // Integer leaves the switch and shares the final return, which also covers a value outside
        // the enum.
        case Show::Integer:
            break;
    }
    return Unsigned(value);
}

// How a setter turns its argument into a stored value.
enum class Take
{
    Integer,  // read as an int32
    Bool,     // 1 or 0 (texture filtering: linear 1, point 0)
    Float,    // the f32 bits of the number
    Repeat,   // repeat: 0 (wrap), else 1 (clamp)
};

// Reads argument i and gives the 32-bit integer to store. It is the counterpart of Shown, so a new
// kind of state usually needs a case in both.
int32_t Taken(Take take, const RValue* args, int i)
{
    switch (take)
    {
        case Take::Bool:
            return GetArgBool(args, i) ? 1 : 0;
        case Take::Float:
            // Keeps the bits and not the value: 0.5 is stored as 1056964608 (0x3F000000), which
            // FloatOfBits turns back into 0.5.
            return std::bit_cast<int32_t>(GetArgFloat(args, i));
        case Take::Repeat:
            // The flag is inverted, since wrapping is stored as 0. A script's true is stored as 0,
            // and Show::IsZero then reports it as 1.
            return GetArgBool(args, i) ? 0 : 1;
        case Take::Integer:
            break;
    }
    return GetArgInt32(args, i);
}

// Guards the _ext built-ins, whose stage number comes straight from the script. The last valid
// stage is kSamplerStageCount - 1.
bool ValidStage(int32_t stage)
{
    return stage >= 0 && stage < kSamplerStageCount;
}

// ---- Render-state getters and setters --------------------------------------------------------

struct RenderGetter
{
    // Number of the render state in the cache; one getter covers exactly one state.
    int id;
    Show show;
    // Raised when the script passes any argument at all.
    const char* error;
};

template <const RenderGetter& g>
void F_GetRender(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    // The fallback is stored before the argument check, so a wrong call raises the error and still
    // answers 0.
    SetRealResult(result, 0);
    if (argc != 0)
    {
        RaiseError(g.error);
        return;
    }
    // The row g is a template argument, so each row produces its own function with the plain
    // built-in signature. That is why the rows must be namespace-scope constants and not locals.
    SetRealResult(result, Shown(g.show, Cache().GetRenderState(g.id)));
}

struct RenderSetter
{
    int id;
    Take take;
    const char* error;
};

template <const RenderSetter& s>
void F_SetRender(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The -1 is never replaced, so a successful set also answers -1. Scripts learn of a wrong
    // argument count through the error and not through the result.
    SetRealResult(result, -1);
    if (argc != 1)
    {
        RaiseError(s.error);
        return;
    }
    Cache().SetRenderState(s.id, Taken(s.take, args, 0));
}

// The flag getters reduce the state to 0 or 1. The matching setter stores any integer, so setting
// 5 stores 5 and reads back as 1.
constexpr RenderGetter kGetBlendEnable{kRsBlendEnable, Show::Flag,
                                       "gpu_get_blendenable() - shouldn't take any arguments"};
constexpr RenderGetter kGetZTestEnable{kRsZTestEnable, Show::Flag,
                                       "gpu_get_ztestenable() - shouldn't take any arguments"};
constexpr RenderGetter kGetZFunc{kRsZFunc, Show::Integer,
                                 "gpu_get_zfunc() - shouldn't take any arguments"};
constexpr RenderGetter kGetZWriteEnable{kRsZWriteEnable, Show::Flag,
                                        "gpu_get_zwriteenable() - shouldn't take any arguments"};
constexpr RenderGetter kGetCullMode{kRsCullMode, Show::Integer,
                                    "gpu_get_cullmode() - shouldn't take any arguments"};
// The four factor getters have no single setters; their states are written together by
// SetBlendFactors.
constexpr RenderGetter kGetBlendSrc{kRsSrcBlend, Show::Integer,
                                    "gpu_get_blendmode_src() - shouldn't take any arguments"};
constexpr RenderGetter kGetBlendDest{kRsDestBlend, Show::Integer,
                                     "gpu_get_blendmode_dest() - shouldn't take any arguments"};
constexpr RenderGetter kGetBlendSrcAlpha{
    kRsSrcBlendAlpha, Show::Integer, "gpu_get_blendmode_srcalpha() - shouldn't take any arguments"};
constexpr RenderGetter kGetBlendDestAlpha{
    kRsDestBlendAlpha, Show::Integer,
    "gpu_get_blendmode_destalpha() - shouldn't take any arguments"};
constexpr RenderGetter kGetAlphaTestEnable{
    kRsAlphaTestEnable, Show::Flag, "gpu_get_alphatestenable() - shouldn't take any arguments"};
constexpr RenderGetter kGetAlphaTestRef{kRsAlphaTestRef, Show::Integer,
                                        "gpu_get_alphatestref() - shouldn't take any arguments"};

// "true\false" reads true, form feed, alse: the texts are kept as they are.
constexpr RenderSetter kSetBlendEnable{kRsBlendEnable, Take::Integer,
                                       "gpu_set_blendenable() - wrong number of parameters "
                                       "(takes a single true\false parameter)"};
constexpr RenderSetter kSetZTestEnable{kRsZTestEnable, Take::Integer,
                                       "gpu_set_ztestenable() - wrong number of parameters "
                                       "(takes a single true\false parameter)"};
// Taken as a Bool, so the cache only ever receives 0 or 1 from this setter, unlike the two Integer
// rows above.
constexpr RenderSetter kSetZWriteEnable{kRsZWriteEnable, Take::Bool,
                                        "gpu_set_zwriteenable() - wrong number of parameters "
                                        "(takes a single true\false parameter)"};
constexpr RenderSetter kSetZFunc{kRsZFunc, Take::Integer,
                                 "gpu_set_zfunc() - should be passed a single parameter"};
constexpr RenderSetter kSetCullMode{kRsCullMode, Take::Integer,
                                    "gpu_set_cullmode() - should be passed a single parameter"};
constexpr RenderSetter kSetAlphaTestEnable{
    kRsAlphaTestEnable, Take::Bool,
    "gpu_set_alphatestenable() - wrong number of parameters (takes a single true\false "
    "parameter)"};
// The 0-255 range is mentioned in the message only; the integer is stored as given.
constexpr RenderSetter kSetAlphaTestRef{
    kRsAlphaTestRef, Take::Integer,
    "gpu_set_alphatestref() - wrong number of parameters (takes a single alpha value (0-255) "
    "parameter)"};

// ---- Sampler-state getters and setters -------------------------------------------------------

struct SamplerGetter
{
    // The one sampler state that is read. Where a setter writes a pair of states, reading the
    // first is enough as long as both are changed together.
    int state;
    // Answer for a wrong argument count and, in the _ext form, for a stage out of range: 0 for the
    // two yes-or-no getters, -1 for the others.
    double initial;
    Show show;
    const char* error;     // the form without a stage
    const char* extError;  // the _ext form
};

template <const SamplerGetter& g>
void F_GetSampler(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    SetRealResult(result, g.initial);
    if (argc != 0)
    {
        RaiseError(g.error);
        return;
    }
    // The form without a stage reports stage 0. Its setter writes every stage, so the two agree
    // until an _ext setter changes one stage alone.
    SetRealResult(result, Shown(g.show, Cache().GetSamplerState(0, g.state)));
}

template <const SamplerGetter& g>
void F_GetSamplerExt(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, g.initial);
    if (argc != 1)
    {
        RaiseError(g.extError);
        return;
    }
    const int32_t stage = GetArgInt32(args, 0);
    // A stage out of range raises no error; the script just receives the initial value.
    if (ValidStage(stage))
    {
        SetRealResult(result, Shown(g.show, Cache().GetSamplerState(stage, g.state)));
    }
}

struct SamplerSetter
{
    int state;
    // Lets one call keep two states equal, such as the magnifying and minifying filters or the U
    // and V addressing.
    int secondState;  // set to the same value, or -1
    Take take;
    // Set in the max anisotropy row alone; the other rows accept any value their Take can produce.
    bool anisotropy;  // the value must be 1..16
    const char* error;
    const char* extError;
};

// False (after the console line) for an anisotropy outside 1..16.
bool AcceptedValue(const SamplerSetter& s, int32_t value)
{
    // Both limits are accepted: 1 and 16 pass, 0 and 17 are refused. The check runs before any
    // stage is written, so a refused value changes nothing.
    if (s.anisotropy && (value < 1 || value > 16))
    {
        DebugPrintf("gpu_set_tex_max_aniso() - value must be between 1 and 16");
        return false;
    }
    return true;
}

// Writes a row's value to one stage, shared by the form that covers all stages and the _ext form.
// It does not check the stage itself; callers pass one in range.
void SetStage(const SamplerSetter& s, int stage, int32_t value)
{
    Cache().SetSamplerState(stage, s.state, value);
    if (s.secondState >= 0)
    {
        // Reached only when a second state is named; the -1 of single-state rows must not get to
        // the cache as a state number.
        Cache().SetSamplerState(stage, s.secondState, value);
    }
}

template <const SamplerSetter& s>
void F_SetSampler(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (argc != 1)
    {
        RaiseError(s.error);
        return;
    }
    // The argument is converted once, before the loop, so all stages receive the same value.
    const int32_t value = Taken(s.take, args, 0);
    if (!AcceptedValue(s, value))
    {
        return;
    }
    for (int stage = 0; stage < kSamplerStageCount; ++stage)
    {
        SetStage(s, stage, value);
    }
}

template <const SamplerSetter& s>
void F_SetSamplerExt(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (argc != 2)
    {
        RaiseError(s.extError);
        return;
    }
    // The value is argument 1 here because the stage comes first. It is checked before the stage,
    // so a bad anisotropy prints its line even when the stage is out of range too.
    const int32_t value = Taken(s.take, args, 1);
    if (!AcceptedValue(s, value))
    {
        return;
    }
    const int32_t stage = GetArgInt32(args, 0);
    // An unknown stage is skipped without an error, matching the _ext getter.
    if (ValidStage(stage))
    {
        SetStage(s, stage, value);
    }
}

// Reads the magnifying filter only and answers 1 when it is exactly 1. A different stored number,
// 2 for instance, reads as 0.
constexpr SamplerGetter kGetTexFilter{
    kSsMagFilter, 0, Show::IsOne, "gpu_get_texfilter() - shouldn't take any arguments",
    "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index"};
// Pairs with Take::Repeat: repeat on is stored as 0 and reads as 1, repeat off is stored as 1 and
// reads as 0.
constexpr SamplerGetter kGetTexRepeat{
    kSsAddressU, 0, Show::IsZero, "gpu_get_texrepeat() - shouldn't take any arguments",
    "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index"};
constexpr SamplerGetter kGetMipFilter{
    kSsMipFilter, -1, Show::Integer, "gpu_get_texmipfilter() - shouldn't take any arguments",
    "gpu_get_texmipfilter_ext() - incorrect number of parameters, should take stage index"};
// Shown as Float because the setter stores float bits; the two mip limits below work the same way.
constexpr SamplerGetter kGetMipBias{
    kSsMipBias, -1, Show::Float, "gpu_get_texmipbias() - shouldn't take any parameters",
    "gpu_get_texmipbias_ext() - incorrect number of parameters, should take stage index"};
constexpr SamplerGetter kGetMinMip{
    kSsMinMip, -1, Show::Float, "gpu_get_texminmip() - shouldn't take any parameters",
    "gpu_get_texminmip_ext() - incorrect number of parameters, should take stage index"};
constexpr SamplerGetter kGetMaxMip{kSsMaxMip, -1, Show::Float,
                                   "gpu_get_texmaxmip() - shouldn't take any parameters",
                                   "gpu_get_texmaxmip_ext() - should take stage index"};
constexpr SamplerGetter kGetMaxAniso{kSsMaxAniso, -1, Show::Integer,
                                     "gpu_get_texmaxaniso() - shouldn't take any parameters",
                                     "gpu_get_texmaxaniso_ext() - should take stage index"};
constexpr SamplerGetter kGetMipEnable{kSsMipEnable, -1, Show::Integer,
                                      "gpu_get_texmipenable() - shouldn't take any parameters",
                                      "gpu_get_texmipenable_ext() - should take stage index"};

// One Bool drives both filters, so enlarged and reduced textures switch between linear and point
// together.
constexpr SamplerSetter kSetTexFilter{
    kSsMagFilter,
    kSsMinFilter,
    Take::Bool,
    false,
    "gpu_set_texfilter() - should be passed a single parameter",
    "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)"};
// Both addressing directions get the same value, which is why the getter needs to look at U alone.
constexpr SamplerSetter kSetTexRepeat{
    kSsAddressU,
    kSsAddressV,
    Take::Repeat,
    false,
    "gpu_set_texrepeat() - should be passed a single parameter",
    "gpu_set_texrepeat_ext() - incorrect number of parameters, should be (stage,repeat)"};
constexpr SamplerSetter kSetMipFilter{
    kSsMipFilter,
    -1,
    Take::Integer,
    false,
    "gpu_set_texmipfilter() - should be passed a single parameter",
    "gpu_set_texmipfilter_ext() - incorrect number of parameters, should be (stage,filter)"};
constexpr SamplerSetter kSetMipBias{
    kSsMipBias,
    -1,
    Take::Float,
    false,
    "gpu_set_texmipbias() - should be passed a single parameter",
    "gpu_set_texmipbias_ext() - incorrect number of parameters, should be (stage,bias)"};
constexpr SamplerSetter kSetMinMip{
    kSsMinMip,
    -1,
    Take::Float,
    false,
    "gpu_set_texminmip() - should be passed a single parameter",
    "gpu_set_texminmip_ext() - incorrect number of parameters, should be (stage,minmip)"};
constexpr SamplerSetter kSetMaxMip{
    kSsMaxMip,
    -1,
    Take::Float,
    false,
    "gpu_set_texmaxmip() - should be passed a single parameter",
    "gpu_set_texmaxmip_ext() - incorrect number of parameters, should be (stage,maxmip)"};
// The only row with the range check on. The value is taken as an int32, so the limits apply to
// that integer.
constexpr SamplerSetter kSetMaxAniso{
    kSsMaxAniso,
    -1,
    Take::Integer,
    true,
    "gpu_set_texmaxaniso() - should be passed a single parameter",
    "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)"};
constexpr SamplerSetter kSetMipEnable{
    kSsMipEnable,
    -1,
    Take::Integer,
    false,
    "gpu_set_texmipenable() - should be passed a single parameter",
    "gpu_set_texmipenable_ext() - incorrect number of parameters, should be (stage,mipenable)"};

// ---- Blending, fog and the colour mask -------------------------------------------------------

// The values of a setter that takes count separate arguments or one array: the arguments, or the
// array's elements (at least count of them, exactly count when exact). Null after the error.
const RValue* ValuesOf(int argc, RValue* args, int count, bool exact, const char* countError,
                       const char* arrayError)
{
    // One argument is let through here because it may be an array; any other count that differs
    // from the wanted one is an error.
    if (argc != count && argc != 1)
    {
        RaiseError(countError);
        return nullptr;
    }
    if (argc == count)
    {
        // Separate arguments and array elements are both consecutive RValues, so callers can index
        // either with GetArgInt32(v, i) without knowing which form was used.
        return args;
    }
    // The array pointer is read only once the value is known to be an array. A number, a string or
    // a null array ends up with length 0 and raises the array error.
    RefDynamicArrayOfRValue* array = GetValueKind(&args[0]) == kKindArray ? args[0].arr : nullptr;
    const int length = array != nullptr ? array->Length() : 0;
    // With count 2 and exact off, a three-element array passes and its third value is ignored.
    // With count 4 and exact on, only four elements pass.
    if (length < count || (exact && length != count))
    {
        RaiseError(arrayError);
        return nullptr;
    }
    // Points into the array's own storage, so the caller should use it at once and not keep it
    // after the call.
    return array->ElementAt(0);
}

// Writes the colour factors, the alpha factors and the separate-alpha flag as a group, so that no
// blend setter leaves part of an earlier blend behind. Callers without separate alpha pass the
// colour factors twice and 0 for sep.
void SetBlendFactors(int32_t src, int32_t dest, int32_t srcAlpha, int32_t destAlpha, int32_t sep)
{
    RenderStateCache& cache = Cache();
    cache.SetRenderState(kRsSrcBlend, src);
    cache.SetRenderState(kRsDestBlend, dest);
    cache.SetRenderState(kRsSrcBlendAlpha, srcAlpha);
    cache.SetRenderState(kRsDestBlendAlpha, destAlpha);
    cache.SetRenderState(kRsSepAlphaEnable, sep);
}

void F_SetBlendMode(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (argc != 1)
    {
        RaiseError("gpu_set_blendmode() - should be passed a single parameter");
        return;
    }
    // These are the factors of mode 0. The switch changes only what differs: mode 1 gives 5 and 2,
    // mode 2 gives 5 and 4, mode 3 gives 1 and 4.
    int32_t src = 5;
    int32_t dest = 6;
    switch (GetArgInt32(args, 0))
    {
        case 1:
            dest = 2;
            break;
        case 2:
            dest = 4;
            break;
        case 3:
            src = 1;
            dest = 4;
            break;
        // An unknown mode, 9 for example, keeps the pair 5 and 6 and so later reads back as mode
        // 0. BlendModeOf lists these same pairs, so both must change together.
        default:
            break;
    }
    SetBlendFactors(src, dest, src, dest, 0);
}

void F_SetBlendModeExt(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    const RValue* v =
        ValuesOf(argc, args, 2, false, "gpu_set_blendmode_ext() - should be passed two parameters",
                 "gpu_set_blendmode_ext() - invalid array (must be 2 values)");
    if (v != nullptr)
    {
        const int32_t src = GetArgInt32(v, 0);
        const int32_t dest = GetArgInt32(v, 1);
        // Repeating the pair for alpha matters for reading back: BlendModeOf reports a mode only
        // when the colour and alpha factors agree.
        SetBlendFactors(src, dest, src, dest, 0);
    }
}

void F_SetBlendModeExtSepAlpha(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    const RValue* v = ValuesOf(
        argc, args, 4, true, "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters",
        "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)");
    if (v != nullptr)
    {
        // The order is source, destination, source alpha, destination alpha. This is the one
        // setter that turns separate alpha on; the next call to either other blend setter turns it
        // off again.
        SetBlendFactors(GetArgInt32(v, 0), GetArgInt32(v, 1), GetArgInt32(v, 2), GetArgInt32(v, 3),
                        1);
    }
}

void F_SetColourWriteEnable(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    const RValue* v = ValuesOf(argc, args, 4, true,
                               "gpu_set_colourwriteenable() - should be passed four parameters",
                               "gpu_set_colourwriteenable() - invalid array (must be 4 values)");
    if (v == nullptr)
    {
        return;
    }
    // Channel i sets bit i, and any nonzero value counts as on. The values 1, 0, 1, 1 give 1 + 4 +
    // 8 = 13.
    int32_t mask = 0;
    for (int channel = 0; channel < 4; ++channel)
    {
        if (GetArgInt32(v, channel) != 0)
        {
            mask |= 1 << channel;
        }
    }
    // Written once as a complete mask, so channels given as 0 are cleared and nothing of the old
    // mask remains.
    Cache().SetRenderState(kRsColourWriteEnable, mask);
}

void F_SetFog(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    const RValue* v = ValuesOf(
        argc, args, 4, true,
        "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))",
        "gpu_set_fog() - invalid array (must be 4 values)");
    if (v == nullptr)
    {
        return;
    }
    const int32_t enable = GetArgInt32(v, 0);
    RenderStateCache& cache = Cache();
    cache.SetRenderState(kRsFogEnable, enable);
    // Turning fog off writes the enable state alone. The colour and distances stay in the cache,
    // and the other three values are not even read, though they must still be passed.
    if (enable != 0)
    {
        // The low 24 bits come from the script and the top byte is forced to 255. Colour 255 is
        // stored as 0xFF0000FF, which F_GetFog reports as 4278190335.
        const uint32_t colour =
            (static_cast<uint32_t>(GetArgInt32(v, 1)) & 0xFFFFFFu) | 0xFF000000u;
        cache.SetRenderState(kRsFogColour, static_cast<int32_t>(colour));
        // The distances are float states, stored as bits so that F_GetFog can restore them with
        // FloatOfBits.
        cache.SetRenderState(kRsFogStart, std::bit_cast<int32_t>(GetArgFloat(v, 2)));
        cache.SetRenderState(kRsFogEnd, std::bit_cast<int32_t>(GetArgFloat(v, 3)));
    }
}

void F_GetFog(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    const RenderStateCache& cache = Cache();
    // Same order as the arguments of gpu_set_fog: enable, colour, start, end. The array can
    // therefore be passed back to that setter as its single argument.
    const double values[] = {cache.GetRenderState(kRsFogEnable) != 0 ? 1.0 : 0.0,
                             Unsigned(cache.GetRenderState(kRsFogColour)),
                             FloatOfBits(cache.GetRenderState(kRsFogStart)),
                             FloatOfBits(cache.GetRenderState(kRsFogEnd))};
    SetRealArrayResult(result, values);
}

// The blend-mode number of the factors, -1 when they match none (or colour and alpha differ).
int BlendModeOf(const RenderStateCache& cache)
{
    const int32_t s = cache.GetRenderState(kRsSrcBlend);
    const int32_t d = cache.GetRenderState(kRsDestBlend);
    // Only the factors are compared; the separate-alpha flag is not looked at. Factors 5, 6, 5, 6
    // set through the four-value setter therefore still read as mode 0.
    if (s != cache.GetRenderState(kRsSrcBlendAlpha) || d != cache.GetRenderState(kRsDestBlendAlpha))
    {
        return -1;
    }
    // Each entry is source, destination, mode. The pairs are all different, so the order of the
    // search does not affect the answer.
    const struct
    {
        int32_t src, dest;
        int mode;
    } modes[] = {{1, 4, 3}, {5, 2, 1}, {5, 4, 2}, {5, 6, 0}};
    for (const auto& m : modes)
    {
        if (s == m.src && d == m.dest)
        {
            return m.mode;
        }
    }
    return -1;
}

// The render states of ids as an array result; with any argument the error and -1.
void RenderArrayResult(Result result, int argc, std::span<const int> ids, const char* error)
{
    SetRealResult(result, -1);
    if (argc != 0)
    {
        RaiseError(error);
        return;
    }
    // Room for four values, so ids may hold at most four entries; the loop does not check this.
    std::array<double, 4> values{};
    for (size_t i = 0; i < ids.size(); ++i)
    {
        values[i] = Unsigned(Cache().GetRenderState(ids[i]));
    }
    // The span is cut to the number of ids, so a two-factor getter returns an array of two and not
    // four with zeros at the end.
    SetRealArrayResult(result, std::span<const double>(values.data(), ids.size()));
}

void F_GetBlendMode(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    SetRealResult(result, -1);
    if (argc != 0)
    {
        RaiseError("gpu_get_blendmode() - shouldn't take any arguments");
        return;
    }
    SetRealResult(result, BlendModeOf(Cache()));
}

void F_GetBlendModeExt(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    // Source before destination, the order gpu_set_blendmode_ext takes, so the returned array can
    // be handed straight back to it.
    constexpr int kIds[] = {kRsSrcBlend, kRsDestBlend};
    RenderArrayResult(result, argc, kIds, "gpu_get_blendmode_ext() - shouldn't take any arguments");
}

void F_GetBlendModeExtSepAlpha(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    // Exactly four ids, as many as RenderArrayResult can hold and as the matching setter demands
    // of an array.
    constexpr int kIds[] = {kRsSrcBlend, kRsDestBlend, kRsSrcBlendAlpha, kRsDestBlendAlpha};
    RenderArrayResult(result, argc, kIds,
                      "gpu_get_blendmode_ext_sepalpha() - shouldn't take any arguments");
}

void F_GetColourWriteEnable(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    SetRealResult(result, 0);
    if (argc != 0)
    {
        RaiseError("gpu_get_colorwriteenable_r() - shouldn't take any arguments");
        return;
    }
    const int32_t mask = Cache().GetRenderState(kRsColourWriteEnable);
    std::array<double, 4> values{};
    for (int channel = 0; channel < 4; ++channel)
    {
        // Undoes the packing of the setter bit by bit: mask 13 gives 1, 0, 1, 1. The mask is read
        // once before the loop, so all four values belong to the same moment.
        values[static_cast<size_t>(channel)] = ((mask >> channel) & 1) != 0 ? 1 : 0;
    }
    SetRealArrayResult(result, values);
}

// ---- The stack and the whole state -----------------------------------------------------------

void F_PushState(Result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The cache keeps the stack, so nothing is returned for the script to hold. Each push is meant
    // to be matched by a later gpu_pop_state.
    Cache().PushState();
}

void F_PopState(Result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Cache().PopState();
}

// The row decides between float bits and a plain integer. StateValue makes the same choice in the
// other direction, so a map from gpu_get_state can be applied again by gpu_set_state.
double StateNumber(const StateNameRow& row, int32_t value)
{
    return row.isFloat ? FloatOfBits(value) : Unsigned(value);
}

// Builds a ds_map holding every named render state, and every named sampler state once per stage,
// and returns its index. The map is a new one on each call.
void F_GetState(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    const RenderStateCache& cache = Cache();
    std::vector<std::string> keys;
    std::vector<DSMapPair> pairs;
    // Needed for correctness and not just speed. The pairs keep c_str() pointers into these
    // strings, and a growing vector would move the strings and leave the pointers dangling. The
    // reserved size is exactly the number of keys pushed below.
    keys.reserve(kSamplerStateNames.size() * kSamplerStageCount);
    for (const StateNameRow& row : kRenderStateNames)
    {
        pairs.push_back({row.name, StateNumber(row, cache.GetRenderState(row.id)), nullptr});
    }
    for (const StateNameRow& row : kSamplerStateNames)
    {
        for (int stage = 0; stage < kSamplerStageCount; ++stage)
        {
            // A sampler key is the state's name with the stage number joined on, so a row called
            // "name" gives "name0", "name1" and so on. ApplyStateEntry takes such keys apart
            // again.
            keys.push_back(row.name + std::to_string(stage));
            pairs.push_back({keys.back().c_str(),
                             StateNumber(row, cache.GetSamplerState(stage, row.id)), nullptr});
        }
    }
    int32_t map = -1;
    {
        // The guard covers just the creation of the map. The pairs are collected beforehand, so
        // the data-structure lock is held only briefly.
        const DsMutexGuard lock;
        map = DS_MapCreateFromPairs(pairs);
    }
    SetRealResult(result, map);
}

// The value is the entry's own RValue, read as if it were a one-element argument list, hence index
// 0.
int32_t StateValue(const StateNameRow& row, const RValue* value)
{
    return row.isFloat ? std::bit_cast<int32_t>(GetArgFloat(value, 0)) : GetArgInt32(value, 0);
}

// The decimal number at the start of text, 0 when none; large numbers stay large (and are
// ignored by the cache as stages).
int32_t StageNumber(const char* text)
{
    int64_t stage = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        stage = stage * 10 + (*text - '0');
        // Stopping here keeps a long run of digits from overflowing, because the number never
        // grows past about ten times the stage count. The returned kSamplerStageCount is one past
        // the last stage.
        if (stage > kSamplerStageCount)
        {
            return kSamplerStageCount;
        }
    }
    // Reading ends at the first character that is not a digit, so "3" and "3x" both give 3 and
    // text without leading digits gives 0.
    return static_cast<int32_t>(stage);
}

// Applies one map entry to the cache. Entries whose key names no known state are ignored without
// an error, so a map may carry other data as well.
void ApplyStateEntry(const DSMapEntry& entry)
{
    if (GetValueKind(&entry.key) != kKindString)
    {
        return;
    }
    // Falls back to an empty text so that the comparisons below never receive a null pointer.
    const char* key =
        entry.key.str != nullptr && entry.key.str->text != nullptr ? entry.key.str->text : "";
    for (const StateNameRow& row : kRenderStateNames)
    {
        // Render states need the whole key to match and are tried before the sampler states. A
        // render name that happened to begin with a sampler name is therefore not mistaken for a
        // sampler key.
        if (std::strcmp(key, row.name) == 0)
        {
            Cache().SetRenderState(row.id, StateValue(row, &entry.value));
            return;
        }
    }
    for (const StateNameRow& row : kSamplerStateNames)
    {
        const size_t length = std::strlen(row.name);
        // Only the beginning is compared, as the rest of the key is the stage number. The first
        // matching row wins, so if one name began with another, the order of the table would
        // decide.
        if (std::strncmp(key, row.name, length) == 0)
        {
            Cache().SetSamplerState(StageNumber(key + length), row.id,
                                    StateValue(row, &entry.value));
            return;
        }
    }
}

// Applies a ds_map to the cache entry by entry. States the map does not mention keep their current
// values, so a partial map changes only what it names.
void F_SetState(Result result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (argc != 1)
    {
        RaiseError("gpu_set_state() - wrong number of arguments - should take ds_map");
        return;
    }
    const int32_t index = GetArgInt32(args, 0);
    // Taken before the lookup and held until the walk ends, so the map found by index cannot be
    // changed or freed in between by code that uses the same guard.
    const DsMutexGuard lock;
    CDS_Map* map = DS_MapGet(index);
    // An index that finds no map raises the error before any state has been touched.
    if (map == nullptr)
    {
        RaiseError("gpu_set_state() - ds_map index is invalid");
        return;
    }
    map->ForEachEntry([](DSMapEntry* entry) { ApplyStateEntry(*entry); });
}

// Rows with -1 belong to handlers that accept either separate values or one array, so they check
// the count themselves. Several names share a handler: texfilter with tex_filter, texrepeat with
// tex_repeat, and both spellings of colour.
constexpr BuiltinRow kGpuStateFunctions[] = {
    {"gpu_set_blendenable", F_SetRender<kSetBlendEnable>, 1},
    {"gpu_set_ztestenable", F_SetRender<kSetZTestEnable>, 1},
    {"gpu_set_zfunc", F_SetRender<kSetZFunc>, 1},
    {"gpu_set_zwriteenable", F_SetRender<kSetZWriteEnable>, 1},
    {"gpu_set_fog", F_SetFog, -1},
    {"gpu_set_cullmode", F_SetRender<kSetCullMode>, 1},
    {"gpu_set_blendmode", F_SetBlendMode, 1},
    {"gpu_set_blendmode_ext", F_SetBlendModeExt, -1},
    {"gpu_set_blendmode_ext_sepalpha", F_SetBlendModeExtSepAlpha, -1},
    {"gpu_set_colorwriteenable", F_SetColourWriteEnable, -1},
    {"gpu_set_colourwriteenable", F_SetColourWriteEnable, -1},
    {"gpu_set_alphatestenable", F_SetRender<kSetAlphaTestEnable>, 1},
    {"gpu_set_alphatestref", F_SetRender<kSetAlphaTestRef>, 1},
    {"gpu_set_texfilter", F_SetSampler<kSetTexFilter>, 1},
    {"gpu_set_texfilter_ext", F_SetSamplerExt<kSetTexFilter>, 2},
    {"gpu_set_texrepeat", F_SetSampler<kSetTexRepeat>, 1},
    {"gpu_set_texrepeat_ext", F_SetSamplerExt<kSetTexRepeat>, 2},
    {"gpu_set_tex_filter", F_SetSampler<kSetTexFilter>, 1},
    {"gpu_set_tex_filter_ext", F_SetSamplerExt<kSetTexFilter>, 2},
    {"gpu_set_tex_repeat", F_SetSampler<kSetTexRepeat>, 1},
    {"gpu_set_tex_repeat_ext", F_SetSamplerExt<kSetTexRepeat>, 2},
    {"gpu_set_tex_mip_filter", F_SetSampler<kSetMipFilter>, 1},
    {"gpu_set_tex_mip_filter_ext", F_SetSamplerExt<kSetMipFilter>, 2},
    {"gpu_set_tex_mip_bias", F_SetSampler<kSetMipBias>, 1},
    {"gpu_set_tex_mip_bias_ext", F_SetSamplerExt<kSetMipBias>, 2},
    {"gpu_set_tex_min_mip", F_SetSampler<kSetMinMip>, 1},
    {"gpu_set_tex_min_mip_ext", F_SetSamplerExt<kSetMinMip>, 2},
    {"gpu_set_tex_max_mip", F_SetSampler<kSetMaxMip>, 1},
    {"gpu_set_tex_max_mip_ext", F_SetSamplerExt<kSetMaxMip>, 2},
    {"gpu_set_tex_max_aniso", F_SetSampler<kSetMaxAniso>, 1},
    {"gpu_set_tex_max_aniso_ext", F_SetSamplerExt<kSetMaxAniso>, 2},
    {"gpu_set_tex_mip_enable", F_SetSampler<kSetMipEnable>, 1},
    {"gpu_set_tex_mip_enable_ext", F_SetSamplerExt<kSetMipEnable>, 2},
    {"gpu_get_blendenable", F_GetRender<kGetBlendEnable>, 0},
    {"gpu_get_ztestenable", F_GetRender<kGetZTestEnable>, 0},
    {"gpu_get_zfunc", F_GetRender<kGetZFunc>, 0},
    {"gpu_get_zwriteenable", F_GetRender<kGetZWriteEnable>, 0},
    {"gpu_get_fog", F_GetFog, 0},
    {"gpu_get_cullmode", F_GetRender<kGetCullMode>, 0},
    {"gpu_get_blendmode", F_GetBlendMode, 0},
    {"gpu_get_blendmode_ext", F_GetBlendModeExt, 0},
    {"gpu_get_blendmode_ext_sepalpha", F_GetBlendModeExtSepAlpha, 0},
    {"gpu_get_blendmode_src", F_GetRender<kGetBlendSrc>, 0},
    {"gpu_get_blendmode_dest", F_GetRender<kGetBlendDest>, 0},
    {"gpu_get_blendmode_srcalpha", F_GetRender<kGetBlendSrcAlpha>, 0},
    {"gpu_get_blendmode_destalpha", F_GetRender<kGetBlendDestAlpha>, 0},
    {"gpu_get_colorwriteenable", F_GetColourWriteEnable, 0},
    {"gpu_get_colourwriteenable", F_GetColourWriteEnable, 0},
    {"gpu_get_alphatestenable", F_GetRender<kGetAlphaTestEnable>, 0},
    {"gpu_get_alphatestref", F_GetRender<kGetAlphaTestRef>, 0},
    {"gpu_get_texfilter", F_GetSampler<kGetTexFilter>, 0},
    {"gpu_get_texfilter_ext", F_GetSamplerExt<kGetTexFilter>, 1},
    {"gpu_get_texrepeat", F_GetSampler<kGetTexRepeat>, 0},
    {"gpu_get_texrepeat_ext", F_GetSamplerExt<kGetTexRepeat>, 1},
    {"gpu_get_tex_filter", F_GetSampler<kGetTexFilter>, 0},
    {"gpu_get_tex_filter_ext", F_GetSamplerExt<kGetTexFilter>, 1},
    {"gpu_get_tex_repeat", F_GetSampler<kGetTexRepeat>, 0},
    {"gpu_get_tex_repeat_ext", F_GetSamplerExt<kGetTexRepeat>, 1},
    {"gpu_get_tex_mip_filter", F_GetSampler<kGetMipFilter>, 0},
    {"gpu_get_tex_mip_filter_ext", F_GetSamplerExt<kGetMipFilter>, 1},
    {"gpu_get_tex_mip_bias", F_GetSampler<kGetMipBias>, 0},
    {"gpu_get_tex_mip_bias_ext", F_GetSamplerExt<kGetMipBias>, 1},
    {"gpu_get_tex_min_mip", F_GetSampler<kGetMinMip>, 0},
    {"gpu_get_tex_min_mip_ext", F_GetSamplerExt<kGetMinMip>, 1},
    {"gpu_get_tex_max_mip", F_GetSampler<kGetMaxMip>, 0},
    {"gpu_get_tex_max_mip_ext", F_GetSamplerExt<kGetMaxMip>, 1},
    {"gpu_get_tex_max_aniso", F_GetSampler<kGetMaxAniso>, 0},
    {"gpu_get_tex_max_aniso_ext", F_GetSamplerExt<kGetMaxAniso>, 1},
    {"gpu_get_tex_mip_enable", F_GetSampler<kGetMipEnable>, 0},
    {"gpu_get_tex_mip_enable_ext", F_GetSamplerExt<kGetMipEnable>, 1},
    {"gpu_push_state", F_PushState, 0},
    {"gpu_pop_state", F_PopState, 0},
    {"gpu_get_state", F_GetState, 0},
    {"gpu_set_state", F_SetState, 1},
};

}  // namespace

// Hands out the table instead of registering it here. The span refers to a constant of static
// lifetime, so it stays valid for the whole run and needs no copy.
std::span<const BuiltinRow> GpuStateFunctionRows()
{
    return kGpuStateFunctions;
}

}  // namespace runner
