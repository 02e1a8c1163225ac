// The CSV reader behind load_csv, on plain text.
//
// The text is split into its non-empty lines (a line ends at CR, LF or CR LF; blank lines are
// skipped), the first line decides the column count, and every line is split into fields:
// - a comma outside quotes ends a field; the field after the last comma is kept too;
// - a quote opens a quoted field when it is the first character of the line or follows a
//   field-ending comma; commas inside a quoted field are copied;
// - a quote inside a quoted field closes it when a comma or the end of the line follows;
// - any other quote is, alternately over the whole line, dropped and copied, the first dropped:
//   a doubled quote gives one quote and a lone quote in an unquoted field is dropped.
// Every cell is text; numbers are not converted. Fields beyond the first line's column count are
// dropped, and cells of a shorter line keep the grid's default.
//
// Turning the result into a ds_grid of string values is the built-in's job.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

// A grid of columns x rows cells, cell (column, row) at column + row * columns; a cell that no
// field reached is empty (the grid's default value).
struct CsvGrid
{
    int columns = 0;
    int rows = 0;
    std::vector<std::optional<std::string>> cells;

    const std::optional<std::string>& Cell(int column, int row) const
    {
        return cells[static_cast<size_t>(column + row * columns)];
    }
};

// The non-empty lines of the text, without their line ends.
std::vector<std::string_view> CSV_SplitRows(std::string_view text);
// The fields of one line under the quote rules.
std::vector<std::string> CSV_SplitFields(std::string_view row);
// The number of fields of a line: 1 plus its commas outside quotes.
int CSV_CountColumns(std::string_view row);
// Stores text in a cell; a cell outside the grid is left alone.
void CSV_SetGridCell(CsvGrid& grid, int column, int row, std::string_view text);
// Splits each line into fields and stores field j of line i in cell (j, i).
void CSV_FillGridRows(std::span<const std::string_view> rows, CsvGrid& grid);
// The whole reader: nothing when the text has no non-empty line (load_csv then answers -1). The
// text ends at its first zero byte, as the loaded file block does.
std::optional<CsvGrid> CSV_ReadGrid(std::string_view text);

}  // namespace runner
