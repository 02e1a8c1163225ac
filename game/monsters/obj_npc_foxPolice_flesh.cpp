// obj_npc_foxPolice_flesh: a police fox fused into flesh. Destroyed, it releases a fox police
// hunter where it stood, which takes its defaults and that spot as its home.
#include "game/core/Creatures.h"
#include "game/monsters/Flesh.h"

namespace game
{

namespace obj_npc_foxPolice_flesh_detail
{
const flesh::Config kFlesh{.hp = stats::obj_npc_foxPolice_flesh.hp};
}

FLESH_EVENTS(obj_npc_foxPolice_flesh, obj_npc_foxPolice_flesh_detail::kFlesh)

GAME_EVENT(obj_npc_foxPolice_flesh, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_foxPolice);
}

}  // namespace game
