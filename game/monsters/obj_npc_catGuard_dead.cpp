// obj_npc_catGuard_dead: a dead cat guard lying in the room. At full night it rises as one cat
// biter at its own place, facing its way.
#include "game/lighting/lighting_shared.h"
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_catGuard_dead)

GAME_EVENT(obj_npc_catGuard_dead, Create, 0)
{}

GAME_EVENT(obj_npc_catGuard_dead, Step, 0)
{
    if (!lighting_shared::FullNight())
    {
        return;
    }
    const Value biter =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_catBiter);
    of(biter)["image_xscale"_v] = self["image_xscale"_v];
    instance_destroy();
}

}  // namespace game
