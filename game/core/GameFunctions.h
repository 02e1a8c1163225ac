// The game logic's side of the runner: the table of compiled game functions.
#pragma once

namespace game
{

// Number of rows in the game function table.
int GameFunctionCount();

}  // namespace game
