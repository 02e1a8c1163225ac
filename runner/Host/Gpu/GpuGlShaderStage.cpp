// The GL driver's single-stage compile check, used to tell which stage of a text pair fails.
#include "Host/Gpu/GpuGl.h"

namespace runner::host
{

Result<void> GpuDeviceGl::compileShaderStage(ShaderStage stage, const std::string& text)
{
    auto compiled =
        compileStage(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, text);
    if (!compiled)
    {
        return compiled.error();
    }
    glDeleteShader(*compiled);
    return {};
}

}  // namespace runner::host
