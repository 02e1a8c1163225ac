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
// A table costs a small constant times what its file holds: the kept fields' texts are stored
// once, one after the other, with a start for each field and a first field for each line. A
// table whose grid (first line's columns x lines) would exceed CSV_CellLimit of its bytes is
// refused: the commas of a damaged first line would otherwise multiply into padding of every
// other line. So is a text of more than kCsvMaxBytes bytes or a grid of more than kCsvMaxCells
// cells. A UTF-8 byte order mark at the start of the text is no part of the first cell.
//
// Turning the result into a ds_grid of string values is the built-in's job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

// The largest table text and grid that are read.
constexpr size_t kCsvMaxBytes = size_t{64} << 20;
constexpr size_t kCsvMaxCells = size_t{1} << 23;

// A grid of columns x rows cells: line i's fields (at most columns of them) are fields
// lineFields[i] to lineFields[i + 1] - 1; a cell that no field reached is empty (the grid's
// default value).
struct CsvGrid
{
    int columns = 0;
    int rows = 0;
    std::string texts;                  // each kept field's text and a zero byte after it
    std::vector<uint32_t> fieldStarts;  // where each field's text starts in texts
    std::vector<uint32_t> lineFields;   // rows + 1 entries

    size_t FieldCount(int row) const
    {
        return lineFields[static_cast<size_t>(row) + 1] - lineFields[static_cast<size_t>(row)];
    }
    // The cell's text, zero-terminated; null when the line has no such field.
    const char* CellText(int column, int row) const
    {
        if (static_cast<size_t>(column) >= FieldCount(row))
        {
            return nullptr;
        }
        return texts.data() +
               fieldStarts[lineFields[static_cast<size_t>(row)] + static_cast<size_t>(column)];
    }
    std::optional<std::string_view> Cell(int column, int row) const
    {
        const char* text = CellText(column, row);
        if (text == nullptr)
        {
            return std::nullopt;
        }
        return std::string_view(text);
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
// Why a table file of that many bytes is refused before it is read, or the empty text when its
// text (a byte order mark aside) may fit within kCsvMaxBytes.
std::string CSV_FileSizeRefusal(uint64_t bytes);
// The whole reader: nothing when the text has no non-empty line (load_csv then answers -1), or
// when it is refused for its size (CSV_CellLimit, kCsvMaxBytes, kCsvMaxCells), which `refused`
// (when given) then tells. The text ends at its first zero byte, as the loaded file block does.
std::optional<CsvGrid> CSV_ReadGrid(std::string_view text, std::string* refused = nullptr);

}  // namespace runner
