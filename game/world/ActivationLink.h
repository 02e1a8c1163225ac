// The activation link: how switches and the things they switch talk. Every switchable instance
// carries `activate`; a writer holds the ids of its targets (`activate_inst`, or the slots
// `activate_inst_0` to `activate_inst_9` gathered into `activate_inst_list` at its Create) and
// either copies its own state into its target every step or inverts each target when it fires.
// Missing targets and targets without `activate` are skipped silently.
//
// All run with the writer as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// Sets the ten target slots `activate_inst_0` to `activate_inst_9` to noone.
void link_clear_slots(Inst self);
// A new list of the instances named in the given slots ("activate_inst_0" ... with count 10), in
// slot order: noone and instances that do not exist now are left out; an id in two slots is
// listed twice.
Value link_build_list(Inst self, const char* prefix, int count);
// Sets `activate_inst_list` to the list of the ten target slots.
void link_build_targets(Inst self);
// Inverts `activate` of one target when it exists and has the variable (stored as 1 or 0).
// Returns whether it did.
bool link_toggle(const Value& target);
// Inverts every target of `activate_inst_list`; nothing when the list has gone.
void link_toggle_targets(Inst self);
// Destroys the list in the variable when it is still a list.
void link_free_list(Inst self, Var list);

}  // namespace game
