// obj_player_hand: draws the hand sprite, with its shadow 20 pixels lower, at the hand point of
// the first player, turned to the aiming direction. The room data places it; the hand point is
// the one of the player's latest Draw.
#include "game/core/Game.h"

namespace game
{

namespace obj_player_hand_detail
{

constexpr double kHandSprite = 325;

}  // namespace obj_player_hand_detail

GAME_INHERITED_PRECREATE(obj_player_hand)

GAME_EVENT(obj_player_hand, Draw, 0)
{
    using obj_player_hand_detail::kHandSprite;
    // A room without a player (the game-over room before the respawn) shows no hand.
    if (!instance_exists(obj_player).truthy())
    {
        return;
    }
    const Value hx = of(obj_player)["hand_x"_v];
    const Value hy = of(obj_player)["hand_y"_v];
    const Value direction = of(obj_player)["hand_direction"_v];
    draw_sprite_ext(kHandSprite, 0, hx, hy + Value(20), 1, 1, direction, 0, 0.3);
    draw_sprite_ext(kHandSprite, 0, hx, hy, 1, 1, direction, 16777215, 0.6);
}

}  // namespace game
