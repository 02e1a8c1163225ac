/*
 * Checks how files whose names carry '@' are moved into subfolders: first the mapping of a name to
 * a path, then a whole folder, then a run through RunnerMain. The folder tests build real files in
 * temporary folders, call the code once and look at what is left on disk. The last test also saves
 * and restores process-wide settings, as changes to them would otherwise carry over into later
 * tests.
 */
#include "Entry/AtFiles.h"

#include "Entry/ProgramEntry.h"
#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Code/GameFunctionTable.h"
#include "Platform/Console.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace at_files_test
{

using namespace runner;
using entrytest::ReadFile;
using entrytest::TempFolder;
using entrytest::WriteFile;
namespace fs = std::filesystem;

// Each '@' stands for a folder separator. A part that is empty, "." or ".." gives no target, while
// "..." and ".b" are ordinary names and a backslash is an ordinary character.
TEST(AtFiles, NamesMapToSafeRelativePaths)
{
    struct Case
    {
        const char* name;
        const char* target;  // empty: refused or not an '@' name
    };
    const Case cases[] = {
        {"a@b", "a/b"},
        {"levels@one@map.txt", "levels/one/map.txt"},
        {"a b@c d.txt", "a b/c d.txt"},
        {"x\\y@z", "x\\y/z"},
        {"a@.b", "a/.b"},
        {"...@x", ".../x"},
        {"plain.txt", ""},
        {"@a", ""},
        {"a@", ""},
        {"@", ""},
        {"a@@b", ""},
        {".@x", ""},
        {"..@x", ""},
        {"a@..@b", ""},
        {"a@.", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AtFileTarget(c.name), c.target);
    }
}

// An '@' entry ends up in one of three groups: moved, refused with a reason, or passed over
// without a report. The last group holds hidden names, folders, links and files the owner cannot
// write.
TEST(AtFiles, OnlySafePlainFilesOfTheFolderMove)
{
    TempFolder outside;
    TempFolder temp;
    const fs::path dir = temp.path();

    WriteFile(dir / "levels@one@map.txt", "map");
    WriteFile(dir / "a@b.txt", "new");
    fs::create_directory(dir / "a");
    WriteFile(dir / "a" / "b.txt", "old");  // an existing target is never replaced
    WriteFile(dir / "..@escape.txt", "e");  // hidden, so not even looked at
    WriteFile(dir / "up@..@..@escape.txt", "e");
    WriteFile(dir / "trail@", "t");
    WriteFile(dir / "x@@y", "t");
    fs::create_directory(dir / "dir@name");
    WriteFile(dir / "target.txt", "linked");
    fs::create_symlink(dir / "target.txt", dir / "lnk@x");
    WriteFile(dir / ".hidden@x", "h");
    WriteFile(dir / "ro@x", "r");
    fs::permissions(dir / "ro@x", fs::perms::owner_read | fs::perms::group_read);
    // The target out/f.txt would lie inside the other temporary folder, which is checked to be
    // empty afterwards.
    fs::create_directory_symlink(outside.path(), dir / "out");
    WriteFile(dir / "out@f.txt", "o");  // its folder is a link: refused
    WriteFile(dir / "file", "plain");
    WriteFile(dir / "file@x", "f");  // its folder would have to replace a file
    WriteFile(dir / "deep@er@still@z.bin", "z");

    const AtFileReport report = RenameAtFiles(temp.str());

    // Copied and sorted, since the order in which a folder is listed is not fixed.
    std::vector<std::string> moved = report.moved;
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (std::vector<std::string>{"deep/er/still/z.bin", "levels/one/map.txt"}));

    std::vector<std::string> refused;
    for (const AtFileRefusal& r : report.refused)
    {
        refused.push_back(r.name);
        EXPECT_FALSE(r.reason.empty());
    }
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ(refused, (std::vector<std::string>{"a@b.txt", "file@x", "out@f.txt", "trail@",
                                                 "up@..@..@escape.txt", "x@@y"}));

    EXPECT_EQ(ReadFile(dir / "levels" / "one" / "map.txt"), "map");
    EXPECT_FALSE(fs::exists(dir / "levels@one@map.txt"));
    EXPECT_EQ(ReadFile(dir / "deep" / "er" / "still" / "z.bin"), "z");
    EXPECT_EQ(ReadFile(dir / "a" / "b.txt"), "old");
    EXPECT_EQ(ReadFile(dir / "a@b.txt"), "new");
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.txt"));
    EXPECT_FALSE(fs::exists(dir.parent_path().parent_path() / "escape.txt"));
    // A refused name must not leave half-made folders behind.
    EXPECT_FALSE(fs::exists(dir / "up"));
    EXPECT_TRUE(fs::exists(dir / "..@escape.txt"));
    EXPECT_TRUE(fs::exists(dir / "up@..@..@escape.txt"));
    EXPECT_TRUE(fs::is_directory(dir / "dir@name"));
    EXPECT_TRUE(fs::is_symlink(dir / "lnk@x"));
    EXPECT_FALSE(fs::exists(dir / "lnk"));
    EXPECT_TRUE(fs::exists(dir / ".hidden@x"));
    EXPECT_TRUE(fs::exists(dir / "ro@x"));
    EXPECT_FALSE(fs::exists(dir / "ro"));
    EXPECT_TRUE(fs::is_empty(outside.path()));
    EXPECT_EQ(ReadFile(dir / "out@f.txt"), "o");
    EXPECT_EQ(ReadFile(dir / "file"), "plain");
    EXPECT_TRUE(fs::exists(dir / "file@x"));
}

