#include "Platform/Csv.h"

#include <algorithm>

namespace runner
{

std::vector<std::string_view> CSV_SplitRows(std::string_view text)
{
    std::vector<std::string_view> rows;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
    {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n')
        {
            if (i > start)
            {
                rows.push_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return rows;
}

std::vector<std::string> CSV_SplitFields(std::string_view row)
{
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    bool atFieldStart = true;
    // The alternation of stray quotes runs over the whole line, not per field.
    bool dropNextQuote = true;
    for (size_t i = 0; i < row.size(); ++i)
    {
        const char c = row[i];
        if (c == ',' && !quoted)
        {
            fields.push_back(std::move(field));
            field.clear();
            atFieldStart = true;
            continue;
        }
        const bool fieldStart = atFieldStart;
        atFieldStart = false;
        if (c != '"')
        {
            field.push_back(c);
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
                field.push_back('"');
            }
            dropNextQuote = !dropNextQuote;
        }
    }
    fields.push_back(std::move(field));
    return fields;
}

int CSV_CountColumns(std::string_view row)
{
    return static_cast<int>(CSV_SplitFields(row).size());
}

size_t CSV_CellLimit(size_t bytes)
{
    constexpr size_t kCellsPerByte = 8;
    return kCellsPerByte * (bytes + 1);
}

void CSV_FillGridRows(std::span<const std::string_view> rows, CsvGrid& grid)
{
    const size_t count = std::min(rows.size(), static_cast<size_t>(std::max(grid.rows, 0)));
    grid.lines.resize(static_cast<size_t>(std::max(grid.rows, 0)));
    for (size_t i = 0; i < count; ++i)
    {
        std::vector<std::string> fields = CSV_SplitFields(rows[i]);
        if (fields.size() > static_cast<size_t>(grid.columns))
        {
            fields.resize(static_cast<size_t>(grid.columns));
        }
        grid.lines[i] = std::move(fields);
    }
}

std::optional<CsvGrid> CSV_ReadGrid(std::string_view text, std::string* refused)
{
    const size_t end = text.find('\0');
    if (end != std::string_view::npos)
    {
        text = text.substr(0, end);
    }
    const std::vector<std::string_view> rows = CSV_SplitRows(text);
    if (rows.empty())
    {
        return std::nullopt;
    }
    CsvGrid grid;
    grid.columns = CSV_CountColumns(rows[0]);
    grid.rows = static_cast<int>(rows.size());
    const size_t cells = static_cast<size_t>(grid.columns) * rows.size();
    const size_t limit = CSV_CellLimit(text.size());
    if (cells > limit)
    {
        if (refused != nullptr)
        {
            *refused = std::to_string(grid.columns) + " columns by " + std::to_string(grid.rows) +
                       " lines make " + std::to_string(cells) + " cells, more than the " +
                       std::to_string(limit) + " a table of " + std::to_string(text.size()) +
                       " bytes may hold";
        }
        return std::nullopt;
    }
    CSV_FillGridRows(rows, grid);
    return grid;
}

}  // namespace runner
