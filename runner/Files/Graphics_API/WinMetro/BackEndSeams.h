// Stand-in for the modules the textures, render targets and textured quads call but that are
// not built yet: the debug overlay. Its own
// module replaces these functions under the same names; until then each gives the answer the
// runner has before any of that state is set. Main thread only.
#pragma once

#include <array>
#include <cstdint>

namespace runner
{

struct CTexture;

void DebugOverlay_BeginFrame();
void DebugOverlay_Draw();
void DebugOverlay_Reset();

// True when p points into the loaded game data file.
bool Wad_Contains(const void* p);

}  // namespace runner