TEST(AtFiles, MissingFolderMovesNothing)
{
    // A missing folder is neither an exception nor a refusal; both lists stay empty.
    const AtFileReport report = RenameAtFiles("/nonexistent-folder-for-at-files");
    EXPECT_TRUE(report.moved.empty());
    EXPECT_TRUE(report.refused.empty());
}

// Through the runner's own entry: the game's folder has its '@' files moved, while the folder
// the runner is started from, which holds the user's own files, is left alone.
TEST(AtFiles, TheRunnerMovesOnlyTheFilesOfTheGamesFolder)
{
    TempFolder user;
    TempFolder game;
    WriteFile(user.path() / "user@notes.txt", "mine");
    WriteFile(game.path() / "levels@map.txt", "map");
    const wadgen::Recipe* recipe = wadgen::findRecipe("empty");
    ASSERT_NE(recipe, nullptr);
    const wadgen::Built built = recipe->build();
    ASSERT_TRUE(built.ok());
    const fs::path gameFile = game.path() / "game.win";
    // The length is passed along because the game data is binary and may hold zero bytes, where a
    // plain C string would end.
    WriteFile(gameFile,
              std::string(reinterpret_cast<const char*>(built.bytes.data()), built.bytes.size()));

    // Named strings, since argv needs writable characters that live as long as the call.
    std::string program = "runner", headless = "-headless", option = "-game";
    std::string path = gameFile.string();
    char* argv[] = {program.data(), headless.data(), option.data(), path.data()};
    {
        // The run leaves the process's console and entry settings as it found them.
        const ConsoleSettings console = GetConsoleSettings();
        // A copy, not a reference, so the run cannot change the saved values.
        const EntryGlobals entry = GetEntryGlobals();
        entrytest::WorkingFolderGuard inUserFolder(user.path());
        testing::internal::CaptureStdout();
        // The callback sets the function table to an empty one. The return value is left aside, as
        // the test looks at files alone.
        RunnerMain(4, argv, [](GameFunctionTable& table) { table = GameFunctionTable{}; });
        testing::internal::GetCapturedStdout();
        GetConsoleSettings() = console;
        GetEntryGlobals() = entry;
    }
    EXPECT_EQ(ReadFile(user.path() / "user@notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(user.path() / "user"));
    EXPECT_EQ(ReadFile(game.path() / "levels" / "map.txt"), "map");
    EXPECT_FALSE(fs::exists(game.path() / "levels@map.txt"));
}

}  // namespace at_files_test
