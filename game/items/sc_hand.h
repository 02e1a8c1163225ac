// sc_hand: the interaction handles. An owner (an item, a villager, a sign, a text trigger ...)
// attaches an obj_item_handle to itself with handle_create and polls it with handle_get; the
// handle follows its owner, draws its prompt near the player's hand and reports a use for one
// draw-to-draw span when the get-item key is pressed while it is the handle nearest to the hand
// and within the hand's reach.
//
// The player's fields come from the first obj_player: hand_origin_x, hand_origin_y (the hand
// origin), hand_x, hand_y (the hand) and hand_range (the reach). In a room without a player the
// prompts draw nothing and report no use.
//
// All run with the calling instance as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (owner, dx, dy, is_contaxt): an obj_item_handle at the caller's position on "Instances_handle"
// following the caller at the offset (dx, dy), with the context prompt when is_contaxt is given
// and not false; returns it. The first argument is not read.
GAME_SCRIPT_DECL(handle_create)
// (handle): the handle's handle_activate, or false when no such instance exists.
GAME_SCRIPT_DECL(handle_get)
// (x, y): the plain prompt (circles) at (x, y); true when the handle is used in this frame.
GAME_SCRIPT_DECL(handle_draw_and_set)
// (x, y): the context prompt (sprite 30) at (x, y); true when the handle is used in this frame.
GAME_SCRIPT_DECL(handle_draw_and_set_contaxt)
// (inst): true when inst exists within the reach of the player's hand origin.
GAME_SCRIPT_DECL(handle_player_check)

}  // namespace game
