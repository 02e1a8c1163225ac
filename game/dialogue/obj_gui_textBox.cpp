// obj_gui_textBox: the dialogue box. gui_contextBox_create makes one on "Instances_gui" and gives
// it a story key; five steps later it loads its story text file (sc_gui) and from then on types
// the current page at the bottom of the GUI every Draw GUI, turns the page or closes on the
// interaction key once the page is whole, and frees its grid when it ends. Every Draw GUI, also
// before its file is loaded, holds the cool-down contextBox_counter at 20, so that no opener opens
// another box while one is on screen or within 20 steps of its close.
#include "game/dialogue/sc_gui.h"

namespace game
{

namespace obj_gui_textBox_detail
{

constexpr double kLoadDelaySteps = 5;
constexpr double kCoolDownSteps = 20;
constexpr double kDsTypeGrid = 5;
constexpr double kDebugGreen = 65280;

}  // namespace obj_gui_textBox_detail

GAME_INHERITED_PRECREATE(obj_gui_textBox)

GAME_EVENT(obj_gui_textBox, Create, 0)
{
    self["activate"_v] = false;
    self["context_id"_v] = "noone";
    self["obj_name"_v] = "noone";
    self["is_allMap_text"_v] = false;
    alarm_set(0, obj_gui_textBox_detail::kLoadDelaySteps);
}

GAME_EVENT(obj_gui_textBox, Alarm, 0)
{
    if (self["context_id"_v] == Value("noone"))
    {
        instance_destroy();
        return;
    }
    self["file_directory"_v] =
        gui_contextBox_file_get(self["context_id"_v], self["is_allMap_text"_v]);
    // A path that could not be made, or a file that is no story text, closes the box unopened
    // (the scripts have said why on the debug console).
    if (self["file_directory"_v] == Value("") ||
        gui_contextBox_set(self["file_directory"_v]) < Value(0))
    {
        instance_destroy();
        return;
    }
    gui_set();
    self["activate"_v] = true;
}

GAME_EVENT(obj_gui_textBox, Draw, 64)
{
    using namespace obj_gui_textBox_detail;
    if (self["activate"_v] == Value(true))
    {
        gui_set();
        gui_letterBox_draw();
        const Value finished = gui_contextBox_draw("bot");
        if (finished == Value(true))
        {
            gui_contextBox_controll();
        }
        if (global["debugMode"_v] == Value(true))
        {
            draw_set_alpha(1);
            draw_set_colour(kDebugGreen);
            draw_set_font(global["font_text"_v]);
            draw_set_valign(1);
            draw_set_halign(0);
            draw_text_transformed(50, 1020,
                                  "File: " + Value(self["file_directory"_v]).text() +
                                      "    [Text Line: " + Value(self["text_index"_v]).text() + "]",
                                  0.8, 0.8, 0);
        }
    }
    global["contextBox_counter"_v] = kCoolDownSteps;
}

GAME_EVENT(obj_gui_textBox, CleanUp, 0)
{
    if (self["activate"_v] == Value(true) &&
        variable_instance_exists(self["id"_v], "file_grid").truthy() &&
        ds_exists(self["file_grid"_v], obj_gui_textBox_detail::kDsTypeGrid).truthy())
    {
        ds_grid_destroy(self["file_grid"_v]);
    }
}

}  // namespace game
