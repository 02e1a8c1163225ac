// tile_layer_waveUnderWater_begin: the underwater twin's begin script (see tile_layer_wave.h).
#include "game/framework/tile_layer_wave.h"

namespace game
{

GAME_SCRIPT(tile_layer_waveUnderWater_begin)
{
    tile_layer_wave_detail::WaveBegin(self, tile_layer_wave_detail::UnderWater());
    return undefined;
}

GAME_SCRIPT_FILE(tile_layer_waveUnderWater_begin)
{
    GAME_BIND(tile_layer_waveUnderWater_begin);
}

}  // namespace game
