// Small data files written to cost the runner far more than they hold, run through the real
// program entry: each is refused with one line that names its chunk and an offset, in a time and
// with a peak of memory (the memory manager's figure) bounded by the honest file of the same
// shape.
#include "../Files/Sprite/SpriteGame.h"
#include "Entry/ProgramEntry.h"
#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Support/BuiltinCall.h"
#include "Support/FreshProcess.h"
#include "Support/SoundGame.h"
#include "wadgen/AudioPayloads.h"
#include "wadgen/ChunkFont.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/ChunkSeqn.h"
#include "wadgen/ChunkSond.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTgin.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"
#include "wadgen/VectorShapes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace costly_file_test
{

namespace
{

using Bytes = wadgen::Bytes;

void NoRows(runner::GameFunctionTable&)
{}

struct Outcome
{
    int code = 0;
    std::string output;  // standard output and standard error
    int64_t peakBytes = 0;
    double seconds = 0;
};

Outcome RunFile(const Bytes& bytes)
{
    entrytest::TempFolder folder;
    const std::string path = (folder.path() / "game.win").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> words = {"runner", "-game", path, "-headless", "-noerrors"};
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    Outcome run;
    const int64_t before = runner::MemoryManager::GetBytesInUse();
    runner::MemoryManager::ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.code = runner::RunnerMain(static_cast<int>(argv.size()), argv.data(), &NoRows);
    run.output = testing::internal::GetCapturedStdout();
    run.output += testing::internal::GetCapturedStderr();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakBytes = runner::MemoryManager::GetPeakBytes() - before;
    return run;
}

uint32_t Word(const Bytes& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void SetWord(Bytes& b, size_t at, uint32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

// File offset of the data of the chunk with this tag.
size_t ChunkData(const Bytes& b, std::string_view tag)
{
    for (size_t at = 8; at + 8 <= b.size(); at += 8 + Word(b, at + 4))
    {
        if (std::memcmp(b.data() + at, tag.data(), 4) == 0)
        {
            return at + 8;
        }
    }
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}

using ChunkBody = std::function<void(wadgen::ChunkWriter&)>;

// The file: a game header, then the chunk `tag` whose table holds `entries` entries. Each entry
// names the one record that `body` writes as a chunk of its own (heads words before its count,
// then a table of one entry) behind the table; with entries 1 it is the honest file.
Bytes SharedTable(std::string_view tag, size_t heads, size_t entries, const ChunkBody& body)
{
    wadgen::DataFile f;
    wadgen::addGameHeader(f, wadgen::GameHeader{});
    const wadgen::Label inner = f.newLabel();
    const int64_t firstEntry = static_cast<int64_t>(4 * heads + 4);
    f.addChunk(tag, [&](wadgen::ChunkWriter& w) {
        w.zeros(4 * heads);
        w.u32(static_cast<uint32_t>(entries));
        for (size_t i = 0; i < entries; ++i)
        {
            w.recordRef(inner, firstEntry);
        }
        w.bind(inner);
        body(w);
    });
    const wadgen::Built built = f.build();
    EXPECT_TRUE(built.ok()) << built.error;
    Bytes bytes = built.bytes;
    const size_t data = ChunkData(bytes, tag);
    const size_t innerAt = Word(bytes, data + firstEntry) - firstEntry;
    for (size_t k = 0; k < heads; ++k)
    {
        SetWord(bytes, data + 4 * k, Word(bytes, innerAt + 4 * k));
    }
    for (size_t i = 0; i < entries; ++i)
    {
        const size_t at = data + firstEntry + 4 * i;
        SetWord(bytes, at, Word(bytes, Word(bytes, at)));
    }
    return bytes;
}

struct ChildRun
{
    int code = -1;
    std::string output;        // standard output and standard error
    int64_t peakResident = 0;  // bytes
    double seconds = 0;
};

// Resident memory of this process from /proc/self/status: the line `key` ("VmRSS", "VmHWM"), in
// bytes.
int64_t ResidentBytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.compare(0, key.size() + 1, key + ":") == 0)
        {
            return std::atoll(line.c_str() + key.size() + 1) * 1024;
        }
    }
    ADD_FAILURE() << "no " << key << " in the process status";
    return 0;
}

// What a run in a fresh copy of the test program wrote after its "fresh run: " mark: the code
// and the figure on the mark's line, and the text after it.
struct FreshRun
{
    int code = -1;
    int64_t figure = 0;
    std::string text;
};

// The copy's mark goes to its error output behind the run's own output.
void WriteFreshRun(int code, int64_t figure, const std::string& text)
{
    std::fprintf(stderr, "\nfresh run: %d %lld\n%s", code, static_cast<long long>(figure),
                 text.c_str());
}

FreshRun ReadFreshRun(const std::string& written)
{
    FreshRun run;
    const std::string mark = "\nfresh run: ";
    const size_t at = written.find(mark);
    std::istringstream in(at == std::string::npos ? std::string()
                                                  : written.substr(at + mark.size()));
    long long figure = 0;
    if (in >> run.code >> figure)
    {
        run.figure = figure;
        in.get();
        run.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    else
    {
        run.code = -1;
        run.text = "the fresh process wrote no outcome: " + written;
    }
    return run;
}

// Runs the game through the program entry in a fresh copy of the test program, so that its peak
// resident memory (the device's copies included) is its own, and no device or context of an
// earlier test is there. The peak is counted from the resident memory just before the run.
ChildRun RunGameInFreshProcess(spritegame::Game& game)
{
    std::string written;
    const auto start = std::chrono::steady_clock::now();
    RUN_IN_FRESH_PROCESS(written, {
        // The peak starts again at what is resident now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const int64_t before = ResidentBytes("VmRSS");
        std::string printed;
        testing::internal::CaptureStderr();
        const int code = spritegame::RunGame(game, &printed);
        printed += testing::internal::GetCapturedStderr();
        WriteFreshRun(code, ResidentBytes("VmHWM") - before, printed);
    });
    ChildRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const FreshRun fresh = ReadFreshRun(written);
    run.code = fresh.code;
    run.peakResident = fresh.figure;
    run.output = fresh.text;
    return run;
}

runner::NameIdSlot g_pageSlots[1] = {{"kfl_page_Step", 100000}};
bool g_pageMips = false;
int g_pageSteps = 0;

// One instance drawing a frame of the page in the first frame, with mip maps on when asked; the
// second Step ends the game.
spritegame::Game PageGame(wadgen::Bytes blob, bool mips)
{
    using namespace runner;
    g_pageMips = mips;
    g_pageSteps = 0;
    spritegame::Game game;
    game.pageBlob = std::move(blob);
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData sprite;
    sprite.name = "spr_page";
    sprite.width = sprite.height = 2;
    game.sprites = {sprite};
    game.frames = {{0}};
    game.rows = {{"kfl_page_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
                      std::string error;
                      if (g_pageMips)
                      {
                          runner::test::CallBuiltin("gpu_set_tex_mip_enable",
                                                    {runner::test::Real(1)}, &error);
                      }
                      if (++g_pageSteps == 2)
                      {
                          g_pendingRoom = -100;
                      }
                  }),
                  &g_pageSlots[0]}};
    wadgen::ObjectType painter;
    painter.name = "obj_painter";
    painter.sprite = 0;
    painter.events = {{kEventStep, 0, 0}};
    game.objects = {painter};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};
    return game;
}

