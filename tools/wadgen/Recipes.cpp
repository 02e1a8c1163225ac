/*
 * Holds the recipe table and the game verb table, and serves them as spans, by exact name and as
 * one listing. Both tables are function-local statics, built on first call, so the spans and
 * pointers handed out stay good until program exit and callers own nothing. The finders and the
 * listing walk the same tables, so a new entry shows up in both at once.
 */
#include "wadgen/Recipes.h"

#include <string>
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
    // Calling the recipe functions here delays them to first use, so no initialisation order
    // between source files matters.
    static const std::vector<Recipe> table = {
        emptyRecipe(), oneRoomRecipe(), objectsRecipe(), bytecodeRecipe(), demoRecipe(),
    };
    return table;
}

const Recipe* findRecipe(std::string_view name)
{
    for (const Recipe& recipe : recipes())
    {
        // The comparison is case-sensitive and on the whole name; of two equal names the earlier
        // entry wins.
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
        {"game", "",
         "the game's data file from its table and rows, starting in a test room with the player, "
         "and its game folder (fonts, text tables) beside it",
         [](std::string_view) { return GameFileOptions{}; }},
        {"title", "",
         "the game as a player starts it, at the title with the start menu, and its game folder; "
         "what scripts/run starts",
         [](std::string_view) { return titleStartOptions(); }},
        {"room", "ROOM",
         "the same game starting in the table's room ROOM with the game manager, as the data "
         "file lays it out, to look at one room",
         [](std::string_view room) {
             // The argument goes in unchecked: "room0" gives firstRoom "room0" and the place
             // {"room0", "obj_game_manager"}. Building strings frees the options from the view's
             // storage.
             GameFileOptions options;
             options.firstRoom = std::string(room);
             options.tablePlaces.push_back({std::string(room), "obj_game_manager"});
             return options;
         }},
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
    for (const Recipe& recipe : recipes())
    {
        text.append(recipe.name).append("  ").append(recipe.description).append("\n");
    }
    for (const GameVerb& verb : gameVerbs())
    {
        text.append(verb.name);
        if (!verb.argument.empty())
        {
            text.append(" ").append(verb.argument);
        }
        text.append("  ").append(verb.description).append("\n");
    }
    return text;
}

}  // namespace wadgen
