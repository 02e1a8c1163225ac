// obj_gui_hpBar: the segmented health bar that floats over a damageable instance (its owner,
// target_id) in room coordinates. It copies the owner's hp and hp_max every step, shows itself
// fully for 220 steps after every change of health, shakes while a change is fresh (red end caps
// for a loss), bursts a damage effect on the first empty segment after a change, fades out when
// health stays unchanged and destroys itself once the owner is gone or has no health left.
#include "game/core/Game.h"

namespace game
{

namespace obj_gui_hpBar_detail
{

constexpr double kCapSprite = 268;
constexpr double kSegmentSprite = 193;
constexpr double kSegmentWidth = 15;
constexpr double kShownSteps = 220;
constexpr double kWhite = 16777215;
constexpr double kRed = 255;

}  // namespace obj_gui_hpBar_detail

GAME_INHERITED_PRECREATE(obj_gui_hpBar)

GAME_EVENT(obj_gui_hpBar, Create, 0)
{
    self["target_id"_v] = noone;
    self["anchor_x"_v] = 0;
    self["anchor_y"_v] = 0;
    self["hp"_v] = 1;
    self["hp_max"_v] = 1;
    self["hp_before"_v] = 1;
    self["hp_difference"_v] = 0;
    self["hp_difference_ef_triger"_v] = false;
    self["hp_draw_timer"_v] = 0;
    self["hpBar_now_alpha"_v] = 0;
    self["hpBar_target_alpha"_v] = 0;
}

GAME_EVENT(obj_gui_hpBar, Step, 0)
{
    using namespace obj_gui_hpBar_detail;
    const Value owner = self["target_id"_v];
    if (owner != Value(noone))
    {
        if (instance_exists(owner).truthy())
        {
            self["x"_v] = of(owner)["x"_v] + self["anchor_x"_v];
            self["y"_v] = of(owner)["y"_v] + self["anchor_y"_v];
            self["hp"_v] = of(owner)["hp"_v];
            self["hp_max"_v] = of(owner)["hp_max"_v];
            if (self["hp"_v] != self["hp_before"_v])
            {
                self["hp_difference"_v] = self["hp"_v] - self["hp_before"_v];
                self["hp_difference_ef_triger"_v] = true;
                self["hp_before"_v] = self["hp"_v];
                self["hp_draw_timer"_v] += kShownSteps;
            }
        }
        else
        {
            self["hp"_v] = 0;
        }
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
    if (self["hp_draw_timer"_v] > Value(0))
    {
        self["hp_draw_timer"_v] -= 1;
        self["hpBar_now_alpha"_v] = 1;
        self["hpBar_target_alpha"_v] = 1;
    }
}

GAME_EVENT(obj_gui_hpBar, Draw, 0)
{
    using namespace obj_gui_hpBar_detail;
    self["hpBar_target_alpha"_v] = self["hp_draw_timer"_v] > Value(0) ? 1 : 0;
    self["hpBar_now_alpha"_v] +=
        (self["hpBar_target_alpha"_v] - self["hpBar_now_alpha"_v]) / Value(16);

    Value shakeX = 0;
    Value shakeY = 0;
    double capColour = kWhite;
    if (self["hp_difference"_v] != Value(0))
    {
        shakeX = irandom_range(-5, 5);
        shakeY = irandom_range(-5, 5);
        if (!(self["hp_difference"_v] > Value(0)))
        {
            capColour = kRed;
        }
        self["hp_difference"_v] += (Value(0) - self["hp_difference"_v]) / Value(2);
    }
    // The shake moves the bar itself; the next Step puts it back over its owner.
    self["x"_v] += shakeX;
    self["y"_v] += shakeY;

    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value hpMax = self["hp_max"_v];
    const Value halfWidth = hpMax * Value(kSegmentWidth) / Value(2);
    const Value left = x - halfWidth;
    const Value right = x + halfWidth;
    const Value alpha = self["hpBar_now_alpha"_v];
    draw_sprite_ext(kCapSprite, 0, left, y, -1, 1, 0, capColour, alpha);
    draw_sprite_ext(kCapSprite, 0, right, y, 1, 1, 0, capColour, alpha);

    const int segments = static_cast<int>(hpMax.real());
    for (int i = 0; i < segments; ++i)
    {
        double colour = kWhite;
        double scale = 1;
        const Value centre = left + Value((i + 0.5) * kSegmentWidth);
        if (Value(i) >= self["hp"_v])
        {
            colour = 0;
            scale = 0.8;
            if (self["hp_difference_ef_triger"_v].get().truthy())
            {
                instance_create_layer(centre, y, self["layer"_v], obj_effect_gui_hpBar_damage);
            }
            self["hp_difference_ef_triger"_v] = false;
        }
        draw_sprite_ext(kSegmentSprite, 0, centre, y, scale, scale, 0, colour,
                        self["hpBar_now_alpha"_v]);
    }
}

}  // namespace game
