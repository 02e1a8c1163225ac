// Recipes: the named data files the wadgen command can write.
//
// A recipe is a record of name, one-line description and build function. Each recipe lives in
// its own file (RecipeXxx.cpp) and is listed once in the table in Recipes.cpp.
#pragma once

#include "wadgen/DataFile.h"
#include "wadgen/GameFile.h"

#include <span>
#include <string>
#include <string_view>

namespace wadgen
{

struct Recipe
{
    std::string_view name;
    std::string_view description;
    Built (*build)() = nullptr;
};

// Every recipe, in the order `wadgen --list` shows them.
std::span<const Recipe> recipes();

// The recipe with this name, or null.
const Recipe* findRecipe(std::string_view name);

// A verb that writes the game's own data file (from the manifest the wadgen command is built
// with) and its game folder, started as its options say. A verb with an argument (its name in
// `argument`, empty for none) takes it before the output file and hands it to `options`.
struct GameVerb
{
    std::string_view name;
    std::string_view argument;
    std::string_view description;
    GameFileOptions (*options)(std::string_view argument) = nullptr;
};

// "game", "title" and "room", in the order `wadgen --list` shows them after the recipes.
std::span<const GameVerb> gameVerbs();

// The game verb with this name, or null.
const GameVerb* findGameVerb(std::string_view name);

// What `wadgen --list` prints: every recipe, then every game verb, each on one line of its name
// (a verb's argument after it, one blank apart), two blanks and its description.
std::string listText();

// The demo recipe's game with the given number of balls (the recipe's own has six). The balls
// stand six to a row, within the walls; the caption comes after them.
Built buildDemo(int balls = 6);

}  // namespace wadgen
