// FilterHost: the host object of a filter-kind layer effect (object kind 21, class "FilterHost").
//
// It holds the filter's shader record and description, finds the shader's filter uniforms and
// per-parameter uniforms once, and carries seven script-callable methods: "cleanup", "step",
// "layer_begin", "layer_end", "room_start", "room_end" and "@@Dispose@@". The layer walk of the
// room draw calls "layer_begin" and "layer_end" around each layer; the host acts only in the
// Draw event (8, 0).
//
// "layer_end" runs the filter's pixel shader as one quad over the whole render target: in
// full-target mode over everything drawn so far (copied through the shader into a pooled surface
// and back), in single-layer mode (host property kfAffectsSingleLayerOnly true) over the layer
// alone, which "layer_begin" sent into a pooled surface of its own, blended onto the target as
// premultiplied colour. The host's parameter properties become the shader's uniforms; sampler
// parameters bind a sprite's texture with the parameter's own filtering and wrapping.
//
// Filter uniforms: kf_vTime and kf_pTime (seconds since the host's first step),
// kf_pSurfaceDimensions (w, h), kf_pSurfaceTexelSize (1/w, 1/h), kf_pCamOffset (the active
// camera's view x and y), kf_pPreMultiplyAlpha (1 in single-layer mode). Main thread only.
#pragma once

#include "Files/Code/VKObjectBase.h"

#include <cstdint>
#include <vector>

namespace runner
{

struct CShaderResource;
struct EffectDescription;

class FilterHost : public VKObjectBase
{
public:
    // Registered with the collector, the seven methods added; with a shader the filter uniforms
    // and parameter handles are looked up.
    FilterHost(CShaderResource* shader, const EffectDescription* description);

    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;

    // One handle per description parameter: a sampler's slot and its "<name>Dimensions" and
    // "<name>TexelSize" uniforms, any other parameter's uniform (-1 for the other two).
    void ResolveParameterHandles();
    void LayerBegin(int32_t layerId);
    void LayerEnd(int32_t layerId);

    CShaderResource* shader = nullptr;
    const EffectDescription* description = nullptr;
    int32_t surface = -1;  // the layer's own surface between layer_begin and layer_end
    int64_t startTime = -1;
    int64_t elapsed = 0;
    int32_t vTime = -1;
    int32_t pTime = -1;
    int32_t pSurfaceDimensions = -1;
    int32_t pSurfaceTexelSize = -1;
    int32_t pCamOffset = -1;
    int32_t pPreMultiplyAlpha = -1;
    std::vector<int32_t> valueHandles;
    std::vector<int32_t> dimensionsHandles;
    std::vector<int32_t> texelSizeHandles;

private:
    // Each described parameter the host holds goes to its uniform or sampler.
    void UploadParameters();
    const RValue* OwnPropertyOrNull(const char* name);
};

}  // namespace runner
