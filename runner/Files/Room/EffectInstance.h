// Effect instances: the script values of layer effects (object kind 22).
//
// An EffectInstance joins an effect description to the host object that does the work: a
// FilterHost (FilterHost.h) for a filter, the struct its constructor script made for a scripted
// effect. The description's parameters are ordinary properties of the host, so game code, the fx
// built-ins and the filter's uniform upload all read and write the same values. The host's
// property kfAffectsSingleLayerOnly (int32 0 or 1) makes a filter draw its layer into a surface
// of its own.
//
// Effect instances and hosts live under the collector: layers keep theirs through their
// collector proxies. Main thread only.
#pragma once

#include "Files/Code/VKObjectBase.h"

#include <cstdint>
#include <span>
#include <string>

namespace runner
{

struct EffectDescription;

constexpr int32_t kObjectKindFilterHost = 21;
constexpr int32_t kObjectKindEffectInstance = 22;

// The host property that sends a filter's layer through a surface of its own.
inline constexpr const char* kAffectsSingleLayerOnly = "kfAffectsSingleLayerOnly";

class EffectInstance : public VKObjectBase
{
public:
    // Registered with the collector; the next serial number; never stepped.
    EffectInstance(VKObjectBase* host, const EffectDescription* description);

    // The base marking, then the host's when the base marked this object.
    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;
    // Forgets the host, then clears the weak references.
    void DetachWeakRefs() override;

    // Every described parameter with defaults becomes its host property: a single value for a
    // count below 2, else an array; floats as reals, ints and bools as int32, samplers as the
    // sprite index of the named sprite (-1 when none).
    void SetDefaultParameters();
    // One host property from typed values with the conversion of the defaults: numbers for the
    // number types, texts (sprite names) for samplers.
    void SetTypedValue(const char* name, int32_t type, std::span<const double> numbers,
                       std::span<const std::string> texts);

    // ---- The operations of the fx built-ins; each does nothing without host or description ----
    // out := a new array of the parameter names in description order; false when there are none.
    bool GetParameterNames(RValue* out);
    // The host's slot of a described parameter (made, undefined, when missing); null when the
    // name is not described.
    RValue* GetParameter(const char* name);
    // out := a new "EffectParameterObject" struct with a copy of every described parameter;
    // false without host or description.
    bool GetParameters(RValue* out);
    // The host property gets a copy of the value when the name is described.
    bool SetParameter(const char* name, const RValue* value);
    // Copies every described parameter the struct holds; true when there are parameters.
    bool SetParameters(VKObjectBase* values);
    // The host's own property of that name, or null.
    RValue* GetSingleLayer(const char* name);

    VKObjectBase* host = nullptr;
    const EffectDescription* description = nullptr;
    int32_t serial = 0;
    int32_t lastSteppedFrame = -1;  // the effects manager's frame counter at the last step
};

// An object value of object kind 22.
bool EffectsManager_IsEffectInstance(const RValue* value);
// The instance an effect value holds, else null.
EffectInstance* EffectsManager_GetEffectInstance(const RValue* value);
// The host of an effect value, else null.
VKObjectBase* EffectsManager_GetFilterHost(const RValue* value);

// Calls the host's property of that name when it holds a method, with the host as self; a host
// without it (or null) does nothing.
void FilterHost_CallMethod(VKObjectBase* host, const char* name, int argc, RValue* args);
// True when the host holds a method under that name.
bool FilterHost_HasMethod(VKObjectBase* host, const char* name);

// Stores a copy of value as the object's own property name (with the object as barrier owner).
void Effect_SetProperty(VKObjectBase* object, const char* name, const RValue* value);

// Forgets the shared prototypes of the effect classes (a new data file makes them again).
void Effect_ResetPrototypes();
// The prototype cache of an effect class: 0 FilterHost, 1 EffectParameterObject.
VKObjectBase** Effect_PrototypeCache(int slot);

}  // namespace runner
