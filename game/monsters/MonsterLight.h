// MonsterLight: the companion lights that the monsters carry (obj_npc_rabbit_monster_light,
// obj_npc_rabbitWalker_light, and the fox hunters' sight cone obj_npc_foxPolice_light). The owner
// places a light and sets the scale and opacity it eases to by an eighth a step; the light keeps
// an additive glow of its own on itself and ends once its owner is gone. The types differ only in
// their glow and the opacity they first ease to.
//
// Thread: main thread.
#pragma once

#include "game/core/Game.h"

namespace game::monster_light
{

struct Glow
{
    double sprite;  // the glow's sprite; below 0: the light's own sprite at creation
    double alpha;
    double colour;
    bool turns;  // the glow takes the light's angle every step (else it keeps angle 0)
    double targetAlpha = 0.5;  // the opacity eased to until the owner sets one
};

// Create: an unowned light at scale 1 and opacity 0.5, easing to scale 1 and the glow's target
// opacity, with its glow.
void Create(Inst self, const Glow& glow);
// Step: nothing while unowned; ends itself once the owner is gone; otherwise eases and carries
// its glow along.
void Step(Inst self, const Glow& glow);

}  // namespace game::monster_light
