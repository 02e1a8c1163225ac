// The effect and layer-effect built-ins: effect values made by name, their parameters read and
// set through the effect's host, and effects put on, taken off, enabled and disabled on room
// layers of the target room. Every built-in checks its argument count first, then that its effect
// argument is an effect value; the result is -1 unless a row says otherwise.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/EffectInstance.h"
#include "Files/Room/EffectsManager.h"
#include "Files/Room/LayerFunctions.h"
#include "Files/Room/RoomTable.h"
#include "Files/Shader/EffectDescription.h"

#include <vector>

namespace runner
{

namespace
{

// Raises "<name>() - wrong number of arguments" when argc is not count (fewer than count with
// atLeast); true when the count was right.
bool CountIs(int argc, int count, const char* name, bool atLeast = false)
{
    // With count 3, an argc of 5 passes only when atLeast is set; an argc of 2 fails either way.
    if (argc == count || (atLeast && argc > count))
    {
        return true;
    }
    ReportRuntimeError("%s() - wrong number of arguments", name);
    return false;
}

// The effect of argument i, or null after raising "<name>() - <what> should be an FX object".
EffectInstance* EffectArgument(const RValue* args, int i, const char* name, const char* what)
{
    // Reads args[i] without a bound of its own, so callers run CountIs first.
    if (EffectInstance* effect = EffectsManager_GetEffectInstance(&args[i]))
    {
        return effect;
    }
    ReportRuntimeError("%s() - %s should be an FX object", name, what);
    return nullptr;
}

// Gives the script its own copy of a value that the effect or layer goes on holding. The old
// result is freed first because InitValueCopy fills a fresh value, and the flags are cleared so
// that those of the source do not travel with the copy.
void SetCopyResult(RValue* result, const RValue* value)
{
    FreeValue(result);
    InitValueCopy(result, value);
    result->flags = 0;
}

void F_FxCreate(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "fx_create"))
    {
        return;
    }
    // When no effect comes back for the name, the -1 stays and no error is raised here.
    if (EffectInstance* effect = EffectsManager_CreateEffectInstance(GetArgString(args, 0)))
    {
        SetObjectResult(result, effect);
    }
}

void F_FxGetName(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "fx_get_name"))
    {
        return;
    }
    const EffectInstance* effect = EffectArgument(args, 0, "fx_get_name", "parameter");
    // An effect without a description has no name to give and answers -1, without an error.
    if (effect != nullptr && effect->description != nullptr)
    {
        SetStringResult(result, effect->description->name.c_str());
    }
}

void F_FxGetParameterNames(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "fx_get_parameter_names"))
    {
        return;
    }
    if (EffectInstance* effect = EffectArgument(args, 0, "fx_get_parameter_names", "parameter"))
    {
        effect->GetParameterNames(result);
    }
}

void F_FxGetParameter(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 2, "fx_get_parameter"))
    {
        return;
    }
    EffectInstance* effect = EffectArgument(args, 0, "fx_get_parameter", "first parameter");
    if (effect == nullptr)
    {
        return;
    }
    // A null means the effect has no value to give for that name; the script then gets -1 and no
    // error.
    if (const RValue* value = effect->GetParameter(GetArgString(args, 1)))
    {
        SetCopyResult(result, value);
    }
}

void F_FxGetParameters(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "fx_get_parameters"))
    {
        return;
    }
    if (EffectInstance* effect = EffectArgument(args, 0, "fx_get_parameters", "parameter"))
    {
        effect->GetParameters(result);
    }
}

// Accepts three arguments or more. A single value is passed on as it is, while several are packed
// into one array, so the effect receives one value in both cases.
void F_FxSetParameter(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 3, "fx_set_parameter", true))
    {
        return;
    }
    EffectInstance* effect = EffectArgument(args, 0, "fx_set_parameter", "first parameter");
    if (effect == nullptr)
    {
        return;
    }
    const char* name = GetArgString(args, 1);
    if (argc == 3)
    {
        effect->SetParameter(name, &args[2]);
        return;
    }
    // More than one value: a new array of them, in order.
    RValue values{};
    values.arr = CreateArrayObject();
    values.kind = kKindArray;
    // The first two arguments are the effect and the name, so argc 5 gives an array of 3, and
    // arguments 2, 3 and 4 land in elements 0, 1 and 2.
    values.arr->Grow(argc - 2);
    for (int i = 2; i < argc; ++i)
    {
        InitValueCopy(values.arr->ElementAt(i - 2), &args[i]);
    }
    effect->SetParameter(name, &values);
    // Gives up the local hold on the array; values must not be used after this.
    FreeValue(&values);
}

void F_FxSetParameters(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 2, "fx_set_parameters"))
    {
        return;
    }
    EffectInstance* effect = EffectArgument(args, 0, "fx_set_parameters", "first parameter");
    if (effect == nullptr)
    {
        return;
    }
    // The kind alone is not enough: a value of object kind can still carry a null pointer, which
    // must not reach SetParameters.
    if (GetValueKind(&args[1]) != kKindObject || args[1].obj == nullptr)
    {
        ReportRuntimeError("fx_set_parameters() - second parameter should be a parameter struct");
        return;
    }
    effect->SetParameters(args[1].obj);
}

