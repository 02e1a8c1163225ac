// obj_npc_rabbit_flesh: a rabbit fused into flesh, with the flesh-bound scheme's own values and its
// row's hit points.
#include "game/core/Creatures.h"
#include "game/monsters/Flesh.h"

namespace game
{

namespace obj_npc_rabbit_flesh_detail
{
const flesh::Config kFlesh{.hp = stats::obj_npc_rabbit_flesh.hp};
}

FLESH_EVENTS(obj_npc_rabbit_flesh, obj_npc_rabbit_flesh_detail::kFlesh)

}  // namespace game
