// obj_npc_ending_ghost_parent: the ghosts of the ending's credits room. Each stays hidden until
// the credits roll reaches its triger_y, or at the latest 300 roll units (give or take its own
// random 50) before the roll's end; it then fades in, plays sound 84 once and lights its glow. 50
// units before the end all glide toward the bed, fading out, and at the end each leaves with its
// glow.
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_ending_ghost_parent, PreCreate, 0)
{
    event_inherited();
    self["triger_y"_v] = -9000;
    self["is_sceleton"_v] = true;
    self["anim_id"_v] = "idle";
    self["spr_face"_v] = "noone";
    self["ghost_color"_v] = ghost::kLightBlue;
    self["ghost_alpha"_v] = 1;
}

GAME_EVENT(obj_npc_ending_ghost_parent, Create, 0)
{
    if (self["is_sceleton"_v].get() == Value(1))
    {
        skeleton_animation_set(self["anim_id"_v]);
    }
    self["now_ghost_alpha"_v] = 0;
    self["first_x"_v] = self["x"_v];
    self["first_y"_v] = self["y"_v];
    self["mainGlow"_v] = ghost::MakeGlow(self);
    self["target_x"_v] = self["x"_v];
    self["target_y"_v] = self["y"_v];
    self["activate"_v] = false;
    self["ran_activate_time"_v] = irandom_range(-50, 50);
    self["is_sound_played"_v] = false;
}

GAME_EVENT(obj_npc_ending_ghost_parent, Step, 0)
{
    ghost::KeepLook(self);
    self["first_x"_v] += (self["target_x"_v] - self["first_x"_v]) / Value(16);
    self["first_y"_v] += (self["target_y"_v] - self["first_y"_v]) / Value(16);
    Value c = 0;
    Value e = 0;
    if (instance_exists(obj_endingCredits_cutscene).truthy())
    {
        c = of(obj_endingCredits_cutscene)["credit_y"_v];
        e = of(obj_endingCredits_cutscene)["endtime"_v];
    }
    // A roll whose position or length is no number passes none of the tests below.
    const bool numbers = c.isNumber() && e.isNumber();
    if (numbers &&
        (c <= self["triger_y"_v].get() || c <= Value(300) - e + self["ran_activate_time"_v]))
    {
        self["activate"_v] = true;
        if (self["is_sound_played"_v].get() == Value(false))
        {
            audio_play_sound(84, 0, false);
            audio_sound_gain(84, global["sfx_vol"_v], 0);
            self["is_sound_played"_v] = true;
        }
    }
    if (numbers && c <= Value(50) - e && instance_exists(obj_ending_BedLisa).truthy())
    {
        self["target_x"_v] = of(obj_ending_BedLisa)["x"_v];
        self["target_y"_v] = of(obj_ending_BedLisa)["y"_v];
        self["ghost_alpha"_v] = 0;
    }
    const Value glow = self["mainGlow"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["x"_v] = self["x"_v];
        of(glow)["y"_v] = self["y"_v] - Value(100);
    }
    if (numbers && c <= -e)
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_npc_ending_ghost_parent, Draw, 0)
{
    if (self["activate"_v].get() == Value(1))
    {
        self["now_ghost_alpha"_v] +=
            (self["ghost_alpha"_v] - self["now_ghost_alpha"_v]) / Value(16);
    }
    else
    {
        self["now_ghost_alpha"_v] = 0;
    }
    ghost::DrawApparition(self, self["now_ghost_alpha"_v]);
}

GAME_EVENT(obj_npc_ending_ghost_parent, Destroy, 0)
{
    if (instance_exists(self["mainGlow"_v]).truthy())
    {
        instance_destroy(self["mainGlow"_v]);
    }
}

}  // namespace game
