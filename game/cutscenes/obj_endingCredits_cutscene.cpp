// obj_endingCredits_cutscene: the credits roll. Its lines, 60 pixels apart and centred across the
// room, start at the room's bottom edge (credit_y, the first line's position, is the room height
// at Create) and rise by 1.5 each time the roll is drawn; endtime, the roll's length, is 60 times
// the number of lines. Once credit_y is below -endtime - 700, the last line long gone and the
// ending's scene played out, the roll sends the game to its target_room (the lobby unless the
// room gives another), once. A credit_y that is not a number (no roll yet) stands still.
#include "game/core/Game.h"

#include <iterator>

namespace game
{

namespace obj_endingCredits_cutscene_detail
{

constexpr double kLineSpacing = 60;
constexpr double kRise = 1.5;
constexpr double kAfterEnd = 700;
constexpr double kWhite = 16777215;
constexpr double kAlignCentre = 1;

constexpr const char* kLines[] = {
    "- Credits -",
    "",
    "Story and world",
    "The people of the village",
    "",
    "Game logic",
    "The runner's engineers",
    "",
    "Music and sound",
    "The tones of the scale",
    "",
    "Thank you for playing",
};

}  // namespace obj_endingCredits_cutscene_detail

GAME_EVENT(obj_endingCredits_cutscene, PreCreate, 0)
{
    event_inherited();
    self["target_room"_v] = map_humanHouse_loby_1;
}

GAME_EVENT(obj_endingCredits_cutscene, Create, 0)
{
    using namespace obj_endingCredits_cutscene_detail;
    self["credit_y"_v] = global["room_height"_v];
    self["line_spacing"_v] = kLineSpacing;
    self["endtime"_v] = kLineSpacing * static_cast<double>(std::size(kLines));
    self["credit_done"_v] = false;
}

GAME_EVENT(obj_endingCredits_cutscene, Draw, 0)
{
    using namespace obj_endingCredits_cutscene_detail;
    const Value y = self["credit_y"_v];
    if (!y.isNumber())
    {
        return;
    }
    self["credit_y"_v] = y - Value(kRise);
    if (global["font_text"_v].exists())
    {
        draw_set_font(global["font_text"_v]);
    }
    draw_set_halign(kAlignCentre);
    draw_set_color(kWhite);
    const Value middle = global["room_width"_v] / Value(2);
    double lineY = self["credit_y"_v].get().real();
    for (const char* line : kLines)
    {
        draw_text(middle, lineY, line);
        lineY += kLineSpacing;
    }
    draw_set_halign(0);
    if (self["credit_y"_v] < -self["endtime"_v].get() - Value(kAfterEnd) &&
        !self["credit_done"_v].get().truthy())
    {
        self["credit_done"_v] = true;
        room_goto(self["target_room"_v]);
    }
}

}  // namespace game
