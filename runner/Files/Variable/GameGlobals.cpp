#include "Files/Variable/GameGlobals.h"

namespace runner
{

GameGlobals g_gameGlobals;

void ResetGameGlobals()
{
    g_gameGlobals = GameGlobals();
}

}  // namespace runner
