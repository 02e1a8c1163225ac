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
    EXPECT_EQ(grid->cells.size(), 6u);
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

TEST(Csv, SetGridCellIgnoresCellsOutsideTheGrid)
{
    CsvGrid grid;
    grid.columns = 2;
    grid.rows = 1;
    grid.cells.resize(2);
    CSV_SetGridCell(grid, 2, 0, "x");
    CSV_SetGridCell(grid, 0, 1, "x");
    CSV_SetGridCell(grid, -1, 0, "x");
    CSV_SetGridCell(grid, 1, 0, "y");
    EXPECT_FALSE(grid.Cell(0, 0).has_value());
    EXPECT_EQ(grid.Cell(1, 0), "y");
}

}  // namespace csv_test
