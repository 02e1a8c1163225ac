// sc_simpleText: the text table lookup (see sc_simpleText.h).
#include "game/dialogue/sc_simpleText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game
{

namespace sc_simpleText_detail
{

// The column of each language; any other language reads English.
struct LanguageColumn
{
    const char* language;
    int column;
};
constexpr LanguageColumn kLanguageColumns[] = {
    {"kr", 1}, {"en", 2}, {"ja", 3}, {"zh", 4}, {"es", 5}, {"de", 6}, {"pt", 7},
};
constexpr int kEnglishColumn = 2;
constexpr int kLastColumn = 7;

int ColumnOf(const Value& language)
{
    for (const LanguageColumn& c : kLanguageColumns)
    {
        if (language == Value(c.language))
        {
            return c.column;
        }
    }
    return kEnglishColumn;
}

// What one read of a table gave: the grid's id, width and height, the uppermost row of every key,
// and the text of every language cell the table has, kept once: all of them one after the other
// in texts, each with a zero byte after it, cell (column, row) starting at
// starts[row * languages + column - 1].
struct Table
{
    double grid = -1;  // -1: the table could not be read
    double width = 0;
    double height = 0;
    std::unordered_map<std::string_view, double> rowOfKey;  // views into keys
    std::string keys;
    std::string texts;
    std::vector<uint32_t> starts;
    int languages = 0;  // the language columns the table has

    const char* Text(int row, int column) const
    {
        return texts.data() + starts[static_cast<size_t>(row) * static_cast<size_t>(languages) +
                                     static_cast<size_t>(column - 1)];
    }
};

// The tables read since the game started, by file name. The game folder's tables do not change
// while it runs, so each is read once; the global script empties it at every start.
std::unordered_map<std::string, Table>& Tables()
{
    static std::unordered_map<std::string, Table> tables;
    return tables;
}

const Table& ReadTable(const Value& file)
{
    const std::string name = string(file).text();
    auto [at, added] = Tables().try_emplace(name);
    Table& table = at->second;
    if (!added)
    {
        return table;
    }
    const Value grid = load_csv(file);
    if (grid < Value(0))
    {
        show_debug_message("Dialogue: no text table \"" + name + "\"");
        return table;
    }
    table.grid = grid.real();
    table.width = ds_grid_width(grid).real();
    table.height = ds_grid_height(grid).real();
    const int width = static_cast<int>(table.width);
    const int rows = static_cast<int>(table.height);
    table.languages = std::max(0, std::min(width, kLastColumn + 1) - 1);
    // The texts' sizes first, so that each copy is made once at its final size.
    size_t keyBytes = 0;
    size_t textBytes = 0;
    for (int row = 0; row < rows; ++row)
    {
        keyBytes += ds_grid_get(grid, 0, row).text().size() + 1;
        for (int column = 1; column <= table.languages; ++column)
        {
            textBytes += string(ds_grid_get(grid, column, row)).text().size() + 1;
        }
    }
    table.keys.reserve(keyBytes);
    table.texts.reserve(textBytes);
    table.starts.reserve(static_cast<size_t>(rows) * static_cast<size_t>(table.languages));
    std::vector<uint32_t> keyStarts;
    keyStarts.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
    {
        // Every line has a field in column 0: the keys are all texts.
        keyStarts.push_back(static_cast<uint32_t>(table.keys.size()));
        table.keys += ds_grid_get(grid, 0, row).text();
        table.keys.push_back('\0');
        for (int column = 1; column <= table.languages; ++column)
        {
            table.starts.push_back(static_cast<uint32_t>(table.texts.size()));
            table.texts += string(ds_grid_get(grid, column, row)).text();
            table.texts.push_back('\0');
        }
    }
    for (int row = 0; row < rows; ++row)
    {
        table.rowOfKey.try_emplace(
            std::string_view(table.keys.data() + keyStarts[static_cast<size_t>(row)]), row);
    }
    ds_grid_destroy(grid);
    return table;
}

}  // namespace sc_simpleText_detail

GAME_SCRIPT(gui_simple_text_get)
{
    using namespace sc_simpleText_detail;
    const Value file = args[0];
    const Value key = args[1];
    const Table& table = ReadTable(file);
    self["file_grid"_v] = table.grid;
    // A table that cannot be read gives back the key itself, so that the screen shows something.
    if (table.grid < 0)
    {
        self["text_to_draw"_v] = string(key);
        return self["text_to_draw"_v];
    }
    self["file_grid_height"_v] = table.height;
    // The uppermost row whose key equals key; row 0 when none does (a key that is no text
    // equals no cell, all of which are texts).
    double row = 0;
    if (key.isString())
    {
        const std::string text = key.text();
        const auto found = table.rowOfKey.find(std::string_view(text));
        row = found != table.rowOfKey.end() ? found->second : 0;
    }
    self["text_index"_v] = row;
    const int column = ColumnOf(global["language"_v]);
    self["text_x_index"_v] = column;
    // A language column past the table's first line holds nothing: the empty text.
    self["text_to_draw"_v] =
        column < table.width ? Value(table.Text(static_cast<int>(row), column)) : Value("");
    return self["text_to_draw"_v];
}

GAME_SCRIPT_FILE(sc_simpleText)
{
    sc_simpleText_detail::Tables().clear();
    GAME_BIND(gui_simple_text_get);
}

}  // namespace game
