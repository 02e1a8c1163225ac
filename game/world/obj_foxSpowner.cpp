// obj_foxSpowner: a fox spawner on the activation link. Each activation releases one monster
// (obj_npc_index, a fox police unless the room says otherwise) 90 pixels below it with a
// door-opening effect, up to activate_limit times; used up it turns dark grey and ignores
// activations. A marker bobs 200 pixels above it on animation curve 2, once every 100 drawn
// frames.
#include "game/core/Creatures.h"
#include "game/framework/sc_animcurve.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_foxSpowner_detail
{

constexpr double kMarkerSprite = 290;
constexpr double kUsedUp = 4210752;

}  // namespace obj_foxSpowner_detail

GAME_EVENT(obj_foxSpowner, PreCreate, 0)
{
    event_inherited();
    self["activate_limit"_v] = 1;
    self["obj_npc_index"_v] = obj_npc_foxPolice;
}

GAME_EVENT(obj_foxSpowner, Create, 0)
{
    event_inherited();
    self["activate"_v] = false;
    animcurve_set_variable(0, 0.01);
}

GAME_EVENT(obj_foxSpowner, Step, 0)
{
    if (self["activate"_v] == Value(1) && self["activate_limit"_v] > Value(0))
    {
        instance_create_layer(self["x"_v], self["y"_v] + Value(stats::obj_foxSpowner.release),
                              self["layer"_v], self["obj_npc_index"_v]);
        instance_create_layer(self["x"_v], self["y"_v] - Value(50), self["layer"_v],
                              obj_effect_humanDoor_open);
        self["activate_limit"_v] -= 1;
        self["activate"_v] = false;
    }
    if (self["activate_limit"_v] <= Value(0))
    {
        self["image_blend"_v] = obj_foxSpowner_detail::kUsedUp;
    }
}

GAME_EVENT(obj_foxSpowner, Draw, 0)
{
    event_inherited();
    animcurve_variable_update();
    const Value bob = animcurve_get_value(2, "cur_y_pos", self["cur_pos"_v]);
    draw_sprite_ext(obj_foxSpowner_detail::kMarkerSprite, 0, self["x"_v],
                    self["y"_v] - Value(stats::obj_foxSpowner.marker) - bob, 1, 1, 0,
                    self["image_blend"_v], 1);
}

}  // namespace game
