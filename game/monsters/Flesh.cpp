// The flesh-bound scheme (Flesh.h).
#include "game/monsters/Flesh.h"

#include "game/framework/sc_animcurve.h"
#include "game/framework/sc_hp_system.h"
#include "game/monsters/Hunter.h"

namespace game::flesh
{

void Create(Inst self, const Config& config)
{
    hp_set(config.hp, config.hp);
    self["hpBar_id"_v] = hunter::Companion(obj_gui_hpBar, self["x"_v],
                                           self["y"_v] + Value(config.barY), "Instances_light");
    if (config.squash > 0)
    {
        // Draw reads x_scale_origin under the same squash test, so both events need the same
        // Config.
        animcurve_set_variable(0, config.squash);
        // Draw overwrites image_xscale each frame; scaling from this stored value keeps the pulse
        // from compounding and keeps a mirrored creature mirrored. A placed -2 with a curve value
        // of 1.1 gives -2.2.
        self["x_scale_origin"_v] = self["image_xscale"_v];
    }
}

void Bleed(Inst self, double bleedY)
{
    // Only a flash at exactly 1 bleeds, which is why Hurt calls this straight after the hit test.
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(self["x"_v], self["y"_v] - Value(bleedY), self["layer"_v],
                              obj_effect_npcBleed);
    }
}

void Hurt(Inst self, const Config& config)
{
    const Value m = config.margin;
    damage_update(self["bbox_left"_v] - m, self["bbox_top"_v] - m, self["bbox_right"_v] + m,
                  self["bbox_bottom"_v] + m, "all");
    Bleed(self, config.bleedY);
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
}

void Regrow(Inst self, const Config& config)
{
    damage_heal_auto(15, true, self["x"_v], self["y"_v] - Value(config.healY));
}

void Draw(Inst self, const Config& config)
{
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v],
                    self["image_xscale"_v] * Value(config.shadowX),
                    self["image_yscale"_v] * Value(config.shadowY), 0, 16777215, 0.5);
    draw_self();
    const Value flash = self["hitFlash_alpha"_v];
    if (flash > Value(0))
    {
        shader_set(2);
        // Each Draw picks one of nine offsets, (0, 0) included. Only the overdrawn copy shakes:
        // the instance's x and y, and so its hurt rectangle, stay put.
        const Value dy = choose(-5, 0, 5);
        const Value dx = choose(-5, 0, 5);
        draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v] + dx,
                        self["y"_v] + dy, self["image_xscale"_v], self["image_yscale"_v],
                        self["image_angle"_v], self["hitFlash_color"_v], flash);
        shader_reset();
    }
    if (config.squash > 0)
    {
        // Runs after the drawing, so shadow and body of one frame share the same scales. The
        // bounding box follows these scales too, so the rectangle tested in Hurt pulses with them.
        animcurve_variable_update();
        const Value sx = animcurve_get_value(5, "cur_x_scale", self["cur_pos"_v]);
        const Value sy = animcurve_get_value(5, "cur_y_scale", self["cur_pos"_v]);
        self["image_xscale"_v] = sx * self["x_scale_origin"_v];
        // The y scale is the bare curve value, so unlike x, a placed y scale lasts only until the
        // first Draw.
        self["image_yscale"_v] = sy;
    }
}

}  // namespace game::flesh
