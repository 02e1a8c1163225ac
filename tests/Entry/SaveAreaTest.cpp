/*
 * Checks how a game's name and path turn into folders on disk. The name is first reduced to a
 * single path component, that component is then joined to a data folder to give the save prefix,
 * and the game's own directory is cut from the path of its data file. Each test walks its inputs
 * and compares whole strings; the tests share no state.
 */
#include "Entry/SaveArea.h"

#include <gtest/gtest.h>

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
    // The sum is 254 + 2 = 256 bytes, one over the limit of 255. A plain cut at 255 would keep the
    // lone lead byte \xC3, so the expected name stops at 254.
    cutBeforeCharacter += "\xC3\xA9";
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
    // The data home counts only as an absolute path; unset, empty and relative values fall back to
    // the home folder. An empty game name gives an empty prefix, not the bare data folder.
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
    // Backslashes also end a folder, but only the closing separator is turned into '/'.
    EXPECT_EQ(GameDirectoryFor("C:\\games\\data.win"), "C:\\games/");
    EXPECT_EQ(GameDirectoryFor("data.win"), "");
}

}  // namespace save_area_test
