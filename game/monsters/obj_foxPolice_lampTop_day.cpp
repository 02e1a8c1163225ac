// obj_foxPolice_lampTop_day: a lamp head of the fox police. Two glows shine 50 pixels below it; it
// draws itself dark grey under a column of six fading copies of sprite 430 and fades out while
// the player is within 600 pixels.
#include "game/monsters/Hunter.h"

namespace game
{

namespace lampTop_day_detail
{

constexpr double kGrey = 4210752;

}  // namespace lampTop_day_detail

GAME_EVENT(obj_foxPolice_lampTop_day, PreCreate, 0)
{
    event_inherited();
    self["light_wiggle_range"_v] = 0.05;
    self["toggle_duration"_v] = 4;
    self["max_light_strangth"_v] = 0.6;
    self["light_scale"_v] = 1;
    self["light_color"_v] = Value(int64_t{0xFF54D3D1});
    self["triger_inst"_v] = noone;
}

GAME_EVENT(obj_foxPolice_lampTop_day, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v] + Value(50);
    const Value scale = self["light_scale"_v];
    const Value main = instance_create_layer(x, y, "Instances_light", obj_light_preset);
    self["mainGlow"_v] = main;
    hunter::HandOverLight(self, main, 270, 94, Value(2) * scale, Value(2) * scale);
    const Value ray = instance_create_layer(x, y, "Instances_light", obj_light_preset);
    self["rayGlow"_v] = ray;
    hunter::HandOverLight(self, ray, 270, 73, 4, Value(3) * scale);
    self["target_alpha"_v] = 1;
    self["image_blend"_v] = lampTop_day_detail::kGrey;
}

GAME_EVENT(obj_foxPolice_lampTop_day, Step, 0)
{
    if (instance_exists(obj_player).truthy())
    {
        const Value distance =
            point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
        self["target_alpha"_v] = distance <= Value(600) ? 0 : 1;
    }
    self["image_alpha"_v] += (self["target_alpha"_v] - self["image_alpha"_v]) / Value(32);
}

GAME_EVENT(obj_foxPolice_lampTop_day, Draw, 0)
{
    // Its own sprite as the default drawing shows it: only when it has one.
    if (self["sprite_index"_v] >= Value(0))
    {
        draw_self();
    }
    const Value alpha = self["image_alpha"_v];
    for (int i = 1; i <= 6; ++i)
    {
        draw_sprite_ext(430, 0, self["x"_v], self["y"_v] - Value(120 + 70 * i), 1, 1, 0,
                        lampTop_day_detail::kGrey, Value(1 - i / 7.0) * alpha);
    }
}

}  // namespace game
