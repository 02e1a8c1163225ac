// tile_layer_wave_end: the surface water's end script, and the end step both twins share (see
// tile_layer_wave.h).
#include "game/framework/tile_layer_wave.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace tile_layer_wave_detail
{

constexpr double kWhite = 0xFFFFFF;
constexpr double kRed = 0x0000FF;

// White, or red once the darkness is complete (shadow_alpha within the comparison epsilon of
// 1); white in a room without a light manager.
Value WaveColour()
{
    return lighting_shared::FullNight() ? Value(kRed) : Value(kWhite);
}

void WaveEnd(Inst self, const WaveLayer& layer)
{
    if (!InOrdinaryDraw(self))
    {
        return;
    }
    const Value surface = global[layer.surface];
    // Only a layer whose begin script redirected it into its surface is drawn back.
    if (surface_get_target() != surface)
    {
        return;
    }
    surface_reset_target();
    if (!instance_exists(obj_camera_manager).truthy())
    {
        return;
    }
    const Target camera = of(obj_camera_manager);
    shader_set(global[layer.shader]);
    shader_set_uniform_f(global[layer.uTime], self["current_time"_v]);
    const Value texture = surface_get_texture(surface);
    shader_set_uniform_f(global[layer.uTexel], texture_get_texel_width(texture),
                         texture_get_texel_height(texture));
    // The camera centre in view sizes: the waves stay fixed to the world while the view moves.
    shader_set_uniform_f(global[layer.uYOffset], camera["y"_v] / camera["view_v_size"_v]);
    shader_set_uniform_f(global[layer.uXOffset], camera["x"_v] / camera["view_h_size"_v]);
    const Value zoom = camera["zoom"_v];
    draw_surface_ext(surface, camera["view_x_start"_v], camera["view_y_start"_v], zoom, zoom, 0,
                     WaveColour(), layer.alpha);
    shader_reset();
}

}  // namespace tile_layer_wave_detail

GAME_SCRIPT(tile_layer_wave_end)
{
    tile_layer_wave_detail::WaveEnd(self, tile_layer_wave_detail::SurfaceWater());
    return undefined;
}

GAME_SCRIPT_FILE(tile_layer_wave_end)
{
    GAME_BIND(tile_layer_wave_end);
}

}  // namespace game
