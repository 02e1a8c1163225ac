// obj_gui_tuto_keyBox_mid: a tutorial box that rooms place; it defines nothing of its own and
// behaves as its parent type does.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_gui_tuto_keyBox_mid)

}  // namespace game
