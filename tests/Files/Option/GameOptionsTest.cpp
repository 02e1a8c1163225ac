/*
 * Builds option chunks in memory, lets Option_Load read them into a GameOptions, and compares the
 * fields with what was written. A load has three outcomes: ok holding true (options filled), ok
 * holding false (a layout version it does not take), and an error (damaged data); the last two
 * must leave the options as they were. Tests that need a damaged chunk build a good one first and
 * then patch its bytes or its length. The end of the file checks the reset to defaults and the two
 * number parsers that work on text such as constant values.
 */
#include "Files/Option/GameOptions.h"

#include "Support/BuiltChunk.h"
#include "wadgen/ChunkOptn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace game_options_test
{

using runner::GameOptions;
using runner::Option_Load;
using runner::OptionSwitches;
using wadgen::OptionsChunk;
using wadgen::OptionsLayout;

namespace
{

// The format version used unless a test passes its own. It lies above 5, where bit 23 starts to be
// read, so the table tests can expect that bit to arrive.
constexpr unsigned kFormat = 17;

// Writes the chunk into a data file, builds the file and finds the chunk in it again. The result
// carries the whole file with the chunk's offset and length, so a test can change single words or
// the length before it loads.
test::BuiltChunk BuildOptions(const OptionsChunk& chunk)
{
    wadgen::DataFile file;
    wadgen::addOptionsChunk(file, chunk);
    return test::BuildAndFind(file, "OPTN");
}

// Loads a chunk into fresh defaults; the test fails when the load is not a plain success.
GameOptions LoadOptions(const OptionsChunk& chunk, unsigned formatVersion = kFormat,
                        const OptionSwitches& switches = {})
{
    // The built file must stay alive through the load, because built.bytes() is read from it.
    const auto built = BuildOptions(chunk);
    GameOptions options;
    const auto loaded = Option_Load(options, built.bytes(), built.dataOffset, built.length,
                                    formatVersion, switches);
    // The message asks for error() only when the load failed, and the next check tests ok() before
    // it dereferences. A load that is ok but holds false, a refused layout version, fails at that
    // second check.
    EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().describe());
    EXPECT_TRUE(loaded.ok() && *loaded);
    return options;
}

// The on/off options with the bit that stores them.
struct BitRow
{
    // Position counted from the lowest bit, so a row's mask is 1 << bit: row 4 tests 0x10.
    int bit;
    // A pointer to member, so one loop can read any of the options as options.*row.field.
    bool GameOptions::*field;
    const char* name;
};
// Bits 7, 19 and 26 have no row because no option is stored there; the test of unused bits sets
// them on purpose. A new on/off option needs a row here, or neither loop over the table will check
// it.
const BitRow kBitRows[] = {
    {0, &GameOptions::fullScreen, "fullScreen"},
    {1, &GameOptions::optionBit1, "optionBit1"},
    {2, &GameOptions::audioEngine, "audioEngine"},
    {3, &GameOptions::optionBit3, "optionBit3"},
    {4, &GameOptions::cursorShown, "cursorShown"},
    {5, &GameOptions::optionBit5, "optionBit5"},
    {6, &GameOptions::optionBit6, "optionBit6"},
    {8, &GameOptions::optionBit8, "optionBit8"},
    {9, &GameOptions::fullScreenSwitchKey, "fullScreenSwitchKey"},
    {10, &GameOptions::optionBit10, "optionBit10"},
    {11, &GameOptions::optionBit11, "optionBit11"},
    {12, &GameOptions::optionBit12, "optionBit12"},
    {13, &GameOptions::optionBit13, "optionBit13"},
    {14, &GameOptions::optionBit14, "optionBit14"},
    {15, &GameOptions::freezeWhileInactive, "freezeWhileInactive"},
    {16, &GameOptions::optionBit16, "optionBit16"},
    {17, &GameOptions::optionBit17, "optionBit17"},
    {18, &GameOptions::optionBit18, "optionBit18"},
    {20, &GameOptions::optionBit20, "optionBit20"},
    {21, &GameOptions::alwaysAbortOnErrors, "alwaysAbortOnErrors"},
    {22, &GameOptions::optionBit22, "optionBit22"},
    {23, &GameOptions::optionBit23, "optionBit23"},
    {24, &GameOptions::optionBit24, "optionBit24"},
    {25, &GameOptions::optionBit25, "optionBit25"},
    {27, &GameOptions::collisionOption, "collisionOption"},
    {28, &GameOptions::sandboxOff, "sandboxOff"},
    {29, &GameOptions::copyOnWriteArrays, "copyOnWriteArrays"},
};

}  // namespace

