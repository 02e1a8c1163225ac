#include "Platform/Csv.h"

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

void CSV_SetGridCell(CsvGrid& grid, int column, int row, std::string_view text)
{
    if (column < 0 || row < 0 || column >= grid.columns || row >= grid.rows)
    {
        return;
    }
    grid.cells[static_cast<size_t>(column + row * grid.columns)] = std::string{text};
}

void CSV_FillGridRows(std::span<const std::string_view> rows, CsvGrid& grid)
{
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const std::vector<std::string> fields = CSV_SplitFields(rows[i]);
        for (size_t j = 0; j < fields.size(); ++j)
        {
            CSV_SetGridCell(grid, static_cast<int>(j), static_cast<int>(i), fields[j]);
        }
    }
}

std::optional<CsvGrid> CSV_ReadGrid(std::string_view text)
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
    grid.cells.resize(static_cast<size_t>(grid.columns) * rows.size());
    CSV_FillGridRows(rows, grid);
    return grid;
}

}  // namespace runner
