// obj_npc_foxPolice_light: the visible sight cone of the fox hunters. Its owner places and turns
// it every step; the cone eases its own size and transparency (towards 0.7 until its owner sets
// a target), carries a red glow that turns with it, and ends once its owner is gone.
#include "game/monsters/MonsterLight.h"

namespace game
{

namespace obj_npc_foxPolice_light_detail
{

const monster_light::Glow kGlow{
    .sprite = -1, .alpha = 0.2, .colour = 255, .turns = true, .targetAlpha = 0.7};

}  // namespace obj_npc_foxPolice_light_detail

GAME_INHERITED_PRECREATE(obj_npc_foxPolice_light)

GAME_EVENT(obj_npc_foxPolice_light, Create, 0)
{
    monster_light::Create(self, obj_npc_foxPolice_light_detail::kGlow);
}

GAME_EVENT(obj_npc_foxPolice_light, Step, 0)
{
    monster_light::Step(self, obj_npc_foxPolice_light_detail::kGlow);
}

}  // namespace game
