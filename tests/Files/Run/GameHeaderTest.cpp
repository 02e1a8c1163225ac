/*
 * Runs headers written by wadgen through the header pass and compares what the loader stores. The
 * header layout grows with the format version, so one set of distinct values is written in many
 * versions, and fields a version lacks must come back absent or with a default. Damaged headers
 * must fail with a message that names the chunk. The last test clears the stored header and runs
 * the chunk pass, which has to fill it again from the loader state alone.
 */
#include "Files/Run/GameHeader.h"

#include "LoaderTestSupport.h"

#include <gtest/gtest.h>

namespace game_header_test
{

using namespace loadertest;

namespace
{

// Values differ from field to field, so a field read from a neighbour's offset shows up as a wrong
// value. The mask has bits in both halves of its 64 bits, which exposes a read of one half only.
wadgen::GameHeader DistinctHeader(uint8_t formatVersion, uint32_t majorVersion)
{
    wadgen::GameHeader h;
    h.debuggerOff = 0;
    h.formatVersion = formatVersion;
    h.fileName = "game.yyp";
    h.configName = "Release";
    h.lastInstanceId = 100123;
    h.lastTileId = 10000456;
    h.gameId = 0xC0FFEE;
    for (size_t i = 0; i < h.guid.size(); ++i)
    {
        h.guid[i] = static_cast<uint8_t>(0xA0 + i);
    }
    h.gameName = "Sample";
    h.majorVersion = majorVersion;
    h.windowWidth = 1280;
    h.windowHeight = 720;
    h.infoFlags = wadgen::kInfoFullScreen | wadgen::kInfoSizeable;
    h.displayName = "Sample Game";
    h.functionClassMask = 0x0200000000000001ull;
    h.roomOrder = {4, 0, 2};
    h.gameSpeed = 30.0f;
    return h;
}

// The loader state lives only for this call, so the header is handed back in the result. The flag
// is checked with EXPECT because gtest's fatal ASSERT macros work only in functions returning
// void.
runner::Result<runner::GameHeaderValues> LoadHeader(wadgen::Bytes file,
                                                    runner::HeaderOptions options = {})
{
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = runner::Code_Load(state, std::move(file), binder, log, options);
    if (!loaded)
    {
        return loaded.error();
    }
    EXPECT_TRUE(state.hasHeader);
    return state.header;
}

}  // namespace

TEST(GameHeaderPass, FieldsFollowTheFormatVersion)
{
    struct Case
    {
        uint8_t version;
        uint32_t major;
        bool version2;
        bool display;
        bool mask;
        bool speed;
    };
    // The flag columns encode these rules: version2 needs format 8 and major 2, the display name
    // format 10, the mask format 12, and the speed format 14 together with major 2. The two rows
    // for format 14 differ only in the major version, and so in version2 and speed.
    const Case cases[] = {
        {7, 2, false, false, false, false}, {8, 2, true, false, false, false},
        {9, 1, false, false, false, false}, {10, 2, true, true, false, false},
        {11, 2, true, true, false, false},  {12, 2, true, true, true, false},
        {13, 2, true, true, true, false},   {14, 1, false, true, true, false},
        {14, 2, true, true, true, true},    {15, 2, true, true, true, true},
        {17, 3, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        // A uint8_t would be streamed as a character, hence the conversion to int.
        SCOPED_TRACE(testing::Message() << "format " << int{c.version} << " major " << c.major);
        const wadgen::Bytes file = Build([&](wadgen::DataFile& f) {
            wadgen::addGameHeader(f, DistinctHeader(c.version, c.major));
        });
        auto h = LoadHeader(file);
        ASSERT_TRUE(h) << h.error().describe();
        EXPECT_EQ(h->formatVersion, c.version);
        EXPECT_EQ(h->newFormat, c.version >= 15);
        EXPECT_EQ(h->version2, c.version2);
        EXPECT_EQ(h->debuggerOff, 0);
        EXPECT_EQ(h->configName, "Release");
        EXPECT_EQ(h->lastInstanceId, 100123u);
        EXPECT_EQ(h->lastTileId, 10000456u);
        EXPECT_EQ(h->gameId, 0xC0FFEEu);
        EXPECT_EQ(h->guid[0], 0xA0);
        EXPECT_EQ(h->guid[15], 0xAF);
        EXPECT_EQ(h->gameName, "Sample");
        EXPECT_EQ(h->roomOrder, (std::vector<uint32_t>{4, 0, 2}));
        EXPECT_EQ(h->hasWindowSettings, c.version >= 8);
        if (c.version >= 8)
        {
            EXPECT_EQ(h->majorVersion, c.major);
            EXPECT_EQ(h->windowWidth, 1280u);
            EXPECT_EQ(h->windowHeight, 720u);
            EXPECT_EQ(h->infoFlags, runner::kInfoFullScreen | runner::kInfoSizeable);
        }
        EXPECT_EQ(h->displayName.has_value(), c.display);
        if (c.display)
        {
            EXPECT_EQ(*h->displayName, "Sample Game");
        }
        // Without a mask in the file all 64 bits read as set.
        EXPECT_EQ(h->functionClassMask, c.mask ? 0x0200000000000001ull : ~uint64_t{0});
        EXPECT_EQ(h->gameSpeed.has_value(), c.speed);
        if (c.speed)
        {
            EXPECT_EQ(*h->gameSpeed, 30.0);
        }
    }
}

TEST(GameHeaderPass, OldestFormatHasNoMajorVersionField)
{
    // Below format 8 the word at 0x2C is the room count: three rooms must not read as major
    // version 3 and set the version-2 flag.
    const wadgen::Bytes file =
        Build([](wadgen::DataFile& f) { wadgen::addGameHeader(f, DistinctHeader(7, 2)); });
    auto h = LoadHeader(file);
    ASSERT_TRUE(h) << h.error().describe();
    EXPECT_EQ(h->majorVersion, 0u);
    EXPECT_FALSE(h->version2);
    EXPECT_EQ(h->roomOrder.size(), 3u);
}

TEST(GameHeaderPass, MissingConfigurationNameReadsDefaultAndInAWindowClearsFullScreen)
{
    // Format 17 has a place for both names; resetting them leaves the references empty, which
    // differs from a format too old to hold them. The header is also stored under the tag GENL
    // here, and the pass must accept it like GEN8.
    wadgen::GameHeader header = DistinctHeader(17, 2);
    header.configName.reset();
    header.displayName.reset();
    const wadgen::Bytes file =
        Build([&](wadgen::DataFile& f) { wadgen::addGameHeader(f, header, "GENL"); });
    // The option drops just the full-screen bit: the file holds full screen and sizeable, and
    // sizeable stays.
    auto h = LoadHeader(file, runner::HeaderOptions{true});
    ASSERT_TRUE(h) << h.error().describe();
    EXPECT_EQ(h->configName, "Default");
    EXPECT_FALSE(h->displayName);
    EXPECT_EQ(h->infoFlags, runner::kInfoSizeable);
}

TEST(GameHeaderPass, DamagedHeadersFailNamingTheChunk)
{
    struct Case
    {
        const char* name;
        uint8_t version;
        std::function<void(wadgen::Bytes&, size_t)> damage;  // given the chunk data offset
    };
    const Case cases[] = {
        {"cut before the room order", 17,
         [](wadgen::Bytes& b, size_t at) {
             // The word at data offset - 4 is the chunk's length and the word at 4 the
             // container's. Both are rewritten to match the cut, so the container walk succeeds
             // and the failure comes from the header reader.
             b.resize(at + 0x70);
             PutWord(b, at - 4, 0x70);
             PutWord(b, 4, static_cast<uint32_t>(b.size() - 8));
         }},
        {"oldest header too short", 7,
         [](wadgen::Bytes& b, size_t at) {
             // In format 7 the room count lies at 0x2C, beyond the 0x20 bytes kept.
             b.resize(at + 0x20);
             PutWord(b, at - 4, 0x20);
             PutWord(b, 4, static_cast<uint32_t>(b.size() - 8));
         }},
        {"room count overflows", 17,
         [](wadgen::Bytes& b, size_t at) { PutWord(b, at + 0x80, 0x40000000); }},
        {"game name past the end", 17,
         [](wadgen::Bytes& b, size_t at) {
             PutWord(b, at + 0x28, static_cast<uint32_t>(b.size()));
         }},
        {"display name unterminated", 17,
         [](wadgen::Bytes& b, size_t at) {
             // The name starts at the file's last byte, which is then made non-zero, so no
             // terminator can be found.
             PutWord(b, at + 0x64, static_cast<uint32_t>(b.size() - 1));
             b.back() = std::byte{'x'};
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wadgen::Bytes file = Build([&](wadgen::DataFile& f) {
            wadgen::addGameHeader(f, DistinctHeader(c.version, 2));
            f.addStringChunk();
        });
        c.damage(file, DataOffsetOf(file, "GEN8"));
        auto h = LoadHeader(file);
        ASSERT_FALSE(h);
        EXPECT_EQ(h.error().message.rfind("GEN8", 0), 0u) << h.error().message;
    }
}

TEST(GameHeaderPass, ChunkPassReadsTheHeaderAgain)
{
    const wadgen::Bytes file =
        Build([](wadgen::DataFile& f) { wadgen::addGameHeader(f, DistinctHeader(16, 2)); });
    runner::LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    ASSERT_TRUE(runner::Code_Load(state, file, binder, log));
    // Clearing the header proves that the values compared below come from ProcessChunks, which is
    // given no file and works from what the state kept.
    state.header = {};
    ASSERT_TRUE(runner::ProcessChunks(state, binder, log));
    EXPECT_EQ(state.header.gameId, 0xC0FFEEu);
    EXPECT_EQ(state.header.roomOrder, (std::vector<uint32_t>{4, 0, 2}));
    EXPECT_EQ(state.header.gameSpeed, 30.0);
}

}  // namespace game_header_test
