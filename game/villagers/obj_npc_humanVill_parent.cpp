// obj_npc_humanVill_parent: the ordinary human villagers. They stand, breathe and show their hp
// bar; one whose follow_player is true turns to face the second player character.
#include "game/core/Creatures.h"
#include "game/villagers/HumanVillager.h"

namespace game
{

GAME_EVENT(obj_npc_humanVill_parent, PreCreate, 0)
{
    event_inherited();
    self["follow_player"_v] = false;
}

GAME_EVENT(obj_npc_humanVill_parent, Create, 0)
{
    event_inherited();
    human_villager::StandingCreate(self, stats::obj_npc_humanVill_parent.hp, 0.02);
    self["image_alpha"_v] = 1;
}

GAME_EVENT(obj_npc_humanVill_parent, Draw, 0)
{
    human_villager::StandingDraw(self);
    if (self["follow_player"_v].get() == Value(true) &&
        instance_exists(obj_player_alice).truthy() &&
        self["x"_v] - of(obj_player_alice)["x"_v] >= Value(0))
    {
        self["image_xscale"_v] = -self["image_xscale"_v].get();
    }
}

}  // namespace game
