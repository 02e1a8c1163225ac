// tile_layer_wave_begin: the surface water's begin script, and the begin step both twins share
// (see tile_layer_wave.h).
#include "game/framework/tile_layer_wave.h"

namespace game
{

namespace tile_layer_wave_detail
{

// The Draw event type and the number of the ordinary Draw pass.
constexpr double kDrawEvent = 8;
constexpr double kOrdinaryDraw = 0;

bool InOrdinaryDraw(Inst self)
{
    return self["event_type"_v] == Value(kDrawEvent) &&
           self["event_number"_v] == Value(kOrdinaryDraw);
}

// Frees the surface the begin script made before, once its global no longer holds it.
void FreeDropped(const WaveLayer& layer)
{
    const Slot made = global[layer.made];
    if (made.exists() && made.get() != global[layer.surface].get() && surface_exists(made).truthy())
    {
        surface_free(made);
    }
}

void WaveBegin(Inst self, const WaveLayer& layer)
{
    if (!InOrdinaryDraw(self) || !instance_exists(obj_camera_manager).truthy())
    {
        return;
    }
    const Target camera = of(obj_camera_manager);
    if (!surface_exists(global[layer.surface]).truthy())
    {
        FreeDropped(layer);
        global[layer.surface] = surface_create(camera["view_h_size"_v], camera["view_v_size"_v]);
        global[layer.made] = global[layer.surface];
    }
    // The layer's tiles now draw into the surface, through the game's camera: it holds the view's
    // contents at the unzoomed view size, on a transparent ground.
    surface_set_target(global[layer.surface]);
    camera_apply(camera["camera"_v]);
    draw_clear_alpha(0, 0);
}

}  // namespace tile_layer_wave_detail

GAME_SCRIPT(tile_layer_wave_begin)
{
    tile_layer_wave_detail::WaveBegin(self, tile_layer_wave_detail::SurfaceWater());
    return undefined;
}

GAME_SCRIPT_FILE(tile_layer_wave_begin)
{
    GAME_BIND(tile_layer_wave_begin);
}

}  // namespace game
