// obj_light: the ancestor of every light. A light is drawn only by the light manager, into the
// darkness surface, through this Draw (its own sprite, frame, position, scales, angle and
// alpha): there only its shape and alpha count, each pixel keeping 1 - alpha of the darkness.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_light)

GAME_EVENT(obj_light, Draw, 0)
{
    draw_self();
}

}  // namespace game
