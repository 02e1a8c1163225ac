// The folder rows: the working directory taken once from the game file path, the folder texts
// with their separator, and the program's and temporary folders.
#include "GlobalRowsTestSupport.h"

#include "Files/Run/GameData.h"
#include "Files/Support/Support_FileM.h"
#include "Host/Fs/Fs.h"
#include "Platform/Console.h"

#include <string>

namespace folder_rows_test
{

using namespace globalrows;
using namespace runner;

namespace
{

// The base fixture builds a fresh table for each test and resets the game-state globals, so a test
// can set the working directory for the first time. The game path and console settings lie outside
// that reset and are saved and put back here.
class FolderRows : public GlobalRowsTable
{
protected:
    void SetUp() override
    {
        savedPath_ = GameData().gamePath;
        savedConsole_ = GetConsoleSettings();
    }
    void TearDown() override
    {
        GameData().gamePath = savedPath_;
        GetConsoleSettings() = savedConsole_;
    }

    // InitWorkingDirectory on a game path, with or without "-debugoutput"; what it wrote to the
    // standard output.
    static std::string InitFrom(const std::string& path, bool debugOutput = false)
    {
        GameData().gamePath = path;
        GetConsoleSettings().debugOutput = debugOutput;
        testing::internal::CaptureStdout();
        // Takes no argument: the path and the debug flag must already be in the globals.
        InitWorkingDirectory();
        return testing::internal::GetCapturedStdout();
    }

private:
    std::string savedPath_;
    ConsoleSettings savedConsole_;
};

const char* const kRule =
    "#########################################################################\n";

}  // namespace

TEST_F(FolderRows, WorkingDirectoryKeepsTheSeparatorAndIsLoggedOnlyForDebugging)
{
    const std::string out = InitFrom("/games/x/data.win", true);
    EXPECT_EQ(Text("working_directory"), "/games/x/");
    // The note stands between two rule lines. kRule brings its own line break, the middle line
    // needs one written out.
    EXPECT_EQ(out, std::string(kRule) + "####!!!!$$$$$$ pwd - /games/x/\n" + kRule);
}

TEST_F(FolderRows, APlayerSeesNoWorkingDirectoryNote)
{
    EXPECT_EQ(InitFrom("/games/x/data.win"), "");
    EXPECT_EQ(Text("working_directory"), "/games/x/");
}

TEST_F(FolderRows, OnlyTheFirstGamePathSetsTheWorkingDirectory)
{
    InitFrom("/games/x/data.win");
    // Debug output is on for the second call, so the empty result shows that it does not even log
    // once a directory is set.
    EXPECT_EQ(InitFrom("/elsewhere/game.win", true), "");
    EXPECT_EQ(Text("working_directory"), "/games/x/");
}

TEST_F(FolderRows, BackslashPathsKeepTheirSeparator)
{
    InitFrom("C:\\games\\x\\data.win");
    EXPECT_EQ(Text("working_directory"), "C:\\games\\x\\");
}

TEST_F(FolderRows, SlashBeatsALaterBackslash)
{
    InitFrom("/games/a\\b.win");
    // The backslash comes after the last slash, yet the cut is made at the slash: "/games/" and
    // not "/games/a\".
    EXPECT_EQ(Text("working_directory"), "/games/");
}

TEST_F(FolderRows, APathWithoutSeparatorGivesAnEmptyWorkingDirectory)
{
    // With no folder to report, nothing is logged even with debug output on.
    EXPECT_EQ(InitFrom("data.win", true), "");
    EXPECT_TRUE(g_gameGlobals.workingDirectory.empty());
    // Empty stays empty: a lone separator would name the root folder.
    EXPECT_EQ(Text("working_directory"), "");
}

TEST_F(FolderRows, DirectoryValuesEndInASeparator)
{
    // A final slash or backslash is kept and not doubled. A missing one is added as a slash, also
    // after a backslash path: "C:\x" becomes "C:\x/".
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b", "/a/b/"},   {"/a/b/", "/a/b/"}, {"C:\\x\\", "C:\\x\\"},
        {"C:\\x", "C:\\x/"}, {"", ""},           {"rel", "rel/"},
    };
    for (const auto& [path, text] : cases)
    {
        SCOPED_TRACE(path);
        Held held;
        SetDirectoryValue(&held.value, path);
        ASSERT_EQ(GetValueKind(&held.value), kKindString);
        EXPECT_STREQ(GetValueString(&held.value), text);
    }
    Held none;
    // A null path gives an empty text, as "" does.
    SetDirectoryValue(&none.value, nullptr);
    EXPECT_STREQ(GetValueString(&none.value), "");
}

TEST_F(FolderRows, ProgramAndTemporaryFolders)
{
    const std::string exe = host::executablePath();
    ASSERT_FALSE(exe.empty());
    // The expected folder is the path up to its last slash, with the slash put back:
    // "/opt/run/game" gives "/opt/run/".
    EXPECT_EQ(Text("program_directory"), exe.substr(0, exe.rfind('/')) + "/");

    // The temporary folder is shared by the whole process, so it is put back at the end.
    const std::string saved = Directory_GetTemp();
    Directory_SetTemp("/tmp/x");
    EXPECT_EQ(Text("temp_directory"), "/tmp/x/");
    Directory_SetTemp(saved);
}

TEST_F(FolderRows, GameNamesFromTheHeader)
{
    GameHeaderValues& header = GameData().header;
    const GameHeaderValues saved = header;
    // Without a display name the row builds one from the game name, its first letter raised:
    // "wrenly" becomes "Wrenly".
    header.displayName.reset();
    header.gameName = "wrenly";
    header.gameId = 77;
    EXPECT_EQ(Text("game_display_name"), "Made with Kilnforge: Wrenly");
    header.displayName = "Wrenly Deluxe";
    EXPECT_EQ(Text("game_display_name"), "Wrenly Deluxe");
    // The project name is the game name as stored, in its own case.
    EXPECT_EQ(Text("game_project_name"), "wrenly");
    EXPECT_EQ(Number("game_id"), 77.0);
    header = saved;
}

}  // namespace folder_rows_test
