// The water layer waves: four layer scripts, two twins of a begin and an end script, that draw a
// tile layer through a wave shader. The begin script redirects the layer's drawing into an
// off-screen surface of the view's size seen through the camera manager's camera; the end script
// draws that surface back over the room at the visible rectangle through the twin's shader,
// tinted red once the darkness is complete (the light manager's shadow_alpha at 1).
//
//   tile_layer_wave_begin / _end                 layer "Tiles_water", shader __waveShader,
//                                                surface __layerSurf, drawn at alpha 0.6
//   tile_layer_waveUnderWater_begin / _end       layer "Tiles_underWater", the globals with
//                                                "_underWater", drawn opaque
//
// The water managers set the globals and attach the scripts (Create), so the scripts run with a
// placeholder as self and act only in the ordinary Draw pass (event type 8, number 0). In a room
// without a camera manager they do nothing; without a light manager the water is not tinted. A
// surface the begin script made that its global no longer holds (a water manager set the global
// to -1) is freed when the next one is made.
#pragma once

#include "game/core/Game.h"

namespace game
{

GAME_SCRIPT_DECL(tile_layer_wave_begin)
GAME_SCRIPT_DECL(tile_layer_wave_end)
GAME_SCRIPT_DECL(tile_layer_waveUnderWater_begin)
GAME_SCRIPT_DECL(tile_layer_waveUnderWater_end)

namespace tile_layer_wave_detail
{

// The globals and the opacity of one twin.
struct WaveLayer
{
    Var shader;  // the wave shader
    Var uTime;   // the handles of its uniforms "Time", "Texel", "yOffset", "xOffset"
    Var uTexel;
    Var uYOffset;
    Var uXOffset;
    Var surface;   // the layer surface (-1: none)
    Var made;      // the surface the begin script made last
    double alpha;  // of the surface drawn back
};

inline WaveLayer SurfaceWater()
{
    return {"__waveShader"_v, "__uTime"_v,     "__uTexel"_v,         "__u_y_Offset"_v,
            "__u_x_Offset"_v, "__layerSurf"_v, "__layerSurf_made"_v, 0.6};
}

inline WaveLayer UnderWater()
{
    return {"__waveShader_underWater"_v,     "__uTime_underWater"_v,
            "__uTexel_underWater"_v,         "__u_y_Offset_underWater"_v,
            "__u_x_Offset_underWater"_v,     "__layerSurf_underWater"_v,
            "__layerSurf_underWater_made"_v, 1.0};
}

// True in the ordinary Draw pass: the only pass in which the scripts act.
bool InOrdinaryDraw(Inst self);

// The steps of the begin and end scripts, with the layer script's self.
void WaveBegin(Inst self, const WaveLayer& layer);
void WaveEnd(Inst self, const WaveLayer& layer);

}  // namespace tile_layer_wave_detail

}  // namespace game
