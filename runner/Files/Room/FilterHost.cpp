/*
 * Runs a filter's shader over drawn pixels, in a pass that LayerBegin opens and LayerEnd
 * completes. With the single-layer property set, LayerBegin redirects the layer's drawing into a
 * temporary surface and LayerEnd draws that surface through the shader onto the previous target.
 * Otherwise LayerBegin does nothing, and LayerEnd filters the current target surface into a
 * temporary one and copies the result back. The surface field links the two calls: a value of 0 or
 * more means a redirected pass is open. Uniform handles are looked up once at construction, while
 * parameter values are read from the host's properties at every pass.
 */
#include "Files/Room/FilterHost.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/ClassPrototype.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VariableNames.h"
#include "Files/Graphics/DrawShapes.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Room/EffectInstance.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Room/RoomDrawLayers.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Shader/EffectDescription.h"
#include "Files/Shader/TempSurfacePool.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/Timing.h"

#include <array>
#include <string>

namespace runner
{

namespace
{

constexpr int32_t kEventTypeDraw = 8;
// Blend codes of the render-state cache.
constexpr int32_t kBlendZero = 1;
constexpr int32_t kBlendOne = 2;
constexpr int32_t kBlendSrcAlpha = 5;
constexpr int32_t kBlendInvSrcAlpha = 6;
constexpr int32_t kBlendInvDestAlpha = 8;

// The host a native method runs on, or null.
FilterHost* HostOf(VKObjectBase* self)
{
    // The kind is tested before the cast because a method can be run with another object as self;
    // the native methods then do nothing.
    return self != nullptr && self->objectKind == kObjectKindFilterHost
               ? static_cast<FilterHost*>(self)
               : nullptr;
}

int32_t LayerIdArgument(int argc, RValue* args)
{
    // A missing argument becomes -1. LayerBegin and LayerEnd take the id but do not use it.
    return argc > 0 ? GetArgInt32(args, 0) : -1;
}

// Forgets the surface id without freeing the surface. It serves both "cleanup" and "@@Dispose@@".
void M_Cleanup(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    if (FilterHost* host = HostOf(self))
    {
        host->surface = -1;
    }
}

// The first step just records the start, so time counts from the first step and not from creation.
// With a start at 5,000,000 microseconds, a step at 6,500,000 gives an elapsed value of 1,500,000.
// Time that passes while the layer is not stepped is included in the next difference.
void M_Step(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    FilterHost* host = HostOf(self);
    if (host == nullptr)
    {
        return;
    }
    const int64_t now = GetTimeMicroseconds();
    if (host->startTime < 0)
    {
        host->startTime = now;
    }
    else
    {
        host->elapsed = now - host->startTime;
    }
}

void M_LayerBegin(RValue*, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    if (FilterHost* host = HostOf(self))
    {
        host->LayerBegin(LayerIdArgument(argc, args));
    }
}

void M_LayerEnd(RValue*, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    if (FilterHost* host = HostOf(self))
    {
        host->LayerEnd(LayerIdArgument(argc, args));
    }
}

void M_RoomStart(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{}

// LayerEnd sets the id back to -1 when it closes a pass, so a surface found here comes from a pass
// that was not closed.
void M_RoomEnd(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    FilterHost* host = HostOf(self);
    if (host != nullptr && host->surface >= 0)
    {
        Surface_Free(host->surface, false);
        host->surface = -1;
    }
}

struct MethodRow
{
    const char* name;
    BuiltinFunction function;
    int argc;
};

// These names are the link to the callers: the effects manager calls "step", "room_start" and
// "room_end" by text, so a renamed row is silently no longer called.
constexpr MethodRow kMethods[] = {
    {"cleanup", M_Cleanup, 0},        {"step", M_Step, 0},
    {"layer_begin", M_LayerBegin, 1}, {"layer_end", M_LayerEnd, 1},
    {"room_start", M_RoomStart, 0},   {"room_end", M_RoomEnd, 0},
    {"@@Dispose@@", M_Cleanup, 0},
};

// LayerBegin and LayerEnd both ask this, and they must get the same answer within a pass, since
// one pushes the render state that the other pops.
bool InDrawEvent()
{
    return g_layerScriptContext.eventType == kEventTypeDraw &&
           g_layerScriptContext.eventNumber == kDrawEventDraw;
}

// The uniform setter takes four values; the unused two are filled with zeros.
std::array<double, 4> Pair(double a, double b)
{
    return {a, b, 0.0, 0.0};
}

// A size below 1 gives 0, which avoids a division by zero; a size of 256 gives 0.00390625.
double Reciprocal(double size)
{
    return size < 1.0 ? 0.0 : 1.0 / size;
}

void SetIdentityMatrices()
{
    GR_D3D_SetMatrixInvalidateCull(kMatrixWorld, kMatrixIdentity);
    GR_D3D_SetMatrixInvalidateCull(kMatrixView, kMatrixIdentity);
    GR_D3D_SetMatrixInvalidateCull(kMatrixProjection, kMatrixIdentity);
}

// Draws the surface over the whole target in clip space (under identity matrices).
void DrawWholeTarget(int32_t surface, float width, float height)
{
    // Clip space runs from -1 to 1 with y pointing up. For a 640 by 360 surface the scales are
    // 2/640 and -2/360, so the quad starts at (-1, 1) and ends at (1, -1).
    Surface_DrawExt(surface, -1.0f, 1.0f, 2.0f / width, -2.0f / height, 0.0f, 0xFFFFFF, 1.0f);
    // The quad has to be drawn now, while the caller's shader, target and blend states are still
    // in force.
    VertexBatch_Flush();
}

// A sampler parameter: the first frame of a bitmap sprite at the sampler's stage, its size
// uniforms and the parameter's own wrapping and filtering.
void BindSampler(const EffectParameter& p, int32_t stage, int32_t dimensions, int32_t texelSize,
                 const RValue* value)
{
    const CSprite* sprite = Sprite_Get(GetArgInt32(value, 0));
    // A missing sprite, one that is not a bitmap or a negative stage leaves the stage and its size
    // uniforms as they were.
    if (sprite == nullptr || sprite->kind != kSpriteKindBitmap || stage < 0)
    {
        return;
    }
    const SpriteFrameTexture frame = sprite->GetTexture(0);
    // A frame that sits on a texture page uses the page's texture; otherwise the frame has a
    // texture id of its own.
    const int id = frame.entry != nullptr ? frame.entry->texture : frame.id;
    CTexture* texture = GR_Texture_Exists(id) ? GR_Texture_GetCTexture(id) : nullptr;
    if (texture == nullptr)
    {
        return;
    }
    // Queued vertices are drawn before the texture and sampler states change under them.
    VertexBatch_Flush();
    GR_D3D_SetTexture(stage, texture);
    const double w = sprite->width;
    const double h = sprite->height;
    // These are the sprite's own dimensions, not those of a texture page it may share.
    GR_D3D_SetShaderUniformFloats(dimensions, 2, Pair(w, h));
    GR_D3D_SetShaderUniformFloats(texelSize, 2, Pair(Reciprocal(w), Reciprocal(h)));
    RenderStateCache& cache = GetRenderStateCache();
    const int32_t address = p.repeat ? 0 : 1;
    const int32_t filter = p.filter ? 1 : 0;
    cache.SetSamplerState(stage, kSsAddressU, address);
    cache.SetSamplerState(stage, kSsAddressV, address);
    cache.SetSamplerState(stage, kSsMagFilter, filter);
    cache.SetSamplerState(stage, kSsMinFilter, filter);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Construction
// ------------------------------------------------------------------------------------------------

FilterHost::FilterHost(CShaderResource* shaderRecord, const EffectDescription* d)
    : shader(shaderRecord), description(d)
{
    // HostOf recognises a host by this kind, so the native methods depend on it.
    objectKind = kObjectKindFilterHost;
    RegisterNewObject(this);
    InitClassPrototype(this, Effect_PrototypeCache(0), "FilterHost", "FilterHostPrototype", nullptr,
                       0);
    for (const MethodRow& row : kMethods)
    {
        // Every host gets the methods as its own writable properties, so game code can replace one
        // on a single host.
        AddPropertyObject(row.name, CreateFunctionObject(row.function, row.argc, false),
                          kPropertyConfigurable | kPropertyWritable);
    }
    if (shader == nullptr)
    {
        return;
    }
    vTime = GR_D3D_GetShaderUniform(shader, "kf_vTime");
    pTime = GR_D3D_GetShaderUniform(shader, "kf_pTime");
    pSurfaceDimensions = GR_D3D_GetShaderUniform(shader, "kf_pSurfaceDimensions");
    pSurfaceTexelSize = GR_D3D_GetShaderUniform(shader, "kf_pSurfaceTexelSize");
    pCamOffset = GR_D3D_GetShaderUniform(shader, "kf_pCamOffset");
    pPreMultiplyAlpha = GR_D3D_GetShaderUniform(shader, "kf_pPreMultiplyAlpha");
    ResolveParameterHandles();
}

// The base releases its contents first, then the object deletes itself. Hosts must therefore be
// created with new, and nothing may touch the host after this call.
void FilterHost::FreeContents(bool keepMap)
{
    VKObjectBase::FreeContents(keepMap);
    delete this;
}

void FilterHost::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    VKObjectBase::FreeContentsOnGCThread(deferred);
    delete this;
}

// Builds three lists that run parallel to the description's parameters, with -1 where nothing
// applies. If it returns early the lists stay empty, and the size check in UploadParameters then
// stops any upload for a description with parameters.
void FilterHost::ResolveParameterHandles()
{
    if (shader == nullptr || description == nullptr)
    {
        return;
    }
    const size_t count = description->parameters.size();
    valueHandles.assign(count, -1);
    dimensionsHandles.assign(count, -1);
    texelSizeHandles.assign(count, -1);
    for (size_t i = 0; i < count; ++i)
    {
        const std::string& name = description->parameters[i].name;
        if (description->parameters[i].type == kEffectParamTypeSampler)
        {
            // For a sampler the value handle is a texture stage, not a uniform. A sampler called
            // "mask" also looks up the uniforms "maskDimensions" and "maskTexelSize".
            valueHandles[i] = GR_D3D_GetShaderSampler(shader, name.c_str());
            dimensionsHandles[i] = GR_D3D_GetShaderUniform(shader, (name + "Dimensions").c_str());
            texelSizeHandles[i] = GR_D3D_GetShaderUniform(shader, (name + "TexelSize").c_str());
        }
        else
        {
            valueHandles[i] = GR_D3D_GetShaderUniform(shader, name.c_str());
        }
    }
}

// ------------------------------------------------------------------------------------------------
// The filter pass
// ------------------------------------------------------------------------------------------------

void FilterHost::LayerBegin(int32_t)
{
    if (!InDrawEvent())
    {
        return;
    }
    const RValue* single = OwnPropertyOrNull(kAffectsSingleLayerOnly);
    // A host without the property counts as not single-layer.
    if (single == nullptr || !GetArgBool(single, 0))
    {
        return;
    }
    const int32_t target = Surface_GetTarget();
    // A negative target means the back buffer, whose size comes from the swap chain.
    const int32_t width = target >= 0 ? Surface_GetWidth(target) : GR_D3D_GetSwapChainWidth();
    const int32_t height = target >= 0 ? Surface_GetHeight(target) : GR_D3D_GetSwapChainHeight();
    surface = EffectsManager_AcquireTempSurface(width, height);
    if (surface < 0)
    {
        return;
    }
    CViewCamera* active = g_CM().GetActiveCamera();
    // The copy is taken before the target changes, so the region set up below uses the view as it
    // was. It is destroyed on the failure path as well as after use.
    CViewCamera* copy = active != nullptr ? g_CM().CloneCamera(active->id) : nullptr;
    // A target that cannot be set leaves the layer to draw as it is.
    if (!Surface_SetTargetExt(0, surface))
    {
        if (copy != nullptr)
        {
            g_CM().DestroyCamera(copy->id);
        }
        EffectsManager_ReleaseTempSurface(surface);
        // The -1 tells LayerEnd that no pass is open. The state has not been pushed yet, so there
        // is nothing to pop.
        surface = -1;
        return;
    }
    // Starts the surface fully transparent, so pixels the layer does not touch keep alpha 0.
    Graphics_DrawClearAlpha(0, 0.0f);
    if (copy != nullptr)
    {
        SetupRegionCamera(copy->viewX, copy->viewY, copy->viewWidth, copy->viewHeight, copy->angle,
                          active);
        copy->Apply();
        g_CM().DestroyCamera(copy->id);
    }
    RenderStateCache& cache = GetRenderStateCache();
    // Left open on purpose: LayerEnd pops it when it finds the surface set.
    cache.PushState();
    // Colours blend as before while the surface's alpha gathers the layer's coverage.
    if (cache.GetRenderState(kRsSepAlphaEnable) == 0 &&
        cache.GetRenderState(kRsSrcBlend) == kBlendSrcAlpha &&
        cache.GetRenderState(kRsDestBlend) == kBlendInvSrcAlpha)
    {
        // Applies to plain alpha blending alone; other blend modes stay as they are. Alpha becomes
        // source * (1 - destination) + destination: 0.5 drawn over 0.5 gives 0.75, where the
        // colour factors would give 0.5 and lose coverage.
        cache.SetRenderState(kRsSepAlphaEnable, 1);
        cache.SetRenderState(kRsSrcBlendAlpha, kBlendInvDestAlpha);
        cache.SetRenderState(kRsDestBlendAlpha, kBlendOne);
    }
}

void FilterHost::LayerEnd(int32_t)
{
    if (!InDrawEvent())
    {
        return;
    }
    const bool singleLayer = surface >= 0;
    RenderStateCache& cache = GetRenderStateCache();
    int32_t cur = Surface_GetTarget();
    // Without a surface of its own the filter needs a target surface to read from, so drawing
    // straight to the back buffer is left unfiltered.
    if (cur < 0 && !singleLayer)
    {
        return;
    }
    int32_t tmp = -1;
    if (singleLayer)
    {
        // Balances the push in LayerBegin, before this function pushes a state of its own. After
        // the target is reset, the layer's surface becomes the source to draw.
        cache.PopState();
        Surface_ResetTarget();
        cur = surface;
    }
    const float w = static_cast<float>(Surface_GetWidth(cur));
    const float h = static_cast<float>(Surface_GetHeight(cur));
    if (!singleLayer)
    {
        // The temporary surface matches the target's size, so the picture is copied back one to
        // one.
        tmp = EffectsManager_AcquireTempSurface(static_cast<int32_t>(w), static_cast<int32_t>(h));
        if (tmp < 0)
        {
            return;
        }
    }

    CShaderResource* savedShader = Shader_GetBound();
    // No path returns between here and the matching pop at the end, so shader, depth and matrices
    // are restored too.
    cache.PushState();
    Matrix saved[3] = {};
    GR_D3D_GetMatrix(kMatrixWorld, saved[0]);
    GR_D3D_GetMatrix(kMatrixView, saved[1]);
    GR_D3D_GetMatrix(kMatrixProjection, saved[2]);
    const float savedDepth = GR_GetDrawDepth();
    const CViewCamera* camera = g_CM().GetActiveCamera();
    const double camX = camera != nullptr ? camera->viewX : 0.0;
    const double camY = camera != nullptr ? camera->viewY : 0.0;

    if (!singleLayer)
    {
        // A surface cannot be read as a texture while it is also the target, so the filter writes
        // into the temporary one.
        Surface_SetTargetExt(0, tmp);
    }
    Shader_Request(shader);
    Shader_Apply();
    cache.SetRenderState(kRsZTestEnable, 0);
    cache.SetRenderState(kRsZWriteEnable, 0);
    // With blending off the shader's output, alpha included, replaces what the temporary surface
    // held.
    cache.SetRenderState(kRsBlendEnable, 0);
    cache.SetRenderState(kRsColourWriteEnable, -1);
    cache.SetRenderState(kRsCullMode, 0);
    SetIdentityMatrices();

    // The elapsed time is in microseconds and the shader gets seconds: 1,500,000 becomes 1.5.
    const double seconds = static_cast<double>(elapsed) / 1000000.0;
    GR_D3D_SetShaderUniformFloats(vTime, 1, {seconds, 0, 0, 0});
    GR_D3D_SetShaderUniformFloats(pTime, 1, {seconds, 0, 0, 0});
    GR_D3D_SetShaderUniformFloats(pSurfaceDimensions, 2, Pair(w, h));
    GR_D3D_SetShaderUniformFloats(pSurfaceTexelSize, 2, Pair(Reciprocal(w), Reciprocal(h)));
    GR_D3D_SetShaderUniformFloats(pCamOffset, 2, Pair(camX, camY));
    // Set to 1 for a single layer, to go with the premultiplied blend chosen below.
    GR_D3D_SetShaderUniformFloats(pPreMultiplyAlpha, 1, {singleLayer ? 1.0 : 0.0, 0, 0, 0});
    UploadParameters();

    if (singleLayer)
    {
        // The layer's premultiplied colours go over the target.
        cache.SetRenderState(kRsBlendEnable, 1);
        cache.SetRenderState(kRsSepAlphaEnable, 0);
        // The source is added unscaled because its colour already includes its alpha: a colour of
        // 0.5 at alpha 0.5 over a target of 1.0 gives 0.5 + 0.5 * 1.0 = 1.0.
        cache.SetRenderState(kRsSrcBlend, kBlendOne);
        cache.SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    }
    GR_SetDrawDepth(0.0f);
    DrawWholeTarget(cur, w, h);

    if (!singleLayer)
    {
        // The filtered copy replaces the target (blending is still off).
        Surface_ResetTarget();
        // The matrices are set again because the target has changed since they were last set.
        SetIdentityMatrices();
        // The copy back runs without the filter shader; otherwise the filter would be applied
        // twice.
        Shader_Request(nullptr);
        Shader_Apply();
        DrawWholeTarget(tmp, w, h);
        EffectsManager_ReleaseTempSurface(tmp);
    }
    else
    {
        EffectsManager_ReleaseTempSurface(surface);
        // Closes the pass, so the next LayerEnd does not take this surface for an open one.
        surface = -1;
    }

    cache.PopState();
    Shader_Request(savedShader);
    Shader_Apply();
    GR_SetDrawDepth(savedDepth);
    GR_D3D_SetMatrixInvalidateCull(kMatrixWorld, saved[0]);
    GR_D3D_SetMatrixInvalidateCull(kMatrixView, saved[1]);
    GR_D3D_SetMatrixInvalidateCull(kMatrixProjection, saved[2]);
}

// Entry i of the handle lists belongs to parameter i of the description, so differing sizes stop
// the upload.
void FilterHost::UploadParameters()
{
    if (description == nullptr || valueHandles.size() != description->parameters.size())
    {
        return;
    }
    for (size_t i = 0; i < description->parameters.size(); ++i)
    {
        const EffectParameter& p = description->parameters[i];
        const RValue* value = OwnPropertyOrNull(p.name.c_str());
        // A parameter the host does not hold is skipped and nothing is uploaded for it.
        if (value == nullptr)
        {
            continue;
        }
        const int32_t handle = valueHandles[i];
        if (GetValueKind(value) == kKindArray)
        {
            RefDynamicArrayOfRValue* array = value->arr;
            // A null array counts as length 0. Arrays are uploaded for float, int and bool
            // parameters; an array held by a sampler parameter is passed over.
            const int length = array != nullptr ? array->Length() : 0;
            if (p.type == kEffectParamTypeFloat)
            {
                std::vector<float> floats(static_cast<size_t>(length));
                for (int k = 0; k < length; ++k)
                {
                    floats[static_cast<size_t>(k)] = GetArgFloat(array->ElementAt(k), 0);
                }
                GR_D3D_SetShaderUniformF(handle, floats);
            }
            else if (p.type == kEffectParamTypeInt || p.type == kEffectParamTypeBool)
            {
                std::vector<int32_t> ints(static_cast<size_t>(length));
                for (int k = 0; k < length; ++k)
                {
                    ints[static_cast<size_t>(k)] = GetArgInt32(array->ElementAt(k), 0);
                }
                GR_D3D_SetShaderUniformI(handle, ints);
            }
            continue;
        }
        switch (p.type)
        {
            case kEffectParamTypeFloat:
                GR_D3D_SetShaderUniformFloats(handle, 1, {GetArgReal(value, 0), 0, 0, 0});
                break;
            case kEffectParamTypeInt:
            case kEffectParamTypeBool:
                // The setter takes its integers as doubles; bools go the same way as ints.
                GR_D3D_SetShaderUniformInts(handle, 1, {double(GetArgInt32(value, 0)), 0, 0, 0});
                break;
            case kEffectParamTypeSampler:
                BindSampler(p, handle, dimensionsHandles[i], texelSizeHandles[i], value);
                break;
            default:
                break;
        }
    }
}

// Returns null for a name without a variable id and for a slot that is missing or unset. A slot
// holding undefined is still returned, since undefined is a different kind from unset.
const RValue* FilterHost::OwnPropertyOrNull(const char* name)
{
    const int32_t id = LookupVariableId(name);
    const RValue* slot = id >= 0 ? FindProperty(id) : nullptr;
    return slot != nullptr && GetValueKind(slot) != kKindUnset ? slot : nullptr;
}

}  // namespace runner
