/*
 * Gives the format flags constant initial values, in place before any dynamic initialisation runs.
 */
#include "Files/Code/GameFormat.h"

namespace runner
{

bool g_version2 = false;
bool g_newFormat = false;
uint64_t g_functionClassificationMask = ~uint64_t{0};

}  // namespace runner
