// obj_npc_petHuman_ghost_parent: the ghosts of the pet humans, plain-sprite ghosts of the family
// that carry a light blue glow 50 pixels above where they were made. The glow follows the ghost's
// own activate (true from the start) and leaves with the ghost.
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_petHuman_ghost_parent, PreCreate, 0)
{
    event_inherited();
    self["is_sceleton"_v] = false;
}

GAME_EVENT(obj_npc_petHuman_ghost_parent, Create, 0)
{
    event_inherited();
    self["mainGlow"_v] = ghost::MakeGlow(self);
    self["activate"_v] = true;
}

// A ghost taken away (by the ghost destroyer) takes its glow along, so that no light burns on
// where no ghost stands.
GAME_EVENT(obj_npc_petHuman_ghost_parent, Destroy, 0)
{
    if (instance_exists(self["mainGlow"_v]).truthy())
    {
        instance_destroy(self["mainGlow"_v]);
    }
}

}  // namespace game
