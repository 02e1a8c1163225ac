/*
 * Runs the loader's chunk pass over small data files built in memory and checks which readers get
 * called, in what order, how failures are reported and what is left in the loader state. Code_Load
 * has to succeed on a file before ProcessChunks can walk it, because the pass works from the state
 * that Code_Load fills. Some tests pass their own table of readers, which report through the
 * global g_seen; others use the runner's own readers and look at the records, log lines and binder
 * calls they leave.
 */
#include "Files/Room/RoomTable.h"
#include "Files/Run/ChunkTable.h"
#include "Files/Run/GameData.h"
#include "Platform/MemoryManager.h"

#include "LoaderTestSupport.h"
#include "wadgen/ChunkLang.h"
#include "wadgen/ChunkOptn.h"
#include "wadgen/ChunkPath.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace chunk_pass_test
{

using namespace loadertest;

namespace
{

// Adds a chunk of zero words, so its data is 4 * words bytes long: 2 words give 8 bytes, and 0
// words give an empty chunk.
void AddChunk(wadgen::DataFile& f, const char* tag, uint32_t words = 1)
{
    f.addChunk(tag, [&](wadgen::ChunkWriter& w) {
        for (uint32_t i = 0; i < words; ++i)
        {
            w.u32(0);
        }
    });
}

// Readers of a test table record the tags they are handed.
std::vector<std::string>* g_seen = nullptr;

// Notes the tag with the size of the data handed over, such as "BBBB:8". It writes through g_seen
// unchecked, so a test must point that at a live vector before the pass starts.
runner::Result<void> Record(runner::ChunkContext& c)
{
    g_seen->push_back(std::string(c.chunk.tagText()) + ":" + std::to_string(c.data.size()));
    return {};
}

// Leaves no entry in g_seen; its message and offset are there to be recognised in the error that
// the pass returns.
runner::Result<void> Refuse(runner::ChunkContext&)
{
    return runner::Error{"bad record", 1234};
}

// Readers that hold more than the loader allows: one through the memory manager (which answers
// null), one through operator new (which throws), one that keeps what it was refused quiet and
// reports success, and one that stays well inside.
runner::Result<void> AllocateBlock(runner::ChunkContext& c)
{
    // One byte more than the limit is the smallest request that must be refused. The limit is
    // widened to 64 bits before the 1 is added, so the sum cannot wrap in a narrower type.
    void* block = RUNNER_ALLOC(uint64_t(runner::LoadMemoryLimit(c.state.block.size())) + 1);
    if (block == nullptr)
    {
        // This text must not reach the caller: the test expects the pass to report the memory
        // limit in its place.
        return runner::Error{"no block"};
    }
    RUNNER_FREE(block);
    return {};
}

runner::Result<void> GrowVector(runner::ChunkContext& c)
{
    std::vector<std::byte> grown;
    // The refusal leaves this function as an exception, so the pass has to catch it and turn it
    // into an ordinary error.
    grown.resize(static_cast<size_t>(runner::LoadMemoryLimit(c.state.block.size())) + 1);
    return {};
}

runner::Result<void> SwallowRefusal(runner::ChunkContext& c)
{
    // The result of the allocation is not looked at and success is returned, so the pass can learn
    // of the refusal only from a record kept outside the reader.
    RUNNER_FREE(RUNNER_ALLOC(uint64_t(runner::LoadMemoryLimit(c.state.block.size())) * 2));
    return {};
}

runner::Result<void> StayWithin(runner::ChunkContext& c)
{
    // Eight times the file size has to fit under LoadMemoryLimit; a limit lowered below that would
    // make this case fail.
    std::vector<std::byte> kept(c.state.block.size() * 8);
    return {};
}

// GEN8 and STRG need rows as well, because the test files contain both chunks and a tag without a
// row fails the pass when its chunk has data.
const runner::ChunkTableRow kCostlyTable[] = {{"GEN8", &Record},         {"STRG", &Record},
                                              {"ALOC", &AllocateBlock},  {"GROW", &GrowVector},
                                              {"SWAL", &SwallowRefusal}, {"FINE", &StayWithin}};

// ABCD and ZZZZ have no row here on purpose: the tests use them as unknown tags.
const runner::ChunkTableRow kRecordingTable[] = {
    {"GEN8", &Record}, {"STRG", &Record}, {"AAAA", &Record}, {"BBBB", &Record}, {"FAIL", &Refuse}};

// Compares whole lines, so the expected text must include the trailing newline.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// Each case gets its own file with one costly chunk, and the same checks hold however the reader
// reacts to being refused.
TEST(ChunkPass, AReaderAskingForMoreMemoryThanTheFileMayCostIsRefused)
{
    struct Case
    {
        const char* tag;
        bool refused;
    };
    const Case cases[] = {{"ALOC", true}, {"GROW", true}, {"SWAL", true}, {"FINE", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        const wadgen::Bytes file = Build([&](wadgen::DataFile& f) {
            wadgen::addGameHeader(f, Header());
            AddChunk(f, c.tag, 4);
        });
        runner::LoaderState state;
        RecordingBinder binder;
        RecordingLog log;
        ASSERT_TRUE(runner::Code_Load(state, file, binder, log));
        std::vector<std::string> seen;
        // The global points at a local vector, so it is reset straight after the pass, before an
        // assertion can leave the test and let it dangle.
        g_seen = &seen;
        auto pass = runner::ProcessChunks(state, binder, log, kCostlyTable);
        g_seen = nullptr;
        // Checked for refused and accepted readers alike, since a ceiling left behind would limit
        // allocations in the rest of the process.
        EXPECT_EQ(runner::MemoryManager::GetCeiling(), 0) << "the pass lifts its ceiling";
        EXPECT_EQ(state.memoryLimitReached, c.refused);
        if (!c.refused)
        {
            EXPECT_TRUE(pass) << pass.error().describe();
            continue;
        }
        ASSERT_FALSE(pass);
        EXPECT_EQ(pass.error().message,
                  std::string(c.tag) +
                      ": reading the chunk needs more memory than a data file of " +
                      std::to_string(file.size()) + " bytes may take (" +
                      std::to_string(runner::LoadMemoryLimit(file.size())) + " bytes)");
        // Chunk 0 is the game header, so chunk 1 is the one whose reader asked for too much.
        EXPECT_EQ(pass.error().offset, state.chunks[1].offset);
    }
}

// The file places BBBB before AAAA while the table lists them the other way round, so the expected
// order can only come from the file.
TEST(ChunkPass, HandsEveryChunkToItsReaderInFileOrder)
{
    const wadgen::Bytes file = Build([](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        AddChunk(f, "BBBB", 2);
        AddChunk(f, "AAAA", 0);  // length 0: skipped
        AddChunk(f, "AAAA", 1);
        AddChunk(f, "ZZZZ", 0);  // unknown but empty: skipped without complaint
    });
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    ASSERT_TRUE(runner::Code_Load(state, file, binder, log));
    std::vector<std::string> seen;
    g_seen = &seen;
    auto pass = runner::ProcessChunks(state, binder, log, kRecordingTable);
    g_seen = nullptr;
    ASSERT_TRUE(pass) << pass.error().describe();
    // Indices into state.chunks count the empty chunks too: GEN8 is 0, BBBB 1, the empty AAAA 2,
    // the filled AAAA 3, ZZZZ 4 and STRG 5. The two empty ones leave no entry in the list.
    EXPECT_EQ(seen, (std::vector<std::string>{"GEN8:" + std::to_string(state.chunks[0].length),
                                              "BBBB:8", "AAAA:4",
                                              "STRG:" + std::to_string(state.chunks[5].length)}));
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(Contains(log.debug, "Process Chunk: BBBB   8  (0.00MB)\n"));
    // The debug line is written for an empty chunk as well, even though no reader is called for
    // it.
    EXPECT_TRUE(Contains(log.debug, "Process Chunk: ZZZZ   0  (0.00MB)\n"));
    EXPECT_EQ(binder.calls.back(), "EndChunkPass");
}

TEST(ChunkPass, UnknownTagIsLoggedTheWalkGoesOnAndThePassFails)
{
    const wadgen::Bytes file = Build([](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        AddChunk(f, "ABCD");
        AddChunk(f, "AAAA");
    });
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    // Code_Load accepts a file with an unknown tag; the failure comes only from the chunk pass.
    ASSERT_TRUE(runner::Code_Load(state, file, binder, log));
    std::vector<std::string> seen;
    g_seen = &seen;
    auto pass = runner::ProcessChunks(state, binder, log, kRecordingTable);
    g_seen = nullptr;
    ASSERT_FALSE(pass);
    EXPECT_NE(pass.error().message.find("ABCD"), std::string::npos);
    // The number is the tag's four bytes read as a little-endian word: "ABCD" is 0x44434241, which
    // is 1145258561.
    EXPECT_EQ(log.errors, (std::vector<std::string>{"unknown Chunk ABCD:1145258561\n"}));
    // The three entries are GEN8, AAAA and STRG, so the chunks behind the unknown one were still
    // read before the pass failed.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], "AAAA:4");
}

TEST(ChunkPass, ReaderErrorStopsThePassNamingTheChunk)
{
    const wadgen::Bytes file = Build([](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        AddChunk(f, "FAIL");
        AddChunk(f, "AAAA");
    });
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    ASSERT_TRUE(runner::Code_Load(state, file, binder, log));
    std::vector<std::string> seen;
    g_seen = &seen;
    auto pass = runner::ProcessChunks(state, binder, log, kRecordingTable);
    g_seen = nullptr;
    ASSERT_FALSE(pass);
    // The pass puts the tag in front of the reader's message and hands the reader's offset on
    // unchanged.
    EXPECT_EQ(pass.error().message, "FAIL: bad record");
    EXPECT_EQ(pass.error().offset, 1234u);
    EXPECT_EQ(seen.size(), 1u);  // only the header was read
}

// The state never went through Code_Load, so it holds no file data, and the pass must return an
// error instead of walking nothing and succeeding.
TEST(ChunkPass, NoFileBlockFails)
{
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    EXPECT_FALSE(runner::ProcessChunks(state, binder, log));
}

TEST(ChunkPass, HeaderPassRunsBeforeTheChunkPassAndRegistersBuiltins)
{
    const wadgen::Bytes file = Build([](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        f.addStringChunk();
    });
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    ASSERT_TRUE(LoadBoth(state, file, binder, log));
    // The built-ins have to be registered before the chunk pass begins, so the order of these
    // calls matters as much as their presence.
    EXPECT_EQ(binder.calls, (std::vector<std::string>{"RegisterBuiltinGroups", "BeginChunkPass",
                                                      "EndChunkPass"}));
    // Only the first four lines are compared, as the pass adds further lines for the chunks it
    // visits.
    const std::vector<std::string> firstLines(log.debug.begin(), log.debug.begin() + 4);
    EXPECT_EQ(firstLines,
              (std::vector<std::string>{"Get Header Information\n", "InitKFLFunctions\n",
                                        "ID_STRG\n", "initialise everything!\n"}));
}

TEST(ChunkPass, EveryKnownTagHasAReader)
{
    const char* tags[] = {"GEN8", "GEN7", "GENL", "OPTN", "LANG", "EXTN", "SOND", "AGRP",
                          "SPRT", "BGND", "PATH", "SCPT", "GLOB", "SHDR", "FONT", "TMLN",
                          "OBJT", "ROOM", "TPAG", "CODE", "VARI", "STRG", "FUNC", "TXTR",
                          "AUDO", "KFEN", "EMBI", "TGIN", "TAGS", "FEDS", "SEQN", "ACRV",
                          "NINE", "DAFL", "HELP", "RASP", "PSPS", "STAT"};
    for (const char* tag : tags)
    {
        SCOPED_TRACE(tag);
        const runner::ChunkTableRow* row = runner::FindChunkRow(runner::ChunkTable(), tag);
        ASSERT_NE(row, nullptr);
        // A row without a reader would still be found by its tag, so finding the row alone does
        // not prove that the chunk can be read.
        EXPECT_NE(row->reader, nullptr);
    }
    EXPECT_EQ(runner::FindChunkRow(runner::ChunkTable(), "XXXX"), nullptr);
}

// Apart from TGIN, one zero word is enough for each of these readers to accept its chunk.
TEST(ChunkPass, PendingReadersAcceptTheirChunksAndNineSlicesAreLogged)
{
    const wadgen::Bytes file = Build([](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        for (const char* tag : {"SPRT", "TPAG", "TGIN", "TXTR", "AGRP", "NINE", "DAFL"})
        {
            // A texture-group chunk holds its version and an empty group count.
            AddChunk(f, tag, std::string_view(tag) == "TGIN" ? 2 : 1);
        }
    });
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = LoadBoth(state, file, binder, log);
    ASSERT_TRUE(loaded) << loaded.error().describe();
    // Comparing the whole list shows that the other chunks log no error. The load succeeded above,
    // so an error line by itself does not fail the pass.
    EXPECT_EQ(log.errors, (std::vector<std::string>{"Nine-slice resource type not handled yet\n"}));
}

// The rules are checked by Code_Load alone, before any reader runs, so the contents of the chunks
// play no part and one zero word each will do.
TEST(ChunkPass, OrderRulesBetweenChunksAreEnforced)
{
    struct Case
    {
        std::vector<const char*> tags;  // "HDR" places the game header
        const char* messagePart;        // null: the order is fine
    };
    // The rules apply to particular pairs: SPRT may stand before the header while OBJT and ROOM
    // may not. The last row shows that a second header is also noticed when another chunk lies
    // between the two.
    const std::vector<Case> cases = {
        {{"HDR", "TPAG", "TGIN", "TXTR", "OPTN", "AGRP"}, nullptr},
        {{"HDR", "TXTR", "TPAG"}, "TXTR comes before chunk TPAG"},
        {{"HDR", "TXTR", "TGIN"}, "TXTR comes before chunk TGIN"},
        {{"HDR", "EMBI", "TPAG"}, "EMBI comes before chunk TPAG"},
        {{"HDR", "AGRP", "OPTN"}, "AGRP comes before chunk OPTN"},
        {{"OBJT", "HDR"}, "OBJT comes before the game header"},
        {{"ROOM", "HDR"}, "ROOM comes before the game header"},
        {{"SPRT", "HDR"}, nullptr},
        {{"SPRT"}, "no game header"},
        {{"HDR", "HDR"}, "a second game header"},
        {{"HDR", "OPTN", "HDR", "OBJT"}, "a second game header"},
    };
    for (const Case& c : cases)
    {
        std::string trace;
        for (const char* tag : c.tags)
        {
            trace += std::string(tag) + " ";
        }
        SCOPED_TRACE(trace);
        const wadgen::Bytes file = Build([&](wadgen::DataFile& f) {
            for (const char* tag : c.tags)
            {
                if (std::string_view(tag) == "HDR")
                {
                    wadgen::addGameHeader(f, Header());
                }
                else
                {
                    AddChunk(f, tag);
                }
            }
        });
        runner::LoaderState state;
        RecordingBinder binder;
        RecordingLog log;
        auto loaded = runner::Code_Load(state, file, binder, log);
        if (c.messagePart == nullptr)
        {
            EXPECT_TRUE(loaded) << loaded.error().describe();
        }
        else
        {
            ASSERT_FALSE(loaded);
            EXPECT_NE(loaded.error().message.find(c.messagePart), std::string::npos)
                << loaded.error().message;
            // A file in the wrong order is refused before the built-ins are registered, so the
            // binder has not been called at all.
            EXPECT_TRUE(binder.calls.empty());
        }
    }
}

TEST(ChunkPass, AudioGroupsNeedTheAudioEngine)
{
    // The options reader decides; with the engine off the audio-group reader does nothing, so
    // even a chunk that no reader could parse passes.
    const wadgen::Bytes file = Build([](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        // The default options leave the audio engine off. The options chunk must stand before
        // AGRP, because the reverse order is refused.
        wadgen::addOptionsChunk(f, wadgen::OptionsChunk{});
        AddChunk(f, "AGRP", 3);
    });
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = LoadBoth(state, file, binder, log);
    ASSERT_TRUE(loaded) << loaded.error().describe();
    EXPECT_FALSE(state.audioEngineOn);
}

TEST(ChunkPass, TheOptionsChunkTurnsTheAudioEngineOn)
{
    // With the engine on the audio-group reader takes its chunk.
    wadgen::OptionsChunk options;
    // The bit is added to the default ones, so the other options keep their values.
    options.bits |= wadgen::kOptnAudioEngine;
    const wadgen::Bytes file = Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        wadgen::addOptionsChunk(f, options);
    });
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = LoadBoth(state, file, binder, log);
    ASSERT_TRUE(loaded) << loaded.error().describe();
    EXPECT_TRUE(state.audioEngineOn);
}

TEST(ChunkPass, KeepsTheListsTheLoaderOwns)
{
    // Declared first and therefore destroyed last, after the loader state and everything else in
    // this test.
    const ScriptTableRelease scripts;
    const wadgen::Bytes file = Build([](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        // The second entry is empty and must still take up a slot, so that script indices match
        // the file. The code index has its top bit set, which shows that the value is kept as a
        // full unsigned word.
        wadgen::addScriptChunk(f,
                               {wadgen::ScriptEntry{"kfl_Script_go", 0x80000003u}, std::nullopt});
        // The indices are not in ascending order, so a reader that sorted them would be noticed.
        wadgen::addCodeIndexChunk(f, "GLOB", {7, 2});
        wadgen::addCodeIndexChunk(f, "KFEN", {9});
        // The data is a count of 1, one reference to the item, and then the item itself as 22 zero
        // bytes.
        f.addChunk("TPAG", [&](wadgen::ChunkWriter& w) {
            const wadgen::Label item = f.newLabel();
            w.u32(1);
            w.recordRef(item);
            w.bind(item);
            w.zeros(22);
        });
    });
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = LoadBoth(state, file, binder, log);
    ASSERT_TRUE(loaded) << loaded.error().describe();
    ASSERT_EQ(state.scripts.size(), 2u);
    ASSERT_TRUE(state.scripts[0]);
    EXPECT_EQ(state.scripts[0]->name, "kfl_Script_go");
    EXPECT_EQ(state.scripts[0]->codeIndex, 0x80000003u);
    EXPECT_FALSE(state.scripts[1]);
    EXPECT_EQ(state.globalScripts, (std::vector<uint32_t>{7, 2}));
    EXPECT_EQ(state.gameEndCode, (std::vector<uint32_t>{9}));
    ASSERT_EQ(state.texturePageItems.size(), 1u);
    // The list holds file offsets. The count and the reference take 4 bytes each, so the item
    // starts 8 bytes into the data and ends at 8 + 22 = 30.
    EXPECT_EQ(state.texturePageItems[0] + 22, DataOffsetOf(file, "TPAG") + 30);
}

TEST(ChunkPass, RoomPathAndLanguageRecordsReachTheLoaderState)
{
    wadgen::Room room;
    room.name = "rm_start";
    room.width = 320;
    wadgen::PathData path;
    path.name = "pth_walk";
    path.points = {{0, 0, 100}, {10, 0, 100}};
    const wadgen::Bytes file = Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header());
        wadgen::addLanguageChunk(f, wadgen::LanguageChunk{});
        wadgen::addPathChunk(f, {path, std::nullopt});
        wadgen::addRoomChunk(f, {room}, 17);
    });
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = LoadBoth(state, file, binder, log);
    ASSERT_TRUE(loaded) << loaded.error().describe();
    // Rooms go into the process-wide room table, whereas paths and languages are kept in this
    // test's own loader state.
    ASSERT_EQ(runner::Room_Table().rooms.size(), 1u);
    ASSERT_NE(runner::Room_Table().rooms[0], nullptr);
    EXPECT_EQ(runner::Room_Table().rooms[0]->name, "rm_start");
    EXPECT_EQ(runner::Room_Table().rooms[0]->width, 320);
    // The missing second path keeps its slot, so path indices stay the same as in the file.
    ASSERT_EQ(state.paths.size(), 2u);
    ASSERT_TRUE(state.paths[0].has_value());
    EXPECT_EQ(state.paths[0]->name, "pth_walk");
    EXPECT_FALSE(state.paths[1].has_value());
    EXPECT_EQ(state.languages.currentLanguage, -1);
    // The room table is the process's: the next pass of another test starts without this room.
    runner::Room_Init(runner::Room_Table());
}

}  // namespace chunk_pass_test
