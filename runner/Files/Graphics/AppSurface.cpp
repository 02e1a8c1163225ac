#include "Files/Graphics/AppSurface.h"

#include "Files/Graphics_API/WinMetro/DisplayState.h"

namespace runner
{

ApplicationSurfaceState& AppSurface_State()
{
    static ApplicationSurfaceState state;
    return state;
}

WindowRect GR_Window_GetAppSurfaceRect()
{
    const ApplicationSurfaceState& app = AppSurface_State();
    return GR_Window_LetterboxRect(GR_D3D_GetSwapChainWidth(), GR_D3D_GetSwapChainHeight(),
                                   app.width, app.height, GR_D3D_GetKeepAspect() && app.used);
}

}  // namespace runner
