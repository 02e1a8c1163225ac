// sc_hand: interaction handles and automatic pickup. An owner (an item, a villager, a lever ...)
// attaches an obj_item_handle to itself with handle_create and polls it with handle_get; the
// handle draws a prompt when the player's hand origin comes within 440 pixels (2.2 times the
// hand's reach of 200) and, in the frame the get-item key goes down while it is the handle nearest
// the hand point and within reach, reports a use for one draw-to-draw cycle. Lying items also
// gather themselves while the key is held (item_auto_get).
//
// All run with the owner (or the handle, for the draw scripts) as self. In a room without a
// player the prompts draw nothing and report no use.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (owner, dx, dy, is_contaxt): a new handle on "Instances_handle" at the caller, following it at
// the offset (dx, dy); is_contaxt (false when undefined or not given) chooses the context sprite
// prompt over the plain circles. The first argument is not read. Returns the handle.
GAME_SCRIPT_DECL(handle_create)
// (handle): whether the handle exists and was used in its last draw.
GAME_SCRIPT_DECL(handle_get)
// (x, y): draws the plain prompt of the calling handle there; true when it was used this frame.
GAME_SCRIPT_DECL(handle_draw_and_set)
// (x, y): the same with the context prompt (sprite 30).
GAME_SCRIPT_DECL(handle_draw_and_set_contaxt)
// (instance): whether it exists and stands within the hand's reach of the hand origin.
GAME_SCRIPT_DECL(handle_player_check)
// (): destroys the calling item (so that its Destroy adds it to the inventory) when it lies within
// reach of the hand origin, the get-item key is held and a slot holds its type or is free.
GAME_SCRIPT_DECL(item_auto_get)

}  // namespace game
