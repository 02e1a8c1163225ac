// The state manager: turns the flagged groups of the device state model (DeviceState.h) into
// device objects and built-in constant buffers before a draw.
//
// For the draw path (the vertex batch's GR_D3D_DrawPrimitive): after binding the input layout
// and the shader pair, call
//     UpdateD3DStates(builtIn)     // builtIn: true for the built-in shaders, false for a game
//                                  // shader (whose own constant buffers are bound by it)
// and then draw. A game-shader draw leaves the matrices, material and lighting buffers flagged,
// so the next built-in draw uploads them. For every game-shader draw the draw path first ORs
// kRebuildGameShader into the flags (GR_D3D_AddRebuildFlags), after binding that shader's own
// constant buffers.
//
// Device objects are made lazily (on the first draw after their flag) and remade whenever their
// flag is raised again; nothing is looked up in a cache of earlier objects. Objects made before
// the device generation moved on (DeviceGeneration.h) are forgotten and remade. Creation
// failures are reported through the failure hook (device start-up routes it to its result
// check); the group then keeps its previous object and binding.
//
// Main thread only.
#pragma once

#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Host/Gpu/Gpu.h"

#include <array>
#include <cstdint>

namespace runner
{

// Before a draw: uploads and binds the flagged built-in constant buffers (built-in shaders
// only), remakes and binds the flagged state objects and samplers, then clears the handled
// flags. Nothing without a device.
void UpdateD3DStates(bool builtInShaders);
// Remakes the samplers of flagged stages and clears their flags; returns the last stage remade
// plus 1 (0 when none).
int StateManager_UpdateSamplers();
// Destroys every object the manager made and forgets it (device loss and shutdown).
void StateManager_Release();

// The descriptions the current objects were made from: the Direct3D codes the device was
// handed after the value maps.
struct StateManagerDescs
{
    runner::host::BlendDesc blend{};
    runner::host::DepthStencilDesc depthStencil{};
    uint32_t stencilRef = 0;
    runner::host::RasterizerDesc rasterizer{};
    std::array<runner::host::SamplerDesc, kSamplerStages> samplers{};
};
const StateManagerDescs& StateManager_GetDescs();
// Binds the blend state the manager made last again (after a draw that bound one of its own).
void StateManager_RebindBlendState();

// The four built-in constant buffers (none until first uploaded).
enum class BuiltinBuffer : uint8_t
{
    Matrices,        // vertex slot 0
    VertexMaterial,  // vertex slot 1
    Lighting,        // vertex slot 2
    PixelMaterial,   // pixel slot 0
};
runner::host::BufferHandle StateManager_GetBuffer(BuiltinBuffer which);
// The sampler the manager made for a stage (empty when none).
runner::host::SamplerHandle StateManager_GetSampler(int stage);

// Where creation failures go: the device call that failed and the device's message. Null
// restores the default, a line on the debug console.
using StateManagerFailureHook = void (*)(const char* call, const char* message);
void StateManager_SetFailureHook(StateManagerFailureHook hook);

}  // namespace runner
