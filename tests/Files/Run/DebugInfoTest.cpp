/*
 * Checks how the runner finds, parses and queries the debug file that lies beside a game file. The
 * path tests cover the file names alone; the others write the tables of SampleInfo with wadgen,
 * parse them from memory or from the temporary folder, and look up records by code index. The
 * cases separate three outcomes: a debug file that is absent or has a wrong length still gives a
 * usable object without chunks, damaged tables make parsing fail, and reading a game goes on even
 * when its debug file is damaged.
 */
#include "Files/Debug/DebugInfo.h"

#include "LoaderTestSupport.h"
#include "wadgen/DebugInfo.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace debug_info_test
{

using namespace loadertest;
using runner::DebugInformation;

namespace
{

wadgen::DebugInfo SampleInfo()
{
    wadgen::DebugInfo info;
    // Each position is a code index and each value the record it uses, so code 0 has record 1 and
    // code 1 has record 0. The two are swapped so that a lookup which skipped this table would
    // return the wrong bytes.
    info.entryIndices = {1, 0, 5, 2};  // code 2 names a record that does not exist
    info.records = {wadgen::Bytes{std::byte{0xAA}, std::byte{0xBB}}, wadgen::Bytes{std::byte{0xCC}},
                    std::nullopt};
    info.sourceTexts = {"x = 1;", std::nullopt};
    info.instanceTexts = {"create();"};
    return info;
}

}  // namespace

TEST(DebugInfoPath, ReplacesTheExtensionOfTheFileNameOnly)
{
    struct Case
    {
        const char* game;
        const char* debug;  // null: no debug file
    };
    // Only a dot after the last separator starts an extension, so "a.d/b" has none and gets no
    // debug path. Both slash and backslash separate folders. Only the last dot counts, as in
    // "a/b.c.win", and a name that ends in a dot has an empty extension that is still replaced.
    const Case cases[] = {
        {"a/b.win", "a/b.vkdebug"},
        {"a.d/b", nullptr},
        {"a/b.c.win", "a/b.c.vkdebug"},
        {"data", nullptr},
        {"data.win", "data.vkdebug"},
        {"games/v1.2/data", nullptr},
        {"C:\\games\\v1.2\\data.win", "C:\\games\\v1.2\\data.vkdebug"},
        {"C:\\games.d\\data", nullptr},
        {"/abs/game.", "/abs/game.vkdebug"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.game);
        const auto path = runner::DebugInfoPathFor(c.game);
        if (c.debug == nullptr)
        {
            EXPECT_FALSE(path) << *path;
        }
        else
        {
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, c.debug);
        }
    }
}

TEST(DebugInfoPath, OptionsFileSitsInTheGameFolder)
{
    EXPECT_EQ(runner::OptionsPathFor("/g/data.win"), "/g/options.ini");
    // The folder keeps its own separators, but the file name is joined with a forward slash. A
    // name without a folder gives no path at all.
    EXPECT_EQ(runner::OptionsPathFor("C:\\g\\data.win"), "C:\\g/options.ini");
    EXPECT_FALSE(runner::OptionsPathFor("data.win"));
}

TEST(DebugInfoFile, FindsTheRecordOfACodeEntry)
{
    const wadgen::Built built = wadgen::buildDebugFile(SampleInfo());
    ASSERT_TRUE(built.ok()) << built.error;
    RecordingLog log;
    auto info = DebugInformation::Parse(built.bytes, log);
    ASSERT_TRUE(info) << info.error().describe();
    EXPECT_TRUE(info->chunksUsed());
    EXPECT_EQ(info->EntryCount(), 4u);

    // A lookup takes two steps, code index to entry and entry to record, and can fail at either
    // one. Each failure gives an empty result, not an error.
    const auto first = info->FindForCode(0);  // entry 1: the one-byte record
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], std::byte{0xCC});
    const auto second = info->FindForCode(1);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0], std::byte{0xAA});
    EXPECT_EQ(second[1], std::byte{0xBB});
    EXPECT_TRUE(info->FindForCode(2).empty());  // entry 5 is not below m
    EXPECT_TRUE(info->FindForCode(3).empty());  // entry 2 has offset 0
    EXPECT_TRUE(info->FindForCode(4).empty());  // past n
    EXPECT_TRUE(info->FindForCode(-1).empty());

    EXPECT_EQ(info->SourceText(0), "x = 1;");
    // A text that is stored as absent and an index past the table give the same empty answer.
    EXPECT_FALSE(info->SourceText(1));
    EXPECT_FALSE(info->SourceText(7));
    ASSERT_EQ(info->InstanceTexts().size(), 1u);
    EXPECT_EQ(info->InstanceTexts()[0], "create();");
    // One line is logged for each chunk processed, with DBGI first.
    ASSERT_EQ(log.debug.size(), 3u);
    EXPECT_EQ(log.debug[0].rfind("Process Chunk: DBGI   ", 0), 0u);
}

TEST(DebugInfoFile, WrongLengthWordKeepsTheFileButUsesNoChunk)
{
    wadgen::Built built = wadgen::buildDebugFile(SampleInfo());
    // The word at 4 is the length that follows the file's leading tag. One too many is enough for
    // the chunks to be ignored: nothing is logged for them and lookups come back empty, yet
    // parsing succeeds.
    PutWord(built.bytes, 4, WordAt(built.bytes, 4) + 1);
    RecordingLog log;
    auto info = DebugInformation::Parse(built.bytes, log);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->loaded());
    EXPECT_FALSE(info->chunksUsed());
    EXPECT_TRUE(info->FindForCode(0).empty());
    EXPECT_TRUE(log.debug.empty());
}

