// obj_npc_fish_dead: the day placeholder of a fish monster, a dead fish that rises as a fish
// monster at full night (which turns back into a placeholder by day).
#include "game/core/Game.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_fish_dead)

GAME_EVENT(obj_npc_fish_dead, Step, 0)
{
    if (!lighting_shared::FullNight())
    {
        return;
    }
    const Value monster =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_fishMonster);
    of(monster)["is_fish_dead"_v] = true;
    instance_destroy();
}

}  // namespace game
