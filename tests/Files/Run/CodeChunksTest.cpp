/*
 * Builds small game files with the wadgen writer and checks how the runner loads their CODE, VARI
 * and FUNC chunks, both in the layout before format 15 and in the one from it on. SampleProgram
 * describes the code, ProgramFile turns it into bytes for one format, and the tests load those
 * bytes as they are or after overwriting single words. The binder records its calls in order, so a
 * test can check the sequence of calls as well as the ids patched into the bytecode. A damaged
 * word must end in an error whose text starts with the tag of its chunk.
 */
#include "Files/Code/CodeChunk.h"
#include "Files/Run/FuncChunk.h"
#include "Files/Run/VariChunk.h"

#include "LoaderTestSupport.h"
#include "wadgen/Code.h"

#include <gtest/gtest.h>

#include <string>

namespace code_chunks_test
{

using namespace loadertest;

namespace
{

// Shifting each byte out of the word writes it low byte first whatever the host's byte order:
// 0xC0000001 becomes 01 00 00 C0.
wadgen::Bytes Words(std::initializer_list<uint32_t> words)
{
    wadgen::Bytes out;
    for (const uint32_t w : words)
    {
        for (int i = 0; i < 4; ++i)
        {
            out.push_back(static_cast<std::byte>(w >> (8 * i)));
        }
    }
    return out;
}

// Two code entries and an empty slot. Variable words (use + 4): entry 0 at 4 and 20, entry 2
// at 8 and 12. Function uses at entry 0, 8 and 24: their words are at the use (format 15 and
// up) or 4 bytes after it (older), clear of the variable words either way.
wadgen::CodeProgram SampleProgram()
{
    wadgen::CodeProgram p;
    wadgen::CodeEntry first;
    first.name = "kfl_Script_a";
    // The nonzero words all differ, so a check can tell which word it is reading. Eight words give
    // the length of 32 that the length check and the entry offset case (33) rely on.
    first.bytecode = Words({0xC0000001, 0, 0xC0000003, 0, 0xC0000005, 0, 0xC0000007, 0});
    first.localsCount = 3;
    // Packs two values into one word: 2 in the low bits and bit 13 above them. The round trip
    // expects them back as ArgumentCount() 2 and Flags() 1.
    first.argumentWord = 0x2002;
    first.entryOffset = 4;
    // The empty slot makes a code index differ from the position among the present entries: uses
    // that name entry 2 mean the second present one.
    wadgen::CodeEntry absent;
    absent.present = false;
    wadgen::CodeEntry third;
    third.name = "kfl_Object_b_Create_0";
    third.bytecode = Words({0xC1000001, 0xC1000002, 0, 0});
    p.code = {first, absent, third};
    p.globalCount = 1;
    p.instanceCount = 0;
    p.largestLocalCount = 2;
    // The uses of hp go from entry 0 to entry 2 and back to entry 0, so its chain crosses entries
    // and a loader that stayed inside one entry would miss words. The last value of each row holds
    // the operand's high bits, which must survive the patching.
    p.variables = {
        {"hp", -1, 0, {{0, 0}, {2, 4}, {0, 16}}, 0xA0000000u},
        {"speed", 1, -6, {{2, 8}}, 0x40000000u},
    };
    p.functions = {{"draw_text", {{0, 8}, {0, 24}}}};
    p.codeLocals = {{"kfl_Script_a", {"i", std::nullopt}}};
    return p;
}

// The version goes to the header and to the chunk writer alike. The two must agree, since the
// loader is given nothing but the bytes.
wadgen::Bytes ProgramFile(uint8_t version, const wadgen::CodeProgram& program = SampleProgram())
{
    return Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header(version));
        wadgen::addCodeChunks(f, program, version);
    });
}

}  // namespace

