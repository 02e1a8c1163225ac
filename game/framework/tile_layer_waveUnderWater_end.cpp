// tile_layer_waveUnderWater_end: the underwater twin's end script (see tile_layer_wave.h).
#include "game/framework/tile_layer_wave.h"

namespace game
{

GAME_SCRIPT(tile_layer_waveUnderWater_end)
{
    tile_layer_wave_detail::WaveEnd(self, tile_layer_wave_detail::UnderWater());
    return undefined;
}

GAME_SCRIPT_FILE(tile_layer_waveUnderWater_end)
{
    GAME_BIND(tile_layer_waveUnderWater_end);
}

}  // namespace game
