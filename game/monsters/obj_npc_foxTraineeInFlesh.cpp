// obj_npc_foxTraineeInFlesh: a fox trainee fused into flesh, tougher than the others (10 hit
// points, hurt from 40 pixels around it). Destroyed, it sets off a damage flash of scale 3 and
// releases nothing.
#include "game/core/Creatures.h"
#include "game/items/sc_item.h"
#include "game/monsters/Flesh.h"

namespace game
{

namespace obj_npc_foxTraineeInFlesh_detail
{
const flesh::Config kFlesh{.hp = stats::obj_npc_foxTraineeInFlesh.hp,
                           .barY = 40,
                           .squash = 0.06,
                           .margin = 40,
                           .bleedY = 150,
                           .healY = 100,
                           .shadowX = 4,
                           .shadowY = 1};
}

FLESH_EVENTS(obj_npc_foxTraineeInFlesh, obj_npc_foxTraineeInFlesh_detail::kFlesh)

GAME_EVENT(obj_npc_foxTraineeInFlesh, Destroy, 0)
{
    event_inherited();
    damage_flash(3);
}

}  // namespace game
