/*
 * Checks how the loader reads the script, code-index, texture-page and string chunks, first intact
 * and then damaged. The two list tests start from the same built file and put it through both
 * loading passes, while the texture-page and string tests call a chunk reader directly with a data
 * offset and a length. Damage is a single overwritten word, or one missing byte for the
 * texture-page item, and it must end in a refusal.
 */
#include "Files/Code/StringChunk.h"
#include "Files/Script/ListChunks.h"

#include "LoaderTestSupport.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <string>

namespace list_chunks_test
{

using namespace loadertest;

namespace
{

wadgen::Bytes ListsFile()
{
    return Build([](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        // The empty middle slot has to survive loading, so "b" keeps index 2, and its code index
        // has the top bit set to show that the value comes back unchanged.
        wadgen::addScriptChunk(f, {wadgen::ScriptEntry{"kfl_Script_a", 4}, std::nullopt,
                                   wadgen::ScriptEntry{"b", 0x80000001u}});
        wadgen::addCodeIndexChunk(f, "GLOB", {3, 1, 2});
        wadgen::addCodeIndexChunk(f, "KFEN", {});
        f.addStringChunk();
    });
}

}  // namespace

TEST(ListChunks, ScriptsAndCodeListsRoundTrip)
{
    const ScriptTableRelease scripts;
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = LoadBoth(state, ListsFile(), binder, log);
    ASSERT_TRUE(loaded) << loaded.error().describe();
    ASSERT_EQ(state.scripts.size(), 3u);
    EXPECT_EQ(state.scripts[0]->name, "kfl_Script_a");
    EXPECT_EQ(state.scripts[0]->codeIndex, 4u);
    EXPECT_FALSE(state.scripts[1]);
    EXPECT_EQ(state.scripts[2]->name, "b");
    EXPECT_EQ(state.scripts[2]->codeIndex, 0x80000001u);
    EXPECT_EQ(state.globalScripts, (std::vector<uint32_t>{3, 1, 2}));
    EXPECT_TRUE(state.gameEndCode.empty());
}

TEST(ListChunks, DamagedListsAreRefusedNamingTheChunk)
{
    // One guard covers all the cases, so it empties the script table when the test ends and not
    // between cases.
    const ScriptTableRelease scripts;
    struct Case
    {
        const char* name;
        const char* tag;
        size_t at;  // within the chunk data
        uint32_t value;
    };
    // Offsets depend on what ListsFile writes: a count and three entry offsets take 4 + 3 * 4 = 16
    // bytes, so SCPT offset 16 is the first script's name. A count of 0x40000000 times 4 bytes
    // wraps to 0 in 32 bits. GLOB holds three indices, so a count of 4 claims one too many.
    const Case cases[] = {
        {"script count overflows", "SCPT", 0, 0x40000000},
        {"script entry past the end", "SCPT", 4, 0xFFFFFFFCu},
        {"script name unterminated", "SCPT", 16, 0xFFFFFFFFu},
        {"script name missing", "SCPT", 16, 0},
        {"global list overflows", "GLOB", 0, 4},
        {"game-end list overflows", "KFEN", 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wadgen::Bytes file = ListsFile();
        PutWord(file, DataOffsetOf(file, c.tag) + c.at, c.value);
        runner::LoaderState state;
        RecordingBinder binder;
        RecordingLog log;
        auto loaded = LoadBoth(state, file, binder, log);
        ASSERT_FALSE(loaded);
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the tag.
        EXPECT_EQ(loaded.error().message.rfind(c.tag, 0), 0u) << loaded.error().message;
    }
}

TEST(ListChunks, TexturePageItemsMustFitTheFile)
{
    for (const bool inside : {true, false})
    {
        SCOPED_TRACE(inside);
        wadgen::DataFile f;
        const wadgen::Label item = f.newLabel();
        f.addChunk("TPAG", [&](wadgen::ChunkWriter& w) {
            w.u32(1);
            w.recordRef(item);
            w.bind(item);
            w.zeros(inside ? 22 : 21);
        });
        const wadgen::Built built = f.build();
        ASSERT_TRUE(built.ok());
        const size_t data = DataOffsetOf(built.bytes, "TPAG");
        // The length is the bytes written above: count, one offset and the item, so 30 when it
        // fits and 29 when it is a byte short.
        auto list = runner::ReadTexturePageList(built.bytes, data, 4 + 4 + (inside ? 22 : 21));
        EXPECT_EQ(list.ok(), inside);
    }
}

TEST(StringChunk, EntriesRoundTripAndDamagedOnesAreRefused)
{
    wadgen::DataFile f;
    const uint32_t hello = f.internString("hello");
    const uint32_t empty = f.internString("");
    f.addStringChunk();
    const wadgen::Built built = f.build();
    ASSERT_TRUE(built.ok());
    const size_t data = DataOffsetOf(built.bytes, "STRG");
    const uint32_t length = WordAt(built.bytes, data - 4);
    auto table = runner::ReadStringTable(built.bytes, data, length);
    ASSERT_TRUE(table) << table.error().describe();
    EXPECT_EQ(table->count, 2u);
    EXPECT_EQ(table->listOffset, data + 4);
    EXPECT_EQ(runner::StringTableEntry(built.bytes, *table, hello), "hello");
    EXPECT_EQ(runner::StringTableEntry(built.bytes, *table, empty), "");
    EXPECT_FALSE(runner::StringTableEntry(built.bytes, *table, 2));

    struct Case
    {
        const char* name;
        size_t at;  // within the chunk data
        uint32_t value;
    };
    // With two strings, the count and two offsets fill bytes 0 to 11, so offset 12 is the length
    // of "hello". Setting it to 4 puts the terminator check on the "o".
    const Case cases[] = {
        {"count overflows", 0, 0x3FFFFFFF},
        {"entry past the end", 4, 0xFFFFFFF0u},
        {"length past the end", 12, 0x7FFFFFFF},
        {"length skips the terminator", 12, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wadgen::Bytes bytes = built.bytes;
        PutWord(bytes, data + c.at, c.value);
        auto damaged = runner::ReadStringTable(bytes, data, length);
        ASSERT_FALSE(damaged);
        EXPECT_EQ(damaged.error().message.rfind("STRG", 0), 0u);
    }
}

}  // namespace list_chunks_test