// Shapes of one frame whose closing block claims `masks` masks of side x side pixels, each
// with the run bytes given.
wadgen::VectorShapesData MaskedShapes(size_t masks, int32_t side, const wadgen::Bytes& runs)
{
    wadgen::VectorShapesData d = wadgen::solidRectangleShapes(0xFF0000FF, 8, 8);
    d.maskWidth = d.maskHeight = side;
    d.maskRuns.assign(masks, runs);
    return d;
}

runner::NameIdSlot g_addSlots[1] = {{"kfl_add_Step", 100000}};
wadgen::Bytes g_savedShapes;
double g_added = -1;
int64_t g_addPeak = 0;

}  // namespace

TEST(CostlyFile, TablesWhoseEntriesNameOneRecordAreRefusedAtTheSecondEntry)
{
    struct Case
    {
        const char* name;
        const char* tag;
        size_t heads;
        size_t entries;
        ChunkBody body;
        const char* refusal;
    };
    const Bytes png = wadgen::makePngImage(2, 2, std::vector<uint8_t>(16, 0xFF));
    const std::vector<Case> cases = {
        {"20,000 sprites naming one of 20,000 frames", "SPRT", 0, 20000,
         [](wadgen::ChunkWriter& w) {
             wadgen::SpriteData sprite;
             sprite.name = "spr_many";
             sprite.frames.resize(20000);
             wadgen::writeSpriteChunk(w, {sprite}, true);
         },
         "SPRT: entry 1 names the record at offset"},
        {"200,000 rooms naming the first", "ROOM", 0, 200000,
         [](wadgen::ChunkWriter& w) {
             wadgen::Room room;
             room.instances.resize(4);
             wadgen::writeRoomChunk(w, {room}, 17);
         },
         "ROOM: room 1 names the record at offset"},
        {"200,000 sequences naming the first", "SEQN", 1, 200000,
         [](wadgen::ChunkWriter& w) {
             wadgen::SequenceData sequence;
             sequence.name = "seq";
             wadgen::writeSequenceChunk(w, {sequence});
         },
         "SEQN: sequence 1 names the record at offset"},
        {"200,000 texture pages naming the first", "TXTR", 0, 200000,
         [&](wadgen::ChunkWriter& w) {
             wadgen::writeTexturePageChunk(w, {wadgen::TexturePageData{1, 0, png}}, true);
         },
         "TXTR: page 1 names the record at offset"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Outcome honest = RunFile(SharedTable(c.tag, c.heads, 1, c.body));
        ASSERT_EQ(honest.code, 0) << honest.output;
        const Bytes file = SharedTable(c.tag, c.heads, c.entries, c.body);
        const Outcome damaged = RunFile(file);
        EXPECT_EQ(damaged.code, 1);
        EXPECT_NE(damaged.output.find(c.refusal), std::string::npos) << damaged.output;
        EXPECT_NE(damaged.output.find("(at offset "), std::string::npos) << damaged.output;
        // The honest file's figure, and a few bytes for each byte the damaged file holds.
        EXPECT_LE(damaged.peakBytes,
                  3 * honest.peakBytes + 8 * static_cast<int64_t>(file.size()) + (1 << 20));
        EXPECT_LT(damaged.seconds, 60.0);
    }
}

TEST(CostlyFile, ATexturePageCountTheEntriesDoNotBearOutIsRefusedAtTheFirstBadEntry)
{
    // A chunk of a million page offsets, all 0: the count fits the chunk, no entry is readable.
    constexpr uint32_t kCount = 1000000;
    auto file = [](uint32_t count) {
        wadgen::DataFile f;
        wadgen::addGameHeader(f, wadgen::GameHeader{});
        f.addChunk("TXTR", [count](wadgen::ChunkWriter& w) {
            w.u32(count);
            w.zeros(4 * size_t{count});
        });
        const wadgen::Built built = f.build();
        EXPECT_TRUE(built.ok()) << built.error;
        return built.bytes;
    };
    const Outcome honest = RunFile(file(0));
    ASSERT_EQ(honest.code, 0) << honest.output;
    const Bytes damaged = file(kCount);
    const Outcome run = RunFile(damaged);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("TXTR: page 0 record at offset 0 lies outside the file"),
              std::string::npos)
        << run.output;
    // The honest figure and the file itself, twice at most; nothing for the entries the count
    // claims.
    EXPECT_LE(run.peakBytes,
              honest.peakBytes + 2 * static_cast<int64_t>(damaged.size()) + (int64_t{1} << 20))
        << honest.peakBytes;
}

