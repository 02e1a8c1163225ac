#include "game/GameFunctions.h"

namespace game
{

// The game's compiled functions are registered here as they are built; none yet.
int GameFunctionCount()
{
    return 0;
}

}  // namespace game