TEST(OptionsChunk, EachOptionComesFromItsOwnBitInBothLayouts)
{
    for (const OptionsLayout layout : {OptionsLayout::Newer, OptionsLayout::Older})
    {
        for (const BitRow& row : kBitRows)
        {
            // The older layout has no bits 24 to 29.
            if (layout == OptionsLayout::Older && row.bit >= 24)
            {
                continue;
            }
            SCOPED_TRACE(testing::Message()
                         << (layout == OptionsLayout::Newer ? "newer " : "older ") << row.name);
            OptionsChunk chunk;
            chunk.layout = layout;
            // Exactly one bit is set per load. With row 9, chunk.bits is 0x200 and
            // fullScreenSwitchKey alone may come out true.
            chunk.bits = 1ull << row.bit;
            const GameOptions options = LoadOptions(chunk);
            // Checking every field, not just the row's own, catches two options that read the same
            // bit or have swapped bits. It also proves that clear bits are written: cursorShown is
            // true by default, so it must be turned off by the load in each pass except its own.
            for (const BitRow& other : kBitRows)
            {
                // For the older layout these fields say nothing about the chunk: a load turns bits
                // 24 and 25 off and leaves the options of bits 27 to 29 as it found them.
                if (layout == OptionsLayout::Older && other.bit >= 24)
                {
                    continue;
                }
                EXPECT_EQ(options.*other.field, other.bit == row.bit) << other.name;
            }
        }
    }
}

