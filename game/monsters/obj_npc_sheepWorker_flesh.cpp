// obj_npc_sheepWorker_flesh: a sheep worker fused into flesh, with the flesh-bound scheme's own
// values and its row's hit points.
#include "game/core/Creatures.h"
#include "game/monsters/Flesh.h"

namespace game
{

namespace obj_npc_sheepWorker_flesh_detail
{
const flesh::Config kFlesh{.hp = stats::obj_npc_sheepWorker_flesh.hp};
}

FLESH_EVENTS(obj_npc_sheepWorker_flesh, obj_npc_sheepWorker_flesh_detail::kFlesh)

}  // namespace game
