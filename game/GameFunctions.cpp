#include "game/GameFunctions.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Run/GameFunctionTable.h"

namespace game
{

namespace
{

// The game's compiled functions and the names they bind are added here as they are built; none
// yet. The slot lists end with a null entry.
runner::NameIdSlot* g_variableNameSlots[] = {nullptr};
runner::NameIdSlot* g_builtinNameSlots[] = {nullptr};

}  // namespace

int GameFunctionCount()
{
    return 0;
}

}  // namespace game

namespace runner
{

void GameFunctionTable_Init(GameFunctionTable& table)
{
    table.variableNameCount = 0;
    table.userVariableCount = 0;
    table.codeCount = game::GameFunctionCount();
    table.variableNameSlots = game::g_variableNameSlots;
    table.builtinNameSlots = game::g_builtinNameSlots;
    table.rows = nullptr;
    table.stackTraceHead = &g_stackTraceHead;
}

}  // namespace runner
