// Stand-in for the modules the textures, render targets and textured quads call but that are
// not built yet: the debug overlay and texture groups. Their own
// modules replace these functions under the same names; until then each gives the answer the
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

// Texture groups: the debug log lines of a texture becoming unpacked or flushed. A texture in no
// group is logged only while the texture debug-message level is above 1.
void TextureGroup_LogFlushed(const CTexture* texture);
void TextureGroup_LogUnpacked(const CTexture* texture);

// True when p points into the loaded game data file.
bool Wad_Contains(const void* p);

}  // namespace runner