TEST(DebugInfoFile, DamagedTablesAreRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(wadgen::Bytes&, size_t dbgi, size_t scpt)> damage;
    };
    // The 16 in the second case stands for the four entry indices of the sample at 4 bytes each,
    // so the offset must change if SampleInfo gets more entries. The last case points a text at
    // the final byte of the file and makes that byte nonzero, so no terminator is left to find.
    const Case cases[] = {
        {"entry count overflows",
         [](wadgen::Bytes& b, size_t dbgi, size_t) { PutWord(b, dbgi, 0x7FFFFFFF); }},
        {"record past the end",
         [](wadgen::Bytes& b, size_t dbgi, size_t) {
             PutWord(b, dbgi + 4 + 16 + 4, static_cast<uint32_t>(b.size()));
         }},
        {"source text unterminated",
         [](wadgen::Bytes& b, size_t, size_t scpt) {
             PutWord(b, scpt + 4, static_cast<uint32_t>(b.size() - 1));
             b.back() = std::byte{'x'};
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wadgen::Built built = wadgen::buildDebugFile(SampleInfo());
        c.damage(built.bytes, DataOffsetOf(built.bytes, "DBGI"), DataOffsetOf(built.bytes, "SCPT"));
        RecordingLog log;
        EXPECT_FALSE(DebugInformation::Parse(built.bytes, log));
    }
}

TEST(DebugInfoFile, LoadsFromBesideTheGameFileWhenThere)
{
    RecordingLog log;
    const std::string path = testing::TempDir() + "loader_debug_test.vkdebug";
    // A file left by an earlier run would hide the missing-file case, so it goes first. A missing
    // debug file is not an error: the result holds an object that is not loaded.
    std::remove(path.c_str());
    auto missing = runner::LoadDebugInformation(path, log);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->loaded());

    const wadgen::Built built = wadgen::buildDebugFile(SampleInfo());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(built.bytes.data(), 1, built.bytes.size(), out);
    std::fclose(out);
    auto info = runner::LoadDebugInformation(path, log);
    // Removed before the assertions, so that a failing one does not leave the file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(info) << info.error().describe();
    ASSERT_FALSE(info->FindForCode(1).empty());

    // The runner's loader state answers through DebugInfo_FindForCode.
    runner::GameData().debug = std::move(*info);
    EXPECT_EQ(runner::DebugInfo_FindForCode(1)[0], std::byte{0xAA});
    // GameData() is shared by the whole process, so the debug information is released again, which
    // also shows that the lookup then comes back empty.
    runner::GameData_Free(runner::GameData());
    EXPECT_TRUE(runner::DebugInfo_FindForCode(1).empty());
}

TEST(DebugInfoFile, GameFilesAreReadWithTheirDebugInformation)
{
    const std::string folder = testing::TempDir();
    const std::string game = folder + "loader_read_files.win";
    const std::string debug = folder + "loader_read_files.vkdebug";
    // ASSERT_NE needs a function that returns void, which this lambda is. On failure it leaves the
    // lambda, not the test.
    auto write = [](const std::string& path, const wadgen::Bytes& bytes) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    };
    const wadgen::Bytes gameBytes =
        Build([](wadgen::DataFile& f) { wadgen::addGameHeader(f, Header()); });
    write(game, gameBytes);
    const wadgen::Built debugFile = wadgen::buildDebugFile(SampleInfo());
    write(debug, debugFile.bytes);

    runner::LoaderState state;
    RecordingLog log;
    auto read = runner::GameData_ReadFiles(state, game, log);
    ASSERT_TRUE(read) << read.error().describe();
    EXPECT_EQ(state.block, gameBytes);
    EXPECT_EQ(state.debugPath, debug);
    // The temporary folder ends in a separator, which is cut off here because the expected text
    // brings its own.
    EXPECT_EQ(state.optionsPath, folder.substr(0, folder.size() - 1) + "/options.ini");
    EXPECT_FALSE(state.debug.FindForCode(1).empty());
    // Only the last two lines are checked, since the debug file may log lines before them.
    EXPECT_EQ(log.debug.back(), "IFF wad found\n");
    EXPECT_EQ(log.debug[log.debug.size() - 2],
              "Loaded File " + game + "(" + std::to_string(gameBytes.size()) + ")\n");
    RecordingBinder binder;
    // This overload takes no bytes: it works on the state that GameData_ReadFiles has filled.
    ASSERT_TRUE(runner::Code_Load(state, binder, log));
    EXPECT_TRUE(state.hasHeader);

    // A damaged debug file is logged and left out; the game still reads.
    wadgen::Bytes damaged = debugFile.bytes;
    PutWord(damaged, DataOffsetOf(damaged, "DBGI"), 0x7FFFFFFF);
    write(debug, damaged);
    runner::LoaderState second;
    RecordingLog secondLog;
    ASSERT_TRUE(runner::GameData_ReadFiles(second, game, secondLog));
    EXPECT_FALSE(second.debug.loaded());
    EXPECT_EQ(secondLog.errors.size(), 1u);

    std::remove(game.c_str());
    std::remove(debug.c_str());
    runner::LoaderState third;
    // Without the game file the read fails, and the returned message differs from the logged one.
    auto missing = runner::GameData_ReadFiles(third, game, secondLog);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Unable to find game!!: " + game);
    EXPECT_EQ(secondLog.errors.back(), "FAILED to load File " + game + "\n");
}

}  // namespace debug_info_test
