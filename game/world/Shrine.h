// Shrine: the bleeding shrines of the human houses (the meat shrine and the skull shrine). A use
// of the shrine's handle makes it bleed (shrine_bleed) and change its sprite; 120 drawn frames
// later, counting the frame of the use, the climax adds a night flower, shakes and zooms the
// camera, bursts with a fringe, a blood storm, a teeth explosion and its sound, and switches the
// shrine on (activate). What a use does after that is the shrine's own. The scene runs in Draw,
// so it advances only while the shrine is drawn.
//
// Thread: main thread, from the handlers of the shrines.
#pragma once

#include "game/core/Game.h"

namespace game::shrine
{

// The story key that Create gives the shrine.
inline constexpr const char* kStoryKey = "text_1";

// The shrine's Create after its parent's; bleed is the shrine's own shrine_bleed method.
void Create(Inst self, ScriptFunction bleed);
// The bleeding: sounds 72 and 28 with noise traces, a shake of 160, blood effects, a glitch, the
// death spot and five rays.
void Bleed(Inst self);
// The outburst of a climax and of the text shrine's Create: a shake of 160 towards the player,
// zoom 0.6, the colour fringe, a blood storm 950 pixels up, a teeth explosion 500 pixels up and
// the sound.
void Outburst(Inst self, double sound);

struct Look
{
    double bledSprite;
    double climaxSound;
};
// Steps 1 to 4 of the shrine's Draw after its parent's: returns whether the handle was used in
// this frame, for the shrine's own step at cut_numb 2.
bool DrawScene(Inst self, const Look& look);

}  // namespace game::shrine
