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
        emptyRecipe(),
        oneRoomRecipe(),
        objectsRecipe(),
        bytecodeRecipe(),
        demoRecipe(),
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

}  // namespace wadgen
