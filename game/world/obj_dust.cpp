// obj_dust: a dust cloud to hide in. It thins while the player's position lies in it (over 1000
// steps on "veryVery_easy", about 667 on "very_easy", 500 otherwise), loses its hiding volume once
// it is gone, and returns after 160 steps in a row with the player outside, fading in over 100
// steps. It breathes on animation curve 5 in its Draw.
#include "game/framework/sc_animcurve.h"
#include "game/framework/sc_hp_system.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_dust_detail
{

constexpr double kRegrowSteps = 160;
constexpr double kFadeIn = 0.01;

bool HoldsPlayer(Inst self)
{
    // With no player in the room nobody stands in the dust.
    if (!instance_exists(obj_player).truthy())
    {
        return false;
    }
    return position_meeting(of(obj_player)["x"_v], of(obj_player)["y"_v], self["id"_v]).truthy();
}

bool HasVolume(Inst self)
{
    return self["hideCollision_id"_v] != Value(noone) &&
           instance_exists(self["hideCollision_id"_v]).truthy();
}

}  // namespace obj_dust_detail

GAME_INHERITED_PRECREATE(obj_dust)

GAME_EVENT(obj_dust, Create, 0)
{
    self["night_sprite"_v] = 66;
    props::MakeHideVolume(self);
    self["image_alpha"_v] = 1;
    self["target_alpha"_v] = 1;
    self["alpha_timer"_v] = 0;
    const Value difficulty = global["difficulty"_v];
    self["alpha_decrease_numb"_v] = difficulty == Value("veryVery_easy") ? 0.001
                                    : difficulty == Value("very_easy")   ? 0.0015
                                                                         : 0.002;
    hp_set(1, 1);
    animcurve_set_variable(0, 0.02);
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_dirtyDust);
}

GAME_EVENT(obj_dust, Step, 0)
{
    using namespace obj_dust_detail;
    event_inherited();
    if (HasVolume(self))
    {
        self["target_alpha"_v] = HoldsPlayer(self) ? 0 : 1;
    }
    if (self["image_alpha"_v] < self["target_alpha"_v])
    {
        self["image_alpha"_v] += kFadeIn;
    }
    else if (self["image_alpha"_v] > self["target_alpha"_v])
    {
        self["image_alpha"_v] -= self["alpha_decrease_numb"_v];
    }
    if (self["hp"_v] <= Value(0))
    {
        self["target_alpha"_v] = 0;
        self["image_alpha"_v] = 0;
        self["alpha_timer"_v] = 0;
        self["hp"_v] = 1;
    }
    if (self["target_alpha"_v] <= Value(0) && self["image_alpha"_v] <= Value(0))
    {
        if (HasVolume(self))
        {
            instance_destroy(self["hideCollision_id"_v]);
        }
        self["hideCollision_id"_v] = noone;
    }
    if (!HoldsPlayer(self) && self["hideCollision_id"_v] == Value(noone))
    {
        self["alpha_timer"_v] += 1;
        if (self["alpha_timer"_v] >= Value(kRegrowSteps))
        {
            self["hp"_v] = 1;
            props::MakeHideVolume(self);
        }
    }
    else
    {
        self["alpha_timer"_v] = 0;
    }
}

GAME_EVENT(obj_dust, Draw, 0)
{
    draw_sprite_ext(263, 0, self["x"_v], self["y"_v], self["image_xscale"_v] * Value(1.6),
                    self["image_yscale"_v], 0, props::kWhite, self["image_alpha"_v]);
    draw_sprite_ext(634, 0, self["x"_v], self["y"_v], self["image_yscale"_v],
                    self["image_xscale"_v], 0, props::kWhite, 1);
    draw_self();
    animcurve_variable_update();
    const Value xScale = animcurve_get_value(5, "cur_x_scale", self["cur_pos"_v]);
    const Value yScale = animcurve_get_value(5, "cur_y_scale", self["cur_pos"_v]);
    self["image_xscale"_v] = xScale;
    self["image_yscale"_v] = yScale;
}

// Empty: the parent's Destroy does not run for a dust cloud.
GAME_EVENT(obj_dust, Destroy, 0)
{}

}  // namespace game
