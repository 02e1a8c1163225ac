// obj_npc_rabbitWalker_light: a body or view light of the rabbit walker, the rabbit archer and
// the hunters. Its faint blue glow is the light's own sprite and turns with it.
#include "game/monsters/MonsterLight.h"

namespace game
{

namespace obj_npc_rabbitWalker_light_detail
{

const monster_light::Glow kGlow{.sprite = -1, .alpha = 0.15, .colour = 16711680, .turns = true};

}  // namespace obj_npc_rabbitWalker_light_detail

GAME_INHERITED_PRECREATE(obj_npc_rabbitWalker_light)

GAME_EVENT(obj_npc_rabbitWalker_light, Create, 0)
{
    monster_light::Create(self, obj_npc_rabbitWalker_light_detail::kGlow);
}

GAME_EVENT(obj_npc_rabbitWalker_light, Step, 0)
{
    monster_light::Step(self, obj_npc_rabbitWalker_light_detail::kGlow);
}

}  // namespace game
