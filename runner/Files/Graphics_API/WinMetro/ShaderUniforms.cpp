// Uniform and sampler handles, the packing of uniform data into the shadow copies, the setters
// of the bound shader, and the requested/bound shader with its built-in uniform uploads.
#include "Files/Graphics_API/WinMetro/D3DShader.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/ShaderResource.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace runner
{

namespace
{

// The requested shader is what was last asked for, the bound one is what the setters write to, and
// Shader_Apply copies the first into the second. The pointers own nothing: they refer to records
// of the shader table.
struct Binding
{
    CShaderResource* requested = nullptr;
    CShaderResource* bound = nullptr;
    // True while the two differ, so asking for another shader and then for the bound one again
    // leaves nothing to apply.
    bool pending = false;
    int32_t baseTextureStage = 0;
    // The shader whose compile error is being raised, for the error's names.
    const CShaderResource* reporting = nullptr;
};

Binding g;

CShader* shaderOf(const CShaderResource* record)
{
    return record != nullptr ? GR_D3D_GetShader(record->shaderIndex) : nullptr;
}

// The bound CShader when the handle names one of its uniforms.
CShader* boundFor(int handle)
{
    CShader* s = shaderOf(g.bound);
    // A handle is an index into the uniform list, with -1 for a name that was not found, so
    // setting an absent uniform ends here and changes nothing.
    if (handle < 0 || s == nullptr || handle >= static_cast<int>(s->uniforms.size()))
    {
        return nullptr;
    }
    return s;
}

int32_t truncToInt(double v)
{
    // The test is negated so that NaN, which fails both comparisons, enters the branch and gives
    // 0. The lower bound is one below INT32_MIN because truncation drops the fraction:
    // -2147483648.7 is no overflow and gives INT32_MIN, while 2147483648.0 is clamped to
    // INT32_MAX.
    if (!(v > -2147483649.0 && v < 2147483648.0))
    {
        return std::isnan(v) ? 0 : (v < 0 ? INT32_MIN : INT32_MAX);
    }
    return static_cast<int32_t>(v);
}

void uploadMatrices(const std::array<Matrix, kMatrixCount>& matrices)
{
    if (g.bound == nullptr)
    {
        return;
    }
    std::array<float, 16 * kMatrixCount> data{};
    for (int i = 0; i < kMatrixCount; ++i)
    {
        std::copy(matrices[static_cast<size_t>(i)].begin(), matrices[static_cast<size_t>(i)].end(),
                  data.begin() + 16 * i);
    }
    GR_D3D_SetShaderUniformMatrix(g.bound->matricesHandle, kMatrixCount, data);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lookups

int GR_D3D_GetShaderUniform(const CShaderResource* record, const char* name)
{
    const CShader* s = shaderOf(record);
    if (s == nullptr || name == nullptr)
    {
        return -1;
    }
    // The plain name and the one with a leading underscore both match: "tint" finds "tint" or
    // "_tint", whichever comes first in the list. The result is the position in that list, which
    // is the handle the setters take.
    const std::string prefixed = std::string("_") + name;
    for (size_t i = 0; i < s->uniforms.size(); ++i)
    {
        if (s->uniforms[i].name == name || s->uniforms[i].name == prefixed)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int GR_D3D_GetShaderSampler(const CShaderResource* record, const char* name)
{
    const CShader* s = shaderOf(record);
    if (s == nullptr || name == nullptr)
    {
        return -1;
    }
    const std::string prefixed = std::string("sampler__") + name;
    for (const ShaderSampler& sampler : s->samplers)
    {
        if (sampler.name == name || sampler.name == prefixed)
        {
            // The result is the register slot, not a position in the list, so it is no handle for
            // the uniform setters.
            return sampler.slot;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Packing

void CShader::SetUniformData(int handle, std::span<const std::byte> data)
{
    if (handle < 0 || handle >= static_cast<int>(uniforms.size()))
    {
        return;
    }
    ShaderUniform& u = uniforms[static_cast<size_t>(handle)];
    ShaderConstantBuffer& cb = buffers[static_cast<size_t>(u.bufferIndex)];
    // The uniform's bytes inside its buffer's shadow; a table entry that reaches past the
    // buffer is cut to it.
    const size_t offset = std::min(static_cast<size_t>(u.dataOffset), cb.shadow.size());
    const size_t size = std::min(static_cast<size_t>(u.size), cb.shadow.size() - offset);
    std::byte* out = cb.shadow.data() + offset;
    const size_t n = data.size();

    // Arrays whose elements have fewer than four columns: each element starts a new 16-byte
    // register in the buffer, while the caller passes them tightly packed. Three two-column
    // elements come as 24 bytes, so e = 8 and k = 3, and they are written at 0, 16 and 32.
    if (u.columns != 4 && u.elements != 0 && u.rows == 1)
    {
        const size_t e = 4u * static_cast<size_t>(std::max(u.columns, 0));
        const size_t k = e != 0 ? n / e : 0;
        if (k < 1)
        {
            GetDebugConsole().Output("Trying to set too little data for shader uniform %s...\n",
                                     u.name.c_str());
            return;
        }
        // The last element needs no padding after it, so k elements take 16 * (k - 1) + e bytes:
        // 40 for the three above, not 48. Data that does not fit is refused whole.
        if (16 * k - 16 + e > static_cast<size_t>(u.size) || 16 * k - 16 + e > size)
        {
            GetDebugConsole().Output("Trying to set too much data for shader uniform %s...\n",
                                     u.name.c_str());
            return;
        }
        for (size_t i = 0; i < k; ++i)
        {
            std::memcpy(out + 16 * i, data.data() + e * i, e);
        }
        // Bytes short of a whole element go to the start of the next register: 28 bytes of
        // two-column data leave rest = 4, written at offset 48 if the uniform reaches that far.
        const size_t rest = n - k * e;
        if (rest > 0 && 16 * k < size)
        {
            std::memcpy(out + 16 * k, data.data() + k * e, std::min(rest, size - 16 * k));
        }
        cb.dirty = true;
        return;
    }
    const CShaderResource* bound = Shader_GetBound();
    // While a shader of type 1 is bound, 4x4 float matrices are stored with rows and columns
    // swapped: the float given at index 1 lands at index 4. An incomplete matrix at the end of the
    // data is dropped.
    if (bound != nullptr && bound->type == 1 && u.columns == 4 && u.rows == 4 &&
        u.type == static_cast<int32_t>(kUniformTypeFloatMatrix))
    {
        const size_t count = std::min(n / 64, size / 64);
        for (size_t m = 0; m < count; ++m)
        {
            float given[16];
            float stored[16];
            std::memcpy(given, data.data() + 64 * m, 64);
            for (int r = 0; r < 4; ++r)
            {
                for (int c = 0; c < 4; ++c)
                {
                    stored[4 * r + c] = given[4 * c + r];
                }
            }
            std::memcpy(out + 64 * m, stored, 64);
        }
        u.transposed = true;
        cb.dirty = true;
        return;
    }
    if (n > 0 && size > 0)
    {
        // The plain case takes what fits: 8 bytes for a 16-byte uniform leave its last 8 as they
        // were, and surplus bytes are ignored.
        std::memcpy(out, data.data(), std::min(n, size));
    }
    u.transposed = false;
    cb.dirty = true;
}

// ---------------------------------------------------------------------------------------------
// Setters

bool GR_D3D_SetShaderUniformFloats(int handle, int count, const std::array<double, 4>& values)
{
    CShader* s = boundFor(handle);
    if (s == nullptr)
    {
        return false;
    }
    std::array<float, 4> floats{};
    const int n = std::clamp(count, 0, 4);
    for (int i = 0; i < n; ++i)
    {
        floats[static_cast<size_t>(i)] = static_cast<float>(values[static_cast<size_t>(i)]);
    }
    // Only the first n floats are passed on, so components beyond the count are not overwritten
    // with the zeros of the local array.
    s->SetUniformData(handle, std::as_bytes(std::span(floats).first(static_cast<size_t>(n))));
    return true;
}

bool GR_D3D_SetShaderUniformInts(int handle, int count, const std::array<double, 4>& values)
{
    CShader* s = boundFor(handle);
    if (s == nullptr)
    {
        return false;
    }
    std::array<int32_t, 4> ints{};
    const int n = std::clamp(count, 0, 4);
    for (int i = 0; i < n; ++i)
    {
        // Values beyond the 32-bit range saturate and NaN becomes 0, where a plain cast would be
        // undefined.
        ints[static_cast<size_t>(i)] = truncToInt(values[static_cast<size_t>(i)]);
    }
    s->SetUniformData(handle, std::as_bytes(std::span(ints).first(static_cast<size_t>(n))));
    return true;
}

bool GR_D3D_SetShaderUniformF(int handle, std::span<const float> values)
{
    CShader* s = boundFor(handle);
    if (s == nullptr)
    {
        return false;
    }
    s->SetUniformData(handle, std::as_bytes(values));
    return true;
}

bool GR_D3D_SetShaderUniformI(int handle, std::span<const int32_t> values)
{
    CShader* s = boundFor(handle);
    if (s == nullptr)
    {
        return false;
    }
    s->SetUniformData(handle, std::as_bytes(values));
    return true;
}

bool GR_D3D_SetShaderUniformMatrix(int handle, int count, std::span<const float> values)
{
    CShader* s = boundFor(handle);
    if (s == nullptr)
    {
        return false;
    }
    // The count is in matrices of 16 floats. A negative one is raised to 0 before the cast, which
    // would otherwise make it a huge size.
    const size_t floats = std::min(values.size(), static_cast<size_t>(std::max(count, 0)) * 16);
    s->SetUniformData(handle, std::as_bytes(values.first(floats)));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Binding

void Shader_Request(CShaderResource* record)
{
    if (record != g.requested)
    {
        g.requested = record;
        g.pending = g.requested != g.bound;
    }
}

void Shader_Apply()
{
    // The queued vertices go out while the old shader is still the bound one; flushed after the
    // next line, they would go out with the new shader bound.
    VertexBatch_Flush();
    g.bound = g.requested;
    g.pending = false;
    GR_D3D_SetMatrixUploadHook(&uploadMatrices);
    if (g.bound != nullptr && g.bound->hasError)
    {
        // The report may throw. The bound shader and the pending flag are already settled by then,
        // so the same change is not applied again.
        Shader_ReportCompileError(*g.bound);
    }
    if (g.bound == nullptr)
    {
        g.baseTextureStage = 0;
        return;
    }
    const CShaderResource& r = *g.bound;
    g.baseTextureStage = r.baseTextureSlot;
    // The buffers of the newly bound shader may still hold older matrices, so the current ones are
    // sent at once, without waiting for the hook.
    uploadMatrices(GR_D3D_GetMatrices());
    const LightUniformValues lights = SERVICE_CALL(g_deviceRunnerHooks, lightUniforms);
    GR_D3D_SetShaderUniformF(r.ambientColourHandle, lights.ambient);
    GR_D3D_SetShaderUniformF(r.lightsDirectionHandle, lights.direction);
    GR_D3D_SetShaderUniformF(r.lightsColourHandle, lights.colour);
    GR_D3D_SetShaderUniformF(r.lightsPosRangeHandle, lights.posRange);
    GR_D3D_SetShaderUniformI(r.lightingEnabledHandle, std::span(&lights.lightingEnabled, 1));
}

CShaderResource* Shader_GetRequested()
{
    return g.requested;
}

CShaderResource* Shader_GetBound()
{
    return g.bound;
}

CShader* Shader_GetBoundShader()
{
    return shaderOf(g.bound);
}

bool Shader_ChangePending()
{
    return g.pending;
}

int32_t Shader_GetBaseTextureStage()
{
    return g.baseTextureStage;
}

void Shader_ReportCompileError(const CShaderResource& record)
{
    // The record is the one reported while the error is composed, also when it is thrown.
    struct Restore
    {
        // Captured when the object is made, so it must be declared before g.reporting changes
        // below. The destructor puts the value back on return and on a throw alike, so a report
        // raised inside another leaves the outer one in place.
        const CShaderResource* reporting = g.reporting;
        ~Restore() { g.reporting = reporting; }
    } restore;
    g.reporting = &record;
    if (SERVICE_FILLED(g_deviceRunnerHooks, raiseShaderCompileError))
    {
        g_deviceRunnerHooks.raiseShaderCompileError(record.errorText.c_str());
    }
    else
    {
        RaiseErrorText(record.errorText.c_str());
    }
}

bool Shader_GetReportedError(std::string* name, bool* fragmentStage)
{
    if (g.reporting == nullptr)
    {
        // Neither output is written when no error is being reported.
        return false;
    }
    *name = std::string(g.reporting->name);
    *fragmentStage = g.reporting->errorStage == 1;
    return true;
}

void Shader_ForgetRecords()
{
    // The matrix hook stays set after this; uploadMatrices then finds nothing bound and returns.
    g.requested = nullptr;
    g.bound = nullptr;
    g.pending = false;
    g.baseTextureStage = 0;
    g.reporting = nullptr;
}

}  // namespace runner
