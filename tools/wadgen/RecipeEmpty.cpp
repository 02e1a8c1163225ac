// Recipe "empty": a game with nothing in it. The loader requires no chunk, so the file holds
// only the game header and the string chunk with the header's texts.
#include "wadgen/GameHeader.h"
#include "wadgen/Recipes.h"

namespace wadgen
{

namespace
{

Built buildEmpty()
{
    GameHeader header;
    header.gameName = "empty";
    header.displayName = "empty";
    DataFile file;
    addGameHeader(file, header);
    file.addStringChunk();
    return file.build();
}

}  // namespace

Recipe emptyRecipe()
{
    return {"empty", "an empty game: the game header and its strings, no resources", &buildEmpty};
}

}  // namespace wadgen
