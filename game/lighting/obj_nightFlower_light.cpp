// obj_nightFlower_light: the steady light above a night flower (or a night button), with a blue
// glow that follows it; the flower moves and sizes it.
#include "game/core/Game.h"
#include "game/framework/sc_light.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_nightFlower_light)

GAME_EVENT(obj_nightFlower_light, Create, 0)
{
    self["glow"_v] = light_glow_create(263, self["x"_v], self["y"_v], 1.2, 1.2, 0, 0.7, 16711680);
}

}  // namespace game
