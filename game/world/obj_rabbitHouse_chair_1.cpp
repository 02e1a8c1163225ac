// obj_rabbitHouse_chair_1: a rabbit-house chair, breakable furniture that breaks like a wooden wall
// (with the breaking sound and a noise trace).
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_rabbitHouse_chair_1)
GAME_PROP_BREAKING_DESTROY(obj_rabbitHouse_chair_1)

}  // namespace game