TEST(CostlyFile, ASequenceOfAHundredThousandKeysLoads)
{
    wadgen::SeqTrackData track;
    track.kind = "RealTrack";
    track.name = "x";
    for (int k = 0; k < 100000; ++k)
    {
        wadgen::SeqKeyframeData key;
        key.frame = static_cast<float>(k);
        key.channels = {{0,
                         {wadgen::SeqField::Float(static_cast<float>(k)), wadgen::SeqField::Int(0),
                          wadgen::SeqField::Int(-1)}}};
        track.keyframes.push_back(std::move(key));
    }
    wadgen::SequenceData sequence;
    sequence.name = "seq_long";
    sequence.length = 100000;
    sequence.tracks = {track};
    wadgen::DataFile f;
    wadgen::addGameHeader(f, wadgen::GameHeader{});
    wadgen::addSequenceChunk(f, {sequence});
    const wadgen::Built built = f.build();
    ASSERT_TRUE(built.ok()) << built.error;
    const Outcome run = RunFile(built.bytes);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_LT(run.seconds, 60.0);
}

TEST(CostlyFile, RecordsCopiedIntoTheirOwnersAreRefusedWhenNamedTwice)
{
    struct Case
    {
        const char* name;
        std::function<void(wadgen::DataFile&)> write;
        // Makes the second reference name the record of the first.
        std::function<void(Bytes&)> share;
        const char* refusal;
    };
    wadgen::GlyphData glyph;
    glyph.character = 'a';
    for (uint16_t k = 0; k < 64; ++k)
    {
        glyph.kerning.emplace_back(static_cast<uint16_t>('a' + k), 1);
    }
    const std::vector<Case> cases = {
        {"two layers of a room naming one tiles layer",
         [](wadgen::DataFile& f) {
             wadgen::Room room;
             wadgen::RoomLayer tiles;
             tiles.type = wadgen::kRoomLayerTiles;
             tiles.tilemap.tilesetIndex = 0;
             tiles.tilemap.width = 64;
             tiles.tilemap.height = 64;
             tiles.tilemap.cells.assign(64 * 64, 1);
             room.layers = {tiles, tiles};
             wadgen::addRoomChunk(f, {room}, 17);
         },
         [](Bytes& b) {
             const size_t entry = Word(b, ChunkData(b, "ROOM") + 4);
             const size_t layers = Word(b, entry + 0x58);
             SetWord(b, layers + 8, Word(b, layers + 4));
         },
         "ROOM: room 0: layer 1 names the record at offset"},
        {"two glyphs of a font naming one glyph with its kerning pairs",
         [&](wadgen::DataFile& f) {
             wadgen::FontData font;
             font.name = "fnt";
             font.typeface = "Sans";
             wadgen::GlyphData second = glyph;
             second.character = 'b';
             font.glyphs = {glyph, second};
             wadgen::addFontChunk(f, {font}, 17);
         },
         [](Bytes& b) {
             const size_t entry = Word(b, ChunkData(b, "FONT") + 4);
             SetWord(b, entry + 56, Word(b, entry + 52));
         },
         "FONT: entry 0: glyph 1 names the record at offset"},
        {"two texture groups naming one sprite list",
         [](wadgen::DataFile& f) {
             wadgen::TextureGroupData a;
             a.name = "a";
             a.sprites = {0, 1, 2};
             wadgen::TextureGroupData b = a;
             b.name = "b";
             wadgen::addTextureGroupChunk(f, {a, b}, 1);
         },
         [](Bytes& b) {
             const size_t data = ChunkData(b, "TGIN");
             SetWord(b, Word(b, data + 12) + 8, Word(b, Word(b, data + 8) + 8));
         },
         "TGIN: group 1 sprite list names the list at offset"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wadgen::DataFile f;
        wadgen::addGameHeader(f, wadgen::GameHeader{});
        c.write(f);
        const wadgen::Built built = f.build();
        ASSERT_TRUE(built.ok()) << built.error;
        Bytes bytes = built.bytes;
        const Outcome honest = RunFile(bytes);
        ASSERT_EQ(honest.code, 0) << honest.output;
        c.share(bytes);
        const Outcome damaged = RunFile(bytes);
        EXPECT_EQ(damaged.code, 1);
        EXPECT_NE(damaged.output.find(c.refusal), std::string::npos) << damaged.output;
        EXPECT_LE(damaged.peakBytes, 3 * honest.peakBytes + (int64_t{4} << 20));
    }
}

// A blank PNG of width x 1 pixels whose header says it has `rows` rows.
wadgen::Bytes PngStatingRows(int width, uint32_t rows)
{
    wadgen::Bytes png = wadgen::makeBlankPngImage(width, 1);
    for (int i = 0; i < 4; ++i)
    {
        png[20 + i] = std::byte(rows >> (24 - 8 * i));
    }
    const auto crc = ::crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    for (int i = 0; i < 4; ++i)
    {
        png[29 + i] = std::byte(crc >> (24 - 8 * i));
    }
    return png;
}

// A blank codec image of 16 x 16 pixels whose header says it has side x side.
wadgen::Bytes CodecStatingSide(uint16_t side)
{
    wadgen::Bytes codec = wadgen::makeBlankCodecImage(16, 16, false);
    for (size_t at : {size_t{4}, size_t{6}})
    {
        codec[at] = std::byte(side & 0xFF);
        codec[at + 1] = std::byte(side >> 8);
    }
    return codec;
}

TEST(CostlyFile, TexturePagesCostOneDecodedCopyBesideTheDevicesAndPagesTooLargeNothing)
{
    constexpr int kSide = 4096;
    constexpr double kDecoded = 4.0 * kSide * kSide;
    struct Case
    {
        const char* name;
        wadgen::Bytes blob;
        bool mips;
        // The peak beyond the honest game's, in decoded copies of the page.
        double copies;
        const char* message;
    };
    // With mip maps the device holds a third more, and the chain is built through buffers of a
    // quarter and a sixteenth of the page.
    const double withMips = 4.0 / 3 + 1 + 1.0 / 3;
    const std::vector<Case> cases = {
        {"a PNG page with mip maps", wadgen::makeBlankPngImage(kSide, kSide), true, withMips,
         nullptr},
        {"a packed codec page with mip maps", wadgen::makeBlankCodecImage(kSide, kSide, true), true,
         withMips, nullptr},
        {"a codec page", wadgen::makeBlankCodecImage(kSide, kSide, false), false, 2, nullptr},
        {"a packed codec page of 20000 x 20000", wadgen::makeBlankCodecImage(20000, 20000, true),
         true, 0,
         "Attempting to create a texture of size 20000 x 20000 in SetupD3DTexture, this is bigger "
         "than the maximum allowable dimension (16384)"},
        // What a page costs is bounded by what its data holds, not by what its header says: it
        // decodes to nothing, and no device copy of the header's size is made.
        {"a PNG page whose header says 16384 x 16384 over the data of one row",
         PngStatingRows(16384, 16384), false, 0, nullptr},
        {"a codec page whose header says 16384 x 16384 over the pixels of 16 x 16",
         CodecStatingSide(16384), false, 0, nullptr},
    };
    // Every run first, the checks after: the fresh copy of the program runs this test up to its
    // own run, and no check may stop it on the way with the runs before it not made there.
    spritegame::Game honestGame = PageGame(wadgen::makeBlankPngImage(4, 4), true);
    const ChildRun honest = RunGameInFreshProcess(honestGame);
    std::vector<ChildRun> runs;
    for (const Case& c : cases)
    {
        spritegame::Game game = PageGame(c.blob, c.mips);
        runs.push_back(RunGameInFreshProcess(game));
    }
    ASSERT_EQ(honest.code, 0) << honest.output;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        const ChildRun& run = runs[i];
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.blob.size(), size_t{1} << 16);
        EXPECT_EQ(run.code, 0) << run.output;
        if (c.message != nullptr)
        {
            EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        }
        EXPECT_LE(run.peakResident - honest.peakResident,
                  static_cast<int64_t>(c.copies * kDecoded) + (int64_t{32} << 20));
        EXPECT_LT(run.seconds, 120.0);
    }
}

