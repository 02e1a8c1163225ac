// The save-folder sandbox on a real tree: where names resolve for writing and for reading, what
// is refused and with which line, the allow lists, double resolution, and the escapes a name
// could try.
#include "SandboxFixture.h"

#include "Host/Fs/Fs.h"

#include <span>
#include <utility>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sandbox_test
{

using namespace runner;
using namespace filestest;

namespace
{

// The span borrows the string's storage and copies nothing. In a call such as Bytes("data") the
// temporary string lives until the end of the full expression, so the span may be handed straight
// to a write but must not be kept in a variable.
std::span<const std::byte> Bytes(const std::string& text)
{
    return std::as_bytes(std::span(text.data(), text.size()));
}

// Tests compare the whole captured output with this text, so the wording, the quotes and the
// closing newline must all match what the runner prints.
const char* const kRefusal = "Error! not allowing file operation with filename '%s'.\n";

// Builds the expected line through the same printf form. The buffer holds 2047 characters and a
// terminator, so the expectation is exact just for paths that leave the line shorter than that.
std::string Refusal(const std::string& path)
{
    char line[2048];
    std::snprintf(line, sizeof line, kRefusal, path.c_str());
    return line;
}

// Adds nothing to the tree but the suite's name. GoogleTest builds a new fixture object for each
// test, so every test starts with its own empty folders.
class Sandbox : public SandboxTree
{};

}  // namespace

TEST_F(Sandbox, NamesAreRedirectedIntoTheSaveFolderAndReadFromTheProgramFolder)
{
    struct Case
    {
        std::string name;
        std::string save;    // SaveLocation_Resolve, relative to root
        std::string bundle;  // BundleLocation_Resolve, relative to root ("" refused)
    };
    const std::string r = root.string() + "/";
    // A relative name is cleaned before it is placed: in "./a//b/../c" the dot and the doubled
    // slash vanish and b cancels with "..", leaving a/c. A backslash separates parts like a slash.
    // An absolute path below the current directory or the program folder keeps just its remainder,
    // so root/cwd/x becomes x. A path already in the save folder stays as it is for writing and is
    // refused for reading from the program folder.
    const Case cases[] = {
        {"save_1", "xdg/sbx/save_1", "game/save_1"},
        {"slots/save_2", "xdg/sbx/slots/save_2", "game/slots/save_2"},
        {"slots\\save_3", "xdg/sbx/slots/save_3", "game/slots/save_3"},
        {"./a//b/../c", "xdg/sbx/a/c", "game/a/c"},
        {r + "cwd/x", "xdg/sbx/x", "game/x"},
        {r + "game/y", "xdg/sbx/y", "game/y"},
        {r + "xdg/sbx/z", "xdg/sbx/z", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveLocation_Resolve(c.name), r + c.save);
        // The empty expectation must stay empty: with the root put in front, a refusal would be
        // compared with the root folder itself.
        EXPECT_EQ(BundleLocation_Resolve(c.name), c.bundle.empty() ? "" : r + c.bundle);
    }
}

TEST_F(Sandbox, ResolvingAResolvedPathGivesItBackWhereverTheCurrentDirectoryIs)
{
    // The data folder above the save folder, and the root of the tree, as current directories:
    // both are prefixes of every save path.
    for (const fs::path& cwd : {current, data, root})
    {
        SCOPED_TRACE(cwd.string());
        entrytest::WorkingFolderGuard guard(cwd);
        const std::string once = SaveLocation_Resolve("slot");
        EXPECT_EQ(once, (save / "slot").string());
        // A path in the save folder must be recognised before the current directory is stripped
        // from it. With the data folder as current directory, stripping first would turn
        // root/xdg/sbx/slot into sbx/slot and then into xdg/sbx/sbx/slot, one level deeper at each
        // call.
        EXPECT_EQ(SaveLocation_Resolve(once), once);
        EXPECT_EQ(SaveLocation_Resolve(SaveLocation_Resolve(once)), once);
    }
}

TEST_F(Sandbox, EscapesAreRefusedWithTheLineAndWriteNothingOutside)
{
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    fs::create_directories(save);
    fs::create_symlink(outside, save / "link");
    // The link's target does not exist. A plain existence test follows the link and reports
    // nothing there, yet opening the name for writing would create made-by-link in the outside
    // folder, so the link itself has to be noticed.
    fs::create_symlink(outside / "made-by-link", save / "dangling");

    struct Case
    {
        std::string name;
        std::string logged;  // the absolute path the refusal names
    };
    // Relative names climb from root/cwd: "../x" and "a/../../x" both reach root/x, and two steps
    // up reach the root's parent. The folder game-other begins with the same letters as the
    // program folder but is not inside it. The link cases are logged with their save-folder path,
    // the place they were redirected to, not with the link's target.
    const Case cases[] = {
        {"../x", (root / "x").string()},
        {"a/../../x", (root / "x").string()},
        {"/etc/passwd", "/etc/passwd"},
        {"..\\..\\x", (root.parent_path() / "x").string()},
        {(root / "game-other/f").string(), (root / "game-other/f").string()},
        {"link/f", (save / "link/f").string()},
        {(save / "link/f").string(), (save / "link/f").string()},
        {"dangling", (save / "dangling").string()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts with a value that no refusal gives, so the empty string checked below must come
        // from the call. The flag for the write starts as true for the same reason.
        std::string resolved = "?";
        EXPECT_EQ(DebugLines([&] { resolved = SaveLocation_Resolve(c.name); }), Refusal(c.logged));
        EXPECT_EQ(resolved, "");
        bool written = true;
        DebugLines([&] { written = LoadSave_WriteSaveFile(c.name.c_str(), Bytes("data")); });
        EXPECT_FALSE(written);
    }
    // An empty folder shows that neither link/f nor the target of the dangling link was created.
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(root / "x"));
    // Reading from the program folder refuses without a line.
    EXPECT_EQ(DebugLines([] { EXPECT_EQ(BundleLocation_Resolve("/etc/passwd"), ""); }), "");
}

TEST_F(Sandbox, AllowListsMatchWholePartsAndWarnOnlyForRedirectedNames)
{
    const std::string other = (root / "data").string();
    // An entry added with true covers what lies below it, as the next check of a path inside the
    // folder shows; the entry added with false names one file.
    FileAllowList_Add(FileWriteAllowList(), other, true);
    FileAllowList_Add(FileReadAllowList(), (root / "shared/One.TXT").string(), false);

    EXPECT_EQ(DebugLines([&] { EXPECT_EQ(SaveLocation_Resolve(other + "/x"), other + "/x"); }), "");
    // The names data-other and database both begin with the allowed folder's text. A bare prefix
    // comparison would let them through, so the match has to end at a separator.
    EXPECT_EQ(SaveLocation_Resolve(other + "-other/x"), "");
    EXPECT_EQ(SaveLocation_Resolve((root / "database").string()), "");
    // The write list does not open reads, nor the read list writes.
    EXPECT_EQ(BundleLocation_Resolve(other + "/x"), "");
    // The entry was added as One.TXT and is asked for as one.txt: letter case does not matter to
    // the match, and the result keeps the spelling that was asked for. The file need not exist,
    // since none was created.
    EXPECT_EQ(BundleLocation_Resolve((root / "shared/one.txt").string()),
              (root / "shared/one.txt").string());
    EXPECT_EQ(BundleLocation_Resolve((root / "shared/two.txt").string()), "");
    EXPECT_EQ(SaveLocation_Resolve((root / "shared/one.txt").string()), "");

    // A name that is redirected and also on the write list is redirected with the warning.
    FileAllowList_Add(FileWriteAllowList(), (current / "w").string(), true);
    std::string resolved;
    // The name w/f stands for cwd/w/f, which the list allows, but it also lies below the current
    // directory. The redirection wins over the allowance, and the line gives the path that will be
    // used instead.
    EXPECT_EQ(DebugLines([&] { resolved = SaveLocation_Resolve("w/f"); }),
              "Warning! Save location - redirected to: '" + (save / "w/f").string() + "'\n");
    EXPECT_EQ(resolved, (save / "w/f").string());
}

TEST_F(Sandbox, GameCodeMayOnlyAllowFoldersUnderTheSaveOrTemporaryFolder)
{
    EXPECT_TRUE(FileAllowList_AddGameWriteFolder((save / "async").string()));
    // The temporary folder's name ends in a slash, as the fixture set it, so a plain text join
    // gives a folder inside it.
    EXPECT_TRUE(FileAllowList_AddGameWriteFolder(Directory_GetTemp() + "group"));
    DebugLines([&] {
        EXPECT_FALSE(FileAllowList_AddGameWriteFolder((root / "anywhere").string()));
        EXPECT_FALSE(FileAllowList_AddGameWriteFolder("/"));
    });
    // Two entries for four attempts: a refused folder must leave nothing behind in the list, or
    // the resolve below would succeed.
    EXPECT_EQ(FileWriteAllowList().entries.size(), 2u);
    EXPECT_EQ(SaveLocation_Resolve((root / "anywhere/f").string()), "");
}

// A symbolic link inside the temporary or save folder that leads outside allows nothing: the
// folder is judged, and kept, where the link really leads.
TEST_F(Sandbox, AFolderAllowanceDoesNotFollowLinksOutOfTheTemporaryFolder)
{
    fs::create_directories(root / "outside");
    fs::create_directories(save);
    // The process number keeps the link's name apart from one made by another test process.
    const fs::path inTemp =
        fs::path(Directory_GetTemp()) / ("runner-link-" + std::to_string(getpid()));
    const fs::path inSave = save / "link";
    for (const fs::path& link : {inTemp, inSave})
    {
        SCOPED_TRACE(link.string());
        // Clears a link left over from earlier; removing a name that does not exist is no error
        // here.
        fs::remove(link);
        fs::create_directory_symlink(root / "outside", link);
        DebugLines([&] {
            EXPECT_FALSE(FileAllowList_AddGameWriteFolder(link.string()));
            // The last part does not exist, so the path cannot be followed to its end as a whole.
            // The part that does exist, the link, already leads outside, and that has to decide
            // the answer.
            EXPECT_FALSE(FileAllowList_AddGameWriteFolder((link / "deeper").string()));
        });
        // Asks for the real folder behind the link: had the allowance been stored under the link's
        // target, this path would now be writable.
        EXPECT_EQ(SaveLocation_Resolve((root / "outside/f").string()), "");
        fs::remove(link);
    }
    EXPECT_TRUE(FileWriteAllowList().entries.empty());
}

TEST_F(Sandbox, TheSandboxOffFlagKeepsAbsolutePathsAndIsLogged)
{
    // Pins just that something is logged when the flag goes on, not the wording. Turning it off
    // again, further down, must log nothing.
    EXPECT_NE(DebugLines([] { LoadSave_SetSandboxOff(true); }), "");
    const std::string elsewhere = (root / "elsewhere/f").string();
    // With the flag on, a path outside the folders comes back unchanged instead of being refused.
    // Once the flag is off the same path must be refused again, which shows that no earlier answer
    // is remembered.
    EXPECT_EQ(SaveLocation_Resolve(elsewhere), elsewhere);
    EXPECT_EQ(BundleLocation_Resolve(elsewhere), elsewhere);
    // Names inside the folders are still redirected.
    EXPECT_EQ(SaveLocation_Resolve("f"), (save / "f").string());
    EXPECT_EQ(DebugLines([] { LoadSave_SetSandboxOff(false); }), "");
    EXPECT_EQ(SaveLocation_Resolve(elsewhere), "");
}

TEST_F(Sandbox, ProgramFolderReadsFindANameThatDiffersInCase)
{
    Write(program / "Data/Option.INI", "x");
    // These two names differ only in case, so the test needs a file system that tells them apart.
    Write(program / "exact.ini", "y");
    Write(program / "EXACT.ini", "z");
    EXPECT_EQ(BundleLocation_Resolve("data/option.ini"), (program / "Data/Option.INI").string());
    EXPECT_EQ(BundleLocation_Resolve("exact.ini"), (program / "exact.ini").string());
    // This spelling matches neither file exactly and both when case is ignored. The expected
    // choice is the one that sorts first by bytes, since capitals come before small letters.
    EXPECT_EQ(BundleLocation_Resolve("Exact.INI"), (program / "EXACT.ini").string());
    // A name that matches nothing keeps its own spelling.
    EXPECT_EQ(BundleLocation_Resolve("Missing.ini"), (program / "Missing.ini").string());
    int size = 0;
    const ManagedText text = LoadSave_ReadBundleFile("DATA\\OPTION.ini", &size);
    // Stops the test on null, because the next check reads through the pointer.
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "x");
    // The save folder is matched exactly.
    Write(save / "Slot", "s");
    EXPECT_FALSE(LoadSave_SaveFileExists("slot"));
}

