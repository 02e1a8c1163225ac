/*
 * Checks how the FORM container of a game data file is walked, how text offsets into a file are
 * resolved and how a file is read from disk. A small file is built in memory and walked whole,
 * then damaged one field at a time, so the offsets written as plain numbers follow from its
 * layout. Damage must come back as an error with a message, not as a partial chunk list. One test
 * goes through Code_Load to show that a bad container stops the load before the binder is called.
 */
#include "Platform/GameFile.h"

#include "LoaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace game_file_test
{

using namespace loadertest;
using runner::WalkContainer;

namespace
{

// The 8-byte FORM header is followed by ABCD at 8 (data at 16), the empty ZERO at 20 and EFGH at
// 28 (data at 36), 44 bytes in all. Changing a chunk here moves the offsets the tests patch and
// compare.
wadgen::Bytes TwoChunkFile()
{
    return Build([](wadgen::DataFile& f) {
        f.addChunk("ABCD", [](wadgen::ChunkWriter& w) { w.u32(7); });
        f.addChunk("ZERO", [](wadgen::ChunkWriter&) {});
        f.addChunk("EFGH", [](wadgen::ChunkWriter& w) { w.u64(9); });
    });
}

}  // namespace

TEST(GameFileContainer, WalksChunksInFileOrder)
{
    const wadgen::Bytes file = TwoChunkFile();
    auto chunks = WalkContainer(file, "game data file");
    ASSERT_TRUE(chunks) << chunks.error().describe();
    ASSERT_EQ(chunks->size(), 3u);
    EXPECT_EQ((*chunks)[0].tagText(), "ABCD");
    EXPECT_EQ((*chunks)[0].offset, 8u);
    EXPECT_EQ((*chunks)[0].dataOffset, 16u);
    EXPECT_EQ((*chunks)[0].length, 4u);
    // The tag is read as a little-endian word, so 'A' (0x41) is its lowest byte.
    EXPECT_EQ((*chunks)[0].tagValue, 0x44434241u);
    EXPECT_EQ((*chunks)[1].tagText(), "ZERO");
    EXPECT_EQ((*chunks)[1].length, 0u);
    EXPECT_EQ((*chunks)[2].tagText(), "EFGH");
    EXPECT_EQ((*chunks)[2].dataOffset, 36u);
    EXPECT_EQ((*chunks)[2].length, 8u);
}

TEST(GameFileContainer, RejectsBrokenContainersWithAMessage)
{
    struct Case
    {
        const char* name;
        std::function<void(wadgen::Bytes&)> damage;
        const char* messagePart;
    };
    const Case cases[] = {
        {"too short", [](wadgen::Bytes& b) { b.resize(6); }, "too few"},
        {"empty", [](wadgen::Bytes& b) { b.clear(); }, "too few"},
        {"bad magic", [](wadgen::Bytes& b) { std::memcpy(b.data(), "MROF", 4); }, "FORM"},
        {"length one too big", [](wadgen::Bytes& b) { PutWord(b, 4, WordAt(b, 4) + 1); },
         "length word"},
        {"length one too small", [](wadgen::Bytes& b) { PutWord(b, 4, WordAt(b, 4) - 1); },
         "length word"},
        {"truncated chunk header",
         [](wadgen::Bytes& b) {
             // The length word is corrected to 39 for the 47 bytes, so the container check passes
             // and the walk itself meets 3 bytes where a chunk header needs 8.
             b.insert(b.end(), 3, std::byte{'X'});
             PutWord(b, 4, static_cast<uint32_t>(b.size() - 8));
         },
         "truncated chunk header"},
        {"chunk past the end", [](wadgen::Bytes& b) { PutWord(b, 32, 9); }, "EFGH"},
        {"chunk length wraps", [](wadgen::Bytes& b) { PutWord(b, 12, 0xFFFFFFF8u); }, "ABCD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wadgen::Bytes file = TwoChunkFile();
        c.damage(file);
        auto chunks = WalkContainer(file, "game data file");
        ASSERT_FALSE(chunks);
        EXPECT_NE(chunks.error().message.find(c.messagePart), std::string::npos)
            << chunks.error().message;
        EXPECT_EQ(chunks.error().message.rfind("game data file: ", 0), 0u);
    }
}

TEST(GameFileContainer, BrokenContainerFailsTheHeaderPassBeforeAnyChunkIsRead)
{
    wadgen::Bytes file = Build([](wadgen::DataFile& f) { wadgen::addGameHeader(f, Header()); });
    PutWord(file, 4, WordAt(file, 4) + 4);
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = runner::Code_Load(state, file, binder, log);
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(binder.calls.empty());
    EXPECT_FALSE(state.hasHeader);
}

TEST(GameFileContainer, TextReferencesStayInsideTheFile)
{
    wadgen::Bytes file = Build([](wadgen::DataFile& f) {
        f.addChunk("TEXT", [](wadgen::ChunkWriter& w) { w.cstring("abc"); });
        f.addChunk("TAIL", [](wadgen::ChunkWriter& w) { w.text("xyz"); });
    });
    const uint32_t abc = 16;
    // "xyz" is written without a terminator as the last bytes of the file, so a scan from here can
    // stop only at the file's end.
    const uint32_t xyz = static_cast<uint32_t>(file.size() - 3);
    auto found = runner::TextAt(file, abc, "TEXT", "name");
    ASSERT_TRUE(found);
    EXPECT_EQ(**found, "abc");
    // Offset 0 means no text: TextAt succeeds with an empty optional, while RequiredTextAt turns
    // the same offset into an error.
    auto none = runner::TextAt(file, 0, "TEXT", "name");
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);

    auto unterminated = runner::TextAt(file, xyz, "TAIL", "name");
    ASSERT_FALSE(unterminated);
    EXPECT_EQ(unterminated.error().message.rfind("TAIL: name", 0), 0u);
    EXPECT_FALSE(runner::TextAt(file, static_cast<uint32_t>(file.size()), "T", "n"));
    EXPECT_FALSE(runner::RequiredTextAt(file, 0, "T", "n"));
}

TEST(GameFileContainer, ReadsAWholeFileFromDisk)
{
    const wadgen::Bytes file = TwoChunkFile();
    const std::string path = testing::TempDir() + "loader_whole_file.win";
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }
    auto read = runner::ReadWholeFile(path);
    ASSERT_TRUE(read) << read.error().describe();
    EXPECT_EQ(*read, file);
    EXPECT_TRUE(runner::PlainFileExists(path));
    std::remove(path.c_str());
    EXPECT_FALSE(runner::ReadWholeFile(path));
    EXPECT_FALSE(runner::PlainFileExists(testing::TempDir()));
}

}  // namespace game_file_test
