// The instance rows of the built-in variable table.
#include "Files/Variable/Variable_BuiltIn.h"

namespace runner
{

void BuiltinVariables_RegisterInstance()
{}

}  // namespace runner
