// obj_humanHouse_shrine_flesh_before: a flesh shrine with no behaviour of its own; the flesh-making
// scene replaces the shrine before it by the one after it.
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_humanHouse_shrine_flesh_before)

}  // namespace game
