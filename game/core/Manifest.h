// The game as the data-file writer needs it, in one text: its object types, rooms, rows, scripts
// and assets. wadgen's "game" recipe reads it (tools/wadgen/GameFile.h gives the grammar);
// tools/gamemanifest prints it for the wadgen command.
#pragma once

#include <string>

namespace game
{

std::string GameManifest();

}  // namespace game
