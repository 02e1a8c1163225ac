// obj_contextHandle_parent: the base of every text trigger, the readable things of the world.
// Its PreCreate gives the story key context_id "text_1" and no parent_id; its Create attaches a
// context interaction handle (handle_id) to the trigger itself; its Step removes the trigger once
// its parent_id instance is gone; its Draw (which draws nothing) opens the trigger's dialogue box
// when the handle reports a use, no box exists, the cool-down is over and the key is not
// "noone", and closes that box once the player walks 350 pixels away. The scripted scenes replace
// the Draw and build on the opening test below.
#pragma once

#include "game/core/Game.h"

namespace game
{

// The trigger's handle reports a use in this frame.
bool TextTriggerUsed(Inst self);
// No dialogue box exists anywhere.
bool NoTextBox();
// The cool-down contextBox_counter is over and the trigger has a story key.
bool TextTriggerReady(Inst self);
// The whole opening test: used, no box, cool-down over, a story key.
bool TextTriggerOpens(Inst self);
// Opens the trigger's box with its story key from the room's own folder; returns the box.
Value TextTriggerOpen(Inst self);
// The PreCreate of a trigger type with a default story key of its own.
void TextTriggerPreCreate(Inst self, const char* contextId);
// A scene's sound: played once, its asset's gain set to the sound-effect volume at once.
void PlaySceneSound(double sound);

}  // namespace game