TEST(CodeChunks, RoundTripBindsEveryUseInEachLayout)
{
    // Formats 14 and 15 are the two sides of the layout change; 7 and 17 lie further out on either
    // side.
    for (const uint8_t version : {uint8_t{7}, uint8_t{14}, uint8_t{15}, uint8_t{17}})
    {
        SCOPED_TRACE(testing::Message() << "format " << int{version});
        const bool newLayout = version >= 15;
        const wadgen::CodeProgram program = SampleProgram();
        runner::LoaderState state;
        RecordingBinder binder;
        // draw_text is the only function, so both of its uses must end up holding this id.
        binder.nextFunction = 7;
        RecordingLog log;
        auto loaded = LoadBoth(state, ProgramFile(version), binder, log);
        ASSERT_TRUE(loaded) << loaded.error().describe();

        // CODE records.
        ASSERT_TRUE(state.codePresent);
        ASSERT_EQ(state.code.records.size(), 3u);
        ASSERT_TRUE(state.code.records[0]);
        EXPECT_FALSE(state.code.records[1]);
        ASSERT_TRUE(state.code.records[2]);
        const runner::CodeRecord& a = *state.code.records[0];
        const runner::CodeRecord& b = *state.code.records[2];
        EXPECT_EQ(a.name, "kfl_Script_a");
        EXPECT_EQ(b.name, "kfl_Object_b_Create_0");
        EXPECT_EQ(a.length, 32u);
        EXPECT_EQ(b.length, 16u);
        // The older layout is expected to give 0 for these four values, whatever the sample asks
        // for.
        EXPECT_EQ(a.localsCount, newLayout ? 3 : 0);
        EXPECT_EQ(a.ArgumentCount(), newLayout ? 2u : 0u);
        EXPECT_EQ(a.Flags(), newLayout ? 1u : 0u);
        EXPECT_EQ(a.entryOffset, newLayout ? 4u : 0u);
        if (!newLayout)
        {
            // In the older layout the code follows its record in place, after two 4-byte words for
            // the name and the length.
            EXPECT_EQ(a.codeOffset, a.offset + 8);
        }
        const auto file = state.file();
        EXPECT_EQ(WordAt(file, a.codeOffset), 0xC0000001u);
        EXPECT_EQ(WordAt(file, b.codeOffset + 4), 0xC1000002u);

        // Variables: the registry is sized first (new layout: room for (52 + 7) / 20 entries),
        // then each name is bound.
        std::vector<std::string> expected;
        if (newLayout)
        {
            // The middle 2 is the room for entries, although the sample's instanceCount is 0. The
            // number after a name is not one fixed column of the sample: it is hp's second value,
            // -1, but speed's third, -6.
            expected = {"RegisterBuiltinGroups", "InitVariableRegistry 1 2 2",
                        "BindVariableName hp -1", "BindVariableName speed -6"};
        }
        else
        {
            expected = {"RegisterBuiltinGroups", "BindVariableNameLegacy hp",
                        "BindVariableNameLegacy speed"};
        }
        expected.insert(expected.end(), {"BeginChunkPass", "FindFunctionId draw_text"});
        if (newLayout)
        {
            expected.push_back("LoadCodeLocals");
        }
        expected.push_back("EndChunkPass");
        EXPECT_EQ(binder.calls, expected);
        EXPECT_EQ(state.variables.instanceCount, newLayout ? 2u : 0u);

        // Each variable word holds its id in bits 0-26 and keeps the operand's flag bits.
        const uint32_t kept = newLayout ? 0xF0000000u : 0xE0000000u;
        // Each word is at code offset + use + 4: the uses (0, 0), (2, 4) and (0, 16) give 4, 8 and
        // 20.
        const size_t hpWords[] = {a.codeOffset + 4, b.codeOffset + 8, a.codeOffset + 20};
        for (const size_t at : hpWords)
        {
            EXPECT_EQ(WordAt(file, at) & 0x07FFFFFFu, 100000u) << at;
            // The new layout must keep bits 28 to 31, the older one only bits 29 to 31, so bit 28
            // goes unchecked there.
            EXPECT_EQ(WordAt(file, at) & kept, 0xA0000000u & kept) << at;
        }
        EXPECT_EQ(WordAt(file, b.codeOffset + 12) & 0x07FFFFFFu, 100001u);
        EXPECT_EQ(WordAt(file, b.codeOffset + 12) & kept, 0x40000000u);

        // Function words become the id, whole.
        const size_t functionWord = newLayout ? 0 : 4;
        EXPECT_EQ(WordAt(file, a.codeOffset + 8 + functionWord), 7u);
        EXPECT_EQ(WordAt(file, a.codeOffset + 24 + functionWord), 7u);
        // Words no chain names are left alone.
        EXPECT_EQ(WordAt(file, a.codeOffset + 16), 0xC0000005u);

        if (newLayout)
        {
            EXPECT_EQ(binder.codeLocals,
                      (std::vector<std::vector<std::string>>{{"kfl_Script_a", "i", "<none>"}}));
        }
    }
}