TEST_F(Sandbox, BufferFormsNeverWriteBeyondTheirSize)
{
    char small[8];
    // The filler shows which bytes a call touched: after a call told that it has 4 bytes, byte 0
    // must be the terminator and byte 1 still the filler.
    std::memset(small, 'q', sizeof small);
    // A path that does not fit is not cut short, since a shortened path would name another file.
    // The buffer becomes an empty string, and the result is still 0.
    EXPECT_EQ(SaveLocation_Resolve(small, 4, "save_1"), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(small[1], 'q');
    char big[1024];
    EXPECT_EQ(SaveLocation_Resolve(big, sizeof big, "save_1"), 0);
    EXPECT_EQ(std::string(big), (save / "save_1").string());
    // The buffer holds the path from the call before, so the empty string checked next proves that
    // a failing call clears it. The two forms differ on an empty name: saving gives -1, reading
    // from the program folder gives 0 with an empty result.
    EXPECT_EQ(SaveLocation_Resolve(big, sizeof big, ""), -1);
    EXPECT_STREQ(big, "");
    EXPECT_EQ(SaveLocation_Resolve(big, sizeof big, nullptr), -1);
    EXPECT_EQ(BundleLocation_Resolve(big, sizeof big, nullptr), -1);
    EXPECT_EQ(BundleLocation_Resolve(big, sizeof big, ""), 0);
    EXPECT_STREQ(big, "");
}

TEST_F(Sandbox, WholeFilesAreReadWithATerminatorAndWrittenWithTheirFolders)
{
    Write(save / "empty", "");
    // Begins at -1 so that the 0 checked below has to be written by the read.
    int size = -1;
    // An empty file gives a text holding just its terminator, not null. Null is kept for what
    // cannot be read, so callers can tell an empty save from a missing one.
    const ManagedText empty = LoadSave_ReadSaveFile("empty", &size);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(empty[0], '\0');

    // The length 3 is given because a string built from the bare literal would end at the zero
    // byte. Neither a nor a/b exists yet, so the write must create both.
    EXPECT_TRUE(LoadSave_WriteSaveFile("a/b/c.dat", Bytes(std::string("x\0y", 3))));
    EXPECT_EQ(Read(save / "a/b/c.dat"), std::string("x\0y", 3));
    const ManagedText back = LoadSave_ReadSaveFile("a/b/c.dat", &size);
    EXPECT_EQ(size, 3);
    // Index 3 lies past the three bytes of data: the terminator is extra and is not counted in
    // size.
    EXPECT_EQ(back[3], '\0');

    // A folder is no file, for the existence tests and the reads.
    fs::create_directories(save / "folder");
    fs::create_directories(program / "folder");
    EXPECT_FALSE(LoadSave_SaveFileExists("folder"));
    EXPECT_FALSE(LoadSave_BundleFileExists("folder"));
    EXPECT_EQ(LoadSave_ReadSaveFile("folder", &size), nullptr);
    EXPECT_EQ(LoadSave_ReadSaveFile("missing", &size), nullptr);

    // The first call removes the file, so the second finds nothing and reports false; a folder is
    // not deleted by this call either.
    EXPECT_TRUE(LoadSave_DeleteSaveFile("a/b/c.dat"));
    EXPECT_FALSE(LoadSave_DeleteSaveFile("a/b/c.dat"));
    EXPECT_FALSE(LoadSave_DeleteSaveFile("folder"));
}

TEST_F(Sandbox, ASaveInterruptedBeforeItsRenameLeavesTheOldSaveIntact)
{
    ASSERT_TRUE(LoadSave_WriteSaveFile("slot", Bytes("old save")));
    const std::string path = SaveLocation_Resolve("slot");
    // The new contents reach a temporary file beside the save; the process dies before the
    // rename.
    auto temp = host::writeTempBeside(path, Bytes("new save, half"));
    ASSERT_TRUE(temp.ok());
    // The half-written contents sit under another name in the same folder, so whoever opens the
    // save still gets the complete old one. Just the rename would switch the name over.
    EXPECT_EQ(Read(path), "old save");
    int size = 0;
    // The text returned is a temporary that lives until the end of this statement, long enough for
    // the comparison but not for keeping the pointer.
    EXPECT_STREQ(LoadSave_ReadSaveFile("slot", &size).get(), "old save");
    // The next save replaces it whole.
    ASSERT_TRUE(LoadSave_WriteSaveFile("slot", Bytes("new save")));
    EXPECT_EQ(Read(path), "new save");
    // The temporary file was never renamed, so the test removes it itself.
    fs::remove(*temp);
}

TEST_F(Sandbox, AWriteNeverGoesThroughALinkNorReplacesAReadOnlyFile)
{
    const fs::path outside = root / "outside.txt";
    Write(outside, "keep");
    fs::create_directories(save);
    fs::create_symlink(outside, save / "linked");
    DebugLines([] { EXPECT_FALSE(LoadSave_WriteSaveFile("linked", Bytes("new"))); });
    EXPECT_EQ(Read(outside), "keep");

    Write(save / "locked", "old");
    // Renaming over a file needs write permission on its folder, not on the file. Without a look
    // at the file's own permissions, a save made by rename would replace a read-only file.
    fs::permissions(save / "locked", fs::perms::owner_read);
    DebugLines([] { EXPECT_FALSE(LoadSave_WriteSaveFile("locked", Bytes("new"))); });
    EXPECT_EQ(Read(save / "locked"), "old");
}

namespace
{

// Whether the write succeeded and what it told stderr; with a file size limit, in a child
// process whose writes past limit bytes fail as on a full disk.
std::pair<bool, std::string> SaveTellingStderr(const char* name, const std::string& data,
                                               rlim_t limit)
{
    // The capture must begin before the fork: the child inherits the redirected stderr, so its
    // message reaches the text that the parent reads at the end.
    testing::internal::CaptureStderr();
    bool written = false;
    if (limit == RLIM_INFINITY)
    {
        written = LoadSave_WriteSaveFile(name, Bytes(data));
    }
    else
    {
        // The limit holds for a whole process, and a lowered hard limit cannot normally be raised
        // again, so it is set in a child that ends with it. The child leaves through _exit, which
        // runs none of the exit handlers inherited from the test program and passes the result on
        // as its status.
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::signal(SIGXFSZ, SIG_IGN);
            // Sets the soft and the hard limit alike. With SIGXFSZ ignored, a write past the limit
            // fails with an error instead of ending the child, so the save code lives on to report
            // it.
            const rlimit small{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &small);
            ::_exit(LoadSave_WriteSaveFile(name, Bytes(data)) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal counts as a failed write, not just one that exits with a
        // status other than 0.
        written = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return {written, testing::internal::GetCapturedStderr()};
}

}  // namespace

TEST_F(Sandbox, ASaveThatCannotBeWrittenIsToldOnStderr)
{
    struct Case
    {
        const char* what;
        const char* name;
        rlim_t limit;
    };
    // A file now holds the name slots, so the folder needed for slots/save_1 cannot be made.
    Write(save / "slots", "a file where a folder should be");
    Write(save / "locked", "old");
    fs::permissions(save / "locked", fs::perms::owner_read);
    const Case cases[] = {
        {"a file where the folder should be", "slots/save_1", RLIM_INFINITY},
        {"a read-only file", "locked", RLIM_INFINITY},
        {"a full disk", "save_1", 1024},
    };
    // The size lies between the two limits used: 4096 bytes exceed 1024, so that save fails, and
    // fit below 65536, so that one succeeds.
    const std::string data(4096, 's');
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto [written, told] = SaveTellingStderr(c.name, data, c.limit);
        EXPECT_FALSE(written);
        // Searching backwards from position 0 can match just at the start, so this is a test for a
        // prefix. The reason after the colon is left open and is printed in full if the check
        // fails.
        EXPECT_EQ(told.rfind(std::string("Could not save ") + c.name + ": ", 0), 0u) << told;
    }
    EXPECT_EQ(Read(save / "locked"), "old");
    // The name must not appear at all: a save that ran out of room may not leave a shortened file
    // under its final name.
    EXPECT_FALSE(fs::exists(save / "save_1"));
    // A write that succeeds says nothing; below the limit the child's write succeeds.
    EXPECT_EQ(SaveTellingStderr("save_1", data, 65536), std::make_pair(true, std::string()));
    EXPECT_EQ(SaveTellingStderr("save_2", data, RLIM_INFINITY),
              std::make_pair(true, std::string()));

    // With the save folder itself a file, nothing can be saved.
    fs::remove_all(save);
    Write(save, "a file");
    const auto [written, told] = SaveTellingStderr("save_1", data, RLIM_INFINITY);
    EXPECT_FALSE(written);
    EXPECT_EQ(told.rfind("Could not save save_1: ", 0), 0u) << told;
}

TEST_F(Sandbox, AttributesComeFromTheSaveFolderFirst)
{
    Write(save / "both", "s");
    Write(program / "both", "p");
    // If the program folder's copy were consulted, its read-only bit would show in the result; the
    // expected value for this name has the archive bit alone.
    fs::permissions(program / "both", fs::perms::owner_read);
    Write(program / "only", "p");
    fs::permissions(program / "only", fs::perms::owner_read);
    Write(save / ".hidden", "h");
    fs::create_directories(save / "dir");
    struct Case
    {
        const char* name;
        int attributes;
    };
    // A leading dot makes a file hidden, and a folder has its own bit without the archive bit. A
    // missing file and an empty name both give 0, so the result cannot tell them apart.
    const Case cases[] = {
        {"both", kFileAttrArchive},
        {"only", kFileAttrArchive | kFileAttrReadOnly},
        {".hidden", kFileAttrArchive | kFileAttrHidden},
        {"dir", kFileAttrDirectory},
        {"missing", 0},
        {"", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadSave_GetFileAttributes(c.name), c.attributes);
    }
}

TEST_F(Sandbox, FoldersAreCreatedParentFirstAndDeletedWithoutFollowingLinks)
{
    const std::string chain = (save / "a/b/c").string();
    EXPECT_TRUE(Directory_Create(chain + "/"));
    EXPECT_TRUE(Directory_Exists(chain));
    // A folder that already exists counts as success, and so does the root; an empty or relative
    // path fails.
    EXPECT_TRUE(Directory_Create(chain));
    EXPECT_TRUE(Directory_Create("/"));
    EXPECT_FALSE(Directory_Create(""));
    EXPECT_FALSE(Directory_Create("relative"));

    const fs::path outside = root / "kept";
    Write(outside / "file", "k");
    Write(save / "a/b/locked", "r");
    fs::permissions(save / "a/b/locked", fs::perms::owner_read);
    // The link must be removed as a link. A deletion that walked into it would take the file
    // outside the tree, which is read back below.
    fs::create_symlink(outside, save / "a/link");
    EXPECT_TRUE(Directory_DeleteTree((save / "a").string()));
    EXPECT_FALSE(fs::exists(save / "a"));
    EXPECT_EQ(Read(outside / "file"), "k");
    EXPECT_FALSE(Directory_DeleteTree((save / "a").string()));
}

TEST_F(Sandbox, RenameRefusesAnExistingTarget)
{
    Write(save / "from", "1");
    Write(save / "to", "2");
    // The system's own rename silently replaces an existing file, so this refusal needs a check
    // made before it.
    EXPECT_EQ(File_RenameUTF8((save / "from").string(), (save / "to").string()), -1);
    EXPECT_EQ(Read(save / "to"), "2");
    EXPECT_EQ(File_RenameUTF8((save / "from").string(), (save / "new").string()), 0);
    EXPECT_EQ(Read(save / "new"), "1");
    EXPECT_FALSE(fs::exists(save / "from"));
}

TEST_F(Sandbox, FileFindListsEachNameOnceSaveFolderFirst)
{
    Write(save / "b.sav", "");
    Write(save / "a.sav", "");
    Write(program / "a.sav", "");
    Write(program / "c.sav", "");
    Write(program / "readme", "");
    fs::create_directories(save / "slots.sav");

    FileFindList list;
    // a.sav lies in both folders and is listed once. The names come sorted within each folder
    // although b.sav was created first, and with no attribute bits the folder slots.sav is left
    // out.
    FileFind_Collect(list, (save / "*.sav").string(), (program / "*.sav").string(), 0);
    EXPECT_EQ(list.names, (std::vector<std::string>{"a.sav", "b.sav", "c.sav"}));

    FileFindList withFolders;
    // The directory bit adds folders and keeps ordinary files. The pattern *.SAV ignores case, and
    // *.* also takes readme, which has no dot. The program folder's names follow the save
    // folder's, so c.sav comes after slots.sav.
    FileFind_Collect(withFolders, (save / "*.SAV").string(), (program / "*.*").string(),
                     kFileAttrDirectory);
    EXPECT_EQ(withFolders.names,
              (std::vector<std::string>{"a.sav", "b.sav", "slots.sav", "c.sav", "readme"}));

    FileFindList readOnly;
    fs::permissions(program / "c.sav", fs::perms::owner_read);
    // An empty first pattern contributes nothing. The read-only bit narrows the list, unlike the
    // directory bit: a.sav and readme match the pattern but are writable, so just c.sav remains.
    FileFind_Collect(readOnly, "", (program / "*").string(), kFileAttrReadOnly);
    EXPECT_EQ(readOnly.names, (std::vector<std::string>{"c.sav"}));
}

TEST(FileNames, WildcardsMatchAsOnTheGamesSystem)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A question mark takes exactly one character, so save.dat fails against save?.dat. The
    // pattern slot.* accepts slot without a dot, as *.* accepts readme. A star may take several
    // lengths, but the pattern must use up the whole name, so *.txt does not match a.txt.bak.
    const Case cases[] = {
        {"*", "x", true},
        {"*.*", "readme", true},
        {"*.*", "a.b", true},
        {"save?.dat", "save1.dat", true},
        {"save?.dat", "save.dat", false},
        {"*.SAV", "a.sav", true},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"slot.*", "slot", true},
        {"*.txt", "a.txt.bak", false},
        {"", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
        EXPECT_EQ(FileFind_Matches(c.pattern, c.name), c.match);
    }
}

TEST(FileNames, PartsOfANameAndTheChangedExtension)
{
    // The extension runs from the last dot of the whole text, and a separator after that dot does
    // not stop it, so a dot in a folder's name counts.
    EXPECT_EQ(Filename_Ext("dir.v2/file"), ".v2/file");
    EXPECT_EQ(Filename_Ext("a.tar.gz"), ".gz");
    EXPECT_EQ(Filename_Ext("none"), "");
    EXPECT_EQ(Filename_Name("a\\b/c.txt"), "c.txt");
    EXPECT_EQ(Filename_Name("c.txt"), "c.txt");
    // The path part keeps its closing separator in the form it was written, here a backslash after
    // a forward slash.
    EXPECT_EQ(Filename_PathPart("a/b\\c.txt"), "a/b\\");
    EXPECT_EQ(Filename_Drive("C:\\x"), "");
    struct Case
    {
        const char* name;
        const char* extension;
        const char* result;
    };
    // An existing extension is cut off together with its dot and the new text is added as given,
    // so txt without a dot gives filetxt. A name without an extension has the dot supplied, giving
    // file.txt. An empty extension just removes the old one.
    const Case cases[] = {
        {"file.dat", "txt", "filetxt"}, {"file.dat", ".txt", "file.txt"},
        {"file", "txt", "file.txt"},    {"file", ".txt", "file.txt"},
        {"file", "", "file"},           {"file.dat", "", "file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.extension);
        EXPECT_EQ(Filename_ChangeExt(c.name, c.extension), c.result);
    }
}

}  // namespace sandbox_test
