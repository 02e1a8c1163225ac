// obj_npc_rabbit_monster_light: a body or view light of the rabbit monsters, the baby rabbit
// monster and the corn teeth. Its purple glow (sprite 263, half opaque) follows it but keeps
// angle 0.
#include "game/monsters/MonsterLight.h"

namespace game
{

namespace obj_npc_rabbit_monster_light_detail
{

const monster_light::Glow kGlow{.sprite = 263, .alpha = 0.5, .colour = 8388736, .turns = false};

}  // namespace obj_npc_rabbit_monster_light_detail

GAME_INHERITED_PRECREATE(obj_npc_rabbit_monster_light)

GAME_EVENT(obj_npc_rabbit_monster_light, Create, 0)
{
    monster_light::Create(self, obj_npc_rabbit_monster_light_detail::kGlow);
}

GAME_EVENT(obj_npc_rabbit_monster_light, Step, 0)
{
    monster_light::Step(self, obj_npc_rabbit_monster_light_detail::kGlow);
}

}  // namespace game
