// The per-step upkeep of the running room: the layers scroll and their background, sprite and
// tilemap elements animate right after the instances' own animation (CGameRoom::UpdateLayers),
// and the eight background slots of the older room model scroll after the room draw
// (CGameRoom::ScrollBackgrounds). A speed type of 1 counts frames per game frame, any other
// value frames per second of the game clock. Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

// 0 for a sprite that does not exist, else its frame count; a skeleton sprite counts 1, as one
// without skeleton data does.
int32_t Sprite_GetFrameCount(int32_t spriteIndex);

// One animation step of an image index: by speed per game frame (speedType 1) or per second at
// fps (nothing when fps is 0), then wrapped once into 0 .. frameCount.
float Room_AdvanceImageIndex(float index, float speed, int32_t speedType, double fps,
                             int32_t frameCount);

}  // namespace runner
