// The water managers: each makes one tile layer of the room wave, by preparing its wave
// shader's uniform handles in globals and attaching its twin of the wave layer scripts to the
// layer, in Create and again at every step. A room without the layer waves nothing.
#pragma once

#include "game/core/Game.h"

namespace game::water_manager
{

struct Water
{
    double shader;
    Var shaderGlobal, uTime, uTexel, uYOffset, uXOffset, surface;
    const char* layer;
    Var begin, end;  // the globals that hold the layer scripts
};

void Create(const Water& w);
void Attach(const Water& w);

}  // namespace game::water_manager
