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
    EXPECT_EQ(grid->lines[1].size(), 2u);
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

}  // namespace csv_test
