// The eight-light model of 3D drawing: up to 8 directional or point lights, an ambient colour and
// a global lighting switch, set by the draw_light_* built-ins and draw_set_lighting. Lights shade
// only vertices with normals drawn by the lit built-in shader and game shaders that read the
// built-in light uniforms; 2D drawing is unaffected.
//
// Every change is written twice: into the light table here, from which the shader module uploads
// the kf_Lights_* uniforms when a shader is applied, and into the lighting record of the device
// state model, from which the built-in shaders' lighting constants are rebuilt. The lights live
// for the whole run. Main thread only.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"

#include <array>
#include <cstdint>
#include <span>

namespace runner
{

// What a shader receives of the lights (the device's lightUniforms entry).
LightUniformValues Lights_GetUniformValues();

// The draw_light_* built-ins, draw_set_lighting and draw_get_lighting.
std::span<const BuiltinRow> LightFunctionRows();

}  // namespace runner
