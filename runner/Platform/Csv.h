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
// A table costs what its file holds: each line keeps only its own fields, and a table whose grid
// (first line's columns x lines) would exceed CSV_CellLimit of its bytes is refused: the commas
// of a damaged first line would otherwise multiply into padding of every other line, beyond the
// memory of any machine.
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

// A grid of columns x rows cells, each line's fields (at most columns of them) in lines[row]; a
// cell that no field reached is empty (the grid's default value).
struct CsvGrid
{
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<std::string>> lines;

    std::optional<std::string_view> Cell(int column, int row) const
    {
        const std::vector<std::string>& fields = lines[static_cast<size_t>(row)];
        if (static_cast<size_t>(column) >= fields.size())
        {
            return std::nullopt;
        }
        return fields[static_cast<size_t>(column)];
    }
};

// The non-empty lines of the text, without their line ends.
std::vector<std::string_view> CSV_SplitRows(std::string_view text);
// The fields of one line under the quote rules.
std::vector<std::string> CSV_SplitFields(std::string_view row);
// The number of fields of a line: 1 plus its commas outside quotes.
int CSV_CountColumns(std::string_view row);
// The most cells a table of that many bytes may make: eight for each byte and eight more, so that
// lines may be far shorter than the first (a line of one field and its line end, two bytes, may
// pad to sixteen cells).
size_t CSV_CellLimit(size_t bytes);
// Splits each line into fields and keeps field j of line i as cell (j, i), up to the grid's
// columns.
void CSV_FillGridRows(std::span<const std::string_view> rows, CsvGrid& grid);
// The whole reader: nothing when the text has no non-empty line (load_csv then answers -1), or
// when its grid would exceed CSV_CellLimit of the text's size, which `refused` (when given) then
// tells. The text ends at its first zero byte, as the loaded file block does.
std::optional<CsvGrid> CSV_ReadGrid(std::string_view text, std::string* refused = nullptr);

}  // namespace runner
