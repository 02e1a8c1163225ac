// The key row of the night gate and the key doors: one icon per key needed, 100 pixels above the
// owner and 100 pixels apart, centred, growing in while the player is within 500 pixels; each lit
// icon carries a glow effect that is asked to end when the row hides. The owner keeps the row in
// `key_x_length`, `target_key_x_length`, `key_x_scale`, `target_key_x_scale` and `ef_keyGlow`.
//
// All run with the owner as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// The row at rest and hidden, with no glows for `key_numb` icons.
void key_row_start(Inst self);
// Eases spacing and scale by an eighth towards full size while the first player stands within
// 500 pixels of the owner, towards nothing otherwise. False, with nothing changed, without a
// player.
bool key_row_ease(Inst self);
// Draws the `key_numb` icons of the sprite (frame 1 for the first `lit`, frame 0 for the rest) with
// a glow of the given type on each lit one while the spacing is over 10; releases the glows
// otherwise.
void key_row_show(Inst self, const Value& lit, double sprite, Obj glow);
// Asks every glow of the row to end.
void key_row_release(Inst self);

}  // namespace game
