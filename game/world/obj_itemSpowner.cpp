// obj_itemSpowner: a target of the activation link that hands out items. It floats a picture of
// its `item` above itself and, each time a switch turns its `activate` on, drops a sack of
// `item_numb` of the item below itself, turns `activate` off again and uses up one of its
// `activate_limit` deliveries; with none left it turns dark grey.
#include "game/core/Game.h"

namespace game
{

namespace obj_itemSpowner_detail
{

constexpr double kDarkGrey = 4210752;

}  // namespace obj_itemSpowner_detail

GAME_EVENT(obj_itemSpowner, PreCreate, 0)
{
    event_inherited();
    self["activate"_v] = false;
    self["activate_limit"_v] = 1;
    self["item"_v] = noone;
    self["item_numb"_v] = 1;
}

GAME_EVENT(obj_itemSpowner, Draw, 0)
{
    event_inherited();
    const Value item = self["item"_v];
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (item != Value(noone))
    {
        const Value name = object_get_name(item);
        const Value sprite = object_get_sprite(item);
        draw_sprite_ext(sprite, 0, x, y - Value(220), 1, 1, 0, 0, 0.6);
        draw_sprite_ext(sprite, 0, x, y - Value(240), 1, 1, 0, 16777215, 1);
        if (self["activate"_v] == Value(true) && self["activate_limit"_v] > Value(0))
        {
            const Value sack =
                instance_create_layer(x, y + Value(60), self["layer"_v], obj_item_sack);
            self["item_sack"_v] = sack;
            of(sack)["item_name"_v] = name;
            of(sack)["item_numb"_v] = self["item_numb"_v];
            of(sack)["activate"_v] = false;
            of(sack)["move_speed"_v] = 5;
            of(sack)["move_angle"_v] = 270;
            self["activate"_v] = false;
            self["activate_limit"_v] -= 1;
        }
    }
    if (self["activate_limit"_v] <= Value(0))
    {
        self["image_blend"_v] = obj_itemSpowner_detail::kDarkGrey;
    }
}

}  // namespace game
