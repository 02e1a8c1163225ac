#include "game/core/GameFunctions.h"

#include "game/core/Register.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RuntimeError.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace game
{

// The loader binds the game's name records as its own name slots: the same two fields.
static_assert(std::is_standard_layout_v<NameRecord> &&
              sizeof(NameRecord) == sizeof(runner::NameIdSlot));
static_assert(offsetof(NameRecord, name) == offsetof(runner::NameIdSlot, name) &&
              offsetof(NameRecord, id) == offsetof(runner::NameIdSlot, id));
static_assert(std::is_same_v<RowFunction, runner::GameFunction>);

namespace
{

// The runtime's name slot that a name record is.
runner::NameIdSlot* AsSlot(NameRecord* record)
{
    return reinterpret_cast<runner::NameIdSlot*>(record);
}

// The descriptor's arrays, made once from the registered rows and slots: the rows point at
// their slots, the slot lists end with a null entry.
struct GameTable
{
    GameTable()
    {
        const std::vector<RowDecl>& decls = GameRows();
        rowSlots.resize(decls.size());
        rows.resize(decls.size());
        for (size_t i = 0; i < decls.size(); ++i)
        {
            rowSlots[i] = {decls[i].name, 0};
            rows[i] = {decls[i].name, decls[i].function, &rowSlots[i]};
        }
        for (NameRecord* record : NameSlots(SlotKind::Variable))
        {
            variables.push_back(AsSlot(record));
        }
        variables.push_back(nullptr);
        for (NameRecord* record : NameSlots(SlotKind::Builtin))
        {
            builtins.push_back(AsSlot(record));
        }
        builtins.push_back(nullptr);
    }
    // Every start of the runner binds the slots afresh.
    void Reset()
    {
        for (size_t i = 0; i < rowSlots.size(); ++i)
        {
            rowSlots[i].id = runner::kScriptIdBase + static_cast<int>(i);
        }
        for (runner::NameIdSlot* slot : variables)
        {
            if (slot != nullptr)
            {
                slot->id = -1;
            }
        }
        for (runner::NameIdSlot* slot : builtins)
        {
            if (slot != nullptr)
            {
                slot->id = 0;
            }
        }
    }

    std::vector<runner::NameIdSlot> rowSlots;
    std::vector<runner::GameFunctionRow> rows;
    std::vector<runner::NameIdSlot*> variables;
    std::vector<runner::NameIdSlot*> builtins;
};

GameTable& Table()
{
    static GameTable table;
    return table;
}

}  // namespace

int GameFunctionCount()
{
    return static_cast<int>(GameRows().size());
}

}  // namespace game

namespace runner
{

void GameFunctionTable_Init(GameFunctionTable& table)
{
    game::GameTable& game = game::Table();
    game.Reset();
    const int variableCount = static_cast<int>(game.variables.size()) - 1;
    table.variableNameCount = variableCount;
    table.userVariableCount = variableCount;
    table.codeCount = static_cast<int>(game.rows.size());
    table.variableNameSlots = game.variables.data();
    table.builtinNameSlots = game.builtins.data();
    table.rows = game.rows.empty() ? nullptr : game.rows.data();
    table.stackTraceHead = &g_stackTraceHead;
}

}  // namespace runner
