// The global, room and system rows of the built-in variable table.
#include "Files/Variable/Variable_BuiltIn.h"

#include "Files/Code/BuiltinVariableTable.h"

namespace runner
{

void BuiltinVariables_Init()
{
    BuiltinVariables_RegisterInstance();
    BuiltinVariables_RegisterGlobal();
}

void BuiltinVariables_RegisterGlobal()
{
    SetBuiltinInstanceVariableCount(GetBuiltinVariableCount());
}

void InitWorkingDirectory()
{}

void SetDirectoryValue(RValue* out, const char* path)
{
    (void)out;
    (void)path;
}

}  // namespace runner
