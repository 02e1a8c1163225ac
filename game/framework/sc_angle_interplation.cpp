// sc_angle_interplation: easing an angle along the shorter arc (see sc_angle_interplation.h).
#include "game/framework/sc_angle_interplation.h"

namespace game
{

GAME_SCRIPT(angle_interplation)
{
    return args[0] - angle_difference(args[0], args[1]);
}

GAME_SCRIPT_FILE(sc_angle_interplation)
{
    GAME_BIND(angle_interplation);
}

}  // namespace game
