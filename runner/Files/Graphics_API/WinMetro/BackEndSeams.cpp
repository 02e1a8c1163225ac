/*
 * Supplies debug overlay calls that do nothing and a range test of a pointer against the loaded
 * game data.
 */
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

bool Wad_Contains(const void* p)
{
    const auto file = GameData().file();
    const auto* b = static_cast<const std::byte*>(p);
    // The end is exclusive: a pointer just past the last byte is outside.
    return p != nullptr && !file.empty() && b >= file.data() && b < file.data() + file.size();
}

}  // namespace runner
