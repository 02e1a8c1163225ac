/*
 * Checks that the recipes, the game verbs and the printed list agree with each other, and that
 * what the recipes build can be read back as a container. The first two tests walk the tables
 * themselves and look each name up again, so a new entry is covered without a change here. The
 * last test reads single fields out of the bytes of the "empty" recipe.
 */
#include "wadgen/Recipes.h"

#include "ContainerReader.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace recipes_test
{

using namespace wadgen::test;

TEST(Recipes, EveryRecipeIsNamedOnceAndBuilds)
{
    std::set<std::string_view> names;
    for (const auto& recipe : wadgen::recipes())
    {
        SCOPED_TRACE(std::string(recipe.name));
        EXPECT_TRUE(names.insert(recipe.name).second) << "duplicate recipe name";
        EXPECT_FALSE(recipe.description.empty());
        // The list test takes a name as the text up to the first space, so a blank inside a name
        // would cut it short there.
        EXPECT_EQ(recipe.name.find_first_of(" \t\n"), std::string_view::npos);
        ASSERT_NE(recipe.build, nullptr);
        const wadgen::Built out = recipe.build();
        ASSERT_TRUE(out.ok()) << out.error;
        EXPECT_TRUE(readContainer(out.bytes)) << "not a well-formed container";
        // Compares addresses, not contents: the lookup has to return the entry of the list itself.
        EXPECT_EQ(wadgen::findRecipe(recipe.name), &recipe);
    }
    EXPECT_EQ(wadgen::findRecipe("no such recipe"), nullptr);
}

// Every verb that writes a data file is a recipe or a game verb, and the list names each once:
// a verb with an argument ("room ROOM") by its name and the argument.
TEST(Recipes, TheListShowsEveryRecipeAndGameVerbOnceWithItsDescription)
{
    // Each line of the list erases its name from this set. An unknown name or a second line for
    // the same name erases 0 and fails, and what is left at the end was not listed.
    std::set<std::string> unlisted;
    for (const auto& recipe : wadgen::recipes())
    {
        unlisted.insert(std::string(recipe.name));
    }
    for (const auto& verb : wadgen::gameVerbs())
    {
        EXPECT_EQ(wadgen::findRecipe(verb.name), nullptr) << verb.name << " hides a recipe";
        EXPECT_EQ(wadgen::findGameVerb(verb.name), &verb);
        ASSERT_NE(verb.options, nullptr);
        unlisted.insert(std::string(verb.name));
    }
    EXPECT_EQ(wadgen::findGameVerb("no such verb"), nullptr);

    std::istringstream list(wadgen::listText());
    for (std::string line; std::getline(list, line);)
    {
        SCOPED_TRACE(line);
        // Two spaces end the usage. In "room ROOM  text" the gap is at 9, so the usage is "room
        // ROOM", the name "room" and the description "text".
        const size_t gap = line.find("  ");
        ASSERT_NE(gap, std::string::npos);
        const std::string usage = line.substr(0, gap);
        const std::string name = usage.substr(0, usage.find(' '));
        const std::string description = line.substr(gap + 2);
        EXPECT_EQ(unlisted.erase(name), 1u) << "unknown or listed twice";
        const wadgen::Recipe* recipe = wadgen::findRecipe(name);
        const wadgen::GameVerb* verb = wadgen::findGameVerb(name);
        EXPECT_EQ(description, recipe != nullptr ? recipe->description
                               : verb != nullptr ? verb->description
                                                 : "");
        EXPECT_FALSE(description.empty());
        const std::string argument = verb != nullptr && !verb->argument.empty()
                                         ? name + " " + std::string(verb->argument)
                                         : name;
        EXPECT_EQ(usage, argument);
    }
    // The message is evaluated only when the check fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(unlisted.empty()) << "not listed: " << *unlisted.begin();
    for (std::string_view verb : {"game", "title", "room"})
    {
        EXPECT_NE(wadgen::findGameVerb(verb), nullptr) << verb;
    }
}

TEST(Recipes, EmptyGameIsHeaderAndStrings)
{
    const wadgen::Recipe* recipe = wadgen::findRecipe("empty");
    ASSERT_NE(recipe, nullptr);
    const wadgen::Built out = recipe->build();
    ASSERT_TRUE(out.ok()) << out.error;
    const auto chunks = readContainer(out.bytes);
    ASSERT_TRUE(chunks);
    ASSERT_EQ(chunks->size(), 2u);
    EXPECT_EQ((*chunks)[0].tag, "GEN8");
    EXPECT_EQ((*chunks)[1].tag, "STRG");
    // The offsets below count from the start of this chunk, but the reads go through the whole
    // file's bytes.
    const size_t g = (*chunks)[0].start;
    EXPECT_EQ(static_cast<uint8_t>((*chunks)[0].data[1]), 17);
    EXPECT_EQ(u32At(out.bytes, g + 0x2C), 2u);
    EXPECT_EQ(pooledTextAt(out.bytes, u32At(out.bytes, g + 0x08)), "Default");
    EXPECT_EQ(pooledTextAt(out.bytes, u32At(out.bytes, g + 0x28)), "empty");
    EXPECT_EQ(u32At(out.bytes, g + 0x80), 0u) << "no rooms";
    EXPECT_EQ(stringTable((*chunks)[1]).size(), 2u);  // "Default" and "empty", pooled once
}

}  // namespace recipes_test