TEST(CodeChunks, ShortNewFormatVariableChunkLeavesTheRegistryEmpty)
{
    // With no variables left, the registry must be sized with zeros even though the sample still
    // asks for one global and two locals. The sizing is the second call, after the builtin groups.
    wadgen::CodeProgram program = SampleProgram();
    program.variables.clear();
    const wadgen::Bytes file = ProgramFile(17, program);  // VARI holds only its 12-byte header
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    ASSERT_TRUE(runner::Code_Load(state, file, binder, log));
    EXPECT_TRUE(state.variables.empty);
    EXPECT_EQ(binder.calls[1], "InitVariableRegistry 0 0 0");
}

// A zero name works as an end mark here: the load succeeds and keeps the entries before it. In the
// older layout a missing name is an error instead, as the damage cases below check.
TEST(CodeChunks, NewFormatVariableEntryWithoutNameEndsTheList)
{
    wadgen::Bytes file = ProgramFile(17);
    const size_t vari = DataOffsetOf(file, "VARI");
    PutWord(file, vari + 12 + 20, 0);  // the second entry's name
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    ASSERT_TRUE(runner::Code_Load(state, file, binder, log));
    ASSERT_EQ(state.variables.entries.size(), 1u);
    EXPECT_EQ(state.variables.entries[0].name, "hp");
}

TEST(CodeChunks, NamesTheBinderCannotFindFailTheLoad)
{
    struct Case
    {
        uint8_t version;
        const char* unknown;
        const char* message;
    };
    // Variables and functions are each tried in both layouts, and the message is compared whole,
    // line breaks included.
    const Case cases[] = {
        {17, "speed", "Error on load\nUnable to find variable speed\n"},
        {14, "hp", "Error on load\nUnable to find variable hp\n"},
        {17, "draw_text", "Error on load\nUnable to find function draw_text\n"},
        {12, "draw_text", "Error on load\nUnable to find function draw_text\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unknown);
        runner::LoaderState state;
        RecordingBinder binder;
        binder.unknown.insert(c.unknown);
        RecordingLog log;
        auto loaded = LoadBoth(state, ProgramFile(c.version), binder, log);
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().message, c.message);
    }
}

