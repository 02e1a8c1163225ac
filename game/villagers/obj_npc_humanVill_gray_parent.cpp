// obj_npc_humanVill_gray_parent: the gray human villagers, darkened figures that fade in by a
// sixteenth a frame while the second player character is within 600 pixels and out again when
// she leaves. Their fade starts from an invisible target, so one in a room without her stays
// hidden.
#include "game/core/Creatures.h"
#include "game/villagers/HumanVillager.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_humanVill_gray_parent)

GAME_EVENT(obj_npc_humanVill_gray_parent, Create, 0)
{
    event_inherited();
    human_villager::StandingCreate(self, stats::obj_npc_humanVill_gray_parent.hp, 0.02);
    self["image_alpha"_v] = 0;
    self["target_alpha"_v] = 0;
}

GAME_EVENT(obj_npc_humanVill_gray_parent, Draw, 0)
{
    human_villager::StandingDraw(self);
    self["image_blend"_v] = 4210752;
    if (instance_exists(obj_player_alice).truthy())
    {
        const Value d = point_distance(self["x"_v], self["y"_v], of(obj_player_alice)["x"_v],
                                       of(obj_player_alice)["y"_v]);
        self["target_alpha"_v] = d < Value(600) ? 1 : 0;
    }
    self["image_alpha"_v] += (self["target_alpha"_v] - self["image_alpha"_v]) / Value(16);
}

}  // namespace game
