/*
 * Implements the script-callable shader and texture functions, plus the native entry points that
 * do the same work without a script call. Most handle, texture and array arguments pass through
 * small helpers that raise the error themselves, so a caller only has to return on false.
 * Selecting a shader goes through RequestShader, which applies a pending change at once. The
 * uniform setters call BeforeUniforms before they write, because batched vertices must be drawn
 * with the values that were current when they were queued. kShaderFunctions ties script names to
 * functions, and InitShaderFunctions registers that table.
 */
#include "Files/Function/Function_Shader.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/ShaderResource.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <algorithm>
#include <array>
#include <vector>

namespace runner
{

namespace
{

using Result = RValue*;

// The shader record of a handle argument; raises "Illegal shader handle" outside the table.
bool ShaderArgument(RValue* args, int i, CShaderResource*& record)
{
    const int handle = GetArgInt32(args, i);
    // -1 stands for no shader and counts as success, so a true return does not promise a record. A
    // caller that dereferences it must test for null first, as F_ShaderIsCompiled does.
    if (handle == -1)
    {
        record = nullptr;
        return true;
    }
    if (!Shader_Exists(handle))
    {
        ReportRuntimeError("Illegal shader handle");
        return false;
    }
    record = Shader_Get(handle);
    return true;
}

// Flushes what was drawn with the old values and applies a pending shader change.
void BeforeUniforms()
{
    // The flush has to come before Shader_Apply and before the caller's write, since the vertices
    // in the batch still belong to the state set so far.
    VertexBatch_Flush();
    if (Shader_ChangePending())
    {
        Shader_Apply();
    }
}

// Requests the record, null for no shader, and applies it straight away if that left a change
// pending. A request that leaves nothing pending costs no apply.
void RequestShader(CShaderResource* record)
{
    Shader_Request(record);
    if (Shader_ChangePending())
    {
        Shader_Apply();
    }
}

// The texture a texture argument names: true with texture null for none; false (after the error)
// for a value the registry refuses. missingEntry is set for a page entry whose page is gone.
bool TextureArgument(const char* name, RValue* args, int i, CTexture*& texture, bool& missingEntry)
{
    texture = nullptr;
    missingEntry = false;
    const TextureHandleValue t = Texture_ResolveHandle(GetArgNumberOrPointer(args, i));
    switch (t.kind)
    {
        case TextureHandleValue::Kind::Id:
            // A dead id is not an error: it gives a null texture and still returns true, with
            // missingEntry left false.
            texture = GR_Texture_Exists(t.id) ? GR_Texture_GetCTexture(t.id) : nullptr;
            return true;
        case TextureHandleValue::Kind::Entry:
            texture = GR_Texture_Exists(t.entry->texture) ? GR_Texture_GetCTexture(t.entry->texture)
                                                          : nullptr;
            // Tells a page entry without its page from a plain id without a texture. Both give
            // null, but F_TextureSetStage skips the first and passes the second on.
            missingEntry = texture == nullptr;
            return true;
        default:
            ReportRuntimeError("%s: argument is not a texture", name);
            return false;
    }
}

// The elements of an array argument; false (after the error) for a value that is no array.
bool ArrayArgument(RValue* args, int i, RefDynamicArrayOfRValue*& array)
{
    // The kind is checked before arr is read, and a null arr is refused as well, so callers may
    // use the array without a test of their own.
    if (GetValueKind(&args[i]) != kKindArray || args[i].arr == nullptr)
    {
        ReportRuntimeError("Illegal argument type");
        return false;
    }
    array = args[i].arr;
    return true;
}

void F_ShaderSet(Result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CShaderResource* record = nullptr;
    if (ShaderArgument(args, 0, record))
    {
        RequestShader(record);
    }
}

// Has no special case for -1, unlike ShaderArgument: whatever Shader_Exists refuses raises an
// error that carries the index.
void F_ShaderGetName(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int handle = GetArgInt32(args, 0);
    if (!Shader_Exists(handle))
    {
        ReportRuntimeError("Illegal shader index %d", handle);
        return;
    }
    SetStringResult(result, Shader_GetName(handle));
}

void F_ShaderReset(Result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Shader_Reset();
}

// Finds the handle by comparing the requested record's pointer with the table entries in turn.
// With nothing requested the loop body is not entered and the answer is -1.
void F_ShaderCurrent(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    const CShaderResource* requested = Shader_GetRequested();
    int index = -1;
    for (int i = 0; requested != nullptr && i < Shader_Count(); ++i)
    {
        if (Shader_Get(i) == requested)
        {
            index = i;
            break;
        }
    }
    SetRealResult(result, index);
}

void F_ShaderGetUniform(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Set first, so that a refused handle leaves -1 as the answer after the error.
    SetRealResult(result, -1);
    CShaderResource* record = nullptr;
    if (ShaderArgument(args, 0, record))
    {
        SetRealResult(result, GR_D3D_GetShaderUniform(record, GetArgString(args, 1)));
    }
}

void F_ShaderGetSamplerIndex(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    CShaderResource* record = nullptr;
    if (ShaderArgument(args, 0, record))
    {
        SetRealResult(result, GR_D3D_GetShaderSampler(record, GetArgString(args, 1)));
    }
}

// The up to four numbers after the handle.
std::array<double, 4> UniformNumbers(int argc, RValue* args, int& count)
{
    std::array<double, 4> values{};
    // argc includes the handle, so three arguments (h, a, b) give a count of 2 and the values {a,
    // b, 0, 0}, while seven give 4 and the last two are ignored. The clamp also keeps the loop
    // inside the four-element array.
    count = std::clamp(argc - 1, 0, 4);
    for (int i = 0; i < count; ++i)
    {
        values[i] = GetArgReal(args, i + 1);
    }
    return values;
}

void F_ShaderSetUniformI(Result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    BeforeUniforms();
    int count = 0;
    const std::array<double, 4> values = UniformNumbers(argc, args, count);
    // The numbers stay doubles up to this call, and count tells it how many of the four came from
    // the script.
    GR_D3D_SetShaderUniformInts(GetArgInt32(args, 0), count, values);
}

void F_ShaderSetUniformF(Result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    BeforeUniforms();
    int count = 0;
    const std::array<double, 4> values = UniformNumbers(argc, args, count);
    GR_D3D_SetShaderUniformFloats(GetArgInt32(args, 0), count, values);
}

void F_ShaderSetUniformIArray(Result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    RefDynamicArrayOfRValue* array = nullptr;
    // Checked before BeforeUniforms, so an argument that is no array causes neither a flush nor a
    // shader change.
    if (!ArrayArgument(args, 1, array))
    {
        return;
    }
    BeforeUniforms();
    if (array->Length() == 0)
    {
        ReportRuntimeError("Illegal array count");
        return;
    }
    std::vector<int32_t> values;
    for (int i = 0; i < array->Length(); ++i)
    {
        values.push_back(ValueToInt32(array->ElementAt(i)));
    }
    GR_D3D_SetShaderUniformI(GetArgInt32(args, 0), values);
}

void F_ShaderSetUniformFArray(Result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    RefDynamicArrayOfRValue* array = nullptr;
    if (!ArrayArgument(args, 1, array))
    {
        return;
    }
    BeforeUniforms();
    // An empty array is an error and not a write of nothing. The batch has already been flushed by
    // then.
    if (array->Length() == 0)
    {
        ReportRuntimeError("Illegal array count");
        return;
    }
    std::vector<float> values;
    for (int i = 0; i < array->Length(); ++i)
    {
        values.push_back(static_cast<float>(ValueToReal(array->ElementAt(i))));
    }
    GR_D3D_SetShaderUniformF(GetArgInt32(args, 0), values);
}

// Takes no matrix from the script: matrix 2 is read from the device at the moment of the call and
// sent as a single matrix, so a later change of it needs another call.
void F_ShaderSetUniformMatrix(Result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    BeforeUniforms();
    Matrix world = kMatrixIdentity;
    GR_D3D_GetMatrix(2, world);
    GR_D3D_SetShaderUniformMatrix(GetArgInt32(args, 0), 1, world);
}

void F_ShaderSetUniformMatrixArray(Result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    RefDynamicArrayOfRValue* array = nullptr;
    if (!ArrayArgument(args, 1, array))
    {
        return;
    }
    BeforeUniforms();
    // Rounds down to whole matrices of 16 numbers: 35 elements give 32, sent as 2 matrices, and
    // the last three are dropped. Fewer than 16 give 0 and end in the error below.
    const int length = array->Length() / 16 * 16;
    if (length == 0)
    {
        ReportRuntimeError("Illegal array count");
        return;
    }
    std::vector<float> values;
    for (int i = 0; i < length; ++i)
    {
        values.push_back(static_cast<float>(ValueToReal(array->ElementAt(i))));
    }
    GR_D3D_SetShaderUniformMatrix(GetArgInt32(args, 0), length / 16, values);
}

void F_ShaderIsCompiled(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    CShaderResource* record = nullptr;
    if (ShaderArgument(args, 0, record) && record != nullptr)
    {
        // An empty error text is what counts as compiled. For handle -1 there is no record, and
        // the answer stays 0.
        SetRealResult(result, record->errorText.empty() ? 1 : 0);
    }
}

void F_ShadersAreSupported(Result result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, GR_D3D_ShadersSupported() ? 1 : 0);
}

void F_TextureSetStage(Result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CTexture* texture = nullptr;
    bool missingEntry = false;
    // A page entry whose page is gone leaves the stage as it was, without an error. A null texture
    // from a plain id does go on to GR_D3D_SetTexture.
    if (!TextureArgument("texture_set_stage", args, 1, texture, missingEntry) || missingEntry)
    {
        return;
    }
    VertexBatch_Flush();
    GR_D3D_SetTexture(GetArgInt32(args, 0), texture);
}

template <bool Width>
void F_TextureGetTexelSize(Result result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 1);
    CTexture* texture = nullptr;
    bool missingEntry = false;
    const char* name = Width ? "texture_get_texel_width" : "texture_get_texel_height";
    if (TextureArgument(name, args, 0, texture, missingEntry) && texture != nullptr)
    {
        const int size = Width ? texture->width : texture->height;
        // One texel as a fraction of the texture: a size of 256 gives 0.00390625. The test avoids
        // a division by zero, and 1 is also the answer when there is no texture.
        SetRealResult(result, size > 0 ? 1.0 / size : 1.0);
    }
}

