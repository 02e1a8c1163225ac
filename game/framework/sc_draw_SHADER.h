// sc_draw_SHADER: full-screen post-processing passes. Each draws the whole application surface
// (the finished room image) once more at the GUI origin through one shader of the game data: a
// colour fringe (shader 1), a depth-of-field blur steered by a map sprite (shader 6) and a
// vignette steered by a map sprite and an amount (shader 5). Every pass samples the application
// surface itself, so passes called in one Draw GUI lie one over another in call order.
//
// All run from Draw GUI events with the calling instance as self, and write its vRatio (1 on
// this platform) before use.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (threshold): the colour fringe, as strong as threshold.
GAME_SCRIPT_DECL(draw_SHADER_sceneFringe)
// (map sprite): the depth of field, spread 0.015, per pixel as frame 0 of the map says; the
// caller's dof_map0 keeps the map, and the map's sampler stage keeps texture repeat on.
GAME_SCRIPT_DECL(draw_SHADER_DOF)
// (map sprite, amount): the vignette shaped by frame 0 of the map, as strong as amount.
GAME_SCRIPT_DECL(draw_SHADER_vignette)

}  // namespace game
