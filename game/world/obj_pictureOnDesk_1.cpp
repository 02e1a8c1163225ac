// obj_pictureOnDesk_1: pictures on a desk, breakable furniture that draws two more pictures
// beside itself.
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_pictureOnDesk_1)

GAME_EVENT(obj_pictureOnDesk_1, Draw, 0)
{
    event_inherited();
    draw_sprite_ext(561, 0, self["x"_v] - Value(89), self["y"_v] - Value(45), 1, 1, 0,
                    self["image_blend"_v], 1);
    draw_sprite_ext(709, 0, self["x"_v] + Value(90), self["y"_v] - Value(58), 1, 1, 0,
                    self["image_blend"_v], 1);
}

}  // namespace game