// Each row holds the script name, the function and an argument count. The two setters with -1 work
// from argc, through UniformNumbers.
constexpr BuiltinRow kShaderFunctions[] = {
    {"shader_set", F_ShaderSet, 1},
    {"shader_get_name", F_ShaderGetName, 1},
    {"shader_reset", F_ShaderReset, 1},
    {"shader_current", F_ShaderCurrent, 0},
    {"shader_get_uniform", F_ShaderGetUniform, 2},
    {"shader_get_sampler_index", F_ShaderGetSamplerIndex, 2},
    {"shader_set_uniform_i", F_ShaderSetUniformI, -1},
    {"shader_set_uniform_i_array", F_ShaderSetUniformIArray, 2},
    {"shader_set_uniform_f", F_ShaderSetUniformF, -1},
    {"shader_set_uniform_f_array", F_ShaderSetUniformFArray, 2},
    {"shader_set_uniform_matrix", F_ShaderSetUniformMatrix, 1},
    {"shader_set_uniform_matrix_array", F_ShaderSetUniformMatrixArray, 2},
    {"shader_is_compiled", F_ShaderIsCompiled, 1},
    {"shaders_are_supported", F_ShadersAreSupported, 0},
    {"texture_set_stage", F_TextureSetStage, 2},
    {"texture_get_texel_width", F_TextureGetTexelSize<true>, 1},
    {"texture_get_texel_height", F_TextureGetTexelSize<false>, 1},
};

}  // namespace

void InitShaderFunctions()
{
    RegisterBuiltinRows(kShaderFunctions);
}

// Native counterpart of F_ShaderSet. It gets a plain int instead of script arguments, so it
// repeats the handle check that ShaderArgument does there.
void Shader_Set(int handle)
{
    if (handle != -1 && !Shader_Exists(handle))
    {
        ReportRuntimeError("Illegal shader handle");
        return;
    }
    RequestShader(handle == -1 ? nullptr : Shader_Get(handle));
}

void Shader_Reset()
{
    // Sends out what was batched under the old shader before the request can replace it.
    VertexBatch_Flush();
    RequestShader(nullptr);
}

bool Shader_SetUniformF(int argc, RValue* args)
{
    BeforeUniforms();
    std::array<double, 4> values{};
    // Same count rule as UniformNumbers, but the values are read with ValueToReal and not through
    // the argument getters.
    const int count = std::clamp(argc - 1, 0, 4);
    for (int i = 0; i < count; ++i)
    {
        values[i] = ValueToReal(&args[i + 1]);
    }
    return GR_D3D_SetShaderUniformFloats(ValueToInt32(&args[0]), count, values);
}

}  // namespace runner
