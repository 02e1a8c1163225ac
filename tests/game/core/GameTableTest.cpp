// The table of the game against the object types, scripts, script files and rooms that the
// game's design names (GameDeclarations.txt beside this file): every name is in the table, at
// the index and under the parent the design gives it.
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace
{

// What the declarations file names, by kind. An object's index and parent stay as text because "-"
// in either place means that the file gives none, and the check for it is then left out.
struct Declarations
{
    struct Object
    {
        std::string index;
        std::string parent;
    };
    std::map<std::string, Object> objects;
    std::set<std::string> scripts, files, rooms;
};

// Splits each line at white space into a kind, a name and, for an object, an index and a parent.
// Blank lines, lines starting with "#" and unknown kinds add nothing. A file that can't be opened
// fails the expectation but still returns empty sets, so the callers check sizes too.
Declarations ReadDeclarations()
{
    Declarations d;
    std::ifstream in(GAME_DECLARATIONS_FILE);
    EXPECT_TRUE(in.good()) << GAME_DECLARATIONS_FILE;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        if (kind == "object")
        {
            Declarations::Object o;
            words >> o.index >> o.parent;
            d.objects[name] = o;
        }
        else if (kind == "script")
        {
            d.scripts.insert(name);
        }
        else if (kind == "scriptfile")
        {
            d.files.insert(name);
        }
        else if (kind == "room")
        {
            d.rooms.insert(name);
        }
    }
    return d;
}

TEST(GameTable, HoldsEveryDeclaredObjectTypeAtItsIndexUnderItsParent)
{
    const Declarations d = ReadDeclarations();
    // With few or no objects read, the loop over them below would pass having checked little or
    // nothing, so the test stops here.
    ASSERT_GT(d.objects.size(), 800u);
    std::map<std::string, const game::ObjectDecl*> byName;
    std::set<int32_t> indices;
    for (const game::ObjectDecl& o : game::ObjectTable())
    {
        // emplace and insert return false in second when the key is already there, which is how a
        // repeated name or index shows. The map points at the table's own rows, so these must
        // outlive it.
        EXPECT_TRUE(byName.emplace(o.name, &o).second) << "two rows named " << o.name;
        EXPECT_TRUE(indices.insert(o.index).second) << "two rows at index " << o.index;
    }
    for (const auto& [name, declared] : d.objects)
    {
        SCOPED_TRACE(name);
        const auto found = byName.find(name);
        // This must stop the test rather than just record a failure, since found is dereferenced
        // below.
        ASSERT_NE(found, byName.end()) << "missing from the table";
        if (declared.index != "-")
        {
            EXPECT_EQ(found->second->index, std::stoi(declared.index));
        }
        if (declared.parent != "-")
        {
            // A row holds its parent as an index while the file gives a name, so the parent's row
            // is looked up first and the names are compared.
            const game::ObjectDecl* parent = game::FindObject(found->second->parent);
            ASSERT_NE(parent, nullptr) << "no parent";
            EXPECT_EQ(parent->name, declared.parent);
        }
    }
    // Every parent the table names is a row of it.
    for (const game::ObjectDecl& o : game::ObjectTable())
    {
        // A negative parent means that the object has none.
        if (o.parent >= 0)
        {
            EXPECT_NE(game::FindObject(o.parent), nullptr) << o.name;
        }
    }
}

TEST(GameTable, HoldsEveryDeclaredScriptScriptFileAndRoom)
{
    const Declarations d = ReadDeclarations();
    std::set<std::string> scripts, files, rooms;
    for (const game::ScriptDecl& s : game::ScriptTable())
    {
        // A row without a script stands for its file as a whole and is counted by file name; the
        // others are counted by script name.
        if (s.script == nullptr)
        {
            EXPECT_TRUE(files.insert(s.file).second) << "two rows for " << s.file;
        }
        else
        {
            EXPECT_TRUE(scripts.insert(s.script).second) << "two rows for " << s.script;
        }
    }
    std::set<int32_t> roomIndices;
    for (const game::RoomDecl& r : game::RoomTable())
    {
        rooms.insert(r.name);
        EXPECT_TRUE(roomIndices.insert(r.index).second) << "two rooms at " << r.index;
    }
    // The checks go one way, from the file to the table: a row that the file doesn't name passes.
    for (const std::string& s : d.scripts)
    {
        EXPECT_TRUE(scripts.count(s)) << "script " << s;
    }
    for (const std::string& f : d.files)
    {
        EXPECT_TRUE(files.count(f)) << "script file " << f;
    }
    for (const std::string& r : d.rooms)
    {
        EXPECT_TRUE(rooms.count(r)) << "room " << r;
    }
    // This counts the rooms read from the file, not those in the table, so it changes along with
    // the file.
    EXPECT_EQ(d.rooms.size(), 112u);
    // The rooms the game's code names by index.
    const std::map<int32_t, std::string> byIndex = [] {
        std::map<int32_t, std::string> m;
        for (const game::RoomDecl& r : game::RoomTable())
        {
            m[r.index] = r.name;
        }
        return m;
    }();
    // at() throws for an index that no room has, which fails the test instead of comparing with an
    // empty name.
    EXPECT_EQ(byIndex.at(49), "map_humanHouse_loby_1");
    EXPECT_EQ(byIndex.at(83), "map_humanHouse_myRoom_1");
    EXPECT_EQ(byIndex.at(60), "map_gameOver");
    EXPECT_EQ(byIndex.at(14), "map_endingCredits");
}

}  // namespace
