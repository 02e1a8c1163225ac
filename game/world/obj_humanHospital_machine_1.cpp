// obj_humanHospital_machine_1: a hospital machine, breakable furniture whose needle trembles
// between 0 and 15 degrees, a new angle each drawn frame.
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_humanHospital_machine_1)

GAME_EVENT(obj_humanHospital_machine_1, Draw, 0)
{
    event_inherited();
    draw_sprite_ext(115, 0, self["x"_v], self["y"_v] - Value(200), 1, 1, random_range(0, 15),
                    self["image_blend"_v], 1);
}

}  // namespace game
