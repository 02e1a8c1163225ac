// obj_petStore_table_snailFood_1: a pet-store table of snail food, breakable furniture that breaks
// like a wooden wall (with the breaking sound and a noise trace).
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_petStore_table_snailFood_1)
GAME_PROP_BREAKING_DESTROY(obj_petStore_table_snailFood_1)

}  // namespace game
