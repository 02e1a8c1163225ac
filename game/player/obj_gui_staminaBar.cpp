// obj_gui_staminaBar: the player's stamina at the bottom centre of the GUI, on the difficulty
// "hard" only (the only one that spends stamina): a bar whose width is the stamina's fraction of
// its maximum, never narrower than 0.21 of the full bar, between two fixed end pieces. Rooms place
// it; it draws nothing while there is no player or a dialogue box is open.
#include "game/core/Game.h"

namespace game
{

namespace obj_gui_staminaBar_detail
{

constexpr double kBarSprite = 575;
constexpr double kEndSprite = 194;
constexpr double kBarX = 960;
constexpr double kRightEndX = 1170;
constexpr double kLeftEndX = 750;
constexpr double kY = 1020;
constexpr double kLeast = 0.21;
constexpr double kEndAlpha = 0.6;
constexpr double kWhite = 16777215;

}  // namespace obj_gui_staminaBar_detail

GAME_INHERITED_PRECREATE(obj_gui_staminaBar)

GAME_EVENT(obj_gui_staminaBar, Create, 0)
{}

// Nothing is drawn in the room.
GAME_EVENT(obj_gui_staminaBar, Draw, 0)
{}

GAME_EVENT(obj_gui_staminaBar, Draw, 64)
{
    namespace bar = obj_gui_staminaBar_detail;
    if (global["difficulty"_v] != Value("hard"))
    {
        return;
    }
    if (!instance_exists(obj_player).truthy() || instance_exists(obj_gui_textBox).truthy())
    {
        return;
    }
    const Value ratio =
        clamp(of(obj_player)["stamina"_v] / of(obj_player)["stamina_max"_v], bar::kLeast, 1);
    draw_sprite_ext(bar::kBarSprite, 0, bar::kBarX, bar::kY, ratio, 1, 0, bar::kWhite, 1);
    draw_sprite_ext(bar::kEndSprite, 0, bar::kRightEndX, bar::kY, 1, 1, 0, bar::kWhite,
                    bar::kEndAlpha);
    draw_sprite_ext(bar::kEndSprite, 0, bar::kLeftEndX, bar::kY, -1, 1, 0, bar::kWhite,
                    bar::kEndAlpha);
}

}  // namespace game