TEST(CostlyFile, VectorMasksCostWhatTheirRunsHoldAndOnlyWhereTheyAreUsed)
{
    struct Case
    {
        const char* name;
        bool precise;
        size_t masks;
        wadgen::Bytes runs;
    };
    const std::vector<Case> cases = {
        {"360 masks of 8192 x 8192 without runs, not precise", false, 360, {}},
        {"360 masks of 8192 x 8192 without runs, precise", true, 360, {}},
        {"360 masks of 8192 x 8192 with one run each, precise", true, 360,
         wadgen::Bytes{std::byte{0xFF}}},
    };
    auto file = [](bool precise, const wadgen::VectorShapesData& shapes) {
        wadgen::DataFile f;
        wadgen::addGameHeader(f, wadgen::GameHeader{});
        wadgen::SpriteData v;
        v.name = "spr_vector";
        v.extendedVersion = 1;
        v.kind = 1;
        v.collisionKind = precise ? 1 : 0;
        v.vectorShapes = wadgen::vectorShapeWriter(shapes);
        wadgen::addSpriteChunk(f, {v}, true);
        const wadgen::Built built = f.build();
        EXPECT_TRUE(built.ok()) << built.error;
        return built.bytes;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Outcome honest = RunFile(file(c.precise, MaskedShapes(1, 8, {std::byte{0x3F}})));
        ASSERT_EQ(honest.code, 0) << honest.output;
        const Bytes damaged = file(c.precise, MaskedShapes(c.masks, 8192, c.runs));
        ASSERT_LT(damaged.size(), size_t{4096});
        const Outcome run = RunFile(damaged);
        EXPECT_EQ(run.code, 0) << run.output;
        // The honest file's figure and at most 128 pixels per byte of runs.
        EXPECT_LE(run.peakBytes, 3 * honest.peakBytes + 128 * static_cast<int64_t>(damaged.size()) +
                                     (int64_t{1} << 20));
        EXPECT_LT(run.seconds, 60.0);
    }

    // sprite_add of a ".vks" file the game wrote into its save area reads it the same way.
    entrytest::TempFolder home;
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string restore = savedXdg != nullptr ? savedXdg : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    g_savedShapes = wadgen::vectorShapeBytes(MaskedShapes(16, 8192, {}));
    g_added = -1;
    g_addPeak = 0;
    spritegame::Game game;
    game.rows = {
        {"kfl_add_Step", AsGameFunction(+[](runner::VKObjectBase* self, runner::VKObjectBase*) {
             using runner::test::Real;
             const std::string path = runner::SaveLocation_Resolve("masks.vks");
             std::filesystem::create_directories(std::filesystem::path(path).parent_path());
             std::ofstream out(path, std::ios::binary);
             out.write(reinterpret_cast<const char*>(g_savedShapes.data()),
                       static_cast<std::streamsize>(g_savedShapes.size()));
             out.close();
             const int64_t before = runner::MemoryManager::GetBytesInUse();
             runner::MemoryManager::ResetPeak();
             std::string error;
             runner::RValue added =
                 runner::test::CallBuiltin("sprite_add",
                                           {runner::test::StringValue("masks.vks"), Real(1),
                                            Real(0), Real(0), Real(0), Real(0)},
                                           &error, self);
             g_addPeak = runner::MemoryManager::GetPeakBytes() - before;
             g_added = added.real;
             runner::g_pendingRoom = -100;
         }),
         &g_addSlots[0]}};
    wadgen::ObjectType adder;
    adder.name = "obj_adder";
    adder.events = {{runner::kEventStep, 0, 0}};
    game.objects = {adder};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};
    runner::GetEntryGlobals().settings = runner::CommandLineSettings{};
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    if (restore.empty())
    {
        unsetenv("XDG_DATA_HOME");
    }
    else
    {
        setenv("XDG_DATA_HOME", restore.c_str(), 1);
    }
    EXPECT_GE(g_added, 0);
    EXPECT_LT(g_addPeak, int64_t{4} << 20);
}

