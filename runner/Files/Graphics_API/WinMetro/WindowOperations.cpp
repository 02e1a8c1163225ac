#include "Files/Graphics_API/WinMetro/WindowOperations.h"

namespace runner
{

namespace
{

// Stored with the alpha byte set; white until the game says otherwise.
uint32_t g_windowColour = 0xFFFFFFFFu;

}  // namespace

void GR_Window_SetColour(uint32_t colour)
{
    g_windowColour = colour | 0xFF000000u;
}

uint32_t GR_Window_GetColour()
{
    return g_windowColour & 0xFFFFFFu;
}

}  // namespace runner
