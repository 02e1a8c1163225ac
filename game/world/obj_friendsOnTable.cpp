// obj_friendsOnTable: the friends standing on a table, breakable furniture. It draws the table's
// shadow, itself and, above it, the figure of the friends, which changes once the player has read
// the table's text (activate, set by obj_text_friendsOnTable). Its Draw is its own, so it shows no
// hit flash.
#include "game/world/Props.h"

namespace game
{

namespace obj_friendsOnTable_detail
{

constexpr double kShadowSprite = 263;
constexpr double kFigureBefore = 246;
constexpr double kFigureAfter = 627;

}  // namespace obj_friendsOnTable_detail

GAME_INHERITED_PRECREATE(obj_friendsOnTable)

GAME_EVENT(obj_friendsOnTable, Create, 0)
{
    event_inherited();
    self["activate"_v] = false;
}

GAME_EVENT(obj_friendsOnTable, Draw, 0)
{
    using namespace obj_friendsOnTable_detail;
    draw_sprite_ext(kShadowSprite, 0, self["x"_v], self["y"_v], 3, 2, 0, 0, 1);
    draw_self();
    const double figure = self["activate"_v] != Value(false) ? kFigureAfter : kFigureBefore;
    draw_sprite_ext(figure, 0, self["x"_v], self["y"_v] - Value(120), 1, 1, 0, props::kWhite, 1);
}

}  // namespace game
