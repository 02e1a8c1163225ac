#include "Files/Run/StartupServices.h"

namespace runner
{

StartupServices& GetStartupServices()
{
    static StartupServices services;
    return services;
}

}  // namespace runner
