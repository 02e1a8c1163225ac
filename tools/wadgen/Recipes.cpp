#include "wadgen/Recipes.h"

#include <vector>

namespace wadgen
{

// Each defined in its own RecipeXxx.cpp.
Recipe emptyRecipe();
Recipe oneRoomRecipe();
Recipe objectsRecipe();
Recipe bytecodeRecipe();
Recipe demoRecipe();

std::span<const Recipe> recipes()
{
    static const std::vector<Recipe> table = {
        emptyRecipe(), oneRoomRecipe(), objectsRecipe(), bytecodeRecipe(), demoRecipe(),
    };
    return table;
}

const Recipe* findRecipe(std::string_view name)
{
    for (const Recipe& recipe : recipes())
    {
        if (recipe.name == name)
        {
            return &recipe;
        }
    }
    return nullptr;
}

std::span<const GameVerb> gameVerbs()
{
    static const GameVerb table[] = {
        {"game",
         "the game's data file from its table and rows, starting in a test room with the player, "
         "and its game folder (fonts, text tables) beside it",
         [] { return GameFileOptions{}; }},
        {"title",
         "the game as a player starts it, at the title with the start menu, and its game folder; "
         "what scripts/run starts",
         &titleStartOptions},
    };
    return table;
}

const GameVerb* findGameVerb(std::string_view name)
{
    for (const GameVerb& verb : gameVerbs())
    {
        if (verb.name == name)
        {
            return &verb;
        }
    }
    return nullptr;
}

std::string listText()
{
    std::string text;
    const auto line = [&text](std::string_view name, std::string_view description) {
        text.append(name).append("  ").append(description).append("\n");
    };
    for (const Recipe& recipe : recipes())
    {
        line(recipe.name, recipe.description);
    }
    for (const GameVerb& verb : gameVerbs())
    {
        line(verb.name, verb.description);
    }
    return text;
}

}  // namespace wadgen
