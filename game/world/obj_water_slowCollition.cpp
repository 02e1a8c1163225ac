// obj_water_slowCollition: the shallow-water volume. Characters wade slower in it; at full night a
// player wading upright in it leaves a water tracker at its feet every 10 steps it counts, for the
// water monsters to hear. Each volume keeps its own count, through day, crouching and leaving.
#include "game/core/Game.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

GAME_EVENT(obj_water_slowCollition, Create, 0)
{
    self["trace_create_timer"_v] = 0;
}

GAME_EVENT(obj_water_slowCollition, Step, 0)
{
    if (!lighting_shared::FullNight())
    {
        return;
    }
    if (!place_meeting(self["x"_v], self["y"_v], obj_player).truthy() ||
        of(obj_player)["move_state"_v] == Value("crouch"))
    {
        return;
    }
    self["trace_create_timer"_v] += 1;
    if (self["trace_create_timer"_v] >= Value(10))
    {
        instance_create_layer(of(obj_player)["x"_v], of(obj_player)["y"_v],
                              of(obj_player)["layer"_v], obj_npc_fishMonster_waterTracker);
        self["trace_create_timer"_v] = 0;
    }
}

}  // namespace game
