/*
 * Gives human figures their health bar, squash, hit flash, voice and shadows. StandingCreate has
 * to run before StandingDraw, because it starts the curve and stores the horizontal scale that
 * each draw multiplies. Speak is separate and needs its timer, limit and emitter set beforehand.
 */
#include "game/villagers/HumanVillager.h"

#include "game/framework/sc_animcurve.h"
#include "game/framework/sc_hp_system.h"
#include "game/world/Props.h"

namespace game::human_villager
{

void DrawFigure(Inst self)
{
    props::DrawSelfIfShown(self);
}

void MakeHpBar(Inst self)
{
    self["hpBar_id"_v] =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_gui_hpBar);
    of(self["hpBar_id"_v])["target_id"_v] = self["id"_v];
}

void StandingCreate(Inst self, double hp, double speed)
{
    hp_set(hp, hp);
    MakeHpBar(self);
    animcurve_set_variable(0, speed);
    // Kept apart because StandingDraw overwrites image_xscale each frame; multiplying that by
    // itself would let the scale drift. A figure placed at -1 stays mirrored.
    self["x_scale_origin"_v] = self["image_xscale"_v];
}

void StandingDraw(Inst self)
{
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], self["image_xscale"_v] * Value(2),
                    self["image_yscale"_v], 0, 16777215, 0.5);
    DrawFigure(self);
    if (self["hitFlash_alpha"_v].get() > Value(0) && sprite_exists(self["sprite_index"_v]).truthy())
    {
        shader_set(2);
        const Value dy = choose(-5, 0, 5);
        const Value dx = choose(-5, 0, 5);
        draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v] + dx,
                        self["y"_v] + dy, self["image_xscale"_v], self["image_yscale"_v],
                        self["image_angle"_v], self["hitFlash_color"_v], self["hitFlash_alpha"_v]);
        // Without the reset, whatever is drawn next would go through the flash shader.
        shader_reset();
    }
    animcurve_variable_update();
    self["image_xscale"_v] =
        animcurve_get_value(5, "cur_x_scale", self["cur_pos"_v]) * self["x_scale_origin"_v];
    // Taken from the curve alone, so a placed vertical scale lasts only until the first draw.
    self["image_yscale"_v] = animcurve_get_value(5, "cur_y_scale", self["cur_pos"_v]);
}

bool Speak(Inst self, const Value& sound, double low, double high)
{
    // Counts calls, not time: from 0 with a limit of 60, the sixtieth call speaks.
    self["speak_timer"_v] += 1;
    if (self["speak_timer"_v].get() < self["speak_timer_limit"_v].get())
    {
        return false;
    }
    audio_emitter_position(self["sfx_emitter"_v], self["x"_v], self["y"_v], 0);
    audio_play_sound_on(self["sfx_emitter"_v], sound, false, 0);
    audio_sound_gain(sound, global["sfx_vol"_v] * choose(0.3, 0.6, 1), 0);
    self["speak_timer_limit"_v] = irandom_range(low, high);
    self["speak_timer"_v] = 0;
    return true;
}

void DrawBroadShadow(Inst self)
{
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], self["image_xscale"_v] * Value(3),
                    self["image_yscale"_v] * Value(1.5), 0, 16777215, 0.7);
}

}  // namespace game::human_villager
