/*
 * Gives ghosts their starting look, keeps the skeleton in line with it, and draws them. Defaults
 * fills the variables that KeepLook and DrawApparition read later, and the drawing of the body is
 * left to human_villager::DrawFigure. The home position has to be set before the first draw.
 */
#include "game/villagers/Ghost.h"

#include "game/villagers/HumanVillager.h"

namespace game::ghost
{

void Defaults(Inst self)
{
    self["is_sceleton"_v] = true;
    self["anim_id"_v] = "idle";
    self["spr_face"_v] = "noone";
    self["triger_inst"_v] = noone;
    self["toggle_duration"_v] = 8;
    self["ghost_color"_v] = kLightBlue;
    self["ghost_alpha"_v] = 0.9;
}

void KeepLook(Inst self)
{
    if (self["spr_face"_v].get() != Value("noone") && self["is_sceleton"_v].get() == Value(1))
    {
        skeleton_attachment_set("spr_face", self["spr_face"_v]);
    }
    // Compared first, so that a running animation isn't started again on each call.
    if (skeleton_animation_get() != self["anim_id"_v].get())
    {
        skeleton_animation_set(self["anim_id"_v]);
    }
}

void DrawApparition(Inst self, const Value& a)
{
    // At opacity 0.9 the shadow is 1.35 wide, 0.9 high and drawn at 0.45.
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], a * Value(1.5), a, 0, 16777215, a / Value(2));
    self["x"_v] = self["first_x"_v];
    self["y"_v] = self["first_y"_v];
    self["image_blend"_v] = self["ghost_color"_v];
    self["image_alpha"_v] = a;
    human_villager::DrawFigure(self);
    // The copy has two thirds of the opacity, 0.6 for 0.9. The blend mode must go back to 0, or
    // later drawing would be additive too.
    gpu_set_blendmode(1);
    self["image_alpha"_v] = a / Value(1.5);
    self["x"_v] += irandom_range(-5, 5);
    self["y"_v] += irandom_range(-3, 3);
    human_villager::DrawFigure(self);
    gpu_set_blendmode(0);
}

Value MakeGlow(Inst self)
{
    const Value glow = instance_create_layer(self["x"_v], self["y"_v] - Value(50),
                                             "Instances_light", obj_light_preset);
    of(glow)["light_wiggle_range"_v] = 0.2;
    of(glow)["toggle_duration"_v] = 1;
    of(glow)["max_light_strangth"_v] = 0.6;
    of(glow)["triger_inst"_v] = self["id"_v];
    of(glow)["image_blend"_v] = kLightBlue;
    of(glow)["image_angle"_v] = 270;
    of(glow)["sprite_index"_v] = 386;
    of(glow)["image_xscale"_v] = 1.5;
    of(glow)["image_yscale"_v] = 1.5;
    return glow;
}

}  // namespace game::ghost
