#include "Platform/Csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace csv_test
{

using namespace runner;

TEST(Csv, ReadsQuotedFieldsIntoAGrid)
{
    const auto grid = CSV_ReadGrid("a,b\r\n\r\n\"x,\"\"y\"\"\",z");
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->columns, 2);
    EXPECT_EQ(grid->rows, 2);
    EXPECT_EQ(grid->Cell(0, 0), "a");
    EXPECT_EQ(grid->Cell(1, 0), "b");
    EXPECT_EQ(grid->Cell(0, 1), "x,\"y\"");
    EXPECT_EQ(grid->Cell(1, 1), "z");
}

TEST(Csv, TextWithoutALineGivesNoGrid)
{
    EXPECT_FALSE(CSV_ReadGrid("").has_value());
    EXPECT_FALSE(CSV_ReadGrid("\r\n\n\r").has_value());
    EXPECT_FALSE(CSV_ReadGrid(std::string_view("\0a,b", 4)).has_value());
}

TEST(Csv, TheFirstLineSetsTheColumns)
{
    const auto grid = CSV_ReadGrid("a,b\nc,d,e\nf");
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->columns, 2);
    EXPECT_EQ(grid->rows, 3);
    EXPECT_EQ(grid->Cell(1, 1), "d");  // "e" is dropped
    EXPECT_EQ(grid->Cell(0, 2), "f");
    EXPECT_FALSE(grid->Cell(1, 2).has_value());  // a short line leaves the default
    EXPECT_EQ(grid->FieldCount(1), 2u);
}

TEST(Csv, SplitsLinesAtEveryLineEnd)
{
    struct Case
    {
        std::string_view text;
        std::vector<std::string_view> rows;
    };
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"\n\na\n\n\nb", {"a", "b"}},
        {"only", {"only"}},
        {"\r\n", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(CSV_SplitRows(c.text), c.rows);
    }
}

TEST(Csv, SplitsFieldsWithTheQuoteRules)
{
    struct Case
    {
        std::string_view row;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"a,b", {"a", "b"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"\",b", {"", "b"}},
        {"a,\"\"", {"a", ""}},
        {"a\"b", {"ab"}},      // a lone quote in an unquoted field is dropped
        {"a\"\"b", {"a\"b"}},  // a doubled one gives one quote
        {"\"a\"\"b\"", {"a\"b"}},
        {"a\"b,c\"d", {"ab", "c\"d"}},  // the drop/copy alternation runs over the whole line
        {"\"ab\"c,d", {"abc,d"}},       // a quote not before a comma does not close the field
        {"x,\"y\"z\",w", {"x", "yz", "w"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.row));
        EXPECT_EQ(CSV_SplitFields(c.row), c.fields);
        EXPECT_EQ(CSV_CountColumns(c.row), static_cast<int>(c.fields.size()));
    }
}

// A grid costs what its text holds: lines shorter than the first are padded up to eight cells
// for each byte of the text; a first line of many commas over many lines is refused, and says so.
TEST(Csv, AGridBeyondItsTextsSizeIsRefused)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool kept;
    };
    std::string manyLines;
    for (int i = 0; i < 100; ++i)
    {
        manyLines += "a\n";
    }
    // The damaged table of a 60 KB file: 20,000 commas on its first line, then 20,000 lines.
    std::string damaged(20000, ',');
    for (int i = 0; i < 20000; ++i)
    {
        damaged += "\nx";
    }
    const Case cases[] = {
        {"a language table's header over one-field lines", "key,kr,en,ja,zh,es,de,pt\n" + manyLines,
         true},
        {"a first line of 40 commas over 100 short lines", std::string(40, ',') + "\n" + manyLines,
         false},
        {"twenty thousand commas over twenty thousand lines", damaged, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string refused;
        const auto grid = CSV_ReadGrid(c.text, &refused);
        EXPECT_EQ(grid.has_value(), c.kept);
        EXPECT_EQ(refused.empty(), c.kept) << refused;
        if (grid)
        {
            EXPECT_LE(static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows),
                      8 * (c.text.size() + 1));
        }
    }
    std::string refused;
    CSV_ReadGrid(damaged, &refused);
    EXPECT_NE(refused.find("20001 columns"), std::string::npos) << refused;
}

// What spreadsheets and python's csv module write: "utf-8-sig" puts a byte order mark before the
// first key, which is no part of it; a mark elsewhere is text.
TEST(Csv, AByteOrderMarkAtTheStartIsSkipped)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> first;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {bom + "key,en\r\nhello,Hello\r\n", {"key", "en"}},
        {bom + "\"key\",en\r\n", {"key", "en"}},
        {bom + "\r\nkey\r\n", {"key"}},
        {"key" + bom + ",en\n", {"key" + bom, "en"}},
        {bom + bom + "key\n", {bom + "key"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto grid = CSV_ReadGrid(c.text);
        ASSERT_TRUE(grid.has_value());
        ASSERT_EQ(grid->FieldCount(0), c.first.size());
        for (size_t i = 0; i < c.first.size(); ++i)
        {
            EXPECT_EQ(grid->Cell(static_cast<int>(i), 0), c.first[i]);
        }
    }
    EXPECT_FALSE(CSV_ReadGrid(bom).has_value());
    EXPECT_FALSE(CSV_ReadGrid(bom + "\r\n").has_value());
}

// Texts and grids past the stated limits are refused and say why.
TEST(Csv, TablesPastTheLimitsAreRefused)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* says;
    };
    std::string wide;
    for (size_t i = 0; i < kCsvMaxCells / 2 + 1; ++i)
    {
        wide += "a,";
    }
    wide += "a\nb";
    const Case cases[] = {
        {"a text past the byte limit", std::string(kCsvMaxBytes + 1, 'x'),
         "its text has 67108865 bytes, more than the 67108864 a table may have"},
        {"a grid past the cell limit", wide, "4194306 columns by 2 lines make 8388612 cells"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string refused;
        EXPECT_FALSE(CSV_ReadGrid(c.text, &refused).has_value());
        EXPECT_NE(refused.find(c.says), std::string::npos) << refused;
    }
}

}  // namespace csv_test
