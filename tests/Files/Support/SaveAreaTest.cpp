/*
 * Checks how a game's name and path become the folders it saves to and loads from. The first three
 * tests give the pure functions their input directly: a name is turned into one path component,
 * that component is joined to a base folder, and a game path is cut to its folder. The last test
 * goes through the global services and the stored folders, where a result is kept until it is
 * cleared. It changes global state and the environment, so it saves both first and puts them back
 * at the end.
 */
#include "Files/Support/SaveArea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace save_area_test
{

using namespace runner;

TEST(SaveArea, GameNameBecomesOneSafePathComponent)
{
    struct Case
    {
        std::string name;
        std::string folder;
    };
    // Built apart from the table: GCC 12 takes a string sum inside the table's initialiser for
    // an access past the table (a false -Warray-bounds).
    std::string cutBeforeCharacter(254, 'x');
    cutBeforeCharacter += "\xC3\xA9";
    // Separators and control characters each become an underscore, one for one. The dots of "."
    // and ".." are replaced only when they are the whole name, because those two name folders;
    // "..." is an ordinary name and stays.
    const Case cases[] = {
        {"My Game", "My Game"},
        {"", ""},
        {".", "_"},
        {"..", "__"},
        {"...", "..."},
        {"../../etc", ".._.._etc"},
        {"/abs/path", "_abs_path"},
        {"a\\b", "a_b"},
        {"tab\there", "tab_here"},
        {"line\nbreak\x7F", "line_break_"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {std::string(300, 'x'), std::string(255, 'x')},
        // The cut falls before a two-byte character that would straddle the limit.
        {cutBeforeCharacter, std::string(254, 'x')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string safe = SafeGameFolderName(c.name);
        EXPECT_EQ(safe, c.folder);
        EXPECT_EQ(safe.find('/'), std::string::npos);
    }
}

TEST(SaveArea, PrefixComesFromTheDataHomeOrTheHomeFolder)
{
    struct Case
    {
        const char* xdg;
        const char* home;
        const char* name;
        std::string prefix;
    };
    // The data home counts only when it is an absolute path; unset, empty or relative, it gives
    // way to .local/share under the home folder. A slash already at its end is not doubled.
    // Without any base folder or without a name the prefix is empty.
    const Case cases[] = {
        {"/data", "/home/u", "Game", "/data/Game/"},
        {"/data/", "/home/u", "Game", "/data/Game/"},
        {nullptr, "/home/u", "Game", "/home/u/.local/share/Game/"},
        {"relative/data", "/home/u", "Game", "/home/u/.local/share/Game/"},
        {"", "/home/u", "Game", "/home/u/.local/share/Game/"},
        {nullptr, nullptr, "Game", ""},
        {"/data", "/home/u", "", ""},
        {"/data", "/home/u", "../escape", "/data/.._escape/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.xdg ? c.xdg : "(unset)") << ' ' << c.name);
        EXPECT_EQ(SaveAreaPrefixFor(c.name, c.xdg, c.home), c.prefix);
    }
}

TEST(SaveArea, GameDirectoryIsTheFolderOfTheGamePath)
{
    EXPECT_EQ(GameDirectoryFor("/games/demo/data.win"), "/games/demo/");
    // Either kind of slash ends the folder part, but the one appended is always a forward slash. A
    // bare file name has no folder and gives an empty text.
    EXPECT_EQ(GameDirectoryFor("C:\\games\\data.win"), "C:\\games/");
    EXPECT_EQ(GameDirectoryFor("data.win"), "");
}

TEST(SaveArea, FoldersComeFromTheGameTheServicesNameAndAreKeptUntilCleared)
{
    const SaveAreaServices savedServices = g_saveAreaServices;
    const SaveAreaFolders savedFolders = GetSaveAreaFolders();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> savedXdg =
        xdg != nullptr ? std::optional<std::string>(xdg) : std::nullopt;
    ::setenv("XDG_DATA_HOME", "/data", 1);
    // Folders kept from earlier use would be returned instead of being worked out.
    GetSaveAreaFolders() = SaveAreaFolders{};

    // Without the services there is no game: no save area, no game directory.
    g_saveAreaServices = SaveAreaServices{};
    EXPECT_EQ(SaveArea_MissingServices(), "the save area's services lack: gameName, gamePath");
    EXPECT_EQ(GetSavePrePend(), "");
    EXPECT_EQ(GetGameDirectory(), "");

    // Static, so the lambdas below can read them without a capture and see each later change.
    static std::string name;
    static std::string path;
    g_saveAreaServices.gameName = [] { return name; };
    g_saveAreaServices.gamePath = [] { return path; };
    EXPECT_EQ(SaveArea_MissingServices(), "");
    // A game without a name yet has no save area; one is worked out once it has a name.
    EXPECT_EQ(GetSavePrePend(), "");
    name = "first/game";
    path = "/games/first/data.win";
    EXPECT_EQ(GetSavePrePend(), "/data/first_game/");
    EXPECT_EQ(GetGameDirectory(), "/games/first/");
    // Kept while the game changes underneath, until cleared.
    name = "second";
    path = "/games/second/data.win";
    EXPECT_EQ(GetSavePrePend(), "/data/first_game/");
    EXPECT_EQ(GetGameDirectory(), "/games/first/");
    // The two folders are kept separately: clearing the prefix works out only the save area again,
    // and the game directory stays the first one until it is cleared too.
    ClearSavePrePend();
    EXPECT_EQ(GetSavePrePend(), "/data/second/");
    EXPECT_EQ(GetGameDirectory(), "/games/first/");
    ClearGameDirectory();
    EXPECT_EQ(GetGameDirectory(), "/games/second/");

    g_saveAreaServices = savedServices;
    GetSaveAreaFolders() = savedFolders;
    // A variable that was unset is removed again, not set to an empty text, which would be a
    // different state for other tests.
    if (savedXdg)
    {
        ::setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    }
    else
    {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace save_area_test
