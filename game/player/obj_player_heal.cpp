// obj_player_heal: the heal controller of the four easier levels. At its first step after the
// count of blood flowers taken (bloodFlower) rises above the count it last saw, it stops every
// low-health glow and heals every player (the second character included) to full, with a sound
// and an effect for a player who was hurt. A fall of the count is not taken over.
#include "game/core/Game.h"

namespace game
{

namespace obj_player_heal_detail
{

constexpr double kHealSound = 45;

}  // namespace obj_player_heal_detail

GAME_INHERITED_PRECREATE(obj_player_heal)

GAME_EVENT(obj_player_heal, Create, 0)
{
    self["flower_numb_before"_v] = global["bloodFlower"_v];
}

GAME_EVENT(obj_player_heal, Step, 0)
{
    if (!(self["flower_numb_before"_v] < global["bloodFlower"_v]))
    {
        return;
    }
    const int glows = instance_number(obj_effect_player_hit_glow).toInt();
    for (int i = 0; i < glows; ++i)
    {
        of(instance_find(obj_effect_player_hit_glow, i))["destroy_activate"_v] = true;
    }
    for (Inst player : with(obj_player))
    {
        if (player["hp"_v] < player["hp_max"_v])
        {
            audio_play_sound(obj_player_heal_detail::kHealSound, 0, false);
            audio_sound_gain(obj_player_heal_detail::kHealSound, global["sfx_vol"_v], 0);
            instance_create_layer(player["x"_v], player["y"_v], player["layer"_v],
                                  obj_effect_player_heal);
        }
        player["hp"_v] = player["hp_max"_v];
    }
    self["flower_numb_before"_v] = global["bloodFlower"_v];
}

}  // namespace game
