/*
 * These tests run the host's file functions against real files and links and check both the result
 * and what is left on disk. The HostFs fixture gives each test its own temporary folder and
 * removes it afterwards, while the path tests need no files of their own. Refused operations
 * matter as much as successful ones: a failed move or folder creation must leave its source, its
 * target and the folders outside the base as they were.
 */
#include "Host/Fs/Fs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace fs_test
{

using namespace runner;
namespace fs = std::filesystem;

namespace
{

void WriteFile(const fs::path& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next line runs.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HostFs : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fstest-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so it needs a writable buffer, and
        // pattern holds the real name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Resolves links in the temporary path, so the links met below dir are those a test made
        // itself.
        dir = fs::canonical(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

}  // namespace

TEST(HostFsPaths, AbsolutePathIsLexicallyReduced)
{
    const std::string cwd = fs::current_path().string();
    struct Case
    {
        std::string path;
        std::string absolute;
    };
    // The reduction works on the text alone, so the paths need not exist. ".." at the root stays
    // there, which turns "/a/../../b" into "/b", and an empty path stays empty instead of becoming
    // the current folder.
    const Case cases[] = {
        {"/a/b/../c", "/a/c"},
        {"/a/./b//c/", "/a/b/c"},
        {"/..", "/"},
        {"/", "/"},
        {"/a/../../b", "/b"},
        {"", ""},
        {"rel.win", cwd + "/rel.win"},
        {"./x/../y.win", cwd + "/y.win"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(host::absolutePath(c.path), c.absolute);
    }
}

TEST(HostFsPaths, ExecutablePathNamesThisProgram)
{
    const std::string path = host::executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // Tied to the name of the test binary: renaming the build target breaks this check.
    EXPECT_EQ(fs::path(path).filename(), "test_Host_Fs");
}

TEST_F(HostFs, ExistenceAndPlainFileChecks)
{
    WriteFile(dir / "file", "x");
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "file", dir / "link");
    struct Case
    {
        const char* name;
        bool exists;
        bool plain;
    };
    // Both checks follow the link to its file, and fileExists answers false for a folder although
    // the entry is there.
    const Case cases[] = {
        {"file", true, true},
        {"folder", false, false},
        {"link", true, true},
        {"missing", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(host::fileExists((dir / c.name).string()), c.exists);
        EXPECT_EQ(host::isPlainFile((dir / c.name).string()), c.plain);
    }
    // Exists, but is a device and not a regular file.
    EXPECT_FALSE(host::isPlainFile("/dev/null"));
}

TEST_F(HostFs, ListingReportsKindsWithoutFollowingLinks)
{
    WriteFile(dir / "file", "x");
    WriteFile(dir / ".hidden", "x");
    WriteFile(dir / "ro", "x");
    fs::permissions(dir / "ro", fs::perms::owner_read);
    fs::create_directory(dir / "folder");
    fs::create_directory_symlink(dir / "folder", dir / "link");

    auto entries = host::listFolder(dir.string());
    ASSERT_TRUE(entries.ok());
    std::map<std::string, host::FolderEntry> byName;
    for (const host::FolderEntry& e : *entries)
    {
        byName[e.name] = e;
    }
    // The five entries made above; "." and ".." must not be listed.
    ASSERT_EQ(byName.size(), 5u);
    EXPECT_EQ(byName["file"].kind, host::EntryKind::File);
    EXPECT_FALSE(byName["file"].readOnly);
    EXPECT_TRUE(byName[".hidden"].hidden);
    EXPECT_TRUE(byName["ro"].readOnly);
    EXPECT_EQ(byName["folder"].kind, host::EntryKind::Folder);
    // Reported as the link itself, although it leads to a folder. Code that walks folders by kind
    // thus does not leave the tree through it.
    EXPECT_EQ(byName["link"].kind, host::EntryKind::Link);

    EXPECT_FALSE(host::listFolder((dir / "missing").string()).ok());
}

TEST_F(HostFs, MovesNeverReplaceAnExistingEntry)
{
    WriteFile(dir / "a", "A");
    WriteFile(dir / "b", "B");
    // A plain POSIX rename would replace "b" without an error, so the refusal has to come from
    // moveFile itself.
    EXPECT_FALSE(host::moveFile((dir / "a").string(), (dir / "b").string()).ok());
    EXPECT_EQ(ReadFile(dir / "a"), "A");
    EXPECT_EQ(ReadFile(dir / "b"), "B");

    EXPECT_TRUE(host::moveFile((dir / "a").string(), (dir / "c").string()).ok());
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_EQ(ReadFile(dir / "c"), "A");

    // "c" holds "A" since the move above, so an overwrite would show in the content of "b".
    EXPECT_FALSE(host::moveWithin(dir.string(), "c", "b").ok());
    EXPECT_EQ(ReadFile(dir / "b"), "B");
}

// A write killed between its temporary file and the rename leaves "<name>.tmp-XXXXXX" beside the
// file: the next write of that file removes its leftovers, and only its own.
TEST_F(HostFs, AnAtomicWriteRemovesItsFilesLeftoverTemporaries)
{
    WriteFile(dir / "save_1", "old");
    WriteFile(dir / "save_1.tmp-a1B2c3", "cut short");
    WriteFile(dir / "save_1.tmp-ZZZZZZ", "cut short");
    WriteFile(dir / "save_2.tmp-a1B2c3", "another file's");
    // Five characters after the dash instead of six, so it does not match the temporary pattern
    // and must survive.
    WriteFile(dir / "save_1.tmp-a1B2c", "not a temporary name");
    const std::string data = "new";
    ASSERT_TRUE(
        host::writeFileAtomic((dir / "save_1").string(), std::as_bytes(std::span(data))).ok());
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    {
        left.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"save_1", "save_1.tmp-a1B2c", "save_2.tmp-a1B2c3"}));
    EXPECT_EQ(ReadFile(dir / "save_1"), "new");
}

TEST_F(HostFs, MakeDirectoriesCreatesEveryLevel)
{
    const fs::path deep = dir / "x" / "y" / "z";
    ASSERT_TRUE(host::makeDirectories(deep.string()).ok());
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(host::makeDirectories(deep.string()).ok());  // existing is fine
    WriteFile(dir / "file", "x");
    // A plain file blocks the path, both as a parent and, on the next line, as the final name. An
    // existing entry counts as success only if it is a folder.
    EXPECT_FALSE(host::makeDirectories((dir / "file" / "sub").string()).ok());
    EXPECT_FALSE(host::makeDirectories((dir / "file").string()).ok());
}

TEST_F(HostFs, WithinOperationsStayBelowTheBase)
{
    const fs::path base = dir / "base";
    const fs::path outside = dir / "outside";
    fs::create_directory(base);
    fs::create_directory(outside);
    // "out" lies in the base by name but leads outside it, so a check of the text alone would let
    // "out/x" through.
    fs::create_directory_symlink(outside, base / "out");
    WriteFile(base / "f", "F");
    fs::create_symlink(base / "f", base / "lnk");

    struct Case
    {
        const char* relative;
        bool ok;
    };
    // The repeated "a/b" checks that existing folders are accepted. "a/../b", "a//b" and "./a"
    // would stay inside the base, yet are refused: the path must consist of plain names, not
    // merely resolve to a place below the base.
    const Case folders[] = {
        {"a/b", true},   {"a/b", true}, {"out/x", false}, {"../x", false}, {"a/../b", false},
        {"/tmp", false}, {"", false},   {"a//b", false},  {"f/x", false},  {"./a", false},
    };
    for (const Case& c : folders)
    {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(host::makeDirectoriesWithin(base.string(), c.relative).ok(), c.ok);
    }
    EXPECT_TRUE(fs::is_empty(outside));
    // This is where "../x" would have created its folder.
    EXPECT_FALSE(fs::exists(dir / "x"));

    EXPECT_FALSE(host::moveWithin(base.string(), "f", "out/f").ok());
    EXPECT_FALSE(host::moveWithin(base.string(), "f", "../f").ok());
    // The folder "a" exists since the loop above, so the refusal is due to the source being a link
    // and not to a missing target folder.
    EXPECT_FALSE(host::moveWithin(base.string(), "lnk", "a/lnk").ok());
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::is_symlink(base / "lnk"));

    // Works only because the refused moves left "f" in place and the loop created "a/b".
    EXPECT_TRUE(host::moveWithin(base.string(), "f", "a/b/f").ok());
    EXPECT_EQ(ReadFile(base / "a" / "b" / "f"), "F");
}

}  // namespace fs_test
