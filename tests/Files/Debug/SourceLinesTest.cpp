// Source lines and the bytecode listing: line tables, line maps with "#line" directives, the
// source-line text of error reports, and the listing's exact lines.
#include "Files/Code/VM/BytecodeListing.h"
#include "Files/Debug/DebugSymbols.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace source_lines_test
{

using namespace runner;

namespace
{

// Lays each word out as four bytes, low byte first, so 24 becomes 18 00 00 00, the form in which
// Debug_ParseLineTable reads its record.
std::vector<std::byte> Record(std::initializer_list<int32_t> words)
{
    std::vector<std::byte> out;
    for (const int32_t w : words)
    {
        for (int i = 0; i < 4; ++i)
        {
            // The cast to unsigned makes the shift fill with zeros for negative words too, and the
            // outer cast keeps just the low eight bits.
            out.push_back(static_cast<std::byte>(static_cast<uint32_t>(w) >> (8 * i)));
        }
    }
    return out;
}

// Same low-byte-first layout for instruction words: 0xC0040000 is stored as 00 00 04 c0, which is
// why the listing's byte column reads backwards next to its word column.
std::vector<uint8_t> Code(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> out;
    for (const uint32_t w : words)
    {
        for (int i = 0; i < 4; ++i)
        {
            out.push_back(static_cast<uint8_t>(w >> (8 * i)));
        }
    }
    return out;
}

}  // namespace

TEST(LineTable, LastEntryAtOrBeforeTheOffset)
{
    // The first word is the byte size of what follows: 24 is three entries of 8 bytes, each a code
    // offset and a text position, here (0, 0), (8, 12) and (20, 24).
    const std::vector<std::byte> record = Record({24, 0, 0, 8, 12, 20, 24});
    LineTable table;
    ASSERT_TRUE(Debug_ParseLineTable(record, &table));
    EXPECT_EQ(table.count, 3);
    struct Case
    {
        int32_t offset;
        bool found;
        int32_t position;
    };
    // An offset between two entries belongs to the earlier one: 19 lies past 8 but before 20, so
    // it gives position 12. There is no upper bound, so 500 still gives the last entry, while -4
    // precedes the first and finds nothing.
    const Case cases[] = {{0, true, 0},   {4, true, 0},    {8, true, 12}, {19, true, 12},
                          {20, true, 24}, {500, true, 24}, {-4, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        LineEntry entry;
        EXPECT_EQ(Debug_FindLineEntry(&table, c.offset, &entry), c.found);
        if (c.found)
        {
            EXPECT_EQ(entry.textPosition, c.position);
        }
    }
    LineEntry entry;
    EXPECT_FALSE(Debug_FindLineEntry(nullptr, 0, &entry));

    // A size that is no whole number of entries, or passes the record, gives no table.
    EXPECT_FALSE(Debug_ParseLineTable(Record({12, 0, 0, 8}), &table));
    // The size 16 promises two entries, but just 8 bytes follow it.
    EXPECT_FALSE(Debug_ParseLineTable(Record({16, 0, 0}), &table));
}

TEST(LineMap, DirectivesRenumberTheFollowingLines)
{
    struct Case
    {
        const char* text;
        int32_t position;
        int32_t line;
        const char* name;  // "" when none
    };
    static const char kDirective[] = "a\n #line foo 10\nb";
    static const char kNoDirective[] = "a\n#line foo 10\nb";
    static const char kPlain[] = "one\ntwo\nthree";
    const Case cases[] = {
        {kPlain, 0, 1, ""},          {kPlain, 2, 1, ""},       {kPlain, 4, 2, ""},
        {kPlain, 12, 3, ""},         {kDirective, 0, 1, ""},   {kDirective, 5, 10, "foo"},
        {kDirective, 16, 11, "foo"}, {kNoDirective, 0, 1, ""}, {kNoDirective, 5, 2, ""},
        {kNoDirective, 15, 3, ""},   {kPlain, 100, -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at " << c.position);
        const LineEntry entry{0, c.position};
        std::string name;
        EXPECT_EQ(Debug_MapSourceLine(&entry, c.text, &name), c.line);
        EXPECT_EQ(name, c.name);
    }
    // The name output may be null, and a null entry gives the same -1 as a position past the end
    // of the text.
    EXPECT_EQ(Debug_MapSourceLine(nullptr, kPlain, nullptr), -1);
}

TEST(LineMap, SourceLineTextIsTheWholeLineCutTo255Bytes)
{
    const std::string longLine(300, 'x');
    const std::string text = "first\nsecond line\n" + longLine + "\nlast";
    struct Case
    {
        int32_t position;
        std::string line;
    };
    // The lines start at 0, 6, 18 and 319, so position 20 falls in the run of 300 x's and comes
    // back cut to 255. Past the end the last line is returned, where Debug_MapSourceLine gives -1.
    const Case cases[] = {
        {0, "first"},       {5, "first"},  // the newline belongs to the line it ends
        {6, "second line"}, {20, std::string(255, 'x')},
        {1000, "last"},  // past the end: the last line
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        const LineEntry entry{0, c.position};
        EXPECT_EQ(Debug_GetSourceLineText(&entry, text.c_str()), c.line);
    }
    EXPECT_EQ(Debug_GetSourceLineText(nullptr, text.c_str()), "<unknown source line>");
}

TEST(BytecodeListing, LinesHaveTheirExactForm)
{
    struct Case
    {
        std::vector<uint8_t> code;
        int32_t offset;
        std::string line;
        int32_t next;
    };
    // The byte column is padded to 24 digits, enough for a 12-byte instruction, and the mnemonic
    // to 10 characters. Operands in the low 16 bits are signed: 0xFFFE prints as -2. The sixteen
    // zero words put the branch at 0x40, and its displacement of -1 word gives the target 0x3c.
    // For push.b a payload of 2 prints false, so the test is for 1 and not for nonzero.
    const Case cases[] = {
        {Code({0xFFFF0000u}), 0, "[00000000] ffff0000 : 0000ffff                 break     0\n", 4},
        {Code({0xFFFFFFFFu}), 0, "[00000000] ffffffff : ffffffff                 chkindex  -1\n",
         4},
        {Code({0x840FFFFEu}), 0, "[00000000] 840ffffe : feff0f84                 push.i.e  -2\n",
         4},
        {Code({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xB67FFFFFu}), 0x40,
         "[00000040] b67fffff : ffff7fb6                 b         0x0000003c\n", 0x44},
        {Code({0xC0040000u, 1}), 0,
         "[00000000] c0040000 : 000004c001000000         push.b    true\n", 8},
        {Code({0xC0040000u, 2}), 0,
         "[00000000] c0040000 : 000004c002000000         push.b    false\n", 8},
        {Code({0xC0030000u, 5, 0}), 0,
         "[00000000] c0030000 : 000003c00500000000000000 push.l    5\n", 12},
        {Code({0x0C220000u}), 0, "[00000000] 0c220000 : 0000220c                 add.i.i   \n", 4},
        {Code({0x9D0F0000u}), 0, "[00000000] 9d0f0000 : 00000f9d                 exit.e    \n", 4},
        {Code({0x01000000u}), 0, "[00000000] 01000000 : 00000001                 unknown.d.d\n", 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        int32_t next = 0;
        EXPECT_EQ(Debug_ListInstruction(c.code, c.offset, &next), c.line);
        EXPECT_EQ(next, c.next);
    }
}

TEST(BytecodeListing, OperandSizesAndSuffixes)
{
    // Indexed by the four-bit operand type. The size decides how far the listing steps: type 3
    // adds 8 bytes to the 4-byte word, hence next is 12 for push.l above. Types 8 to 15 carry no
    // operand bytes.
    const int32_t sizes[16] = {8, 4, 4, 8, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    const char* suffixes[16] = {".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds",
                                ".~", ".u", "",   "",   "",   "",   "",   ".e"};
    for (uint32_t type = 0; type < 16; ++type)
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(Bytecode_OperandSize(type), sizes[type]);
        EXPECT_STREQ(Bytecode_TypeSuffix(type), suffixes[type]);
    }
    // Opcode 255 takes its name from the signed low half of the word: 0xFFF7 is -9, restorearef. A
    // value without a name of its own, such as 5, falls back to break.
    const struct
    {
        uint32_t word;
        const char* name;
    } breaks[] = {{0xFFFFFFF7u, "restorearef"},
                  {0xFFFFFFFAu, "isstaticok"},
                  {0xFFFFFFFDu, "popaf"},
                  {0xFFFF0005u, "break"}};
    for (const auto& b : breaks)
    {
        EXPECT_STREQ(Bytecode_Mnemonic(255, b.word), b.name);
    }
    // Two different opcodes share the name call, so a mnemonic alone does not identify the opcode.
    EXPECT_STREQ(Bytecode_Mnemonic(217, 0), "call");
    EXPECT_STREQ(Bytecode_Mnemonic(153, 0), "call");
    EXPECT_STREQ(Bytecode_Mnemonic(3, 0), "unknown");
}

}  // namespace source_lines_test
