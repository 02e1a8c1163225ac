// The shader built-ins: selecting and resetting the shader of the coming draws, finding uniform
// and sampler handles, setting uniform values, binding textures to sampler stages and texel
// sizes; and the direct entry points compiled game code calls instead of the built-ins.
//
// Every uniform setter flushes the vertex batch and applies a pending shader change first, so
// that the values land in the shader the coming draws use. Texture arguments go through the
// texture handle registry: -1 or a dead id names no texture, anything the registry refuses
// raises "<name>: argument is not a texture". Main thread only.
#pragma once

#include "Files/Code/RValue.h"

namespace runner
{

// Registers the shader built-ins in their order (the first of the shaders group).
void InitShaderFunctions();

// As shader_set ("Illegal shader handle" outside the table, -1 for none) and shader_reset.
void Shader_Set(int handle);
void Shader_Reset();
// As shader_set_uniform_f on (handle, up to four numbers); non-real values are converted.
bool Shader_SetUniformF(int argc, RValue* args);

}  // namespace runner