namespace
{

runner::RValue g_sound{};
int g_soundSteps = 0;

struct SoundRun
{
    int code = -1;
    std::string log;
    int64_t peakBytes = 0;  // the memory manager's figure
};

// Runs a sound game in a fresh copy of the test program (no device or context of an earlier
// test is there): it plays sound 0 looping and ends at its 30th step.
SoundRun RunSoundGameInFreshProcess(const soundgame::Extras& extras)
{
    std::string written;
    RUN_IN_FRESH_PROCESS(written, {
        const int64_t before = runner::MemoryManager::GetBytesInUse();
        runner::MemoryManager::ResetPeak();
        const soundgame::Outcome outcome = soundgame::RunSoundGame(
            +[](runner::VKObjectBase*, runner::VKObjectBase*) {
                using runner::test::Real;
                std::string error;
                // Sound 0, looping.
                g_sound = runner::test::CallBuiltin("audio_play_sound", {Real(0), Real(0), Real(1)},
                                                    &error);
            },
            +[](runner::VKObjectBase*, runner::VKObjectBase*) {
                if (++g_soundSteps == 30)
                {
                    runner::g_pendingRoom = -100;
                }
            },
            {}, extras);
        const int64_t peak = runner::MemoryManager::GetPeakBytes() - before;
        WriteFreshRun(outcome.exitCode, peak, outcome.debugLog);
    });
    const FreshRun fresh = ReadFreshRun(written);
    SoundRun run;
    run.code = fresh.code;
    run.peakBytes = fresh.figure;
    run.log = fresh.text;
    return run;
}

}  // namespace