void F_FxGetSingleLayer(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "fx_get_single_layer"))
    {
        return;
    }
    EffectInstance* effect = EffectArgument(args, 0, "fx_get_single_layer", "parameter");
    if (effect == nullptr)
    {
        return;
    }
    const RValue* flag = effect->GetSingleLayer(kAffectsSingleLayerOnly);
    // A missing flag counts as 0, so -1 is left for failed calls.
    SetRealResult(result, flag != nullptr && GetArgBool(flag, 0) ? 1 : 0);
}

void F_FxSetSingleLayer(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 2, "fx_set_single_layer"))
    {
        return;
    }
    if (EffectInstance* effect = EffectArgument(args, 0, "fx_set_single_layer", "first parameter"))
    {
        const double flag = GetArgBool(args, 1) ? 1 : 0;
        // The braces pass a view of one number, the local flag, which is alive just for the length
        // of this call.
        effect->SetTypedValue(kAffectsSingleLayerOnly, kEffectParamTypeBool, {&flag, 1}, {});
    }
}

// ---- Layers ------------------------------------------------------------------------------------

CRoomLayer* Layer(const RValue* args)
{
    // The target room is fetched on each call, so a change of target applies to the next built-in.
    // Callers must test for a null layer.
    return LayerArgument(RoomLayers_GetTargetRoom(), args, 0);
}

void F_LayerSetFx(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 2, "layer_set_fx"))
    {
        return;
    }
    // The effect is checked before the layer, so a wrong value is reported even if the layer does
    // not exist either.
    if (!EffectsManager_IsEffectInstance(&args[1]))
    {
        ReportRuntimeError("layer_set_fx() - second parameter should be an FX object");
        return;
    }
    if (CRoomLayer* layer = Layer(args))
    {
        // Two records change together: the layer holds the effect and the room keeps the ids of
        // layers that have one. F_LayerClearFx undoes both; changing one alone would leave them
        // out of step.
        layer->SetEffect(&args[1]);
        RoomLayers_GetTargetRoom()->AddEffectLayer(layer->id);
    }
}

void F_LayerGetFx(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "layer_get_fx"))
    {
        return;
    }
    const CRoomLayer* layer = Layer(args);
    // A cleared layer holds undefined, which is no effect instance, so it answers -1 like a
    // missing layer.
    if (layer != nullptr && EffectsManager_IsEffectInstance(&layer->effect))
    {
        SetCopyResult(result, &layer->effect);
    }
}

void F_LayerClearFx(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "layer_clear_fx"))
    {
        return;
    }
    if (CRoomLayer* layer = Layer(args))
    {
        // Clearing means storing undefined, the value that F_LayerGetFx then sees as no effect.
        RValue undefined{};
        SetUndefined(&undefined);
        layer->SetEffect(&undefined);
        RoomLayers_GetTargetRoom()->RemoveEffectLayer(layer->id);
    }
}

void F_LayerEnableFx(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 2, "layer_enable_fx"))
    {
        return;
    }
    if (CRoomLayer* layer = Layer(args))
    {
        // Touches the switch alone: the layer keeps its effect and the room keeps the layer's id,
        // so the effect can be turned on again without setting it anew.
        layer->fxEnabled = GetArgBool(args, 1);
    }
}

void F_LayerFxIsEnabled(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!CountIs(argc, 1, "layer_fx_is_enabled"))
    {
        return;
    }
    const CRoomLayer* layer = Layer(args);
    // A layer that is not found answers 1, the same as an enabled one; -1 is left for a wrong
    // argument count.
    SetRealResult(result, layer == nullptr || layer->fxEnabled ? 1 : 0);
}

// The -1 for fx_set_parameter marks a variable argument count, so its own check inside the
// function sets the minimum of three.
constexpr BuiltinRow kEffectFunctions[] = {
    {"fx_create", F_FxCreate, 1},
    {"fx_get_name", F_FxGetName, 1},
    {"fx_get_parameter_names", F_FxGetParameterNames, 1},
    {"fx_get_parameter", F_FxGetParameter, 2},
    {"fx_get_parameters", F_FxGetParameters, 1},
    {"fx_set_parameter", F_FxSetParameter, -1},
    {"fx_set_parameters", F_FxSetParameters, 2},
    {"fx_get_single_layer", F_FxGetSingleLayer, 1},
    {"fx_set_single_layer", F_FxSetSingleLayer, 2},
    {"layer_set_fx", F_LayerSetFx, 2},
    {"layer_get_fx", F_LayerGetFx, 1},
    {"layer_clear_fx", F_LayerClearFx, 1},
    {"layer_enable_fx", F_LayerEnableFx, 2},
    {"layer_fx_is_enabled", F_LayerFxIsEnabled, 1},
};

}  // namespace

// The view covers a table with static storage, so it stays valid after the call.
// InitResourceFunctions asks for it only when the new-format flag is set.
std::span<const BuiltinRow> EffectResourceRows()
{
    return kEffectFunctions;
}

}  // namespace runner
