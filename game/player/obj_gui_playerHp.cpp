// obj_gui_playerHp: the player's hearts in the lower left of the GUI, one per point of maximum
// health in a row: full while the player's health reaches the heart, empty from the first heart it
// does not reach. Rooms place it; it draws nothing while there is no player or a dialogue box is
// open.
#include "game/core/Game.h"

namespace game
{

namespace obj_gui_playerHp_detail
{

// The heart sprite: frame 1 full, frame 0 empty.
constexpr double kHeartSprite = 70;
constexpr double kFirstX = 128;
constexpr double kSpacing = 64;
constexpr double kY = 820;
constexpr double kWhite = 16777215;

}  // namespace obj_gui_playerHp_detail

GAME_INHERITED_PRECREATE(obj_gui_playerHp)

GAME_EVENT(obj_gui_playerHp, Create, 0)
{}

GAME_EVENT(obj_gui_playerHp, Draw, 64)
{
    namespace hp = obj_gui_playerHp_detail;
    if (!instance_exists(obj_player).truthy() || instance_exists(obj_gui_textBox).truthy())
    {
        return;
    }
    const Value health = of(obj_player)["hp"_v];
    const Value healthMax = of(obj_player)["hp_max"_v];
    // A fractional maximum counts a last heart for its fraction; a fractional health empties the
    // heart it lies in.
    int frame = 1;
    for (int i = 0; Value(i) < healthMax; ++i)
    {
        if (health < Value(i + 1))
        {
            frame = 0;
        }
        draw_sprite_ext(hp::kHeartSprite, frame, hp::kFirstX + hp::kSpacing * i, hp::kY, 1, 1, 0,
                        hp::kWhite, 1);
    }
}

}  // namespace game