TEST(CostlyFile, OggSoundsHoldWhatDecodesAndLoopsOfNothingEnd)
{
    // Five seconds of tone on several pages.
    std::string error;
    const wadgen::Bytes tone =
        wadgen::EncodeOgg(wadgen::SineSamples(441.0, 0.25, 22050, 2, 5 * 22050), 22050, 2, &error);
    ASSERT_FALSE(tone.empty()) << error;
    struct Case
    {
        const char* name;
        uint32_t kind;
        wadgen::Bytes ogg;
        const char* logged;  // in the debug log, or nothing
    };
    const std::vector<Case> cases = {
        // Five hundred million stereo frames claimed: 2,000,000,000 bytes.
        {"a sound decoded when loaded whose last page claims 2 GB", wadgen::kSoundDecompressOnLoad,
         wadgen::OggWithLastGranule(tone, 500000000), "Ogg unexpected decompressed size: "},
        {"a looping sound decoded while playing that decodes to no samples",
         wadgen::kSoundCompressed, wadgen::OggWithoutSamples(tone, 5000), nullptr},
        {"a looping sound decoded when loaded that decodes to no samples",
         wadgen::kSoundDecompressOnLoad, wadgen::OggWithoutSamples(tone, 5000), nullptr},
    };
    auto extrasOf = [](uint32_t kind, const wadgen::Bytes& ogg) {
        soundgame::Extras extras;
        extras.chunks = [kind, ogg](wadgen::DataFile& f) {
            wadgen::SoundEntry entry;
            entry.name = "snd";
            entry.kind = kind;
            wadgen::addSoundChunk(f, {entry});
            wadgen::addAudioDataChunk(f, {ogg});
        };
        return extras;
    };
    // Every run first, the checks after (see the texture pages' test).
    std::vector<std::pair<SoundRun, SoundRun>> runs;
    for (const Case& c : cases)
    {
        const SoundRun honest = RunSoundGameInFreshProcess(extrasOf(c.kind, tone));
        runs.emplace_back(honest, RunSoundGameInFreshProcess(extrasOf(c.kind, c.ogg)));
    }
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        const auto& [honest, run] = runs[i];
        SCOPED_TRACE(c.name);
        ASSERT_EQ(honest.code, 0) << honest.log;
        EXPECT_EQ(run.code, 0) << run.log;
        if (c.logged != nullptr)
        {
            EXPECT_NE(run.log.find(c.logged), std::string::npos) << run.log;
        }
        EXPECT_LE(run.peakBytes, 3 * honest.peakBytes + (int64_t{4} << 20));
    }
}

}  // namespace costly_file_test
