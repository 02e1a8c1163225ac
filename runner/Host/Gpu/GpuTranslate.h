// The one place where Direct3D 11 codes become OpenGL values. Each function gives the GL enum
// value (as a plain number, so that this header needs no GL header) or nothing when the code is
// not a valid value of its kind. Used by the GL driver when it builds state objects.
#pragma once

#include "Host/Gpu/Gpu.h"

#include <cstdint>
#include <optional>

namespace runner::host::gltranslate
{

std::optional<uint32_t> blendFactor(int d3dBlend);
std::optional<uint32_t> blendOp(int d3dBlendOp);
std::optional<uint32_t> comparison(int d3dComparison);
std::optional<uint32_t> stencilOp(int d3dStencilOp);
// mirrorOnce: the context has GL_MIRROR_CLAMP_TO_EDGE; without it mirror-once clamps.
std::optional<uint32_t> addressMode(int d3dAddress, bool mirrorOnce);

struct CullState
{
    bool enable = false;
    uint32_t face = 0;  // GL_FRONT or GL_BACK
};
std::optional<CullState> cullMode(int d3dCull);
std::optional<uint32_t> polygonMode(int d3dFill);  // GL_LINE or GL_FILL

struct FilterState
{
    uint32_t minFilter = 0;
    uint32_t magFilter = 0;
    bool anisotropic = false;
    bool comparison = false;
};
std::optional<FilterState> filter(int d3dFilter);

uint32_t primitiveMode(Topology topology);

struct TextureFormatGl
{
    uint32_t internalFormat = 0;
    uint32_t format = 0;
    uint32_t type = 0;
};
TextureFormatGl textureFormat(TextureFormat format);

struct VertexFormatGl
{
    int components = 0;
    uint32_t type = 0;
    bool normalised = false;
    bool integer = false;  // read with glVertexAttribIPointer
};
std::optional<VertexFormatGl> vertexFormat(VertexFormat format);

}  // namespace runner::host::gltranslate
