/*
 * Walks the pairs until the device links one, gathering errors and the failed stage from those it
 * refuses.
 */
#include "Host/Gpu/GpuShaderProgram.h"

namespace runner::host
{

ShaderProgramBuild createShaderFromPairs(
    GpuDevice& gpu, std::span<const ShaderTextPair> pairs,
    const std::vector<std::pair<std::string, uint32_t>>& attributes)
{
    ShaderProgramBuild build;
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const ShaderTextPair& p = pairs[i];
        if (p.vertex.empty() || p.fragment.empty())
        {
            continue;
        }
        ShaderSource source{std::string(p.vertex), std::string(p.fragment), attributes};
        auto made = gpu.createShader(source);
        if (made)
        {
            build.shader = *made;
            // Skipped pairs still count in this index, so an empty pair followed by a good one
            // gives 1.
            build.pair = static_cast<int>(i);
            return build;
        }
        build.log += "pair " + std::to_string(i) + ": " + made.error().message + "\n";
        // The vertex text is compiled again alone; if it passes, a later part failed, and no later
        // pair resets this.
        if (gpu.compileShaderStage(ShaderStage::Vertex, source.vertex))
        {
            build.failedStage = ShaderStage::Pixel;
        }
    }
    return build;
}

}  // namespace runner::host
