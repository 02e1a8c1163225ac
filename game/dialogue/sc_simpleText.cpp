// sc_simpleText: the text table lookup (see sc_simpleText.h).
#include "game/dialogue/sc_simpleText.h"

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

}  // namespace sc_simpleText_detail

GAME_SCRIPT(gui_simple_text_get)
{
    const Value file = args[0];
    const Value key = args[1];
    self["file_grid"_v] = load_csv(file);
    // A table that cannot be read gives back the key itself, so that the screen shows something.
    if (self["file_grid"_v] < Value(0))
    {
        show_debug_message("Dialogue: no text table \"" + string(file).text() + "\"");
        self["text_to_draw"_v] = string(key);
        return self["text_to_draw"_v];
    }
    self["file_grid_height"_v] = ds_grid_height(self["file_grid"_v]);
    self["text_index"_v] = 0;
    self["text_x_index"_v] = 0;
    // Column 0 down to one past the last row; the grid clips the region.
    const Value grid = self["file_grid"_v];
    const Value height = self["file_grid_height"_v];
    if (ds_grid_value_exists(grid, 0, 0, 0, height, key).truthy())
    {
        self["text_index"_v] = ds_grid_value_y(grid, 0, 0, 0, height, key);
    }
    self["text_x_index"_v] = sc_simpleText_detail::ColumnOf(global["language"_v]);
    // A language column past the table's first line holds nothing: the empty text.
    self["text_to_draw"_v] =
        self["text_x_index"_v] < ds_grid_width(grid)
            ? string(ds_grid_get(grid, self["text_x_index"_v], self["text_index"_v]))
            : Value("");
    ds_grid_destroy(grid);
    return self["text_to_draw"_v];
}

GAME_SCRIPT_FILE(sc_simpleText)
{
    GAME_BIND(gui_simple_text_get);
}

}  // namespace game
