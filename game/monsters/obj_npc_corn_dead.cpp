// obj_npc_corn_dead: a dead corn plant, the day form of the corn teeth. At full night it turns
// into corn teeth at its own place.
#include "game/lighting/lighting_shared.h"
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_corn_dead)

GAME_EVENT(obj_npc_corn_dead, Step, 0)
{
    if (lighting_shared::FullNight())
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_corn_teeth);
        instance_destroy();
    }
}

GAME_EVENT(obj_npc_corn_dead, Draw, 0)
{
    creature::DrawShadow(self, 1.5, 1, 0.7);
    draw_self();
}

}  // namespace game
