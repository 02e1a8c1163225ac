// Game shader programs: a shader asset carries several vertex/fragment text pairs written for
// different shading languages, and the device links the first pair its GLSL compiler accepts.
// Attributes are bound to fixed locations by name before linking, so input layouts can name
// them. Main thread only.
#pragma once

#include "Host/Gpu/Gpu.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runner::host
{

struct ShaderTextPair
{
    std::string_view vertex;
    std::string_view fragment;
};

struct ShaderProgramBuild
{
    ShaderHandle shader;  // none when no pair could be linked
    int pair = -1;        // the pair that was linked
    // When none links: the stage that failed in the pair that got furthest (the pixel stage
    // once any pair's vertex text compiled), and every pair's log.
    ShaderStage failedStage = ShaderStage::Vertex;
    std::string log;
};

// Tries the pairs in order; pairs with an empty text are passed over.
ShaderProgramBuild createShaderFromPairs(
    GpuDevice& gpu, std::span<const ShaderTextPair> pairs,
    const std::vector<std::pair<std::string, uint32_t>>& attributes);

}  // namespace runner::host
