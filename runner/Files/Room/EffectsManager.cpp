/*
 * Turns effect names and room data into effect instances, hangs them on room layers and drives
 * their hosts by method name. Creation runs from name to description to host to instance.
 * Attaching then stores the instance in the layer and the layer's id in the room's list. Stepping,
 * broadcasting and clearing walk that id list and look each layer up again, so a layer missing
 * from the list is passed over. The shared state is the pinned placeholder for constructor scripts
 * and a flag that makes a second Init do nothing until Clear or Forget resets it.
 */
#include "Files/Room/EffectsManager.h"

#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/VM/VMBuiltins.h"
#include "Files/Graphics_API/WinMetro/ShaderResource.h"
#include "Files/Instance/CInstance.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/EffectInstance.h"
#include "Files/Room/FilterHost.h"
#include "Files/Room/RoomTable.h"
#include "Files/Script/Script_Main.h"
#include "Files/Shader/EffectDescription.h"
#include "Files/Shader/TempSurfacePool.h"

#include <string>
#include <vector>

namespace runner
{

namespace
{

struct ManagerState
{
    // Null until first needed; while set, it is registered as a collector root.
    CInstance* constructorInstance = nullptr;
    bool initialised = false;
};

ManagerState& M()
{
    static ManagerState state;
    return state;
}

// The root goes before the delete, so the collector holds no root to freed memory. The null
// pointer lets ConstructorInstance build a new placeholder later.
void DropConstructorInstance()
{
    if (M().constructorInstance != nullptr)
    {
        RemoveGCRoot(M().constructorInstance);
        delete M().constructorInstance;
        M().constructorInstance = nullptr;
    }
}

// Made on demand, so a scripted effect can also be created while no Init has run.
CInstance* ConstructorInstance()
{
    if (M().constructorInstance == nullptr)
    {
        M().constructorInstance = new CInstance(0.0f, 0.0f, 0, g_internalObjectIndex, false);
        AddGCRoot(M().constructorInstance);
    }
    return M().constructorInstance;
}

RValue Int32Value(int32_t n)
{
    RValue v{};
    v.i32 = n;
    v.kind = kKindInt32;
    return v;
}

// The "@@Dispose@@" method of a scripted effect's struct: its own "cleanup", when it has one.
void DisposeScriptedEffect(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    FilterHost_CallMethod(self, "cleanup", 0, nullptr);
}

// For a scripted effect the description's shader name is the name of its constructor script. An
// unknown script, or a constructor result that is not an object, gives null, and then no instance
// is made.
VKObjectBase* MakeScriptedHost(const EffectDescription& d)
{
    const int32_t script = Script_FindId(d.shaderName.c_str());
    if (script < 0)
    {
        return nullptr;
    }
    RValue made{};
    SetUndefined(&made);
    RValue arg = Int32Value(script);
    // The constructor call gets the script id as its one argument and the placeholder as self.
    F_NewKFLObject(&made, ConstructorInstance(), nullptr, 1, &arg);
    if (GetValueKind(&made) != kKindObject || made.obj == nullptr)
    {
        FreeValue(&made);
        return nullptr;
    }
    VKObjectBase* host = made.obj;
    host->AddPropertyObject("@@Dispose@@", CreateFunctionObject(DisposeScriptedEffect, 0, false),
                            kPropertyConfigurable | kPropertyWritable);
    FreeValue(&made);
    return host;
}

void SetSingleLayer(EffectInstance* instance, bool single)
{
    if (instance->host != nullptr)
    {
        const RValue flag = Int32Value(single ? 1 : 0);
        Effect_SetProperty(instance->host, kAffectsSingleLayerOnly, &flag);
    }
}

// The match is case-sensitive and needs the underscore: "effect_blur" and "filter_blur" pass,
// "Effect_blur" and "effect" do not. A layer without a name fails.
bool NamesAnEffectLayer(const CRoomLayer* layer)
{
    return layer->name &&
           (layer->name->starts_with("effect_") || layer->name->starts_with("filter_"));
}

// Storing the value and listing the id belong together, because Step and Clear find effect layers
// through the room's list.
void AttachToLayer(CGameRoom* room, CRoomLayer* layer, EffectInstance* instance)
{
    RValue value{};
    value.obj = instance;
    value.kind = kKindObject;
    layer->SetEffect(&value);
    room->AddEffectLayer(layer->id);
}

// The ids of the room's effect layers, copied: the calls may change the list.
std::vector<int32_t> EffectLayerIds(const CGameRoom* room)
{
    return room->effectLayerIds;
}

}  // namespace

EffectInstance* EffectsManager_CreateEffectInstance(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    const EffectDescription* d = EffectsManager_FindDescription(name);
    VKObjectBase* host = nullptr;
    switch (d->kind)
    {
        case kEffectKindEffect:
            host = MakeScriptedHost(*d);
            break;
        case kEffectKindFilter:
        {
            const int shader = Shader_Find(d->shaderName);
            if (shader >= 0)
            {
                host = new FilterHost(Shader_Get(shader), d);
            }
            break;
        }
        default:
            break;
    }
    if (host == nullptr)
    {
        return nullptr;
    }
    auto* instance = new EffectInstance(host, d);
    // Defaults come first and the single-layer flag second, so a new instance starts with the flag
    // at 0. Callers then write their own values over both.
    instance->SetDefaultParameters();
    SetSingleLayer(instance, false);
    return instance;
}

// Room data wins over the layer name: when the data names an effect that cannot be made, the
// function returns without trying the name.
void EffectsManager_InstantiateLayerEffect(CGameRoom* room, CRoomLayer* layer)
{
    if (room == nullptr || layer == nullptr)
    {
        return;
    }
    if (const LayerEffectInfo* info = layer->effectInfo.get())
    {
        EffectInstance* instance = EffectsManager_CreateEffectInstance(info->effectType.c_str());
        if (instance == nullptr)
        {
            return;
        }
        AttachToLayer(room, layer, instance);
        for (const LayerEffectParam& param : info->params)
        {
            // SetTypedValue takes a span of doubles, so the numbers are copied into doubles first.
            const std::vector<double> numbers(param.floats.begin(), param.floats.end());
            instance->SetTypedValue(param.name.c_str(), param.type, numbers, param.texts);
        }
        SetSingleLayer(instance, info->affectsSingleLayer);
        return;
    }
    // The name is used just for a layer whose effect is still undefined, so an effect set earlier
    // is not replaced.
    if (!NamesAnEffectLayer(layer) || GetValueKind(&layer->effect) != kKindUndefined)
    {
        return;
    }
    // A layer called "filter_blur" asks for the effect "_filter_blur".
    const std::string name = "_" + *layer->name;
    if (EffectInstance* instance = EffectsManager_CreateEffectInstance(name.c_str()))
    {
        AttachToLayer(room, layer, instance);
        SetSingleLayer(instance, false);
    }
}

void EffectsManager_Init()
{
    if (M().initialised)
    {
        return;
    }
    DropConstructorInstance();
    ConstructorInstance();
    for (int32_t i = 0; i < Room_GetCount(); ++i)
    {
        CGameRoom* room = Room_Get(i);
        if (room == nullptr)
        {
            continue;
        }
        for (CRoomLayer* layer = room->layers.first; layer != nullptr; layer = layer->next)
        {
            if (layer->effectInfo == nullptr && NamesAnEffectLayer(layer))
            {
                // The result is not used. The call gets the description made even when the layer
                // already carries an effect, a case in which InstantiateLayerEffect returns before
                // looking it up.
                EffectsManager_FindDescription("_" + *layer->name);
            }
            EffectsManager_InstantiateLayerEffect(room, layer);
        }
    }
    M().initialised = true;
}

void EffectsManager_Clear()
{
    for (int32_t i = 0; i < Room_GetCount(); ++i)
    {
        CGameRoom* room = Room_Get(i);
        if (room == nullptr)
        {
            continue;
        }
        for (const int32_t id : EffectLayerIds(room))
        {
            if (CRoomLayer* layer = RoomLayers_FindLayer(room, id))
            {
                RValue undefined{};
                SetUndefined(&undefined);
                // Undefined is the value the name path of InstantiateLayerEffect tests for, so the
                // next Init can give the layer its effect again.
                layer->SetEffect(&undefined);
            }
        }
        room->ClearEffectLayers();
    }
    DropConstructorInstance();
    EffectsManager_FreeTempSurfaces();
    M().initialised = false;
}

void EffectsManager_Step(CGameRoom* room)
{
    if (room == nullptr)
    {
        room = g_runningRoom;
    }
    if (room == nullptr)
    {
        return;
    }
    const int32_t frame = EffectsManager_GetFrame();
    for (const int32_t id : EffectLayerIds(room))
    {
        CRoomLayer* layer = RoomLayers_FindLayer(room, id);
        if (layer == nullptr)
        {
            continue;
        }
        // This comes before the visibility test, so a hidden layer also takes over its requested
        // state.
        layer->fxActive = layer->fxEnabled;
        EffectInstance* instance = EffectsManager_GetEffectInstance(&layer->effect);
        // With two layers sharing an instance at frame 41, the first steps it and records 41, and
        // the second finds 41 and skips it.
        if (!layer->visible || !layer->fxActive || instance == nullptr ||
            instance->lastSteppedFrame == frame)
        {
            continue;
        }
        FilterHost_CallMethod(instance->host, "step", 0, nullptr);
        instance->lastSteppedFrame = frame;
    }
    // Both calls run once per Step even when the room has no effect layers, but not when there is
    // no room at all.
    EffectsManager_AgeTempSurfaces();
    EffectsManager_AdvanceFrame();
}

void EffectsManager_CallOnAllLayers(const char* method, CGameRoom* room, bool visibleOnly)
{
    if (room == nullptr)
    {
        room = g_runningRoom;
    }
    if (room == nullptr || method == nullptr)
    {
        return;
    }
    for (const int32_t id : EffectLayerIds(room))
    {
        const CRoomLayer* layer = RoomLayers_FindLayer(room, id);
        if (layer == nullptr || (visibleOnly && !layer->visible))
        {
            continue;
        }
        // Nothing here tracks instances, so one shared by two listed layers gets the call twice,
        // unlike in Step. A layer without an effect yields a null host, which
        // FilterHost_CallMethod ignores.
        FilterHost_CallMethod(EffectsManager_GetFilterHost(&layer->effect), method, 0, nullptr);
    }
}

// Resetting the whole state also clears the initialised flag, so the next Init runs in full.
void EffectsManager_Forget()
{
    // The placeholder belongs to the previous file's collector state: it is let go untouched.
    M() = ManagerState{};
    Effect_ResetPrototypes();
}

}  // namespace runner
