// obj_bloodFlower_light: the steady light above a blood flower, with a red glow that follows it.
#include "game/core/Game.h"
#include "game/framework/sc_light.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_bloodFlower_light)

GAME_EVENT(obj_bloodFlower_light, Create, 0)
{
    light_glow_create(263, self["x"_v], self["y"_v], 1.2, 1.2, 0, 0.5, 255);
}

}  // namespace game
