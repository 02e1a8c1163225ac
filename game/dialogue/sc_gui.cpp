// sc_gui: the shared scripts of the dialogue layer (see sc_gui.h).
#include "game/dialogue/sc_gui.h"

#include <charconv>
#include <cstring>

namespace game
{

namespace sc_gui_detail
{

constexpr double kWhite = 16777215;
constexpr int kStoryColumns = 12;
constexpr int kFirstPageRow = 2;
constexpr double kWalkAwayDistance = 350;

// Fallbacks of a defaults cell that holds no number.
constexpr double kFallbackPitch = 1;
constexpr double kFallbackSpeed = 1;
constexpr double kFallbackColour = kWhite;

// The page text column of each language; any other language reads English.
struct LanguageColumn
{
    const char* language;
    int column;
};
constexpr LanguageColumn kPageColumns[] = {
    {"kr", 0}, {"en", 6}, {"ja", 7}, {"zh", 8}, {"es", 9}, {"de", 10}, {"pt", 11},
};
constexpr int kEnglishPageColumn = 6;

int PageColumn(const Value& language)
{
    for (const LanguageColumn& c : kPageColumns)
    {
        if (language == Value(c.language))
        {
            return c.column;
        }
    }
    return kEnglishPageColumn;
}

bool IsLanguage(const Value& language, std::initializer_list<const char*> codes)
{
    for (const char* code : codes)
    {
        if (language == Value(code))
        {
            return true;
        }
    }
    return false;
}

// True when the runtime's number conversion reads a number at the start of the cell (a number
// value, or a text that begins with one after blanks), so that converting it raises nothing.
bool HoldsNumber(const Value& cell)
{
    if (cell.isNumber())
    {
        return true;
    }
    if (!cell.isString())
    {
        return false;
    }
    const char* p = cell.c_str();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
    {
        ++p;
    }
    if (*p == '+' || *p == '-')
    {
        ++p;
    }
    if (*p == '+' || *p == '-')
    {
        return false;
    }
    double number = 0;
    const auto read = std::from_chars(p, p + std::strlen(p), number);
    return read.ptr != p && (read.ec == std::errc{} || read.ec == std::errc::result_out_of_range);
}

bool IsEmptyCell(const Value& cell)
{
    return string_length(string(cell)) == Value(0);
}

// A number of a page: the cell's when it is not empty and holds one, else the default.
Value PageNumber(const Value& cell, const Value& fallback)
{
    return !IsEmptyCell(cell) && HoldsNumber(cell) ? real(cell) : fallback;
}

// A number of the defaults row: the cell's, or the fallback when it holds none.
Value DefaultNumber(const Value& cell, double fallback)
{
    return HoldsNumber(cell) ? real(cell) : Value(fallback);
}

// The asset a cell names, by its text.
Value CellAsset(const Value& cell)
{
    return asset_get_index(string(cell));
}

bool RefusedPathPiece(const Value& piece)
{
    const std::string text = piece.text();
    return text.find('/') != std::string::npos || text.find('\\') != std::string::npos ||
           text.find("..") != std::string::npos;
}

void Report(const std::string& line)
{
    show_debug_message("Dialogue: " + line);
}

// One line for each number cell of the file that holds no number and each sprite cell that
// names no sprite: the drawing then quietly takes the default or leaves the portrait out.
void ReportBadCells(const Value& grid, const Value& height, const std::string& file)
{
    const int rows = height.toInt();
    for (int row = 1; row < rows; ++row)
    {
        for (int column = 2; column <= 5; ++column)
        {
            const Value cell = ds_grid_get(grid, column, row);
            const bool defaults = row == 1;
            if (!defaults && IsEmptyCell(cell))
            {
                continue;
            }
            const bool bad =
                column == 5 ? !sprite_exists(CellAsset(cell)).truthy() : !HoldsNumber(cell);
            if (bad)
            {
                Report(file + ": row " + std::to_string(row) + " column " + std::to_string(column) +
                       " \"" + cell.text() + "\" " +
                       (column == 5 ? "names no sprite" : "holds no number"));
            }
        }
    }
}

// The top of a box of height h at pos of the GUI.
Value BoxTop(const Value& pos, const Value& h)
{
    if (pos == Value("top"))
    {
        return global["app_y_1"_v];
    }
    if (pos == Value("mid"))
    {
        return Value(global["app_y_2"_v]) / Value(2) - h / Value(2);
    }
    if (pos == Value("bot"))
    {
        return Value(global["app_y_2"_v]) - h;
    }
    return 0;
}

}  // namespace sc_gui_detail

GAME_SCRIPT(gui_set)
{
    return undefined;
}

GAME_SCRIPT(gui_get_box_pos)
{
    const Value v = args[0];
    const Value h = args[1];
    const Value x = args[2];
    const Value y = args[3];
    const Value w = args[4];
    const Value hgt = args[5];

    // The anchor's place on each axis: 0 at the box's start, 1 at its middle, 2 at its end.
    int across = -1;
    int down = -1;
    const char* const vertical[] = {"top", "mid", "bot"};
    const char* const horizontal[] = {"left", "center", "right"};
    for (int i = 0; i < 3 && down < 0; ++i)
    {
        if (v == Value(vertical[i]))
        {
            down = i;
        }
    }
    for (int i = 0; down >= 0 && i < 3 && across < 0; ++i)
    {
        if (h == Value(horizontal[i]))
        {
            across = i;
        }
    }
    const Slot box = self["_box_pos_array"_v];
    if (across >= 0)
    {
        const Value left = across == 0 ? x : across == 1 ? x - w / Value(2) : x - w;
        const Value right = across == 0 ? x + w : across == 1 ? x + w / Value(2) : x;
        const Value top = down == 0 ? y : down == 1 ? y - hgt / Value(2) : y - hgt;
        const Value bottom = down == 0 ? y + hgt : down == 1 ? y + hgt / Value(2) : y;
        box[0] = left;
        box[1] = top;
        box[2] = right;
        box[3] = bottom;
    }
    return box;
}

GAME_SCRIPT(gui_contextBox_create)
{
    const Value box =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_gui", obj_gui_textBox);
    of(box)["context_id"_v] = args[0];
    of(box)["is_allMap_text"_v] = args[1];
    of(box)["obj_name"_v] = object_get_name(self["object_index"_v]);
    self["context_inst_id"_v] = box;
    return box;
}

GAME_SCRIPT(gui_contextBox_destroyFar)
{
    if (!variable_instance_exists(self["id"_v], "context_inst_id").truthy())
    {
        return undefined;
    }
    const Value box = self["context_inst_id"_v];
    if (box == Value(noone) || !instance_exists(box).truthy() ||
        !instance_exists(obj_player).truthy())
    {
        return undefined;
    }
    const Value distance =
        point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
    if (distance >= Value(sc_gui_detail::kWalkAwayDistance))
    {
        instance_destroy(box);
    }
    return undefined;
}

GAME_SCRIPT(gui_contextBox_file_get)
{
    using sc_gui_detail::RefusedPathPiece;
    using sc_gui_detail::Report;
    // The room's tags are asked for on every call, also when the all-map folder is used.
    const Value tags = asset_get_tags(room_get_name(global["room"_v]));
    const bool allMap = args[1] == Value(true);
    if (!allMap && array_length(tags) == Value(0))
    {
        Report("room " + room_get_name(global["room"_v]).text() +
               " has no tag to find its story texts by");
        return "";
    }
    const Value folder = allMap ? Value("map_all") : tags[0];
    const Value name = self["obj_name"_v];
    const Value key = args[0];
    for (const Value* piece : {&folder, &name, &key})
    {
        if (RefusedPathPiece(*piece))
        {
            Report("refused story text path piece \"" + piece->text() + "\"");
            return "";
        }
    }
    return "text_story/" + folder.text() + "/" + name.text() + "/" + key.text() + ".csv";
}

GAME_SCRIPT(gui_contextBox_set)
{
    using namespace sc_gui_detail;
    self["file_name"_v] = string(args[0]);
    const std::string file = Value(self["file_name"_v]).text();
    self["file_grid"_v] = load_csv(self["file_name"_v]);
    const Value grid = self["file_grid"_v];
    if (grid < Value(0))
    {
        Report("no story text file \"" + file + "\"");
        return -1;
    }
    self["file_grid_height"_v] = ds_grid_height(grid);
    const Value height = self["file_grid_height"_v];
    if (ds_grid_width(grid) < Value(kStoryColumns) || height <= Value(kFirstPageRow))
    {
        Report("\"" + file + "\" is no story text file: it needs " + std::to_string(kStoryColumns) +
               " fields and a page");
        ds_grid_destroy(grid);
        self["file_grid"_v] = -1;
        return -1;
    }
    self["text_index"_v] = kFirstPageRow;
    self["char_pos"_v] = 1;
    self["char_pos_before"_v] = 0;
    self["defalt_text_sfx"_v] = CellAsset(ds_grid_get(grid, 1, 1));
    self["defalt_text_sfx_pitch"_v] = DefaultNumber(ds_grid_get(grid, 2, 1), kFallbackPitch);
    self["defalt_text_speed"_v] = DefaultNumber(ds_grid_get(grid, 3, 1), kFallbackSpeed);
    self["defalt_text_color"_v] = DefaultNumber(ds_grid_get(grid, 4, 1), kFallbackColour);
    self["defalt_text_sprite"_v] = CellAsset(ds_grid_get(grid, 5, 1));
    ReportBadCells(grid, height, file);
    return grid;
}

GAME_SCRIPT(gui_letterBox_draw)
{
    global["app_x_2"_v] = 1920;
    global["app_y_2"_v] = 1080;
    constexpr double kBar = 311;
    draw_sprite_ext(kBar, 0, global["app_x_1"_v], global["app_y_1"_v], global["app_x_2"_v], 1, 0, 0,
                    1);
    draw_sprite_ext(kBar, 0, global["app_x_1"_v], global["app_y_2"_v], global["app_x_2"_v], -1, 0,
                    0, 1);
    return undefined;
}

GAME_SCRIPT(gui_contextBox_draw)
{
    using namespace sc_gui_detail;
    const Value pos = args[0];
    bool finished = false;
    const Value language = global["language"_v];
    const Value grid = self["file_grid"_v];
    const Value row = self["text_index"_v];
    self["text_target"_v] = ds_grid_get(grid, PageColumn(language), row);

    // Texts without spaces get break points: a space after the 44th character, then after every
    // further 45, in a fresh copy of the cell each frame.
    if (IsLanguage(language, {"ja", "zh"}))
    {
        const int runs = string_length(self["text_target"_v]).toInt() / 45;
        for (int i = 0; i < runs; ++i)
        {
            self["text_target"_v] = string_insert(" ", self["text_target"_v], 45 * (i + 1) + i);
        }
    }
    const Value target = self["text_target"_v];
    self["text_now"_v] = string_copy(target, 1, self["char_pos"_v]);

    Value page[6];
    for (int column = 1; column <= 5; ++column)
    {
        page[column] = ds_grid_get(grid, column, row);
    }
    const Value sound =
        IsEmptyCell(page[1]) ? Value(self["defalt_text_sfx"_v]) : CellAsset(page[1]);
    const Value pitch = PageNumber(page[2], self["defalt_text_sfx_pitch"_v]);
    Value speed = PageNumber(page[3], self["defalt_text_speed"_v]);
    const Value colour = PageNumber(page[4], self["defalt_text_color"_v]);
    const Value sprite =
        IsEmptyCell(page[5]) ? Value(self["defalt_text_sprite"_v]) : CellAsset(page[5]);
    if (IsLanguage(language, {"en", "es", "de", "pt"}))
    {
        speed = speed * Value(1.4);
    }

    const Value length = string_length(target);
    if (self["char_pos"_v] < length)
    {
        self["char_pos"_v] += speed;
        gui_char_sound(sound, pitch);
        if (keyboard_check_pressed(global["input_getItem"_v]).truthy())
        {
            self["char_pos"_v] = length;
        }
    }
    else
    {
        finished = true;
        // A count that the comparison's epsilon takes for the end (28.99999999999999 of 29 after
        // many steps of 1.4) would cut the finished page's last character.
        self["text_now"_v] = target;
    }

    const Value segX = global["gui_segment_x"_v];
    const Value segY = global["gui_segment_y"_v];
    const Value margin = segX;
    const Value h = segY * Value(5);
    const Value y0 = BoxTop(pos, h);
    draw_set_alpha(1);
    draw_set_colour(kWhite);
    draw_sprite_stretched(258, 0, global["app_x_1"_v], y0, global["app_x_2"_v], h);
    // A portrait that names no sprite is left out (reported when the file was loaded).
    if (sprite_exists(sprite).truthy())
    {
        draw_sprite_ext(sprite, 0, segX * Value(3), y0, 1, 1, 0, kWhite, 1);
    }
    if (finished)
    {
        draw_sprite_ext(487, 0, segX * Value(10), y0 + segY * Value(4), 1, 1, 0, kWhite, 1);
    }
    draw_set_font(global["font_text"_v]);
    draw_set_valign(0);
    draw_set_halign(0);
    draw_set_colour(colour);
    draw_set_alpha(1);
    draw_text_ext_transformed(Value(global["app_x_1"_v]) + margin, y0 + segY, self["text_now"_v],
                              string_height(target) * Value(1.5),
                              Value(global["app_x_2"_v]) - margin - Value(20), 1, 1, 0);
    return finished;
}

GAME_SCRIPT(gui_char_sound)
{
    const Value sound = args[0];
    const Value reached = round(self["char_pos"_v]);
    if (self["char_pos_before"_v] < reached)
    {
        self["char_pos_before"_v] = reached;
        audio_play_sound(sound, 0, false);
        audio_sound_gain(sound, Value(global["sfx_vol"_v]) * Value(0.5), 0);
        audio_sound_pitch(sound, args[1]);
    }
    return undefined;
}

GAME_SCRIPT(gui_contextBox_controll)
{
    if (!keyboard_check_pressed(global["input_getItem"_v]).truthy())
    {
        return undefined;
    }
    if (Value(self["text_index"_v]) + Value(1) < self["file_grid_height"_v])
    {
        self["char_pos"_v] = 1;
        self["char_pos_before"_v] = 0;
        self["text_index"_v] += 1;
    }
    else
    {
        instance_destroy();
    }
    return undefined;
}

GAME_SCRIPT(gui_titleBox_create)
{
    const Value banner =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_gui", obj_gui_titleBox_main);
    of(banner)["box_y"_v] = args[0];
    of(banner)["text_to_draw"_v] = args[1];
    return banner;
}

GAME_SCRIPT(gui_icon_rescale)
{
    const Value sprite = args[0];
    const Value maxW = args[1];
    const Value maxH = args[2];
    const Value width = sprite_get_width(sprite);
    const Value height = sprite_get_height(sprite);
    Value sx = 1;
    Value sy = 1;
    if (width / maxW > Value(1))
    {
        sx = sx / (width / maxW);
    }
    if (height / maxH > Value(1))
    {
        sy = sy / (height / maxH);
    }
    // Both factors, not the smaller: a sprite too large on both axes shrinks by their product.
    return sx * sy;
}

GAME_SCRIPT(gui_set_font)
{
    // Chosen as a switch chooses: a value that is no text matches no language, without error.
    const Value language = global["language"_v];
    const bool fontKr = language.isString() && (language == Value("en") || language == Value("kr"));
    global["font_text"_v] = fontKr ? global["font_kr"_v] : global["font_global"_v];
    return undefined;
}

// The file binds its thirteen scripts to global variables in this order.
GAME_SCRIPT_FILE(sc_gui)
{
    GAME_BIND(gui_set);
    GAME_BIND(gui_get_box_pos);
    GAME_BIND(gui_contextBox_create);
    GAME_BIND(gui_contextBox_destroyFar);
    GAME_BIND(gui_contextBox_file_get);
    GAME_BIND(gui_contextBox_set);
    GAME_BIND(gui_letterBox_draw);
    GAME_BIND(gui_contextBox_draw);
    GAME_BIND(gui_char_sound);
    GAME_BIND(gui_contextBox_controll);
    GAME_BIND(gui_titleBox_create);
    GAME_BIND(gui_icon_rescale);
    GAME_BIND(gui_set_font);
}

}  // namespace game
