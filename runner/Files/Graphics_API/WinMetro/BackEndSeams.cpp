#include "Files/Graphics_API/WinMetro/BackEndSeams.h"

#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Run/GameData.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cmath>

namespace runner
{

void DebugOverlay_BeginFrame()
{}
void DebugOverlay_Draw()
{}
void DebugOverlay_Reset()
{}

void GR_Window_ApplyPendingSize()
{}

void TextureGroup_LogFlushed(const CTexture* t)
{
    if (t != nullptr && t->textureId != -1 && GR_Texture_GetDebugLevel() > 1)
    {
        GetDebugConsole().Output(
            "Texture flushed - Group: None, Texture ID: %d, Width: %d, Height %d\n", t->textureId,
            t->width, t->height);
    }
}

void TextureGroup_LogUnpacked(const CTexture* t)
{
    if (t != nullptr && t->textureId != -1 && GR_Texture_GetDebugLevel() > 1)
    {
        GetDebugConsole().Output(
            "Texture unpacked - Group: None, Texture ID: %d, Width: %d, Height %d\n", t->textureId,
            t->width, t->height);
    }
}

bool Wad_Contains(const void* p)
{
    const auto file = GameData().file();
    const auto* b = static_cast<const std::byte*>(p);
    return p != nullptr && !file.empty() && b >= file.data() && b < file.data() + file.size();
}

bool GR_GetCornerIdFlag()
{
    return false;
}

std::array<uint32_t, 4> Graphics_GetCornerColours(uint32_t colour, float alpha)
{
    const uint32_t word = AlphaByte(alpha) << 24 | (colour & 0xFFFFFFu);
    std::array<uint32_t, 4> out{word, word, word, word};
    if (GR_GetCornerIdFlag())
    {
        out[0] &= ~0x10001u;
        out[1] = (out[1] & ~0x10000u) | 0x1u;
        out[2] = (out[2] & ~0x1u) | 0x10000u;
        out[3] |= 0x10001u;
    }
    return out;
}

}  // namespace runner
