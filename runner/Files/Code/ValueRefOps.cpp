#include "Files/Code/ValueRefOps.h"

namespace runner
{

// Constant-initialised empty: the fills of the array and object modules run after it.
constinit ValueRefOps g_valueRefOps;

}  // namespace runner
