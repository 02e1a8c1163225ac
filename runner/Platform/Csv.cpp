/*
 * Splits CSV text into lines, and lines into fields, with one scanner that reports to
 * interchangeable sinks: a counter, a list of strings or the grid. Reading a grid takes two passes
 * over the same text. The first counts lines and fields so that limits can be checked before the
 * grid's storage is reserved; the second fills it.
 */
#include "Platform/Csv.h"

#include <algorithm>

namespace runner
{

namespace
{

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Calls row(line) for each non-empty line of the text.
template <typename Row>
void ForEachRow(std::string_view text, Row&& row)
{
    size_t start = 0;
    // Runs one step past the last character so that a final line without a break is still
    // delivered. The gap inside a CR LF is an empty line and is skipped. Quotes are not looked at
    // here, so a line break inside a quoted field still ends the line.
    for (size_t i = 0; i <= text.size(); ++i)
    {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n')
        {
            if (i > start)
            {
                row(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
}

// Splits one line under the quote rules: sink.Char(c) for each character a field keeps,
// sink.EndField() after each field.
template <typename Sink>
void ScanFields(std::string_view row, Sink& sink)
{
    bool quoted = false;
    // Across one line, stray quotes are dropped and kept in turn: "a""b" in quotes reads as a"b,
    // and a"b,c"d gives the fields ab and c"d.
    bool atFieldStart = true;
    // The alternation of stray quotes runs over the whole line, not per field.
    bool dropNextQuote = true;
    for (size_t i = 0; i < row.size(); ++i)
    {
        const char c = row[i];
        if (c == ',' && !quoted)
        {
            sink.EndField();
            atFieldStart = true;
            continue;
        }
        const bool fieldStart = atFieldStart;
        atFieldStart = false;
        if (c != '"')
        {
            sink.Char(c);
            continue;
        }
        if (fieldStart && !quoted)
        {
            quoted = true;
        }
        else if (quoted && (i + 1 == row.size() || row[i + 1] == ','))
        {
            quoted = false;
        }
        else
        {
            if (!dropNextQuote)
            {
                sink.Char('"');
            }
            dropNextQuote = !dropNextQuote;
        }
    }
    // The last field has no comma after it, so a line has one field more than its unquoted commas:
    // "a," gives two, the second empty.
    sink.EndField();
}

struct FieldCounter
{
    size_t fields = 0;
    void Char(char) {}
    void EndField() { ++fields; }
};

struct FieldList
{
    std::vector<std::string> fields;
    std::string field;
    void Char(char c) { field.push_back(c); }
    void EndField()
    {
        fields.push_back(std::move(field));
        // A moved-from string has no specified content, so it is cleared before the next field.
        field.clear();
    }
};

// Appends the first `keep` fields of a line to the grid.
struct GridAppender
{
    CsvGrid& grid;
    size_t keep;
    size_t field = 0;
    bool open = false;
    void Char(char c)
    {
        if (field >= keep)
        {
            return;
        }
        Open();
        grid.texts.push_back(c);
    }
    void EndField()
    {
        if (field < keep)
        {
            Open();
            grid.texts.push_back('\0');
        }
        ++field;
        open = false;
    }
    // Records where the field starts, once per field. EndField calls it as well, so an empty field
    // still gets a start and its zero byte.
    void Open()
    {
        if (!open)
        {
            grid.fieldStarts.push_back(static_cast<uint32_t>(grid.texts.size()));
            open = true;
        }
    }
};

}  // namespace

// The rows are views into the caller's text and are valid only as long as it is.
std::vector<std::string_view> CSV_SplitRows(std::string_view text)
{
    std::vector<std::string_view> rows;
    ForEachRow(text, [&](std::string_view row) { rows.push_back(row); });
    return rows;
}

std::vector<std::string> CSV_SplitFields(std::string_view row)
{
    FieldList list;
    ScanFields(row, list);
    return std::move(list.fields);
}

int CSV_CountColumns(std::string_view row)
{
    FieldCounter counter;
    ScanFields(row, counter);
    return static_cast<int>(counter.fields);
}

size_t CSV_CellLimit(size_t bytes)
{
    constexpr size_t kCellsPerByte = 8;
    return kCellsPerByte * (bytes + 1);
}

std::string CSV_FileSizeRefusal(uint64_t bytes)
{
    // Allows for a byte order mark, which CSV_ReadGrid strips before it measures the text.
    if (bytes <= kCsvMaxBytes + kByteOrderMark.size())
    {
        return {};
    }
    return "its file has " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(kCsvMaxBytes) + " a table may have";
}

// The first non-empty line sets the column count; longer lines are cut to it and shorter ones keep
// fewer fields. "a,b", "c" and "d,e,f" on three lines give 2 columns, fieldStarts 0, 2, 4, 6, 8
// and lineFields 0, 2, 3, 5. Text without any line returns nothing and leaves refused untouched,
// unlike a refusal.
std::optional<CsvGrid> CSV_ReadGrid(std::string_view text, std::string* refused)
{
    const size_t end = text.find('\0');
    if (end != std::string_view::npos)
    {
        text = text.substr(0, end);
    }
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::string refusal;
    if (text.size() > kCsvMaxBytes)
    {
        refusal = "its text has " + std::to_string(text.size()) + " bytes, more than the " +
                  std::to_string(kCsvMaxBytes) + " a table may have";
    }
    // A first pass counts; the grid's storage is then made at its final size.
    size_t rows = 0;
    size_t columns = 0;
    size_t keptFields = 0;
    if (refusal.empty())
    {
        ForEachRow(text, [&](std::string_view row) {
            FieldCounter counter;
            ScanFields(row, counter);
            if (rows == 0)
            {
                columns = counter.fields;
            }
            keptFields += std::min(counter.fields, columns);
            ++rows;
        });
    }
    if (refusal.empty() && rows == 0)
    {
        return std::nullopt;
    }
    // Counts the full rectangle, not the fields present. A line of 1000 commas followed by 1000
    // one-letter lines is 3000 bytes but 1,002,001 cells, far above the 24,008 that CSV_CellLimit
    // allows.
    const size_t cells = columns * rows;
    if (refusal.empty() && (cells > CSV_CellLimit(text.size()) || cells > kCsvMaxCells))
    {
        const size_t limit = std::min(CSV_CellLimit(text.size()), kCsvMaxCells);
        refusal = std::to_string(columns) + " columns by " + std::to_string(rows) + " lines make " +
                  std::to_string(cells) + " cells, more than the " + std::to_string(limit) +
                  " a table of " + std::to_string(text.size()) + " bytes may hold";
    }
    if (!refusal.empty())
    {
        if (refused != nullptr)
        {
            *refused = std::move(refusal);
        }
        return std::nullopt;
    }
    CsvGrid grid;
    grid.columns = static_cast<int>(columns);
    grid.rows = static_cast<int>(rows);
    // The kept characters are at most the text's, and each kept field adds its zero byte.
    grid.texts.reserve(text.size() + keptFields);
    grid.fieldStarts.reserve(keptFields);
    grid.lineFields.reserve(rows + 1);
    ForEachRow(text, [&](std::string_view row) {
        grid.lineFields.push_back(static_cast<uint32_t>(grid.fieldStarts.size()));
        GridAppender appender{grid, columns};
        ScanFields(row, appender);
    });
    // The closing entry lets the last line's fields end where lineFields[r + 1] points, as for the
    // other lines.
    grid.lineFields.push_back(static_cast<uint32_t>(grid.fieldStarts.size()));
    return grid;
}

}  // namespace runner