TEST(CodeChunks, DamagedChunksAreRefusedNamingTheChunk)
{
    struct Case
    {
        const char* name;
        uint8_t version;
        const char* tag;  // the chunk the damage is in, and the one the message must name
        std::function<void(wadgen::Bytes&, size_t data)> damage;
    };
    // The offset rel counts from the start of the chunk's data, which arrives as at. The inner
    // lambda captures by value because it outlives this call.
    auto word = [](size_t rel, uint32_t value) {
        return [=](wadgen::Bytes& b, size_t at) { PutWord(b, at + rel, value); };
    };
    // The offsets depend on the sample's counts. Three code offsets put the first CODE record at 4
    // + 3 * 4 = 16, and one 12-byte function entry puts the code-locals count at 4 + 12 = 16 in
    // FUNC. Several values are picked to break 32-bit arithmetic: 0x40000000 offsets of 4 bytes
    // take 2^32 bytes, which wraps to 0. Others sit just over a limit, such as instance count 3
    // with two entries or entry offset 33 in 32 bytes of code.
    const std::vector<Case> cases = {
        // VARI, new layout: entries at 12 + 20 i {name, kind, id, occurrences, first use}.
        {"global count past the entries", 17, "VARI", word(0, 0x7FFFFFFF)},
        {"instance count past the entries", 17, "VARI", word(4, 3)},
        {"largest local count past the entries", 17, "VARI", word(8, 0xFFFFFFFFu)},
        {"variable use outside the code", 17, "VARI", word(12 + 16, 8)},
        {"variable use past the end", 17, "VARI", word(12 + 16, 0xFFFFFFF0u)},
        {"negative occurrences", 17, "VARI", word(12 + 12, 0xFFFFFFFFu)},
        {"occurrences overflow", 17, "VARI", word(12 + 12, 0x7FFFFFFF)},
        {"name past the end", 17, "VARI", word(12, 0xFFFFFF00u)},
        {"old layout use outside the code", 14, "VARI", word(8, 8)},
        {"old layout name missing", 14, "VARI", word(0, 0)},
        // FUNC, new layout: u32 count, entries {name, occurrences, first use}, code-locals.
        {"function count overflows", 17, "FUNC", word(0, 0x20000000)},
        {"function use outside the code", 17, "FUNC", word(4 + 8, 8)},
        {"function occurrences overflow", 17, "FUNC", word(4 + 4, 1000000)},
        {"code-locals count overflows", 17, "FUNC", word(16, 0x10000000)},
        {"negative local count", 17, "FUNC", word(20, 0xFFFFFFFFu)},
        {"local name past the end", 17, "FUNC", word(32, 0xFFFFFFF0u)},
        {"old function use outside the code", 12, "FUNC", word(8, 8)},
        // CODE: u32 count, offsets, records {name, length, locals|args, block, entry offset}.
        {"code count overflows", 17, "CODE", word(0, 0x40000000)},
        {"record past the end", 17, "CODE", word(4, 0xFFFFFFF0u)},
        {"record name unterminated", 17, "CODE", word(16, 0xFFFFFFFFu)},
        {"code length past the end", 17, "CODE", word(16 + 4, 0x10000000)},
        {"block before the file", 17, "CODE", word(16 + 12, 0x80000000u)},
        {"entry past the code", 17, "CODE", word(16 + 16, 33)},
        {"old code length past the end", 14, "CODE", word(16 + 4, 0x10000000)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wadgen::Bytes file = ProgramFile(c.version);
        c.damage(file, DataOffsetOf(file, c.tag));
        runner::LoaderState state;
        RecordingBinder binder;
        RecordingLog log;
        auto loaded = LoadBoth(state, file, binder, log);
        ASSERT_FALSE(loaded);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        EXPECT_EQ(loaded.error().message.rfind(c.tag, 0), 0u) << loaded.error().message;
    }
}

TEST(CodeChunks, ChainThatWandersOutOfTheCodeIsRefused)
{
    // The second use's chain word is redirected so that the third use lands in the STRG chunk.
    runner::LoaderState probe;
    RecordingBinder probeBinder;
    RecordingLog log;
    ASSERT_TRUE(runner::Code_Load(probe, ProgramFile(17), probeBinder, log));
    // The second use of hp is (2, 4), and its word lies 4 bytes further on. The code offset is
    // known only after a load, which is what the probe is for; the same program and format give
    // the same layout again.
    const size_t secondWord = probe.code.records[2]->codeOffset + 8;

    // Built afresh, because a load replaces chain words with ids and the link itself is needed
    // here.
    wadgen::Bytes file = ProgramFile(17);
    const uint32_t original = WordAt(file, secondWord);
    // The top four bits stay as they were, so only the link to the next use is damaged.
    PutWord(file, secondWord, (original & 0xF0000000u) | 0x00FFFFF0u);
    runner::LoaderState state;
    RecordingBinder binder;
    auto loaded = runner::Code_Load(state, file, binder, log);
    ASSERT_FALSE(loaded);
    // Occurrences count from 0, so the third use is number 2.
    EXPECT_NE(loaded.error().message.find("VARI: \"hp\": occurrence 2"), std::string::npos)
        << loaded.error().message;
}

}  // namespace code_chunks_test
