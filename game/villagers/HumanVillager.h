// HumanVillager: what the human figures share (villagers, pet humans, the human doors, the human
// snail and fly): the floating hp bar and the breathing squash of the standing figures, their hit
// flash, and the voice lines of the creatures.
//
// All run with the figure as self, inside its own events. Thread: main thread.
#pragma once

#include "game/core/Game.h"

namespace game::human_villager
{

// Health hp of hp, a floating hp bar on "Instances_light" that follows the figure, and the squash
// curve at 0 advancing by speed a frame, scaling the room's own horizontal scale.
void StandingCreate(Inst self, double hp, double speed);
// The standing figure: its ground shadow (twice as wide as the figure, at half opacity), the
// figure, and while hitFlash_alpha is above 0 a copy through the hit-flash shader shaken by up to
// 5 pixels; then the squash advances and sets the scales the next frame draws with.
void StandingDraw(Inst self);
// The figure itself (draw_self), when it has a sprite: the figures whose look the data leaves
// open have none.
void DrawFigure(Inst self);
// A new floating hp bar that follows the figure.
void MakeHpBar(Inst self);
// Counts speak_timer; at speak_timer_limit plays one of the sounds on sfx_emitter at sfx_vol
// times 0.3, 0.6 or 1 and draws the next limit from low..high. True when it spoke.
bool Speak(Inst self, const Value& sound, double low, double high);
// The broad shadow under the human doors and the snail: three times as wide, one and a half
// times as high as the figure, at 0.7.
void DrawBroadShadow(Inst self);

}  // namespace game::human_villager
