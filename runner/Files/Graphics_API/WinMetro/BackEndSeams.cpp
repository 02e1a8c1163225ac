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

}  // namespace runner
