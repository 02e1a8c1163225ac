#include "Files/Graphics/AppSurface.h"

namespace runner
{

ApplicationSurfaceState& AppSurface_State()
{
    static ApplicationSurfaceState state;
    return state;
}

}  // namespace runner
