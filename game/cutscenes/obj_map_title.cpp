// obj_map_title: the area title that a room places where an area begins. Its Create fetches the
// row text_key_id of the title table in the current language; its first Step puts up the title
// banner with that text four GUI segments down, and the instance removes itself.
#include "game/core/Game.h"
#include "game/dialogue/sc_gui.h"
#include "game/dialogue/sc_simpleText.h"

namespace game
{

namespace obj_map_title_detail
{

constexpr const char* kTable = "text_title/title.csv";
constexpr double kBannerSegments = 4;

}  // namespace obj_map_title_detail

GAME_EVENT(obj_map_title, PreCreate, 0)
{
    event_inherited();
    self["text_key_id"_v] = "noone";
}

GAME_EVENT(obj_map_title, Create, 0)
{
    self["file_directory"_v] = obj_map_title_detail::kTable;
    self["text_to_draw"_v] = "noone";
    gui_simple_text_get(self["file_directory"_v], self["text_key_id"_v]);
}

GAME_EVENT(obj_map_title, Step, 0)
{
    gui_titleBox_create(global["gui_segment_y"_v] * Value(obj_map_title_detail::kBannerSegments),
                        self["text_to_draw"_v]);
    instance_destroy();
}

}  // namespace game
