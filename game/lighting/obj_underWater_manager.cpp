// obj_underWater_manager: the water of "Tiles_underWater", through shader 7 (see
// obj_water_manager.h).
#include "game/lighting/obj_water_manager.h"

namespace game
{

namespace obj_underWater_manager_detail
{

// Every global named here differs from those of the surface water, so both managers can run in one
// room without overwriting each other's handles.
water_manager::Water UnderWater()
{
    // Values fill Water by position. The uniform globals share one type, so a swapped pair would
    // still compile but receive the wrong handles.
    return {7,
            "__waveShader_underWater"_v,
            "__uTime_underWater"_v,
            "__uTexel_underWater"_v,
            "__u_y_Offset_underWater"_v,
            "__u_x_Offset_underWater"_v,
            "__layerSurf_underWater"_v,
            "Tiles_underWater",
            "tile_layer_waveUnderWater_begin"_v,
            "tile_layer_waveUnderWater_end"_v};
}

}  // namespace obj_underWater_manager_detail

GAME_INHERITED_PRECREATE(obj_underWater_manager)

GAME_EVENT(obj_underWater_manager, Create, 0)
{
    water_manager::Create(obj_underWater_manager_detail::UnderWater());
}

GAME_EVENT(obj_underWater_manager, Step, 0)
{
    // Only the attachment is repeated; the handles from Create stay in their globals.
    water_manager::Attach(obj_underWater_manager_detail::UnderWater());
}

}  // namespace game
