// obj_npc_foxWitch_flesh: a fox witch fused into flesh, with the flesh-bound scheme's own values
// and its row's hit points.
#include "game/core/Creatures.h"
#include "game/monsters/Flesh.h"

namespace game
{

namespace obj_npc_foxWitch_flesh_detail
{
const flesh::Config kFlesh{.hp = stats::obj_npc_foxWitch_flesh.hp};
}

FLESH_EVENTS(obj_npc_foxWitch_flesh, obj_npc_foxWitch_flesh_detail::kFlesh)

}  // namespace game
