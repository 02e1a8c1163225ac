// obj_water_manager: the surface water of "Tiles_water", through shader 0 (see
// obj_water_manager.h).
#include "game/lighting/obj_water_manager.h"

namespace game
{

namespace water_manager
{

// The globals named by begin and end must already hold the layer scripts. Setting a layer's script
// replaces the previous one, so calling this at every step doesn't pile them up.
void Attach(const Water& w)
{
    const Value layer = layer_get_id(w.layer);
    if (layer != Value(-1))
    {
        layer_script_begin(layer, global[w.begin]);
        layer_script_end(layer, global[w.end]);
    }
}

void Create(const Water& w)
{
    // Stored first, because the four uniform lookups below read the shader back from this global.
    global[w.shaderGlobal] = w.shader;
    global[w.uTime] = shader_get_uniform(global[w.shaderGlobal], "Time");
    global[w.uTexel] = shader_get_uniform(global[w.shaderGlobal], "Texel");
    global[w.uYOffset] = shader_get_uniform(global[w.shaderGlobal], "yOffset");
    global[w.uXOffset] = shader_get_uniform(global[w.shaderGlobal], "xOffset");
    // Set to -1, which is no valid surface id, so a handle from earlier isn't taken for a live
    // surface.
    global[w.surface] = -1;
    // Attaching here already gives the layer its scripts before the first Step.
    Attach(w);
}

}  // namespace water_manager

namespace obj_water_manager_detail
{

water_manager::Water SurfaceWater()
{
    return {0,
            "__waveShader"_v,
            "__uTime"_v,
            "__uTexel"_v,
            "__u_y_Offset"_v,
            "__u_x_Offset"_v,
            "__layerSurf"_v,
            "Tiles_water",
            "tile_layer_wave_begin"_v,
            "tile_layer_wave_end"_v};
}

}  // namespace obj_water_manager_detail

GAME_INHERITED_PRECREATE(obj_water_manager)

GAME_EVENT(obj_water_manager, Create, 0)
{
    water_manager::Create(obj_water_manager_detail::SurfaceWater());
}

GAME_EVENT(obj_water_manager, Step, 0)
{
    water_manager::Attach(obj_water_manager_detail::SurfaceWater());
}

}  // namespace game