TEST(OptionsChunk, UnusedBitsAndWordsAreNotRead)
{
    // Each case fills places that no option uses and then expects the same result as from an
    // untouched chunk. A wrong offset or mask in the load would show up as a true flag or a
    // changed value.
    const struct
    {
        const char* what;
        OptionsLayout layout;
        std::vector<size_t> words;  // chunk offsets of unused words, set to all ones
        uint64_t bits;
    } cases[] = {
        {"newer: bits 7, 19, 26 and 30 to 63",
         OptionsLayout::Newer,
         {},
         (1ull << 7) | (1ull << 19) | (1ull << 26) | (~uint64_t{0} << 30)},
        {"newer: unused words", OptionsLayout::Newer, {24, 28, 32, 44, 48}, 0},
        {"older: unused words", OptionsLayout::Older, {36, 40, 44, 48, 96, 100, 120}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OptionsChunk chunk;
        chunk.layout = c.layout;
        chunk.bits = c.bits;
        auto built = BuildOptions(chunk);
        for (const size_t word : c.words)
        {
            // The listed offsets count from the start of the chunk's data, while putU32 wants a
            // position in the whole file, hence the added dataOffset.
            built.putU32(built.dataOffset + word, 0xFFFFFFFF);
        }
        GameOptions options;
        const auto loaded =
            Option_Load(options, built.bytes(), built.dataOffset, built.length, kFormat, {});
        ASSERT_TRUE(loaded.ok()) << loaded.error().describe();
        for (const BitRow& row : kBitRows)
        {
            // All fields must be false in the newer layout. In the older one only bits below 24
            // can be judged, since some of the later options keep whatever value they had.
            if (c.layout == OptionsLayout::Newer || row.bit < 24)
            {
                EXPECT_FALSE(options.*row.field) << row.name;
            }
        }
        EXPECT_EQ(options.optionValueA, 100);
        EXPECT_EQ(options.optionValueB, 0);
        EXPECT_EQ(options.optionValueC, 0);
        EXPECT_EQ(options.windowColour, 0xFFFFFFu);
        EXPECT_EQ(options.optionImage, 0u);
        EXPECT_EQ(options.optionFlagD, 0);
    }
}

TEST(OptionsChunk, ValueFieldsAndConstantsReadBackInBothLayouts)
{
    for (const OptionsLayout layout : {OptionsLayout::Newer, OptionsLayout::Older})
    {
        SCOPED_TRACE(layout == OptionsLayout::Newer ? "newer" : "older");
        wadgen::DataFile file;
        // The label is made before the option chunk so the chunk can refer to it, and gets its
        // place only when the later chunk binds it. The builder then has to fill in the final file
        // offset.
        const wadgen::Label item = file.newLabel();
        OptionsChunk chunk;
        chunk.layout = layout;
        // A negative number, an ordinary one and the largest signed 32-bit number, so a lost sign
        // or a cut-off high byte would be noticed.
        chunk.valueA = -7;
        chunk.valueB = 123456;
        chunk.valueC = 0x7FFFFFFF;
        chunk.windowColour = 0x00FF8040;
        chunk.image = item;
        chunk.flagD = 5;
        // The two "@@" constants stand between ordinary ones, so taking them out has to close the
        // gaps: VersionMajor moves from index 2 to 1, VersionMinor from 4 to 2 and Empty from 5 to
        // 3.
        chunk.constants = {{"Speed", "3.5"},       {"@@SleepMargin", "3"},
                           {"VersionMajor", "2"},  {"@@DrawColour", "0xFF8000"},
                           {"VersionMinor", "14"}, {"Empty", ""}};
        wadgen::addOptionsChunk(file, chunk);
        file.addChunk("TPAG", [&](wadgen::ChunkWriter& w) {
            w.bind(item);
            // Gives the image entry room inside the file. A load fails when the image offset lies
            // too close to the end, as the damaged-chunk test shows with only 4 bytes left.
            w.zeros(22);
        });
        const auto built = test::BuildAndFind(file, "OPTN");
        // The next chunk starts right behind this one, and its data follows an 8-byte header of
        // tag and length. With data at 16 and a length of 100, the label would be at 124.
        const auto itemOffset = static_cast<uint32_t>(built.dataOffset + built.length + 8);

        GameOptions options;
        const auto loaded =
            Option_Load(options, built.bytes(), built.dataOffset, built.length, kFormat, {});
        ASSERT_TRUE(loaded.ok()) << loaded.error().describe();
        EXPECT_TRUE(*loaded);
        EXPECT_EQ(options.optionValueA, -7);
        EXPECT_EQ(options.optionValueB, 123456);
        EXPECT_EQ(options.optionValueC, 0x7FFFFFFF);
        EXPECT_EQ(options.windowColour, 0x00FF8040u);
        EXPECT_EQ(options.optionImage, itemOffset);
        EXPECT_EQ(options.optionFlagD, 1);  // any non-zero value is kept as 1
        // Only a load of the newer layout switches this on, although the colour itself is read
        // from both layouts.
        EXPECT_EQ(options.applyWindowColour, layout == OptionsLayout::Newer);

        // The two special constants are acted on and counted out; the rest keep their order.
        ASSERT_EQ(options.constants.size(), 4u);
        EXPECT_EQ(options.constants[0].name, "Speed");
        EXPECT_EQ(options.constants[0].value, "3.5");
        EXPECT_EQ(options.constants[1].name, "VersionMajor");
        EXPECT_EQ(options.constants[2].name, "VersionMinor");
        EXPECT_EQ(options.constants[3].name, "Empty");
        EXPECT_EQ(options.constants[3].value, "");
        EXPECT_EQ(options.sleepMargin, 3);
        EXPECT_EQ(options.drawColour, 0xFF8000u);
        // The version constants are both kept in the list and parsed into numbers, unlike the "@@"
        // ones, which leave the list.
        EXPECT_EQ(options.versionMajor, 2);
        EXPECT_EQ(options.versionMinor, 14);
    }
}

TEST(OptionsChunk, NewerLayoutVersionOtherThanTwoIsRefusedAndChangesNothing)
{
    // Values on both sides of 2, with zero and a negative number, show that the load tests for
    // equality and not for a minimum.
    for (const int32_t version : {1, 3, 0, -2})
    {
        SCOPED_TRACE(version);
        OptionsChunk chunk;
        chunk.layoutVersion = version;
        // Bits, value and constants all differ from the defaults, so a load that wrote anything
        // before it looked at the version would be caught below.
        chunk.bits = ~uint64_t{0};
        chunk.valueA = 1;
        chunk.constants = {{"@@SleepMargin", "9"}, {"Kept", "x"}};
        const auto built = BuildOptions(chunk);
        GameOptions options;
        const auto loaded =
            Option_Load(options, built.bytes(), built.dataOffset, built.length, kFormat, {});
        // A refusal is not an error: the result is ok and the false inside it tells the caller
        // that nothing was taken.
        ASSERT_TRUE(loaded.ok());
        EXPECT_FALSE(*loaded);
        // 100 is the default; the chunk holds 1.
        EXPECT_EQ(options.optionValueA, 100);
        EXPECT_FALSE(options.fullScreen);
        EXPECT_TRUE(options.cursorShown);
        EXPECT_TRUE(options.constants.empty());
        EXPECT_FALSE(options.sleepMargin.has_value());
    }
}

TEST(OptionsChunk, SwitchesAndFormatVersionGateTheirOptions)
{
    for (const OptionsLayout layout : {OptionsLayout::Newer, OptionsLayout::Older})
    {
        SCOPED_TRACE(layout == OptionsLayout::Newer ? "newer" : "older");
        OptionsChunk chunk;
        chunk.layout = layout;
        // Both gated bits are set in the chunk, so a false result below can only come from the
        // switch or the format version.
        chunk.bits = wadgen::kOptnFullScreen | (1ull << 23);

        // "-inawindow" keeps full screen off.
        EXPECT_FALSE(LoadOptions(chunk, kFormat, {.inAWindow = true}).fullScreen);
        // The same chunk without the switch gives full screen, which proves that the switch made
        // the difference above.
        EXPECT_TRUE(LoadOptions(chunk, kFormat, {}).fullScreen);

        // Bit 23 is read from format version 5 on.
        EXPECT_FALSE(LoadOptions(chunk, 4).optionBit23);
        // Versions 4 and 5 are the two sides of the limit; testing only far-off versions would
        // miss a limit that is one too high or low.
        EXPECT_TRUE(LoadOptions(chunk, 5).optionBit23);
    }
}

TEST(OptionsChunk, OlderLayoutTurnsBits24And25OffAndKeepsTheNewerOnlyOptions)
{
    OptionsChunk chunk;
    chunk.layout = OptionsLayout::Older;
    chunk.bits = 0;
    const auto built = BuildOptions(chunk);
    GameOptions options;
    // Bits 24 and 25 start as true, so false afterwards must come from the load. The other three
    // start with chosen values that must survive it, because this layout stores nothing for them.
    options.optionBit24 = true;
    options.optionBit25 = true;
    options.collisionOption = true;
    options.sandboxOff = true;
    options.copyOnWriteArrays = false;
    ASSERT_TRUE(Option_Load(options, built.bytes(), built.dataOffset, built.length, kFormat, {}));
    EXPECT_FALSE(options.optionBit24);
    EXPECT_FALSE(options.optionBit25);
    EXPECT_TRUE(options.collisionOption);
    EXPECT_TRUE(options.sandboxOff);
    EXPECT_FALSE(options.copyOnWriteArrays);
}

TEST(OptionsChunk, DamagedChunksAreErrorsThatChangeNothing)
{
    struct Case
    {
        const char* what;
        OptionsLayout layout;
        // A plain function pointer is enough because the lambdas below capture nothing. The damage
        // may change the bytes, the length or both.
        void (*damage)(test::BuiltChunk&);
    };
    // In the newer layout the constant count is at offset 60 and the name/value pairs start at 64;
    // in the older one they are at 140 and 144. A length of 60 or 140 therefore ends just before
    // the count. A length equal to the file size overruns the end, as the data does not start at
    // byte 0. A count of 0x10000000 pairs of 8 bytes would need 0x80000000 bytes, and 0xFFFFFFFF
    // is -1 when read as signed.
    const Case cases[] = {
        {"newer, cut before the constant count", OptionsLayout::Newer,
         [](test::BuiltChunk& b) { b.length = 60; }},
        {"older, cut before the constant count", OptionsLayout::Older,
         [](test::BuiltChunk& b) { b.length = 140; }},
        {"empty chunk", OptionsLayout::Newer, [](test::BuiltChunk& b) { b.length = 0; }},
        {"chunk past the end of the file", OptionsLayout::Newer,
         [](test::BuiltChunk& b) { b.length = static_cast<uint32_t>(b.file.size()); }},
        {"huge constant count", OptionsLayout::Newer,
         [](test::BuiltChunk& b) { b.putU32(b.dataOffset + 60, 0x10000000); }},
        {"negative constant count", OptionsLayout::Older,
         [](test::BuiltChunk& b) { b.putU32(b.dataOffset + 140, 0xFFFFFFFF); }},
        {"constant name outside the file", OptionsLayout::Newer,
         [](test::BuiltChunk& b) { b.putU32(b.dataOffset + 64, 0xFFFFFF00); }},
        {"constant value outside the file", OptionsLayout::Older,
         [](test::BuiltChunk& b) {
             // Offset 148 is the value of the first pair, whose name is at 144. The file size as
             // an offset is the first position past the last byte.
             b.putU32(b.dataOffset + 148, static_cast<uint32_t>(b.file.size()));
         }},
        {"option image outside the file", OptionsLayout::Newer,
         [](test::BuiltChunk& b) {
             // This offset is still inside the file, but only 4 bytes follow it, too few for an
             // image entry. Checking just the start of the entry would let it through.
             b.putU32(b.dataOffset + 52, static_cast<uint32_t>(b.file.size() - 4));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OptionsChunk chunk;
        chunk.layout = c.layout;
        // Everything stored differs from the defaults. The load must therefore finish all its
        // checks, down to the last constant and the image, before it writes the first option.
        chunk.bits = ~uint64_t{0};
        chunk.valueA = 1;
        chunk.constants = {{"@@DrawColour", "0x10"}};
        auto built = BuildOptions(chunk);
        c.damage(built);
        GameOptions options;
        const auto loaded =
            Option_Load(options, built.bytes(), built.dataOffset, built.length, kFormat, {});
        EXPECT_FALSE(loaded.ok());
        EXPECT_EQ(options.optionValueA, 100);
        EXPECT_FALSE(options.fullScreen);
        // The "@@DrawColour" constant must not take effect either, even in the cases where its own
        // text is intact.
        EXPECT_FALSE(options.drawColour.has_value());
    }
}

TEST(OptionsDefaults, ResetKeepsTheFourLongLivedOptionsAndHonoursNoErrors)
{
    GameOptions options;
    // These four options outlive a reset. Each is given a value here that must still be there
    // afterwards, while all the fields set below them must fall back.
    options.audioEngine = true;
    options.collisionOption = true;
    options.sandboxOff = true;
    options.copyOnWriteArrays = false;
    options.fullScreen = true;
    options.optionValueA = 5;
    options.windowColour = 0;
    options.constants = {{"a", "b"}};
    options.drawColour = 3;

    runner::Option_SetDefaults(options, {.noErrors = true});
    EXPECT_TRUE(options.audioEngine);
    EXPECT_TRUE(options.collisionOption);
    EXPECT_TRUE(options.sandboxOff);
    EXPECT_FALSE(options.copyOnWriteArrays);
    EXPECT_FALSE(options.errorDialogs);
    EXPECT_FALSE(options.fullScreen);
    EXPECT_EQ(options.optionValueA, 100);
    EXPECT_EQ(options.windowColour, 0xFFFFFFu);
    // A reset gives 255, which a loaded chunk cannot give, since a load stores any non-zero flag
    // as 1.
    EXPECT_EQ(options.optionFlagD, 255);
    EXPECT_TRUE(options.constants.empty());
    EXPECT_FALSE(options.drawColour.has_value());

    // The error dialogs are worked out from the switches at every reset, so a second reset without
    // noErrors brings them back.
    runner::Option_SetDefaults(options, {});
    EXPECT_TRUE(options.errorDialogs);
}

TEST(OptionsConstants, DrawColourIsReadInCNotation)
{
    // The prefix picks the base: "0x" is hexadecimal, a leading "0" octal, anything else decimal.
    // Reading stops at the first character that does not fit, so "089" gives 0 because 8 is no
    // octal digit. Text without digits gives 0, "-1" wraps to 0xFFFFFFFF, and numbers too large
    // for 32 bits stop at 0xFFFFFFFF.
    const struct
    {
        const char* text;
        uint32_t value;
    } cases[] = {
        {"0xFF8000", 0xFF8000},
        {"0X1a", 0x1A},
        {"255", 255},
        {"010", 8},
        {"0", 0},
        {"  12abc", 12},
        {"0x", 0},
        {"089", 0},
        {"", 0},
        {"red", 0},
        {"+7", 7},
        {"-1", 0xFFFFFFFF},
        {"0xFFFFFFFF", 0xFFFFFFFF},
        {"0x100000000", 0xFFFFFFFF},
        {"99999999999", 0xFFFFFFFF},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runner::ParseUnsignedCNotation(c.text), c.value);
    }
}

TEST(OptionsConstants, DecimalIntegersSkipBlanksAndIgnoreTrailingText)
{
    // Only base 10 is read here: "0x10" stops at the x and gives 0. A sign must touch its digits,
    // so "- 1" is 0 as well. Values out of range stop at the nearest limit instead of wrapping, as
    // 2147483648 becoming 2147483647 shows.
    const struct
    {
        const char* text;
        int32_t value;
    } cases[] = {
        {"3", 3},
        {"  42", 42},
        {"\t-5", -5},
        {"7ms", 7},
        {"", 0},
        {"abc", 0},
        {"+9", 9},
        {"- 1", 0},
        {"0x10", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runner::ParseLeadingInt(c.text), c.value);
    }
}

}  // namespace game_options_test
